/*
 * Builds and runs the employee register form: a header over a tab control with documents,
 * complement and notes, occupations with PPP, attendance, absenteeism, CATs and additional
 * information, bound to the session's employee table and four detail tables (FuncAd, FuncComp,
 * FuncObs, FuncSTFC) ranged on the employee shown. Hooks set in the constructor put the employee
 * row into edit before any detail row changes, so detail work rides in the employee's edit and is
 * committed with its post. FormShow numbers and seeds a new employee, then fills the header's
 * read-only displays; GravaFuncionario runs VerificaGravacao, which posts the details before the
 * employee. The "Demitido" switch dismisses or undoes a dismissal through undoable steps kept with
 * the transaction they were taken in, so each can be reversed only while that transaction is still
 * open. Occupations are added, edited and deleted through a detail strip and a modal dialog, after
 * checks that read the employee as stored.
 */
#include "registers/UFunciona.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <utility>

#include "care/regras/BlocoAtendimento.h"
#include "care/regras/DemissaoCadastro.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/CampoEndereco.h"
#include "common/FaixaDetalhe.h"
#include "common/Premissa.h"
#include "common/DateHelpers.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/PassoDesfazivel.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/UCalend.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PhoneNumber.h"
#include "platform/ui/WaitCursor.h"
#include "registers/EdicaoPendente.h"
#include "registers/UFuncSTFC.h"
#include "registers/UHistFTransf.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/FuncionaRegras.h"
#include "registers/regras/PremissasCadastro.h"

