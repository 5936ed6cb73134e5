/*
 * Recomputes the retained taxes of a document being edited or inserted: the session overload
 * fetches the system parameters and passes them to the dataset overload, which derives one base
 * and writes each retained amount into the document.
 */
#include "finance/regras/Retencoes.h"

#include "common/Sessao.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

namespace finance {

namespace {

double pct(const db::DataSet& p, const char* campo) { return p[QString::fromLatin1(campo)].AsFloat(); }
db::Currency valor(const db::DataSet& d, const char* campo) { return d[QString::fromLatin1(campo)].AsCurrency(); }
// A retention flag reads "0" for retained; any other value, blank included, means not retained.
bool retem(const db::DataSet& d, const char* campo) { return d[QString::fromLatin1(campo)].AsString() == QLatin1String("0"); }

}  // namespace

void CalculaRetencoes(const db::DataSet& parametros, db::DataSet& docto) {
    if (docto.State() != db::dsEdit && docto.State() != db::dsInsert)
        return;
    // The three contribution percentages are summed and applied once: 1 + 0.65 + 3 gives 4.65, so
    // a base of 955 yields 955 x 0.0465.
    const double contrib = pct(parametros, "PctContribSoc") + pct(parametros, "PctPIS") + pct(parametros, "PctCofins");
    // For example, VlrTotal 1000, VlrTxBanco 5 and VlrDesconto 50 give a base of 955.
    const db::Currency base = valor(docto, "VlrTotal") + valor(docto, "VlrTxBanco") - valor(docto, "VlrDesconto");
    // Percentages apply to money in fixed point; the fields keep their own cents.
    const auto aplica = [&](double percentual) { return base * (percentual / 100.0); };

    docto["VlrContrib"].SetAsCurrency(retem(docto, "RetemContrib") ? aplica(contrib) : db::Currency());
    docto["VlrISS"].SetAsCurrency(retem(docto, "RetemISS") ? aplica(pct(parametros, "PctISS")) : db::Currency());
    // When RetemIR is not "0", VlrIR is not written at all, so whatever the field holds stays.
    if (retem(docto, "RetemIR")) {
        const db::Currency ir = aplica(pct(parametros, "PctIR"));
        // Retained only above the threshold: an income tax equal to it is not retained.
        docto["VlrIR"].SetAsCurrency(valor(parametros, "VlrIR") < ir ? ir : db::Currency());
    }
}

void CalculaRetencoes(common::Sessao& sessao, db::DataSet& docto) {
    if (docto.State() == db::dsEdit || docto.State() == db::dsInsert)
        CalculaRetencoes(sessao.ParametrosSistema(), docto);
}

}  // namespace finance
