// Closing and reopening a workplace: the close ends the open sub-locations of the employees working there and,
// on request, writes their PPP exposure history; both go into the workplace's transaction with its closed
// status, so the close happens whole or not at all.
#include <QPushButton>

#include "common/BuscaCampos.h"
#include "common/ConfirmaSeguranca.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/Premissa.h"
#include "common/Sessao.h"
#include "common/TextHelpers.h"
#include "common/Utf8.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/WaitCursor.h"
#include "registers/EdicaoPendente.h"
#include "registers/FechamentoPosto.h"
#include "registers/UPostoTra.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/PremissasCadastro.h"

namespace registers {

namespace {

using common::u;

}  // namespace

void TFrmPostoTra::AtualizaStatusPosto() {
    db::Table& posto = tabela();
    BtnStatus->setEnabled(!common::SoNumeros(DBEdDtaFinal->text()).isEmpty());
    const bool fechado = posto[QStringLiteral("Status")].AsString() != QLatin1String("0");
    BtnStatus->setText(fechado ? u("Reabrir Posto") : u("Fechar Posto"));
    if (fechado) {
        DBEdDtaFinal->setReadOnly(true);
        DBEdDtaFinal->setFocusPolicy(Qt::NoFocus);
        DBEdDtaFinal->setStyleSheet(QStringLiteral("background-color: rgb(248, 160, 31); color: white;"));
    } else {
        DBEdDtaFinal->setStyleSheet(QString());
        common::HabilitaDBEdit(DBEdDtaFinal, true);
    }
    BtnDtaFinal->setEnabled(!fechado);
    DBCheckBPPP->setEnabled(!fechado);
}

void TFrmPostoTra::BtnStatusClick() {
    try {
        if (BtnStatus->text() == u("Fechar Posto"))
            fechaPosto();
        else
            reabrePosto();
    } catch (const common::ErroDescarte&) {
        // The disk refused the close's commit: nothing of it was kept. Told once, the form closes as cancelled.
        descartado();
        throw;
    }
    AtualizaStatusPosto();
}

void TFrmPostoTra::salvaAntesDeFechar() {
    if (!pendente(tabela()))
        return;
    if (!sessao().Msg().PerguntaUsuario(u("para continuar é necessário salvar (Gravar) as informações até o momento. "
                                          "Deseja realmente prosseguir ?")))
        throw ui::Abort();
    emit DtsTabela.updateData();
    emit DtsPostoObs.updateData();
    GravaPostoTra();
}

// What a status button decides on, as the form shows the workplace (`campos`): read again at rest before its
// questions and compared again once the row is held. Gone meanwhile, the press is refused and the form closes;
// changed, it is refused naming what changed, the workplace shown as it is now.
common::Premissa TFrmPostoTra::premissaDoStatus(const QStringList& campos) {
    db::Table& posto = tabela();
    common::Premissa premissa = PremissaPosto(posto, campos, [this] { SetModalResult(mrCancel); });
    if (posto.State() == db::dsBrowse) {
        try {
            premissa.ReleEConfere(sessao(), posto);
        } catch (const ui::Abort&) {
            AtualizaStatusPosto();
            throw;
        }
    }
    return premissa;
}

void TFrmPostoTra::reabrePosto() {
    salvaAntesDeFechar();
    const common::Premissa premissa = premissaDoStatus({QStringLiteral("Status")});
    if (!sessao().Msg().PerguntaUsuario(u("deseja realmente rebrir este Posto de Trabalho?")))
        throw ui::Abort();
    db::Table& posto = tabela();
    const bool comecou = posto.State() == db::dsBrowse;
    try {
        premissa.SeguraEConfere(sessao(), posto);
    } catch (...) {
        if (comecou && pendente(posto))
            posto.Cancel();
        AtualizaStatusPosto();
        throw;
    }
    posto[QStringLiteral("Status")].SetAsString(QStringLiteral("0"));
}

void TFrmPostoTra::fechaPosto() {
    common::Sessao& s = sessao();
    db::Table& posto = tabela();
    salvaAntesDeFechar();
    // The final date, the status and what the checks and the question read of the workplace.
    const common::Premissa premissa = premissaDoStatus(
        {QStringLiteral("DtaFinal"), QStringLiteral("Status"), QStringLiteral("PlanejOcup"), QStringLiteral("DtaInicio"),
         QStringLiteral("DtaPPRA"), QStringLiteral("DtaPCMSO"), QStringLiteral("PPP")});
    const auto campo = [&](const char* nome) -> db::Field& { return posto[QString::fromLatin1(nome)]; };
    const auto edit = [&](const char* nome) { return findChild<QLineEdit*>(QStringLiteral("DBEd") + QString::fromLatin1(nome)); };
    common::ValidaCampoObrig(s, edit("DtaInicio"), u("da Data inicial (Abertura)."));
    common::ValidaCampoObrig(s, DBEdDtaFinal, u("da Data Final (Fechamento)."));
    const QDate fim = campo("DtaFinal").AsDate();
    switch (campo("PlanejOcup").AsString().toInt()) {
    case 0:
        common::ValidaCampoObrig(s, edit("DtaPPRA"), u("da Data do PPRA."));
        if (campo("DtaPPRA").AsDate() > fim)
            s.Msg().MsgAbortaUsuario(u("a Data Final não pode ser menor que a Data do PPRA."));
        break;
    case 1:
        s.Msg().MsgAbortaUsuario(u("operação abortada. Deve-se primeiramente preencher a Data do PPRA."));
    case 2:
        common::ValidaCampoObrig(s, edit("DtaPCMSO"), u("da Data do PCMSO."));
        if (campo("DtaPCMSO").AsDate() > fim)
            s.Msg().MsgAbortaUsuario(u("a Data Final não pode ser menor que a Data do PCMSO."));
        break;
    case 3:
        s.Msg().MsgAbortaUsuario(u("operação abortada. Deve-se primeiramente preencher a Data do PCMSO."));
    default:
        break;
    }
    common::ConfirmDados dados;
    dados.TbPostoTra = &posto;
    dados.PostoTraAberto = true;
    common::ConfirmaSeguranca(s, 22, dados);

    ui::WaitCursor espera;
    const int codCli = campo("CodCli").AsInteger();
    const int codPosto = campo("CodPosto").AsInteger();
    const bool semSublocados = !AbreSublocacoesPosto(s, codCli, codPosto);
    bool semAgentesPPP = true;
    const bool registraPPP = campo("PPP").AsString() == QLatin1String("0");
    if (s.Cadastros().TbClientes[QStringLiteral("PPP")].AsString() != QLatin1String("0") || semSublocados) {
        if (registraPPP)
            s.Msg().MsgAbortaUsuario(u("Empresa sem PPP no Contrato Comercial. Você deve desmarcar \"Registra histórico "
                                       "PPP\"."));
    } else {
        semAgentesPPP = !AbreAgentesPPPPosto(s, codCli, codPosto);
    }
    const bool geraHistorico = !semSublocados && !semAgentesPPP && registraPPP;
    const QString pergunta =
        semSublocados || semAgentesPPP
            ? u("deseja realmente fechar este Posto de Trabalho?")
        : geraHistorico
            ? u(" A T E N Ç Ã O. Você está prestes a Fechar este Posto de Trabalho registrando o histórico da exposição "
                "nos PPPs. Deseja realmente prosseguir?")
            : u(" A T E N Ç Ã O. Você estar prestes a Fechar este Posto de Trabalho SEM REGISTRAR o histórico da "
                "exposição nos PPPs. Deseja realmente prosseguir?");
    if (!s.Msg().PerguntaUsuario(pergunta))
        throw ui::Abort();

    try {
        GravaFechamentoPosto(s, posto, premissa, fim, geraHistorico, !semSublocados, [&s] {
            return s.Msg().PerguntaUsuario(u("A T E N Ç Ã O. O sistema não conseguiu finalizar a permanência de todos "
                                             "os funcionários, provavelmente existe outro usuário alterando algum "
                                             "registro. Tenta novamente ?"));
        });
    } catch (...) {
        AtualizaStatusPosto();
        throw;
    }
    ConfirmaTransacaoPropria();  // the close is kept whatever the form ends with
    if (!semSublocados)
        s.Msg().MsgUsuario(u("Operação realizada com êxito. Para sua tranqüilidade e segurança o Vesk salvou o seu "
                             "trabalho realizado até momento."));
}

}  // namespace registers
