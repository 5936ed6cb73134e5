/*
 * Reads the CNAE register for the forms that show a CNAE code. Each path opens TbCNAE if it is
 * closed, positions it with Locate or the search, and reads the catalog's current row.
 * SaidaCodigoCNAE and BuscaCNAE share `abertura`, the code whose subclass the row holds, so a
 * changed code clears CodCNAESub.
 */
#include "registers/CampoCNAE.h"

#include <QLineEdit>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/TextHelpers.h"
#include "common/USearch.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Table.h"
#include "platform/ui/DBEdit.h"
#include "registers/EdicaoPendente.h"

namespace registers {

namespace {

// Opens the catalog only when closed, so every function here can read it straight away.
void abreCNAE(common::Sessao& s) {
    if (!s.Catalogos().TbCNAE.Active())
        s.Catalogos().TbCNAE.Open();
}

}  // namespace

void MostraTextosCNAE(common::Sessao& s, const TextosCNAE& textos, const QString& cnae) {
    if (cnae.isEmpty())
        return;
    abreCNAE(s);
    if (!s.Catalogos().TbCNAE.Locate(QStringLiteral("CodCNAE"), {cnae}))
        return;
    textos.descricao->setText(s.Catalogos().TbCNAE[QStringLiteral("Descricao")].AsString());
    // As the CNAE register shows it ("3,00%"), whichever form last opened the catalog.
    const db::Field& sat = s.Catalogos().TbCNAE[QStringLiteral("PctSAT")];
    textos.pctSat->setText(sat.IsNull() ? QString() : db::formatNumber(QStringLiteral("##0.00%"), sat.AsFloat()));
    textos.grauRisco->setText(s.Catalogos().TbCNAE[QStringLiteral("GrauRisco")].AsString());
}

QString SaidaCodigoCNAE(common::Sessao& s, db::Table& linha, ui::DBEdit* edit, const TextosCNAE& textos,
                        QString& abertura, const QString& naoEncontrado) {
    // Only the digits of the text count, so a code typed with punctuation is looked up bare.
    const QString codigo = common::SoNumeros(edit->text());
    const auto limpa = [&textos] {
        textos.descricao->clear();
        textos.pctSat->clear();
        textos.grauRisco->clear();
    };
    if (codigo.isEmpty()) {
        // The subclass is cleared only on a row with pending changes; an empty code does not put a
        // browsed row into edit.
        if (!linha[QStringLiteral("CodCNAESub")].IsNull() && pendente(linha))
            linha[QStringLiteral("CodCNAESub")].Clear();
        limpa();
        return codigo;
    }
    abreCNAE(s);
    // Focus goes back to the edit and the texts are cleared before the refusal message is shown.
    if (!s.Catalogos().TbCNAE.Locate(QStringLiteral("CodCNAE"), {codigo})) {
        edit->setFocus();
        limpa();
        s.Msg().MsgAbortaUsuario(naoEncontrado);
    }
    // Example: with abertura "4711" and "4712" typed, the row goes into edit, CodCNAESub is
    // cleared and abertura becomes "4712". Leaving the edit again with "4712" changes nothing.
    if (codigo != abertura) {
        if (linha.State() == db::dsBrowse)
            linha.Edit();
        linha[QStringLiteral("CodCNAESub")].Clear();
        abertura = codigo;
    }
    return codigo;
}

bool BuscaCNAE(common::Sessao& s, db::Table& linha, QString& abertura, const QString& titulo) {
    abreCNAE(s);
    // Only a result of 1 counts as a choice; any other result leaves the row untouched.
    if (common::PesquisaTabela(s, s.Catalogos().TbCNAE, 4, titulo, QStringLiteral("Descricao"), QStringLiteral("CodCNAE")) != 1)
        return false;
    if (linha.State() == db::dsBrowse)
        linha.Edit();
    linha[QStringLiteral("CodCNAE")].SetAsString(s.Catalogos().TbCNAE[QStringLiteral("CodCNAE")].AsString());
    linha[QStringLiteral("CodCNAESub")].Clear();
    // abertura is read back from the row's field, so the next exit from the edit sees no change
    // and keeps the cleared subclass.
    abertura = linha[QStringLiteral("CodCNAE")].AsString();
    return true;
}

}  // namespace registers
