/*
 * Edits the clinical record of an attendance. The attendance's record table is the master, and
 * five detail tables on the session connection, linked by CodFClinica, hold the family and
 * occupational history, the personal anamnesis, their notes and the ear-nose-throat anamnesis. The
 * constructor wires the details and hooks the record's BeforeEdit, and the destructor undoes both.
 * FormCreate builds a header, four tabs and a footer, then either seeds a new record with its
 * detail rows or opens the stored ones; tabs and inner pages are prepared lazily, taking question
 * wording from the attendance configuration. Confirm posts the details and then the record, a
 * close that finds the record still in edit cancels everything, and printing builds a report from
 * the tables as the form holds them.
 */
#include "care/UFClinic.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "care/ComboSoLista.h"
#include "care/UPFClini.h"
#include "care/UPFClini_FrentePers.h"
#include "care/UPFClini_VersoPers.h"
#include "care/regras/BlocoAtendimento.h"
#include "care/regras/ConfigAtendimento.h"
#include "common/BuscaCampos.h"
#include "common/CID10.h"
#include "common/EngineHelpers.h"
#include "common/ExecutaRelatorio.h"
#include "common/FabricasFormularios.h"
#include "common/FormulariosAbertos.h"
#include "common/NroSeq.h"
#include "common/PadroesNovo.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "common/UCalend.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/os/Clock.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