namespace registers {

namespace {

using common::u;
// Turns the ASCII field, table and value names used below into QString; every name passed here is
// plain Latin-1 text.
QString campoFunciona(const char* s) { return QString::fromLatin1(s); }

// The 27 Brazilian state codes, used both as the shown items and as the stored values of the UF
// combos, so the code itself is written to the field.
const QStringList kEstados = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                              "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

// A data-bound combo: items are what the user sees; when values is empty the combo is left to its
// own default mapping between item and stored value.
ui::DBComboBox* combo(const QString& nome, db::DataSource* fonte, const QString& campo, const QStringList& itens,
                      QWidget* pai, const QStringList& valores = {}) {
    auto* c = new ui::DBComboBox(pai);
    c->setObjectName(nome);
    c->SetItems(itens);
    c->Values = valores;
    c->SetDataSource(fonte);
    c->SetDataField(campo);
    return c;
}

// A label and its control on the next free cell pair of a grid row.
void coloca(QGridLayout* grade, int linha, int& coluna, const QString& rotulo, QWidget* controle, int vao = 1) {
    // An empty caption places only the control, still starting one cell to the right, so the
    // control keeps its column whether or not it is labelled.
    if (!rotulo.isEmpty())
        grade->addWidget(new QLabel(rotulo, controle->parentWidget()), linha, coluna);
    grade->addWidget(controle, linha, coluna + 1, 1, vao);
    // Advances past the label cell and the control's span, e.g. coluna 0 with vao 5 puts the label
    // at 0, the control over 1 to 5, and leaves coluna at 6.
    coluna += 1 + vao;
}

}  // namespace

// The four detail tables use the register's main connection, while the auxiliary posts table uses
// the second one; the attendance data sources wrap the session's shared tables rather than owned
// ones.
TFrmFunciona::TFrmFunciona(ui::Context& context, common::Sessao& sessao)
    : FormCadastro(context, sessao, QStringLiteral("FrmFunciona"), sessao.Cadastros().TbFunciona, u("Funcionário")),
      TbFuncAd(&sessao.DBConecDBVesk), TbFuncComp(&sessao.DBConecDBVesk), TbFuncObs(&sessao.DBConecDBVesk),
      TbFuncSTFC(&sessao.DBConecDBVesk), TbPostoTraAux(&sessao.DBConecDBVesk2), QryFuncAux(&sessao.DBConecDBVesk),
      DtsFuncAd(&TbFuncAd), DtsFuncComp(&TbFuncComp), DtsFuncObs(&TbFuncObs), DtsFuncSTFC(&TbFuncSTFC),
      DtsPostoTraAux(&TbPostoTraAux), DtsExameCli(&sessao.Atendimento().TbExameCli), DtsAbsentei(&sessao.Atendimento().TbAbsentei),
      DtsCat(&sessao.Atendimento().TbCat), DtsPerExamP(&CdsPerExamP), DtsAgRiscoP(&CdsAgRiscoP) {
    Padroes = {.dtaCad = true};
    TbFuncAd.SetTableName(QStringLiteral("FuncAd"));
    TbFuncComp.SetTableName(QStringLiteral("FuncComp"));
    TbFuncObs.SetTableName(QStringLiteral("FuncObs"));
    TbFuncSTFC.SetTableName(QStringLiteral("FuncSTFC"));
    TbFuncSTFC.SetIndexName(QStringLiteral("Index_01"));
    // The occupation grid shows the sector's and function's names beside their codes.
    using T = db::FieldType;
    // FuncSTFC's fields are declared here so the grid's lookup columns can be added on top of
    // them; these seventeen are its stored fields.
    const std::pair<const char*, T> campos[] = {
        {"CodCli", T::Integer},    {"CodFunc", T::Integer},     {"CodPosto", T::Integer},   {"CodSetor", T::Integer},
        {"CodFuncao", T::Integer}, {"DtaInicio", T::Date},      {"DtaFinal", T::Date},      {"CodLocal", T::Integer},
        {"CodCBO", T::Text},       {"RegRevezaX", T::Text},     {"RegRevezaY", T::Text},    {"TipoRegReveza", T::Text},
        {"GFIP", T::Text},         {"CargoChefia", T::Text},    {"PreenchCBO", T::Text},    {"DtaCad", T::Date},
        {"CodUsuario", T::Integer}};
    // Fields absent from this map get QHash's default 0 as their size, which is what the integer
    // and date fields receive.
    const QHash<QString, int> tamanhos{{"CodCBO", 6}, {"RegRevezaX", 2}, {"RegRevezaY", 2}, {"TipoRegReveza", 1},
                                       {"GFIP", 2},   {"CargoChefia", 1}, {"PreenchCBO", 1}};
    for (const auto& [nome, tipo] : campos)
        TbFuncSTFC.AddField(campoFunciona(nome), tipo, tamanhos.value(campoFunciona(nome)));
    // Calculated columns: the sector's and the function's Descricao fetched from the catalog
    // tables by the occupation's own CodSetor and CodFuncao, 35 and 45 characters wide.
    TbFuncSTFC.AddLookupField(QStringLiteral("Setor"), T::Text, 35, sessao.Catalogos().TbSetores, QStringLiteral("CodSetor"),
                              QStringLiteral("CodSetor"), QStringLiteral("Descricao"));
    TbFuncSTFC.AddLookupField(u("Funcao"), T::Text, 45, sessao.Catalogos().TbFuncoes, QStringLiteral("CodFuncao"),
                              QStringLiteral("CodFuncao"), QStringLiteral("Descricao"));
    TbFuncSTFC.FieldByName(QStringLiteral("Funcao")).SetDisplayLabel(u("Função"));
    TbPostoTraAux.SetTableName(QStringLiteral("PostoTra"));
    TbPostoTraAux.SetIndexFieldNames(QStringLiteral("CodCli;Nome"));
    // The posts table follows the employee table's current CodCli through master-detail, so it
    // lists only the current company's posts, ordered by name.
    TbPostoTraAux.SetMasterSource(&sessao.Cadastros().DtsFunciona);
    TbPostoTraAux.SetMasterFields(QStringLiteral("CodCli"));
    // Hooks are installed before any of these tables is opened, so the first edit of a detail row
    // already goes through them.
    ligaTabelas();
}

// Pending rows are cancelled before closing, and each table is handled alone with its failure
// logged, since a destructor must not throw and one table's error must not leave the others open.
TFrmFunciona::~TFrmFunciona() {
    for (db::Table* t : tabelasDoFuncionario()) {
        try {
            if (pendente(*t))
                t->Cancel();
            t->Close();
        } catch (...) {
            os::logSwallowed("closing the employee's tables in the form's destructor");
        }
    }
}

// The four tables ranged on the employee and saved with him; the order is the order in which they
// are opened, cancelled and closed everywhere below.
QList<db::Table*> TFrmFunciona::tabelasDoFuncionario() { return {&TbFuncAd, &TbFuncComp, &TbFuncObs, &TbFuncSTFC}; }

// A change in one of the employee's rows first puts the employee in edit (rights, lock, transaction); a post
// only flushes, the commit comes with the employee's post.
void TFrmFunciona::ligaTabelas() {
    for (db::Table* t : tabelasDoFuncionario()) {
        // Putting the employee into edit is what takes the register's rights, lock and
        // transaction, so a detail change refused there never reaches the detail row.
        t->BeforeEdit = t->BeforeInsert = t->BeforeDelete = [this](db::DataSet&) {
            if (tabela().State() == db::dsBrowse)
                tabela().Edit();
        };
        // After each detail post or delete the change is handed to SalvaAlteracoes with the
        // dataset, leaving the commit to the employee's own post.
        t->AfterPost = t->AfterDelete = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
        // A cancelled detail edit re-reads its rows so the grid and edits show the stored values
        // again.
        t->AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
        // A new detail row takes the employee's two key fields, which are also the range
        // abreTabelas sets, so the row stays visible in its range.
        t->AfterInsert = [this](db::DataSet& ds) {
            ds[QStringLiteral("CodCli")].SetAsInteger(tabela()[QStringLiteral("CodCli")].AsInteger());
            ds[QStringLiteral("CodFunc")].SetAsInteger(tabela()[QStringLiteral("CodFunc")].AsInteger());
        };
    }
    // Editing an existing occupation needs the occupations' edit right.
    TbFuncSTFC.BeforeEdit = [this](db::DataSet&) {
        common::Sessao& s = sessao();
        // This handler replaces the loop's BeforeEdit for occupations only, so it repeats the step
        // that puts the employee into edit after checking the occupations' edit right.
        common::VerificaPermissao(s.Msg(), s.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                  s.TbUsuarioConect[QStringLiteral("CFuncSTFC")], common::LerEditar, true, true);
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
    };
    // Set after the loop so they replace its generic AfterInsert for these two tables; besides the
    // two keys they seed Deficiencia and GrauInstrucao with "0".
    TbFuncAd.AfterInsert = [this](db::DataSet& ds) {
        ds[QStringLiteral("CodCli")].SetAsInteger(tabela()[QStringLiteral("CodCli")].AsInteger());
        ds[QStringLiteral("CodFunc")].SetAsInteger(tabela()[QStringLiteral("CodFunc")].AsInteger());
        ds[QStringLiteral("Deficiencia")].SetAsString(QStringLiteral("0"));
    };
    TbFuncComp.AfterInsert = [this](db::DataSet& ds) {
        ds[QStringLiteral("CodCli")].SetAsInteger(tabela()[QStringLiteral("CodCli")].AsInteger());
        ds[QStringLiteral("CodFunc")].SetAsInteger(tabela()[QStringLiteral("CodFunc")].AsInteger());
        ds[QStringLiteral("GrauInstrucao")].SetAsString(QStringLiteral("0"));
    };
}

// The employee's rows, ranged on the employee shown (nothing yet for a new one without its number).
void TFrmFunciona::abreTabelas() {
    // The key is read from the employee row as it stands, so on a new employee it must be called
    // after the number is drawn, as FormShow does.
    const QVariantList chave{tabela()[QStringLiteral("CodCli")].AsInteger(),
                             tabela()[QStringLiteral("CodFunc")].AsInteger()};
    for (db::Table* t : tabelasDoFuncionario()) {
        // A table with an unsaved row is left alone, so re-ranging never discards what the user is
        // typing.
        if (pendente(*t))
            continue;
        if (!t->Active())
            t->Open();
        // Equal lower and upper bounds on CodCli and CodFunc keep exactly this employee's rows.
        t->SetRange(chave, chave);
    }
}

void TFrmFunciona::MontaControles() {
    common::Sessao& s = sessao();
    if (!tabela().Active())
        tabela().Open();
    // The catalogs back the occupation grid's Setor and Funcao lookups and the header's sector and
    // function descriptions.
    for (db::Table* t : {&s.Catalogos().TbSetores, &s.Catalogos().TbFuncoes})
        if (!t->Active())
            t->Open();
    // The details are opened before any control is bound to their data sources.
    abreTabelas();
    auto* layout = new QVBoxLayout(Painel());
    layout->setContentsMargins(0, 0, 0, 0);
    // The header is added to the vertical layout installed on the panel just above, which
    // montaCabecalho reaches through the panel's layout.
    montaCabecalho(Painel());
    PageCFunc = new ui::PageControl(Painel());
    PageCFunc->setObjectName(QStringLiteral("PageCFunc"));
    layout->addWidget(PageCFunc, 1);
    // The page order is fixed: PageCFuncChange switches on these indices, from 0 for personal data
    // to 6 for additional information.
    for (const char* p : {"Informações Pessoais", "Ocupações e PPP", "Atendimento", "Audiometria",
                          "Controle Absenteísmo", "CATs", "Informações Adicionais"})
        PageCFunc->AddPage(u(p));
    montaPessoal(PageCFunc->Page(0));
    montaOcupacoes(PageCFunc->Page(1));
    montaAtendimento(PageCFunc->Page(2));
    montaAbsenteismo(PageCFunc->Page(4));
    montaCats(PageCFunc->Page(5));
    montaInformacoes(PageCFunc->Page(6));
    // Page 3 gets no content here and is hidden, so PageCFuncChange has no case for it.
    PageCFunc->SetTabVisible(3, false);
    // Connected only once every page exists, since the handler works on page indices.
    on(PageCFunc, &QTabWidget::currentChanged, &TFrmFunciona::PageCFuncChange);
    resize(860, 640);
}

void TFrmFunciona::montaCabecalho(QWidget* painel) {
    auto* grade = new QGridLayout;
    // Relies on MontaControles having installed a QVBoxLayout on this panel before calling.
    static_cast<QVBoxLayout*>(painel->layout())->addLayout(grade);
    int c = 0;
    DBEdCodFunc = new ui::DBEdit(&DtsTabela, QStringLiteral("CodFunc"), painel);
    DBEdCodFunc->setObjectName(QStringLiteral("DBEdCodFunc"));
    DBEdCodFunc->setMaximumWidth(80);
    // The employee's code is shown but not typed; FormShow draws it for a new employee.
    common::HabilitaDBEdit(DBEdCodFunc, false);
    coloca(grade, 0, c, u("Código"), DBEdCodFunc);
    DBEdNome = new ui::DBEdit(&DtsTabela, QStringLiteral("Nome"), painel);
    DBEdNome->setObjectName(QStringLiteral("DBEdNome"));
    DBEdNome->UpperCase = true;
    // The name takes five cells, so it reaches as far as the widest header row below.
    coloca(grade, 0, c, u("Nome"), DBEdNome, 5);
    c = 0;
    DBEdNroRG = new ui::DBEdit(&DtsTabela, QStringLiteral("NroRG"), painel);
    DBEdNroRG->setObjectName(QStringLiteral("DBEdNroRG"));
    // Only digits and letters: an RG is compared as typed.
    DBEdNroRG->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")),
                                                            DBEdNroRG));
    coloca(grade, 1, c, u("Nº R.G"), DBEdNroRG);
    DBEdRGOrgaoExp = new ui::DBEdit(&DtsFuncAd, QStringLiteral("RGOrgaoExp"), painel);
    DBEdRGOrgaoExp->setObjectName(QStringLiteral("DBEdRGOrgaoExp"));
    DBEdRGOrgaoExp->setToolTip(u("Orgão Expedidor"));
    DBEdRGOrgaoExp->UpperCase = true;
    DBEdRGOrgaoExp->setMaximumWidth(60);
    coloca(grade, 1, c, u("Orgão Exp."), DBEdRGOrgaoExp);
    // Items and values are the same state codes, so the field stores the code shown.
    ComboBRGUF = combo(QStringLiteral("ComboBRGUF"), &DtsFuncAd, QStringLiteral("RGUF"), kEstados, painel, kEstados);
    coloca(grade, 1, c, u("UF"), ComboBRGUF);
    c = 0;
    DBEdCodSetor = new ui::DBEdit(&DtsTabela, QStringLiteral("CodSetor"), painel);
    DBEdCodSetor->setObjectName(QStringLiteral("DBEdCodSetor"));
    DBEdCodSetor->setMaximumWidth(80);
    // Sector and function codes are read-only here; the header only shows the employee's current
    // occupation.
    common::HabilitaDBEdit(DBEdCodSetor, false);
    coloca(grade, 2, c, u("Setor"), DBEdCodSetor);
    EdDscSetor = ui::displayEdit(QStringLiteral("EdDscSetor"), painel);
    // After coloca, c is 2, so the description starts beside the code and spans five cells.
    grade->addWidget(EdDscSetor, 2, c, 1, 5);
    c = 0;
    DBEdCodFuncao = new ui::DBEdit(&DtsTabela, QStringLiteral("CodFuncao"), painel);
    DBEdCodFuncao->setObjectName(QStringLiteral("DBEdCodFuncao"));
    DBEdCodFuncao->setMaximumWidth(80);
    common::HabilitaDBEdit(DBEdCodFuncao, false);
    coloca(grade, 3, c, u("Função"), DBEdCodFuncao);
    EdDscFuncao = ui::displayEdit(QStringLiteral("EdDscFuncao"), painel);
    grade->addWidget(EdDscFuncao, 3, c, 1, 5);
    c = 0;
    EdEmpresa = ui::displayEdit(QStringLiteral("EdEmpresa"), painel);
    // Row 4 trace: label at 0, company over 1 to 3, c becomes 4, so the CNPJ label sits at 4 and
    // its edit at 5.
    coloca(grade, 4, c, u("Empresa"), EdEmpresa, 3);
    EdNroDocto = ui::displayEdit(QStringLiteral("EdNroDocto"), painel);
    coloca(grade, 4, c, u("Nº do CNPJ"), EdNroDocto);
    c = 0;
    EdFoneEmpresa = ui::displayEdit(QStringLiteral("EdFoneEmpresa"), painel);
    coloca(grade, 5, c, u("Telefone"), EdFoneEmpresa);
    // Column 3 takes spare width, so the name and company edits stretch while the code edits stay
    // narrow.
    grade->setColumnStretch(3, 1);
}

