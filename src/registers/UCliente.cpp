/*
 * The company register's form: the session's company table with twelve detail tables on the
 * DBConecDBVesk2 connection, ranged to the company's code, plus CliAdReg and lookup helpers on
 * DBVesk2008. The constructor names the tables, adds lookup and calculated fields and installs the
 * detail events. MontaControles opens the tables and builds nine pages. FormShow either loads a
 * company or gives a new one a provisional code and defaults. GravaCliente validates, moves every
 * detail from the provisional code to the sequence number and posts the details before the
 * company. FormClose cancels what is pending, closes the tables, clears shared filters and
 * releases a provisional code still held; Tag (0 new, 1 saved) and provisorio_ carry the state
 * between these steps.
 */
#include "registers/UCliente.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "finance/regras/ItensCobranca.h"
#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/ConfirmaSeguranca.h"
#include "common/DateFields.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "common/TextHelpers.h"
#include "common/USearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/os/Clock.h"
#include "platform/os/ShellOpen.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/PageControl.h"
#include "registers/UCliPPRAP.h"
#include "registers/UClienteComum.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/ClientesNumeracao.h"
#include "registers/regras/EnderecoCobranca.h"

namespace registers {

using namespace cliente;

namespace {

// A day of the month as typed: empty and 0 pass, 1 to 31 pass.
bool diaValido(const QString& digitado) {
    const QString texto = digitado.trimmed();
    if (texto.isEmpty())
        return true;
    bool ok = false;
    // Whitespace was trimmed first, so " 15 " passes; "1a" fails the conversion and "32" or "-1"
    // fail the range.
    const int dia = texto.toInt(&ok);
    return ok && dia >= 0 && dia <= 31;
}

}  // namespace

// The company's details sit on the DBConecDBVesk2 connection, the same one the company's
// transaction covers; CliAdReg, the CNAE and engineer helpers, the transfer table and Cfg_aten are
// on DBVesk2008.
TFrmClientes::TFrmClientes(ui::Context& context, common::Sessao& sessao)
    : FormCadastro(context, sessao, QStringLiteral("FrmClientes"), sessao.Cadastros().TbClientes, QStringLiteral("Empresa")),
      TbCliAdAdm(&sessao.DBConecDBVesk2), TbCliAd(&sessao.DBConecDBVesk2), TbCliObs(&sessao.DBConecDBVesk2),
      TbCliObsC(&sessao.DBConecDBVesk2), TbTContCli(&sessao.DBConecDBVesk2), TbCliDesco(&sessao.DBConecDBVesk2),
      TbCliPPRAP(&sessao.DBConecDBVesk2), TbCliEngen(&sessao.DBConecDBVesk2), TbCliLaudo(&sessao.DBConecDBVesk2),
      TbCobrAd(&sessao.DBConecDBVesk2), TbCliTabM(&sessao.DBConecDBVesk2), TbCliMedRe(&sessao.DBConecDBVesk2), TbCliAdReg(&sessao.DBVesk2008),
      TbCNAESubAux(&sessao.DBVesk2008), TbEngenhAux(&sessao.DBVesk2008), QryMatriz(&sessao.DBConecDBVesk2),
      DtsCliAdAdm(&TbCliAdAdm), DtsCliAd(&TbCliAd), DtsCliObs(&TbCliObs), DtsCliObsC(&TbCliObsC),
      DtsTContCli(&TbTContCli), DtsTcontato(&sessao.TbTcontato), DtsCliDesco(&TbCliDesco), DtsCliEngen(&TbCliEngen),
      DtsCliLaudo(&TbCliLaudo), DtsCobrAd(&TbCobrAd), DtsCliTabM(&TbCliTabM), DtsCliAdReg(&TbCliAdReg),
      DtsCNAESubAux(&TbCNAESubAux), DtsMatriz(&QryMatriz), DtsPostoTra(&sessao.Cadastros().TbPostoTra), DtsCliMedRe(&TbCliMedRe),
      TbSetorTra(&sessao.DBConecDBVesk2), TbSTObs(&sessao.DBConecDBVesk2), TbFuncaoST(&sessao.DBConecDBVesk2),
      TbSTFCObs(&sessao.DBConecDBVesk2), TbLtcatSTFC(&sessao.DBConecDBVesk2), TbTRiscoP(&sessao.DBConecDBVesk2),
      TbAgRiscoP(&sessao.DBConecDBVesk2), TbPerExamP(&sessao.DBConecDBVesk2), DtsSetorTra(&TbSetorTra),
      DtsFuncaoST(&TbFuncaoST), DtsTRiscoP(&TbTRiscoP), QryFuncaoST(&sessao.DBConecDBVesk2), TbTransfFunc(&sessao.DBVesk2008),
      TbCfg_Aten(&sessao.DBVesk2008) {
    Padroes = {.dtaCad = true};
    TbCfg_Aten.SetTableName(QStringLiteral("Cfg_aten"));
    const std::pair<db::Table*, const char*> tabelas[] = {
        {&TbCliAdAdm, "CliAdAdm"}, {&TbCliAd, "CliAd"},         {&TbCliObs, "CliObs"},     {&TbCliObsC, "CliObsC"},
        {&TbTContCli, "TCONTCLI"}, {&TbCliDesco, "CliDesco"}, {&TbCliPPRAP, "CliPPRAP"}, {&TbCliEngen, "CliEngen"},
        {&TbCliLaudo, "CliLaudo"}, {&TbCobrAd, "CobrAd"},     {&TbCliTabM, "CliTabM"},   {&TbCliAdReg, "CliAdReg"},
        {&TbCliMedRe, "CliMedRe"},
        {&TbCNAESubAux, "CNAESub"}, {&TbEngenhAux, "Engenh"},
    };
    // Each table gets its name here, before anything opens it; Cfg_aten is named on its own above.
    for (const auto& [t, nome] : tabelas)
        t->SetTableName(QString::fromLatin1(nome));
    // The contact grid shows the type's name beside its code.
    TbTContCli.AddField(QStringLiteral("CodCli"), db::FieldType::Integer);
    TbTContCli.AddField(QStringLiteral("TContato"), db::FieldType::SmallInt);
    TbTContCli.AddField(QStringLiteral("Numero"), db::FieldType::Text, 11);
    TbTContCli.AddField(QStringLiteral("Complemento"), db::FieldType::Text, 10);
    // Each lookup reads the row's own key field, finds the lookup table's row whose key field
    // matches, and shows that row's result field: here TContato is matched against
    // TbTcontato.Tcontato and Descricao is shown.
    TbTContCli.AddLookupField(QStringLiteral("Descricao"), db::FieldType::Text, 15, sessao.TbTcontato,
                              QStringLiteral("TContato"), QStringLiteral("Tcontato"), QStringLiteral("Descricao"));
    // The names the grids show beside the codes.
    TbCliEngen.AddLookupField(QStringLiteral("NomeEngenh"), db::FieldType::Text, 50, TbEngenhAux,
                              QStringLiteral("CodEngenh"), QStringLiteral("CodEngenh"), QStringLiteral("Nome"));
    TbCliLaudo.AddLookupField(QStringLiteral("DscLaudo"), db::FieldType::Text, 80, sessao.Catalogos().TbExames,
                              QStringLiteral("CodExame"), QStringLiteral("CodExame"), QStringLiteral("Descricao"));
    TbCliLaudo.AddLookupField(QStringLiteral("NomeEngenh"), db::FieldType::Text, 50, TbEngenhAux,
                              QStringLiteral("CodEngenh"), QStringLiteral("CodEngenh"), QStringLiteral("Nome"));
    TbCobrAd.AddLookupField(QStringLiteral("DscCobranca"), db::FieldType::Text, 80, sessao.Catalogos().TbExames,
                            QStringLiteral("CodExame"), QStringLiteral("CodExame"), QStringLiteral("Descricao"));
    // VlrTotal is computed rather than read: the callback below fills it from the row's quantity,
    // unit value and Calcula text.
    TbCobrAd.AddCalcField(QStringLiteral("VlrTotal"), db::FieldType::Money, 2);
    TbCobrAd.OnCalcFields = [](db::DataSet& ds) {
        ds[QStringLiteral("VlrTotal")].SetAsCurrency(finance::ValorItem(ds[QStringLiteral("Qtde")].AsInteger(),
                                                                        ds[QStringLiteral("VlrUnitario")].AsCurrency(),
                                                                        ds[QStringLiteral("Calcula")].AsString()));
    };
    TbCliTabM.AddLookupField(QStringLiteral("NomeMed"), db::FieldType::Text, 50, sessao.TbUsuarios,
                             QStringLiteral("CodUsuario"), QStringLiteral("CodUsuario"), QStringLiteral("Nome"));
    TbCNAESubAux.SetIndexFieldNames(QStringLiteral("CodCNAE;CodSubCla"));
    // With CodCli leading the index, the one-value ranges set later select a company's rows,
    // ordered by start date.
    TbCliEngen.SetIndexFieldNames(QStringLiteral("CodCli;DtaInicio"));
    TbCliMedRe.AddLookupField(QStringLiteral("NomeMed"), db::FieldType::Text, 50, sessao.TbUsuarios,
                              QStringLiteral("CodUsuario"), QStringLiteral("CodUsuario"), QStringLiteral("Nome"));
    TbCliMedRe.SetIndexFieldNames(QStringLiteral("CodCli;DtaInicio"));
    // These hooks go in once, at construction, so they are in place before MontaControles opens
    // any table.
    ligaDetalhes();
    ligaPlanejamento();
    ligaUltimaCobranca();
    AbreUrl = os::desktopOpener();
}

TFrmClientes::~TFrmClientes() {
    // The company's table outlives the form: its state no longer reaches the form's members as they go.
    disconnect(&DtsTabela, nullptr, this, nullptr);
    // The planning tables join the company's details and helpers, so the destructor closes every
    // table the form owns.
    QList<db::Table*> tabelas = TabelasDaEmpresa();
    tabelas << &TbCliAdReg << &TbCNAESubAux << &TbEngenhAux << &TbCfg_Aten << TabelasPlanejamento();
    for (db::Table* t : tabelas) {
        try {
            // A row left in insert or edit is cancelled before Close; each table has its own try,
            // so one failure does not leave the rest open.
            if (pendente(*t))
                t->Cancel();
            t->Close();
        } catch (...) {
            os::logSwallowed("closing the company form's tables as it is destroyed");
        }
    }
    for (db::Query* q : {&QryMatriz, &QryFuncaoST}) {
        try {
            q->Close();
        } catch (...) {
            os::logSwallowed("closing the company form's queries as it is destroyed");
        }
    }
    // A negative provisorio_ means a new company's reserved code was never replaced by a saved
    // number; FormClose zeroes it after its own release, so this runs only when the form was never
    // closed.
    if (provisorio_ < 0) {
        try {
            LiberaCodigoProvisorio(sessao().Banco(), provisorio_);
        } catch (...) {
            os::logSwallowed("releasing a new company's provisional number as its form is destroyed");
        }
    }
}

// The twelve tables keyed by CodCli that move with the company; CliAdReg is kept out because it is
// written outside the company's transaction.
QList<db::Table*> TFrmClientes::TabelasDaEmpresa() {
    return {&TbCliAdAdm, &TbCliAd,    &TbCliObs,   &TbCliObsC, &TbTContCli, &TbCliDesco,
            &TbCliPPRAP, &TbCliEngen, &TbCliLaudo, &TbCobrAd,  &TbCliTabM, &TbCliMedRe};
}

// A change in a detail table first puts the company in edit (its rights, lock and transaction); a detail post
// only flushes, the commit comes with the company's own post.
void TFrmClientes::ligaDetalhes() {
    for (db::Table* t : TabelasDaEmpresa()) {
        const auto emEdicao = [this](db::DataSet&) {
            if (tabela().State() == db::dsBrowse)
                tabela().Edit();
        };
        // The same lambda serves all three events: only a company in browse is put into edit, one
        // already in insert or edit is left as it is.
        t->BeforeEdit = t->BeforeInsert = t->BeforeDelete = emEdicao;
        t->AfterPost = t->AfterDelete = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
        // After a cancel the table reloads, so the grid shows the stored rows again.
        t->AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
        // A new detail row belongs to the company shown, whatever its code is now.
        t->AfterInsert = [this](db::DataSet& ds) {
            // For a new company this is the provisional code, which GravaCliente later renumbers
            // to the real one through RenumeraDetalhes.
            ds[QStringLiteral("CodCli")].SetAsInteger(tabela()[QStringLiteral("CodCli")].AsInteger());
            // CodPosto 0 marks the row as the company's own, which is the value abreDetalhes
            // ranges the reports on.
            if (db::Field* posto = ds.FindField(QStringLiteral("CodPosto")))
                posto->SetAsInteger(0);
        };
    }
    // The PPRA value stays the sum of its instalments: each change adds its difference.
    TbCliPPRAP.BeforeEdit = [this](db::DataSet& ds) {
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
        // The instalment's value before the edit, so the post can add only the difference.
        parcelaAnterior_ = ds[QStringLiteral("VlrDocto")].AsCurrency();
    };
    TbCliPPRAP.BeforeInsert = [this](db::DataSet&) {
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
        // A new instalment starts from zero: its whole value is added.
        parcelaAnterior_ = db::Currency();
    };
    TbCliPPRAP.AfterPost = [this](db::DataSet& ds) {
        common::SalvaAlteracoes(ds);
        // Generated instalments split the value: they do not add to it.
        auto* parcelas = sessao().Formularios().as<ParcelasPPRAAbertas>(QStringLiteral("FrmCliPPRAP"));
        if (!parcelas || !parcelas->GerandoParcelas()) {
            db::Field& valor = tabela()[QStringLiteral("VlrPPRA")];
            // For example VlrPPRA 1000 with an instalment edited from 100 to 150 becomes 1000 +
            // 150 - 100 = 1050; a new instalment of 200 makes it 1200.
            valor.SetAsCurrency(valor.AsCurrency() + ds[QStringLiteral("VlrDocto")].AsCurrency() - parcelaAnterior_);
        }
        // Reset after each post so a later insert never reuses an old edit's value.
        parcelaAnterior_ = db::Currency();
        // Any open instalments form refreshes its totals, whether or not the value was changed.
        if (parcelas)
            parcelas->AtualizaTotais();
    };
    // Typed dates: the empty mask clears the field, an invalid text ends with the system's message.
    QList<db::Table*> tabelas = TabelasDaEmpresa();
    // CliAdReg gets the same date and percentage handling although it is outside the transaction.
    tabelas << &TbCliAdReg;
    for (db::Table* t : tabelas) {
        t->AfterOpen = [this](db::DataSet& ds) {
            for (db::Field* f : ds.Fields())
                if (f->FieldKind() == db::fkData && f->DataType() == db::FieldType::Date && !f->OnSetText)
                    f->OnSetText = [this](db::Field& campo, const QString& texto) {
                        common::DataCampo(sessao().Msg(), campo, texto);
                    };
            // The readjustment percentage: "7,35" to edit, "7,35%" to show.
            if (db::Field* pct = ds.FindField(QStringLiteral("PctReajuste")))
                pct->OnGetText = [](db::Field& campo, QString& texto, bool exibe) {
                    if (campo.IsNull())
                        return;
                    // Example: 1234.5 formats as "1.234,50", the group dot is removed to give
                    // "1234,50", and display adds the sign: "1234,50%".
                    texto = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(campo.AsFloat(), 'f', 2);
                    texto.remove(QLatin1Char('.'));
                    if (exibe)
                        texto += QLatin1Char('%');
                };
            // Other telephones show through the mask their length asks for; they are typed as digits.
            if (&ds == &TbTContCli)
                ds[QStringLiteral("Numero")].OnGetText = [](db::Field& campo, QString& texto, bool exibe) {
                    // Only the display goes through NumeroTelefone; editing shows the stored
                    // digits as they are.
                    texto = exibe ? NumeroTelefone(campo.AsString()) : campo.AsString();
                };
        };
    }
    // Outside the transaction: a change there does not put the company in edit.
    TbCliAdReg.AfterInsert = [this](db::DataSet& ds) {
        // The company is not switched into edit here, unlike the details' insert hook.
        ds[QStringLiteral("CodCli")].SetAsInteger(tabela()[QStringLiteral("CodCli")].AsInteger());
    };
    // Contacts come only from "Novo": moving past the last grid row adds nothing.
    TbTContCli.BeforeInsert = [this](db::DataSet&) {
        // inserindoContato_ is set only around the "Novo" action; any other insert, such as the
        // grid's append past its last row, is stopped by the abort.
        if (!inserindoContato_)
            throw ui::Abort();
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
    };
    TbTContCli.BeforePost = [this](db::DataSet& ds) {
        // A type of zero or less counts as missing; the focus goes to the phone grid before the
        // message.
        if (ds[QStringLiteral("TContato")].AsInteger() <= 0) {
            DBGridCliTFone->setFocus();
            sessao().Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do tipo telefone"));
        }
        // The grid posts on its own when the row changes: the repeated type is caught before the engine's key.
        const QVariant tipo = ds[QStringLiteral("TContato")].Value();
        // Only a new row or a changed type is checked, so posting an edit that kept its type does
        // not find the row itself.
        const bool mudou = ds.State() == db::dsInsert || ds[QStringLiteral("TContato")].OldValue() != tipo;
        // The query reads the database, so it sees the types already posted for this company,
        // provisional code included.
        if (mudou && !sessao()
                           .Banco()
                           .select(QStringLiteral("SELECT 1 FROM TCONTCLI WHERE CodCli = ? AND TContato = ?"),
                                   {ds[QStringLiteral("CodCli")].Value(), tipo})
                           .rows.isEmpty())
            sessao().Msg().MsgAbortaUsuario(u("este telefone já existe, selecione outro."));
    };
}

void TFrmClientes::abreDetalhes(int codigo) {
    for (db::Table* t : TabelasDaEmpresa()) {
        // A table with typed, unposted rows keeps its current range, so the typing is not lost
        // when the company is re-ranged.
        if (pendente(*t))
            continue;
        if (!t->Active())
            t->Open();
        // The reports shown are the company's own; its workplaces' belong to the workplace form.
        if (t == &TbCliLaudo)
            t->SetRange({codigo, 0}, {codigo, 0});
        else
            t->SetRange({codigo}, {codigo});
    }
    // CliAdReg follows the same company code but is ranged separately, since it is handled outside
    // the details' list.
    abreCliAdReg(codigo);
}

void TFrmClientes::abreCliAdReg(int codigo) {
    // A pending label row keeps its range, as the details do.
    if (pendente(TbCliAdReg))
        return;
    if (!TbCliAdReg.Active())
        TbCliAdReg.Open();
    TbCliAdReg.SetRange({codigo}, {codigo});
}

// The label flag is written on the alias, at once. Set on a company that had no CliAdReg row, it may meet the row
// another workstation wrote meanwhile (a billing acceptance writes it at the company's first bill): the form has
// shown no row since it opened. What the clerk set (the fields set on the new row) then goes onto that row, and
// the rest of it stays as the acceptance wrote it; an edited row already writes only the fields that changed.
void TFrmClientes::postaCliAdReg() {
    if (TbCliAdReg.State() == db::dsInsert) {
        // The code already set on the new row: for a new company GravaCliente has put the real
        // number here before this runs.
        const int codigo = TbCliAdReg[QStringLiteral("CodCli")].AsInteger();
        const bool existe = !sessao()
                                 .Banco()
                                 .select(QStringLiteral("SELECT 1 FROM CliAdReg WHERE CodCli = ?"), {codigo})
                                 .rows.isEmpty();
        if (existe) {
            QList<std::pair<QString, QVariant>> digitados;
            // Collects every non-null stored field except the key: these are the values the clerk
            // set on the new row.
            for (db::Field* f : TbCliAdReg.Fields())
                if (f->FieldKind() == db::fkData && f->FieldName() != QLatin1String("CodCli") && !f->IsNull())
                    digitados.append({f->FieldName(), f->Value()});
            // The order matters: cancel drops the insert, refresh reloads the range so the other
            // station's row is present, edit opens it, and only then are the typed values put
            // back.
            TbCliAdReg.Cancel();
            TbCliAdReg.Refresh();
            TbCliAdReg.Edit();
            for (const auto& [campo, valor] : digitados)
                TbCliAdReg[campo].SetValue(valor);
        }
    }
    // Posts either the plain insert, an edited row, or the other station's row carrying the typed
    // fields.
    TbCliAdReg.Post();
}

void TFrmClientes::MontaControles() {
    // The controls are made from the fields: the tables are open (the details on no company yet).
    if (!tabela().Active())
        tabela().Open();
    if (!sessao().TbTcontato.Active())
        sessao().TbTcontato.Open();
    // The lookups' source tables must be open for the lookup fields to resolve.
    for (db::Table* t : {&sessao().Catalogos().TbExames, &sessao().TbUsuarios, &TbEngenhAux})
        if (!t->Active())
            t->Open();
    // Ranging on code 0 leaves the details open with their fields, which the controls are built
    // from.
    abreDetalhes(0);
    auto* layout = new QVBoxLayout(Painel());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u("Código"), Painel()));
    EdCodCli = ui::displayEdit(QStringLiteral("EdCodCli"), Painel());
    EdCodCli->setMaximumWidth(90);
    topo->addWidget(EdCodCli);
    topo->addStretch(1);
    layout->addLayout(topo);
    PageCCliente = new ui::PageControl(Painel());
    PageCCliente->setObjectName(QStringLiteral("PageCCliente"));
    layout->addWidget(PageCCliente, 1);
    // The page order sets the indices PageCClienteChange tests: 2 contract, 3 financial, 4
    // reports, 5 complement, 6 planning, 7 employees.
    const char* paginas[] = {"Geral",     "Detalhe",     "Contrato", "Financeiro", "Laudos", "Complemento",
                             "Planejamento Vovezedezir", "Funcionários", "&Relatórios"};
    for (const char* p : paginas)
        PageCCliente->AddPage(u(p));
    montaGeral(PageCCliente->Page(0));
    montaDetalhe(PageCCliente->Page(1));
    montaContrato(PageCCliente->Page(2));
    montaFinanceiro(PageCCliente->Page(3));
    montaLaudos(PageCCliente->Page(4));
    montaComplemento(PageCCliente->Page(5));
    montaPlanejamento(PageCCliente->Page(6));
    montaFuncionarios(PageCCliente->Page(7));
    montaRelatorios(PageCCliente->Page(8));
    // Page changes run the rights checks and each page's entry code.
    on(PageCCliente, &QTabWidget::currentChanged, &TFrmClientes::PageCClienteChange);
    resize(900, 640);
}

