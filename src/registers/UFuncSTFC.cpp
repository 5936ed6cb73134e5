/*
 * Edits one occupation of an employee: the employee form's occupation row, its activity text
 * (HRASTFC), its sub-locations (FuncPos) and its exposure history, read through a query on
 * HFUNSTFC. FormCreate builds the controls. FormShow then chooses between viewing a stored row,
 * with the child tables ranged to its key, and inserting a new one, with defaults set and the
 * child tabs hidden. Planning mode (client Status not "2" and no retroactive inclusion) takes
 * sectors, functions, CBO and activity text from the client's planning; catalog mode takes them
 * from the plain catalogs. BtnOkClick checks the dates, may end the periods and dismiss the
 * employee under a mark of the employee's transaction, then posts. FormClose cancels whatever is
 * still pending and closes the tables this dialog owns.
 */
#include "registers/UFuncSTFC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QVBoxLayout>

#include <memory>
#include <optional>

#include "care/regras/RegistroDesligamento.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/EngineHelpers.h"
#include "common/EventoEncadeado.h"
#include "common/FaixaDetalhe.h"
#include "common/Mensagens.h"
#include "common/PadroesNovo.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "planning/regras/HistoricoPPP.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"
#include "registers/EdicaoPendente.h"
#include "registers/UFuncPos.h"
#include "registers/UFunciona.h"
#include "registers/UHFunSTFC.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/FuncionaRegras.h"
#include "registers/regras/PremissasCadastro.h"

namespace registers {

namespace {

using common::u;
// Table and field names kept as plain C literals in arrays become QStrings here; Latin-1 is enough
// because they are ASCII identifiers.
QString campoSTFC(const char* s) { return QString::fromLatin1(s); }

// The six key columns of an occupation, in a fixed order that chaveOcupacao, parametros and every
// loop copying a key rely on; positions must stay aligned across all of them.
const QStringList kChave{"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio"};

// Pairs each key name, upper-cased, with the value at the same position, giving the
// :CODCLI…:DTAINICIO names the SQL here uses. For example {7, 12, 0, 3, 5, start} gives CODCLI=7,
// CODFUNC=12, CODPOSTO=0, CODSETOR=3, CODFUNCAO=5, DTAINICIO=start. A shorter list leaves the
// missing names as invalid QVariants, because QList::value returns a default.
QVariantMap parametros(const QVariantList& chave) {
    QVariantMap m;
    for (int i = 0; i < kChave.size(); ++i)
        m.insert(kChave.at(i).toUpper(), chave.value(i));
    return m;
}

// The leading space lets this be appended straight after a table name, as in "DELETE FROM HEPIAG"
// + condition. Its parameter names are the ones parametros produces.
QString condicaoNomeada() {
    return QStringLiteral(" WHERE CodCli = :CODCLI AND CodFunc = :CODFUNC AND CodPosto = :CODPOSTO AND CodSetor = "
                          ":CODSETOR AND CodFuncao = :CODFUNCAO AND DtaInicio = :DTAINICIO");
}

// Fills a pick list with (code, text) rows; the code goes in the item's data.
void preencheSTFC(QComboBox* combo, const db::ResultSet& linhas) {
    // The blocker keeps clear() and addItem from emitting the combo's index-change signals while
    // the list is rebuilt.
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    // Column 1 is shown and column 0, the code, goes in the item's data; findData and itemData
    // later work on that code.
    for (const QVariantList& l : linhas.rows)
        combo->addItem(l.value(1).toString(), l.value(0));
    // Nothing is selected after filling; callers follow with mostraCodigo to select the stored
    // code.
    combo->setCurrentIndex(-1);
}

// Selects the item whose data equals the code. A null code, or one not in the list, leaves nothing
// selected, since findData gives -1. Signals are blocked so the selection writes nothing back.
void mostraCodigo(QComboBox* combo, const QVariant& codigo) {
    const QSignalBlocker bloqueio(combo);
    combo->setCurrentIndex(codigo.isNull() ? -1 : combo->findData(codigo.toInt()));
}

}  // namespace

// TbFuncSTFC is the employee form's own table, shared rather than owned, so the occupation row
// edited here is the one in that form. The other three datasets are this dialog's and sit on the
// DBConecDBVesk connection.
TFrmFuncSTFC::TFrmFuncSTFC(ui::Context& context, common::Sessao& sessao, TFrmFunciona& funciona)
    : ui::Form(context, QStringLiteral("FrmFuncSTFC")), TbFuncSTFC(funciona.TbFuncSTFC),
      TbHRASTFC(&sessao.DBConecDBVesk), TbFuncPos(&sessao.DBConecDBVesk), QryHFunSTFC(&sessao.DBConecDBVesk),
      DtsFuncSTFC(&funciona.TbFuncSTFC), DtsHRASTFC(&TbHRASTFC), DtsFuncPos(&TbFuncPos), DtsHFunSTFC(&QryHFunSTFC),
      sessao_(sessao), funciona_(funciona) {
    // Names are set here, before any Open in FormShow or elsewhere.
    TbHRASTFC.SetTableName(QStringLiteral("HRASTFC"));
    TbFuncPos.SetTableName(QStringLiteral("FuncPos"));
    // What the sub-locations' grid shows of each row.
    catalogs::BlocoCatalogos& cat = sessao.Catalogos();
    // Lookup fields give the sub-locations' grid names instead of codes. The posto lookup matches
    // two columns (CodCli;CodPostoSub against CodCli;CodPosto). FormShow opens the three source
    // tables before TbFuncPos.
    TbFuncPos.AddLookupField(QStringLiteral("NomePostoSub"), db::FieldType::Text, 60, funciona.TbPostoTraAux,
                             QStringLiteral("CodCli;CodPostoSub"), QStringLiteral("CodCli;CodPosto"), QStringLiteral("Nome"));
    TbFuncPos.AddLookupField(QStringLiteral("DscSetorSub"), db::FieldType::Text, 50, cat.TbSetoresAux,
                             QStringLiteral("CodSetorSub"), QStringLiteral("CodSetor"), QStringLiteral("Descricao"));
    TbFuncPos.AddLookupField(QStringLiteral("DscFuncaoSub"), db::FieldType::Text, 60, cat.TbFuncoesAux,
                             QStringLiteral("CodFuncaoSub"), QStringLiteral("CodFuncao"), QStringLiteral("Descricao"));
    ligaTabelas();
}

// Each owned dataset is cancelled if pending and then closed, each in its own try so one failure
// doesn't skip the rest and nothing escapes the destructor. TbFuncSTFC is left alone because the
// employee form owns it.
TFrmFuncSTFC::~TFrmFuncSTFC() {
    for (db::DataSet* t : std::initializer_list<db::DataSet*>{&TbHRASTFC, &TbFuncPos, &QryHFunSTFC}) {
        try {
            if (pendente(*t))
                t->Cancel();
            t->Close();
        } catch (...) {
            os::logSwallowed("closing the occupation's tables in the form's destructor");
        }
    }
}

// Reads the six key values of the current occupation row in kChave order. Used as both bounds of
// SetRange, it limits a child table to this occupation's rows.
QVariantList TFrmFuncSTFC::chaveOcupacao() const {
    QVariantList k;
    for (const QString& c : kChave)
        k << TbFuncSTFC[c].Value();
    return k;
}

// Any change of the activity text or a sub-location first puts the occupation in edit (which puts the employee in
// edit after the occupations' edit right).
void TFrmFuncSTFC::ligaTabelas() {
    // Putting the occupation in edit before any child change means the occupation's edit checks
    // run first, and the dialog's close and cancel logic sees pending work.
    for (db::Table* t : {&TbHRASTFC, &TbFuncPos}) {
        t->BeforeEdit = t->BeforeInsert = t->BeforeDelete = [this](db::DataSet&) {
            if (TbFuncSTFC.State() == db::dsBrowse)
                TbFuncSTFC.Edit();
        };
        // After each child post or delete the change goes through common::SalvaAlteracoes for that
        // dataset.
        t->AfterPost = t->AfterDelete = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    }
}

void TFrmFuncSTFC::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    layout->addLayout(grade);
    int linha = 0;
    // Sector and function: pick lists while entering, their names once stored.
    grade->addWidget(new QLabel(u("Setor"), this), linha, 0);
    // The combo and EdDscSetor share one grid cell. FormShow hides the combo when viewing and the
    // edit when inserting, so only one is ever visible; the same applies to the function row
    // below.
    DBLookupCBSetorTra = new QComboBox(this);
    DBLookupCBSetorTra->setObjectName(QStringLiteral("DBLookupCBSetorTra"));
    grade->addWidget(DBLookupCBSetorTra, linha, 1, 1, 4);
    EdDscSetor = ui::displayEdit(QStringLiteral("EdDscSetor"), this);
    grade->addWidget(EdDscSetor, linha, 1, 1, 4);
    BtnNovoSetor = ui::namedButton(u("Novo"), QStringLiteral("BtnNovoSetor"), this);
    grade->addWidget(BtnNovoSetor, linha, 5);
    ++linha;
    grade->addWidget(new QLabel(u("Função"), this), linha, 0);
    DBLookupCBFuncaoST = new QComboBox(this);
    DBLookupCBFuncaoST->setObjectName(QStringLiteral("DBLookupCBFuncaoST"));
    grade->addWidget(DBLookupCBFuncaoST, linha, 1, 1, 4);
    EdDscFuncao = ui::displayEdit(QStringLiteral("EdDscFuncao"), this);
    grade->addWidget(EdDscFuncao, linha, 1, 1, 4);
    BtnNovaFuncao = ui::namedButton(u("Novo"), QStringLiteral("BtnNovaFuncao"), this);
    grade->addWidget(BtnNovaFuncao, linha, 5);
    ++linha;
    grade->addWidget(new QLabel(u("CBO"), this), linha, 0);
    DBEdCodCBO = new ui::DBEdit(&DtsFuncSTFC, QStringLiteral("CodCBO"), this);
    DBEdCodCBO->setObjectName(QStringLiteral("DBEdCodCBO"));
    // The mask keeps the CBO code as four digits, a dash and two digits; mostraDescricaoCBO strips
    // the dash before lookups.
    DBEdCodCBO->SetControlMask(QStringLiteral("9999-99;0; "));
    DBEdCodCBO->setMaximumWidth(80);
    grade->addWidget(DBEdCodCBO, linha, 1);
    EdDscCBO = ui::displayEdit(QStringLiteral("EdDscCBO"), this);
    grade->addWidget(EdDscCBO, linha, 2, 1, 2);
    BtnBuscaCBO = ui::namedButton(u("Busca"), QStringLiteral("BtnBuscaCBO"), this);
    grade->addWidget(BtnBuscaCBO, linha, 4);
    BtnCBODetalhe = ui::namedButton(u("CBO detalhe"), QStringLiteral("BtnCBODetalhe"), this);
    grade->addWidget(BtnCBODetalhe, linha, 5);
    ++linha;
    DBCheckBPreenchCBO = new ui::DBCheckBox(u("Preencher manualmente"), &DtsFuncSTFC, QStringLiteral("PreenchCBO"),
                                            QStringLiteral("0"), QStringLiteral("1"), this);
    DBCheckBPreenchCBO->setObjectName(QStringLiteral("DBCheckBPreenchCBO"));
    DBCheckBPreenchCBO->setToolTip(u("Preencher manualmente o CBO e Descrição das Atividades"));
    grade->addWidget(DBCheckBPreenchCBO, linha, 1, 1, 3);
    ++linha;
    grade->addWidget(new QLabel(u("Data Inicio"), this), linha, 0);
    DBEdDtaInicio = new ui::DBEdit(&DtsFuncSTFC, QStringLiteral("DtaInicio"), this);
    DBEdDtaInicio->setObjectName(QStringLiteral("DBEdDtaInicio"));
    DBEdDtaInicio->SetControlMask(QStringLiteral("99/99/9999;1; "));
    DBEdDtaInicio->setMaximumWidth(100);
    grade->addWidget(DBEdDtaInicio, linha, 1);
    BtnCalendInicio = ui::namedButton(u("Calend"), QStringLiteral("BtnCalendInicio"), this);
    grade->addWidget(BtnCalendInicio, linha, 2);
    ++linha;
    grade->addWidget(new QLabel(u("Data Final"), this), linha, 0);
    DBEdDtaFinal = new ui::DBEdit(&DtsFuncSTFC, QStringLiteral("DtaFinal"), this);
    DBEdDtaFinal->setObjectName(QStringLiteral("DBEdDtaFinal"));
    DBEdDtaFinal->SetControlMask(QStringLiteral("99/99/9999;1; "));
    DBEdDtaFinal->setMaximumWidth(100);
    grade->addWidget(DBEdDtaFinal, linha, 1);
    BtnCalendFinal = ui::namedButton(u("Calend"), QStringLiteral("BtnCalendFinal"), this);
    grade->addWidget(BtnCalendFinal, linha, 2);
    // Not bound to a field; BtnOkClick reads it to decide on a dismissal.
    CheckBDemite = new QCheckBox(u("Demite o Funcionário"), this);
    CheckBDemite->setObjectName(QStringLiteral("CheckBDemite"));
    grade->addWidget(CheckBDemite, linha, 3, 1, 2);
    ++linha;
    grade->addWidget(new QLabel(u("Regime de revezamento"), this), linha, 0);
    auto* regime = new QHBoxLayout;
    auto* x = new ui::DBEdit(&DtsFuncSTFC, QStringLiteral("RegRevezaX"), this);
    x->setObjectName(QStringLiteral("DBEdRegRevezaX"));
    x->setMaximumWidth(40);
    auto* y = new ui::DBEdit(&DtsFuncSTFC, QStringLiteral("RegRevezaY"), this);
    y->setObjectName(QStringLiteral("DBEdRegRevezaY"));
    y->setMaximumWidth(40);
    // Index 0 (Horas) matches the "0" that FormShow stores in TipoRegReveza on insert.
    ComboBTipoRegReveza = new ui::DBComboBox(&DtsFuncSTFC, QStringLiteral("TipoRegReveza"),
                                             {u("Horas"), u("Dias"), u("Meses")}, 0, this);
    ComboBTipoRegReveza->setObjectName(QStringLiteral("ComboBTipoRegReveza"));
    regime->addWidget(x);
    regime->addWidget(new QLabel(u("em"), this));
    regime->addWidget(y);
    regime->addWidget(ComboBTipoRegReveza);
    regime->addStretch(1);
    grade->addLayout(regime, linha, 1, 1, 4);
    ++linha;
    grade->addWidget(new QLabel(u("Código GFIP"), this), linha, 0);
    ComboBGFIP = new QComboBox(this);
    ComboBGFIP->setObjectName(QStringLiteral("ComboBGFIP"));
    // The GFIP combo has no data binding: FormShow selects the stored code through IndiceDoGFIP,
    // and ComboBGFIPChange writes the user's choice back through GFIPDoIndice.
    ComboBGFIP->addItems(ItensGFIP());
    ComboBGFIP->setMaximumWidth(520);
    grade->addWidget(ComboBGFIP, linha, 1, 1, 5);
    grade->setColumnStretch(3, 1);

