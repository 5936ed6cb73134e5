// The "Financeiro" page of the company form: company kind and head office, bank account, retained taxes,
// last billing date, due and closing days, billing period options, and the additional charges and doctors'
// cost table.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/USearch.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "registers/UCliTabM.h"
#include "registers/UCliente.h"
#include "registers/UClienteComum.h"
#include "registers/UCobrAd.h"

namespace registers {

using namespace cliente;

void TFrmClientes::montaFinanceiro(QWidget* pagina) {
    auto* geral = new QVBoxLayout(pagina);
    auto* g = new QGridLayout;
    geral->addLayout(g);
    // ComboBTipoEmpresaChange reads the stored TipoEmpresa as a number. Above 1 counts as a
    // branch, 3 as a branch billed at the head office, and the head-office query selects '1'.
    // These values line up with the order of the four items listed here.
    ComboBTipoEmpresa = combo("ComboBTipoEmpresa", &DtsTabela, "TipoEmpresa",
                              {"Não Aplicável", "Matriz", "Filial normal", "Filial vinculada - cobrança na matriz"}, pagina);
    g->addWidget(new QLabel(u("Tipo Empresa"), pagina), 0, 0);
    g->addWidget(ComboBTipoEmpresa, 0, 1, 1, 2);
    // Lists the rows of DtsMatriz by CodCli with DscMatriz as the visible text, and writes the
    // chosen code into the company's CodMatriz. ComboBTipoEmpresaChange enables it only for
    // branches.
    DBLookupComboBMatriz = new ui::DBLookupComboBox(pagina);
    DBLookupComboBMatriz->setObjectName(QStringLiteral("DBLookupComboBMatriz"));
    DBLookupComboBMatriz->SetListSource(&DtsMatriz, QStringLiteral("CodCli"), QStringLiteral("DscMatriz"));
    DBLookupComboBMatriz->SetDataSource(&DtsTabela);
    DBLookupComboBMatriz->SetDataField(QStringLiteral("CodMatriz"));
    DBLookupComboBMatriz->ReadOnlyUntilDropDown = true;
    g->addWidget(new QLabel(u("Empresa matriz"), pagina), 0, 3);
    g->addWidget(DBLookupComboBMatriz, 0, 4, 1, 3);

    // Adds controls bound to the company row (DtsTabela) in grid row 1. The unbound description
    // and the search button follow at columns 2 and 4.
    ui::ControlBuilder c(g, &DtsTabela, 1);
    DBEdCodCtaInt = c.field("CodCtaInt", "DBEdCodCtaInt").label(u("Conta bancária")).width(6).as<ui::DBEdit>();
    // Not bound to any field. DBEdCodCtaIntExit, BtnBuscaContaClick and EntraFinanceiro fill it
    // with the bank name of the account in CodCtaInt.
    EdDscCtaInt = ui::displayEdit(QStringLiteral("EdDscCtaInt"), pagina);
    g->addWidget(EdDscCtaInt, 1, 2, 1, 2);
    BtnBuscaConta = ui::namedButton(u("Busca"), QStringLiteral("BtnBuscaConta"), pagina);
    g->addWidget(BtnBuscaConta, 1, 4);

    auto* impostos = new QGroupBox(u("Retenções e cobrança"), pagina);
    auto* gi = new QHBoxLayout(impostos);
    DBCheckBRetemContrib = caixa("DBCheckBRetemContrib", "COFINS / PIS / CSLL", &DtsTabela, "RetemContrib", impostos);
    DBCheckBRetemISS = caixa("DBCheckBRetemISS", "ISS", &DtsTabela, "RetemISS", impostos);
    DBCheckBRetemIR = caixa("DBCheckBRetemIR", "IR", &DtsTabela, "RetemIR", impostos);
    // Unlike the other boxes here, this one is given its checked and unchecked values explicitly:
    // "1" with a receipt, "0" without.
    DBCheckBTipoImpresso = caixa("DBCheckBTipoImpresso", "Com recibo", &DtsTabela, "TipoImpresso", impostos, "1", "0");
    DBCheckBox2 = caixa("DBCheckBox2", "Taxas bancárias", &DtsTabela, "TaxaBanco", impostos);
    for (QWidget* w : {static_cast<QWidget*>(DBCheckBRetemContrib), static_cast<QWidget*>(DBCheckBRetemISS),
                       static_cast<QWidget*>(DBCheckBRetemIR), static_cast<QWidget*>(DBCheckBTipoImpresso),
                       static_cast<QWidget*>(DBCheckBox2)})
        gi->addWidget(w);
    gi->addStretch(1);
    g->addWidget(impostos, 2, 0, 1, 7);

    // The last billing date lives in DtsUltCobranca, not in the company row, so it gets its own
    // builder on row 3. Its calendar button is wired by ligaCalendario further down.
    ui::ControlBuilder r(g, &DtsUltCobranca, 3);
    DBEdDtaUltCobranca = r.field("DtaUltCobranca", "DBEdDtaUltCobranca").label(u("Última cobrança")).as<ui::DBEdit>();
    BtnDtaUltCobranca = ui::namedButton(u("Calend"), QStringLiteral("BtnDtaUltCobranca"), pagina);
    g->addWidget(BtnDtaUltCobranca, 3, 2);
    ComboBBoletoImpressao = combo("ComboBBoletoImpressao", &DtsTabela, "BoletoImpressao", {"Pelo banco", "Pela empresa"},
                                  pagina);
    g->addWidget(new QLabel(u("Impressão boleto"), pagina), 3, 3);
    g->addWidget(ComboBBoletoImpressao, 3, 4);

    ui::ControlBuilder d(g, &DtsTabela, 4);
    // Both day fields, due and closing, are checked by DBEdDiaVencimentoExit when editing
    // finishes.
    DBEdDiaVencimento = d.field("DiaVencimento", "DBEdDiaVencimento").label(u("Dia vencimento")).width(4).as<ui::DBEdit>();
    DBEdDiaFechamento = d.field("DiaFechamento", "DBEdit1").label(u("Dia do fechamento")).width(4).as<ui::DBEdit>();
    ComboBDiasUteis = combo("ComboBDiasUteis", &DtsTabela, "DiasUteis", {"Dias corridos", "Dias úteis"}, pagina);
    g->addWidget(ComboBDiasUteis, 4, 4);
    // The employee count used for billing comes from DtsCliAdAdm, a separate dataset from the
    // company row.
    ui::ControlBuilder q(g, &DtsCliAdAdm, 5);
    q.field("QtdeFuncCobr", "DBEdQtdeFuncCobr").label(u("Qtde. Funcionários cobrança")).width(6);
    // When the stored CobrExInclui is "0", ComboBCobrExIncluiChange disables the "exams without
    // result" box next to it.
    ComboBCobrExInclui = combo("ComboBCobrExInclui", &DtsTabela, "CobrExInclui",
                               {"Não Aplicável", "Exames ocupacionais", "Exames complementares", "Todos os exames"}, pagina);
    g->addWidget(new QLabel(u("Atendimento Realizados - Inclui na cobrança"), pagina), 6, 0, 1, 2);
    g->addWidget(ComboBCobrExInclui, 6, 2, 1, 2);
    DBCheckBCobrExSemResult = caixa("DBCheckBCobrExSemResult", "Inclui exames sem resultado", &DtsTabela,
                                    "CobrExSemResult", pagina);
    g->addWidget(DBCheckBCobrExSemResult, 6, 4, 1, 2);
    // EntraFinanceiro enables these three boxes only when the company's TipoVencimento is anything
    // other than "0".
    auto* mensal = new QGroupBox(u("Cobrado a parte - Inclui mensalmente"), pagina);
    auto* gm = new QHBoxLayout(mensal);
    DBCheckBNMensalExOcup = caixa("DBCheckBNMensalExOcup", "Exames Ocupacionais", &DtsTabela, "NMensalExOcup", mensal);
    DBCheckBNMensalExComp = caixa("DBCheckBNMensalExComp", "Exames Complementares", &DtsTabela, "NMensalExComp", mensal);
    DBCheckBNMensalAdCobr = caixa("DBCheckBNMensalAdCobr", "Cobrança Adicionais do Contrato", &DtsTabela,
                                  "NMensalAdCobr", mensal);
    for (QWidget* w : {static_cast<QWidget*>(DBCheckBNMensalExOcup), static_cast<QWidget*>(DBCheckBNMensalExComp),
                       static_cast<QWidget*>(DBCheckBNMensalAdCobr)})
        gm->addWidget(w);
    gm->addStretch(1);
    g->addWidget(mensal, 7, 0, 1, 7);

    PageCFinanceiro = new ui::PageControl(pagina);
    PageCFinanceiro->setObjectName(QStringLiteral("PageCFinanceiro"));
    geral->addWidget(PageCFinanceiro, 1);
    // Builds one tab of the inner page control: a read-only grid on fonte beside an
    // Edit/New/Delete column. The widgets are returned through the reference parameters so the
    // form's members point at them. Button names are built from the suffix; for example "CobrAd"
    // gives BtnEditarCobrAd, BtnNovoCobrAd and BtnExcluirCobrAd.
    const auto lista = [&](QWidget* folha, db::DataSource* fonte, ui::DBGrid*& grid, const char* nomeGrid,
                           QPushButton*& editar, QPushButton*& novo, QPushButton*& excluir, const char* sufixo) {
        auto* l = new QHBoxLayout(folha);
        grid = new ui::DBGrid(fonte, folha);
        grid->setObjectName(QString::fromLatin1(nomeGrid));
        grid->SetReadOnly(true);
        l->addWidget(grid, 1);
        auto* b = new QVBoxLayout;
        editar = ui::namedButton(u("&Editar"), QStringLiteral("BtnEditar") + QString::fromLatin1(sufixo), folha);
        novo = ui::namedButton(u("&Novo"), QStringLiteral("BtnNovo") + QString::fromLatin1(sufixo), folha);
        excluir = ui::namedButton(u("E&xcluir"), QStringLiteral("BtnExcluir") + QString::fromLatin1(sufixo), folha);
        b->addWidget(editar);
        b->addWidget(novo);
        b->addWidget(excluir);
        b->addStretch(1);
        l->addLayout(b);
    };
    // The order of AddPage calls sets the tab indexes: additional charges are index 0 and doctors'
    // costs index 1. PageCFinanceiroChange opens the doctors' table only for index 1.
    lista(PageCFinanceiro->AddPage(u("Cobrança Adicionais")), &DtsCobrAd, DBGridCobrAd, "DBGridCobrAd", BtnEditarCobrAd,
          BtnNovoCobrAd, BtnExcluirCobrAd, "CobrAd");
    DBGridCobrAd->SetColumns({{QStringLiteral("DscCobranca"), u("Descrição"), 260},
                              {QStringLiteral("Qtde"), u("Qtde"), 50},
                              {QStringLiteral("VlrUnitario"), u("Valor"), 90},
                              {QStringLiteral("VlrTotal"), u("Total"), 90},
                              {QStringLiteral("DtaCad"), u("Cadastro"), 90}});
    lista(PageCFinanceiro->AddPage(u("Medicos - Tabela de Custos")), &DtsCliTabM, DBGridCliTabM, "DBGridCliTabM",
          BtnEditarCliTabM, BtnNovoCliTabM, BtnExcluirCliTabM, "CliTabM");
    DBGridCliTabM->SetColumns({{QStringLiteral("NomeMed"), u("Médico"), 260}, {QStringLiteral("DtaCad"), u("Cadastro"), 90}});

    SeguraEnter(DBEdCodCtaInt);
    on(ComboBTipoEmpresa, &ui::DBComboBox::userChanged, &TFrmClientes::ComboBTipoEmpresaChange);
    on(DBEdCodCtaInt, &ui::DBEdit::editingFinished, &TFrmClientes::DBEdCodCtaIntExit);
    on(BtnBuscaConta, &QPushButton::clicked, &TFrmClientes::BtnBuscaContaClick);
    on(DBEdDiaVencimento, &ui::DBEdit::editingFinished, &TFrmClientes::DBEdDiaVencimentoExit);
    // The closing-day edit shares the due-day handler, so both days go through the same check.
    on(DBEdDiaFechamento, &ui::DBEdit::editingFinished, &TFrmClientes::DBEdDiaVencimentoExit);
    on(ComboBCobrExInclui, &ui::DBComboBox::userChanged, &TFrmClientes::ComboBCobrExIncluiChange);
    on(PageCFinanceiro, &QTabWidget::currentChanged, &TFrmClientes::PageCFinanceiroChange);
    // The calendar button writes into TbUltCobranca's DtaUltCobranca and shows the date in
    // DBEdDtaUltCobranca.
    ligaCalendario(BtnDtaUltCobranca, TbUltCobranca, "DtaUltCobranca", DBEdDtaUltCobranca, " da Última Cobrança");
    // The date shown may have moved since the page showed it (a billing acceptance on another workstation): the
    // clerk types over the date as it is now, not over a date that starts the edit by changing under the typing.
    DBEdDtaUltCobranca->installEventFilter(new FiltroFoco(
        DBEdDtaUltCobranca, [this] { run([this] { DBEdDtaUltCobrancaEnter(); }); },
        [this] { run([this] { DBEdDtaUltCobrancaExit(); }); }));
    // Each button passes its mode to the shared handler. Edit and Delete act on the grid's current
    // row.
    on(BtnEditarCobrAd, &QPushButton::clicked, [this] { BtnNoCobrAdClick(common::CadastroEditar); });
    on(BtnNovoCobrAd, &QPushButton::clicked, [this] { BtnNoCobrAdClick(common::CadastroNovo); });
    on(BtnExcluirCobrAd, &QPushButton::clicked, [this] { BtnNoCobrAdClick(common::CadastroExcluir); });
    // A double-click only opens the editor when there is a row to edit. On an empty table it does
    // nothing.
    on(DBGridCobrAd, &QAbstractItemView::doubleClicked, [this] {
        if (!TbCobrAd.IsEmpty())
            BtnNoCobrAdClick(common::CadastroEditar);
    });
    on(BtnEditarCliTabM, &QPushButton::clicked, [this] { BtnNoCliTabMClick(common::CadastroEditar); });
    on(BtnNovoCliTabM, &QPushButton::clicked, [this] { BtnNoCliTabMClick(common::CadastroNovo); });
    on(BtnExcluirCliTabM, &QPushButton::clicked, [this] { BtnNoCliTabMClick(common::CadastroExcluir); });
    on(DBGridCliTabM, &QAbstractItemView::doubleClicked, [this] {
        if (!TbCliTabM.IsEmpty())
            BtnNoCliTabMClick(common::CadastroEditar);
    });
}

// Runs each time the page is entered. It reapplies the enable rules from the stored values, fills
// a missing account description, opens the detail tables on first use, sets the list buttons,
// clears the exam filter and enables the monthly boxes.
void TFrmClientes::EntraFinanceiro() {
    ComboBTipoEmpresaChange();
    // The lookup only runs when an account code is present and its description is still blank, so
    // re-entering the page does not repeat it.
    if (!DBEdCodCtaInt->text().trimmed().isEmpty() && EdDscCtaInt->text().isEmpty()) {
        try {
            // An Abort raised by the lookup is swallowed so that entering the page still completes
            // the remaining steps.
            DBEdCodCtaIntExit();
        } catch (const ui::Abort&) {
        }
    }
    ComboBCobrExIncluiChange();
    // The detail tables are opened for the company's CodCli only when TbCobrAd is not yet active.
    // PageCFinanceiroChange does the same check with TbCliTabM.
    if (!TbCobrAd.Active())
        abreDetalhes(tabela()[QStringLiteral("CodCli")].AsInteger());
    habilitaPorLinhas(TbCobrAd, BtnEditarCobrAd, BtnExcluirCobrAd);
    // The additional-charge search lists exams and services alike.
    db::Table& exames = sessao().Catalogos().TbExames;
    // This also undoes the "CodExame >= '0'" filter that EntraFuncionarios sets on the same
    // catalog table.
    exames.SetFiltered(false);
    exames.SetFilter(QString());
    const bool mensal = tabela()[QStringLiteral("TipoVencimento")].AsString() != QLatin1String("0");
    for (QWidget* w : {static_cast<QWidget*>(DBCheckBNMensalExOcup), static_cast<QWidget*>(DBCheckBNMensalExComp),
                       static_cast<QWidget*>(DBCheckBNMensalAdCobr)})
        w->setEnabled(mensal);
}

void TFrmClientes::ComboBTipoEmpresaChange() {
    // The value is read as text and converted. A value that is not a number converts to 0, which
    // gives neither a branch nor a linked branch. For example, 2 enables the head-office list
    // only, while 3 also disables the account and tax controls.
    const int tipo = tabela()[QStringLiteral("TipoEmpresa")].AsString().toInt();
    const bool filial = tipo > 1;
    DBLookupComboBMatriz->setEnabled(filial);
    if (filial) {
        // Head offices by name and document; either part may be empty (empty texts are stored as null).
        QryMatriz.Close();
        QryMatriz.SQL = QStringList{QStringLiteral(
            "select CodCli, coalesce(Nome, '') || ' : ' || coalesce(NroDocto, '') as DscMatriz from Clientes "
            "where TipoEmpresa = '1' order by Nome")};
        QryMatriz.Open();
    }
    const bool vinculada = tipo == 3;
    // A branch billed at the head office (3) has no account, receipt or retention settings of its
    // own, so those controls are disabled.
    DBEdCodCtaInt->setEnabled(!vinculada);
    for (QWidget* w : {static_cast<QWidget*>(BtnBuscaConta), static_cast<QWidget*>(DBCheckBTipoImpresso),
                       static_cast<QWidget*>(DBCheckBRetemContrib), static_cast<QWidget*>(DBCheckBRetemISS),
                       static_cast<QWidget*>(DBCheckBRetemIR)})
        w->setEnabled(!vinculada);
    // Runs last so that the contract-type enable rules are applied after these ones.
    ComboBTipoContratoChange();
}

void TFrmClientes::DBEdCodCtaIntExit() {
    common::Sessao& s = sessao();
    // The bank account table is opened on first use, here and in BtnBuscaContaClick.
    if (!s.Financeiro().TbCtaBanco.Active())
        s.Financeiro().TbCtaBanco.Open();
    // Looks up the trimmed code by CodCtaInt and shows BancoNome in EdDscCtaInt.
    common::BuscaCodigoDBEdit(s, s.Financeiro().TbCtaBanco, QStringLiteral("BancoNome"), QStringLiteral("CodCtaInt"),
                              DBEdCodCtaInt->text().trimmed(), EdDscCtaInt, DBEdCodCtaInt, false);
}

void TFrmClientes::BtnBuscaContaClick() {
    common::Sessao& s = sessao();
    if (!s.Financeiro().TbCtaBanco.Active())
        s.Financeiro().TbCtaBanco.Open();
    // The accounts have no description of their own: they are listed by bank name.
    if (common::PesquisaTabela(s, s.Financeiro().TbCtaBanco, 18, u("Conta Bancária"), QStringLiteral("BancoNome"),
                               QStringLiteral("CodCtaInt")) != 1)
        return;
    db::Table& cli = tabela();
    // The company row must be in edit before the field is written. An insert or edit already under
    // way is kept as it is.
    if (cli.State() == db::dsBrowse)
        cli.Edit();
    cli[QStringLiteral("CodCtaInt")].SetAsInteger(s.Financeiro().TbCtaBanco[QStringLiteral("CodCtaInt")].AsInteger());
    // The description is set directly from the chosen row, so no second lookup is needed.
    EdDscCtaInt->setText(s.Financeiro().TbCtaBanco[QStringLiteral("BancoNome")].AsString());
}

void TFrmClientes::ComboBCobrExIncluiChange() {
    // Any stored value other than "0" enables the box, so it is disabled only when nothing is
    // included in billing.
    DBCheckBCobrExSemResult->setEnabled(tabela()[QStringLiteral("CobrExInclui")].AsString() != QLatin1String("0"));
}

// Only the doctors' tab (index 1) needs work here. The charges tab is prepared by EntraFinanceiro.
void TFrmClientes::PageCFinanceiroChange(int pagina) {
    if (pagina != 1)
        return;
    if (!TbCliTabM.Active())
        abreDetalhes(tabela()[QStringLiteral("CodCli")].AsInteger());
    habilitaPorLinhas(TbCliTabM, BtnEditarCliTabM, BtnExcluirCliTabM);
}

void TFrmClientes::BtnNoCobrAdClick(int modo) {
    common::Sessao& s = sessao();
    // The guard resets the edit and delete buttons on every way out, including an Abort thrown
    // below.
    const auto depois = qScopeGuard([this] { habilitaPorLinhas(TbCobrAd, BtnEditarCobrAd, BtnExcluirCobrAd); });
    SalvaAntesDeContinuar(true);
    db::Table& cli = tabela();
    if (modo == common::CadastroExcluir) {
        if (!s.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro?")))
            throw ui::Abort();
        // The company row is put into edit before the detail row is deleted, the same order
        // BtnNoCliTabMClick uses.
        if (cli.State() == db::dsBrowse)
            cli.Edit();
        TbCobrAd.Delete();
        return;
    }
    // An extra charge is a service or product of the catalogue: neither an exam (codes 0 and above) nor one
    // of the billing's own reserved rows (-1 to -31) is offered. The dialog reads the chosen row, so the
    // filter stays until it closes.
    db::Table& exames = s.Catalogos().TbExames;
    // The filter in force before the click is saved. The guard restores it when the handler ends,
    // and writes it back only if it was changed.
    const QString filtroAntes = exames.Filter();
    const bool filtradaAntes = exames.Filtered();
    const auto volta = qScopeGuard([&] {
        if (exames.Filter() == filtroAntes && exames.Filtered() == filtradaAntes)
            return;
        exames.SetFilter(filtroAntes);
        exames.SetFiltered(filtradaAntes);
    });
    if (modo == common::CadastroNovo) {
        // Codes below -31 skip both the exams and the reserved rows. For example, -31 itself is
        // excluded, while -32 is offered.
        exames.SetFilter(QStringLiteral("CodExame < -31"));
        exames.SetFiltered(true);
        if (common::PesquisaTabela(s, exames, 0, u("Laudos, Serviços e Exames"), QStringLiteral("Descricao"),
                                   QStringLiteral("CodExame")) != 1)
            throw ui::Abort();
        // A cancelled search throws before Insert, so no empty charge row is ever appended.
        TbCobrAd.Insert();
        TbCobrAd[QStringLiteral("CodExame")].SetAsInteger(s.Catalogos().TbExames[QStringLiteral("CodExame")].AsInteger());
    }
    // In edit mode no row is inserted, and the dialog opens on the grid's current row.
    AbreCobrAd(s, TbCobrAd);
}

void TFrmClientes::BtnNoCliTabMClick(int modo) {
    common::Sessao& s = sessao();
    // As in BtnNoCobrAdClick, the guard resets the buttons whether the action finishes, is
    // cancelled or fails.
    const auto depois = qScopeGuard([this] { habilitaPorLinhas(TbCliTabM, BtnEditarCliTabM, BtnExcluirCliTabM); });
    SalvaAntesDeContinuar(true);
    db::Table& cli = tabela();
    if (modo == common::CadastroExcluir) {
        if (!s.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro?")))
            throw ui::Abort();
        if (cli.State() == db::dsBrowse)
            cli.Edit();
        // The doctor's exam costs go with him, in the company's transaction; the values are bound.
        common::ExecutaSQL(s, QStringLiteral("delete from CliCustM where CodCli = :CODCLI and CodUsuario = :CODUSUARIO"),
                           TbCliTabM,
                           QVariantMap{{QStringLiteral("CODCLI"), cli[QStringLiteral("CodCli")].AsInteger()},
                                       {QStringLiteral("CODUSUARIO"), TbCliTabM[QStringLiteral("CodUsuario")].AsInteger()}});
        TbCliTabM.Delete();
        return;
    }
    if (modo == common::CadastroNovo) {
        // Active doctors; the filter stays until the form closes.
        db::Table& usuarios = s.TbUsuarios;
        if (!usuarios.Active())
            usuarios.Open();
        // Once set, the filter is not restored here, so TbUsuarios stays filtered for later users
        // of the session table.
        usuarios.SetFilter(QStringLiteral("TipoUsuario = 'M' and Status = 'N'"));
        usuarios.SetFiltered(true);
        if (common::PesquisaTabela(s, usuarios, 0, u("Médicos"), QStringLiteral("Nome"), QStringLiteral("CodUsuario")) != 1)
            throw ui::Abort();
        // A cancelled search throws before Insert, so no empty doctor row is created.
        TbCliTabM.Insert();
        TbCliTabM[QStringLiteral("CodUsuario")].SetAsInteger(usuarios[QStringLiteral("CodUsuario")].AsInteger());
    }
    // Opens the cost dialog on the inserted row for New, or on the current row for Edit.
    AbreCliTabM(s, TbCliTabM);
}

}  // namespace registers
