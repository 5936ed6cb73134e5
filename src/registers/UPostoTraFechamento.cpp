// Closing and reopening a workplace: the close ends the open sub-locations of the employees working there and,
// on request, writes their PPP exposure history; both go into the workplace's transaction with its closed
// status, so the close happens whole or not at all.
#include <QPushButton>
#include <QScopeGuard>
#include <QVariantMap>

#include "common/BuscaCampos.h"
#include "common/ConfirmaSeguranca.h"
#include "common/HistoricoPPP.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/TextHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/WaitCursor.h"
#include "registers/UPostoTra.h"

namespace registers {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

bool pendente(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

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
    if (BtnStatus->text() == u("Fechar Posto"))
        fechaPosto();
    else
        reabrePosto();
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

void TFrmPostoTra::reabrePosto() {
    salvaAntesDeFechar();
    if (!sessao().Msg().PerguntaUsuario(u("deseja realmente rebrir este Posto de Trabalho?")))
        throw ui::Abort();
    db::Table& posto = tabela();
    if (posto.State() == db::dsBrowse)
        posto.Edit();
    posto[QStringLiteral("Status")].SetAsString(QStringLiteral("0"));
}

void TFrmPostoTra::fechaPosto() {
    common::Sessao& s = sessao();
    db::Table& posto = tabela();
    salvaAntesDeFechar();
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
    const QVariantMap chave{{QStringLiteral("CLI"), campo("CodCli").AsInteger()},
                            {QStringLiteral("POSTO"), campo("CodPosto").AsInteger()}};
    common::AbreSQL(s.QryPlanejAux,
                    QStringLiteral("SELECT FUNCPOS.CODCLI,FUNCPOS.CODFUNC,FUNCPOS.CODPOSTOSUB,FUNCPOS.CODSETORSUB,"
                                   "FUNCPOS.CODFUNCAOSUB,FUNCPOS.DTAINICIOSUB,FUNCPOS.PPP FROM FUNCPOS WHERE "
                                   "FUNCPOS.CODCLI = :CLI AND FUNCPOS.CODPOSTOSUB = :POSTO AND FUNCPOS.DTAFINAL IS NULL"),
                    chave);
    const bool semSublocados = s.QryPlanejAux.IsEmpty();
    bool semAgentesPPP = true;
    const bool registraPPP = campo("PPP").AsString() == QLatin1String("0");
    if (s.TbClientes[QStringLiteral("PPP")].AsString() != QLatin1String("0") || semSublocados) {
        if (registraPPP)
            s.Msg().MsgAbortaUsuario(u("Empresa sem PPP no Contrato Comercial. Você deve desmarcar \"Registra histórico "
                                       "PPP\"."));
    } else {
        common::AbreSQL(s.QryAgRiscoPAux,
                        QStringLiteral("SELECT AGRISCOP.CODCLI,AGRISCOP.CODPOSTO,AGRISCOP.CODSETOR,AGRISCOP.CODFUNCAO,"
                                       "AGRISCOP.CODRISCO,AGRISCOP.CODAGRISCO,AGRISCOP.DTAINICIO,AGRISCOP.INTENSIDADE1,"
                                       "AGRISCOP.INTENSIDADE2,AGRISCOP.CODTEC,AGRISCOP.CODEQUIPAMENTO,AGRISCOP.TIPOMEDICAO,"
                                       "AGRISCOP.TIPOEXPOSICAO,AGRISCOP.CODEPC,AGRISCOP.EFICAZEPC,AGRISCOP.NOCIVO FROM "
                                       "AGRISCOP INNER JOIN RISCOS ON AGRISCOP.CODRISCO = RISCOS.CODRISCO WHERE "
                                       "AGRISCOP.CODCLI = :CLI AND AGRISCOP.CODPOSTO = :POSTO AND RISCOS.PPP = '0'"),
                        chave);
        semAgentesPPP = s.QryAgRiscoPAux.IsEmpty();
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

    // One unit on the workplace's connection: the history, the ended sub-locations and the closed status.
    db::Connection& conexao = s.DBConecDBVesk2;
    const bool propria = !conexao.InTransaction();
    if (propria)
        conexao.StartTransaction();
    const db::Connection::Mark marca = conexao.SetMark();
    const bool daForma = transacaoPropria_;
    try {
        if (geraHistorico) {
            if (posto.State() == db::dsBrowse)
                posto.Edit();
            common::GeraHistoricoPPP(s, conexao, QStringLiteral("1"), fim);
        }
        if (!semSublocados) {
            QVariantMap valores = chave;
            valores.insert(QStringLiteral("FIM"), fim.toString(Qt::ISODate));
            for (;;) {
                try {
                    common::ExecutaSQL(s,
                                       QStringLiteral("UPDATE FUNCPOS SET DTAFINAL = :FIM WHERE CODCLI = :CLI AND "
                                                      "CODPOSTOSUB = :POSTO AND DTAFINAL IS NULL"),
                                       posto, valores);
                    break;
                } catch (const db::EngineError&) {
                    if (!s.Msg().PerguntaUsuario(u("A T E N Ç Ã O. O sistema não conseguiu finalizar a permanência de "
                                                   "todos os funcionários, provavelmente existe outro usuário alterando "
                                                   "algum registro. Tenta novamente ?")))
                        throw ui::Abort();
                }
            }
        }
        if (posto.State() == db::dsBrowse)
            posto.Edit();
        posto[QStringLiteral("Status")].SetAsString(QStringLiteral("1"));
        posto.Post();
        if (pendente(s.TbClientes))
            s.TbClientes.Post();  // its after-post commits the company's transaction, this close with it
        if (propria && conexao.InTransaction())
            conexao.Commit();
        if (daForma)
            ConfirmaTransacaoPropria();  // the close is kept whatever the form ends with
    } catch (...) {
        try {
            if (pendente(posto))
                posto.Cancel();
            if (conexao.InTransaction()) {
                if (propria)
                    conexao.Rollback();
                else
                    conexao.RollbackToMark(marca);  // the form's own earlier work stays pending
            }
            posto.Refresh();
        } catch (...) {
        }
        throw;
    }
    if (!semSublocados)
        s.Msg().MsgUsuario(u("Operação realizada com êxito. Para sua tranqüilidade e segurança o Vesk salvou o seu "
                             "trabalho realizado até momento."));
}

}  // namespace registers