    PageCOcupacao = new ui::PageControl(this);
    PageCOcupacao->setObjectName(QStringLiteral("PageCOcupacao"));
    layout->addWidget(PageCOcupacao, 1);
    // Page order matters: FormShow hides pages 1 (exposures) and 2 (sub-locations) by index on
    // insert and shows page 0 at the end.
    QWidget* atividade = PageCOcupacao->AddPage(u("Descrição da Atividade"));
    auto* la = new QVBoxLayout(atividade);
    DBMemoAtividades = new ui::DBMemo(&DtsHRASTFC, QStringLiteral("Atividades"), atividade);
    DBMemoAtividades->setObjectName(QStringLiteral("DBMemoAtividades"));
    la->addWidget(DBMemoAtividades);
    QWidget* exposicao = PageCOcupacao->AddPage(u("Histórico de Exposição"));
    auto* le = new QVBoxLayout(exposicao);
    // Both lists take their columns when they open (FormShow).
    Exposicoes = std::make_unique<common::FaixaDetalhe>(
        sessao_, exposicao, &DtsHFunSTFC, common::Detalhe{.nome = QStringLiteral("HFunSTFC"), .nomes = common::NomesLongos()},
        common::AcoesDetalhe{[this] { BtnNovoHFunSTFCClick(); }, [this] { BtnEditaHFunSTFCClick(); },
                             [this] { BtnExcluiHFunSTFCClick(); }});
    le->addWidget(Exposicoes->Grade);
    le->addLayout(Exposicoes->Botoes);
    QWidget* sub = PageCOcupacao->AddPage(u("Sublocações"));
    auto* ls = new QVBoxLayout(sub);
    // New passes 0 and edit passes 1 to the same handler, which either inserts a keyed row or
    // opens the current one.
    Sublocacoes = std::make_unique<common::FaixaDetalhe>(
        sessao_, sub, &DtsFuncPos, common::Detalhe{.nome = QStringLiteral("FuncPos"), .nomes = common::NomesLongos()},
        common::AcoesDetalhe{[this] { BtnNoFuncPosClick(0); }, [this] { BtnNoFuncPosClick(1); },
                             [this] { BtnExcluiFuncPosClick(); }});
    ls->addWidget(Sublocacoes->Grade);
    ls->addLayout(Sublocacoes->Botoes);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(u("Quem incluiu"), this));
    EdQuemIncluiu = ui::displayEdit(QStringLiteral("EdQuemIncluiu"), this);
    EdQuemIncluiu->setMaximumWidth(140);
    rodape->addWidget(EdQuemIncluiu);
    rodape->addStretch(1);
    BtnOk = ui::namedButton(u("&Confirma"), QStringLiteral("BtnOk"), this);
    BtnCancelar = ui::namedButton(u("C&ancelar"), QStringLiteral("BtnCancelar"), this);
    rodape->addWidget(BtnOk);
    rodape->addWidget(BtnCancelar);
    layout->addLayout(rodape);
    BindEnter(BtnOk);
    BindEsc(BtnCancelar);
    SetButtonModalResult(BtnCancelar, mrCancel);
    SetKeyPreview(true);

    // Using activated rather than currentIndexChanged means only a user's pick reaches
    // SetorEscolhido and FuncaoEscolhida; selections made by code write nothing to the row.
    on(BtnOk, &QPushButton::clicked, &TFrmFuncSTFC::BtnOkClick);
    on(DBLookupCBSetorTra, &QComboBox::activated, &TFrmFuncSTFC::SetorEscolhido);
    on(DBLookupCBFuncaoST, &QComboBox::activated, &TFrmFuncSTFC::FuncaoEscolhida);
    on(DBCheckBPreenchCBO, &QCheckBox::clicked, &TFrmFuncSTFC::DBCheckBPreenchCBOClick);
    on(DBEdCodCBO, &ui::DBEdit::editingFinished, &TFrmFuncSTFC::DBEdCodCBOExit);
    on(BtnBuscaCBO, &QPushButton::clicked, &TFrmFuncSTFC::BtnBuscaCBOClick);
    on(BtnCBODetalhe, &QPushButton::clicked, &TFrmFuncSTFC::BtnCBODetalheClick);
    on(ComboBGFIP, &QComboBox::activated, &TFrmFuncSTFC::ComboBGFIPChange);
    // Ticking the dismissal box changes no field, so it puts the occupation in edit; that way
    // closing without confirming still counts as pending work.
    on(CheckBDemite, &QCheckBox::clicked, [this] {
        if (TbFuncSTFC.State() == db::dsBrowse)
            TbFuncSTFC.Edit();
    });
    // PedeDataCampo writes the picked date straight into the occupation's field.
    on(BtnCalendInicio, &QPushButton::clicked, [this] {
        common::PedeDataCampo(context(), sessao_.Relogio(), TbFuncSTFC[QStringLiteral("DtaInicio")], u(" de Inicio"));
    });
    on(BtnCalendFinal, &QPushButton::clicked, [this] {
        common::PedeDataCampo(context(), sessao_.Relogio(), TbFuncSTFC[QStringLiteral("DtaFinal")], u(" Final"));
    });
    on(BtnNovoSetor, &QPushButton::clicked, [this] { BtnNovoCadastroClick(true); });
    on(BtnNovaFuncao, &QPushButton::clicked, [this] { BtnNovoCadastroClick(false); });
    resize(720, 600);
}

