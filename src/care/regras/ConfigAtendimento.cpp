/*
 * Checks whether the current company may be attended, points the provider table at the right
 * master, and applies the attendance configuration rows to labels and check boxes. Everything here
 * reads the company's current row in TbClientes. The configuration functions expect a table whose
 * range FiltraCfgAtendimento has set to one provider and exam. They then find each field's row on
 * that range with Locate.
 */
#include "care/regras/ConfigAtendimento.h"

#include <QAbstractButton>
#include <QScopeGuard>

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

namespace {

constexpr int PrestadoraPrincipal = 1;
constexpr int SemContratoComercial = 1;

QString textoDaConfig(const db::DataSet& ds, const char* campo) { return ds.FieldByName(QString::fromLatin1(campo)).AsString(); }

// The configuration row of a field, found on the table's current range.
bool LocalizaCampo(db::DataSet& cfg, const QString& campo) {
    return cfg.Active() && cfg.Locate(QStringLiteral("Campo"), {campo});
}

}  // namespace

void VerificaEmpresaBloqueada(common::Sessao& sessao) {
    const db::Table& empresa = sessao.Cadastros().TbClientes;
    // The company as stored now, unless its own form is changing it: blocked on another workstation since the row
    // was read, it is refused all the same.
    QString status = textoDaConfig(empresa, "Status");
    int prestadora = empresa.FieldByName(QStringLiteral("CodPrestadora")).AsInteger();
    // Only a browsed, non-empty row is re-read. A row in insert or edit keeps the values typed on
    // it, and a code no longer in CLIENTES keeps the values already read.
    if (empresa.State() == db::dsBrowse && !empresa.IsEmpty()) {
        const db::ResultSet agora =
            sessao.Banco().select(QStringLiteral("SELECT Status, CodPrestadora FROM CLIENTES WHERE CodCli = ?"),
                                  {empresa.FieldByName(QStringLiteral("CodCli")).Value()});
        if (!agora.rows.isEmpty()) {
            status = agora.rows.first().value(0).toString();
            prestadora = agora.rows.first().value(1).toInt();
        }
    }
    // The blocked status is checked before the provider, so a blocked company gets this message
    // first.
    if (status == QLatin1String("3"))
        sessao.Msg().MsgAbortaUsuario(QStringLiteral(
            "operação abortada. Informamos que no momento esta Empresa está bloqueada para atendimento. "
            "Recomendamos que entre em contato com Departamento Comercial."));
    // The main provider skips the contract lookup. A provider with no PRESTADO row also passes.
    if (prestadora == PrestadoraPrincipal)
        return;
    // Finance leaves TbPrestadorasAux on the main provider for slips: the company's own provider decides.
    const db::ResultSet r = sessao.Banco().select(
        QStringLiteral("SELECT Status FROM PRESTADO WHERE CodPrestadora = ?"), {prestadora});
    if (!r.rows.isEmpty() && r.rows.first().value(0).toInt() == SemContratoComercial)
        sessao.Msg().MsgAbortaUsuario(QStringLiteral(
            "operação abortada. Informamos que esta empresa não pode ser atendida devido não existe nenhum "
            "Contrato Comercial com sua Prestadora. Recomendamos que entre em contato com Departamento "
            "Comercial."));
}

void SelecionaPrestadora(common::Sessao& sessao, const QString& tipoConfig) {
    ui::WaitCursor espera;
    db::Table& prestadora = sessao.TbPrestadoraP;
    // The table is closed before its master changes and reopened so its rows follow the new
    // master. tipoConfig "0" uses the system's provider source; any other value uses the
    // company's.
    prestadora.Close();
    prestadora.SetMasterSource(tipoConfig == QLatin1String("0") ? &sessao.DtsPSystem : &sessao.Cadastros().DtsClientes);
    prestadora.Open();
}

void SelecionaPrestadoraDaEmpresa(common::Sessao& sessao) {
    const db::Field& codigo = sessao.Cadastros().TbClientes.FieldByName(QStringLiteral("CodPrestadora"));
    const db::ResultSet r =
        codigo.IsNull() ? db::ResultSet{}
                        : sessao.Banco().select(QStringLiteral("SELECT TipoConfig FROM PRESTADO WHERE CodPrestadora = ?"),
                                                {codigo.AsInteger()});
    // A null provider code, a missing row or a non-numeric TipoConfig all give 0, and 0 selects
    // the system's provider source.
    sessao.TipoConfigPrestadora = r.rows.isEmpty() ? 0 : r.rows.first().value(0).toString().toInt();
    SelecionaPrestadora(sessao, QString::number(sessao.TipoConfigPrestadora));
}

void FiltraCfgAtendimento(common::Sessao& sessao, db::DataSet& cfg, const QString& exame) {
    ui::WaitCursor espera;
    if (!cfg.Active())
        cfg.Open();
    const QVariant prestadora = sessao.Cadastros().TbClientes.FieldByName(QStringLiteral("CodPrestadora")).AsInteger();
    // Equal start and end keys restrict the table to rows of the company's provider and this exam.
    cfg.SetRange({prestadora, exame}, {prestadora, exame});
}

QString DescricaoCampoCfg(const QString& campo, db::DataSet& cfg) {
    // Returns empty when the table is closed or has no row for the field. Locate also moves the
    // table's cursor to that row.
    return LocalizaCampo(cfg, campo) ? textoDaConfig(cfg, "Descricao") : QString();
}

// A field without a configuration row leaves the box's text and state untouched. A field with a
// row is enabled only when its Status is "0" and its description is not blank; for example, Status
// "0" with description "  " stays disabled.
void ConfiguraCheckBoxCfg(QAbstractButton& box, const QString& campo, db::DataSet& cfg) {
    if (!LocalizaCampo(cfg, campo))
        return;
    const QString descricao = textoDaConfig(cfg, "Descricao");
    box.setText(descricao);
    box.setEnabled(textoDaConfig(cfg, "Status") == QLatin1String("0") && !descricao.trimmed().isEmpty());
}

}  // namespace care
