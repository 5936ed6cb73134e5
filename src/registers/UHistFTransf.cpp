/*
 * Builds and runs the dialog that lists the current employee's transfer-history rows. The
 * constructor defines the table's fields and hooks: two lookup columns for the company and user
 * names, typed dates parsed by the session's date helper, a save after each post, an edit that
 * first puts the employee row in edit, and a refusal of inserts and deletes. The constructor also
 * ties the rows to the employee by CodFunc. FormCreate lays out the grid and the close button,
 * FormShow opens the lookup sources and the history and sets the grid's editability from the
 * user's rights, and FormClose posts any pending edit before closing.
 */
#include "registers/UHistFTransf.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/DateFields.h"
#include "common/EngineHelpers.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace registers {

namespace {
using common::u;
}  // namespace

TFrmHFTransf::TFrmHFTransf(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmHFTransf")), TbHFTransf(&sessao.DBConecDBVesk), DtsHFTransf(&TbHFTransf),
      sessao_(sessao) {
    TbHFTransf.SetTableName(QStringLiteral("hftransf"));
    using T = db::FieldType;
    TbHFTransf.AddField(QStringLiteral("CodFunc"), T::Integer);
    TbHFTransf.AddField(QStringLiteral("DtaInicio"), T::Date);
    TbHFTransf.AddField(QStringLiteral("DtaTransf"), T::Date);
    TbHFTransf.AddField(QStringLiteral("CodCli"), T::Integer);
    TbHFTransf.AddField(QStringLiteral("CodUsuario"), T::Integer);
    TbHFTransf.AddLookupField(QStringLiteral("Empresa"), T::Text, 50, sessao.Cadastros().TbClientesAux, QStringLiteral("CodCli"),
                              QStringLiteral("CodCli"), QStringLiteral("Nome"));
    TbHFTransf.AddLookupField(QStringLiteral("Usuario"), T::Text, 10, sessao.TabUsuariosAux,
                              QStringLiteral("CodUsuario"), QStringLiteral("CodUsuario"), QStringLiteral("Usuario"));
    // Text typed into either date column is converted by common::DataCampo, which reports bad
    // input through the session's messages, instead of the field's own parse.
    for (const char* c : {"DtaInicio", "DtaTransf"})
        TbHFTransf.FieldByName(QString::fromLatin1(c)).OnSetText = [&sessao](db::Field& f, const QString& t) {
            common::DataCampo(sessao.Msg(), f, t);
        };
    // Every successful post, including the one FormClose forces, is handed to
    // common::SalvaAlteracoes.
    TbHFTransf.AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    // A stay is changed only through the employee in edit (its right, lock and transaction); the grid adds and
    // deletes nothing.
    TbHFTransf.BeforeEdit = [&sessao](db::DataSet&) {
        if (sessao.Cadastros().TbFunciona.State() == db::dsBrowse)
            sessao.Cadastros().TbFunciona.Edit();
    };
    // Throwing ui::Abort stops the insert or delete before any row changes.
    TbHFTransf.BeforeInsert = TbHFTransf.BeforeDelete = [](db::DataSet&) { throw ui::Abort(); };
    // The rows follow the employee current in the employee data source, matched on CodFunc, so
    // moving to another employee changes the list.
    TbHFTransf.SetMasterSource(&sessao.Cadastros().DtsFunciona);
    TbHFTransf.SetMasterFields(QStringLiteral("CodFunc"));
}

TFrmHFTransf::~TFrmHFTransf() {
    // Closing can fail, and an exception must not leave a destructor, so the failure is logged and
    // dropped.
    try {
        TbHFTransf.Close();
    } catch (...) {
        os::logSwallowed("closing the transfer history in the form's destructor");
    }
}

void TFrmHFTransf::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    SetCaption(u("Vesk - Histórico de Transferências"));
    auto* layout = new QVBoxLayout(this);
    DBGridHFTransf = new ui::DBGrid(&DtsHFTransf, this);
    DBGridHFTransf->setObjectName(QStringLiteral("DBGridHFTransf"));
    DBGridHFTransf->SetColumns({{QStringLiteral("DtaInicio"), u("Inicio"), 90},
                                {QStringLiteral("DtaTransf"), u("Transferência"), 90},
                                {QStringLiteral("Empresa"), u("Empresa"), 300, true},
                                {QStringLiteral("CodCli"), u("Cód. Empresa"), 90},
                                {QStringLiteral("Usuario"), u("Usuário"), 100, true}});
    // Editable here only as a starting state; FormShow sets the real value from the user's
    // permission.
    DBGridHFTransf->SetReadOnly(false);
    layout->addWidget(DBGridHFTransf, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BtnFechar = ui::namedButton(u("&Fechar"), QStringLiteral("BtnFechar"), this);
    botoes->addWidget(BtnFechar);
    layout->addLayout(botoes);
    SetButtonModalResult(BtnFechar, mrOk);
    BindEsc(BtnFechar);
    resize(720, 320);
}

void TFrmHFTransf::FormShow() {
    ui::WaitCursor espera;
    // The lookup sources are opened before the history so the Empresa and Usuario columns find
    // their names when the rows load.
    for (db::Table* t : {&sessao_.Cadastros().TbClientesAux, &sessao_.TabUsuariosAux})
        if (!t->Active())
            t->Open();
    TbHFTransf.Open();
    // The grid stays editable only when the user's type and CFunciona right grant LerEditar.
    DBGridHFTransf->SetReadOnly(!common::VerificaPermissao(sessao_.Msg(),
                                                          sessao_.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                                          sessao_.TbUsuarioConect[QStringLiteral("CFunciona")],
                                                          common::LerEditar, false, false));
}

void TFrmHFTransf::FormClose() {
    // A pending insert or edit is posted first, which also runs AfterPost, so closing the table
    // does not drop it.
    if (TbHFTransf.State() == db::dsInsert || TbHFTransf.State() == db::dsEdit)
        TbHFTransf.Post();
    TbHFTransf.Close();
}

}  // namespace registers