// Enter in the CBO edit moves the focus on and back, so its lookup runs and the focus stays.
void TFrmFuncSTFC::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    // Clearing the key stops its further handling, so Enter in the CBO edit runs the lookup
    // instead of confirming through the button bound with BindEnter.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && DBEdCodCBO->hasFocus()) {
        key = 0;
        DBEdCodCBOExit();
        DBEdCodCBO->setFocus();
    }
}

void TFrmFuncSTFC::FormShow() {
    ui::WaitCursor espera;
    common::Sessao& s = sessao_;
    db::Table& oc = TbFuncSTFC;
    db::Table& fun = s.Cadastros().TbFunciona;
    const bool retroativa = funciona_.RetroativaEmCurso;
    // Planning mode needs the client's Status to differ from "2" and no retroactive inclusion in
    // progress on the employee form.
    planejamento_ = s.Cadastros().TbClientes[QStringLiteral("Status")].AsString() != QLatin1String("2") && !retroativa;
    QString sufixo;
    // Any state other than insert means an existing occupation, shown in view mode, with its start
    // date and its sector and function fixed.
    if (oc.State() != db::dsInsert) {
        ModoVisualizacao = true;
        // Left open, the dialog shows the occupation as read now: its first change (the employee then held) reads
        // it again, and one ended, changed or deleted on another workstation meanwhile is refused naming it and the
        // dialog closes, what it decided here (an open occupation to end) no longer holding.
        edicaoConferida_ = std::make_unique<common::EventoEncadeado>(
            oc.BeforeEdit,
            [this, premissa = PremissaOcupacao(oc, {QStringLiteral("DtaFinal")}, [this] { SetModalResult(mrCancel); })](
                db::DataSet& ds, const db::DataSet::Event& regra) {
                // regraPassou tells apart an abort from the chained rule (for instance the edit
                // right, which leaves the dialog open) from an abort by the premise check after
                // the rule ran; only the second one cancels the dialog.
                bool regraPassou = false;
                try {
                    premissa.ConfereNaEdicao(sessao_, ds, sessao_.Cadastros().TbFunciona, [&](db::DataSet& linha) {
                        if (regra)
                            regra(linha);
                        regraPassou = true;
                    });
                } catch (const ui::Abort&) {
                    if (regraPassou)
                        SetModalResult(mrCancel);
                    throw;
                }
            });
        // The activity text table is ranged to this occupation's key, so the memo shows only its
        // row, if one exists.
        TbHRASTFC.Open();
        TbHRASTFC.SetRange(chaveOcupacao(), chaveOcupacao());
        sufixo = u(" - Visualizando Registro");
        common::HabilitaDBEdit(DBEdDtaInicio, false);
        BtnCalendInicio->setEnabled(false);
        DBLookupCBSetorTra->hide();
        DBLookupCBFuncaoST->hide();
        BtnNovoSetor->hide();
        BtnNovaFuncao->hide();
        // When viewing, sector and function are shown as stored names in read-only edits; the pick
        // lists are hidden.
        EdDscSetor->setText(oc[QStringLiteral("Setor")].AsString());
        EdDscFuncao->setText(oc[QStringLiteral("Funcao")].AsString());
        // The sub-locations by their workplace's, sector's and function's names.
        for (db::Table* t : {&funciona_.TbPostoTraAux, &s.Catalogos().TbSetoresAux, &s.Catalogos().TbFuncoesAux})
            if (!t->Active())
                t->Open();
        TbFuncPos.Open();
        TbFuncPos.SetRange(chaveOcupacao(), chaveOcupacao());
        Sublocacoes->Grade->SetColumns({{QStringLiteral("NomePostoSub"), u("Posto"), 200},
                                   {QStringLiteral("DtaInicioSub"), u("Inicio"), 80},
                                   {QStringLiteral("DtaFinal"), u("Final"), 80},
                                   {QStringLiteral("DscSetorSub"), u("Setor"), 160},
                                   {QStringLiteral("DscFuncaoSub"), u("Função"), 160}});
        // The LEFT JOINs keep exposures whose risk or agent has no description row. The six named
        // parameters come from the occupation's key through parametros.
        common::AbreSQL(QryHFunSTFC, QStringLiteral(
            "SELECT h.CodRisco, h.CodAgRisco, r.Descricao AS Risco, a.Descricao AS Agente, h.DtaInicioAg, h.DtaFinal, "
            "h.DtaInicio FROM HFUNSTFC h LEFT JOIN RISCOS r ON r.CodRisco = h.CodRisco LEFT JOIN AGRISCOS a ON "
            "a.CodAgRisco = h.CodAgRisco AND a.CodRisco = h.CodRisco WHERE h.CodCli = :CODCLI AND h.CodFunc = "
            ":CODFUNC AND h.CodPosto = :CODPOSTO AND h.CodSetor = :CODSETOR AND h.CodFuncao = :CODFUNCAO AND "
            "h.DtaInicio = :DTAINICIO ORDER BY h.CodRisco, h.CodAgRisco, h.DtaInicioAg"),
                        parametros(chaveOcupacao()));
        Exposicoes->Grade->SetColumns({{QStringLiteral("Risco"), u("Risco"), 110},
                                    {QStringLiteral("Agente"), u("Agente"), 260},
                                    {QStringLiteral("DtaInicioAg"), u("Inicio"), 80},
                                    {QStringLiteral("DtaFinal"), u("Final"), 80}});
    } else {
        // A new occupation takes the employee's client and code. CodPosto 0 is the value every
        // planning query here uses for the occupation's own workplace.
        oc[QStringLiteral("CodCli")].SetAsInteger(fun[QStringLiteral("CodCli")].AsInteger());
        oc[QStringLiteral("CodFunc")].SetAsInteger(fun[QStringLiteral("CodFunc")].AsInteger());
        oc[QStringLiteral("CodPosto")].SetAsInteger(0);
        oc[QStringLiteral("TipoRegReveza")].SetAsString(QStringLiteral("0"));
        oc[QStringLiteral("CargoChefia")].SetAsString(QStringLiteral("0"));
        // In catalog mode (client Status "2") PreenchCBO starts as "0", which
        // DBCheckBPreenchCBOClick treats as typed by hand; otherwise it starts as "1", meaning
        // filled from the planning.
        oc[QStringLiteral("PreenchCBO")].SetAsString(
            s.Cadastros().TbClientes[QStringLiteral("Status")].AsString() == QLatin1String("2") ? QStringLiteral("0")
                                                                                    : QStringLiteral("1"));
        common::AplicaPadroes(s, oc, {.dtaCad = true, .usuario = true});
        QFont negrito = DBEdDtaInicio->font();
        negrito.setBold(true);
        DBEdDtaInicio->setFont(negrito);
        // Exposures and sub-locations are keyed by the stored occupation, so their tabs stay
        // hidden until it exists.
        PageCOcupacao->SetTabVisible(1, false);
        PageCOcupacao->SetTabVisible(2, false);
        // The activity text waits for the occupation's key; it takes it on confirming.
        TbHRASTFC.Open();
        // The range {-1} matches no stored row. The blank row inserted next gets its key from
        // PreencheChaveAtividades when the dialog is confirmed.
        TbHRASTFC.SetRange({-1}, {-1});
        TbHRASTFC.Insert();
        EdDscSetor->hide();
        EdDscFuncao->hide();
        sufixo = u(" - Incluindo Novo Registro");
    }
    SetCaption(u("Vesk - Ocupação do Funcionário") + sufixo);
    {
        // Signals are blocked so showing the stored GFIP code is not treated as a user change.
        const QSignalBlocker b(ComboBGFIP);
        ComboBGFIP->setCurrentIndex(IndiceDoGFIP(oc[QStringLiteral("GFIP")].AsString()));
    }
    // Dismissal is offered only for an employee whose Status is "0" and an occupation without an
    // end date; BtnOkClick checks isEnabled before acting on the box.
    CheckBDemite->setEnabled(fun[QStringLiteral("Status")].AsString() == QLatin1String("0") &&
                             oc[QStringLiteral("DtaFinal")].IsNull());
    if (planejamento_) {
        ListasPlanejamento();
        // An occupation already ended, in planning mode, gets a frozen end date. OcupacaoEncerrada
        // then makes DBCheckBPreenchCBOClick freeze the CBO and BtnOkClick skip ending it again.
        if (!oc[QStringLiteral("DtaFinal")].IsNull() && ModoVisualizacao) {
            OcupacaoEncerrada = true;
            common::HabilitaDBEdit(DBEdDtaFinal, false);
            BtnCalendFinal->setEnabled(false);
        }
    } else {
        ListasCadastro();
    }
    // Runs once on show so the CBO and activity controls are bound or unbound to match the mode
    // and PreenchCBO.
    DBCheckBPreenchCBOClick();
    EdQuemIncluiu->setText(common::NomeUsuarioCod(s, oc[QStringLiteral("CodUsuario")].AsInteger()));
    atualizaBotoes();
    PageCOcupacao->SetActivePageIndex(0);
    if (!ModoVisualizacao)
        DBLookupCBSetorTra->setFocus();
}