void TFrmFunciona::montaPessoal(QWidget* pagina) {
    auto* l = new QVBoxLayout(pagina);
    PageCPessoal = new ui::PageControl(pagina);
    PageCPessoal->setObjectName(QStringLiteral("PageCPessoal"));
    l->addWidget(PageCPessoal);
    QWidget* geral = PageCPessoal->AddPage(u("Documentos"));
    QWidget* complemento = PageCPessoal->AddPage(u("Complemento"));
    QWidget* obs = PageCPessoal->AddPage(u("Observação"));

    auto* grade = new QGridLayout(geral);
    int linha = 0;
    int c = 0;
    // Captures linha and c by reference, so each call places its cell on the current row and moves
    // the caller's column on, as coloca does.
    const auto data = [&](db::DataSource* fonte, const char* campo, const char* nome, const char* rotulo,
                          QPushButton** calend, const char* nomeCalend) {
        auto* e = new ui::DBEdit(fonte, campoFunciona(campo), geral);
        e->setObjectName(campoFunciona(nome));
        e->SetControlMask(QStringLiteral("99/99/9999;1; "));  // typed as every date edit: digits into dd/mm/yyyy
        e->setFixedWidth(100);
        // The date and its calendar button share one cell.
        auto* celula = new QWidget(geral);
        auto* h = new QHBoxLayout(celula);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(e);
        // A null button pointer builds the date edit alone, used for dates this form never lets
        // the user type.
        if (calend) {
            *calend = ui::namedButton(u("Calend"), campoFunciona(nomeCalend), celula);
            h->addWidget(*calend);
        }
        h->addStretch(1);
        coloca(grade, linha, c, u(rotulo), celula);
        return e;
    };
    // Row 0 trace: birth date at 0 to 1, age at 2 to 3, months at 4 to 5.
    DBEdDtaNasc = data(&DtsTabela, "DtaNasc", "DBEdDtaNasc", "Dt.Nascimento", &BtnCalendNasc, "BtnCalendNasc");
    EdIdade = ui::displayEdit(QStringLiteral("EdIdade"), geral);
    EdIdade->setMaximumWidth(40);
    coloca(grade, linha, c, u("Idade"), EdIdade);
    EdMeses = ui::displayEdit(QStringLiteral("EdMeses"), geral);
    EdMeses->setMaximumWidth(40);
    coloca(grade, linha, c, u("Meses"), EdMeses);
    ++linha;
    c = 0;
    DBEdDtaAdm = data(&DtsTabela, "DtaAdm", "DBEdDtaAdm", "Dt.Admissão", &BtnCalendAdm, "BtnCalendAdm");
    // Dismissal and leaving dates get no calendar and are made read-only below; they change only
    // through the "Demitido" switch.
    DBEdDtaDem = data(&DtsTabela, "DtaDem", "DBEdDtaDem", "Dt.Demissão", nullptr, nullptr);
    DBEdDtaDeslig = data(&DtsTabela, "DtaDeslig", "DBEdDtaDeslig", "Dt.Desligamento", nullptr, nullptr);
    for (ui::DBEdit* e : {DBEdDtaDem, DBEdDtaDeslig})
        common::HabilitaDBEdit(e, false);
    ++linha;
    c = 0;
    ComboBSexo = combo(QStringLiteral("ComboBSexo"), &DtsTabela, QStringLiteral("Sexo"),
                       {u("Masculino"), u("Feminino")}, geral);
    coloca(grade, linha, c, u("Sexo"), ComboBSexo, 2);
    ComboBEstCivil = combo(QStringLiteral("ComboBEstCivil"), &DtsTabela, QStringLiteral("EstCivil"),
                           {u("Solteiro(a)"), u("Casado(a)"), u("Viúvo(a)"), u("Sep. Judic"), u("Divorciado(a)"),
                            u("Outro"), u("Ignorado")},
                           geral);
    coloca(grade, linha, c, u("Estado Civil"), ComboBEstCivil, 2);
    ++linha;
    c = 0;
    auto* nit = new ui::DBEdit(&DtsTabela, QStringLiteral("NIT"), geral);
    nit->setObjectName(QStringLiteral("DBEdNIT"));
    nit->SetControlMask(QStringLiteral("999.99999.99-9;0; "));
    coloca(grade, linha, c, u("NIT (PIS/PASEP)"), nit, 2);
    RadioGDemitido = new ui::DBRadioGroup(u("Demitido"), geral);
    RadioGDemitido->setObjectName(QStringLiteral("RadioGDemitido"));
    // Items and values pair by position: "Sim" is index 0 storing "1", "Não" index 1 storing "0",
    // which is the index RadioGDemitidoClick receives.
    RadioGDemitido->SetItems({u("Sim"), u("Não")}, {QStringLiteral("1"), QStringLiteral("0")});
    RadioGDemitido->SetDataSource(&DtsTabela);
    RadioGDemitido->SetDataField(QStringLiteral("Status"));
    // After the NIT edit spanning two cells, c is 3, so the group sits at column 3 and spans this
    // row and the check box's row below.
    grade->addWidget(RadioGDemitido, linha, c, 2, 2);
    ++linha;
    c = 0;
    {
        ui::ControlBuilder b(grade, &DtsTabela, linha);
        // Stores "1" when checked, "0" when not; FormShow enables it only with the
        // accounts-receivable right.
        DBCheckBCobrar = b.check("Cobrar", "DBCheckBCobrar", u("Não Adicionar na Cobrança"), "1", "0").widget();
    }
    ++linha;
    c = 0;
    auto* rgEmissao = data(&DtsFuncAd, "RGDtaEmissao", "DBEdRGDtaEmissao", "R.G - Dt.Emissão", &BtnCalendRG,
                           "BtnCalendRG");
    (void)rgEmissao;
    ComboBDeficiencia = combo(QStringLiteral("ComboBDeficiencia"), &DtsFuncAd, QStringLiteral("Deficiencia"),
                              {u("NA - Não Aplicável"), u("BR - Beneficiário Reabilitado"),
                               u("PDH - Portador de Deficiência Habilitado")},
                              geral);
    coloca(grade, linha, c, u("Deficiência"), ComboBDeficiencia, 2);
    ++linha;
    c = 0;
    auto* ctps = new ui::DBEdit(&DtsFuncAd, QStringLiteral("Ctps"), geral);
    ctps->setObjectName(QStringLiteral("DBEdCtps"));
    coloca(grade, linha, c, u("CTPS Número"), ctps, 2);
    auto* serie = new ui::DBEdit(&DtsFuncAd, QStringLiteral("CtpsSerie"), geral);
    serie->setObjectName(QStringLiteral("DBEdCtpsSerie"));
    coloca(grade, linha, c, u("Série"), serie);
    ComboBCtpsUF = combo(QStringLiteral("ComboBCtpsUF"), &DtsFuncAd, QStringLiteral("CtpsUF"), kEstados, geral,
                         kEstados);
    coloca(grade, linha, c, u("UF"), ComboBCtpsUF);
    ++linha;
    c = 0;
    data(&DtsFuncAd, "CtpsDtaEmissao", "DBEdCtpsDtaEmissao", "Dt.Emissão", &BtnCalendCtps, "BtnCalendCtps");
    ++linha;
    c = 0;
    auto* obsCurta = new ui::DBEdit(&DtsFuncAd, QStringLiteral("Obs"), geral);
    obsCurta->setObjectName(QStringLiteral("DBEdObsAd"));
    coloca(grade, linha, c, u("Observação"), obsCurta, 5);
    ++linha;
    c = 0;
    auto* cadastro = new ui::DBEdit(&DtsTabela, QStringLiteral("DtaCad"), geral);
    cadastro->setObjectName(QStringLiteral("DBEdDtaCad"));
    cadastro->setMaximumWidth(100);
    common::HabilitaDBEdit(cadastro, false);
    coloca(grade, linha, c, u("Cadastro"), cadastro);
    EdUsuario = ui::displayEdit(QStringLiteral("EdUsuario"), geral);
    coloca(grade, linha, c, u("Usuário"), EdUsuario);
    EdQuemIncluiu = ui::displayEdit(QStringLiteral("EdQuemIncluiu"), geral);
    coloca(grade, linha, c, u("Quem incluiu"), EdQuemIncluiu);
    ++linha;
    // Shown when Afastado is "0"; a new employee is seeded with "1", so it starts hidden.
    LbAfastado = new QLabel(u("Afastado(a)"), geral);
    LbAfastado->setObjectName(QStringLiteral("LbAfastado"));
    LbAfastado->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
    grade->addWidget(LbAfastado, linha, 0, 1, 2);
    // Made visible by MostraDemissao when Status is "1" with no dismissal date.
    LbDemissaoSemData = new QLabel(u("Demitido(a) sem Data de Demissão"), geral);
    LbDemissaoSemData->setObjectName(QStringLiteral("LbDemissaoSemData"));
    LbDemissaoSemData->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    grade->addWidget(LbDemissaoSemData, linha, 2, 1, 4);
    // The empty row after the last one takes the spare height, keeping the fields packed at the
    // top.
    grade->setRowStretch(linha + 1, 1);
    grade->setColumnStretch(8, 1);

    montaComplemento(complemento);
    // The Observação page holds only a memo bound to FuncObs; VerificaGravacao decides whether its
    // row is kept.
    ui::ControlBuilder b(obs, &DtsFuncObs);
    b.field("Obs", "DBMemoObs").label(u("Observação"));

    // The age is recalculated when any of the four dates finishes editing, though only the birth
    // date feeds it.
    for (ui::DBEdit* e : {DBEdDtaNasc, DBEdDtaAdm, DBEdDtaDem, DBEdDtaDeslig})
        on(e, &ui::DBEdit::editingFinished, &TFrmFunciona::MostraIdade);
    // Each lambda captures its own button, which is how BtnCalendClick tells which date to ask
    // for.
    for (QPushButton* b2 : {BtnCalendNasc, BtnCalendAdm, BtnCalendRG, BtnCalendCtps})
        on(b2, &QPushButton::clicked, [this, b2] { BtnCalendClick(b2); });
    // Pressed before its click puts the row into edit: whether that edit is the switch's own, to give back when
    // what the switch began is refused or not confirmed.
    for (QAbstractButton* opcao : RadioGDemitido->findChildren<QAbstractButton*>())
        connect(opcao, &QAbstractButton::pressed, this, [this] { demitidoAbreEdicao_ = !pendente(tabela()); });
    // Handled on the user's change only, not on the group following the field's value.
    on(RadioGDemitido, &ui::DBRadioGroup::userChanged, &TFrmFunciona::RadioGDemitidoClick);
    // Complemento page lazily refreshes its widgets when shown.
    on(PageCPessoal, &QTabWidget::currentChanged, &TFrmFunciona::PageCPessoalChange);
}