namespace {

using common::u;

// Builds a numbered question field name from a prefix and a two-digit, zero-padded number:
// campoFicha("Fam", 3) gives "Fam03" and campoFicha("Anam", 52) gives "Anam52".
QString campoFicha(const char* prefixo, int n) {
    return QString::fromLatin1(prefixo) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Labels of the relative boxes in column order: entry p labels the field with suffix P(p+1), so
// "Pai" is Fam01P1 for the first disease.
constexpr const char* kParentesFClinic[8] = {"Pai", "Mãe", "Avós", "Irmãos", "Filhos", "Tios", "Primos", "Cônjuge"};

// Header fields are display only; FormCreate fills them from the current employee, client and
// attendance.
QLineEdit* somenteLeitura(const QString& nome, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    return e;
}

// These combos store or read their choice as an item index, so the order of the items is part of
// what is stored.
ComboSoLista* comboFicha(const QString& nome, const QStringList& itens, QWidget* pai) {
    auto* c = new ComboSoLista(pai);
    c->setObjectName(nome);
    c->addItems(itens);
    return c;
}

}  // namespace

// The record table comes from the attendance and is shared with it, while the five detail tables
// belong to this form. The links are made here, not in FormCreate, so they exist before any detail
// is opened.
TFrmFClinica::TFrmFClinica(ui::Context& context, common::Sessao& sessao, common::AtendimentoAberto& atendimento,
                           report::Printing* impressao)
    : ui::Form(context, QStringLiteral("FrmFClinica")), TbAntecede(&sessao.DBConecDBVesk),
      TbAnamnese(&sessao.DBConecDBVesk), TbFCliObs(&sessao.DBConecDBVesk), TbAnamnOto(&sessao.DBConecDBVesk),
      TbOtorrObs(&sessao.DBConecDBVesk), DtsFClinica(&atendimento.TabelaFClinica()), DtsAntecede(&TbAntecede),
      DtsAnamnese(&TbAnamnese), DtsFCliObs(&TbFCliObs), DtsAnamnOto(&TbAnamnOto), DtsOtorrObs(&TbOtorrObs),
      sessao_(sessao), atendimento_(atendimento), ficha_(atendimento.TabelaFClinica()), impressao_(impressao) {
    ligaDetalhes();
}

// Unlinks the details from the attendance's record and restores the BeforeEdit handler saved in
// ligaDetalhes, so the shared record no longer calls into this form once it is gone.
TFrmFClinica::~TFrmFClinica() {
    for (db::Table* t : {&TbAntecede, &TbAnamnese, &TbFCliObs, &TbAnamnOto, &TbOtorrObs})
        t->SetMasterSource(nullptr);
    ficha_.BeforeEdit = antesEdicaoAnterior_;
}

// The details follow the record; a change of any of them puts the record (and so the attendance) in edit.
void TFrmFClinica::ligaDetalhes() {
    // Each detail: the table member, its object name and the stored table it reads.
    const struct {
        db::Table& tabela;
        const char* nome;
        const char* arquivo;
    } detalhes[] = {{TbAntecede, "TbAntecede", "Antecede"},
                    {TbAnamnese, "TbAnamnese", "Anamnese"},
                    {TbFCliObs, "TbFCliObs", "FCLIObs"},
                    {TbAnamnOto, "TbAnamnOto", "AnamnOto"},
                    {TbOtorrObs, "TbOtorrObs", "OtorrObs"}};
    for (const auto& d : detalhes) {
        d.tabela.Name = QString::fromLatin1(d.nome);
        d.tabela.SetTableName(QString::fromLatin1(d.arquivo));
        d.tabela.SetMasterSource(&DtsFClinica);
        d.tabela.SetMasterFields(QStringLiteral("CodFClinica"));
        // A new detail row takes the record's CodFClinica, so the record must be numbered before
        // any detail is appended.
        d.tabela.OnNewRecord = [this](db::DataSet& ds) {
            ds[QStringLiteral("CodFClinica")].SetValue(ficha_[QStringLiteral("CodFClinica")].Value());
        };
        d.tabela.BeforeInsert = [this](db::DataSet&) { common::MestreEmEdicao(ficha_); };
        d.tabela.BeforeEdit = [this](db::DataSet&) { common::MestreEmEdicao(ficha_); };
        // A posted detail goes to SalvaAlteracoes straight away; a cancelled one is re-read so its
        // controls show the stored values again.
        d.tabela.AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
        d.tabela.AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
    }
    // While this form is open, a change of a stored record needs the edit right and says so in the caption.
    antesEdicaoAnterior_ = ficha_.BeforeEdit;
    // The permission check runs first, then the previously installed handler, and then the
    // attendance's exam row is put in edit too, so the record and the exam change together.
    ficha_.BeforeEdit = [this](db::DataSet& ds) {
        common::VerificaPermissao(sessao_.Msg(), sessao_.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                  sessao_.TbUsuarioConect[QStringLiteral("CFuncFClinica")], common::LerEditar, true,
                                  true);
        if (antesEdicaoAnterior_)
            antesEdicaoAnterior_(ds);
        common::MestreEmEdicao(sessao_.Atendimento().TbExameCli);
        SetCaption(u("Vesk - Ficha Clínica - Alterando Registro"));
    };
}

void TFrmFClinica::FormCreate() {
    SetCaption(u("Vesk - Ficha Clínica"));
    // The main layout is a vertical box, and montaRodape appends its footer to it, so it must be
    // installed before montaRodape runs.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(montaCabecalho());
    PageCFClinica = new ui::PageControl(this);
    PageCFClinica->setObjectName(QStringLiteral("PageCFClinica"));
    PageCFClinica->addTab(montaFamiliares(), u("Antecedentes Familiares"));
    PageCFClinica->addTab(montaPessoais(), u("Antecedentes Pessoais"));
    PageCFClinica->addTab(montaOcupacionais(), u("Antecedentes Ocupacionais"));
    PageCFClinica->addTab(montaOtorrina(), u("Anamnese Otorrina"));
    layout->addWidget(PageCFClinica, 1);
    montaRodape(this);

    // Opening tables can take a while; the wait cursor lasts until FormCreate returns.
    ui::WaitCursor espera;
    // The attendance decides the mode. A record it put in insert is seeded here; otherwise the
    // family and personal details are opened on the stored record, and the caption tells edit from
    // view by the record's state.
    if (ficha_.State() == db::dsInsert) {
        novoRegistro();
        SetCaption(Caption() + u(" - Incluindo Novo Registro"));
    } else {
        TbAntecede.Open();
        TbAnamnese.Open();
        Visualizando = true;
        SetCaption(Caption() + (ficha_.State() == db::dsEdit ? u(" - Alterando Registro")
                                                             : u(" - Visualizando Registro")));
    }
    // The header comes from whichever employee and client rows the session's registers are
    // positioned on.
    const db::Table& fun = sessao_.Cadastros().TbFunciona;
    EdRazaoSocial->setText(sessao_.Cadastros().TbClientes[QStringLiteral("Nome")].AsString());
    EdExVovezedezir->setText(atendimento_.TipoExame());
    EdCodFunc->setText(fun[QStringLiteral("CodFunc")].AsString());
    EdNome->setText(fun[QStringLiteral("Nome")].AsString());
    EdNroRG->setText(fun[QStringLiteral("NroRG")].AsString());
    EdIdade->setText(QString::number(atendimento_.IdadeAnos()));
    EdMeses->setText(QString::number(atendimento_.IdadeMeses()));

    // The family tab at once, with the relatives of every disease.
    configura(CheckFam, "Fam", 1, 8);
    // Runs after configura because RegraParentes reads each disease box's wording and hidden
    // state, and configura sets both.
    for (int d = 0; d < 8; ++d)
        RegraParentes(d);

    const db::Table& prestadora = sessao_.TbPrestadoraP;
    // A tab is offered only when the provider row is open and not empty and its setting is "0":
    // with CfgAnamFam "0" and CfgAnamPes "1", the family tab shows and the personal tab does not.
    const auto usada = [&prestadora](const char* campo) {
        return prestadora.Active() && !prestadora.IsEmpty() &&
               prestadora[QString::fromLatin1(campo)].AsString() == QLatin1String("0");
    };
    const char* const configuracoes[] = {"CfgAnamFam", "CfgAnamPes", "CfgAnamOcup", "CfgAnamOtor"};
    // primeira ends as the first visible tab, or -1 when none is visible, in which case no tab is
    // prepared here.
    int primeira = -1;
    for (int aba = 0; aba < 4; ++aba) {
        const bool visivel = usada(configuracoes[aba]);
        PageCFClinica->SetTabVisible(aba, visivel);
        if (visivel && primeira < 0)
            primeira = aba;
    }
    if (primeira >= 0) {
        // Signals are blocked during the switch, so it raises no change notification; the tab is
        // prepared directly instead, and the change handler is connected only afterwards.
        const QSignalBlocker b(PageCFClinica);
        PageCFClinica->SetActivePageIndex(primeira);
        preparaAba(primeira);
    }
    on(PageCFClinica, &QTabWidget::currentChanged, &TFrmFClinica::PageCFClinicaChange);

    // A user code of zero or less leaves the field blank instead of looking up a name.
    const int usuario = ficha_[QStringLiteral("CodUsuario")].AsInteger();
    EdQuemIncluiu->setText(usuario > 0 ? common::NomeUsuarioCod(sessao_, usuario) : QString());
    // Cor holds the item index as text, so "3" selects "Parda"; text that is not a number gives 0,
    // the not-applicable item.
    ComboBCor->setCurrentIndex(ficha_[QStringLiteral("Cor")].AsString().toInt());
    // The box reflects the session-wide choice kept in the attendance, not a field of this record.
    CheckBSemExFisico->setChecked(sessao_.Atendimento().SemResultadoExameFisico);
    ComboBImprimir->setCurrentIndex(0);
}

// A new record: its number, the defaults, and the family and anamnesis rows with every answer "no".
void TFrmFClinica::novoRegistro() {
    // Numbered first, because the details appended below copy CodFClinica in their OnNewRecord.
    common::GeraNroSeq(sessao_, ficha_, QStringLiteral("CodFClinica"));
    ficha_[QStringLiteral("Cor")].SetAsString(QStringLiteral("0"));
    // The EPI boxes store "0" when checked and "1" when not, so "1" starts each of the three past
    // jobs unchecked.
    for (const char* c : {"Uso1EPI", "Uso2EPI", "Uso3EPI"})
        ficha_[QString::fromLatin1(c)].SetAsString(QStringLiteral("1"));
    // The registration date and the including user get their defaults.
    common::AplicaPadroes(sessao_, ficha_, {.dtaCad = true, .usuario = true});
    TbAntecede.Open();
    TbAntecede.Append();
    // Eight diseases, each with eight relative fields: for disease 3 this sets Fam03 to "N" and
    // Fam03P1 through Fam03P8 to "1", the unchecked value of the relative boxes.
    for (int d = 1; d <= 8; ++d) {
        TbAntecede[campoFicha("Fam", d)].SetAsString(QStringLiteral("N"));
        for (int p = 1; p <= 8; ++p)
            TbAntecede[campoFicha("Fam", d) + QStringLiteral("P%1").arg(p)].SetAsString(QStringLiteral("1"));
    }
    // The twelve occupational questions live in the same family row.
    for (int o = 1; o <= 12; ++o)
        TbAntecede[campoFicha("Ocup", o)].SetAsString(QStringLiteral("N"));
    // One anamnesis row holds all 52 personal questions, which montaPessoais splits over two
    // pages.
    TbAnamnese.Open();
    TbAnamnese.Append();
    for (int a = 1; a <= 52; ++a)
        TbAnamnese[campoFicha("Anam", a)].SetAsString(QStringLiteral("N"));
}

// Header grid of five rows. The registration date is read-only and changes only through the
// calendar button, which first puts the record in edit.
QWidget* TFrmFClinica::montaCabecalho() {
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("PanelCabecalho"));
    auto* g = new QGridLayout(painel);
    EdRazaoSocial = somenteLeitura(QStringLiteral("EdRazaoSocial"), painel);
    EdCodFunc = somenteLeitura(QStringLiteral("EdCodFunc"), painel);
    EdNome = somenteLeitura(QStringLiteral("EdNome"), painel);
    EdNroRG = somenteLeitura(QStringLiteral("EdNroRG"), painel);
    EdIdade = somenteLeitura(QStringLiteral("EdIdade"), painel);
    EdMeses = somenteLeitura(QStringLiteral("EdMeses"), painel);
    EdExVovezedezir = somenteLeitura(QStringLiteral("EdExVovezedezir"), painel);
    EdQuemIncluiu = somenteLeitura(QStringLiteral("EdQuemIncluiu"), painel);
    DBEdLocal = new ui::DBEdit(&DtsFClinica, QStringLiteral("Local"), painel);
    DBEdLocal->setObjectName(QStringLiteral("DBEdLocal"));
    ComboBCor = comboFicha(QStringLiteral("ComboBCor"),
                           {u("NA - Não Aplicável"), u("Branca"), u("Negra"), u("Parda"), u("Amarela")}, painel);
    DBEdDtaCad = new ui::DBEdit(&DtsFClinica, QStringLiteral("DtaCad"), painel);
    DBEdDtaCad->setObjectName(QStringLiteral("DBEdDtaCad"));
    DBEdDtaCad->SetReadOnly(true);
    BtnCalend = ui::namedButton(QStringLiteral("Calend"), QStringLiteral("BtnCalend"), painel);
    LbCID10 = new ui::LinkLabel(QStringLiteral("CID-10"), painel);
    LbCID10->setObjectName(QStringLiteral("LbCID10"));
    const auto rotulo = [painel](const char* texto) { return new QLabel(u(texto), painel); };
    g->addWidget(rotulo("Empresa"), 0, 0);
    g->addWidget(EdRazaoSocial, 0, 1, 1, 5);
    g->addWidget(LbCID10, 0, 6);
    g->addWidget(rotulo("Funcionário"), 1, 0);
    g->addWidget(EdCodFunc, 1, 1);
    g->addWidget(EdNome, 1, 2, 1, 3);
    g->addWidget(rotulo("Nº R.G"), 1, 5);
    g->addWidget(EdNroRG, 1, 6);
    g->addWidget(rotulo("Anos"), 2, 0);
    g->addWidget(EdIdade, 2, 1);
    g->addWidget(rotulo("Meses"), 2, 2);
    g->addWidget(EdMeses, 2, 3);
    g->addWidget(rotulo("Exame"), 2, 4);
    g->addWidget(EdExVovezedezir, 2, 5, 1, 2);
    g->addWidget(rotulo("Local"), 3, 0);
    g->addWidget(DBEdLocal, 3, 1);
    g->addWidget(rotulo("Raça (Cor)"), 3, 2);
    g->addWidget(ComboBCor, 3, 3);
    g->addWidget(rotulo("Data da ficha"), 3, 4);
    g->addWidget(DBEdDtaCad, 3, 5);
    g->addWidget(BtnCalend, 3, 6);
    g->addWidget(rotulo("Quem incluiu"), 4, 0);
    g->addWidget(EdQuemIncluiu, 4, 1, 1, 3);
    // activated fires only on a user choice, so setting the index in FormCreate does not write the
    // record.
    on(ComboBCor, &QComboBox::activated, &TFrmFClinica::ComboBCorChange);
    on(BtnCalend, &QPushButton::clicked, &TFrmFClinica::BtnCalendClick);
    on(LbCID10, &ui::LinkLabel::clicked, [this] { common::ConsultaCID10(sessao_); });
    return painel;
}

