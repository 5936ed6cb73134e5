// The attendance form's "Atestado" tab: the ASO release and the leaving date through the date dialog.
#include <QColor>
#include <QFont>
#include <QComboBox>
#include <QPalette>

#include <stdexcept>

#include "care/UAtendim.h"
#include "care/regras/BlocoAtendimento.h"
#include "care/regras/LiberacaoASO.h"
#include "care/regras/PremissasAtendimento.h"
#include "common/CadastroAcao.h"
#include "common/FabricasFormularios.h"
#include "common/Mensagens.h"
#include "common/NovDtaPlanej.h"
#include "common/PassoDesfazivel.h"
#include "common/Premissa.h"
#include "common/Permissoes.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

namespace {

using common::u;

constexpr int PaginaProcedimentos = 4;
constexpr int PaginaComplemento = 7;

bool pendenteAtestado(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

}  // namespace

void TFrmAtend::AtualizaRotuloDesligamento() {
    const QString tipo = atend()[QStringLiteral("TipoExVovezedezir")].AsString();
    const bool ativo = tipo != QLatin1String("2") && tipo != QLatin1String("6") &&
                       !atend()[QStringLiteral("DtaAtestado")].IsNull();
    LbDemissao->setEnabled(ativo);
    DBRGApto->setEnabled(ativo);
    QFont fonte = LbDemissao->font();
    fonte.setBold(ativo);
    fonte.setUnderline(ativo);
    LbDemissao->setFont(fonte);
    QPalette cores = LbDemissao->palette();
    cores.setColor(QPalette::WindowText, ativo ? QColor(Qt::blue) : palette().color(QPalette::WindowText));
    LbDemissao->setPalette(cores);
    LbDemissao->setCursor(ativo ? Qt::PointingHandCursor : Qt::ArrowCursor);
    LbDesligamento->setVisible(!atend()[QStringLiteral("DtaAtestado2")].IsNull());
}

void TFrmAtend::VerificaLiberacaoASO(const QString& acao) {
    const db::Table& a = atend();
    const ResultadosExames resultados =
        VerificaResultadosExames(sessao_.Banco(), a[QStringLiteral("CodCli")].AsInteger(),
                                 a[QStringLiteral("CodFunc")].AsInteger(), a[QStringLiteral("CodAtend")].AsInteger());
    const db::Table& ajustes = sessao_.ParametrosSistema();
    const QString faltando = ajustes[QStringLiteral("LiberaASOExFalt")].AsString();
    const QString alterados = ajustes[QStringLiteral("LiberaASOExAlt")].AsString();
    if (const auto recusa = RecusaLiberacaoASO(resultados, faltando, alterados, acao)) {
        PageCAtend->SetActivePageIndex(PaginaProcedimentos);
        sessao_.Msg().MsgAbortaUsuario(*recusa);
    }
}

common::Premissa TFrmAtend::PremissaAtendimento(const QStringList& campos) {
    return care::PremissaAtendimento(atend(), campos, [this] { SetModalResult(mrCancel); });
}

void TFrmAtend::ReleAtendimento() {
    if (atend().State() == db::dsBrowse)
        PremissaAtendimento({}).ReleEConfere(sessao_, atend());
}

void TFrmAtend::AtendimentoEmEdicao() {
    if (!pendenteAtestado(atend()))
        SeguraAtendimento(PremissaAtendimento({}));
}

void TFrmAtend::SeguraAtendimento(const common::Premissa& premissa) {
    db::Table& fun = sessao_.Cadastros().TbFunciona;
    const bool funcionarioPendente = pendenteAtestado(fun);
    const bool atendimentoPendente = pendenteAtestado(atend());
    try {
        premissa.SeguraEConfere(sessao_, atend());
    } catch (...) {
        // Refused, what the press put into edit goes: the attendance, and the employee row its edit began.
        DevolveEdicaoNaRecusa(atendimentoPendente, funcionarioPendente);
        throw;
    }
}

void TFrmAtend::DevolveEdicao(bool atendimentoAntes, bool funcionarioAntes) {
    db::Table& fun = sessao_.Cadastros().TbFunciona;
    if (!atendimentoAntes && pendenteAtestado(atend())) {
        atend().Cancel();
        // The caption the edit set goes with it: the clerk must not read "Alterando" on a form holding nothing.
        SetCaption(u("Vesk - Atendimento - Visualizando Registro"));
    }
    // The employee row's cancel ends the unit its edit opened.
    if (!funcionarioAntes && pendenteAtestado(fun))
        fun.Cancel();
    if (ModalResult() == mrNone)
        mostraAtestado();
}

// The refusal on its way out is what the user must see; a failure giving back the edit is logged, not raised over it.
void TFrmAtend::DevolveEdicaoNaRecusa(bool atendimentoAntes, bool funcionarioAntes) noexcept {
    try {
        DevolveEdicao(atendimentoAntes, funcionarioAntes);
    } catch (...) {
        os::logSwallowed("giving back the attendance's edit a press began");
    }
}

void TFrmAtend::LbDtaAtestadoClick(bool demissao) {
    BlocoAtendimento& a = sessao_.Atendimento();
    // What the press decides on, as the form showed it: the attendance, released or not, with a leaving date or
    // not. Gone meanwhile, the press is refused before anything reads it again and the form closes; released,
    // its release removed or its leaving date changed on another workstation, it is refused and shown as it is
    // now (a press meant to release would otherwise remove a release, one meant to dismiss dismiss on none).
    const common::Premissa premissa =
        PremissaAtendimento({QStringLiteral("DtaAtestado"), QStringLiteral("DtaAtestado2")});
    if (atend().State() == db::dsBrowse) {
        try {
            premissa.ReleEConfere(sessao_, atend());
        } catch (const ui::Abort&) {
            if (ModalResult() == mrNone)
                mostraAtestado();
            throw;
        }
    }
    atestadoConfirmado_ = 0;
    if (!a.TbExameAso.Active())
        a.TbExameAso.Open();
    const db::Field& medico = atend()[QStringLiteral("CodMedExam")];
    if (medico.IsNull() || medico.AsInteger() == 0) {
        DBLookupCBMedico->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é obrigatório informar o Médico Examinador."));
    }
    const auto direito = [this](int nivel) {
        common::VerificaPermissao(sessao_.Msg(), sessao_.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                  sessao_.TbUsuarioConect[QStringLiteral("CExOcupAso")], nivel, true, true);
    };
    const auto procedimentos = [this](const char* mensagem) {
        PageCAtend->SetActivePageIndex(PaginaProcedimentos);
        DBGridExameAso->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u(mensagem));
    };
    const bool liberado = !atend()[QStringLiteral("DtaAtestado")].IsNull();
    const QString tipo = atend()[QStringLiteral("TipoExVovezedezir")].AsString();
    if (!demissao && !liberado) {
        direito(common::LerEditarIncluir);
        if (a.TbExameAso.IsEmpty())
            procedimentos("é obrigatório informar os Procedimentos Realizados.");
        VerificaLiberacaoASO(QStringLiteral("Liberar"));
        if (tipo != QLatin1String("4") && !a.TbExameAso.Locate(QStringLiteral("CodExame"), {0}))
            procedimentos("é obrigatório informar o Resultado do Exame Clínico.");
    } else if (!demissao) {
        direito(common::Completo);
        if (!atend()[QStringLiteral("DtaAtestado2")].IsNull())
            sessao_.Msg().MsgAbortaUsuario(u("operação abortada. Deve-se primeiramente excluir a Data de Demissão."));
    } else {
        direito(atend()[QStringLiteral("DtaAtestado2")].IsNull() ? common::LerEditarIncluir : common::Completo);
    }
    // Held from here to the dialog's end: what the press decided on must still be so.
    const bool atendimentoPendente = pendenteAtestado(atend());
    const bool funcionarioPendente = pendenteAtestado(sessao_.Cadastros().TbFunciona);
    SeguraAtendimento(premissa);
    if (!demissao && !liberado && tipo == QLatin1String("3")) {
        try {
            // The occupation that ends, as the employee row held now says it is (another workstation may have moved
            // him since the form read it): its open sub-locations must be finished by the complement's choice.
            const db::Table& fun = sessao_.Cadastros().TbFunciona;
            const int abertas =
                sessao_.Banco()
                    .select(QStringLiteral("SELECT count(*) FROM FuncPos WHERE CodCli = ? AND CodFunc = ? AND CodPosto = 0 "
                                           "AND CodSetor = ? AND CodFuncao = ? AND DtaInicio = ? AND DtaFinal IS NULL"),
                            {fun[QStringLiteral("CodCli")].Value(), fun[QStringLiteral("CodFunc")].Value(),
                             fun[QStringLiteral("CodSetor")].Value(), fun[QStringLiteral("CodFuncao")].Value(),
                             fun[QStringLiteral("DtaInicio")].IsNull()
                                 ? QVariant()
                                 : QVariant(fun[QStringLiteral("DtaInicio")].AsDate().toString(Qt::ISODate))})
                    .rows.first()
                    .value(0)
                    .toInt();
            const QString fin = a.TbExClinAd[QStringLiteral("SublocacaoFin")].AsString();
            const char* mensagem = nullptr;
            if (abertas > 1 && fin != QLatin1String("2"))
                mensagem = "existe Sublocações em aberto desse Funcionário, você deve finaliza-las manualmente ou "
                           "selecionar a opção \"Finalizar todas a Sublocações em Aberto\" em \"Complemento\" antes de "
                           "prosseguir.";
            else if (abertas == 1 && fin != QLatin1String("1"))
                mensagem = "existe Sublocações em aberto desse Funcionário, você deve finaliza-las manualmente ou "
                           "selecionar a opção \"Finalizar Sublocação\" em \"Complemento\" antes de prosseguir.";
            if (mensagem) {
                PageCAtend->SetActivePageIndex(PaginaComplemento);
                ComboBSublocacaoFin->setFocus();
                sessao_.Msg().MsgAbortaUsuario(u(mensagem));
            }
        } catch (const ui::Abort&) {
            // Refused once held: what the press put into edit goes, the attendance and the employee row.
            DevolveEdicaoNaRecusa(atendimentoPendente, funcionarioPendente);
            throw;
        }
    }
    // The planning's date dialog, opened by name.
    common::NovDtaPlanej dados;
    dados.modo = common::ModoNovDtaPlanej::Atendimento;
    dados.subModo = demissao ? 1 : 0;
    dados.usuarioConfirmado = sessao_.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger();
    dados.TbAtendimento = &atend();
    dados.atendimento = this;
    desligamento_ = demissao;
    common::MostraNovDtaPlanej(sessao_, dados);
    if (atestadoConfirmado_ != 1) {
        // Cancelled, refused or answered "No": the edit the click began goes, so that the form is viewing again and
        // holds no one (another workstation may now restore the row a refusal named), and leaving it asks nothing.
        // What was typed before the click stays.
        DevolveEdicao(atendimentoPendente, funcionarioPendente);
        return;
    }
    SalvaAtendimento();
    atestadoConfirmado_ = 0;
    mostraAtestado();
}

// The dialog's "&Confirma": the whole procedure is one step of the employee's transaction. A refusal, a "No", the
// history's failure or a row held by another workstation undoes every row and value it wrote; the dialog stays.
void TFrmAtend::ConfirmaData(const QDate& data, int resultado) {
    BlocoAtendimento& a = sessao_.Atendimento();
    db::Table& fun = sessao_.Cadastros().TbFunciona;
    db::Connection* conexao = common::ConexaoDe(fun);
    if (!conexao)
        throw std::logic_error("the employee row has no connection");
    if (!a.TbExClinAd.Active())
        a.TbExClinAd.Open();
    common::PassoDesfazivel passo(*conexao);
    try {
        // The results as written now, the attendance held: one recorded as missing or altered since the press
        // refuses the release as the press would have.
        if (!desligamento_ && atend()[QStringLiteral("DtaAtestado")].IsNull())
            VerificaLiberacaoASO(QStringLiteral("Liberar"));
        ConfirmaDataASO({sessao_, atend(), a.TbExClinAd, fun, passo}, data, resultado, desligamento_);
        passo.Conclui();
    } catch (...) {
        passo.Desfaz();
        throw;
    }
    atestadoConfirmado_ = 1;
}

}  // namespace care