// Sectors come from the client's planning at workplace 0, active ones only, together with the
// names in SetorTNo. The client code is bound once for each branch of the UNION ALL, and ORDER BY
// 2 sorts by name.
void TFrmFuncSTFC::ListasPlanejamento() {
    BtnNovoSetor->hide();
    BtnNovaFuncao->hide();
    if (ModoVisualizacao)
        return;
    const int cli = TbFuncSTFC[QStringLiteral("CodCli")].AsInteger();
    preencheSTFC(DBLookupCBSetorTra,
             sessao_.Banco().select(
                 QStringLiteral("SELECT st.CodSetor, s.Descricao FROM SETORTRA st JOIN SETORES s ON s.CodSetor = "
                                "st.CodSetor WHERE st.CodCli = ? AND st.CodPosto = 0 AND st.Status = '0' "
                                "UNION ALL SELECT n.CodSetor, n.Descricao FROM SetorTNo n JOIN SETORTRA st ON "
                                "st.CodCli = n.CodCli AND st.CodPosto = n.CodPosto AND st.CodSetor = n.CodSetor "
                                "WHERE n.CodCli = ? AND n.CodPosto = 0 AND st.Status = '0' ORDER BY 2"),
                 {cli, cli}));
    mostraCodigo(DBLookupCBSetorTra, TbFuncSTFC[QStringLiteral("CodSetor")].Value());
    carregaFuncoes();
}

// cboDasFuncoes_ runs parallel to the combo's items: item i's planned CBO is cboDasFuncoes_[i]. In
// catalog mode it stays empty, so cboPlanejado gives an empty code there.
void TFrmFuncSTFC::carregaFuncoes() {
    cboDasFuncoes_.clear();
    if (!planejamento_) {
        preencheSTFC(DBLookupCBFuncaoST, sessao_.Banco().select(QStringLiteral(
                                         "SELECT CodFuncao, Descricao FROM FUNCOES WHERE Status = '0' ORDER BY 2")));
        mostraCodigo(DBLookupCBFuncaoST, TbFuncSTFC[QStringLiteral("CodFuncao")].Value());
        return;
    }
    const int cli = TbFuncSTFC[QStringLiteral("CodCli")].AsInteger();
    const QVariant setor = TbFuncSTFC[QStringLiteral("CodSetor")].Value();
    // With no sector chosen the sector parameter is null; "= ?" then matches no row and the
    // function list is empty.
    const db::ResultSet linhas = sessao_.Banco().select(
        QStringLiteral("SELECT fs.CodFuncao, f.Descricao, fs.CodCBO FROM FUNCAOST fs JOIN FUNCOES f ON f.CodFuncao = "
                       "fs.CodFuncao WHERE fs.CodCli = ? AND fs.CodPosto = 0 AND fs.CodSetor = ? AND fs.Status = '0' "
                       "UNION ALL SELECT n.CodFuncao, n.Descricao, fs.CodCBO FROM FuncaoNo n JOIN FUNCAOST fs ON "
                       "fs.CodCli = n.CodCli AND fs.CodPosto = n.CodPosto AND fs.CodSetor = n.CodSetor AND "
                       "fs.CodFuncao = n.CodFuncao WHERE n.CodCli = ? AND n.CodPosto = 0 AND n.CodSetor = ? AND "
                       "fs.Status = '0' ORDER BY 2"),
        {cli, setor, cli, setor});
    preencheSTFC(DBLookupCBFuncaoST, linhas);
    for (const QVariantList& l : linhas.rows)
        cboDasFuncoes_ << l.value(2).toString();
    mostraCodigo(DBLookupCBFuncaoST, TbFuncSTFC[QStringLiteral("CodFuncao")].Value());
}

// Catalog mode lists every active sector and function and shows the "Novo" buttons; the planning
// lists hide them.
void TFrmFuncSTFC::ListasCadastro() {
    if (ModoVisualizacao) {
        BtnNovoSetor->hide();
        BtnNovaFuncao->hide();
        return;
    }
    preencheSTFC(DBLookupCBSetorTra, sessao_.Banco().select(QStringLiteral(
                                     "SELECT CodSetor, Descricao FROM SETORES WHERE Status = '0' ORDER BY 2")));
    mostraCodigo(DBLookupCBSetorTra, TbFuncSTFC[QStringLiteral("CodSetor")].Value());
    carregaFuncoes();
    DBLookupCBSetorTra->setMinimumWidth(496);
    DBLookupCBFuncaoST->setMinimumWidth(496);
    BtnNovoSetor->show();
    BtnNovaFuncao->show();
}