// Grid row d+1 holds disease d in column 0 and its eight relatives in columns 1 to 8. The disease
// boxes have no text until configura words them.
QWidget* TFrmFClinica::montaFamiliares() {
    auto* pagina = new QWidget(this);
    auto* g = new QGridLayout(pagina);
    auto* titulo = new QLabel(u("   Sua esposa ou qualquer de seus familiares (pai, mãe irmãos, filhos, tios, primos e "
                                "avós), mesmos os falecidos, tem ou tiveram alguma das doenças abaixo?  Indique:"),
                              pagina);
    titulo->setWordWrap(true);
    g->addWidget(titulo, 0, 0, 1, 9);
    for (int d = 0; d < 8; ++d) {
        const QString campo = campoFicha("Fam", d + 1);
        // Disease answers store "S" or "N".
        CheckFam[d] = new ui::DBCheckBox(QString(), &DtsAntecede, campo, QStringLiteral("S"), QStringLiteral("N"), pagina);
        CheckFam[d]->setObjectName(QStringLiteral("DBCheck") + campo);
        g->addWidget(CheckFam[d], d + 1, 0);
        for (int p = 0; p < 8; ++p) {
            const QString parente = campo + QStringLiteral("P%1").arg(p + 1);
            // Relative boxes store "0" when checked and "1" when not.
            auto* c = new ui::DBCheckBox(u(kParentesFClinic[p]), &DtsAntecede, parente, QStringLiteral("0"),
                                         QStringLiteral("1"), pagina);
            c->setObjectName(QStringLiteral("DBCheck") + parente);
            CheckParente[d][p] = c;
            g->addWidget(c, d + 1, p + 1);
        }
        // A click on the disease reapplies its rule, so its relatives are enabled only while it is
        // checked.
        on(CheckFam[d], &QCheckBox::clicked, [this, d] { RegraParentes(d); });
    }
    g->setRowStretch(9, 1);
    return pagina;
}