void TFrmFunciona::montaComplemento(QWidget* pagina) {
    auto* grade = new QGridLayout(pagina);
    // The builder places the mother's name on the first row spanning three cells.
    ui::ControlBuilder b(grade, &DtsFuncComp);
    b.field("NomeMae", "DBEdNomeMae").label(u("Nome da Mãe")).span(3);
    b.row();
    ComboBGrauInstrucao = combo(QStringLiteral("ComboBGrauInstrucao"), &DtsFuncComp, QStringLiteral("GrauInstrucao"),
                                {u("Não Aplicável"), u("Analfabeto"), u("Alfabetizado sem Cursus Regulares"),
                                 u("Fundamental Incompleto"), u("Fundamental Completo"), u("Médio Incompleto"),
                                 u("Médio Completo"), u("Superior Incompleto"), u("Superio Completo "),
                                 u("Pós-Graduação/Especialização"), u("Mestrado"), u("Doutorado")},
                                pagina);
    // The schooling combo is placed by hand on the row after the builder's last, so a second
    // builder must start below it.
    int linha = grade->rowCount();
    grade->addWidget(new QLabel(u("Grau de Instrução"), pagina), linha, 0);
    grade->addWidget(ComboBGrauInstrucao, linha, 1, 1, 2);
    // A new builder starting under the combo, so its address rows don't overlap it.
    ui::ControlBuilder e(grade, &DtsFuncComp, linha + 1);
    e.field("Endereco", "DBEdEndereco").label(u("Endereço")).span(3);
    e.row();
    e.field("Bairro", "DBEdBairro").label(u("Bairro"));
    e.field("Cidade", "DBEdCidade").label(u("Cidade"));
    e.row();
    e.field("Cep", "DBEdCep").label(u("CEP")).mask(QStringLiteral("99999-999;0; "));
    // The CEP's row, so the UF label and combo share it at columns 2 and 3.
    linha = grade->rowCount() - 1;
    ComboBUF = combo(QStringLiteral("ComboBUF"), &DtsFuncComp, QStringLiteral("UF"), kEstados, pagina, kEstados);
    grade->addWidget(new QLabel(u("UF"), pagina), linha, 2);
    grade->addWidget(ComboBUF, linha, 3);
    e.row();
    // The e-mail edit and its button are placed and owned by CampoEndereco; FormShow and
    // PageCPessoalChange refresh its button.
    Email = std::make_unique<common::CampoEndereco>(sessao(), e, common::TipoEndereco::Email, "Email", "DBEdEmail",
                                                    "BtnEmail", u("E-mail"));
    e.row();
    DBEdFone = e.phone("Fone", "DBEdFone").label(u("Telefone")).as<ui::DBEdit>();
    // The row after the last takes the spare height.
    grade->setRowStretch(grade->rowCount(), 1);
}

void TFrmFunciona::montaOcupacoes(QWidget* pagina) {
    auto* grade = new QGridLayout(pagina);
    // The changes work on a saved employee; new and delete need the occupations' right (3 and 4).
    Ocupacoes = std::make_unique<common::FaixaDetalhe>(
        sessao(), pagina, &DtsFuncSTFC,
        common::Detalhe{.nome = QStringLiteral("FuncSTFC"),
                        .colunas = {{QStringLiteral("Setor"), u("Setor"), 200},
                                    {QStringLiteral("Funcao"), u("Função"), 220},
                                    {QStringLiteral("GFIP"), u("GFIP"), 45},
                                    {QStringLiteral("DtaInicio"), u("Inicio"), 80},
                                    {QStringLiteral("DtaFinal"), u("Final"), 80},
                                    {QStringLiteral("DtaCad"), u("Cadastro"), 80}},
                        .direito = QStringLiteral("CFuncSTFC"),
                        .nomes = common::NomesLongos(),
                        .pergunta = u("A T E N Ç Ã O. você estará excluindo informações do Histórico do PPP. Deseja "
                                      "realmente excluir ( Deletar ) este registro?")},
        common::AcoesDetalhe{[this] { novaOcupacao(); }, [this] { editaOcupacao(); },
                             [this] { excluiOcupacao(); }});
    // Each strip action first has the employee saved, asking the user, since the occupations work
    // on a stored employee.
    Ocupacoes->Antes = [this] { perguntaGravar(); };
    grade->addWidget(Ocupacoes->Grade, 0, 0, 1, 6);
    grade->addWidget(new QLabel(u("Inicio do período"), pagina), 1, 0);
    // Shows the employee's own DtaInicio, which excluiOcupacao clears when the current occupation
    // is deleted.
    DBEdDtaInicio = new ui::DBEdit(&DtsTabela, QStringLiteral("DtaInicio"), pagina);
    DBEdDtaInicio->setObjectName(QStringLiteral("DBEdDtaInicio"));
    DBEdDtaInicio->setMaximumWidth(100);
    common::HabilitaDBEdit(DBEdDtaInicio, false);
    grade->addWidget(DBEdDtaInicio, 1, 1);
    // Enabled only with the full occupations right, by AtualizaBotoesOcupacao.
    LbOcupRetroativa = new ui::LinkLabel(u("Incluir Histórico"), pagina);
    LbOcupRetroativa->setObjectName(QStringLiteral("LbOcupRetroativa"));
    grade->addWidget(LbOcupRetroativa, 1, 3);
    // The strip's buttons come after the period in the tab order, as they are placed.
    QWidget::setTabOrder(LbOcupRetroativa, Ocupacoes->BtnNovo);
    QWidget::setTabOrder(Ocupacoes->BtnNovo, Ocupacoes->BtnEditar);
    QWidget::setTabOrder(Ocupacoes->BtnEditar, Ocupacoes->BtnExcluir);
    BtnHistTransf = ui::namedButton(u("Histórico Transferência"), QStringLiteral("BtnHistTransf"), pagina);
    // The transfer history button joins the strip's button row, placed under the period row.
    Ocupacoes->Botoes->addWidget(BtnHistTransf);
    grade->addLayout(Ocupacoes->Botoes, 2, 0, 1, 6);
    // The PPP part starts at row 3, below the grid, the period and the buttons.
    montaPPP(pagina, grade, 3);
    grade->setRowStretch(0, 1);
    grade->setColumnStretch(2, 1);
    on(LbOcupRetroativa, &ui::LinkLabel::clicked, &TFrmFunciona::LbOcupRetroativaClick);
    // The history form is modal and is given only the context and session, not this form's rows.
    on(BtnHistTransf, &QPushButton::clicked, [this] {
        auto historico = ui::Form::create<TFrmHFTransf>(context(), sessao());
        historico->ShowModal();
    });
}

