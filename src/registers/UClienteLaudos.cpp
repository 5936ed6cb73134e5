// The "Laudos" page of the company form: the PPRA cost option, request and delivery dates with their
// prints, the engineers responsible for the environmental records and the technical reports.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/FabricasFormularios.h"
#include "common/Mensagens.h"
#include "common/Permissoes.h"
#include "common/Premissa.h"
#include "common/Sessao.h"
#include "common/USearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"
#include "registers/ProtocoloEntrega.h"
#include "registers/UCliEnge.h"
#include "registers/UCliLaudo.h"
#include "registers/UCliente.h"
#include "registers/UClienteComum.h"

namespace registers {

using namespace cliente;

namespace {

// A grid with "&Editar", "&Novo" and "E&xcluir" beside it, in a titled box.
QGroupBox* listaComBotoes(const QString& titulo, QWidget* pai, ui::DBGrid* grid, QPushButton*& editar,
                          QPushButton*& novo, QPushButton*& excluir, const QString& sufixo) {
    auto* caixa = new QGroupBox(titulo, pai);
    auto* l = new QHBoxLayout(caixa);
    // The caller creates the grid, and it is moved into this box. Making it read-only means rows
    // change only through the three buttons.
    grid->setParent(caixa);
    grid->SetReadOnly(true);
    l->addWidget(grid, 1);
    auto* b = new QVBoxLayout;
    // Object names take the suffix, giving for instance "BtnEditarCliEngen". The references hand
    // the new buttons back to the caller's members.
    editar = ui::namedButton(u("&Editar"), QStringLiteral("BtnEditar") + sufixo, caixa);
    novo = ui::namedButton(u("&Novo"), QStringLiteral("BtnNovo") + sufixo, caixa);
    excluir = ui::namedButton(u("E&xcluir"), QStringLiteral("BtnExcluir") + sufixo, caixa);
    b->addWidget(editar);
    b->addWidget(novo);
    b->addWidget(excluir);
    // The stretch keeps the three buttons packed at the top of their column.
    b->addStretch(1);
    l->addLayout(b);
    return caixa;
}

// A responsible's period as the engineers' list shows it, by its start: refused, it says what the period is now.
common::Premissa premissaPeriodo(const db::DataSet& periodo, std::function<void()> aoSumir) {
    // The period's name is built once, from the start date as the list shows it. It is formatted
    // dd/MM/yyyy, or reads "início em branco" when the date is null.
    const db::Field& inicio = periodo[QStringLiteral("DtaInicio")];
    const QString nome = u("O Período de %1 do Responsável pelos Registros Ambientais")
                             .arg(inicio.IsNull() ? u("início em branco") : inicio.AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    common::Premissa::Textos textos = common::TextosDoRegistro(nome);
    // Captured by value, the name describes the period as the user saw it. The rest of the message
    // reads the engineer's name and the end date from the reread row, with "sem Data Final" when
    // the end is null.
    textos.alterado = [nome](const db::DataSet& agora, const QStringList&) {
        const db::Field& fim = agora[QStringLiteral("DtaFinal")];
        return u("operação abortada. %1 foi alterado em outra estação: agora de %2, %3.")
            .arg(nome, agora[QStringLiteral("NomeEngenh")].AsString().trimmed(),
                 fim.IsNull() ? u("sem Data Final") : u("com Data Final ") + fim.AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    };
    // The Premissa is given the company key CodCli and the start, provider, engineer and end
    // fields. It also receives the texts and aoSumir, which the caller uses to refresh the
    // engineers' list.
    return common::Premissa(periodo, QStringLiteral("CodCli"),
                            {QStringLiteral("DtaInicio"), QStringLiteral("CodFor"), QStringLiteral("CodEngenh"), QStringLiteral("DtaFinal")},
                            std::move(textos), std::move(aoSumir));
}

}  // namespace

// Lays out the PPRA fields of DtsCliAdAdm in a top grid, then the engineers' and reports' lists.
// Each list gets stretch 1, so they share the remaining height equally.
void TFrmClientes::montaLaudos(QWidget* pagina) {
    auto* geral = new QVBoxLayout(pagina);
    auto* g = new QGridLayout;
    geral->addLayout(g);
    ComboBCustoPPRA = combo("ComboBCustoPPRA", &DtsCliAdAdm, "CustoPPRA",
                            {"Não Aplicável", "Tabela do Fornecedor", "Valor Fechado", "Por Número de Funcionários"}, pagina);
    g->addWidget(new QLabel(u("Opções de custo"), pagina), 0, 0);
    g->addWidget(ComboBCustoPPRA, 0, 1, 1, 2);
    ui::ControlBuilder c(g, &DtsCliAdAdm, 1);
    DBEdVlrCustoPPRA = c.field("VlrCustoPPRA", "DBEdVlrCustoPPRA").label(u("Valor do PPRA")).as<ui::DBEdit>();
    c.row();
    DBEdQtdeFCPPRA = c.field("QtdeFCPPRA", "DBEdQtdeFCPPRA").label(u("Quantidade mínima de funcionários no contrato"))
                         .width(6).as<ui::DBEdit>();
    c.row();
    DBEdQtdeFLPPRA = c.field("QtdeFLPPRA", "DBEdQtdeFLPPRA").label(u("Quantidade de funcionários no levantamento"))
                         .width(6).as<ui::DBEdit>();
    c.row();
    DBEdDtaSolicitPPRA = c.field("DtaSolicitPPRA", "DBEdDtaSolicitPPRA").label(u("Data da solicitação")).as<ui::DBEdit>();
    // The request-date row also holds the calendar button in column 2 and the print link in column
    // 3.
    const int linhaSol = g->rowCount() - 1;
    BtnDtaSolicitPPRA = ui::namedButton(u("Calend"), QStringLiteral("BtnDtaSolicitPPRA"), pagina);
    g->addWidget(BtnDtaSolicitPPRA, linhaSol, 2);
    LbImprSolicitPPRA = new ui::LinkLabel(u("Imprimir solicitação do PPRA"), pagina);
    LbImprSolicitPPRA->setObjectName(QStringLiteral("LbImprSolicitPPRA"));
    g->addWidget(LbImprSolicitPPRA, linhaSol, 3);
    // The PPRA's dates sit between its request and its delivery.
    montaRotulosDatas(g, g->rowCount(), false, pagina);
    // The delivery date follows the date labels that montaRotulosDatas added.
    ui::ControlBuilder e(g, &DtsCliAdAdm, g->rowCount());
    DBEdDtaEntPPRA = e.field("DtaEntPPRA", "DBEdDtaEntPPRA").label(u("Data da entrega")).as<ui::DBEdit>();
    const int linhaEnt = g->rowCount() - 1;
    BtnDtaEntPPRA = ui::namedButton(u("Calend"), QStringLiteral("BtnDtaEntPPRA"), pagina);
    g->addWidget(BtnDtaEntPPRA, linhaEnt, 2);
    LbImprProtocPPRA = new ui::LinkLabel(u("Imprimir protocolo de entrega"), pagina);
    LbImprProtocPPRA->setObjectName(QStringLiteral("LbImprProtocPPRA"));
    g->addWidget(LbImprProtocPPRA, linhaEnt, 3);
    g->addWidget(montaBotoesDatas(false, pagina), g->rowCount(), 1, 1, 3);
    // Unlike the rest of this grid, the digital-signature box is bound to the company table, not
    // the admin one.
    DBCheckBAssEngenh = caixa("DBCheckBAssEngenh", "Usar assinatura digital", &DtsTabela, "AssEngenh", pagina);
    g->addWidget(DBCheckBAssEngenh, g->rowCount(), 1, 1, 3);
    // Column 4 takes all spare width, so the fields and buttons keep their natural size.
    g->setColumnStretch(4, 1);

    DBGridCliEngen = new ui::DBGrid(&DtsCliEngen, pagina);
    DBGridCliEngen->setObjectName(QStringLiteral("DBGridCliEngen"));
    DBGridCliEngen->SetColumns({{QStringLiteral("NomeEngenh"), u("Engenheiro / Técnico"), 260},
                                {QStringLiteral("DtaInicio"), u("Inicio"), 90},
                                {QStringLiteral("DtaFinal"), u("Final"), 90},
                                {QStringLiteral("DtaCad"), u("Cadastro"), 90}});
    geral->addWidget(listaComBotoes(u("Responsáveis pelos registros ambientais"), pagina, DBGridCliEngen,
                                    BtnEditarCliEngen, BtnNovoCliEngen, BtnExcluirCliEngen, QStringLiteral("CliEngen")),
                     1);
    DBGridCliLaudo = new ui::DBGrid(&DtsCliLaudo, pagina);
    DBGridCliLaudo->setObjectName(QStringLiteral("DBGridCliLaudo"));
    DBGridCliLaudo->SetColumns({{QStringLiteral("DscLaudo"), u("Laudo / Serviço"), 220},
                                {QStringLiteral("DtaLaudo"), u("Data"), 80},
                                {QStringLiteral("DtaValidade"), u("Validade"), 80},
                                {QStringLiteral("DtaEntrega"), u("Entrega"), 80},
                                {QStringLiteral("VlrLaudo"), u("Valor"), 80},
                                {QStringLiteral("NomeEngenh"), u("Profissional"), 160}});
    geral->addWidget(listaComBotoes(u("Laudos e serviços"), pagina, DBGridCliLaudo, BtnEditarCliLaudo, BtnNovoCliLaudo,
                                    BtnExcluirCliLaudo, QStringLiteral("CliLaudo")),
                     1);

    ligaCalendario(BtnDtaSolicitPPRA, TbCliAdAdm, "DtaSolicitPPRA", DBEdDtaSolicitPPRA, " da Solicitação do PPRA");
    ligaCalendario(BtnDtaEntPPRA, TbCliAdAdm, "DtaEntPPRA", DBEdDtaEntPPRA, " da Entrega do PPRA");
    on(ComboBCustoPPRA, &ui::DBComboBox::userChanged, &TFrmClientes::ComboBCustoPPRAChange);
    on(DBEdDtaSolicitPPRA, &ui::DBEdit::editingFinished, &TFrmClientes::DBEdDtaSolicitPPRAExit);
    on(LbImprSolicitPPRA, &ui::LinkLabel::clicked, &TFrmClientes::LbImprSolicitPPRAClick);
    on(LbImprProtocPPRA, &ui::LinkLabel::clicked, &TFrmClientes::LbImprProtocPPRAClick);
    on(BtnEditarCliEngen, &QPushButton::clicked, [this] { BtnNoCliEngenClick(common::CadastroEditar); });
    on(BtnNovoCliEngen, &QPushButton::clicked, [this] { BtnNoCliEngenClick(common::CadastroNovo); });
    on(BtnExcluirCliEngen, &QPushButton::clicked, [this] { BtnNoCliEngenClick(common::CadastroExcluir); });
    // A double click edits only when the list has a row; on an empty list it does nothing.
    on(DBGridCliEngen, &QAbstractItemView::doubleClicked, [this] {
        if (!TbCliEngen.IsEmpty())
            BtnNoCliEngenClick(common::CadastroEditar);
    });
    on(BtnEditarCliLaudo, &QPushButton::clicked, [this] { BtnNoCliLaudoClick(common::CadastroEditar); });
    on(BtnNovoCliLaudo, &QPushButton::clicked, [this] { BtnNoCliLaudoClick(common::CadastroNovo); });
    on(BtnExcluirCliLaudo, &QPushButton::clicked, [this] { BtnNoCliLaudoClick(common::CadastroExcluir); });
    on(DBGridCliLaudo, &QAbstractItemView::doubleClicked, [this] {
        if (!TbCliLaudo.IsEmpty())
            BtnNoCliLaudoClick(common::CadastroEditar);
    });
}

// Runs on entering the page. It rereads the admin row, sets the link and button states, opens the
// detail tables once and narrows the report search.
void TFrmClientes::EntraLaudos() {
    // Only a browsing row is refreshed; a row being edited keeps its unsaved changes.
    if (TbCliAdAdm.State() == db::dsBrowse)
        TbCliAdAdm.Refresh();
    DBEdDtaSolicitPPRAExit();
    // The detail tables are opened for the company's CodCli only the first time; later entries
    // reuse them as they are.
    if (!TbCliEngen.Active())
        abreDetalhes(tabela()[QStringLiteral("CodCli")].AsInteger());
    habilitaPorLinhas(TbCliEngen, BtnEditarCliEngen, BtnExcluirCliEngen);
    ComboBCustoPPRAChange();
    habilitaPorLinhas(TbCliLaudo, BtnEditarCliLaudo, BtnExcluirCliLaudo);
    AtualizaDatasPPRA();
    // The report search lists reports and services only.
    db::Table& exames = sessao().Catalogos().TbExames;
    // The planning page sets its own filter on the same exams table, so each page sets its filter
    // again on entry.
    exames.SetFilter(QStringLiteral("TipoCadastro <> '0'"));
    exames.SetFiltered(true);
}

// The cost option is read as a number. A value of 2 enables only the PPRA value, 3 enables both
// the value and the minimum staff, and 0, 1 or non-numeric text disables both.
void TFrmClientes::ComboBCustoPPRAChange() {
    const int custo = TbCliAdAdm[QStringLiteral("CustoPPRA")].AsString().toInt();
    DBEdVlrCustoPPRA->setEnabled(custo > 1);
    DBEdQtdeFCPPRA->setEnabled(custo == 3);
}

// The link is enabled by a date typed but not yet posted, as well as by one already stored.
void TFrmClientes::DBEdDtaSolicitPPRAExit() {
    LbImprSolicitPPRA->setEnabled(!DBEdDtaSolicitPPRA->Text().trimmed().isEmpty() ||
                                  !TbCliAdAdm[QStringLiteral("DtaSolicitPPRA")].IsNull());
}

void TFrmClientes::LbImprSolicitPPRAClick() {
    // Pushes what the edits show into their fields, so the checks below see a date just typed.
    emit DtsCliAdAdm.updateData();
    common::Sessao& s = sessao();
    if (TbCliAdAdm[QStringLiteral("DtaSolicitPPRA")].IsNull()) {
        DBEdDtaSolicitPPRA->setFocus();
        s.Msg().MsgAbortaUsuario(u("é necessário informar a Data da Solicitação."));
    }
    // The company's CodEngPPRA must name an engineer, that is, be greater than 0. Focus goes to
    // the engineers' list, where one is chosen.
    if (tabela()[QStringLiteral("CodEngPPRA")].AsInteger() <= 0) {
        DBGridCliEngen->setFocus();
        s.Msg().MsgAbortaUsuario(u("é necessário informar o Engenheiro e/ou Técnico de Segurança."));
    }
    common::OpcoesRelatorio o;
    o.CodCli = tabela()[QStringLiteral("CodCli")].AsInteger();
    // The report is opened for preview, identified by the company's CodCli.
    s.Fabricas().ExecutaRelatorio(QStringLiteral("TQRListFormSolicitPPRA"), s, common::Destino::Visualizar, o);
}

void TFrmClientes::LbImprProtocPPRAClick() {
    // As for the request, the typed delivery date is posted into its field before it is checked.
    emit DtsCliAdAdm.updateData();
    PageCCliente->setFocus();
    if (TbCliAdAdm[QStringLiteral("DtaEntPPRA")].IsNull()) {
        DBEdDtaEntPPRA->setFocus();
        sessao().Msg().MsgAbortaUsuario(u("é necessário informar a Data da Entrega."));
    }
    VisualizaProtocoloPrograma(sessao(), TbCliAdAdm, tabela()[QStringLiteral("CodCli")].AsInteger(), 0, false);
}

// Each button's work is one unit: its dialog left without confirming undoes only that unit, never the
// company's earlier changes.
void TFrmClientes::BtnNoCliEngenClick(int modo) {
    // The guard resets the Edit and Delete buttons from the row count however the method ends,
    // including when ui::Abort is thrown.
    common::Sessao& s = sessao();
    const auto depois = qScopeGuard([this] { habilitaPorLinhas(TbCliEngen, BtnEditarCliEngen, BtnExcluirCliEngen); });
    SalvaAntesDeContinuar(true);
    db::Table& cli = tabela();
    // Every action checks the user's CLaudosClientes level. Deleting needs the full level, a new
    // period needs read-edit-insert, and editing needs read-edit.
    const auto direito = [&](int nivel) {
        common::VerificaPermissao(s.Msg(), s.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                  s.TbUsuarioConect[QStringLiteral("CLaudosClientes")], nivel, true, true);
    };
    if (modo == common::CadastroExcluir) {
        direito(common::Completo);
        ValidaAntesDeGravar();
        if (!s.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro?")))
            throw ui::Abort();
        // The period the list shows, read again once the company is held (every writer of its periods holds it):
        // ended, given another engineer or deleted on another workstation since, the press is refused saying how it
        // is now, the list shows it so and the company's edit this press began is given up.
        const common::Premissa premissa = premissaPeriodo(TbCliEngen, [this] { TbCliEngen.Refresh(); });
        // The condition above is built from the row before the company is touched. Whether the
        // company was already pending is remembered, so a refusal cancels the company's edit only
        // when this press started it; changes pending before the press survive.
        const bool empresaAntes = pendente(cli);
        if (cli.State() == db::dsBrowse)
            cli.Edit();
        try {
            premissa.ReleEConfere(s, TbCliEngen);
        } catch (const ui::Abort&) {
            if (!empresaAntes && pendente(cli)) {
                cli.Cancel();
                // The caption goes back to viewing because the cancel left nothing pending.
                SetCaption(QStringLiteral("Vesk - Empresa - Visualizando Registro"));
            }
            throw;
        }
        // The company loses its PPRA responsible with its only period or with the open one, as they are now.
        const int periodos = s.Banco()
                                 .select(QStringLiteral("SELECT count(*) FROM CliEngen WHERE CodCli = ?"),
                                         {cli[QStringLiteral("CodCli")].Value()})
                                 .rows.value(0)
                                 .value(0)
                                 .toInt();
        // The count comes from the database, not from the list. With two periods, deleting the
        // closed one keeps CodEngPPRA and deleting the open one clears it. Deleting a single
        // period clears it whether that period is closed or not.
        if (periodos == 1 || TbCliEngen[QStringLiteral("DtaFinal")].IsNull())
            cli[QStringLiteral("CodEngPPRA")].Clear();
        // The period is deleted and the company validated and saved in the same press, so the
        // removal is not left pending.
        TbCliEngen.Delete();
        ValidaEGravaEmpresa();
        return;
    }
    direito(modo == common::CadastroNovo ? common::LerEditarIncluir : common::LerEditar);
    ValidaAntesDeGravar();
    // The mark is taken on the connection only when the company was already pending, so
    // DesfazBotao can go back to it. Otherwise marca stays 0 and DesfazBotao is told the edit
    // began here.
    const bool jaEmEdicao = pendente(cli);
    if (!jaEmEdicao)
        cli.Edit();
    const qint64 marca = jaEmEdicao ? s.DBConecDBVesk2.SetMark() : 0;
    if (modo == common::CadastroNovo) {
        // With an empty list, a first period is appended. Otherwise an open last period blocks a
        // new one: the message is shown, and the dialog opens on that last period so its end date
        // can be filled in.
        if (TbCliEngen.IsEmpty()) {
            TbCliEngen.Append();
        } else {
            TbCliEngen.Last();
            if (TbCliEngen[QStringLiteral("DtaFinal")].IsNull())
                s.Msg().MsgUsuario(
                    u(" A T E N Ç Ã O. Para efeito do Histórico do PPP você deve informar a Data Final (período) da "
                      "permanência deste Engenheiro como Responsável pelos Registros Ambientais."));
            else
                TbCliEngen.Append();
        }
    }
    auto dialogo = ui::Form::create<TFrmCliEngen>(s.Contexto(), s, TbCliEngen, cli,
                                                  u("Cliente - Responsável pelos Registros Ambientais"));
    // A new period starts on the first of the PPRA request, PPRA and survey dates the company has.
    for (const char* campo : {"DtaSolicitPPRA", "DtaPPRA", "DtaVisPPRA"}) {
        // The first non-null date wins. For example, with no request date but a PPRA date, the new
        // period starts on the PPRA date; with none of the three, InicioNovo is left unset.
        const db::Field& data = TbCliAdAdm[QString::fromLatin1(campo)];
        if (!data.IsNull()) {
            dialogo->InicioNovo = data.AsDate();
            break;
        }
    }
    // Its confirmation posts the period and the company.
    dialogo->GravaDono = [this] {
        if (pendente(tabela()))
            ValidaEGravaEmpresa();
    };
    dialogo->ShowModal();
    // The result is read before reset destroys the dialog.
    const bool confirmado = dialogo->ModalResult() == ui::Form::mrOk;
    dialogo.reset();
    // DesfazBotao receives the table, whether the company was already pending, and the mark, so
    // that it takes back only what this press did.
    if (!confirmado)
        DesfazBotao(TbCliEngen, jaEmEdicao, marca);
}

void TFrmClientes::BtnNoCliLaudoClick(int modo) {
    common::Sessao& s = sessao();
    const auto depois = qScopeGuard([this] { habilitaPorLinhas(TbCliLaudo, BtnEditarCliLaudo, BtnExcluirCliLaudo); });
    SalvaAntesDeContinuar(true);
    db::Table& cli = tabela();
    // Deleting a report only asks for confirmation, puts the company into edit and deletes the
    // row. Nothing is saved here, so the deletion stays pending with the company.
    if (modo == common::CadastroExcluir) {
        if (!s.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro?")))
            throw ui::Abort();
        if (cli.State() == db::dsBrowse)
            cli.Edit();
        TbCliLaudo.Delete();
        return;
    }
    if (modo == common::CadastroNovo) {
        // The search runs on the exams table as EntraLaudos filtered it; any result other than 1
        // stops the press.
        if (common::PesquisaTabela(s, s.Catalogos().TbExames, 0, u("Laudos e Serviços"), QStringLiteral("Descricao"),
                                   QStringLiteral("CodExame")) != 1)
            throw ui::Abort();
        const int exame = s.Catalogos().TbExames[QStringLiteral("CodExame")].AsInteger();
        // A report of that kind still without a date is reused.
        bool achou = false;
        // achou is reassigned on every row, so it ends true only when the loop breaks, and the
        // cursor then stays on the matching row for AbreCliLaudo. For example, an undated report
        // of the same exam already listed is reopened rather than duplicated.
        for (TbCliLaudo.First(); !TbCliLaudo.Eof(); TbCliLaudo.Next()) {
            achou = TbCliLaudo[QStringLiteral("CodExame")].AsInteger() == exame && TbCliLaudo[QStringLiteral("DtaLaudo")].IsNull();
            if (achou)
                break;
        }
        if (!achou) {
            // With no undated match, a new row carrying the exam code is inserted and opened in
            // the dialog.
            TbCliLaudo.Insert();
            TbCliLaudo[QStringLiteral("CodExame")].SetAsInteger(exame);
        }
    }
    // When editing, the dialog opens on the list's current row.
    AbreCliLaudo(s, TbCliLaudo);
}

}  // namespace registers