QWidget* TFrmFClinica::montaPessoais() {
    auto* pagina = new QWidget(this);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(new QLabel(u("   Sofreu ou sofre de alguma das doenças abaixo ?"), pagina));
    PageCAnamnese = new ui::PageControl(pagina);
    PageCAnamnese->setObjectName(QStringLiteral("PageCAnamnese"));
    // Lays out questions de..ate in two columns. porColuna = (ate - de + 2) / 2: for 1..32 that is
    // 16, so question 17 lands at row 0, column 1; for 33..52 it is 10.
    const auto caixas = [this](QWidget* sub, int de, int ate) {
        auto* g = new QGridLayout(sub);
        const int porColuna = (ate - de + 2) / 2;
        for (int a = de; a <= ate; ++a) {
            const QString campo = campoFicha("Anam", a);
            auto* c = new ui::DBCheckBox(QString(), &DtsAnamnese, campo, QStringLiteral("S"), QStringLiteral("N"), sub);
            c->setObjectName(QStringLiteral("DBCheck") + campo);
            // CheckAnam is indexed from zero, so Anam33 is CheckAnam[32], the start that
            // PageCAnamneseChange passes to configura.
            CheckAnam[a - 1] = c;
            g->addWidget(c, (a - de) % porColuna, (a - de) / porColuna);
        }
    };
    caixas(PageCAnamnese->AddPage(QStringLiteral("Anamnese 1")), 1, 32);
    caixas(PageCAnamnese->AddPage(QStringLiteral("Anamnese 2")), 33, 52);
    // The notes page writes to FCliObs, which PageCAnamneseChange opens the first time the page is
    // shown.
    QWidget* notas = PageCAnamnese->AddPage(u("Anotaçoes de Interesse do Médico"));
    DBMemoAnamObs = new ui::DBMemo(&DtsFCliObs, QStringLiteral("AnamObs"), notas);
    DBMemoAnamObs->setObjectName(QStringLiteral("DBMemoAnamObs"));
    (new QVBoxLayout(notas))->addWidget(DBMemoAnamObs);
    l->addWidget(PageCAnamnese, 1);
    on(PageCAnamnese, &QTabWidget::currentChanged, &TFrmFClinica::PageCAnamneseChange);
    return pagina;
}