void TFrmClientes::FormShow() {
    common::Sessao& s = sessao();
    db::Table& cli = tabela();
    if (cli.State() != db::dsInsert) {
        // Tag 1 marks a company that already has its number; GravaCliente renumbers only when Tag
        // is 0.
        Tag = 1;
        EdCodCli->setText(cli[QStringLiteral("CodCli")].AsString());
        abreDetalhes(cli[QStringLiteral("CodCli")].AsInteger());
        protegeRazao(true);
    } else {
        Tag = 0;
        // The provisional code goes into CodCli so details inserted before the first save carry
        // it.
        provisorio_ = ReservaCodigoProvisorio(s.Banco(), s.Relogio().now().time());
        cli[QStringLiteral("CodCli")].SetAsInteger(provisorio_);
        // The next sequence number is only shown here (false); GravaCliente takes it for good with
        // true, and it may differ by then.
        EdCodCli->setText(QString::number(common::NroSeqAtual(s, QStringLiteral("CodCli"), false)));
        const std::pair<const char*, const char*> padroes[] = {
            {"TipoEmpresa", "0"},  {"AssMedCoord", "1"},   {"AssMedExam", "1"},      {"AssEngenh", "1"},
            {"DtaInicioPPP", "0"}, {"ResultExPPP", "1"},   {"DscFuncaoPPP", "0"},    {"DiasUteis", "0"},
            {"TipoVencimento", "0"}, {"NMensalExOcup", "0"}, {"NMensalExComp", "0"}, {"NMensalAdCobr", "0"},
            {"CobrExInclui", "3"}, {"CobrExSemResult", "0"}, {"Status", "0"},        {"TipoContrato", "0"},
            {"ExAd", "1"},         {"ExDe", "1"},          {"ExMF", "1"},            {"ExPe", "1"},
            {"ExRT", "1"},         {"CobrExAd", "1"},      {"CobrExDe", "1"},        {"CobrExMF", "1"},
            {"CobrExPe", "1"},     {"CobrExRT", "1"},      {"PPRA", "0"},            {"CobrPPRA", "0"},
            {"PPP", "1"},          {"CobrPPP", "0"},       {"TipoCobrFunc", "1"},    {"TipoTabDesc", "0"},
            {"AdExcedDesc", "1"},  {"TipoImpresso", "0"},  {"BoletoImpressao", "0"}, {"TaxaBanco", "1"},
            {"RetemContrib", "1"}, {"RetemISS", "1"},      {"RetemIR", "1"},
        };
        // Defaults are written as strings and the field converts each one to its type.
        for (const auto& [campo, valor] : padroes)
            cli[QString::fromLatin1(campo)].SetAsString(QString::fromLatin1(valor));
        for (const char* zero : {"VlrExAd", "VlrExDe", "VlrExMF", "VlrExPe", "VlrExRT", "VlrPPRA", "ParcelaPPRA",
                                 "VlrPPP", "VlrCobrado", "VlrAvaliacao", "QtdeFContrato"})
            cli[QString::fromLatin1(zero)].SetAsInteger(0);
        cli[QStringLiteral("DiaVencimento")].SetAsInteger(1);
        // The new company's details are ranged on the provisional code, so none of another
        // company's rows show.
        abreDetalhes(provisorio_);
        // The admin row is inserted at once; its insert hook leaves the company as it is, since
        // the company is in insert, not browse.
        TbCliAdAdm.Insert();
        const std::pair<const char*, const char*> padroesAdm[] = {
            {"CustoPPRA", "1"}, {"Reajuste", "0"}, {"PlanejOcup", "0"}, {"PlanejOcupBloq", "1"}};
        for (const auto& [campo, valor] : padroesAdm)
            TbCliAdAdm[QString::fromLatin1(campo)].SetAsString(QString::fromLatin1(valor));
        for (const char* zero : {"QtdeFLPPRA", "QtdeFCPPRA", "VlrCustoPPRA", "PctReajuste"})
            TbCliAdAdm[QString::fromLatin1(zero)].SetAsInteger(0);
        TbCliAdAdm[QStringLiteral("CodCli")].SetAsInteger(provisorio_);
        TbCliAdAdm[QStringLiteral("CodAtendente")].SetAsInteger(
            s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
        // A document handed over by the caller fills the new company once and is then dropped, so
        // the next new company starts blank.
        if (s.DoctoNovo) {
            if (!s.DoctoNovo->numero.isEmpty())
                cli[QStringLiteral("NroDocto")].SetAsString(s.DoctoNovo->numero);
            cli[QStringLiteral("TipoDocto")].SetAsString(QString::number(s.DoctoNovo->tipo));
            s.DoctoNovo.reset();
        }
        protegeRazao(false);
        BtDesprotegeRazao->setEnabled(false);
    }
    // The base show runs after the defaults, so it works on the filled row.
    FormCadastro::FormShow();
    aplicaTipoDocto(cli[QStringLiteral("TipoDocto")].AsString().toInt());
    // The number at opening: verificaDocumento skips its checks while the number is unchanged.
    doctoAbertura_ = cli[QStringLiteral("NroDocto")].AsString();
    tipoLembrado_ = cli[QStringLiteral("TipoDocto")].AsString().toInt();
    doctoLembrado_ = doctoAbertura_;
    if (!cli[QStringLiteral("CodPrestadora")].IsNull()) {
        // The exit routines fill the names shown beside stored codes; an abort from them is
        // swallowed so a bad stored code does not block opening.
        try {
            DBEdCodPrestadoraExit();
        } catch (const ui::Abort&) {
        }
    }
    if (!TbCliAdAdm[QStringLiteral("CodRespCad")].IsNull()) {
        try {
            DBEdCodRespCadExit();
        } catch (const ui::Abort&) {
        }
    }
    cnaeAbertura_ = cli[QStringLiteral("CodCNAE")].AsString();
    MostraCNAE();
    leUltimaCobranca();
    AtualizaDatasPPRA();
    AtualizaDatasPCMSO();
    PageCCliente->SetActivePageIndex(0);
    focaPrimeiroControle();
}

// The form opens on the first control of its first page that takes typing (the name of a new company), so the
// first keys typed are not lost nor a space taken as "&Confirma".
void TFrmClientes::focaPrimeiroControle() {
    QWidget* pagina = PageCCliente->Page(0);
    // The walk follows the focus chain from the page and stops when it returns to the page or runs
    // out.
    for (QWidget* w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain()) {
        // Skipped: widgets outside the first page, disabled ones, ones without tab focus and any
        // button.
        if (!pagina->isAncestorOf(w) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
            qobject_cast<QAbstractButton*>(w))
            continue;
        w->setFocus();
        return;
    }
}

const db::DataSet* TFrmClientes::Pendente() {
    // The company itself comes first; otherwise the first pending detail in TabelasDaEmpresa order
    // is reported.
    if (const db::DataSet* empresa = FormCadastro::Pendente())
        return empresa;
    for (db::Table* t : TabelasDaEmpresa())
        if (pendente(*t))
            return t;
    return nullptr;
}

void TFrmClientes::FormClose() {
    // Every detail's typing goes (a pending company's after-cancel then rolls back what they had posted).
    for (db::Table* t : TabelasDaEmpresa()) {
        if (pendente(*t)) {
            try {
                t->Cancel();
            } catch (...) {
                os::logSwallowed("cancelling a company detail left in edit as the company form closed");
            }
        }
    }
    // The label flag of a company never saved goes with it.
    if (pendente(TbCliAdReg)) {
        try {
            TbCliAdReg.Cancel();
        } catch (...) {
            os::logSwallowed("cancelling the company's billing row left in edit as the form closed");
        }
    }
    // The base close runs after the details were cancelled, so their typing is gone before the
    // company's own handling.
    FormCadastro::FormClose();
    try {
        // The transfer work table is emptied after the base close, in its own try so a failure
        // does not stop the closing.
        ApagaTransfFunc();
    } catch (...) {
        os::logSwallowed("emptying the company's employee transfer work table as its form closed");
    }
    QList<db::Table*> tabelas = TabelasDaEmpresa();
    tabelas << &TbCliAdReg << &TbCNAESubAux << &TbEngenhAux;
    for (db::Table* t : tabelas) {
        try {
            t->Close();
        } catch (...) {
            os::logSwallowed("closing the company form's tables as it closed");
        }
    }
    try {
        QryMatriz.Close();
        // The shared tables lose the filters the pages put on them.
        for (db::Table* t : {&sessao().TbUsuarios, &sessao().TabUsuariosAux, &sessao().Catalogos().TbExames}) {
            t->SetFiltered(false);
            t->SetFilter(QString());
        }
        // The workplace table's range is cleared only when it is open.
        if (sessao().Cadastros().TbPostoTra.Active())
            sessao().Cadastros().TbPostoTra.CancelRange();
    } catch (...) {
        os::logSwallowed("clearing the filters the company form put on shared tables");
    }
    if (provisorio_ < 0) {
        try {
            LiberaCodigoProvisorio(sessao().Banco(), provisorio_);
        } catch (...) {
            os::logSwallowed("releasing a new company's provisional number as its form closed");
        }
        // Zeroed so the destructor does not release the same code a second time.
        provisorio_ = 0;
    }
}

void TFrmClientes::PageCClienteChange(int pagina) {
    common::Sessao& s = sessao();
    // Closed on every page but the financial one, so it is read afresh each time that page is
    // entered.
    if (pagina != 3)
        QryMatriz.Close();
    // The contract page needs a provider: the form goes back to the first page before refusing.
    if (pagina == 2 && tabela()[QStringLiteral("CodPrestadora")].AsString().trimmed().isEmpty()) {
        PageCCliente->SetActivePageIndex(0);
        s.Msg().MsgAbortaUsuario(u("para efetuar alterações no Contrato é necessário informar a prestadora"));
    }
    // Each guarded page maps to the user-table field that holds its right; pages 0, 1, 3 and 8
    // have none.
    const char* direito = pagina == 2                 ? "CContratoClientes"
                          : pagina == 4 || pagina == 5 ? "CLaudosClientes"
                          : pagina == 6                ? "CPCMSOClientes"
                          : pagina == 7                ? "CFunciona"
                                                       : nullptr;
    if (direito) {
        const bool pode = common::VerificaPermissao(s.Msg(), s.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                                    s.TbUsuarioConect[QString::fromLatin1(direito)],
                                                    common::SomenteLer, false, false);
        if (!pode) {
            // Disabled, not removed: the other tabs stay where the user sees them.
            PageCCliente->setTabEnabled(pagina, false);
            PageCCliente->SetActivePageIndex(0);
            s.Msg().MsgAbortaUsuario(u("você não está habilitado(a) para executar esta opcão."));
        }
    }
    // The entry routines run only after the provider and rights checks above.
    switch (pagina) {
    case 1:
        EntraDetalhe();
        break;
    case 2:
        EntraContrato();
        break;
    case 3:
        EntraFinanceiro();
        break;
    case 4:
        EntraLaudos();
        break;
    case 5:
        EntraComplemento();
        break;
    case 6:
        EntraPlanejamento();
        break;
    case 7:
        EntraFuncionarios();
        break;
    case 8:
        EntraRelatorios();
        break;
    default:
        break;
    }
}

void TFrmClientes::verificaDias(const QString& vencimento, const QString& fechamento) {
    // Each refusal first focuses and selects its own edit, so the user lands on the day to
    // correct; the due day is checked before the closing day.
    if (!diaValido(vencimento)) {
        DBEdDiaVencimento->setFocus();
        DBEdDiaVencimento->selectAll();
        sessao().Msg().MsgAbortaUsuario(u("dia do vencimento inválido. Favor verificar !"));
    }
    if (!diaValido(fechamento)) {
        DBEdDiaFechamento->setFocus();
        DBEdDiaFechamento->selectAll();
        sessao().Msg().MsgAbortaUsuario(u("dia do fechamento inválido. Favor verificar !"));
    }
}

// The edits hand their text to the field after this runs: the check reads what they show. A refusal puts the
// focus back on its edit, which is the other edit's exit: that one waits for this one, so one exit shows one
// message.
void TFrmClientes::DBEdDiaVencimentoExit() {
    // verificandoDias_ blocks the re-entry that the focus change of a refusal would cause; the
    // scope guard clears it even when the check throws.
    if (verificandoDias_)
        return;
    verificandoDias_ = true;
    const auto fim = qScopeGuard([this] { verificandoDias_ = false; });
    verificaDias(DBEdDiaVencimento->text(), DBEdDiaFechamento->text());
}

void TFrmClientes::ValidaCliente() {
    common::Sessao& s = sessao();
    db::Table& cli = tabela();
    // Text made only of spaces counts as empty.
    const auto vazio = [](const db::Field& f) { return f.AsString().trimmed().isEmpty(); };
    const auto obriga = [&](const db::Field& f, QWidget* controle, const char* palavras) {
        if (!vazio(f))
            return;
        if (controle)
            controle->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento ") + u(palavras));
    };
    obriga(cli[QStringLiteral("Nome")], DBEdNome, "do Nome da Empresa.");
    // A Status other than "0" needs only the provider; "0" needs the full address, the provider
    // and the CNAE.
    if (cli[QStringLiteral("Status")].AsString() != QLatin1String("0")) {
        if (vazio(cli[QStringLiteral("CodPrestadora")]))
            PageCCliente->SetActivePageIndex(0);
        obriga(cli[QStringLiteral("CodPrestadora")], DBEdCodPrestadora, "da Prestadora");
    } else {
        // The address fields checked are the ones the address edits show.
        db::DataSet& endereco = sufixoEndereco_ == QLatin1String("_C") ? static_cast<db::DataSet&>(TbCliAdAdm) : cli;
        const auto campo = [&](const char* nome) -> db::Field& {
            return endereco[QString::fromLatin1(nome) + sufixoEndereco_];
        };
        const bool falta = vazio(campo("Endereco")) || vazio(campo("Bairro")) || vazio(campo("Cidade")) ||
                           vazio(campo("Cep")) || vazio(cli[QStringLiteral("CodPrestadora")]) ||
                           vazio(cli[QStringLiteral("CodCNAE")]);
        // The first page is brought up once, before the first missing field's message, so its edit
        // can take the focus.
        if (falta)
            PageCCliente->SetActivePageIndex(0);
        obriga(campo("Endereco"), DBEdEndereco, "do Endereço.");
        obriga(campo("Bairro"), DBEdBairro, "do Bairro.");
        obriga(campo("Cidade"), DBEdCidade, "da Cidade.");
        obriga(campo("Cep"), DBEdCep, "do CEP.");
        obriga(cli[QStringLiteral("CodPrestadora")], DBEdCodPrestadora, "da Prestadora.");
        obriga(cli[QStringLiteral("CodCNAE")], DBEdCodCNAE, "do CNAE.");
    }
    // Enter confirms without leaving the day edits: their checks run here too.
    verificaDias(cli[QStringLiteral("DiaVencimento")].AsString(), cli[QStringLiteral("DiaFechamento")].AsString());
    // Only while the company is being edited: a provider other than 1 loses due day and account,
    // and its contract quantity and charged value go to zero.
    if (cli[QStringLiteral("CodPrestadora")].AsInteger() != 1 && pendente(cli)) {
        cli[QStringLiteral("DiaVencimento")].Clear();
        cli[QStringLiteral("CodCtaInt")].Clear();
        cli[QStringLiteral("QtdeFContrato")].SetAsInteger(0);
        cli[QStringLiteral("VlrCobrado")].SetAsInteger(0);
    }
}

void TFrmClientes::verificaDocumento() {
    common::Sessao& s = sessao();
    db::Table& cli = tabela();
    const int tipo = cli[QStringLiteral("TipoDocto")].AsString().toInt();
    const TipoDocto& t = tipoDe(tipo);
    // Only the digits are compared and checked, so a masked "12.345.678/0001-90" and the bare
    // number are the same.
    const QString numero = common::SoNumeros(cli[QStringLiteral("NroDocto")].AsString());
    // An empty number, the type's all-zero mask or the text unchanged since opening is accepted
    // without checks.
    if (numero.isEmpty() || numero == QLatin1String(t.zeros) || cli[QStringLiteral("NroDocto")].AsString() == doctoAbertura_)
        return;
    // Type 0 is checked as a CPF, type 1 as a CNPJ; other types get only the duplicate check.
    if (tipo == 0 && !s.Msg().ValidaCPF(numero))
        throw ui::Abort();
    if (tipo == 1 && !s.Msg().ValidaCNPJ(numero))
        throw ui::Abort();
    // Another company with the number (the digits are bound, never written into a statement).
    const bool existe = !s.Banco()
                             .select(QStringLiteral("SELECT 1 FROM CLIENTES WHERE NroDocto = ? AND CodCli <> ?"),
                                     {numero, cli[QStringLiteral("CodCli")].AsInteger()})
                             .rows.isEmpty();
    if (existe && !s.Msg().PerguntaUsuario(u("Informamos que este ") + QString::fromLatin1(t.nome) + u(" : ") + numero +
                                           u(" já consta no Sistema. Deseja realmente alterar?")))
        throw ui::Abort();
}

void TFrmClientes::GravaCliente(bool postaEmpresa) {
    common::Sessao& s = sessao();
    db::Table& cli = tabela();
    ValidaCliente();
    // Only a company without its number: Tag becomes 1 below, so a second save does not renumber.
    if (Tag == 0) {
        const int mostrado = EdCodCli->text().toInt();
        const int numero = common::NroSeqAtual(s, QStringLiteral("CodCli"), true);
        // Every detail row written under the provisional code moves to the real number before
        // anything else is posted.
        RenumeraDetalhes(s, TabelasDaEmpresa(), provisorio_, numero);
        // The label flag of a new company waits in the form for its real number.
        if (pendente(TbCliAdReg))
            TbCliAdReg[QStringLiteral("CodCli")].SetAsInteger(numero);
        cli[QStringLiteral("CodCli")].SetAsInteger(numero);
        EdCodCli->setText(QString::number(numero));
        Tag = 1;
        // The code shown was only the next one free: another workstation may have saved a company under it since.
        if (numero != mostrado)
            s.Msg().MsgUsuario(QStringLiteral("o código %1 foi usado por outra estação enquanto esta empresa era "
                                              "preenchida. Esta empresa recebe o código %2.")
                                   .arg(mostrado)
                                   .arg(numero));
    }
    verificaDocumento();
    const int tipoEmpresa = cli[QStringLiteral("TipoEmpresa")].AsString().toInt();
    // Types above 1 need a parent company, and type 3 also drops its account; types 0 and 1 lose
    // any parent code.
    if (tipoEmpresa > 1) {
        if (tipoEmpresa == 3)
            cli[QStringLiteral("CodCtaInt")].Clear();
        if (cli[QStringLiteral("CodMatriz")].AsInteger() <= 0) {
            PageCCliente->SetActivePageIndex(3);
            s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Empresa Matriz"));
        }
    } else if (!cli[QStringLiteral("CodMatriz")].IsNull()) {
        cli[QStringLiteral("CodMatriz")].Clear();
    }
    // "Última cobrança" moved by another workstation since the form read it: refused before anything is posted.
    confereUltimaCobranca();
    cli[QStringLiteral("DtaAlt")].SetAsDateTime(s.Relogio().now());
    cli[QStringLiteral("CodUsuario")].SetAsInteger(s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
    // The invoicing address doubles as the billing one when none was given, whichever route saves the company.
    if (TbCliAdAdm.Active())
        CopiaEnderecoFaturamento(cli, TbCliAdAdm);
    // The contact row goes through PostaContato, so the same checks apply as when it is posted
    // from its own screen.
    if (pendente(TbTContCli))
        PostaContato();
    // A band left without its limit was never entered.
    if (TbCliDesco.State() == db::dsInsert && TbCliDesco[QStringLiteral("Qtde")].IsNull())
        TbCliDesco.Cancel();
    // These posts run in this order, each only when the table is open and has a pending row.
    for (db::Table* t : {&TbCliDesco, &TbCliPPRAP, &TbCliAdAdm, &TbCliAd})
        if (t->Active() && pendente(*t))
            t->Post();
    for (db::Table* t : {&TbCliObs, &TbCliObsC}) {
        if (!t->Active() || !pendente(*t))
            continue;
        // An observation left empty is not kept: a new one is discarded, an existing one has its
        // edit cancelled and the stored row deleted.
        if ((*t)[QStringLiteral("Obs")].AsString().trimmed().isEmpty()) {
            if (t->State() == db::dsInsert)
                t->Cancel();
            else {
                t->Cancel();
                t->Delete();
            }
        } else {
            t->Post();
        }
    }
    // The label row is posted here, after the details, under the number set above.
    if (pendente(TbCliAdReg))
        postaCliAdReg();
    // The details now show the rows under the company's number.
    abreDetalhes(cli[QStringLiteral("CodCli")].AsInteger());
    // VerificaGravacao passes false and leaves the company's post to Grava.
    if (postaEmpresa)
        PostaEmpresa();
}

// "&Confirma": the save, the company's post left to Grava (PostaEmpresa).
void TFrmClientes::VerificaGravacao() { GravaCliente(false); }

}  // namespace registers
