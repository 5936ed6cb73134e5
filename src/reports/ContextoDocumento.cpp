/*
 * Collects the rows a planning document prints from into `ContextoDocumento`: the company, the
 * workplace when the workplace form is open, and the company's administrative row. Each row is
 * taken from the open form's dataset when that dataset's current row has the wanted key. Otherwise
 * it is selected from the database by key. Every row becomes a map from lower-case field name to
 * value, so lookups do not depend on how a field name is written.
 */
#include "reports/ContextoDocumento.h"

#include "common/FabricasFormularios.h"
#include "common/FormulariosAbertos.h"
#include "common/PostoAberto.h"
#include "common/Sessao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"
#include "registers/regras/BlocoCadastros.h"

namespace reports {

namespace {

// An inactive or empty dataset gives an empty map, so later lookups return null values instead of
// failing.
QVariantMap linhaContexto(const db::DataSet& ds) {
    QVariantMap m;
    if (!ds.Active() || ds.IsEmpty())
        return m;
    for (const db::Field* f : ds.Fields())
        m.insert(f->FieldName().toLower(), f->Value());
    return m;
}

// The first row of a bound statement, field names folded to lower case.
QVariantMap linhaPorChaveContexto(common::Sessao& sessao, const QString& sql, const QVariantList& chave) {
    // Only the first returned row is kept. No row gives an empty map.
    const db::ResultSet r = sessao.Banco().select(sql, chave);
    QVariantMap m;
    if (r.rows.isEmpty())
        return m;
    for (int i = 0; i < r.columns.size(); ++i)
        m.insert(r.columns.at(i).toLower(), r.rows.first().at(i));
    return m;
}

}  // namespace

// An absent field gives an invalid QVariant, so the result is an invalid QDate.
QDate ContextoDocumento::DataDoModo(const char* campo) const { return ValorDoModo(campo).toDate(); }

QVariant ContextoDocumento::ValorDoModo(const char* campo) const {
    // The key is folded to lower case to match the maps. Workplace mode reads the workplace row,
    // and head-office mode reads the administrative row.
    const QString nome = QString::fromLatin1(campo).toLower();
    return Posto ? Local.value(nome) : AdAdm.value(nome);
}

ContextoDocumento LeContextoDocumento(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes) {
    ContextoDocumento c;
    ui::OpenForms& abertos = sessao.Formularios();
    // The mode follows whether the form exists, not whether the cast worked. An open form of
    // another type still means workplace mode, with the row then read by key.
    auto* posto = abertos.as<common::PostoTrabalhoAberto>(QStringLiteral("FrmPostoTra"));
    c.Posto = abertos.exists(QStringLiteral("FrmPostoTra"));
    c.CodCli = opcoes.CodCli;

    const db::Table& clientes = sessao.Cadastros().TbClientes;
    // A code of 0 in the options falls back to the company on the main window's client table.
    if (c.CodCli == 0 && clientes.Active() && !clientes.IsEmpty())
        c.CodCli = clientes[QStringLiteral("CodCli")].AsInteger();
    // The client table's row is used only when it is the company asked for. Another company's row
    // there sends the read to the database.
    if (clientes.Active() && !clientes.IsEmpty() && clientes[QStringLiteral("CodCli")].AsInteger() == c.CodCli)
        c.Empresa = linhaContexto(clientes);
    else
        c.Empresa = linhaPorChaveContexto(sessao, QStringLiteral("SELECT * FROM Clientes WHERE CodCli = ?"), {c.CodCli});

    if (c.Posto) {
        c.CodPosto = opcoes.CodPosto;
        // Without a code in the options, the workplace shown on the form is used. With no usable
        // form, the code stays 0, which is the head office.
        if (c.CodPosto == 0 && posto)
            c.CodPosto = posto->CodPostoAtual();
        db::DataSet* linha = posto ? posto->TabelaPostoTra() : nullptr;
        // The form's row must be the same workplace, so a form showing another place is not
        // printed from.
        if (linha && linha->Active() && !linha->IsEmpty() &&
            (*linha)[QStringLiteral("CodPosto")].AsInteger() == c.CodPosto)
            c.Local = linhaContexto(*linha);
        else
            c.Local = linhaPorChaveContexto(sessao, QStringLiteral("SELECT * FROM PostoTra WHERE CodCli = ? AND CodPosto = ?"),
                                            {c.CodCli, c.CodPosto});
    }

    auto* empresa = abertos.as<common::FormularioEmpresa>(QStringLiteral("FrmClientes"));
    db::Table* adAdm = empresa ? &empresa->TabelaCliAdAdm() : nullptr;
    // The company form's administrative row is taken only for the same company. Otherwise it is
    // read by CodCli, and `AdAdm` stays empty if the company has none.
    if (adAdm && adAdm->Active() && !adAdm->IsEmpty() && (*adAdm)[QStringLiteral("CodCli")].AsInteger() == c.CodCli)
        c.AdAdm = linhaContexto(*adAdm);
    else
        c.AdAdm = linhaPorChaveContexto(sessao, QStringLiteral("SELECT * FROM CliAdAdm WHERE CodCli = ?"), {c.CodCli});
    return c;
}

}  // namespace reports