QWidget* TFrmFClinica::montaOcupacionais() {
    auto* pagina = new QWidget(this);
    auto* g = new QGridLayout(pagina);
    // Twelve boxes in two columns of six, each spanning three grid columns, so question 7 goes to
    // row 0, column 3.
    for (int o = 1; o <= 12; ++o) {
        const QString campo = campoFicha("Ocup", o);
        auto* c = new ui::DBCheckBox(QString(), &DtsAntecede, campo, QStringLiteral("S"), QStringLiteral("N"), pagina);
        c->setObjectName(QStringLiteral("DBCheck") + campo);
        CheckOcup[o - 1] = c;
        g->addWidget(c, (o - 1) % 6, (o - 1) / 6 * 3, 1, 3);
    }
    // One label on two lines: the rows below it hold the "1º".."3º" marks of the same column.
    g->addWidget(new QLabel(u("3 últimos\nempregos"), pagina), 6, 0);
    const char* const colunas[] = {"Empresa", "Função", "Tempo", "Usava EPI"};
    for (int c = 0; c < 4; ++c)
        g->addWidget(new QLabel(u(colunas[c]), pagina), 6, c + 1);
    // Rows 7 to 9 hold the three past jobs, stored on the record itself rather than on a detail.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        g->addWidget(new QLabel(n + u("º"), pagina), 7 + i, 0, Qt::AlignRight);
        DBEdEmprego[i] = new ui::DBEdit(&DtsFClinica, QStringLiteral("Emprego") + n, pagina);
        DBEdFuncao[i] = new ui::DBEdit(&DtsFClinica, QStringLiteral("Funcao") + n, pagina);
        DBEdTempo[i] = new ui::DBEdit(&DtsFClinica, QStringLiteral("Tempo") + n, pagina);
        DBCheckUsoEPI[i] = new ui::DBCheckBox(QStringLiteral("Sim"), &DtsFClinica, QStringLiteral("Uso") + n + QStringLiteral("EPI"),
                                              QStringLiteral("0"), QStringLiteral("1"), pagina);
        DBEdEmprego[i]->setObjectName(QStringLiteral("DBEdEmprego") + n);
        DBEdFuncao[i]->setObjectName(QStringLiteral("DBEdFuncao") + n);
        DBEdTempo[i]->setObjectName(QStringLiteral("DBEdTempo") + n);
        DBCheckUsoEPI[i]->setObjectName(QStringLiteral("DBCheckUso") + n + QStringLiteral("EPI"));
        g->addWidget(DBEdEmprego[i], 7 + i, 1);
        g->addWidget(DBEdFuncao[i], 7 + i, 2);
        g->addWidget(DBEdTempo[i], 7 + i, 3);
        g->addWidget(DBCheckUsoEPI[i], 7 + i, 4);
    }
    g->addWidget(new QLabel(u("Anotaçoes de Interesse do Médico"), pagina), 10, 0, 1, 5);
    // Occupational notes go to FCliObs, which is opened when this tab is prepared.
    DBMemoOcupObs = new ui::DBMemo(&DtsFCliObs, QStringLiteral("OcupObs"), pagina);
    DBMemoOcupObs->setObjectName(QStringLiteral("DBMemoOcupObs"));
    g->addWidget(DBMemoOcupObs, 11, 0, 1, 6);
    return pagina;
}