// "Novo" beside a combo: the new sector or function is its own unit. Its register is switched for the call to the
// alias connection, where no transaction runs, so its form commits it at once without committing or losing the
// employee's pending work; the list then shows it chosen.
void TFrmFuncSTFC::BtnNovoCadastroClick(bool setor) {
    common::Sessao& s = sessao_;
    db::Table& t = setor ? s.Catalogos().TbSetores : s.Catalogos().TbFuncoes;
    const QString campo = setor ? QStringLiteral("CodSetor") : QStringLiteral("CodFuncao");
    const QString tabela = setor ? QStringLiteral("SETORES") : QStringLiteral("FUNCOES");
    // Reads every code currently in the chosen catalog; comparing a read taken before the
    // registration with one taken after finds the new code.
    const auto codigos = [&] {
        QSet<int> r;
        for (const QVariantList& l :
             s.Banco().select(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela).rows)
            r.insert(l.value(0).toInt());
        return r;
    };
    const bool aberta = t.Active();
    db::Connection* antes = t.DatabaseName();
    // The guard puts the table back on its own connection, reopening it only if it was open
    // before, on every exit from this method, exceptions included.
    const auto volta = qScopeGuard([&] {
        try {
            t.Close();
            t.SetDatabaseName(antes);
            if (aberta)
                t.Open();
        } catch (...) {
            os::logSwallowed("putting a table back on its database");
        }
    });
    t.Close();
    t.SetDatabaseName(&s.DBVesk2008);
    t.Open();
    const QSet<int> anteriores = codigos();
    common::CadastroAcao(s, setor ? 16 : 15, common::CadastroNovo);
    // The set difference is empty when the registration was cancelled; the list is then left as it
    // was.
    const QSet<int> novos = codigos() - anteriores;
    if (novos.isEmpty())
        return;
    // When more than one code appeared, *begin() takes one of them, in QSet's unspecified order.
    const int novo = *novos.begin();
    ListasCadastro();
    QComboBox* combo = setor ? DBLookupCBSetorTra : DBLookupCBFuncaoST;
    const int i = combo->findData(novo);
    // The new code is written only when it is in the refreshed list and the occupation is being
    // inserted or edited.
    if (i >= 0 && pendente(TbFuncSTFC)) {
        combo->setCurrentIndex(i);
        TbFuncSTFC[campo].SetAsInteger(novo);
    }
}

void TFrmFuncSTFC::SetorEscolhido(int indice) {
    // Ignores clicks on a row not in edit or insert, and on no item; choosing the sector already
    // stored is a no-op, so it doesn't clear the function.
    if (!pendente(TbFuncSTFC) || indice < 0)
        return;
    const QVariant codigo = DBLookupCBSetorTra->itemData(indice);
    if (codigo == TbFuncSTFC[QStringLiteral("CodSetor")].Value())
        return;
    TbFuncSTFC[QStringLiteral("CodSetor")].SetValue(codigo);
    // In planning mode the function list depends on the sector, so the function is cleared, the
    // list reloaded for the new sector, and the old CBO name removed.
    if (planejamento_) {
        TbFuncSTFC[QStringLiteral("CodFuncao")].Clear();
        carregaFuncoes();
        EdDscCBO->clear();
    }
}

void TFrmFuncSTFC::FuncaoEscolhida(int indice) {
    if (!pendente(TbFuncSTFC) || indice < 0)
        return;
    const QVariant codigo = DBLookupCBFuncaoST->itemData(indice);
    if (codigo == TbFuncSTFC[QStringLiteral("CodFuncao")].Value())
        return;
    TbFuncSTFC[QStringLiteral("CodFuncao")].SetValue(codigo);
    // A new function brings a new planned CBO and activity text, so the planning fill runs again.
    if (planejamento_)
        DBCheckBPreenchCBOClick();
}

void TFrmFuncSTFC::ComboBGFIPChange(int indice) {
    if (TbFuncSTFC.State() == db::dsBrowse)
        TbFuncSTFC.Edit();
    const QString codigo = GFIPDoIndice(indice);
    // A code that maps to no GFIP value clears the field and the selection instead of storing an
    // empty string.
    if (codigo.isEmpty()) {
        TbFuncSTFC[QStringLiteral("GFIP")].Clear();
        ComboBGFIP->setCurrentIndex(-1);
    } else {
        TbFuncSTFC[QStringLiteral("GFIP")].SetAsString(codigo);
    }
}

// The planned CBO of the occupation's function: the chosen item's while entering, the planning's otherwise.
QString TFrmFuncSTFC::cboPlanejado() const {
    if (!ModoVisualizacao) {
        const int i = DBLookupCBFuncaoST->currentIndex();
        return i >= 0 && i < cboDasFuncoes_.size() ? cboDasFuncoes_.at(i) : QString();
    }
    const db::ResultSet r = sessao_.Banco().select(
        QStringLiteral("SELECT CodCBO FROM FUNCAOST WHERE CodCli = ? AND CodPosto = 0 AND CodSetor = ? AND CodFuncao = ?"),
        {TbFuncSTFC[QStringLiteral("CodCli")].Value(), TbFuncSTFC[QStringLiteral("CodSetor")].Value(),
         TbFuncSTFC[QStringLiteral("CodFuncao")].Value()});
    return r.rows.isEmpty() ? QString() : r.rows.first().value(0).toString();
}

// The planned activity text (STFCObs.AtividadeCBO) of the occupation's function; null when none is planned.
QString TFrmFuncSTFC::atividadePlanejada() const {
    const db::ResultSet r = sessao_.Banco().select(
        QStringLiteral("SELECT AtividadeCBO FROM STFCObs WHERE CodCli = ? AND CodPosto = 0 AND CodSetor = ? AND "
                       "CodFuncao = ?"),
        {TbFuncSTFC[QStringLiteral("CodCli")].Value(), TbFuncSTFC[QStringLiteral("CodSetor")].Value(),
         TbFuncSTFC[QStringLiteral("CodFuncao")].Value()});
    return r.rows.isEmpty() ? QString() : r.rows.first().value(0).toString();
}

bool TFrmFuncSTFC::memoLigado() const { return memoVinculado_; }

// Unbinding lets the CBO edit and memo show planned values without writing them to the rows;
// memoVinculado_ records which of the two states is in force for memoLigado.
void TFrmFuncSTFC::vinculaCBO(bool ligado) {
    DBEdCodCBO->SetDataSource(ligado ? &DtsFuncSTFC : nullptr);
    DBMemoAtividades->SetDataSource(ligado ? &DtsHRASTFC : nullptr);
    memoVinculado_ = ligado;
    common::HabilitaDBEdit(DBEdCodCBO, ligado);
    DBMemoAtividades->setReadOnly(!ligado);
    DBMemoAtividades->setFocusPolicy(ligado ? Qt::StrongFocus : Qt::NoFocus);
    BtnBuscaCBO->setEnabled(ligado);
}

// In planning mode the CBO and the activity text come from the planning unless typed by hand (or frozen by the
// occupation's end); in catalog mode they are always typed.
void TFrmFuncSTFC::DBCheckBPreenchCBOClick() {
    db::Table& oc = TbFuncSTFC;
    if (!planejamento_) {
        vinculaCBO(true);
        mostraDescricaoCBO();
        return;
    }
    // An ended occupation disables the choice and counts as manual, so what is stored stays as it
    // is.
    DBCheckBPreenchCBO->setEnabled(!OcupacaoEncerrada);
    const bool manual = oc[QStringLiteral("PreenchCBO")].AsString() == QLatin1String("0") || OcupacaoEncerrada;
    // Example: planning mode, PreenchCBO "1", function 5 chosen. The controls are unbound and show
    // function 5's planned CBO and text, and nothing is written. With PreenchCBO "0" instead, the
    // controls are bound and the planned values are copied into the rows as a starting point for
    // typing.
    if (manual) {
        vinculaCBO(true);
        if (pendente(oc) && !OcupacaoEncerrada && (ModoVisualizacao || !oc[QStringLiteral("CodFuncao")].IsNull())) {
            const QString cbo = cboPlanejado();
            // An empty planned CBO overwrites the stored code only when viewing; while entering it
            // leaves the code as it is.
            if (!cbo.isEmpty() || ModoVisualizacao)
                oc[QStringLiteral("CodCBO")].SetAsString(cbo);
            const QString atividade = atividadePlanejada();
            // The activity text is written only when atividadePlanejada finds a planning row,
            // putting the text row in edit first if it is browsing.
            if (!atividade.isNull()) {
                if (TbHRASTFC.State() == db::dsBrowse)
                    TbHRASTFC.Edit();
                TbHRASTFC[QStringLiteral("Atividades")].SetAsString(atividade);
            }
        }
    } else {
        vinculaCBO(false);
        if (!oc[QStringLiteral("CodFuncao")].IsNull()) {
            DBEdCodCBO->setText(cboPlanejado());
            DBMemoAtividades->setPlainText(atividadePlanejada());
        } else {
            DBEdCodCBO->clear();
            DBMemoAtividades->clear();
        }
    }
    mostraDescricaoCBO();
}

