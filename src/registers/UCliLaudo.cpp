/*
 * Edits one technical report row of the company through TbCliLaudo, using DialogoEmpresa for the
 * table, its data source and the save cycle that this form hooks into. Two queries feed the
 * lookups. One lists suppliers; the other lists the professionals of the supplier currently on the
 * row, and is reopened whenever that supplier changes. AoMostrar fills a new row from the company,
 * the open workplace form and the current exam of the catalog. On confirmation VerificaGravacao
 * runs, then Grava, which marks the company's earlier open reports of the same exam with Status
 * "1" before posting. A link prints the delivery receipt from the row's three dates.
 */
#include "registers/UCliLaudo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/FabricasFormularios.h"
#include "common/Mensagens.h"
#include "common/PostoAberto.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/LinkLabel.h"
#include "reports/regras/VarianteProtocolo.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/DetalheEmpresa.h"

namespace registers {

namespace {

using common::u;

const QString kMascaraData = QStringLiteral("!99/99/9999;1;_");

}  // namespace

TFrmCliLaudo::TFrmCliLaudo(ui::Context& context, common::Sessao& sessao, db::Table& TbCliLaudo)
    : DialogoEmpresa(context, sessao, QStringLiteral("FrmCliLaudo"), TbCliLaudo, QStringLiteral("Laudo")),
      QryForneced(&sessao.DBConecDBVesk),
      QryEngenh(&sessao.DBConecDBVesk),
      DtsForneced(&QryForneced),
      DtsEngenh(&QryEngenh) {
    // A new row starts with CustoLaudo "1" and Status "0". With CustoLaudo "1",
    // ComboBCustoLaudoChange keeps the cost edit disabled.
    Padroes = {.valores = {{"CustoLaudo", "1"}, {"Status", "0"}}, .dtaCad = true};
    QryForneced.Name = QStringLiteral("QryForneced");
    // Only suppliers with Eng = '0' are offered.
    QryForneced.SQL = QStringList{QStringLiteral("select CodFor,Nome from Forneced where Eng = '0' order by Nome")};
    QryEngenh.Name = QStringLiteral("QryEngenh");
    // The :CODFOR parameter is set from the row's CodFor by abreProfissionais before each open.
    QryEngenh.SQL =
        QStringList{QStringLiteral("select CodEngenh,Nome from Engenh where CodFor = :CODFOR order by Nome")};
}

void TFrmCliLaudo::MontaControles() {
    ui::ControlBuilder b(Painel(), &DtsTabela);
    // A plain edit that is not bound to a field. AoMostrar fills it with the exam's description,
    // and it is disabled because that text comes from EXAMES and is never written back.
    EdDscLaudo = b.edit(QStringLiteral("EdDscLaudo"), u("Descrição")).width(50).as<QLineEdit>();
    common::HabilitaDBEdit(EdDscLaudo, false);
    b.row();
    DBLkCBForneced = b.lookup(QStringLiteral("CodFor"), QStringLiteral("DBLkCBForneced"), &DtsForneced,
                              QStringLiteral("CodFor"), QStringLiteral("Nome"))
                         .label(QStringLiteral("Fornecedor"))
                         .width(40)
                         .as<ui::DBLookupComboBox>();
    LbExForneced = new ui::LinkLabel(QStringLiteral("Excluir"), Painel());
    LbExForneced->setObjectName(QStringLiteral("LbExForneced"));
    // rowCount() - 1 is the row the supplier lookup was just placed on, so the link sits beside it
    // in column 2.
    b.grid()->addWidget(LbExForneced, b.grid()->rowCount() - 1, 2);
    b.row();
    DBLkCBEngenh = b.lookup(QStringLiteral("CodEngenh"), QStringLiteral("DBLkCBEngenh"), &DtsEngenh,
                            QStringLiteral("CodEngenh"), QStringLiteral("Nome"))
                       .label(QStringLiteral("Profissional"))
                       .width(40)
                       .as<ui::DBLookupComboBox>();
    b.row();
    DBEdDtaLaudo = b.field(QStringLiteral("DtaLaudo"), QStringLiteral("DBEdDtaLaudo"))
                       .label(QStringLiteral("Data"))
                       .mask(kMascaraData)
                       .as<ui::DBEdit>();
    calendario(b, QStringLiteral("DtaLaudo"), QStringLiteral("BtnDtaLaudo"), QStringLiteral(" do Laudo"));
    b.row();
    DBCheckBStatus = b.check(QStringLiteral("Status"), QStringLiteral("DBCheckBStatus"),
                             QStringLiteral("Renovar laudo"), QStringLiteral("0"), QStringLiteral("1"))
                         .as<ui::DBCheckBox>();
    b.row();
    DBEdDtaValidade = b.field(QStringLiteral("DtaValidade"), QStringLiteral("DBEdDtaValidade"))
                          .label(QStringLiteral("Validade"))
                          .mask(kMascaraData)
                          .as<ui::DBEdit>();
    calendario(b, QStringLiteral("DtaValidade"), QStringLiteral("BtnDtaValidade"), QStringLiteral(" da Validade"));
    b.row();
    DBEdDtaEntrega = b.field(QStringLiteral("DtaEntrega"), QStringLiteral("DBEdDtaEntrega"))
                         .label(QStringLiteral("Entrega"))
                         .mask(kMascaraData)
                         .as<ui::DBEdit>();
    calendario(b, QStringLiteral("DtaEntrega"), QStringLiteral("BtnDtaEntrega"), QStringLiteral(" da Entrega"));
    b.row();
    DBEdVlrLaudo = b.field(QStringLiteral("VlrLaudo"), QStringLiteral("DBEdVlrLaudo"))
                       .label(QStringLiteral("Valor venda"))
                       .as<ui::DBEdit>();
    b.row();
    ComboBCustoLaudo =
        combo(b, QStringLiteral("CustoLaudo"), QStringLiteral("ComboBCustoLaudo"), u("Custo da Elaboração Laudo"),
              {u("Não Aplicável"), QStringLiteral("Tabela do Fornecedor"), QStringLiteral("Valor Fechado")});
    DBEdVlrCustoLaudo = b.field(QStringLiteral("VlrCustoLaudo"), QStringLiteral("DBEdVlrCustoLaudo"))
                            .label(QStringLiteral("Custo"))
                            .as<ui::DBEdit>();
    b.row();
    b.field(QStringLiteral("Obs"), QStringLiteral("DBMemoObs")).label(u("Observação"));
    b.row();
    LbImprProtocEntr = new ui::LinkLabel(QStringLiteral("Imprimir protocolo de entrega"), Painel());
    LbImprProtocEntr->setObjectName(QStringLiteral("LbImprProtocEntr"));
    // rowCount() here points past the last row built, so the link gets a row of its own spanning
    // two columns.
    b.grid()->addWidget(LbImprProtocEntr, b.grid()->rowCount(), 0, 1, 2);

    on(DBEdDtaLaudo, &QLineEdit::editingFinished, &TFrmCliLaudo::DBEdDtaLaudoExit);
    on(LbExForneced, &ui::LinkLabel::clicked, &TFrmCliLaudo::LbExFornecedClick);
    on(ComboBCustoLaudo, &ui::DBComboBox::userChanged, &TFrmCliLaudo::ComboBCustoLaudoChange);
    // A different supplier reopens the professionals, so the second lookup only lists that
    // supplier's people.
    on(DBLkCBForneced, &ui::DBLookupComboBox::userChanged, [this] { abreProfissionais(); });
    on(LbImprProtocEntr, &ui::LinkLabel::clicked, &TFrmCliLaudo::LbImprProtocEntrClick);
    // The date prompt of the report date runs the same dependencies as leaving its edit.
    for (auto* calend : Painel()->findChildren<QPushButton*>(QStringLiteral("BtnDtaLaudo")))
        on(calend, &QPushButton::clicked, &TFrmCliLaudo::DBEdDtaLaudoExit);
}

void TFrmCliLaudo::AoMostrar() {
    db::Table& t = tabela();
    // Only a new row takes these defaults; an existing report keeps its values.
    if (Novo()) {
        const db::DataSet& exame = sessao().Catalogos().TbExames;
        const auto* posto = sessao().Formularios().as<common::PostoTrabalhoAberto>(QStringLiteral("FrmPostoTra"));
        t[QStringLiteral("CodCli")].SetAsInteger(empresa()[QStringLiteral("CodCli")].AsInteger());
        // Without an open workplace form the report belongs to the company itself, with CodPosto
        // 0.
        t[QStringLiteral("CodPosto")].SetAsInteger(posto ? posto->CodPostoAtual() : 0);
        // CodExame and VlrLaudo come from whichever row of the catalog's TbExames is current when
        // the dialog opens.
        t[QStringLiteral("CodExame")].SetAsInteger(exame[QStringLiteral("CodExame")].AsInteger());
        t[QStringLiteral("VlrLaudo")].SetAsCurrency(exame[QStringLiteral("VlrExame")].AsCurrency());
        t[QStringLiteral("VlrCustoLaudo")].SetAsCurrency(db::Currency(0));
    }
    // The description is read on every show. When no exam has this code, the edit is left blank.
    const auto descricao = sessao().Banco().select(QStringLiteral("SELECT Descricao FROM EXAMES WHERE CodExame = ?"),
                                                   {t[QStringLiteral("CodExame")].Value()});
    EdDscLaudo->setText(descricao.rows.isEmpty() ? QString() : descricao.rows.first().first().toString());
    // Closing before Open makes each show read the supplier list again instead of keeping an
    // earlier result.
    QryForneced.Close();
    QryForneced.Open();
    abreProfissionais();
    // The renewal flag is shown only once the report has a date; DBEdDtaLaudoExit keeps it in step
    // while the date is typed.
    DBCheckBStatus->setVisible(!t[QStringLiteral("DtaLaudo")].IsNull());
    // Called directly so the cost edit's enabled state matches the row's CustoLaudo on show, not
    // only after the user changes the combo.
    ComboBCustoLaudoChange();
}

void TFrmCliLaudo::abreProfissionais() {
    // The query is closed first so the new parameter takes effect on the next Open.
    QryEngenh.Close();
    QryEngenh.ParamByName(QStringLiteral("CODFOR")).SetAsInteger(tabela()[QStringLiteral("CodFor")].AsInteger());
    QryEngenh.Open();
}

// A report date typed on a row without validity: valid for a year (a report of 29/02 to 28/02 next year).
// The edit hands its text to the field only after its exit has run: the date is read from what it shows.
void TFrmCliLaudo::DBEdDtaLaudoExit() {
    db::Table& t = tabela();
    // Text that does not parse as dd/MM/yyyy, blank included, gives an invalid date. The flag is
    // then hidden and the validity left alone.
    const QDate data = QDate::fromString(DBEdDtaLaudo->text(), QStringLiteral("dd/MM/yyyy"));
    DBCheckBStatus->setVisible(data.isValid());
    // An existing validity is never overwritten, and a row in browse is not touched.
    if (EmEdicao(t) && data.isValid() && t[QStringLiteral("DtaValidade")].IsNull())
        t[QStringLiteral("DtaValidade")].SetAsDate(data.addYears(1));
}

void TFrmCliLaudo::LbExFornecedClick() {
    // A row in browse is put into edit; a row already inserting or editing stays in that state.
    if (tabela().State() == db::dsBrowse)
        tabela().Edit();
    tabela()[QStringLiteral("CodFor")].Clear();
    // The professional is cleared along with the supplier, because the professional list depends
    // on CodFor.
    tabela()[QStringLiteral("CodEngenh")].Clear();
    // The query reopens with the cleared CodFor, so the professional lookup no longer lists the
    // old supplier's people.
    abreProfissionais();
}

// The cost is typed only for "Valor Fechado".
void TFrmCliLaudo::ComboBCustoLaudoChange() {
    // The combo stores its item index as text. "0" (Não Aplicável) and "1" (Tabela do Fornecedor)
    // disable the cost edit; "2" (Valor Fechado) enables it.
    common::HabilitaDBEdit(DBEdVlrCustoLaudo, tabela()[QStringLiteral("CustoLaudo")].AsString().toInt() > 1);
}

// The three dates, then the receipt of this report.
void TFrmCliLaudo::LbImprProtocEntrClick() {
    // Focus leaves the edits, then updateData pushes any typed text into the fields, so the checks
    // and the report read what the screen shows.
    setFocus();
    emit DtsTabela.updateData();
    // All three dates must be filled before the report options are built.
    common::ValidaCampoObrig(sessao(), DBEdDtaLaudo, QStringLiteral("do Laudo."));
    common::ValidaCampoObrig(sessao(), DBEdDtaValidade, QStringLiteral("da Validade do Laudo."));
    common::ValidaCampoObrig(sessao(), DBEdDtaEntrega, QStringLiteral("da Entrega do Laudo."));
    const db::Table& t = tabela();
    common::OpcoesRelatorio o;
    o.CodCli = t[QStringLiteral("CodCli")].AsInteger();
    o.CodPosto = t[QStringLiteral("CodPosto")].AsInteger();
    o.Variante = reports::ProtocoloLaudo;
    o.Entrega = t[QStringLiteral("DtaEntrega")].AsDate();
    // The report period runs from the report date to its validity, and the title is the exam
    // description shown.
    o.Inicio = t[QStringLiteral("DtaLaudo")].AsDate();
    o.Fim = t[QStringLiteral("DtaValidade")].AsDate();
    o.Titulo = EdDscLaudo->text();
    // Runs the receipt report to the preview destination with these options.
    sessao().Fabricas().ExecutaRelatorio(QStringLiteral("TQRListFormProtocPPRA"), sessao(), common::Destino::Visualizar, o);
}

void TFrmCliLaudo::VerificaGravacao() {
    const db::Table& t = tabela();
    // An undated report can be saved without a supplier, professional or validity; the three
    // checks apply only once DtaLaudo is set.
    if (t[QStringLiteral("DtaLaudo")].IsNull())
        return;
    // Focus moves to the control in question before the message, so the user lands on the field to
    // fill.
    const auto aborta = [this](QWidget* controle, const char* mensagem) {
        controle->setFocus();
        sessao().Msg().MsgAbortaUsuario(u(mensagem));
    };
    // A code of zero or less, or an empty field, counts as missing.
    if (t[QStringLiteral("CodFor")].AsInteger() <= 0)
        aborta(DBLkCBForneced, "é obrigatório o preenchimento do Fornecedor.");
    if (t[QStringLiteral("CodEngenh")].AsInteger() <= 0)
        aborta(DBLkCBEngenh, "é obrigatório o preenchimento do Engenheiro / Técnico de Segurança.");
    if (t[QStringLiteral("DtaValidade")].IsNull())
        aborta(DBEdDtaValidade, "é obrigatório o preenchimento da Data da Validade.");
}

// A new report of a service: the company's earlier reports of it, at every workplace, are no longer renewed.
void TFrmCliLaudo::Grava() {
    db::Table& t = tabela();
    // Only a new report puts the company row into edit and runs the update; the company row is
    // handed to ExecutaSQL with the parameters.
    if (Novo()) {
        EmpresaEmEdicao(empresa());
        // The order matters here. The new row is still unposted with Status "0", so it is not yet
        // in CliLaudo and escapes the update that marks the earlier open reports of this exam "1".
        // Running this after Post would mark the new report too.
        common::ExecutaSQL(sessao(),
                           QStringLiteral("update CliLaudo set Status = '1' where CodCli = :CODCLI and CodExame = "
                                          ":CODEXAME and Status = '0'"),
                           empresa(),
                           {{QStringLiteral("CODCLI"), t[QStringLiteral("CodCli")].Value()},
                            {QStringLiteral("CODEXAME"), t[QStringLiteral("CodExame")].Value()}});
    }
    t.Post();
}

void TFrmCliLaudo::FormClose() {
    // The base close runs first, then both lookup queries are closed.
    DialogoEmpresa::FormClose();
    QryForneced.Close();
    QryEngenh.Close();
}

int AbreCliLaudo(common::Sessao& sessao, db::Table& TbCliLaudo) {
    // Shown modally; the result is whatever the dialog left in the session's RetornoDialogo.
    auto form = ui::Form::create<TFrmCliLaudo>(sessao.Contexto(), sessao, TbCliLaudo);
    form->ShowModal();
    return sessao.RetornoDialogo;
}

}  // namespace registers