QWidget* TFrmFClinica::montaOtorrina() {
    auto* pagina = new QWidget(this);
    auto* l = new QVBoxLayout(pagina);
    auto* painel = new QWidget(pagina);
    auto* g = new QGridLayout(painel);
    // Questions 1 to 10 in two columns of five, so Otor06 lands at row 0, column 1.
    for (int o = 1; o <= 10; ++o) {
        const QString campo = campoFicha("Otor", o);
        auto* c = new ui::DBCheckBox(QString(), &DtsAnamnOto, campo, QStringLiteral("S"), QStringLiteral("N"), painel);
        c->setObjectName(QStringLiteral("DBCheck") + campo);
        CheckOtor[o - 1] = c;
        g->addWidget(c, (o - 1) % 5, (o - 1) / 5);
    }
    g->addWidget(new QLabel(u("Ambiente de trabalho"), painel), 5, 0);
    ComboBAmbTrabalho = comboFicha(QStringLiteral("ComboBAmbTrabalho"),
                                   {u("NA - Não Aplicável"), u("Aberto"), u("Fechado")}, painel);
    g->addWidget(ComboBAmbTrabalho, 5, 1);
    l->addWidget(painel);
    PageCOtorrina = new ui::PageControl(pagina);
    PageCOtorrina->setObjectName(QStringLiteral("PageCOtorrina"));
    QWidget* adicionais = PageCOtorrina->AddPage(u("Informações Adicionais"));
    auto* ga = new QGridLayout(adicionais);
    // Questions 11 to 16 each pair a box with a memo of the same field name in OtorrObs, box above
    // memo, three pairs per column: Otor14 takes rows 0 and 1 of column 1.
    for (int o = 11; o <= 16; ++o) {
        const QString campo = campoFicha("Otor", o);
        auto* c = new ui::DBCheckBox(QString(), &DtsAnamnOto, campo, QStringLiteral("S"), QStringLiteral("N"), adicionais);
        c->setObjectName(QStringLiteral("DBCheck") + campo);
        CheckOtor[o - 1] = c;
        DBMemoOtor[o - 11] = new ui::DBMemo(&DtsOtorrObs, campo, adicionais);
        DBMemoOtor[o - 11]->setObjectName(QStringLiteral("DBMemo") + campo);
        ga->addWidget(c, (o - 11) % 3 * 2, (o - 11) / 3);
        ga->addWidget(DBMemoOtor[o - 11], (o - 11) % 3 * 2 + 1, (o - 11) / 3);
    }
    // Each remaining note gets a page of its own holding a single memo.
    const auto memo = [this](const char* aba, const char* campo) {
        QWidget* p = PageCOtorrina->AddPage(u(aba));
        auto* m = new ui::DBMemo(&DtsOtorrObs, QString::fromLatin1(campo), p);
        m->setObjectName(QStringLiteral("DBMemo") + QString::fromLatin1(campo));
        (new QVBoxLayout(p))->addWidget(m);
        return m;
    };
    DBMemoAnamClinica = memo("Anamnese Clínica", "AnamClinica");
    DBMemoAnamOcup = memo("Anamnese Vovezedezir", "AnamOcup");
    DBMemoOtoscopia = memo("Otoscópia", "Otoscopia");
    DBMemoObs = memo("Observação", "Obs");
    l->addWidget(PageCOtorrina, 1);
    on(ComboBAmbTrabalho, &QComboBox::activated, &TFrmFClinica::ComboBAmbTrabalhoChange);
    return pagina;
}

// Appends the buttons to the form's main vertical layout; the cast relies on FormCreate having
// installed that layout.
void TFrmFClinica::montaRodape(QWidget* pai) {
    auto* rodape = new QHBoxLayout;
    BtnConfirma = ui::namedButton(u("&Confirma"), QStringLiteral("BtnConfirma"), pai);
    BtnCancelar = ui::namedButton(u("C&ancelar"), QStringLiteral("BtnCancelar"), pai);
    BtnVisualizar = ui::namedButton(u("&Visualizar"), QStringLiteral("BtnVisualizar"), pai);
    BtnImprimir = ui::namedButton(u("&Imprimir"), QStringLiteral("BtnImprimir"), pai);
    ComboBImprimir = comboFicha(QStringLiteral("ComboBImprimir"),
                                {u("Ficha com Anamnese - frente"), u("Ficha sem  Anamnese - frente"),
                                 u("Verso da ficha com Anamnese"), u("Verso da ficha sem Anamnese")},
                                pai);
    CheckBSemExFisico = new QCheckBox(u("Sem Resultado do Exame Físico"), pai);
    CheckBSemExFisico->setObjectName(QStringLiteral("CheckBSemExFisico"));
    for (QWidget* w : std::initializer_list<QWidget*>{BtnConfirma, BtnCancelar, BtnVisualizar, BtnImprimir,
                                                      ComboBImprimir, CheckBSemExFisico})
        rodape->addWidget(w);
    rodape->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->addLayout(rodape);
    on(BtnConfirma, &QPushButton::clicked, &TFrmFClinica::BtnConfirmaClick);
    // Cancel closes with mrCancel, which leaves pending changes to FormCloseQuery and FormClose.
    SetButtonModalResult(BtnCancelar, mrCancel);
    on(BtnVisualizar, &QPushButton::clicked, [this] { Imprime(true); });
    on(BtnImprimir, &QPushButton::clicked, [this] { Imprime(false); });
    // The choice lasts for the whole run.
    on(CheckBSemExFisico, &QCheckBox::clicked,
       [this] { sessao_.Atendimento().SemResultadoExameFisico = CheckBSemExFisico->isChecked(); });
}

// A question box takes its wording and state from the provider's configuration. A question nobody worded
// (no row, or an empty wording) is not asked: the box is hidden rather than offered blank.
void TFrmFClinica::configura(ui::DBCheckBox* const* caixas, const char* prefixo, int de, int ate) {
    db::Table& cfg = atendimento_.TabelaCfgAten();
    for (int n = de; n <= ate; ++n) {
        // caixas points at the box for question de, so the box for question n is caixas[n - de].
        ui::DBCheckBox* c = caixas[n - de];
        // Cleared first, so a question the configuration does not word stays empty and is hidden
        // below. With the configuration table closed, every box in the range is hidden.
        c->setText(QString());
        if (cfg.Active())
            ConfiguraCheckBoxCfg(*c, campoFicha(prefixo, n), cfg);
        c->setVisible(!c->text().trimmed().isEmpty());
    }
}