void TFrmFuncSTFC::mostraDescricaoCBO() {
    QString codigo = DBEdCodCBO->text();
    // Only digits are looked up; for example the masked "1234-56" becomes "123456", and an empty
    // result clears the name.
    codigo.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (codigo.isEmpty()) {
        EdDscCBO->clear();
        return;
    }
    EdDscCBO->setText(common::BuscaCampo(sessao_, sessao_.Catalogos().TbCBO, QStringLiteral("Nom_Ocup"), QString(), codigo));
}

// Stores the code before a change so CopiaDescricaoCBO can tell whether it really changed.
void TFrmFuncSTFC::DBEdCodCBOEnter() { cboAnterior_ = TbFuncSTFC[QStringLiteral("CodCBO")].AsString(); }

void TFrmFuncSTFC::DBEdCodCBOExit() {
    mostraDescricaoCBO();
    // Copies the CBO family text into the activity only when the CBO is typed by hand and the memo
    // is bound to the text row.
    if (TbFuncSTFC[QStringLiteral("PreenchCBO")].AsString() == QLatin1String("0") && memoLigado())
        CopiaDescricaoCBO();
}

void TFrmFuncSTFC::CopiaDescricaoCBO() {
    const QString codigo = TbFuncSTFC[QStringLiteral("CodCBO")].AsString();
    // An unchanged code keeps whatever text was typed; the comparison against cboAnterior_ stops
    // the same code from overwriting it again.
    if (codigo == cboAnterior_)
        return;
    cboAnterior_ = codigo;
    // An empty code, or one with no CBOObs row, clears the activity text instead of leaving the
    // old family's text.
    const db::ResultSet r = codigo.isEmpty()
                                ? db::ResultSet{}
                                : sessao_.Banco().select(
                                      QStringLiteral("SELECT Descr_Familia FROM CBOObs WHERE CodCBO = ?"), {codigo});
    if (TbHRASTFC.State() == db::dsBrowse)
        TbHRASTFC.Edit();
    if (r.rows.isEmpty())
        TbHRASTFC[QStringLiteral("Atividades")].Clear();
    else
        TbHRASTFC[QStringLiteral("Atividades")].SetAsString(r.rows.first().value(0).toString());
}

void TFrmFuncSTFC::BtnBuscaCBOClick() {
    common::Sessao& s = sessao_;
    // Any result of the search other than 1 leaves everything unchanged.
    if (common::PesquisaTabela(s, s.Catalogos().TbCBO, 3, QStringLiteral("CBO"), QStringLiteral("Nom_Ocup"),
                               QStringLiteral("CodCBO")) != 1)
        return;
    // The previous code is remembered before the new one is written, so CopiaDescricaoCBO sees a
    // change and copies the family text.
    DBEdCodCBOEnter();
    if (TbFuncSTFC.State() == db::dsBrowse)
        TbFuncSTFC.Edit();
    TbFuncSTFC[QStringLiteral("CodCBO")].SetAsString(s.Catalogos().TbCBO[QStringLiteral("CodCBO")].AsString());
    EdDscCBO->setText(s.Catalogos().TbCBO[QStringLiteral("Nom_Ocup")].AsString());
    CopiaDescricaoCBO();
}

void TFrmFuncSTFC::BtnCBODetalheClick() {
    QString codigo = DBEdCodCBO->text();
    codigo.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // The code is stripped of its mask in the same way as mostraDescricaoCBO before the catalog
    // entry is opened.
    common::EditaPorChave(sessao_, sessao_.Catalogos().TbCBO, QString(), codigo, 3);
}

void TFrmFuncSTFC::PreencheChaveAtividades(const QString& modo) {
    // Mode "0" makes sure a text row for this occupation is pending, editing the stored one or
    // inserting one, and binds the memo to it. Any mode then writes the occupation's current key
    // into the row.
    if (modo == QLatin1String("0")) {
        if (!pendente(TbHRASTFC)) {
            TbHRASTFC.SetRange(chaveOcupacao(), chaveOcupacao());
            if (TbHRASTFC.IsEmpty())
                TbHRASTFC.Insert();
            else
                TbHRASTFC.Edit();
        }
        DBMemoAtividades->SetDataSource(&DtsHRASTFC);
        memoVinculado_ = true;
    }
    const QVariantList chave = chaveOcupacao();
    for (int i = 0; i < kChave.size(); ++i)
        TbHRASTFC[kChave.at(i)].SetValue(chave.at(i));
}

void TFrmFuncSTFC::atualizaBotoes() {
    Exposicoes->AtualizaBotoes();
    Sublocacoes->AtualizaBotoes();
}

// "&Novo" (0) and "&Editar" (1) of the sub-locations: the dialog on a new row of this occupation or the current one.
void TFrmFuncSTFC::BtnNoFuncPosClick(int acao) {
    // The pending activity text is posted first, so the sub-location dialog works with it already
    // saved.
    if (pendente(TbHRASTFC))
        TbHRASTFC.Post();
    if (acao == 0) {
        // A new sub-location takes the occupation's six key values; TFrmFuncPos then works on this
        // current row of TbFuncPos.
        TbFuncPos.Insert();
        const QVariantList chave = chaveOcupacao();
        for (int i = 0; i < kChave.size(); ++i)
            TbFuncPos[kChave.at(i)].SetValue(chave.at(i));
    } else if (TbFuncPos.IsEmpty()) {
        return;
    }
    auto dialogo = ui::Form::create<TFrmFuncPos>(context(), sessao_, *this);
    dialogo->ShowModal();
    dialogo.reset();
    // The table is read again after the dialog, so the grid shows what was stored.
    TbFuncPos.Refresh();
    atualizaBotoes();
}

// A sub-location goes with its exposure history, in the employee's transaction: the occupation first goes into
// edit, which checks the occupations' edit right and puts the employee in edit.
void TFrmFuncSTFC::BtnExcluiFuncPosClick() {
    ui::WaitCursor espera;
    if (TbFuncSTFC.State() == db::dsBrowse)
        TbFuncSTFC.Edit();
    // The sub-location's own workplace, sector, function and start stand in the CodPosto…DtaInicio
    // positions, because HEPIAG and HFUNSTFC key the sub-location's rows by those columns.
    const QVariantList sub{TbFuncPos[QStringLiteral("CodCli")].Value(), TbFuncPos[QStringLiteral("CodFunc")].Value(),
                           TbFuncPos[QStringLiteral("CodPostoSub")].Value(),
                           TbFuncPos[QStringLiteral("CodSetorSub")].Value(),
                           TbFuncPos[QStringLiteral("CodFuncaoSub")].Value(),
                           TbFuncPos[QStringLiteral("DtaInicioSub")].Value()};
    // Child rows go first, in HEPIAG then HFUNSTFC order, and the sub-location row is deleted
    // after them.
    for (const char* t : {"HEPIAG", "HFUNSTFC"})
        common::ExecutaSQL(sessao_, QStringLiteral("DELETE FROM ") + campoSTFC(t) + condicaoNomeada(), TbFuncPos,
                           parametros(sub));
    TbFuncPos.Delete();
    atualizaBotoes();
}

// An exposure goes with its equipment rows (found by the exposure's own end), in the employee's transaction.
void TFrmFuncSTFC::BtnExcluiHFunSTFCClick() {
    ui::WaitCursor espera;
    if (TbFuncSTFC.State() == db::dsBrowse)
        TbFuncSTFC.Edit();
    // Deletion is done by TFrmHFunSTFC::ExcluiExposicao from the occupation key and the exposure's
    // risk, agent and start; the query is then reopened to show the result.
    TFrmHFunSTFC::ExcluiExposicao(sessao_, chaveOcupacao(), QryHFunSTFC[QStringLiteral("CodRisco")].Value(),
                                  QryHFunSTFC[QStringLiteral("CodAgRisco")].Value(),
                                  QryHFunSTFC[QStringLiteral("DtaInicioAg")].Value());
    common::ReabreSQL(QryHFunSTFC);
    atualizaBotoes();
}

PeriodoExposicao TFrmFuncSTFC::periodoOcupacao() {
    return {chaveOcupacao(), TbFuncSTFC[QStringLiteral("DtaInicio")].AsDate(),
            TbFuncSTFC[QStringLiteral("DtaFinal")].AsDate(), false, &TbFuncSTFC};
}