// Shown with the employee either appended or positioned by the caller; a new one is numbered and
// seeded before its details are opened.
void TFrmFunciona::FormShow() {
    common::Sessao& s = sessao();
    db::Table& fun = tabela();
    if (fun.State() == db::dsInsert) {
        // Without its number the employee cannot be kept: after the draw's message the form closes with
        // nothing appended (the appended row is cancelled, which rolls the register's transaction back).
        try {
            common::GeraNroSeq(s, fun, QStringLiteral("CodFunc"));
        } catch (const ui::Abort&) {
            // Cleared here too, so a document kept for this insert is not reused by the next one.
            s.DoctoNovo.reset();
            fun.Cancel();
            SetModalResult(mrCancel);
            return;
        }
        // A document number kept by the session for the new employee becomes his RG.
        if (s.DoctoNovo && !s.DoctoNovo->numero.isEmpty())
            fun[QStringLiteral("NroRG")].SetAsString(s.DoctoNovo->numero);
        s.DoctoNovo.reset();
        // Seeds for the new employee; Afastado "1" keeps LbAfastado hidden and Status "0" shows
        // the switch at "Não".
        const std::pair<const char*, const char*> padroes[] = {{"Sexo", "0"},   {"EstCivil", "0"}, {"Vinculo", "0"},
                                                               {"Cobrar", "0"}, {"Afastado", "1"}, {"Status", "0"}};
        for (const auto& [campo, valor] : padroes)
            fun[campoFunciona(campo)].SetAsString(campoFunciona(valor));
        // The current user is recorded as the one who added the employee, shown later as "Quem
        // incluiu".
        fun[QStringLiteral("CodAtendente")].SetAsInteger(s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
        // Opened only after CodFunc is drawn so the range uses the new number; the FuncAd insert
        // then copies both keys through its AfterInsert.
        abreTabelas();
        TbFuncAd.Insert();
    } else {
        abreTabelas();
    }
    // The base form's show runs after the new row is seeded, so it sees the final values.
    FormCadastro::FormShow();
    // Company data comes from the clients table's current row, not from the employee's CodCli.
    EdEmpresa->setText(s.Cadastros().TbClientes[QStringLiteral("Nome")].AsString());
    {
        // The company's number as its kind writes it (CPF, CNPJ or CEI).
        static const char* const mascaras[] = {"999.999.999-99;0; ", "99.999.999/9999-99;0; ", "99.999.99999/9-9;0; "};
        // TipoDocto picks the mask: "0" the CPF mask, "2" the CEI one, and anything outside 0 to
        // 2, such as "7" or a non-number read as 0 by toInt, falls to index 0 or 1; e.g. "7" gives
        // the CNPJ mask.
        const int tipo = s.Cadastros().TbClientes[QStringLiteral("TipoDocto")].AsString().toInt();
        const QString numero = s.Cadastros().TbClientes[QStringLiteral("NroDocto")].AsString();
        EdNroDocto->setText(numero.isEmpty() ? QString()
                                             : ui::EditMask(campoFunciona(mascaras[tipo >= 0 && tipo <= 2 ? tipo : 1])).display(numero));
    }
    EdFoneEmpresa->setText(ui::formatPhone(s.Cadastros().TbClientes[QStringLiteral("Fone")].AsString()));
    // Fills the sector and function descriptions for the codes the employee already has.
    DBEdCodSetorExit();
    DBEdCodFuncaoExit();
    // Without a birth date the age and months edits are left as they are.
    if (!fun[QStringLiteral("DtaNasc")].IsNull())
        MostraIdade();
    EdUsuario->setText(common::NomeUsuarioCod(s, fun[QStringLiteral("CodUsuario")].AsInteger()));
    EdQuemIncluiu->setText(common::NomeUsuarioCod(s, fun[QStringLiteral("CodAtendente")].AsInteger()));
    // The RG as loaded; verificaRG checks for duplicates only when it differs from this.
    rgInicial_ = fun[QStringLiteral("NroRG")].AsString();
    DBCheckBCobrar->setEnabled(common::VerificaPermissao(s.Msg(), s.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                                         s.TbUsuarioConect[QStringLiteral("CCtaRec")],
                                                         common::LerEditarIncluir, false, false));
    // Refreshed on show because the label is also tied to page 0's change handler.
    LbAfastado->setVisible(fun[QStringLiteral("Afastado")].AsString() == QLatin1String("0"));
    MostraDemissao();
    Email->AtualizaBotao();
    AtualizaBotoesOcupacao();
    // The form always opens on the first tab of each tab control, whatever was shown last.
    PageCFunc->SetActivePageIndex(0);
    PageCPessoal->SetActivePageIndex(0);
    DBEdNome->setFocus();
}

// The header's description text as last looked up, not a fresh catalog read.
QString TFrmFunciona::DescricaoSetor() const { return EdDscSetor->text(); }
QString TFrmFunciona::DescricaoFuncao() const { return EdDscFuncao->text(); }

void TFrmFunciona::DBEdCodSetorExit() {
    // Looks up the employee's current sector code in TbSetores and writes its Descricao into
    // EdDscSetor.
    common::BuscaCodigoDBEdit(sessao(), sessao().Catalogos().TbSetores, QStringLiteral("Descricao"), QString(),
                              tabela()[QStringLiteral("CodSetor")].AsString(), EdDscSetor, DBEdCodSetor, false);
}

void TFrmFunciona::DBEdCodFuncaoExit() {
    // Same lookup for the function code against TbFuncoes.
    common::BuscaCodigoDBEdit(sessao(), sessao().Catalogos().TbFuncoes, QStringLiteral("Descricao"), QString(),
                              tabela()[QStringLiteral("CodFuncao")].AsString(), EdDscFuncao, DBEdCodFuncao, false);
}

void TFrmFunciona::MostraIdade() {
    const QDate nasc = tabela()[QStringLiteral("DtaNasc")].AsDate();
    // A null or invalid birth date leaves the previous age shown.
    if (!nasc.isValid())
        return;
    try {
        // Based on the session clock's date, so the age follows the clock the session uses.
        const common::Idade idade = common::CalculaIdade(nasc, sessao().Relogio().today());
        EdIdade->setText(QString::number(idade.anos));
        EdMeses->setText(QString::number(idade.meses));
    } catch (const common::DateError&) {
        // A date CalculaIdade rejects is reported, leaving the age edits unchanged.
        sessao().Msg().MsgUsuario(u("Data inválida"));
    }
}

void TFrmFunciona::BtnCalendClick(QPushButton* botao) {
    common::Sessao& s = sessao();
    // Both tables go into edit before the date is asked, since the picker writes straight into the
    // field.
    if (tabela().State() == db::dsBrowse)
        tabela().Edit();
    if (TbFuncAd.State() == db::dsBrowse)
        TbFuncAd.Edit();
    db::Field* campo = nullptr;
    QString sufixo;
    if (botao == BtnCalendNasc) {
        campo = &tabela()[QStringLiteral("DtaNasc")];
        sufixo = u(" de Nascimento");
    } else if (botao == BtnCalendAdm) {
        campo = &tabela()[QStringLiteral("DtaAdm")];
        sufixo = u(" de Admissão");
    } else if (botao == BtnCalendRG) {
        campo = &TbFuncAd[QStringLiteral("RGDtaEmissao")];
        sufixo = u(" de Emissão do RG");
    } else {
        campo = &TbFuncAd[QStringLiteral("CtpsDtaEmissao")];
        sufixo = u(" de Emissão da CTPS");
    }
    // The suffix completes the picker's prompt, naming which date is asked.
    common::PedeDataCampo(s.Contexto(), s.Relogio(), *campo, sufixo);
    // Only the birth date feeds the age.
    if (botao == BtnCalendNasc)
        MostraIdade();
}

// "Não" puts the dismissal date aside, "Sim" writes it back. "Sim" with no date to write back dismisses the
// employee as his leaving does, on the date asked, in the form's unit; "Não" before the save gives that back.
// "Não" on a saved dismissal undoes the whole leaving in the form's unit (one the desk made is refused, naming its
// attendance); "Sim" before the save gives the dismissal back as it was. Refused, not confirmed or failed, the
// switch changes nothing: on a form that was viewing, the edit its click began is given back too.
void TFrmFunciona::RadioGDemitidoClick(int indice) {
    // Runs on every exit, including the early returns and a rethrow, so the missing-date label
    // always matches the row.
    const auto mostra = qScopeGuard([this] { MostraDemissao(); });
    // Read and reset at once, so a press that never led to a change cannot mark a later click's
    // edit as the switch's own.
    const bool propria = std::exchange(demitidoAbreEdicao_, false);
    db::Table& fun = tabela();
    // Without the employee in edit, the click's edit was refused and nothing is changed.
    if (!pendente(fun))
        return;
    try {
        db::Field& dem = fun[QStringLiteral("DtaDem")];
        // Index 1 is "Não": first the switch's own unsaved dismissal is undone; otherwise a stored
        // date is put aside.
        if (indice == 1) {
            if (desfazDemissaoDoCadastro())
                return;
            // No date means nothing to put aside; Status alone already went to "0" through the
            // binding.
            if (!dem.IsNull()) {
                const QDate data = dem.AsDate();
                // When the saved dismissal has no leaving to undo, the date is simply cleared.
                if (!desfazDemissaoGravada())
                    dem.Clear();
                // Kept whichever way the date went, so a later "Sim" can restore it.
                DataDemissaoGuardada = data;
            }
        } else if (refazDemissaoGravada()) {
            return;
        } else if (DataDemissaoGuardada.isValid()) {
            dem.SetAsDate(DataDemissaoGuardada);
        } else if (dem.IsNull()) {
            demiteSemData();
        }
    } catch (...) {
        // Only the edit this click began is given back; an edit the user already had stays.
        if (propria)
            devolveEdicaoDoDemitido();
        throw;
    }
}

// On the way out of a refusal: the row's edit the switch's click began, cancelled (its cancel ends the unit it
// opened), and the caption back to viewing. Its own failure is logged, not thrown over the first.
void TFrmFunciona::devolveEdicaoDoDemitido() noexcept {
    try {
        if (pendente(tabela()))
            tabela().Cancel();
        MostraModo();
    } catch (...) {
        os::logSwallowed("giving back the employee's edit the \"Demitido\" switch began");
    }
}

// The dismissal date asked; cancelled, refused or not confirmed, the switch goes back to "Não" with nothing
// changed.
void TFrmFunciona::demiteSemData() {
    common::Sessao& s = sessao();
    db::Table& fun = tabela();
    // Sets the switch's field back to "Não", used on every path that leaves the employee not
    // dismissed.
    const auto ativo = [&fun] { fun[QStringLiteral("Status")].SetAsString(QStringLiteral("0")); };
    const QString escolhida = common::PedeData(context(), s.Relogio(), QString(), u(" de Demissão"));
    // An empty answer is a cancelled prompt: the switch returns to "Não" and the click aborts, so
    // RadioGDemitidoClick gives back its edit.
    if (escolhida.isEmpty()) {
        ativo();
        throw ui::Abort();
    }
    // The step records what DemiteNoCadastro writes, so it can be reversed on failure or on a
    // later "Não".
    auto passo = std::make_unique<common::PassoDesfazivel>(fun);
    try {
        // The picker's answer is read back with the same dd/MM/yyyy pattern.
        care::DemiteNoCadastro(s, fun, *passo, QDate::fromString(escolhida, QStringLiteral("dd/MM/yyyy")));
    } catch (...) {
        passo->Desfaz();
        ativo();
        throw;
    }
    // Kept with the current transaction's id, so desfazDemissaoDoCadastro can undo it only within
    // the same unit.
    guardaPasso(demissaoDoCadastro_, std::move(passo));
}

// The switch's own dismissal, while its unit is still open: everything it wrote goes, the employee active again.
bool TFrmFunciona::desfazDemissaoDoCadastro() {
    const std::unique_ptr<common::PassoDesfazivel> passo = retomaPasso(demissaoDoCadastro_);
    // No step, or a unit already ended: the caller handles the dismissal as a saved one.
    if (!passo)
        return false;
    passo->Desfaz();
    // The switch's field, undone by Desfaz only if the step recorded it, is set back to active
    // explicitly.
    tabela()[QStringLiteral("Status")].SetAsString(QStringLiteral("0"));
    return true;
}

// "Não" on a dismissal saved before: its leaving undone. Refused, the switch shows "Sim" again with nothing
// changed; an earlier version's dismissal, with no trace of a leaving, is left to the date put aside.
bool TFrmFunciona::desfazDemissaoGravada() {
    db::Table& fun = tabela();
    auto passo = std::make_unique<common::PassoDesfazivel>(fun);
    try {
        // False means no leaving was found to undo; the partly recorded step is dropped with
        // nothing written.
        if (!care::DesfazDemissaoNoCadastro(sessao(), fun, *passo))
            return false;
    } catch (...) {
        passo->Desfaz();
        // A failed undo puts the switch back to "Sim", matching the dismissal still stored.
        fun[QStringLiteral("Status")].SetAsString(QStringLiteral("1"));
        throw;
    }
    guardaPasso(demissaoDesfeita_, std::move(passo));
    // Undoing a leaving may change the occupations, so the list is read again unless the user is
    // editing one.
    if (!pendente(TbFuncSTFC))
        TbFuncSTFC.Refresh();
    return true;
}

// "Sim" after "Não" undid a saved dismissal: while the unit is open, the undo goes and the dismissal is as it was
// stored; once the undo was saved, the dismissal is a new one, its date asked.
bool TFrmFunciona::refazDemissaoGravada() {
    // No undone dismissal kept: the caller falls to the date put aside or asks a new one.
    if (!demissaoDesfeita_.passo)
        return false;
    const std::unique_ptr<common::PassoDesfazivel> passo = retomaPasso(demissaoDesfeita_);
    // The undo was saved with the employee, so its step no longer applies; dropping the put-aside
    // date makes "Sim" ask a new date.
    if (!passo) {
        DataDemissaoGuardada = QDate();
        return false;
    }
    passo->Desfaz();
    // The dismissed state returns with the stored dismissal.
    tabela()[QStringLiteral("Status")].SetAsString(QStringLiteral("1"));
    if (!pendente(TbFuncSTFC))
        TbFuncSTFC.Refresh();
    return true;
}

void TFrmFunciona::guardaPasso(PassoDoCadastro& guardado, std::unique_ptr<common::PassoDesfazivel> passo) {
    const db::Connection* conexao = common::ConexaoDe(tabela());
    // The connection's transaction id, or 0 with no connection, is what retomaPasso compares
    // against.
    guardado.transacao = conexao ? conexao->transaction() : 0;
    guardado.passo = std::move(passo);
}

// The step kept, while the unit it was taken in is still open; else nothing (the step is dropped either way).
std::unique_ptr<common::PassoDesfazivel> TFrmFunciona::retomaPasso(PassoDoCadastro& guardado) {
    // Moved out first, so the kept step is released on every path.
    std::unique_ptr<common::PassoDesfazivel> passo = std::move(guardado.passo);
    const db::Connection* conexao = common::ConexaoDe(tabela());
    // The step is returned only when the same transaction is still open; a commit or rollback
    // since then makes it stale.
    if (!passo || !conexao || !conexao->InTransaction() || conexao->transaction() != guardado.transacao)
        return nullptr;
    return passo;
}

// An employee marked dismissed without a date (an earlier version's switch) is shown so, never changed here.
void TFrmFunciona::MostraDemissao() {
    const db::Table& fun = tabela();
    LbDemissaoSemData->setVisible(fun[QStringLiteral("Status")].AsString() == QLatin1String("1") &&
                                  fun[QStringLiteral("DtaDem")].IsNull());
}

void TFrmFunciona::PageCPessoalChange(int pagina) {
    // Only the Complemento page (index 1) needs work on being shown.
    if (pagina != 1)
        return;
    if (!TbFuncComp.Active())
        abreTabelas();
    Email->AtualizaBotao();
    // No row yet: the schooling shows its first line until the first change makes the row.
    if (TbFuncComp.IsEmpty() && TbFuncComp.State() == db::dsBrowse)
        ComboBGrauInstrucao->setCurrentIndex(0);
}

void TFrmFunciona::PageCFuncChange(int pagina) {
    // The wait cursor lasts for the whole handler, table opens and refreshes included.
    ui::WaitCursor espera;
    common::Sessao& s = sessao();
    const auto exige = [&](const char* direito) {
        if (!common::VerificaPermissao(s.Msg(), s.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                       s.TbUsuarioConect[campoFunciona(direito)], common::SomenteLer, false, false)) {
            // The tab is hidden and the first page shown before the refusal message, so the user
            // is not left on a page they may not read.
            PageCFunc->SetTabVisible(pagina, false);
            PageCFunc->SetActivePageIndex(0);
            s.Msg().MsgAbortaUsuario(u("você não está habilitado(a) para executar esta opcão."));
        }
    };
    // Page 3 is hidden and never reaches here; cases follow the page order set in MontaControles.
    switch (pagina) {
    case 0:
        LbAfastado->setVisible(tabela()[QStringLiteral("Afastado")].AsString() == QLatin1String("0"));
        MostraDemissao();
        break;
    case 1:
        // A pending occupation is not refreshed, so an unsaved row is kept.
        if (!pendente(TbFuncSTFC))
            TbFuncSTFC.Refresh();
        AtualizaBotoesOcupacao();
        break;
    case 2:
        exige("CFuncFClinica");
        // The session's attendance table is opened on demand and always read again on entering the
        // page.
        if (!s.Atendimento().TbExameCli.Active())
            s.Atendimento().TbExameCli.Open();
        s.Atendimento().TbExameCli.Refresh();
        atualizaBotoesCuidados();
        break;
    // Absenteeism and CATs share the CCat right and both tables are opened for either page.
    case 4:
    case 5:
        exige("CCat");
        for (db::Table* t : {&s.Atendimento().TbAbsentei, &s.Atendimento().TbCat})
            if (!t->Active())
                t->Open();
        atualizaBotoesCuidados();
        break;
    case 6:
        // Additional information is built each time its page is entered.
        MontaProcedimentos();
        break;
    default:
        break;
    }
}

void TFrmFunciona::AtualizaBotoesOcupacao() {
    common::Sessao& s = sessao();
    // Incluir Histórico needs the full level of the occupations right, stricter than the strip's
    // buttons.
    LbOcupRetroativa->setEnabled(common::VerificaPermissao(s.Msg(), s.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                                           s.TbUsuarioConect[QStringLiteral("CFuncSTFC")],
                                                           common::Completo, false, false));
    Ocupacoes->AtualizaBotoes();
    AtualizaBotoesPPP();
}

// The detail buttons work on a saved employee.
void TFrmFunciona::perguntaGravar() {
    // Nothing unsaved: the action runs without asking.
    if (!pendente(tabela()))
        return;
    if (!sessao().Msg().PerguntaUsuario(u("para continuar é necessário salvar (Gravar) as informações até o "
                                          "momento. Deseja realmente prosseguir?")))
        throw ui::Abort();
    GravaFuncionario();
}

void TFrmFunciona::mostraOcupacao() {
    // The buttons are refreshed after the dialog closes, even when it ends with an exception.
    const auto depois = qScopeGuard([this] { AtualizaBotoesOcupacao(); });
    // The dialog receives this form, working on its occupations table and current row.
    auto dialogo = ui::Form::create<TFrmFuncSTFC>(context(), sessao(), *this);
    dialogo->ShowModal();
}

// A new occupation waits for the release of an open change-of-function attendance, and of an open admission
// one while the employee has no sector yet. The checks read the employee as stored, under its lock (the edit
// re-reads it); a refusal gives back an edit it began, so the form stays browsing and holds no lock.
void TFrmFunciona::verificaNovaOcupacao() {
    common::Sessao& s = sessao();
    db::Table& fun = tabela();
    common::PassoDesfazivel passo(fun);
    // Putting the employee into edit takes his lock and re-reads him, so the checks below see him
    // as stored.
    passo.Edita(fun);
    try {
        // Status "1" is a dismissed employee, who gets no new occupation.
        if (fun[QStringLiteral("Status")].AsString() == QLatin1String("1"))
            s.Msg().MsgAbortaUsuario(u("operação abortada. Funcionário Demitido."));
        // Rows with a null DtaAtestado sort first, as false sorts before true, so the first row is
        // an open one whenever any exists, else the earliest.
        const db::ResultSet primeiro = s.Banco().select(
            QStringLiteral("SELECT TipoExVovezedezir, DtaAtestado FROM ExameCli WHERE CodCli = ? AND CodFunc = ? "
                           "ORDER BY DtaAtestado IS NOT NULL, DtaAtestado LIMIT 1"),
            {fun[QStringLiteral("CodCli")].Value(), fun[QStringLiteral("CodFunc")].Value()});
        // Only an open row (no DtaAtestado) can block; the messages name the kinds "3" and "1"
        // they stand for.
        if (!primeiro.rows.isEmpty() && primeiro.rows.first().value(1).isNull()) {
            const QString tipo = primeiro.rows.first().value(0).toString();
            if (tipo == QLatin1String("3"))
                s.Msg().MsgAbortaUsuario(u("operação abortada. Existe um Exame Vovezedezir Mudança de Função em aberto."));
            // Type "1" blocks only while the employee has no sector yet.
            if (tipo == QLatin1String("1") && fun[QStringLiteral("CodSetor")].IsNull())
                s.Msg().MsgAbortaUsuario(u("operação abortada. Existe um Exame Vovezedezir Admissional em aberto."));
        }
    } catch (...) {
        passo.Desfaz();
        MostraModo();
        throw;
    }
}

// "&Editar": the occupation the list shows, read again, its dialog showing it as it is now; deleted on another
// workstation, it is refused naming it and the list read again.
void TFrmFunciona::editaOcupacao() {
    // A pending or empty list has nothing stored to re-read, so the dialog opens as is.
    if (!pendente(TbFuncSTFC) && !TbFuncSTFC.IsEmpty())
        premissaOcupacao().ReleEConfere(sessao(), TbFuncSTFC);
    mostraOcupacao();
}

common::Premissa TFrmFunciona::premissaOcupacao() {
    // A failed re-read refreshes the list and its buttons before the refusal.
    return PremissaOcupacao(TbFuncSTFC, {}, [this] {
        TbFuncSTFC.Refresh();
        AtualizaBotoesOcupacao();
    });
}

void TFrmFunciona::novaOcupacao() {
    verificaNovaOcupacao();
    // The last occupation, read once the employee is held (every writer of his occupations holds him): going to
    // it reads it as it is now.
    if (!TbFuncSTFC.IsEmpty()) {
        TbFuncSTFC.Last();
        // The open last occupation is shown for its end date instead of appending a new one.
        if (TbFuncSTFC[QStringLiteral("DtaFinal")].IsNull()) {
            sessao().Msg().MsgUsuario(u("para incluir uma Nova Ocupação deve-se primeiramente informar a Data "
                                        "Final da anterior."));
            mostraOcupacao();
            return;
        }
    }
    // The new row's keys come from the FuncSTFC AfterInsert hook.
    TbFuncSTFC.Append();
    mostraOcupacao();
}

void TFrmFunciona::LbOcupRetroativaClick() {
    if (!sessao().Msg().PerguntaUsuario(u("ATENÇÃO. Deseja incluir uma Ocupação Retroativa (Histórico)?")))
        return;
    perguntaGravar();
    // Set for the dialog's run and cleared by the guard below however it ends.
    RetroativaEmCurso = true;
    InclusaoRetroativa = QDate();
    const auto fim = qScopeGuard([this] {
        RetroativaEmCurso = false;
        InclusaoRetroativa = QDate();
        AtualizaBotoesOcupacao();
    });
    if (!TbFuncSTFC.IsEmpty()) {
        TbFuncSTFC.Last();
        // With the last occupation still open, the retroactive one is bound by that occupation's
        // start; otherwise the date stays invalid.
        if (TbFuncSTFC[QStringLiteral("DtaFinal")].IsNull())
            InclusaoRetroativa = TbFuncSTFC[QStringLiteral("DtaInicio")].AsDate();
    }
    TbFuncSTFC.Append();
    mostraOcupacao();
}

// An occupation goes with its sub-locations, their and its exposure history and its activity text, in the
// employee's transaction.
void TFrmFunciona::excluiOcupacao() {
    // Buttons are refreshed on every exit, refusals and failures included.
    const auto depois = qScopeGuard([this] { AtualizaBotoesOcupacao(); });
    common::Sessao& s = sessao();
    db::Table& fun = tabela();
    db::Table& oc = TbFuncSTFC;
    // The occupation read again, the employee held; refused, his edit begun here goes.
    common::PassoDesfazivel passo(fun);
    // Holds the employee before re-reading the occupation, so no other workstation changes his
    // occupations meanwhile.
    passo.Edita(fun);
    try {
        if (!pendente(oc))
            premissaOcupacao().ReleEConfere(s, oc);
    } catch (...) {
        passo.Desfaz();
        throw;
    }
    // The occupation's key is read before any delete, as both queries and the final Delete use it.
    const int cli = oc[QStringLiteral("CodCli")].AsInteger();
    const int func = oc[QStringLiteral("CodFunc")].AsInteger();
    const int posto = oc[QStringLiteral("CodPosto")].AsInteger();
    const int setor = oc[QStringLiteral("CodSetor")].AsInteger();
    const int funcao = oc[QStringLiteral("CodFuncao")].AsInteger();
    const QDate inicio = oc[QStringLiteral("DtaInicio")].AsDate();
    // The six-part key every history table below is keyed on, with named parameters filled from
    // chave.
    const QString condicao = QStringLiteral(
        " WHERE CodCli = :CLI AND CodFunc = :FUNC AND CodPosto = :POSTO AND CodSetor = :SETOR AND CodFuncao = :FUNCAO "
        "AND DtaInicio = :INICIO");
    // Builds the key map for a given post, sector, function and start, keeping the employee's
    // CodCli and CodFunc.
    const auto chave = [&](int p, int st, int fn, const QDate& d) {
        return QVariantMap{{QStringLiteral("CLI"), cli},    {QStringLiteral("FUNC"), func},
                           {QStringLiteral("POSTO"), p},    {QStringLiteral("SETOR"), st},
                           {QStringLiteral("FUNCAO"), fn},  {QStringLiteral("INICIO"), d}};
    };
    // Sub-locations are read before FuncPos is cleared below, since their keys lead to their own
    // history rows.
    const db::ResultSet subs = s.Banco().select(
        QStringLiteral("SELECT CodPostoSub, CodSetorSub, CodFuncaoSub, DtaInicioSub FROM FuncPos WHERE CodCli = ? "
                       "AND CodFunc = ? AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ? AND DtaInicio = ?"),
        {cli, func, posto, setor, funcao, inicio});
    // Each sub-location's exposure and occupation history goes under its own key; e.g. two
    // sub-locations make four deletes here before the four below.
    for (const QVariantList& sub : subs.rows) {
        const QVariantMap k = chave(sub.value(0).toInt(), sub.value(1).toInt(), sub.value(2).toInt(),
                                    sub.value(3).toDate());
        common::ExecutaSQL(s, QStringLiteral("DELETE FROM HEPIAG") + condicao, oc, k);
        common::ExecutaSQL(s, QStringLiteral("DELETE FROM HFUNSTFC") + condicao, oc, k);
    }
    const QVariantMap propria = chave(posto, setor, funcao, inicio);
    // The occupation's own sub-location links and its history rows, under its own key.
    for (const char* t : {"FuncPos", "HFUNSTFC", "HRASTFC", "HEPIAG"})
        common::ExecutaSQL(s, QStringLiteral("DELETE FROM ") + campoFunciona(t) + condicao, oc, propria);
    // When the deleted occupation is the employee's current one, his current sector, function and
    // start are cleared with their descriptions.
    if (fun[QStringLiteral("CodSetor")].AsInteger() == setor && fun[QStringLiteral("CodFuncao")].AsInteger() == funcao &&
        fun[QStringLiteral("DtaInicio")].AsDate() == inicio) {
        for (const char* c : {"CodSetor", "CodFuncao", "DtaInicio"})
            fun[campoFunciona(c)].Clear();
        EdDscSetor->clear();
        EdDscFuncao->clear();
    }
    // The occupation row goes last, after everything keyed on it.
    oc.Delete();
    // Posting the employee is what completes the whole delete, per the hooks set in ligaTabelas.
    if (pendente(fun))
        fun.Post();
}

void TFrmFunciona::focaRG() {
    // Selected, so the corrected number replaces the refused one instead of being appended to it.
    DBEdNroRG->setFocus();
    DBEdNroRG->selectAll();
}

void TFrmFunciona::verificaRG() {
    common::Sessao& s = sessao();
    db::Table& fun = tabela();
    const QString rg = fun[QStringLiteral("NroRG")].AsString().trimmed();
    // Compared trimmed, e.g. " 123 " against "123" is unchanged, so saving an employee again never
    // checks his own RG.
    if (rg == rgInicial_.trimmed())
        return;
    // The lookup excludes this employee by his CodCli and CodFunc and reports the company in
    // codCli when found elsewhere.
    const SituacaoRG situacao = SituacaoDoRG(s.Banco(), fun[QStringLiteral("CodCli")].AsInteger(),
                                             fun[QStringLiteral("CodFunc")].AsInteger(), rg);
    const QString empresa = QString::number(situacao.codCli);
    switch (situacao.tipo) {
    // An RG found nowhere else passes.
    case SituacaoRG::Livre:
        return;
    case SituacaoRG::NestaEmpresa:
        focaRG();
        s.Msg().MsgAbortaUsuario(
            u("operação abortada. Informamos que este R.G já foi cadastrado nesta empresa. Favor verificar"));
    case SituacaoRG::AtivoEmOutra:
        focaRG();
        s.Msg().MsgAbortaUsuario(u("operação abortada. Informamos que este R.G já foi cadastrado na empresa ( ") +
                                 empresa + u(") e o funcionário está Em Atividade. Favor verificar"));
    // A dismissed employee elsewhere may reuse the RG after confirmation; declining aborts the
    // save.
    case SituacaoRG::DemitidoEmOutra:
        if (!s.Msg().PerguntaUsuario(u("Informamos que este R.G já foi cadastrado na empresa ( ") + empresa +
                                     u(") e o funcionário foi demitido. Deseja prosseguir?")))
            throw ui::Abort();
        return;
    }
}

// Everything up to the employee's own post: the required values, the RG, the employee's rows.
void TFrmFunciona::VerificaGravacao() {
    common::Sessao& s = sessao();
    // Pushes what the bound editors hold into their fields, so the checks see typed but
    // unconfirmed values.
    for (db::DataSource* d : {&DtsTabela, &DtsFuncAd, &DtsFuncComp, &DtsFuncObs})
        emit d->updateData();
    db::Table& fun = tabela();
    common::ValidaCampoObrig(s, DBEdNome, u("do Nome."));
    // The first page is shown so the birth date edit the check focuses is visible.
    if (fun[QStringLiteral("DtaNasc")].IsNull())
        PageCFunc->SetActivePageIndex(0);
    common::ValidaCampoObrig(s, DBEdDtaNasc, u("da Data de Nascimento."));
    verificaRG();
    // Details are posted before the employee, whose post completes the unit.
    if (pendente(TbFuncAd))
        TbFuncAd.Post();
    if (TbFuncComp.Active() && pendente(TbFuncComp))
        TbFuncComp.Post();
    // A blank note is not kept: a new one is cancelled, and an existing one emptied is cancelled
    // and then its stored row deleted.
    if (pendente(TbFuncObs)) {
        if (!TbFuncObs[QStringLiteral("Obs")].AsString().trimmed().isEmpty()) {
            TbFuncObs.Post();
        } else {
            const bool existia = TbFuncObs.State() == db::dsEdit;
            TbFuncObs.Cancel();
            if (existia)
                TbFuncObs.Delete();
        }
    }
    // Stamped on every save with the session clock and the current user.
    fun[QStringLiteral("DtaAlt")].SetAsDateTime(s.Relogio().now());
    fun[QStringLiteral("CodUsuario")].SetAsInteger(s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
}

void TFrmFunciona::GravaFuncionario() {
    // Any refusal in the checks throws before the post, leaving the edit open.
    VerificaGravacao();
    tabela().Post();
    // Posting ends the unit the switch's dismissal was taken in, so its step no longer applies.
    demissaoDoCadastro_.passo.reset();
    // An undone dismissal saved: a later "Sim" is a new dismissal.
    if (demissaoDesfeita_.passo) {
        demissaoDesfeita_.passo.reset();
        DataDemissaoGuardada = QDate();
    }
    // The saved RG becomes the one later saves compare against.
    rgInicial_ = tabela()[QStringLiteral("NroRG")].AsString();
}

void TFrmFunciona::FormClose() {
    if (pendente(tabela())) {
        // The employee's after-cancel rolls the transaction back: its rows go with it.
        for (db::Table* t : tabelasDoFuncionario()) {
            if (pendente(*t)) {
                try {
                    t->Cancel();
                } catch (...) {
                    os::logSwallowed("cancelling the employee's tables on close");
                }
            }
        }
    }
    // The base close runs after the details are cancelled, so none is left pending when it ends
    // the employee's edit.
    FormCadastro::FormClose();
    // Closed even when not pending, one by one, so one failure does not keep the rest open.
    for (db::Table* t : tabelasDoFuncionario()) {
        try {
            t->Close();
        } catch (...) {
            os::logSwallowed("closing the employee's tables on close");
        }
    }
    try {
        // The posts table is always closed; the attendance tables only when the reception desk
        // form is not open.
        TbPostoTraAux.Close();
        // The reception desk keeps using the employee's absences and CATs.
        if (!sessao().Formularios().exists(QStringLiteral("FrmEmpAtend"))) {
            sessao().Atendimento().TbAbsentei.Close();
            sessao().Atendimento().TbCat.Close();
        }
    } catch (...) {
        os::logSwallowed("closing the employee's auxiliary tables on close");
    }
}

}  // namespace registers