void TFrmFClinica::RegraParentes(int doenca) {
    const ui::DBCheckBox* d = CheckFam[doenca];
    // Relatives are enabled only when the disease box is enabled, checked and worded. isHidden is
    // used instead of isVisible because it reports only an explicit hide, which still works while
    // the form is not yet shown.
    const bool habilita = d->isEnabled() && d->isChecked() && !d->text().isEmpty();
    for (ui::DBCheckBox* p : CheckParente[doenca]) {
        p->setEnabled(habilita);
        p->setVisible(!d->isHidden());
    }
}

void TFrmFClinica::PageCFClinicaChange(int aba) {
    ui::WaitCursor espera;
    preparaAba(aba);
}

void TFrmFClinica::preparaAba(int aba) {
    // The ear-nose-throat tab comes before the once-only check, so its environment combo is
    // re-read on each visit; its table setup runs only once.
    if (aba == AbaOtorrina) {
        // The environment follows the row on every visit.
        if (!abaPreparada_[aba]) {
            for (db::Table* t : {&TbAnamnOto, &TbOtorrObs})
                if (!t->Active())
                    t->Open();
            // A record with no row yet gets one with every question "N" and the environment "0",
            // the not-applicable item.
            if (TbAnamnOto.IsEmpty()) {
                TbAnamnOto.Append();
                for (int o = 1; o <= 16; ++o)
                    TbAnamnOto[campoFicha("Otor", o)].SetAsString(QStringLiteral("N"));
                TbAnamnOto[QStringLiteral("AmbTrabalho")].SetAsString(QStringLiteral("0"));
            }
            configura(CheckOtor, "Otor", 1, 16);
        }
        ComboBAmbTrabalho->setCurrentIndex(TbAnamnOto[QStringLiteral("AmbTrabalho")].AsString().toInt());
    }
    // Other tabs are prepared once. Indexes outside 0..3, such as -1 when no tab is current, are
    // ignored.
    if (aba < 0 || aba > 3 || abaPreparada_[aba])
        return;
    abaPreparada_[aba] = true;
    if (aba == AbaPessoais) {
        if (!TbAnamnese.Active())
            TbAnamnese.Open();
        // All 52 boxes lose their text, but only the first page is worded here; the second page is
        // worded on its first visit.
        for (ui::DBCheckBox* c : CheckAnam)
            c->setText(QString());
        configura(CheckAnam, "Anam", 1, 32);
        // If the inner page is already past the first, its preparation runs now, because no change
        // signal will fire for it.
        if (PageCAnamnese->ActivePageIndex() != 0)
            PageCAnamneseChange(PageCAnamnese->ActivePageIndex());
    } else if (aba == AbaOcupacionais) {
        if (!TbFCliObs.Active())
            TbFCliObs.Open();
        configura(CheckOcup, "Ocup", 1, 12);
    }
}

void TFrmFClinica::PageCAnamneseChange(int aba) {
    ui::WaitCursor espera;
    // Page 1 words questions 33 to 52 once, and page 2 opens the notes table.
    if (aba == 1 && !anamnese2Preparada_) {
        anamnese2Preparada_ = true;
        configura(CheckAnam + 32, "Anam", 33, 52);
    } else if (aba == 2 && !TbFCliObs.Active()) {
        TbFCliObs.Open();
    }
}

void TFrmFClinica::ComboBCorChange() {
    // The record goes into edit before the index is written as text; choosing Parda writes "3".
    common::MestreEmEdicao(ficha_);
    ficha_[QStringLiteral("Cor")].SetAsString(QString::number(ComboBCor->currentIndex()));
}

void TFrmFClinica::ComboBAmbTrabalhoChange() {
    // Only a browsing row is put in edit. A row still in insert from preparaAba is written as it
    // is.
    if (TbAnamnOto.State() == db::dsBrowse)
        TbAnamnOto.Edit();
    TbAnamnOto[QStringLiteral("AmbTrabalho")].SetAsString(QString::number(ComboBAmbTrabalho->currentIndex()));
}

void TFrmFClinica::BtnCalendClick() {
    common::MestreEmEdicao(ficha_);
    // The date is asked for only after the record is in edit, so the field can be written.
    common::PedeDataCampo(sessao_.Contexto(), sessao_.Relogio(), ficha_[QStringLiteral("DtaCad")], u(" da Ficha"));
}

bool TFrmFClinica::ativoEmEdicao(const db::Table& t) {
    return t.Active() && (t.State() == db::dsInsert || t.State() == db::dsEdit);
}

// Posts a detail that has content. An empty one is cancelled, and if it was a stored row under
// edit it is then deleted: a stored notes row with both notes cleared is deleted, while a new row
// left empty is never stored.
void TFrmFClinica::gravaDetalhe(db::Table& detalhe, bool vazio) {
    if (!ativoEmEdicao(detalhe))
        return;
    if (!vazio) {
        detalhe.Post();
        return;
    }
    const bool novo = detalhe.State() == db::dsInsert;
    detalhe.Cancel();
    if (!novo && !detalhe.IsEmpty())
        detalhe.Delete();
}