void TFrmFuncSTFC::mostraExposicao(int risco, int agente, const QDate& inicioAg, bool existente) {
    // The exposure dialog gets the occupation's key and dates; closing it reopens the exposure
    // query and updates the buttons.
    auto dialogo = ui::Form::create<TFrmHFunSTFC>(context(), sessao_, periodoOcupacao(), risco, agente, inicioAg,
                                                  existente);
    dialogo->ShowModal();
    dialogo.reset();
    common::ReabreSQL(QryHFunSTFC);
    atualizaBotoes();
}

void TFrmFuncSTFC::BtnNovoHFunSTFCClick() {
    int risco = 0, agente = 0;
    // A new exposure needs a risk and an agent chosen first, and starts with no start date.
    if (TFrmHFunSTFC::EscolheRiscoAgente(sessao_, risco, agente))
        mostraExposicao(risco, agente, QDate(), false);
}

void TFrmFuncSTFC::BtnEditaHFunSTFCClick() {
    // Edit does nothing when the exposure query is closed or has no rows.
    if (!QryHFunSTFC.Active() || QryHFunSTFC.IsEmpty())
        return;
    mostraExposicao(QryHFunSTFC[QStringLiteral("CodRisco")].AsInteger(),
                    QryHFunSTFC[QStringLiteral("CodAgRisco")].AsInteger(),
                    QryHFunSTFC[QStringLiteral("DtaInicioAg")].AsDate(), true);
}

// Ending an occupation closes its open sub-locations on the same day and writes the history of each period
// from the planning, when the company's contract includes the PPP. A dismissal's `registro` keeps what it ended
// and added, for "Não" to take back.
void TFrmFuncSTFC::encerraPeriodos(const QDate& fim, care::RegistroDesligamento* registro) {
    common::Sessao& s = sessao_;
    db::Table& oc = TbFuncSTFC;
    const int cli = oc[QStringLiteral("CodCli")].AsInteger();
    const int func = oc[QStringLiteral("CodFunc")].AsInteger();
    // The history as it was is read before SalvaHistoricoPPP writes, so the dismissal record can
    // restore exactly that.
    const auto historico = [&](const care::PeriodoFuncionario& p) {
        std::optional<care::HistoricoLido> antes;
        if (registro)
            antes = registro->historico(p);
        planning::SalvaHistoricoPPP(s, s.DBConecDBVesk, cli, func, p.posto, p.setor, p.funcao, p.inicio, fim);
        if (registro)
            registro->historicoGravado(p, *antes);
    };
    care::PeriodoFuncionario ocupacao;
    ocupacao.setor = oc[QStringLiteral("CodSetor")].AsInteger();
    ocupacao.funcao = oc[QStringLiteral("CodFuncao")].AsInteger();
    ocupacao.inicio = oc[QStringLiteral("DtaInicio")].AsDate();
    // On insert FormShow never opens TbFuncPos, so it is opened and ranged here.
    if (!TbFuncPos.Active()) {
        TbFuncPos.Open();
        TbFuncPos.SetRange(chaveOcupacao(), chaveOcupacao());
    }
    for (TbFuncPos.First(); !TbFuncPos.Eof(); TbFuncPos.Next()) {
        if (!TbFuncPos[QStringLiteral("DtaFinal")].IsNull())
            continue;
        TbFuncPos.Edit();
        TbFuncPos[QStringLiteral("DtaFinal")].SetAsDate(fim);
        const int posto = TbFuncPos[QStringLiteral("CodPostoSub")].AsInteger();
        const db::ResultSet pppPosto = s.Banco().select(
            QStringLiteral("SELECT PPP FROM PostoTra WHERE CodCli = ? AND CodPosto = ?"), {cli, posto});
        // A missing PostoTra row counts as a workplace outside the PPP, and its history is not
        // written.
        const bool contaPosto = !pppPosto.rows.isEmpty() && pppPosto.rows.first().value(0).toString() == "0";
        care::PeriodoFuncionario estada;
        estada.posto = posto;
        estada.setor = TbFuncPos[QStringLiteral("CodSetorSub")].AsInteger();
        estada.funcao = TbFuncPos[QStringLiteral("CodFuncaoSub")].AsInteger();
        estada.inicio = TbFuncPos[QStringLiteral("DtaInicioSub")].AsDate();
        // The sub-location's history is written only when its workplace and the sub-location both
        // have PPP "0" and the planning has PPP agents for that place.
        if (contaPosto && TbFuncPos[QStringLiteral("PPP")].AsString() == QLatin1String("0") &&
            planning::ExistemAgentesPPP(s, cli, posto, estada.setor, estada.funcao))
            historico(estada);
        TbFuncPos.Post();
        if (registro)
            registro->sublocacaoEncerrada(ocupacao, estada, fim);
    }
    // The occupation's own history, at workplace 0, is written when its planning has PPP agents.
    if (planning::ExistemAgentesPPP(s, cli, 0, ocupacao.setor, ocupacao.funcao))
        historico(ocupacao);
    // When not typed by hand, the occupation's CBO is set from the planning when one exists, so
    // what is stored at the end follows the planning.
    if (oc[QStringLiteral("PreenchCBO")].AsString() != QLatin1String("0")) {
        const QString cbo = cboPlanejado();
        if (!cbo.isEmpty())
            oc[QStringLiteral("CodCBO")].SetAsString(cbo);
        // A planned description that is only blanks (a line break) replaces no stored text, as on every leaving.
        const QString atividade = atividadePlanejada();
        if (!atividade.trimmed().isEmpty()) {
            PreencheChaveAtividades(QStringLiteral("0"));
            TbHRASTFC[QStringLiteral("Atividades")].SetAsString(atividade);
        }
    }
}

// After a leaving begun here failed: what it wrote goes, the employee's unit (whose mark it is) going on without it,
// and the stays show what is stored. Each step's own refusal is logged under the first failure (an undo the engine
// refuses is owed by the connection); a lost connection goes on to the session's end.
void TFrmFuncSTFC::desfazAteMarca(db::Connection::Mark marca) {
    common::Sessao& s = sessao_;
    try {
        // The stays are cancelled before the rollback so no half-edited row survives it, then read
        // again so the grid matches the database. Each step has its own try, so one failure
        // doesn't skip the rest.
        if (pendente(TbFuncPos))
            TbFuncPos.Cancel();
    } catch (const db::EngineError&) {
        os::logSwallowed("cancelling the stays after a failed leaving");
    }
    try {
        s.DBConecDBVesk.RollbackToMark(marca);
    } catch (const db::EngineError&) {
        os::logSwallowed("undoing a failed leaving to its mark");
    }
    try {
        if (TbFuncPos.Active())
            TbFuncPos.Refresh();
    } catch (const db::EngineError&) {
        os::logSwallowed("reading the stays again after a failed leaving");
    }
}

