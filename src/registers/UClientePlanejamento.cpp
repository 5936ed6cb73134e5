// The company form's "Planejamento Vovezedezir" page: the delivery dates of the next annual report and
// schedule, the next periodic exams, the doctors responsible for the biological monitoring over time, the
// digital-signature options and the planning wizard's button.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <memory>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/EngineHelpers.h"
#include "common/FabricasFormularios.h"
#include "common/FormularioPorNome.h"
#include "common/FormulariosAbertos.h"
#include "common/Mensagens.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "planning/regras/PlanejamentoBloqueio.h"
#include "platform/db/Connection.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/OpenForms.h"
#include "registers/UCliMedResp.h"
#include "registers/UCliente.h"
#include "registers/UClienteComum.h"

namespace registers {

using namespace cliente;

void TFrmClientes::montaPlanejamento(QWidget* pagina) {
    auto* geral = new QVBoxLayout(pagina);
    auto* g = new QGridLayout;
    geral->addLayout(g);
    ui::ControlBuilder c(g, &DtsCliAdAdm, 0);
    // Adds one date field and puts its calendar button beside it, in column 2 of the row just
    // filled, then advances the builder. The button comes back to the caller through calend.
    const auto data = [&](const char* campo, const char* nome, const char* rotulo, const char* botaoNome,
                          QPushButton*& calend) {
        auto* edit = c.field(QString::fromLatin1(campo), QString::fromLatin1(nome)).label(u(rotulo)).as<ui::DBEdit>();
        calend = ui::namedButton(u("Calend"), QString::fromLatin1(botaoNome), pagina);
        g->addWidget(calend, g->rowCount() - 1, 2);
        c.row();
        return edit;
    };
    DBEdDtaRelAnual = data("DtaRelAnual", "DBEdDtaRelAnual", "Data da entrega do próximo relatório anual",
                           "BtnDtaRelAnual", BtnDtaRelAnual);
    DBEdDtaCronogr = data("DtaCronogr", "DBEdDtaCronogr", "Data da entrega do próximo cronograma", "BtnDtaCronogr",
                          BtnDtaCronogr);
    DBEdDtaPeriodico = data("DtaPeriodico", "DBEdDtaPeriodico", "Data da realização do próximo periódico",
                            "BtnDtaPeriodico", BtnDtaPeriodico);
    BtnAssistPlanej = ui::namedButton(u("Assistente de Planejamento"), QStringLiteral("BtnAssistPlanej"), pagina);
    // The wizard button sits on row 0, in column 3 beside the first date's calendar.
    g->addWidget(BtnAssistPlanej, 0, 3);
    g->setColumnStretch(4, 1);

    // The PCMSO's dates, with its delivery and receipt.
    GroupBPCMSO = new QGroupBox(QStringLiteral("PCMSO"), pagina);
    GroupBPCMSO->setObjectName(QStringLiteral("GroupBPCMSO"));
    auto* gp = new QGridLayout(GroupBPCMSO);
    montaRotulosDatas(gp, 0, true, GroupBPCMSO);
    ui::ControlBuilder e(gp, &DtsCliAdAdm, gp->rowCount());
    DBEdDtaEntPCMSO = e.field("DtaEntPCMSO", "DBEdDtaEntPCMSO").label(u("Data da entrega")).as<ui::DBEdit>();
    BtnDtaEntPCMSO = ui::namedButton(u("Calend"), QStringLiteral("BtnDtaEntPCMSO"), GroupBPCMSO);
    gp->addWidget(BtnDtaEntPCMSO, gp->rowCount() - 1, 2);
    LbImprProtocPCMSO = new ui::LinkLabel(u("Imprimir protocolo de entrega"), GroupBPCMSO);
    LbImprProtocPCMSO->setObjectName(QStringLiteral("LbImprProtocPCMSO"));
    // The print link takes its own row under the delivery date, spanning columns 0–2.
    gp->addWidget(LbImprProtocPCMSO, gp->rowCount(), 0, 1, 3);
    gp->addWidget(montaBotoesDatas(true, GroupBPCMSO), gp->rowCount(), 0, 1, 3);
    gp->setColumnStretch(3, 1);
    // The PCMSO box is built after the dates grid but inserted at index 0, so it appears at the
    // top of the page.
    geral->insertWidget(0, GroupBPCMSO);

    auto* medicos = new QGroupBox(u("Responsáveis pela monitoração biológica"), pagina);
    auto* lm = new QHBoxLayout(medicos);
    DBGridCliMedRe = new ui::DBGrid(&DtsCliMedRe, medicos);
    DBGridCliMedRe->setObjectName(QStringLiteral("DBGridCliMedRe"));
    DBGridCliMedRe->SetReadOnly(true);
    DBGridCliMedRe->SetColumns({{QStringLiteral("NomeMed"), u("Médico"), 260},
                                {QStringLiteral("DtaInicio"), u("Inicio"), 90},
                                {QStringLiteral("DtaFinal"), u("Final"), 90},
                                {QStringLiteral("DtaCad"), u("Cadastro"), 90}});
    lm->addWidget(DBGridCliMedRe, 1);
    auto* bm = new QVBoxLayout;
    BtnNovoCliMedRe = ui::namedButton(u("&Novo"), QStringLiteral("BtnNovoCliMedRe"), medicos);
    BtnExcluirCliMedRe = ui::namedButton(u("E&xcluir"), QStringLiteral("BtnExcluirCliMedRe"), medicos);
    BtnEditarCliMedRe = ui::namedButton(u("&Editar"), QStringLiteral("BtnEditarCliMedRe"), medicos);
    // The buttons of this list are stacked Novo, Excluir, Editar.
    for (QPushButton* b : {BtnNovoCliMedRe, BtnExcluirCliMedRe, BtnEditarCliMedRe})
        bm->addWidget(b);
    bm->addStretch(1);
    lm->addLayout(bm);
    geral->addWidget(medicos, 1);

    // Both signature boxes are bound to the company table, not the admin one.
    DBCheckBAssMedCoord = caixa("DBCheckBAssMedCoord", "Usar assinatura digital do Médico Coordenador", &DtsTabela,
                                "AssMedCoord", pagina);
    DBCheckBAssMedExam = caixa("DBCheckBAssMedExam", "Usar assinatura digital do Médico Examinador", &DtsTabela,
                               "AssMedExam", pagina);
    geral->addWidget(DBCheckBAssMedCoord);
    geral->addWidget(DBCheckBAssMedExam);

    ligaCalendario(BtnDtaEntPCMSO, TbCliAdAdm, "DtaEntPCMSO", DBEdDtaEntPCMSO, " da Entrega do PCMSO");
    on(LbImprProtocPCMSO, &ui::LinkLabel::clicked, &TFrmClientes::LbImprProtocPCMSOClick);
    ligaCalendario(BtnDtaRelAnual, TbCliAdAdm, "DtaRelAnual", DBEdDtaRelAnual, " do Relatório Anual");
    ligaCalendario(BtnDtaCronogr, TbCliAdAdm, "DtaCronogr", DBEdDtaCronogr, " do Cronograma");
    ligaCalendario(BtnDtaPeriodico, TbCliAdAdm, "DtaPeriodico", DBEdDtaPeriodico, " do Períodico");
    on(BtnAssistPlanej, &QPushButton::clicked, &TFrmClientes::BtnAssistPlanejClick);
    on(BtnNovoCliMedRe, &QPushButton::clicked, [this] { BtnNoCliMedReClick(common::CadastroNovo); });
    on(BtnExcluirCliMedRe, &QPushButton::clicked, [this] { BtnNoCliMedReClick(common::CadastroExcluir); });
    on(BtnEditarCliMedRe, &QPushButton::clicked, [this] { BtnNoCliMedReClick(common::CadastroEditar); });
    // As with the other lists, a double click edits only when there is a row.
    on(DBGridCliMedRe, &QAbstractItemView::doubleClicked, [this] {
        if (!TbCliMedRe.IsEmpty())
            BtnNoCliMedReClick(common::CadastroEditar);
    });
}

// Returns the eight planning tables in the order ligaPlanejamento names them, from sectors down to
// periodic exams.
QList<db::Table*> TFrmClientes::TabelasPlanejamento() {
    return {&TbSetorTra, &TbSTObs, &TbFuncaoST, &TbSTFCObs, &TbLtcatSTFC, &TbTRiscoP, &TbAgRiscoP, &TbPerExamP};
}

common::FormularioEmpresa::DadosPlanejamento TFrmClientes::PlanejamentoEmpresa() {
    // Braced initialization is positional, so the tables, data sources and query must follow the
    // order of DadosPlanejamento's members. Swapping two of the same type would still compile.
    return {TbSetorTra, TbSTObs,    TbFuncaoST,  TbSTFCObs, TbLtcatSTFC, TbTRiscoP, TbAgRiscoP,
            TbPerExamP, DtsSetorTra, DtsFuncaoST, DtsTRiscoP, DtsPostoTra, QryFuncaoST};
}

// Only a browsing admin row is reread; then the PPRA and PCMSO date displays are redrawn from it.
void TFrmClientes::RecarregaPlanejamento() {
    if (TbCliAdAdm.State() == db::dsBrowse)
        TbCliAdAdm.Refresh();
    AtualizaDatasPPRA();
    AtualizaDatasPCMSO();
}

// Sectors are ranged by their users; each level below follows the row above it.
void TFrmClientes::ligaPlanejamento() {
    common::Sessao& s = sessao();
    const std::pair<db::Table*, const char*> tabelas[] = {
        {&TbSetorTra, "SETORTRA"}, {&TbSTObs, "STObs"},      {&TbFuncaoST, "FUNCAOST"}, {&TbSTFCObs, "STFCObs"},
        {&TbLtcatSTFC, "LtcaSTFC"}, {&TbTRiscoP, "TRISCOP"}, {&TbAgRiscoP, "AGRISCOP"}, {&TbPerExamP, "PEREXAMP"},
    };
    // Each table object is pointed at its physical table by name.
    for (const auto& [t, nome] : tabelas)
        t->SetTableName(QString::fromLatin1(nome));
    // Sectors are ordered by company, workplace and Ordem.
    TbSetorTra.SetIndexFieldNames(QStringLiteral("CodCli;CodPosto;Ordem"));
    const QString setor = QStringLiteral("CodCli;CodPosto;CodSetor");
    const QString funcao = QStringLiteral("CodCli;CodPosto;CodSetor;CodFuncao");
    // Each detail table follows the current row of its master data source on the listed key
    // fields.
    const auto liga = [](db::Table& t, db::DataSource& mestre, const QString& campos) {
        t.SetMasterSource(&mestre);
        t.SetMasterFields(campos);
    };
    // For example, with the sector row at company C, workplace P and sector S, the sector notes
    // and functions show only rows whose CodCli, CodPosto and CodSetor are C, P and S. Moving to a
    // function narrows the function-level tables further by CodFuncao.
    liga(TbSTObs, DtsSetorTra, setor);
    liga(TbFuncaoST, DtsSetorTra, setor);
    liga(TbSTFCObs, DtsFuncaoST, funcao);
    liga(TbLtcatSTFC, DtsFuncaoST, funcao);
    liga(TbTRiscoP, DtsFuncaoST, funcao);
    // Agents follow the risk row, so they match on the function's four keys plus CodRisco.
    liga(TbAgRiscoP, DtsTRiscoP, funcao + QStringLiteral(";CodRisco"));
    liga(TbPerExamP, DtsFuncaoST, funcao);
    // What the planning's lists show of each row, from the catalogs' spare views (their main views are
    // filtered and moved by the searches).
    catalogs::BlocoCatalogos& cat = s.Catalogos();
    // Each lookup maps key fields on the planning row to the same-named keys of an Aux catalog
    // table and returns one of its fields. The number is the lookup field's size.
    TbSetorTra.AddLookupField(QStringLiteral("DscSetor"), db::FieldType::Text, 50, cat.TbSetoresAux,
                              QStringLiteral("CodSetor"), QStringLiteral("CodSetor"), QStringLiteral("Descricao"));
    TbTRiscoP.AddLookupField(QStringLiteral("DscRisco"), db::FieldType::Text, 50, cat.TbRiscosAux,
                             QStringLiteral("CodRisco"), QStringLiteral("CodRisco"), QStringLiteral("Descricao"));
    TbTRiscoP.AddLookupField(QStringLiteral("PPP_Risco"), db::FieldType::Text, 1, cat.TbRiscosAux,
                             QStringLiteral("CodRisco"), QStringLiteral("CodRisco"), QStringLiteral("PPP"));
    TbAgRiscoP.AddLookupField(QStringLiteral("DscAgente"), db::FieldType::Text, 50, cat.TbAgRiscosAux,
                              QStringLiteral("CodRisco;CodAgRisco"), QStringLiteral("CodRisco;CodAgRisco"),
                              QStringLiteral("Descricao"));
    // An agent measured above its tolerance limit, under a risk with exposure, is shown apart.
    TbTRiscoP.AddLookupField(QStringLiteral("Exposicao"), db::FieldType::Text, 1, cat.TbRiscosAux,
                             QStringLiteral("CodRisco"), QStringLiteral("CodRisco"), QStringLiteral("Exposicao"));
    TbAgRiscoP.AddLookupField(QStringLiteral("Limite"), db::FieldType::Float, 0, cat.TbAgRiscosAux,
                              QStringLiteral("CodRisco;CodAgRisco"), QStringLiteral("CodRisco;CodAgRisco"),
                              QStringLiteral("Limite"));
    TbPerExamP.AddLookupField(QStringLiteral("DscExame"), db::FieldType::Text, 80, cat.TbExamesAux,
                              QStringLiteral("CodExame"), QStringLiteral("CodExame"), QStringLiteral("Descricao"));
    // The function list is a query so it can be ordered by the function's description. The LEFT
    // JOIN keeps functions that have no catalog row, with a null DSCFUNCAO.
    QryFuncaoST.Name = QStringLiteral("QryFuncaoST");
    QryFuncaoST.SQL = QStringList{
        QStringLiteral("SELECT fs.*, f.Descricao AS DSCFUNCAO FROM FUNCAOST fs"),
        QStringLiteral("LEFT JOIN FUNCOES f ON f.CodFuncao = fs.CodFuncao"),
        QStringLiteral("WHERE fs.CodCli = :CodCli AND fs.CodPosto = :CodPosto AND fs.CodSetor = :CodSetor"),
        QStringLiteral("ORDER BY DSCFUNCAO")};
    // The query's data source is the sector source, whose fields carry the names of its :CodCli,
    // :CodPosto and :CodSetor parameters.
    QryFuncaoST.SetDataSource(&DtsSetorTra);

    // The lock of the workplace the open wizard plans (0: the company), then the company's edit.
    const db::DataSet::Event guarda = [this, &s](db::DataSet&) {
        // When the planning wizard is open, the lock for the workplace it plans is checked before
        // the company is put into edit. With the wizard closed, only the company edit happens.
        if (const auto* assistente = s.Formularios().as<common::AssistentePlanejamento>(QStringLiteral("FrmPlanejPCMSO")))
            planning::VerificaPlanejBloq(s, assistente->PostoPlanejado(), TbCliAdAdm);
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
    };
    // Builds a handler that puts the given parent row into edit, so editing a child row also marks
    // its parent as changed. linha is held by reference and must outlive the handler, which these
    // member tables do.
    const auto emEdicao = [](db::Table& linha) {
        return [&linha](db::DataSet&) {
            if (linha.State() == db::dsBrowse)
                linha.Edit();
        };
    };
    const db::DataSet::Event salva = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    // Every level table starts with the guard on insert and edit. This loop must come before the
    // BeforeEdit assignments below, which replace the guard on four tables; TbTRiscoP keeps it.
    for (db::Table* t : {&TbSetorTra, &TbFuncaoST, &TbTRiscoP, &TbAgRiscoP, &TbPerExamP})
        t->BeforeInsert = t->BeforeEdit = guarda;
    // The level dialogs (sector, function, agent, exam) show that their row is being changed, once the guard
    // let it be: a refused edit leaves the dialog saying what it was.
    const auto mostraEdicao = [&s, guarda](const QString& dialogo) {
        // The guard runs first, so a refused edit stops before the open dialog is told that its
        // row is changing.
        return [&s, guarda, dialogo](db::DataSet& ds) {
            guarda(ds);
            if (auto* aberto = s.Formularios().as<common::LinhaPlanejamentoAberta>(dialogo))
                aberto->MostraAlterandoRegistro();
        };
    };
    TbSetorTra.BeforeEdit = mostraEdicao(QStringLiteral("FrmPlanejSTTra"));
    TbFuncaoST.BeforeEdit = mostraEdicao(QStringLiteral("FrmPlanejFuncaoST"));
    TbAgRiscoP.BeforeEdit = mostraEdicao(QStringLiteral("FrmAgRiscoP"));
    TbPerExamP.BeforeEdit = mostraEdicao(QStringLiteral("FrmPerExamp"));
    // Sector notes put their sector into edit, function notes their function, and LTCAT lines the
    // company.
    TbSTObs.BeforeInsert = TbSTObs.BeforeEdit = emEdicao(TbSetorTra);
    TbSTFCObs.BeforeInsert = TbSTFCObs.BeforeEdit = emEdicao(TbFuncaoST);
    TbLtcatSTFC.BeforeInsert = TbLtcatSTFC.BeforeEdit = emEdicao(tabela());
    // Each row of these seven tables is passed to SalvaAlteracoes after it posts.
    for (db::Table* t : {&TbSetorTra, &TbSTObs, &TbSTFCObs, &TbLtcatSTFC, &TbTRiscoP, &TbAgRiscoP, &TbPerExamP})
        t->AfterPost = salva;
    // Cancelling on the sectors or their notes rereads that table.
    TbSetorTra.AfterCancel = TbSTObs.AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
    // A new sector note takes its three keys from the current sector row.
    TbSTObs.OnNewRecord = [this](db::DataSet& ds) {
        for (const char* campo : {"CodCli", "CodPosto", "CodSetor"})
            ds[QString::fromLatin1(campo)].SetValue(TbSetorTra[QString::fromLatin1(campo)].Value());
    };
}

// On entering the page, the doctors' table is opened once, ranged to the company's CodCli. It is
// not reranged on later entries while it stays open.
void TFrmClientes::EntraPlanejamento() {
    common::Sessao& s = sessao();
    if (!TbCliMedRe.Active()) {
        TbCliMedRe.Open();
        TbCliMedRe.SetRange({tabela()[QStringLiteral("CodCli")].AsInteger()},
                            {tabela()[QStringLiteral("CodCli")].AsInteger()});
    }
    // Only a browsing admin row is refreshed, so unsaved edits are kept.
    if (TbCliAdAdm.State() == db::dsBrowse)
        TbCliAdAdm.Refresh();
    AtualizaDatasPCMSO();
    habilitaPorLinhas(TbCliMedRe, BtnEditarCliMedRe, BtnExcluirCliMedRe);
    // The filter is reset only when it differs, which it does after the Laudos page has set its
    // own.
    if (s.Catalogos().TbExames.Filter() != QLatin1String("CodExame >= '0'")) {
        s.Catalogos().TbExames.SetFilter(QStringLiteral("CodExame >= '0'"));
        s.Catalogos().TbExames.SetFiltered(true);
    }
}

// The wizard needs the company saved and its survey dates; the level it asks of the user is the one that
// changes the planning.
void TFrmClientes::BtnAssistPlanejClick() {
    common::Sessao& s = sessao();
    db::Table& cli = tabela();
    // Unsaved company changes must be saved first; declining the question stops with ui::Abort.
    if (pendente(cli)) {
        if (!s.Msg().PerguntaUsuario(u("para continuar em planejamento é necessário salvar (Gravar) as informações "
                                       "até o momento. Deseja realmente prosseguir?")))
            throw ui::Abort();
        ValidaEGravaEmpresa();
    }
    if (TbCliAdAdm.State() == db::dsBrowse)
        TbCliAdAdm.Refresh();
    // Status "2" skips the date checks. Otherwise, a company whose PPRA field is not "0" needs
    // DtaVisPCMSO, and one with "0" needs DtaVisPPRA or DtaPPRA; for example, PPRA "0" with only
    // DtaPPRA filled passes.
    if (cli[QStringLiteral("Status")].AsString() != QLatin1String("2")) {
        if (cli[QStringLiteral("PPRA")].AsString() != QLatin1String("0")) {
            if (TbCliAdAdm[QStringLiteral("DtaVisPCMSO")].IsNull())
                s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Data do Levantamento do PCMSO."));
        } else if (TbCliAdAdm[QStringLiteral("DtaVisPPRA")].IsNull() && TbCliAdAdm[QStringLiteral("DtaPPRA")].IsNull()) {
            s.Msg().MsgAbortaUsuario(u("operação abortada. Empresa com PPRA no contrato, deve-se preencher a Data do "
                                       "Levantamento do PPRA."));
        }
    }
    // The wizard needs the read-edit-insert level on CPCMSOClientes.
    common::VerificaPermissao(s.Msg(), s.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                              s.TbUsuarioConect[QStringLiteral("CPCMSOClientes")], common::LerEditarIncluir, true, true);
    // The wizard is the planning subsystem's: opened by name, it works on this form's planning tables.
    std::unique_ptr<ui::Form> form = common::CriaFormulario(s, QStringLiteral("FrmPlanejPCMSO"));
    // The wizard is modal and is destroyed before the page rereads the admin row and its dates.
    form->ShowModal();
    form.reset();
    RecarregaPlanejamento();
    // The wizard's changes put the company into edit; saved or given up, nothing is pending any more.
    if (!pendente(cli))
        SetCaption(QStringLiteral("Vesk - Empresa - Visualizando Registro"));
}

// Each button's work is one unit: the doctor's dialog left without confirming undoes only that unit.
void TFrmClientes::BtnNoCliMedReClick(int modo) {
    common::Sessao& s = sessao();
    const auto depois = qScopeGuard([this] { habilitaPorLinhas(TbCliMedRe, BtnEditarCliMedRe, BtnExcluirCliMedRe); });
    SalvaAntesDeContinuar(true);
    db::Table& cli = tabela();
    const auto direito = [&](int nivel) {
        common::VerificaPermissao(s.Msg(), s.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                  s.TbUsuarioConect[QStringLiteral("CPCMSOClientes")], nivel, true, true);
    };
    // Deleting needs the full CPCMSOClientes level and confirmation, and nothing is saved here:
    // the company is put into edit and left pending.
    if (modo == common::CadastroExcluir) {
        direito(common::Completo);
        if (!s.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro?")))
            throw ui::Abort();
        if (cli.State() == db::dsBrowse)
            cli.Edit();
        // The company loses its coordinating doctor with that doctor's period; it stays in edit until saved.
        if (cli[QStringLiteral("CodMedCoord")].AsInteger() == TbCliMedRe[QStringLiteral("CodUsuario")].AsInteger())
            cli[QStringLiteral("CodMedCoord")].Clear();
        // For example, if the coordinator's code is 5 and the deleted period's CodUsuario is 5,
        // CodMedCoord was cleared just before this; periods of other doctors leave it.
        TbCliMedRe.Delete();
        return;
    }
    // New and edit both need the read-edit-insert level here, unlike the engineers' list.
    direito(common::LerEditarIncluir);
    ValidaAntesDeGravar();
    const bool jaEmEdicao = pendente(cli);
    if (!jaEmEdicao)
        cli.Edit();
    // The mark is taken only when the company was already pending, so undo can go back to it
    // instead of dropping earlier changes.
    const qint64 marca = jaEmEdicao ? s.DBConecDBVesk2.SetMark() : 0;
    // An open last period blocks a new one: the message is shown and the dialog opens on that
    // period. A closed last period or an empty list gets a new row.
    if (modo == common::CadastroNovo) {
        if (TbCliMedRe.IsEmpty()) {
            TbCliMedRe.Append();
        } else {
            TbCliMedRe.Last();
            if (TbCliMedRe[QStringLiteral("DtaFinal")].IsNull())
                s.Msg().MsgUsuario(
                    u(" A T E N Ç Ã O. Para efeito do Histórico do PPP, você deve informar a Data Final (período) da "
                      "permanência deste Médico como Resposável pela Monitoração Biológica."));
            else
                TbCliMedRe.Append();
        }
    }
    // Handed to the dialog so that its confirmation saves the company when it is pending.
    const auto grava = [this] {
        if (pendente(tabela()))
            ValidaEGravaEmpresa();
    };
    // Any result other than 1 undoes only what this press did.
    if (AbreCliMedRe(s, TbCliMedRe, TbCliAdAdm, grava) != 1)
        DesfazBotao(TbCliMedRe, jaEmEdicao, marca);
}

}  // namespace registers
