/*
 * Gathers the provider details a planning letter prints and formats a company's taxpayer number.
 * LePrestadoraCarta reads the session's current provider row, or else the lowest-coded provider
 * with the provider masks applied, and returns a default-built PrestadoraCarta when neither has a
 * row.
 */
#include "reports/DadosCarta.h"

#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace reports {

PrestadoraCarta LePrestadoraCarta(common::Sessao& sessao) {
    PrestadoraCarta c;
    db::Table& atual = sessao.TbPrestadoraP;
    db::Query primeira(&sessao.DBConecDBVesk);
    const db::DataSet* p = &atual;
    // p points at the local query from here on, so every field must be read before the function
    // returns.
    if (!atual.Active() || atual.IsEmpty()) {
        primeira.SQL = {QStringLiteral("select * from Prestado order by CodPrestadora")};
        primeira.Open();
        if (primeira.IsEmpty())
            return c;
        common::MascarasPrestadora(primeira);
        p = &primeira;
    }
    c.Nome = (*p)[QStringLiteral("Nome")].AsString();
    c.Cidade = (*p)[QStringLiteral("Cidade")].AsString();
    c.Logo = (*p)[QStringLiteral("Logo")].AsBytes();
    c.Logo2 = (*p)[QStringLiteral("Logo2")].AsBytes();
    c.Atestado = common::TimbradoAtestado(*p);
    return c;
}

QString DocumentoEmpresaCarta(const QString& numero) {
    const QString n = numero.trimmed();
    // The check counts characters, not digits: " 12345678000199 " trims to 14 and takes the CNPJ
    // mask, while a 13-character value comes back trimmed and unformatted.
    if (n.size() == 14)
        return db::formatMaskText(QStringLiteral("99.999.999/9999-99;0;_"), n);
    if (n.size() == 11)
        return db::formatMaskText(QStringLiteral("999.999.999-99;0;_"), n);
    return n;
}

}  // namespace reports