void TFrmFuncSTFC::BtnOkClick() {
    ui::WaitCursor espera;
    common::Sessao& s = sessao_;
    db::Table& oc = TbFuncSTFC;
    db::Table& fun = s.Cadastros().TbFunciona;
    // Confirming always leaves through mrOk.
    const auto fecha = [this] {
        SetModalResult(mrOk);
    };
    // With nothing pending the dialog closes without checks or writes.
    if (!pendente(oc)) {
        fecha();
        return;
    }
    // updateData makes the bound editors push their text into the fields before anything is
    // checked.
    for (db::DataSource* d : {&DtsFuncSTFC, &DtsHRASTFC})
        emit d->updateData();
    common::ValidaCampoObrig(s, DBEdDtaInicio, u("da Data de Inicio."));
    if (!s.Msg().PerguntaUsuario(u("deseja realmente prosseguir?")))
        throw ui::Abort();
    const bool retroativa = funciona_.RetroativaEmCurso;
    // A refused period puts the focus on whichever date caused it and ends the confirmation with
    // the message.
    const auto recusa = [&](const RecusaData& r) {
        (r.naDataFinal ? DBEdDtaFinal : DBEdDtaInicio)->setFocus();
        s.Msg().MsgAbortaUsuario(r.mensagem);
    };
    // The other occupations of the employee, for the period checks.
    OcupacaoEmGravacao o;
    o.inicio = oc[QStringLiteral("DtaInicio")].AsDate();
    o.fim = oc[QStringLiteral("DtaFinal")].AsDate();
    o.nova = !ModoVisualizacao;
    o.retroativa = retroativa;
    o.inicioAberta = funciona_.InclusaoRetroativa;
    // The checks for a new occupation, an existing one, a retroactive inclusion, and whether the
    // end date can be changed come from the dialog's mode.
    o.fimEditavel = !planejamento_ && ModoVisualizacao;
    {
        // When viewing, the occupation's own stored row is skipped by matching its old start,
        // sector and function, since the fields may already have been changed in this edit.
        const db::ResultSet outras = s.Banco().select(
            QStringLiteral("SELECT DtaInicio, DtaFinal, CodSetor, CodFuncao FROM FuncSTFC WHERE CodCli = ? AND "
                           "CodFunc = ? AND CodPosto = 0"),
            {oc[QStringLiteral("CodCli")].Value(), oc[QStringLiteral("CodFunc")].Value()});
        const QVariantList propria = ModoVisualizacao ? chaveOcupacao() : QVariantList{};
        for (const QVariantList& l : outras.rows) {
            // Only the first ten characters, the ISO date part, are parsed. An empty end text
            // becomes an invalid QDate, which stands for an occupation still open.
            const QDate ini = QDate::fromString(l.value(0).toString().left(10), Qt::ISODate);
            if (ModoVisualizacao && ini == oc[QStringLiteral("DtaInicio")].OldValue().toDate() &&
                l.value(2) == oc[QStringLiteral("CodSetor")].OldValue() &&
                l.value(3) == oc[QStringLiteral("CodFuncao")].OldValue())
                continue;
            const QString fimTexto = l.value(1).toString();
            o.outras.append({ini, fimTexto.isEmpty() ? QDate() : QDate::fromString(fimTexto.left(10), Qt::ISODate)});
        }
        // A retroactive one is checked against the open one by its start (its own message).
        if (retroativa && o.inicioAberta.isValid())
            o.outras.removeIf([](const PeriodoOcupacao& p) { return !p.fim.isValid(); });
    }
    // Sector, function and the period checks apply to a new occupation here; an existing one has
    // its dates checked only when it is being ended, below.
    if (!ModoVisualizacao) {
        if (oc[QStringLiteral("CodSetor")].IsNull()) {
            DBLookupCBSetorTra->setFocus();
            s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Setor."));
        }
        if (oc[QStringLiteral("CodFuncao")].IsNull()) {
            DBLookupCBFuncaoST->setFocus();
            s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Função."));
        }
        if (auto r = VerificaDatasOcupacao(o, s.Relogio().today()))
            recusa(*r);
        // A non-retroactive new occupation becomes the employee's current one: its sector,
        // function and start are copied, the admission date is set if empty, and the employee
        // form's exit handlers refresh what depends on them.
        if (!retroativa) {
            for (const char* c : {"CodSetor", "CodFuncao", "DtaInicio"})
                fun[campoSTFC(c)].SetValue(oc[campoSTFC(c)].Value());
            if (fun[QStringLiteral("DtaAdm")].IsNull())
                fun[QStringLiteral("DtaAdm")].SetAsDate(o.inicio);
            funciona_.DBEdCodSetorExit();
            funciona_.DBEdCodFuncaoExit();
        }
        // The activity text row is kept and keyed when the text is typed, the occupation is
        // retroactive, or catalog mode is on. Otherwise the planning supplies the text, so the
        // blank row inserted on show is dropped.
        if (oc[QStringLiteral("PreenchCBO")].AsString() == QLatin1String("0") || retroativa || !planejamento_)
            PreencheChaveAtividades(QStringLiteral("1"));
        else if (TbHRASTFC.State() == db::dsInsert)
            TbHRASTFC.Cancel();
    }
    // A dismissal needs an end date, since that date becomes the employee's dismissal date.
    if (CheckBDemite->isEnabled() && CheckBDemite->isChecked() && !o.fim.isValid()) {
        DBEdDtaFinal->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Data do Demissional."));
    }
    // Ending runs only for an occupation not already ended that now has an end date.
    if (!OcupacaoEncerrada && o.fim.isValid()) {
        if (ModoVisualizacao)
            if (auto r = VerificaDatasOcupacao(o, s.Relogio().today()))
                recusa(*r);
        const bool demite = CheckBDemite->isEnabled() && CheckBDemite->isChecked();
        // The dismissal's own record: what it ends and adds here, "Não" on the employee takes back, and only that.
        // Written in the employee's unit, and gone with what it records when a step below fails.
        const db::Connection::Mark marca = s.DBConecDBVesk.SetMark();
        try {
            std::unique_ptr<care::RegistroDesligamento> registro;
            if (demite) {
                care::PeriodoFuncionario ocupacao;
                ocupacao.setor = oc[QStringLiteral("CodSetor")].AsInteger();
                ocupacao.funcao = oc[QStringLiteral("CodFuncao")].AsInteger();
                ocupacao.inicio = o.inicio;
                registro = std::make_unique<care::RegistroDesligamento>(
                    s.Banco(), s.DBConecDBVesk.transaction(), oc[QStringLiteral("CodCli")].AsInteger(),
                    oc[QStringLiteral("CodFunc")].AsInteger(), care::ViaDesligamento::Ocupacao, o.fim,
                    care::SituacaoAntesDaEdicao(fun));
                registro->ocupacaoEncerrada(ocupacao, QDate(), o.fim);
            }
            // Periods are ended only when not retroactive, in planning mode, for a client with
            // Status other than "2" and PPP "0".
            if (!retroativa && s.Cadastros().TbClientes[QStringLiteral("Status")].AsString() != QLatin1String("2") &&
                s.Cadastros().TbClientes[QStringLiteral("PPP")].AsString() == QLatin1String("0") && planejamento_)
                encerraPeriodos(o.fim, registro.get());
        } catch (...) {
            desfazAteMarca(marca);
            throw;
        }
        // The employee is marked dismissed only after the try succeeded, with Status "1" and both
        // dismissal dates set to the end date.
        if (demite) {
            fun[QStringLiteral("Status")].SetAsString(QStringLiteral("1"));
            fun[QStringLiteral("DtaDem")].SetAsDate(o.fim);
            fun[QStringLiteral("DtaDeslig")].SetAsDate(o.fim);
        }
    }
    if (!memoLigado()) {
        // The description comes from the planning while the occupation is open (the PPP prints the planning's); a
        // text stored for it, typed or an earlier version's, is kept, not deleted.
        if (pendente(TbHRASTFC))
            TbHRASTFC.Cancel();
    } else if (pendente(TbHRASTFC)) {
        // A text row inserted on show still lacks its key, so the key is filled in before the row
        // is posted.
        if (TbHRASTFC[QStringLiteral("CodFunc")].IsNull())
            PreencheChaveAtividades(QStringLiteral("1"));
        TbHRASTFC.Post();
    }
    // The activity text is posted before the occupation, and the occupation before the employee.
    oc.Post();
    if (pendente(fun))
        fun.Post();
    fecha();
}

bool TFrmFuncSTFC::FormCloseQuery() {
    // A confirmed dialog, or one with nothing pending, closes at once; otherwise the user is asked
    // whether to drop the edit.
    if (ModalResult() == mrOk || !pendente(TbFuncSTFC))
        return true;
    if (!sessao_.Msg().ConfirmaSaidaEdicao(TbFuncSTFC))
        return false;
    return true;
}

// A dialog ended without its confirmation undoes the employee's pending work: the employee's after-cancel rolls
// its transaction back.
void TFrmFuncSTFC::FormClose() {
    // The chained edit check is removed first, so the cancels and the refresh below don't run
    // through it or try to close the dialog.
    edicaoConferida_.reset();
    if (pendente(TbFuncSTFC)) {
        // Children are cancelled before the occupation, and the employee last. Each cancel has its
        // own try, so one failure doesn't stop the rest.
        for (db::DataSet* t :
             std::initializer_list<db::DataSet*>{&TbHRASTFC, &TbFuncPos, &TbFuncSTFC, &sessao_.Cadastros().TbFunciona}) {
            try {
                if (pendente(*t))
                    t->Cancel();
            } catch (...) {
                os::logSwallowed("cancelling the occupation's tables on close");
            }
        }
    }
    // The owned child datasets are closed whether or not anything was pending.
    for (db::DataSet* t : std::initializer_list<db::DataSet*>{&TbHRASTFC, &TbFuncPos, &QryHFunSTFC}) {
        try {
            t->Close();
        } catch (...) {
            os::logSwallowed("closing the occupation's tables on close");
        }
    }
    try {
        // TbFuncSTFC belongs to the employee form and stays open there; a refresh makes it show
        // what is stored after this dialog's posts or cancels.
        TbFuncSTFC.Refresh();
    } catch (...) {
        os::logSwallowed("refreshing the occupations on close");
    }
}

}  // namespace registers
