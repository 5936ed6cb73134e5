// A workplace's PPRA and PCMSO dates: the active label of each cycle, the checks and confirmation before a
// date changes, and the buttons that clear a cycle or archive it for a new one.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVariantMap>

#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/ConfirmaSeguranca.h"
#include "common/Mensagens.h"
#include "common/NovDtaPlanej.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "planning/regras/HistoricoPlanejamento.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"
#include "registers/DatasPlanejamento.h"
#include "registers/EdicaoPendente.h"
#include "registers/UPostoTra.h"
#include "registers/regras/BlocoCadastros.h"

namespace registers {

namespace {

using common::u;

// Gives the group's cycle field names (survey, document, validity, delivery) from CamposDoCiclo by
// its pcmso flag, so the PPRA and PCMSO boxes are built and read by the same code.
CamposCiclo camposDe(const GrupoDatas& g) { return CamposDoCiclo(g.pcmso); }

}  // namespace

// Builds both programme boxes side by side, each with stretch 1, and returns the row for the
// caller to place on "Complemento". The PPRA box is built first because the request date row and
// its button exist only there.
QHBoxLayout* TFrmPostoTra::montaDatas(QWidget* pagina) {
    auto* programas = new QHBoxLayout;
    const auto grupo = [&](GrupoDatas& g, bool pcmso) {
        g.pcmso = pcmso;
        const QString p = pcmso ? QStringLiteral("PCMSO") : QStringLiteral("PPRA");
        g.Grupo = new QGroupBox(p, pagina);
        g.Grupo->setObjectName(QStringLiteral("GroupBox") + p);
        auto* gg = new QGridLayout(g.Grupo);
        const CamposCiclo c = camposDe(g);
        int linha = 0;
        if (!pcmso) {
            ui::ControlBuilder s(gg, &DtsTabela, linha);
            DBEdDtaSolicitPPRA = s.field("DtaSolicitPPRA", "DBEdDtaSolicitPPRA").label(u("Solicitação")).as<ui::DBEdit>();
            BtnDtaSolicitPPRA = ui::namedButton(u("Calend"), QStringLiteral("BtnDtaSolicitPPRA"), g.Grupo);
            gg->addWidget(BtnDtaSolicitPPRA, linha, 2);
            ++linha;
        }
        // Each date row is a link label with a DBEdit bound to the workplace's date field beside
        // it. The edit is switched off through HabilitaDBEdit, so the date changes through the
        // label's operation rather than by typing.
        const auto rotulo = [&](ui::LinkLabel*& lb, const QString& texto, const QString& nome, const QString& campo) {
            lb = new ui::LinkLabel(texto, g.Grupo);
            lb->setObjectName(nome);
            gg->addWidget(lb, linha, 0);
            auto* e = new ui::DBEdit(&DtsTabela, campo, g.Grupo);
            e->setObjectName(QStringLiteral("DBEd") + campo);
            common::HabilitaDBEdit(e, false);
            gg->addWidget(e, linha, 1);
            ++linha;
        };
        rotulo(g.LbDtaVis, u("Data do levantamento"), QStringLiteral("LbDtaVis") + p, c.vis);
        rotulo(g.LbDta, pcmso ? u("Data do PCMSO") : u("Data do PPRA"), QStringLiteral("LbDta") + p, c.dta);
        rotulo(g.LbDtaVal, pcmso ? u("Data de validade") : u("Data da validade"), QStringLiteral("LbDtaVal") + p, c.val);
        ui::ControlBuilder e(gg, &DtsTabela, linha);
        g.EdDtaEnt = e.field(c.ent, QStringLiteral("DBEd") + c.ent).label(u("Entrega")).as<ui::DBEdit>();
        g.BtnDtaEnt = ui::namedButton(u("Calend"), QStringLiteral("BtnDtaEnt") + p, g.Grupo);
        gg->addWidget(g.BtnDtaEnt, linha, 2);
        ++linha;
        g.LbImprProtoc = new QLabel(u("Imprimir protocolo de entrega"), g.Grupo);
        g.LbImprProtoc->setObjectName(QStringLiteral("LbImprProtoc") + p);
        // The protocol label spans all three columns, and linha++ moves the buttons to the row
        // below it.
        gg->addWidget(g.LbImprProtoc, linha++, 0, 1, 3);
        auto* botoes = new QHBoxLayout;
        g.BtnExDta = ui::namedButton(u("Excluir Data"), QStringLiteral("BtnExDta") + p, g.Grupo);
        g.BtnNoDta = ui::namedButton(pcmso ? u("Novo PCMSO") : u("Novo PPRA"), QStringLiteral("BtnNoDta") + p, g.Grupo);
        botoes->addWidget(g.BtnExDta);
        botoes->addWidget(g.BtnNoDta);
        botoes->addStretch(1);
        gg->addLayout(botoes, linha, 0, 1, 3);
        programas->addWidget(g.Grupo, 1);
        // The lambdas capture g by reference, and g is the PPRA or PCMSO member, so the reference
        // stays valid as long as the form does. The three labels pass TipoData 0, 1 and 2.
        on(g.LbDtaVis, &ui::LinkLabel::clicked, [this, &g] { LbDtaVisPPRAClick(g, DataLevantamento); });
        on(g.LbDta, &ui::LinkLabel::clicked, [this, &g] { LbDtaVisPPRAClick(g, DataDocumento); });
        on(g.LbDtaVal, &ui::LinkLabel::clicked, [this, &g] { LbDtaVisPPRAClick(g, DataValidade); });
        on(g.BtnExDta, &QPushButton::clicked, [this, &g] { BtnExDtaPPRAClick(g, false); });
        on(g.BtnNoDta, &QPushButton::clicked, [this, &g] { BtnExDtaPPRAClick(g, true); });
        // The field name and suffix are copied into the lambda because c and p are locals of this
        // call. The QByteArrays from toLatin1 and toUtf8 live until the end of the full
        // expression, so their constData pointers stay valid during the call.
        const QString campoEnt = c.ent;
        const QString sufixo = pcmso ? u(" da Entrega do PCMSO") : u(" da Entrega do PPRA");
        on(g.BtnDtaEnt, &QPushButton::clicked, [this, campoEnt, sufixo] {
            BtnDtaSolicitPPRAClick(campoEnt.toLatin1().constData(), sufixo.toUtf8().constData());
        });
    };
    grupo(PPRA, false);
    grupo(PCMSO, true);
    // Connected after both groups exist, because BtnDtaSolicitPPRA is created only inside the PPRA
    // group.
    on(BtnDtaSolicitPPRA, &QPushButton::clicked,
       [this] { BtnDtaSolicitPPRAClick("DtaSolicitPPRA", " da Solicitação do PPRA"); });
    return programas;
}

void TFrmPostoTra::AtualizaDatasPPRA() { atualizaDatas(PPRA); }
void TFrmPostoTra::AtualizaDatasPCMSO() { atualizaDatas(PCMSO); }

// The one label that opens the next date operation of the cycle: blue, underlined, with the hand cursor.
void TFrmPostoTra::atualizaDatas(GrupoDatas& g) {
    // AtualizaCiclo receives all eight controls of the group together with the workplace row and
    // the programme flag, and sets them from the row's current dates.
    AtualizaCiclo({g.LbDtaVis, g.LbDta, g.LbDtaVal, g.BtnExDta, g.BtnNoDta, g.BtnDtaEnt, g.EdDtaEnt, g.LbImprProtoc},
                  tabela(), g.pcmso);
}

// Picks the label that matches tipo. A click on a label that RotuloClicavel does not accept is
// ignored, before the guard below exists.
void TFrmPostoTra::LbDtaVisPPRAClick(GrupoDatas& g, TipoData tipo) {
    ui::LinkLabel* lb = tipo == DataLevantamento ? g.LbDtaVis : tipo == DataDocumento ? g.LbDta : g.LbDtaVal;
    if (!RotuloClicavel(lb))
        return;
    common::Sessao& s = sessao();
    db::Table& posto = tabela();
    // The guard runs on every exit, including the aborts raised by the checks below. It clears the
    // confirmed user, resumes the form's transaction, and reloads the responsibles and both boxes.
    // Because it runs during unwinding, its own failures are logged and not rethrown.
    const auto fim = qScopeGuard([this] {
        usuarioConfirmado_ = 0;
        try {
            // A confirmed date committed with the company: the form's later work gets a transaction again.
            retomaTransacao();
            AbreResponsaveis();
            AtualizaDatasPPRA();
            AtualizaDatasPCMSO();
        } catch (...) {
            os::logSwallowed("showing the workplace's dates after the planning date dialog");
        }
    });
    PageCPostoTra->setFocus();
    // acaoDatas_ is above zero only while BtnExDtaPPRAClick opens the survey date of a confirmed
    // new cycle. In that case the checks and the confirmation here are skipped, and the user
    // already confirmed there is passed on to the dialog.
    if (acaoDatas_ <= 0) {
        const auto texto = [&](const char* campo) { return posto[QString::fromLatin1(campo)].AsString(); };
        const auto vazio = [&](const char* campo) { return posto[QString::fromLatin1(campo)].IsNull(); };
        const int codCli = posto[QStringLiteral("CodCli")].AsInteger();
        const int codPosto = posto[QStringLiteral("CodPosto")].AsInteger();
        if (!g.pcmso) {
            // On PPRA, PPRATerceirizado "0" refuses the survey and document dates but still lets
            // the validity date be set.
            if (tipo != DataValidade && texto("PPRATerceirizado") == QLatin1String("0"))
                s.Msg().MsgAbortaUsuario(u("operação abortada. Posto de Trabalho com PPRA Terceirizado."));
            if (tipo == DataDocumento && vazio("CodEngPPRA")) {
                // Focus goes to the responsibles grid before the refusal, so the user lands where
                // the engineer is entered.
                DBGridPosEngRe->setFocus();
                s.Msg().MsgAbortaUsuario(u("é necessário informar o Engenheiro e/ou Técnico de Segurança."));
            }
            // Validity is refused once BuscaDataPlanPPRA finds the current DtaPPRA for this client
            // and workplace under mode "0". The cycle is then already in the planning history, and
            // a new PPRA has to be started.
            if (tipo == DataValidade && !vazio("DtaPPRA") &&
                !planning::BuscaDataPlanPPRA(s, codCli, codPosto, QStringLiteral("CodCli;CodPosto;DtaPPRA"), QStringLiteral("0"), posto[QStringLiteral("DtaPPRA")].AsDate()).isEmpty())
                s.Msg().MsgAbortaUsuario(u("operação abortada. Deve-se lançar um novo PPRA."));
        } else {
            // For PCMSO, each date needs its PPRA counterpart first only when PPRATerceirizado is
            // "1". For example, with "1" and no DtaVisPPRA, a click on the PCMSO survey date is
            // refused. With any other value, the survey and document checks pass.
            const bool comPPRA = texto("PPRATerceirizado") == QLatin1String("1");
            if (tipo == DataLevantamento && comPPRA && vazio("DtaVisPPRA"))
                s.Msg().MsgAbortaUsuario(u("posto de trabalho com PPRA, deve-se primeiramente preencher a Data do "
                                           "Levantamento do PPRA."));
            if (tipo == DataDocumento && comPPRA && vazio("DtaPPRA"))
                s.Msg().MsgAbortaUsuario(u("posto de trabalho com PPRA, deve-se primeiramente preencher a Data do PPRA."));
            if (tipo == DataValidade && !vazio("DtaPCMSO") &&
                !planning::BuscaDataPlanPPRA(s, codCli, codPosto, QStringLiteral("CodCli;CodPosto;DtaPCMSO"), QStringLiteral("2"), posto[QStringLiteral("DtaPCMSO")].AsDate()).isEmpty())
                s.Msg().MsgAbortaUsuario(u("operação abortada. Já existe um novo PPRA, deve-se lançar um novo PCMSO."));
        }
        common::ConfirmDados dados;
        dados.TbPostoTra = &posto;
        dados.PostoTraAberto = true;
        // The confirmed user is kept for the dialog below. The guard resets it to 0 afterwards.
        usuarioConfirmado_ = ConfirmaDataPlanej(s, g.pcmso, static_cast<TipoDataPlanej>(tipo), dados);
    }
    // The list is reread before the dialog gets QryPosEngRe, so the dialog reads the current
    // responsibles.
    AbreResponsaveis();
    common::NovDtaPlanej dados;
    dados.modo = g.pcmso ? common::ModoNovDtaPlanej::PCMSOPosto : common::ModoNovDtaPlanej::PPRAPosto;
    dados.subModo = static_cast<int>(tipo);
    dados.usuarioConfirmado = usuarioConfirmado_;
    dados.TbClientes = &s.Cadastros().TbClientes;
    dados.TbPostoTra = &posto;
    dados.QryPosEngRe = &QryPosEngRe;
    // A new workplace is numbered by the date's save, never stored under its provisional code.
    if (!Numerado())
        dados.GravaPosto = [this] { GravaPosto(); };
    common::MostraNovDtaPlanej(s, dados);
}

// The workplace's open supplier period that starts on the removed date loses its start and end (the list is
// read again); undone with the rest of the removal when it fails.
void TFrmPostoTra::liberaEngenheiroPPRA(const QDate& data) {
    // Takes the last row of the freshly read list as the supplier period in question. It acts only
    // when that row is outsourced ("1") and starts on the removed date; otherwise nothing changes.
    AbreResponsaveis();
    if (QryPosEngRe.IsEmpty())
        return;
    QryPosEngRe.Last();
    if (QryPosEngRe[QStringLiteral("PPRATERCEIRIZADO")].AsString() != QLatin1String("1") ||
        QryPosEngRe[QStringLiteral("DTAINICIO")].AsDate() != data)
        return;
    // The UPDATE is keyed on client, workplace, supplier, engineer and start date. It runs through
    // the workplace table, and the start date is bound as ISO yyyy-MM-dd text.
    common::ExecutaSQL(sessao(),
                       QStringLiteral("UPDATE PosEngRe SET DtaInicio = NULL, DtaFinal = NULL WHERE CodCli = :CLI AND "
                                      "CodPosto = :POSTO AND CodFor = :FOR AND CodEngenh = :ENG AND DtaInicio = :INICIO"),
                       tabela(),
                       QVariantMap{{QStringLiteral("CLI"), QryPosEngRe[QStringLiteral("CODCLI")].Value()},
                                   {QStringLiteral("POSTO"), QryPosEngRe[QStringLiteral("CODPOSTO")].Value()},
                                   {QStringLiteral("FOR"), QryPosEngRe[QStringLiteral("CODFOR")].Value()},
                                   {QStringLiteral("ENG"), QryPosEngRe[QStringLiteral("CODENGENH")].Value()},
                                   {QStringLiteral("INICIO"), data.toString(Qt::ISODate)}});
    // Read again so the grid shows the period without its dates.
    AbreResponsaveis();
}

// With novo false this is "Excluir Data", which clears the cycle's dates. With novo true it is
// "Novo PPRA/PCMSO", which archives the cycle and then opens the new survey date.
void TFrmPostoTra::BtnExDtaPPRAClick(GrupoDatas& g, bool novo) {
    common::Sessao& s = sessao();
    db::Table& posto = tabela();
    // The guard clears both counters on every exit, so a later label click is not taken as the
    // continuation of this cycle. It runs only after the call at the end, which still sees
    // acaoDatas_ set.
    const auto fim = qScopeGuard([this] {
        acaoDatas_ = 0;
        usuarioConfirmado_ = 0;
        try {
            AtualizaDatasPPRA();
            AtualizaDatasPCMSO();
        } catch (...) {
            os::logSwallowed("showing the workplace's dates after a date cycle");
        }
    });
    // At rest, the row is refreshed so the checks read stored values. A new workplace that is
    // being edited is saved first, so it has its number before any planning work. A numbered
    // workplace in edit goes on with its pending values.
    if (posto.State() == db::dsBrowse)
        posto.Refresh();
    else if (!Numerado())
        GravaPostoTra();
    // Only the removal asks the user. A new cycle goes straight on to its checks.
    if (!novo && !s.Msg().PerguntaUsuario(u("informamos que essa opção é usada somente para correção dessas datas no "
                                            "planejamento. Deseja realmente EXCLUIR?")))
        throw ui::Abort();
    acaoDatas_ = 0;
    usuarioConfirmado_ = 0;
    const auto texto = [&](const char* campo) { return posto[QString::fromLatin1(campo)].AsString(); };
    const auto vazio = [&](const char* campo) { return posto[QString::fromLatin1(campo)].IsNull(); };
    const int codCli = posto[QStringLiteral("CodCli")].AsInteger();
    const int codPosto = posto[QStringLiteral("CodPosto")].AsInteger();
    // Returns true when the field holds a date that the planning history already has for this
    // workplace under the given mode.
    const auto arquivada = [&](const char* modo, const char* campo) {
        return !vazio(campo) &&
               !planning::BuscaDataPlanPPRA(s, codCli, codPosto, QStringLiteral("CodCli;CodPosto;") + QString::fromLatin1(campo), QString::fromLatin1(modo), posto[QString::fromLatin1(campo)].AsDate())
                    .isEmpty();
    };
    // Each of the four branches picks ConfirmaSeguranca's mode: 14 removes the PPRA dates, 11
    // starts a new PPRA, 15 removes the PCMSO dates and 13 starts a new PCMSO.
    int modo = 0;
    if (!g.pcmso && !novo) {
        if (arquivada("0", "DtaPPRA"))
            s.Msg().MsgAbortaUsuario(u("operação abortada. Deve-se lançar um novo PPRA."));
        modo = 14;
    } else if (!g.pcmso) {
        if (texto("PPRATerceirizado") == QLatin1String("0"))
            s.Msg().MsgAbortaUsuario(u("operação abortada. Posto de Trabalho com PPRA Terceirizado."));
        // A new PPRA is refused while a PCMSO has its survey date but no document date.
        if (!vazio("DtaVisPCMSO") && vazio("DtaPCMSO"))
            s.Msg().MsgAbortaUsuario(u("operação abortada. Existe um PCMSO em andamento desse PPRA."));
        modo = 11;
    } else if (!novo) {
        if (arquivada("2", "DtaPCMSO"))
            s.Msg().MsgAbortaUsuario(u("operação abortada. Já existe um novo PPRA, deve-se lançar um novo PCMSO."));
        modo = 15;
    } else {
        // With PPRATerceirizado "1", a new PCMSO depends on the current PCMSO. If it is already
        // archived under mode "2", the PPRA needs its survey date. If not, the PPRA must have its
        // document date and no survey date yet.
        if (texto("PPRATerceirizado") == QLatin1String("1")) {
            if (arquivada("2", "DtaPCMSO")) {
                if (vazio("DtaVisPPRA"))
                    s.Msg().MsgAbortaUsuario(u("operação abortada. Já existe um novo PPRA em andamento, deve-se "
                                               "primeiramente preencher a Data do Levantamento do PPRA."));
            } else {
                if (vazio("DtaPPRA"))
                    s.Msg().MsgAbortaUsuario(u("empresa com PPRA no contrato, deve-se primeiramente preencher a Data do PPRA."));
                if (!vazio("DtaVisPPRA"))
                    s.Msg().MsgAbortaUsuario(u("empresa com PPRA no contrato, deve-se primeiramente lançar um novo PPRA."));
            }
        }
        modo = 13;
    }
    common::ConfirmDados dados;
    dados.TbPostoTra = &posto;
    dados.PostoTraAberto = true;
    // Lets the confirmation clear the supplier period that started on the removed date.
    dados.LiberaEngenheiroPPRA = [this](const QDate& d) { liberaEngenheiroPPRA(d); };
    // The step's edit of the workplace puts the company into edit: given up, the company goes back as it was, or
    // the form would close with the company row still held and outside any transaction.
    const bool empresaAntes = pendente(s.Cadastros().TbClientes);
    // The confirmation's own work (agents, responsible, planning state) is one step: given up or failed, none
    // of it stays.
    db::Connection& conexao = s.DBConecDBVesk2;
    // The mark is taken only when a transaction is already open. Otherwise marca is 0 and no
    // rollback to a mark is tried.
    const bool comMarca = conexao.InTransaction();
    const db::Connection::Mark marca = comMarca ? conexao.SetMark() : 0;
    common::ResultadoConfirm r;
    try {
        r = common::ConfirmaSeguranca(s, modo, dados);
    } catch (...) {
        try {
            if (pendente(posto))
                posto.Cancel();
            if (comMarca && conexao.InTransaction())
                conexao.RollbackToMark(marca);
            if (!empresaAntes)
                cancelaEdicaoEmpresa();
            posto.Refresh();
            AbreResponsaveis();
        } catch (...) {
            os::logSwallowed("undoing a failed security confirmation");
        }
        throw;
    }
    // An AcaoDatasPlanej of 0 leaves the row as it is. Any positive value clears the cycle's
    // fields.
    acaoDatas_ = r.AcaoDatasPlanej;
    usuarioConfirmado_ = r.UsuarioConfirmado;
    if (acaoDatas_ > 0) {
        if (posto.State() == db::dsBrowse)
            posto.Edit();
        // The workplace's cycle goes to the history in the order of its own dates.
        if (acaoDatas_ == 1 && (!g.pcmso || texto("PPRATerceirizado") == QLatin1String("0")))
            planning::GravaPlanPPRA(s, codCli, codPosto,
                                  g.pcmso ? QStringLiteral("CodCli;CodPosto;DtaPCMSO") : QStringLiteral("CodCli;CodPosto;DtaPPRA"),
                                  posto);
        for (const QString& campo : CamposLimposDoCiclo(g.pcmso))
            posto[campo].Clear();
        // The company row is posted too when the step has left it in edit.
        posto.Post();
        if (pendente(s.Cadastros().TbClientes))
            s.Cadastros().TbClientes.Post();
    }
    AtualizaDatasPPRA();
    AtualizaDatasPCMSO();
    // acaoDatas_ is still positive here, so the survey date dialog opens without a second set of
    // checks or confirmation. It carries the user confirmed by ConfirmaSeguranca.
    if (novo && acaoDatas_ > 0)
        LbDtaVisPPRAClick(g, DataLevantamento);
}

}  // namespace registers