void TFrmFClinica::BtnConfirmaClick() {
    // Notes still being typed (the focus in their memo) count as written.
    for (db::DataSource* d : {&DtsFCliObs, &DtsOtorrObs})
        emit d->updateData();
    // Nothing is written unless the record is in insert or edit. The three answer tables are
    // posted first, then the notes tables by their emptiness, and the record last.
    if (ativoEmEdicao(ficha_)) {
        for (db::Table* t : {&TbAntecede, &TbAnamnese, &TbAnamnOto})
            if (ativoEmEdicao(*t))
                t->Post();
        // A row counts as empty when every listed field reads as empty text.
        const auto vazio = [](const db::Table& t, std::initializer_list<const char*> campos) {
            for (const char* c : campos)
                if (!t[QString::fromLatin1(c)].AsString().isEmpty())
                    return false;
            return true;
        };
        if (ativoEmEdicao(TbFCliObs))
            gravaDetalhe(TbFCliObs, vazio(TbFCliObs, {"AnamObs", "OcupObs"}));
        if (ativoEmEdicao(TbOtorrObs))
            gravaDetalhe(TbOtorrObs, vazio(TbOtorrObs, {"Otor11", "Otor12", "Otor13", "Otor14", "Otor15", "Otor16",
                                                        "AnamClinica", "AnamOcup", "Otoscopia", "Obs"}));
        ficha_.Post();
    }
    // The caller reads this value, which is set on every confirm, even when there was nothing to
    // post.
    sessao_.RetornoDialogo = 1;
    Close();
}

// Whether closing may go ahead with the record still in edit is left to the session's message
// helper.
bool TFrmFClinica::FormCloseQuery() { return sessao_.Msg().ConfirmaSaidaEdicao(ficha_); }

void TFrmFClinica::FormClose() {
    // A record still in edit here was not confirmed, so its details are cancelled first and then
    // the record. All five detail tables are closed either way; the record table belongs to the
    // attendance and stays open.
    if (ativoEmEdicao(ficha_)) {
        for (db::Table* t : {&TbAntecede, &TbAnamnese, &TbFCliObs, &TbAnamnOto, &TbOtorrObs})
            if (ativoEmEdicao(*t))
                t->Cancel();
        ficha_.Cancel();
    }
    for (db::Table* t : {&TbAntecede, &TbAnamnese, &TbFCliObs, &TbAnamnOto, &TbOtorrObs})
        t->Close();
}

// The front in the provider's layout, or the customised back, of the record as the form holds it.
void TFrmFClinica::Imprime(bool visualizar) {
    // CriaImpressao is passed as a factory rather than called here.
    common::ExecutaRelatorio(sessao_, impressao_, visualizar ? common::Destino::Visualizar : common::Destino::Imprimir,
                             [this] { return CriaImpressao(); });
}

std::unique_ptr<common::FormRelatorio> TFrmFClinica::CriaImpressao() {
    // Text still being typed prints as typed.
    for (db::DataSource* d : {&DtsFClinica, &DtsAntecede, &DtsAnamnese, &DtsFCliObs})
        emit d->updateData();
    // Choices 0 and 1 are fronts, with and without anamnesis; 2 and 3 are backs.
    const int escolha = ComboBImprimir->currentIndex();
    // Both tables are opened here because the report reads them even if their tab was never
    // visited.
    if (!TbFCliObs.Active())
        TbFCliObs.Open();
    db::Table& obs = atendimento_.TabelaObsExamC();
    if (!obs.Active())
        obs.Open();
    FonteRegistroFicha fonte;
    fonte.FClinica = &ficha_;
    fonte.Antecede = &TbAntecede;
    fonte.Anamnese = &TbAnamnese;
    fonte.FCliObs = &TbFCliObs;
    fonte.Cfg = &atendimento_.TabelaCfgAten();
    fonte.Cor = ComboBCor->currentText();
    fonte.Setor = atendimento_.DescricaoSetor();
    fonte.Funcao = atendimento_.DescricaoFuncao();
    // An attendance with no observation row prints no medical note.
    fonte.ObsMedica = obs.IsEmpty() ? QString() : obs[QStringLiteral("ObsMedica")].AsString();
    common::OpcoesRelatorio o;
    // The stored exam type minus one, so a stored 1 gives 0.
    o.TipoExame = sessao_.Atendimento().TbExameCli[QStringLiteral("TipoExVovezedezir")].AsInteger() - 1;
    // Choices 2 and 3 both give the customised back.
    if (escolha >= 2)
        return std::make_unique<TQRFrmVerso_Pers>(sessao_, o, fonte);
    std::unique_ptr<PaginaFichaClinica> f;
    // A provider TipoFClinica of "0" selects the list-form front; any other value selects the
    // customised front.
    if (sessao_.TbPrestadoraP[QStringLiteral("TipoFClinica")].AsString() == QLatin1String("0"))
        f = std::make_unique<TQRListFormFClinica>(sessao_, ModoFicha::Registro, o, fonte);
    else
        f = std::make_unique<TQRFrmFrente_Pers>(sessao_, ModoFicha::Registro, o, fonte);
    // Choice 1, the front without anamnesis, hides the answers.
    f->RespostasOcultas = escolha == 1;
    f->SemExameFisico = CheckBSemExFisico->isChecked();
    return f;
}

}  // namespace care
