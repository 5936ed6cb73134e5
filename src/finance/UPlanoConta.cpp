/*
 * The account group form edits one group row of the form's table and, in a grid below it, the
 * sub-account rows of TbContaSub that belong to that group through CodContaGrupo. Any insert, edit
 * or delete of a sub-account first calls TabelaEmEdicao, and each post or delete then calls
 * SalvaAlteracoes. The three grid buttons and a double-click on the grid all go through
 * BtnNoContaSubClick. That method first stores a group that is still new, then deletes a row,
 * numbers a new one or opens the sub-account dialog. gravado_ says whether the group row is
 * already stored; it locks the code field and decides whether the duplicate-code check runs.
 */
#include "finance/UPlanoConta.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "common/BuscaCampos.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "finance/UPlanoContaSub.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/Exclusao.h"
#include "platform/db/Field.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"

namespace finance {

namespace {

using common::u;

// True only for an open dataset in insert or edit state; a closed dataset or one in browse has
// nothing to post or cancel.
bool pendente(const db::DataSet& ds) { return ds.Active() && (ds.State() == db::dsInsert || ds.State() == db::dsEdit); }

// The sub-account suffix is two digits, so 99 is the highest suffix that fits.
constexpr int kMaxSubcontas = 99;

}  // namespace

TFrmPlanoConta::TFrmPlanoConta(ui::Context& context, common::Sessao& sessao)
    : FormCadastro(context, sessao, QStringLiteral("FrmPlanoConta"), sessao.Financeiro().TbContaGru, u("Plano de Conta")),
      TbContaSub(&sessao.DBConecDBVesk), TbCentCustAux(&sessao.DBConecDBVesk), DtsContaSub(&TbContaSub),
      DtsCentCustAux(&TbCentCustAux) {
    // A new group starts with TipoConta "1", which the radio group below shows as "Débito", and
    // with Status "0", so "Desativado" is unchecked.
    Padroes = {.valores = {{"TipoConta", "1"}, {"Status", "0"}}};
    TbCentCustAux.Name = QStringLiteral("TbCentCustAux");
    TbCentCustAux.SetTableName(QStringLiteral("CentCust"));
    TbCentCustAux.SetIndexFieldNames(QStringLiteral("Descricao"));
    TbContaSub.Name = QStringLiteral("TbContaSub");
    TbContaSub.SetTableName(QStringLiteral("ContaSub"));
    // Ties TbContaSub to the current group row of DtsTabela through CodContaGrupo, so the grid
    // lists only that group's sub-accounts.
    TbContaSub.SetMasterSource(&DtsTabela);
    TbContaSub.SetMasterFields(QStringLiteral("CodContaGrupo"));
    // DscCentroCusto takes Descricao from TbCentCustAux for the row's CodCentroCusto and fills the
    // grid's third column. This is why FormShow opens TbCentCustAux before TbContaSub.
    TbContaSub.AddLookupField(QStringLiteral("DscCentroCusto"), db::FieldType::Text, 50, TbCentCustAux,
                              QStringLiteral("CodCentroCusto"), QStringLiteral("CodCentroCusto"), QStringLiteral("Descricao"));
    // A sub-account change is a change of the group: its right, lock and transaction govern it, and the
    // group's post commits it.
    TbContaSub.BeforeInsert = TbContaSub.BeforeEdit = TbContaSub.BeforeDelete = [this](db::DataSet&) { TabelaEmEdicao(); };
    TbContaSub.AfterPost = TbContaSub.AfterDelete = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    // After a cancel the rows are read again, so the grid drops what the cancelled edit showed.
    TbContaSub.AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
}

TFrmPlanoConta::~TFrmPlanoConta() = default;

QString TFrmPlanoConta::grupo() const { return tabela()[QStringLiteral("CodContaGrupo")].AsString(); }

void TFrmPlanoConta::MontaControles() {
    // The controls below bind to the table's fields, so the table must be open first.
    if (!tabela().Active())
        tabela().Open();
    auto* layout = new QVBoxLayout(Painel());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* topo = new QGridLayout;
    layout->addLayout(topo);
    ui::ControlBuilder b(topo, &DtsTabela);
    DBEdCodigo = b.field("CodContaGrupo", "DBEdCodigo").label(u("Código")).mask(QStringLiteral("99;0; ")).width(4).as<ui::DBEdit>();
    b.check("Status", "DBCheckBStatus", u("Desativado"), "1", "0").beside();
    b.row();
    DBEdDescricao = b.field("Descricao", "DBEdDescricao").label(u("Descrição")).span(3).as<ui::DBEdit>();
    b.row();
    b.radio("TipoConta", "DBRadioGTipoConta", u("Tipo Conta"), {u("Crédito"), u("Débito")}, {"0", "1"}).span(3);
    b.row();
    DBGridContaSub = b.dataGrid("DBGridContaSub", &DtsContaSub,
                                {{QStringLiteral("CodContaSub"), u("Código"), 70},
                                 {QStringLiteral("Descricao"), u("Descrição"), 260},
                                 {QStringLiteral("DscCentroCusto"), u("Centro de Custo"), 200}})
                         .label(u("   Subcontas"))
                         .span(-1)
                         .stretch();
    b.row();
    auto* botoes = new QHBoxLayout;
    BtnNoContaSub = ui::namedButton(u("&Novo"), QStringLiteral("BtnNoContaSub"), Painel());
    BtnEdContaSub = ui::namedButton(u("&Editar"), QStringLiteral("BtnEdContaSub"), Painel());
    BtnExContaSub = ui::namedButton(u("E&xcluir"), QStringLiteral("BtnExContaSub"), Painel());
    for (QPushButton* btn : {BtnNoContaSub, BtnEdContaSub, BtnExContaSub})
        botoes->addWidget(btn);
    botoes->addStretch(1);
    layout->addLayout(botoes);
    on(BtnNoContaSub, &QPushButton::clicked, [this] { BtnNoContaSubClick(Operacao::Novo); });
    on(BtnEdContaSub, &QPushButton::clicked, [this] { BtnNoContaSubClick(Operacao::Editar); });
    on(BtnExContaSub, &QPushButton::clicked, [this] { BtnNoContaSubClick(Operacao::Excluir); });
    // On an empty grid there is no row to edit, so a double-click opens the dialog only when a
    // sub-account exists.
    on(DBGridContaSub, &ui::DBGrid::doubleClicked, [this] {
        if (!TbContaSub.IsEmpty())
            BtnNoContaSubClick(Operacao::Editar);
    });
    resize(620, 460);
}

void TFrmPlanoConta::FormShow() {
    // A table in insert state means the group is new and not yet stored. In that case the code
    // stays editable and the duplicate check will run. Otherwise the code is fixed.
    gravado_ = tabela().State() != db::dsInsert;
    FormCadastro::FormShow();
    common::HabilitaDBEdit(DBEdCodigo, !gravado_);
    // The centres are opened before the sub-accounts so that the lookup column can resolve when
    // the rows load.
    if (!TbCentCustAux.Active())
        TbCentCustAux.Open();
    if (!TbContaSub.Active())
        TbContaSub.Open();
    atualizaBotoes();
}

void TFrmPlanoConta::atualizaBotoes() {
    // Edit and Delete need a selected sub-account, while New stays enabled even on an empty list.
    const bool tem = TbContaSub.Active() && !TbContaSub.IsEmpty();
    BtnEdContaSub->setEnabled(tem);
    BtnExContaSub->setEnabled(tem);
}

const db::DataSet* TFrmPlanoConta::Pendente() {
    // A pending change to the group comes first; only when the group has none is a sub-account row
    // left in edit reported.
    if (const db::DataSet* g = FormCadastro::Pendente())
        return g;
    return pendente(TbContaSub) ? &TbContaSub : nullptr;
}

void TFrmPlanoConta::VerificaGravacao() {
    common::Sessao& s = sessao();
    common::ValidaCampoObrig(s, DBEdCodigo, u("do Código."));
    common::ValidaCampoObrig(s, DBEdDescricao, u("da Decrição."));
    // Sub-account numbers and the reports' filters read the code as two digits.
    const QString codigo = grupo().trimmed();
    // Example: " 7" trims to "7", which has size 1 and is refused; "A1" fails the digit test; "07"
    // passes.
    if (codigo.size() != 2 || !codigo.front().isDigit() || !codigo.back().isDigit()) {
        DBEdCodigo->setFocus();
        s.Msg().MsgAbortaUsuario(u("o Código deve ter 2 dígitos."));
    }
    // The check runs only for a group that is not yet stored. A stored group's code field is
    // disabled, so its code can no longer change.
    if (!gravado_)
        common::ExisteChave(s, tabela(), codigo, QString(), u("Código já Cadastrado."), true);
    // A sub-account row left in edit is posted here, before Grava posts the group.
    if (pendente(TbContaSub))
        TbContaSub.Post();
}

void TFrmPlanoConta::Grava() {
    tabela().Post();
    // After the first post the group exists. From then on the code is locked and later saves skip
    // the duplicate check.
    gravado_ = true;
    common::HabilitaDBEdit(DBEdCodigo, false);
}

// A group typed but not yet stored is saved before its first sub-account; the form stays open.
void TFrmPlanoConta::grava() {
    // This pushes text still held in the controls into the fields, so VerificaGravacao reads what
    // the user typed.
    emit DtsTabela.updateData();
    VerificaGravacao();
    Grava();
}

void TFrmPlanoConta::BtnNoContaSubClick(Operacao operacao) {
    common::Sessao& s = sessao();
    // The buttons are re-evaluated on every way out of the method, including an abort or an error
    // that is thrown.
    const auto fim = qScopeGuard([this] { atualizaBotoes(); });
    // Only a new group that has pending input is stored here. Its code must exist before a
    // sub-account can carry it and be linked to it.
    if (!gravado_ && pendente(tabela())) {
        if (!s.Msg().PerguntaUsuario(u("para continuar é necessário salvar (Gravar) as informações até o momento. "
                                       "Deseja realmente prosseguir?")))
            throw ui::Abort();
        try {
            grava();
        } catch (const common::ErroDescarte&) {
            // The disk refused the group's commit: nothing of it was saved and the form no longer shows it. Told
            // once, the form closes as cancelled, never as confirmed.
            SetModalResult(mrCancel);
            throw;
        }
    }
    if (operacao == Operacao::Excluir) {
        if (!s.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro?")))
            throw ui::Abort();
        // A sub-account a title or the system parameters name stays, as its group would.
        const QVariantMap chave{{QStringLiteral("CodContaGrupo"), grupo()},
                                {QStringLiteral("CodContaSub"), TbContaSub[QStringLiteral("CodContaSub")].AsString()}};
        // Every check that exclusao::SubConta lists is run with that key before the row is
        // deleted.
        for (const common::VerificacaoExclusao& v : exclusao::SubConta())
            common::ExisteSQL(s, QString::fromUtf8(v.sql), QString::fromUtf8(v.mensagem), chave);
        TbContaSub.Delete();
        // A delete ends here without opening the dialog.
        return;
    }
    if (operacao == Operacao::Novo) {
        int proximo = 1;
        if (!TbContaSub.IsEmpty()) {
            TbContaSub.Last();
            // The next suffix is the one after the last row's suffix. Example: last "0307" gives
            // mid(2,2) "07", which becomes 8 and is stored as "0308". On an empty list the first
            // row is "0301". A gap left by a deletion is not filled again.
            proximo = TbContaSub[QStringLiteral("CodContaSub")].AsString().mid(2, 2).toInt() + 1;
        }
        // With "0399" as the last row, proximo is 100 and the new row is refused.
        if (proximo > kMaxSubcontas)
            s.Msg().MsgAbortaUsuario(u("operação abortada. Este Plano de Conta já tem 99 Subcontas."));
        TbContaSub.Append();
        TbContaSub[QStringLiteral("CodContaGrupo")].SetAsString(grupo());
        TbContaSub[QStringLiteral("CodContaSub")].SetAsString(grupo() + QStringLiteral("%1").arg(proximo, 2, 10, QLatin1Char('0')));
    }
    // The dialog works on TbContaSub itself and its current row: the appended row for Novo, or the
    // selected row for Editar.
    auto dialogo = ui::Form::create<TFrmPlanoContaSub>(context(), s, TbContaSub, DtsCentCustAux);
    dialogo->ShowModal();
}

void TFrmPlanoConta::FormClose() {
    // The group's cancel rolls the transaction back, the sub-accounts' rows with it.
    try {
        if (pendente(TbContaSub))
            TbContaSub.Cancel();
    } catch (...) {
        // The error is logged and not rethrown, so the base close and the two table closes below
        // still run.
        os::logSwallowed("cancelling a sub-account left in edit as the group form closed");
    }
    FormCadastro::FormClose();
    // The detail tables are closed only after the base close has handled the group.
    TbContaSub.Close();
    TbCentCustAux.Close();
}

}  // namespace finance
