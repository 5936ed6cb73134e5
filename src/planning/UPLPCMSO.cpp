// The planning wizard: its pages, the path on the left, navigation, searches, saving and leaving. The level
// buttons, the deletes and the locks are in UPLPCMSONiveis.cpp.
#include "planning/UPLPCMSO.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "planning/UCliAcoesMet.h"
#include "planning/UPlanejSetor.h"
#include "planning/regras/AgentePlanejado.h"
#include "planning/regras/BlocoPlanejamento.h"
#include "planning/regras/Vigencia.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/PageControl.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

using common::u;

namespace {

// True while the dataset holds an unposted edit or insert.
bool pendentePcmso(const db::DataSet& ds) { return ds.State() == db::dsEdit || ds.State() == db::dsInsert; }

// Opens only a closed dataset, so an open one keeps its position and settings.
void abre(db::DataSet& ds) {
    if (!ds.Active())
        ds.Open();
}

const QColor Vermelho(Qt::red);
const QColor Azul(Qt::blue);

// MudaPagina sets one of these two texts on the sectors page. A non-empty instruction also marks
// that the sector list has already been set up for the chosen place.
const QString InstrucaoPosto = QString::fromUtf8(
    "Nesta fase estão os setores já inclusos neste Posto de Trabalho. Selecione um setor desejado, ou caso queira "
    "incluir utilize o botão abaixo. Para prosseguir deverá selecionar um setor.");
const QString InstrucaoEmpresa = QString::fromUtf8(
    "Nesta fase estão os setores já inclusos na Empresa. Selecione um setor desejado, ou caso queira incluir "
    "utilize o botão abaixo. Para prosseguir deverá selecionar um setor.");

}  // namespace

// The wizard needs the company form open under the name FrmClientes and throws without it. The
// shared planning context is built over that form.
TFrmPlanejPCMSO::TFrmPlanejPCMSO(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmPlanejPCMSO")), sessao_(sessao) {
    empresa_ = sessao.Formularios().as<common::FormularioEmpresa>(QStringLiteral("FrmClientes"));
    if (!empresa_)
        throw std::logic_error("the planning wizard works on the company form's company");
    contexto_ = std::make_unique<ContextoPlanejamento>(sessao, *empresa_);
}

TFrmPlanejPCMSO::~TFrmPlanejPCMSO() = default;

// Workplaces exist only when their table is open and has rows; an empty or closed table makes the
// wizard skip the workplaces page.
bool TFrmPlanejPCMSO::temPostos() const {
    db::Table& postos = sessao_.Cadastros().TbPostoTra;
    return postos.Active() && !postos.IsEmpty();
}

// False until FormCreate has created the radio buttons.
bool TFrmPlanejPCMSO::postosMarcados() const { return RadioBtnPostoTra && RadioBtnPostoTra->isChecked(); }

// Pages are added in the order of their Pg constants, so a page index passed to SetActivePageIndex
// or Page matches the page montaPagina built for it.
void TFrmPlanejPCMSO::FormCreate() {
    SetCaption(u("Vesk® 2008 - Assistente de Planejamento Vovezedezir"));
    auto* geral = new QVBoxLayout(this);
    auto* corpo = new QHBoxLayout;
    geral->addLayout(corpo, 1);
    montaPainel();
    corpo->addWidget(PanelEtapas);

    PageControlPLPCMSO = new ui::PageControl(this);
    PageControlPLPCMSO->setObjectName(QStringLiteral("PageControlPLPCMSO"));
    corpo->addWidget(PageControlPLPCMSO, 1);
    montaPagina(PgInforme, u("Bem vindo ao nosso Assistente de Planejamento Vovezedezir."),
                u("Este assistente conduz o planejamento da empresa passo a passo: o local (a própria empresa ou um "
                  "dos seus postos de trabalho), os setores, as funções, os riscos, os agentes e os procedimentos "
                  "exigidos de cada função."));
    montaPagina(PgPostoTra, u("Postos de Trabalho"),
                u("Escolha a Matriz ou um dos postos de trabalho da empresa. Para prosseguir deverá selecionar um "
                  "registro."));
    montaPagina(PgSetores, u("Setores"), QString());
    montaPagina(PgFuncao, u("Funções"),
                u("Nesta fase estão as funções já inclusas neste setor. Para prosseguir deverá selecionar uma função."));
    montaPagina(PgTRisco, u("Riscos"),
                u("Nesta fase estão os riscos já inclusos nesta função. Para prosseguir deverá selecionar um risco."));
    montaPagina(PgAgRisco, u("Agentes de Risco"),
                u("Nesta fase estão os agentes já inclusos neste risco. Para prosseguir deverá selecionar um agente."));
    montaPagina(PgPerExamP, u("Procedimentos"), u("Nesta fase estão os procedimentos exigidos desta função."));
    // Tabs are hidden, so the only ways between pages are the navigation buttons and the side
    // links.
    for (int i = 0; i < PageControlPLPCMSO->PageCount(); ++i)
        PageControlPLPCMSO->SetTabVisible(i, false);
    // Must run after the pages exist: each button is placed in the row its page stored in its
    // "botoes" property.
    montaBotoes();
    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    for (QPushButton* b : {BtnAnterior, BtnProximo, BtnSalvaContinua, BtnSalvaFecha, BtnCancela})
        barra->addWidget(b);
    geral->addLayout(barra);
    ligaGrades();
    // The wizard always starts on the welcome page, with Anterior disabled.
    contexto_->PaginaAtual = PgInforme;
    PageControlPLPCMSO->SetActivePageIndex(PgInforme);
    BtnAnterior->setEnabled(false);
}

// Builds the side path: the company link, then a link and a description for each step from the
// workplace to the agents, all hidden until AjustaNavegacao shows the steps already passed.
void TFrmPlanejPCMSO::montaPainel() {
    PanelEtapas = new QWidget(this);
    PanelEtapas->setObjectName(QStringLiteral("PanelEtapas"));
    auto* l = new QVBoxLayout(PanelEtapas);
    ImgEtapas = new QLabel(PanelEtapas);
    ImgEtapas->setObjectName(QStringLiteral("ImgEtapas"));
    l->addWidget(ImgEtapas);
    LbEmpresa = new ui::LinkLabel(QStringLiteral("EMPRESA"), PanelEtapas);
    LbEmpresa->setObjectName(QStringLiteral("LbEmpresa"));
    l->addWidget(LbEmpresa);
    MemoEmpresa = new QPlainTextEdit(PanelEtapas);
    MemoEmpresa->setObjectName(QStringLiteral("MemoEmpresa"));
    MemoEmpresa->setReadOnly(true);
    MemoEmpresa->setMaximumHeight(60);
    l->addWidget(MemoEmpresa);
    on(LbEmpresa, &ui::LinkLabel::clicked, [this] { VaiParaPagina(PgInforme); });
    // Index 0 (the welcome page) has no step, so its entries are null and the loop starts at
    // PgPostoTra.
    const char* titulos[] = {nullptr, "Posto de Trabalho", "Setor", "Função", "Riscos", "Agentes de Risco"};
    const char* nomes[] = {nullptr, "LbPostoTra", "LbSetor", "LbFuncao", "LbTRisco", "LbAgRisco"};
    for (int i = PgPostoTra; i <= PgAgRisco; ++i) {
        LbEtapas[i] = new ui::LinkLabel(u(titulos[i]), PanelEtapas);
        LbEtapas[i]->setObjectName(QString::fromLatin1(nomes[i]));
        LbDscEtapas[i] = new QLabel(PanelEtapas);
        // The description label's name drops the link's "Lb" prefix, so "LbSetor" gives
        // "LbDscSetor".
        LbDscEtapas[i]->setObjectName(QStringLiteral("LbDsc") + QString::fromLatin1(nomes[i]).mid(2));
        LbDscEtapas[i]->setWordWrap(true);
        l->addWidget(LbEtapas[i]);
        l->addWidget(LbDscEtapas[i]);
        LbEtapas[i]->setVisible(false);
        LbDscEtapas[i]->setVisible(false);
        on(LbEtapas[i], &ui::LinkLabel::clicked, [this, i] { VaiParaPagina(i); });
    }
    LbVigencia = new QLabel(PanelEtapas);
    LbVigencia->setObjectName(QStringLiteral("LbVigencia"));
    LbVigencia->setVisible(false);
    l->addWidget(LbVigencia);
    l->addStretch(1);
    PanelEtapas->setMinimumWidth(180);
}

// Each page gets a bold title, an instruction, a read-only grid (all except the welcome page) and
// an empty button row. Every grid shares DSPlanejar, so only the dataset MudaPagina attaches is
// shown.
QWidget* TFrmPlanejPCMSO::montaPagina(int pagina, const QString& titulo, const QString& instrucao) {
    QWidget* p = PageControlPLPCMSO->AddPage(titulo);
    auto* l = new QVBoxLayout(p);
    LbTitulos[pagina] = new QLabel(titulo, p);
    QFont f = LbTitulos[pagina]->font();
    f.setBold(true);
    LbTitulos[pagina]->setFont(f);
    l->addWidget(LbTitulos[pagina]);
    auto* texto = new QLabel(instrucao, p);
    texto->setWordWrap(true);
    l->addWidget(texto);
    if (pagina == PgSetores) {
        LbInstrucaoSetor = texto;
        LbInstrucaoSetor->setObjectName(QStringLiteral("LbInstrucaoSetor"));
    }
    if (pagina == PgPostoTra) {
        auto* radios = new QHBoxLayout;
        RadioBtnMatriz = new QRadioButton(QStringLiteral("Matriz"), p);
        RadioBtnMatriz->setObjectName(QStringLiteral("RadioBtnMatriz"));
        RadioBtnPostoTra = new QRadioButton(QStringLiteral("Postos de trabalho"), p);
        RadioBtnPostoTra->setObjectName(QStringLiteral("RadioBtnPostoTra"));
        // Matriz starts checked, so the wizard plans the company itself until the user picks
        // workplaces.
        RadioBtnMatriz->setChecked(true);
        radios->addWidget(RadioBtnMatriz);
        radios->addWidget(RadioBtnPostoTra);
        radios->addStretch(1);
        l->addLayout(radios);
        EdBuscaPostoTra = new QLineEdit(p);
        EdBuscaPostoTra->setObjectName(QStringLiteral("EdBuscaPostoTra"));
        l->addWidget(EdBuscaPostoTra);
        // Switching between Matriz and workplaces reruns MudaPagina, which enables or disables the
        // workplace buttons and search.
        on(RadioBtnMatriz, &QRadioButton::clicked, &TFrmPlanejPCMSO::MudaPagina);
        on(RadioBtnPostoTra, &QRadioButton::clicked, &TFrmPlanejPCMSO::MudaPagina);
        on(EdBuscaPostoTra, &QLineEdit::textEdited, &TFrmPlanejPCMSO::EdBuscaPostoTraChange);
    }
    if (pagina == PgFuncao) {
        EdBuscaFuncao = new QLineEdit(p);
        EdBuscaFuncao->setObjectName(QStringLiteral("EdBuscaFuncao"));
        l->addWidget(EdBuscaFuncao);
        on(EdBuscaFuncao, &QLineEdit::textEdited, &TFrmPlanejPCMSO::EdBuscaFuncaoChange);
    }
    if (pagina != PgInforme) {
        Grades[pagina] = new ui::DBGrid(&DSPlanejar, p);
        Grades[pagina]->setObjectName(QStringLiteral("DBGridPlanejar%1").arg(pagina));
        Grades[pagina]->SetReadOnly(true);
        l->addWidget(Grades[pagina], 1);
    } else {
        l->addStretch(1);
    }
    auto* botoes = new QHBoxLayout;
    botoes->setObjectName(QStringLiteral("botoes%1").arg(pagina));
    l->addLayout(botoes);
    p->setProperty("botoes", QVariant::fromValue(static_cast<QObject*>(botoes)));
    return p;
}

void TFrmPlanejPCMSO::montaBotoes() {
    // Looks up the page's button row through the QObject stored in its "botoes" property and
    // appends a named button to it.
    const auto botao = [this](int pagina, const char* caption, const QString& nome) {
        QWidget* p = PageControlPLPCMSO->Page(pagina);
        auto* l = static_cast<QHBoxLayout*>(p->property("botoes").value<QObject*>());
        QPushButton* b = ui::namedButton(u(caption), nome, p);
        l->addWidget(b);
        return b;
    };
    BtnImportarPlanej = botao(PgInforme, "Importar Planejamento", QStringLiteral("BtnImportarPlanej"));
    BtnAcoesMetasEmpresa = botao(PgInforme, "Ações e Metas", QStringLiteral("BtnAcoesMetasEmpresa"));
    BtnBloqPlanej = botao(PgInforme, "Bloquear Planejamento", QStringLiteral("BtnBloqPlanej"));
    BtnAcoesMetasPosto = botao(PgPostoTra, "Ações e Metas", QStringLiteral("BtnAcoesMetasPosto"));
    // Indexed by page, like the grids. Index 0 is unused because the loop starts at PgPostoTra.
    const char* sufixos[] = {"", "PostoTra", "Setor", "Funcao", "TRisco", "AgRisco", "PerExamP"};
    for (int p = PgPostoTra; p <= PgPerExamP; ++p) {
        const QString s = QString::fromLatin1(sufixos[p]);
        BtnEditar[p] = botao(p, "&Editar", QStringLiteral("BtnEditar") + s);
        BtnNovo[p] = botao(p, "&Novo", QStringLiteral("BtnNovo") + s);
        BtnExcluir[p] = botao(p, "E&xcluir", QStringLiteral("BtnExcluir") + s);
        on(BtnEditar[p], &QPushButton::clicked, [this, p] { BtnEditarClick(p); });
        on(BtnNovo[p], &QPushButton::clicked, [this, p] { BtnNovoClick(p); });
        on(BtnExcluir[p], &QPushButton::clicked, [this, p] { BtnExcluirClick(p); });
        // A double-click edits only when the Editar button is enabled, so an empty list ignores
        // it.
        on(Grades[p], &QAbstractItemView::doubleClicked, [this, p] {
            if (BtnEditar[p]->isEnabled())
                BtnEditarClick(p);
        });
    }
    BtnImportarPosto = botao(PgPostoTra, "Importar..", QStringLiteral("BtnImportarPosto"));
    BtnBloqPostoTra = botao(PgPostoTra, "Bloquear", QStringLiteral("BtnBloqPostoTra"));
    BtnAssistSetor = botao(PgSetores, "Assistente..", QStringLiteral("BtnAssistSetor"));
    BtnCopiarSetor = botao(PgSetores, "Copiar..", QStringLiteral("BtnCopiarSetor"));
    BtnImportarSetor = botao(PgSetores, "Importar..", QStringLiteral("BtnImportarSetor"));
    BtnCopiarFuncao = botao(PgFuncao, "Copiar", QStringLiteral("BtnCopiarFuncao"));
    BtnImportarFuncao = botao(PgFuncao, "Importar..", QStringLiteral("BtnImportarFuncao"));

    BtnAnterior = ui::namedButton(u("<A&nterior"), QStringLiteral("BtnAnterior"), this);
    BtnProximo = ui::namedButton(u("&Próximo >"), QStringLiteral("BtnProximo"), this);
    BtnSalvaContinua = ui::namedButton(u("&Salva e continua"), QStringLiteral("BtnSalvaContinua"), this);
    BtnSalvaFecha = ui::namedButton(u("Salvar e fechar"), QStringLiteral("BtnSalvaFecha"), this);
    BtnCancela = ui::namedButton(u("C&ancela"), QStringLiteral("BtnCancela"), this);

    // Both buttons share one handler, told the direction by -1 or 1.
    on(BtnAnterior, &QPushButton::clicked, [this] { BtnProximoClick(-1); });
    on(BtnProximo, &QPushButton::clicked, [this] { BtnProximoClick(1); });
    on(BtnSalvaContinua, &QPushButton::clicked, &TFrmPlanejPCMSO::BtnSalvaContinuaClick);
    on(BtnSalvaFecha, &QPushButton::clicked, &TFrmPlanejPCMSO::BtnSalvaFechaClick);
    on(BtnCancela, &QPushButton::clicked, [this] { Close(); });
    on(BtnBloqPlanej, &QPushButton::clicked, &TFrmPlanejPCMSO::BtnBloqPlanejClick);
    on(BtnBloqPostoTra, &QPushButton::clicked, &TFrmPlanejPCMSO::BtnBloqPostoTraClick);
    on(BtnImportarPlanej, &QPushButton::clicked, [this] { BtnImportarClick(0); });
    on(BtnImportarPosto, &QPushButton::clicked, [this] { BtnImportarClick(1); });
    // Actions and goals: of the company, or from the workplaces' page of the workplace chosen there.
    on(BtnAcoesMetasEmpresa, &QPushButton::clicked, [this] { MostraAcoesMetas(sessao_, 0); });
    // With workplaces chosen and present, the current workplace's validity is shown and its code
    // is used. Otherwise 0 is passed, the same code the company button uses.
    on(BtnAcoesMetasPosto, &QPushButton::clicked, [this] {
        int posto = 0;
        if (postosMarcados() && temPostos()) {
            db::Table& postos = sessao_.Cadastros().TbPostoTra;
            MostraVigencia(postos);
            posto = postos[QStringLiteral("CodPosto")].AsInteger();
        }
        MostraAcoesMetas(sessao_, posto);
    });
    on(BtnAssistSetor, &QPushButton::clicked, [this] { AbreAssistSetor(sessao_, *contexto_, QStringLiteral("1")); });
    // The mode passed is 1 for copying and 2 for importing, for sectors and functions alike.
    on(BtnCopiarSetor, &QPushButton::clicked, [this] { BtnAssistPlanejClick(PgSetores, 1); });
    on(BtnImportarSetor, &QPushButton::clicked, [this] { BtnAssistPlanejClick(PgSetores, 2); });
    on(BtnCopiarFuncao, &QPushButton::clicked, [this] { BtnAssistPlanejClick(PgFuncao, 1); });
    on(BtnImportarFuncao, &QPushButton::clicked, [this] { BtnAssistPlanejClick(PgFuncao, 2); });
}

// Each page's columns over DSPlanejar; places, sectors and functions out of use, and agents over their limit,
// are drawn in red.
void TFrmPlanejPCMSO::ligaGrades() {
    // Each entry is a field name, a column title and a width.
    Grades[PgPostoTra]->SetColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 300},
                                    {QStringLiteral("NroDocto"), u("Nº do CNPJ"), 140}});
    Grades[PgSetores]->SetColumns({{QStringLiteral("DscSetor"), QStringLiteral("Setor"), 300},
                                   {QStringLiteral("Ordem"), QStringLiteral("Ordem"), 60}});
    Grades[PgFuncao]->SetColumns({{QStringLiteral("DSCFUNCAO"), u("Função"), 300},
                                  {QStringLiteral("CodCBO"), QStringLiteral("CBO"), 80}});
    Grades[PgTRisco]->SetColumns({{QStringLiteral("DscRisco"), QStringLiteral("Risco"), 300}});
    Grades[PgAgRisco]->SetColumns({{QStringLiteral("DscAgente"), QStringLiteral("Agente"), 300},
                                   {QStringLiteral("DtaInicio"), u("Início"), 90}});
    Grades[PgPerExamP]->SetColumns({{QStringLiteral("DscExame"), QStringLiteral("Procedimento"), 300},
                                    {QStringLiteral("RepInterMeses"), QStringLiteral("Meses"), 60}});
    for (int p : {PgPostoTra, PgSetores, PgFuncao}) {
        // A row is red when its Status field is "1". A dataset without Status, or no dataset at
        // all, gets the default colour.
        Grades[p]->SetOnDrawDataCell([this](db::Field*) {
            db::DataSet* ds = DSPlanejar.DataSet();
            db::Field* status = ds ? ds->FindField(QStringLiteral("Status")) : nullptr;
            return status && status->AsString() == QLatin1String("1") ? Vermelho : QColor();
        });
    }
    // Agents measured above their limit under a risk with exposure are drawn in red too.
    Grades[PgAgRisco]->SetOnDrawDataCell([this](db::Field*) {
        db::DataSet* ds = DSPlanejar.DataSet();
        const db::Field* intensidade = ds ? ds->FindField(QStringLiteral("Intensidade2")) : nullptr;
        const db::Field* limite = ds ? ds->FindField(QStringLiteral("Limite")) : nullptr;
        if (!intensidade || !limite)
            return QColor();
        const QString exposicao =
            empresa_->PlanejamentoEmpresa().TbTRiscoP[QStringLiteral("Exposicao")].AsString();
        return AgenteAcimaDoLimite(exposicao, intensidade->Value(), limite->Value()) ? Vermelho : QColor();
    });
}

// The catalogs show only active sectors and functions while the wizard is open.
void TFrmPlanejPCMSO::ligaCatalogos(bool filtrar) {
    // true filters both catalogs to Status '0'; false clears the filter, as FormClose does.
    for (db::Table* t : {&sessao_.Catalogos().TbSetores, &sessao_.Catalogos().TbFuncoes}) {
        t->SetFilter(filtrar ? QStringLiteral("Status = '0'") : QString());
        t->SetFiltered(filtrar);
    }
}

void TFrmPlanejPCMSO::FormShow() {
    db::Table& cli = sessao_.Cadastros().TbClientes;
    MemoEmpresa->setPlainText(cli[QStringLiteral("Nome")].AsString());
    // A missing PCMSO picture sets semImagem_, which hides the picture and stops MudaPagina from
    // swapping images for the rest of the wizard.
    const QString imagem = sessao_.DiretorioPrograma + QStringLiteral("img/img_PCMSO.jpg");
    if (QFile::exists(imagem))
        ImgEtapas->setPixmap(QPixmap(imagem).scaledToWidth(160));
    else
        semImagem_ = true;
    ImgEtapas->setVisible(!semImagem_);
    db::Table& postos = sessao_.Cadastros().TbPostoTra;
    abre(postos);
    postos.Refresh();
    // The company's trade name is added to Matriz only when there are workplaces to tell it apart
    // from.
    if (temPostos())
        RadioBtnMatriz->setText(QStringLiteral("Matriz (") + cli[QStringLiteral("Fantasia")].AsString() + QStringLiteral(")"));
    LbInstrucaoSetor->clear();
    LbVigencia->clear();
    for (db::Table* t : {&sessao_.Catalogos().TbSetoresAux, &sessao_.Catalogos().TbRiscosAux,
                         &sessao_.Catalogos().TbAgRiscosAux, &sessao_.Catalogos().TbExamesAux})
        abre(*t);
    ligaCatalogos(true);
    db::Table& adm = empresa_->TabelaCliAdAdm();
    // "0" in PlanejOcupBloq is the locked state, so the button offers to unlock.
    if (adm[QStringLiteral("PlanejOcupBloq")].AsString() == QLatin1String("0"))
        BtnBloqPlanej->setText(QStringLiteral("Desbloquear Planejamento"));
    AjustaNavegacao();
    MudaPagina();
    BtnProximo->setFocus();
}

void TFrmPlanejPCMSO::CaptionBloqueioPosto(const QString& caption) {
    if (BtnBloqPostoTra)
        BtnBloqPostoTra->setText(caption);
}

// Computes the validity period from the given row's dates and the client's Status, as of the
// session clock. It stores the start, end, expiry and type in the shared context and colours the
// legend red or blue.
void TFrmPlanejPCMSO::MostraVigencia(const db::DataSet& planejamento) {
    ContextoPlanejamento& c = *contexto_;
    const Vigencia v = planning::MostraVigencia(
        LeDatasVigencia(planejamento, sessao_.Cadastros().TbClientes[QStringLiteral("Status")].AsString()),
        sessao_.Relogio().today());
    c.DtaInicioVigencia = v.inicio;
    c.DtaFimVigencia = v.fim;
    c.VigenciaVencida = v.vencida ? 1 : 0;
    c.TipoVigencia = v.tipo;
    LbVigencia->setText(v.legenda);
    LbVigencia->setStyleSheet(QStringLiteral("color: %1").arg((v.vermelha ? Vermelho : Azul).name()));
}

void TFrmPlanejPCMSO::BtnProximoClick(int sentido) {
    ContextoPlanejamento& c = *contexto_;
    db::Table& postos = sessao_.Cadastros().TbPostoTra;
    if (sentido > 0) {
        // Leaving the workplaces page with workplaces chosen requires the chosen workplace to have
        // a survey date. Its validity start must be valid.
        if (c.PaginaAtual == PgPostoTra && postosMarcados() && temPostos()) {
            MostraVigencia(postos);
            if (!c.DtaInicioVigencia.isValid())
                sessao_.Msg().MsgAbortaUsuario(u("operação abortada. Posto de Trabalho sem Data de Levantamento."));
        }
        // Without workplaces their page is skipped both ways: the welcome page plus 1 gives
        // PgSetores, and PgSetores minus 1 gives PgInforme.
        c.PaginaAtual = (c.PaginaAtual == PgInforme && !temPostos()) ? PgSetores : c.PaginaAtual + 1;
    } else {
        c.PaginaAtual = (c.PaginaAtual == PgSetores && !temPostos()) ? PgInforme : c.PaginaAtual - 1;
    }
    // Keeps the page between the welcome and procedures pages whatever the direction.
    c.PaginaAtual = std::clamp(c.PaginaAtual, static_cast<int>(PgInforme), static_cast<int>(PgPerExamP));
    PageControlPLPCMSO->SetActivePageIndex(c.PaginaAtual);
    AjustaNavegacao();
    MudaPagina();
}

// Side links only go back: a click on the current step or a later one is ignored.
void TFrmPlanejPCMSO::VaiParaPagina(int pagina) {
    if (pagina >= contexto_->PaginaAtual)
        return;
    contexto_->PaginaAtual = pagina;
    PageControlPLPCMSO->SetActivePageIndex(pagina);
    AjustaNavegacao();
    MudaPagina();
}

// Each step's link and description are shown only once the user is past it. The workplace step is
// shown from the sectors on, and only when workplaces were chosen.
void TFrmPlanejPCMSO::AjustaNavegacao() {
    const int p = contexto_->PaginaAtual;
    BtnAnterior->setEnabled(p > PgInforme);
    BtnProximo->setEnabled(p < PgPerExamP);
    const bool linhaPosto = temPostos() && postosMarcados() && p >= PgSetores;
    LbEtapas[PgPostoTra]->setVisible(linhaPosto);
    LbDscEtapas[PgPostoTra]->setVisible(linhaPosto);
    LbVigencia->setVisible(p >= PgSetores);
    for (int i = PgSetores; i <= PgAgRisco; ++i) {
        LbEtapas[i]->setVisible(p > i);
        LbDscEtapas[i]->setVisible(p > i);
    }
}

void TFrmPlanejPCMSO::MudaPagina() {
    ContextoPlanejamento& c = *contexto_;
    common::FormularioEmpresa::DadosPlanejamento pl = empresa_->PlanejamentoEmpresa();
    db::Table& postos = sessao_.Cadastros().TbPostoTra;
    db::Table& cli = sessao_.Cadastros().TbClientes;
    const auto habilita = [this](int pagina, const db::DataSet& ds) {
        const bool linhas = ds.Active() && !ds.IsEmpty();
        BtnProximo->setEnabled(pagina < PgPerExamP && linhas);
        BtnEditar[pagina]->setEnabled(linhas);
        BtnExcluir[pagina]->setEnabled(linhas);
    };
    // Each case opens its level's dataset, attaches it to the grids and enables buttons by its
    // rows. It closes the next level's dataset, so going deeper reopens it for the current row.
    switch (c.PaginaAtual) {
    case PgInforme:
        LbInstrucaoSetor->clear();
        LbVigencia->clear();
        DSPlanejar.SetDataSet(nullptr);
        break;
    case PgPostoTra: {
        abre(postos);
        postos.Refresh();
        DSPlanejar.SetDataSet(&postos);
        const bool marcados = postosMarcados();
        // Próximo needs workplaces to exist. Editar, Excluir, lock and import need workplaces and
        // the workplace choice; Novo needs only the choice.
        BtnProximo->setEnabled(temPostos());
        for (QPushButton* b : {BtnEditar[PgPostoTra], BtnExcluir[PgPostoTra], BtnBloqPostoTra, BtnImportarPosto})
            b->setEnabled(temPostos() && marcados);
        BtnNovo[PgPostoTra]->setEnabled(marcados);
        sessao_.Cadastros().TbPostoTraAfterScroll(postos);
        EdBuscaPostoTra->setReadOnly(!marcados);
        EdBuscaPostoTra->setFocusPolicy(marcados ? Qt::StrongFocus : Qt::NoFocus);
        Grades[PgPostoTra]->setEnabled(true);
        // Closing the sectors and clearing the workplace description and sector instruction make
        // the sectors page set itself up again on the next visit.
        pl.TbSetorTra.Close();
        LbDscEtapas[PgPostoTra]->clear();
        LbInstrucaoSetor->clear();
        LbVigencia->clear();
        break;
    }
    case PgSetores: {
        const bool linhaPosto = temPostos() && postosMarcados();
        // The workplace is set up once per visit. Sectors follow the workplace row through
        // CodCli;CodPosto, and the company's range is dropped.
        if (linhaPosto && LbDscEtapas[PgPostoTra]->text().isEmpty()) {
            c.CodPostoPlanej = postos[QStringLiteral("CodPosto")].AsInteger();
            pl.TbSetorTra.Close();
            pl.TbSetorTra.SetMasterSource(&pl.DtsPostoTra);
            pl.TbSetorTra.SetMasterFields(QStringLiteral("CodCli;CodPosto"));
            LbInstrucaoSetor->setText(InstrucaoPosto);
            LbDscEtapas[PgPostoTra]->setText(postos[QStringLiteral("Nome")].AsString());
            pl.TbSetorTra.Open();
            pl.TbSetorTra.CancelRange();  // the company's range, when the company was planned before
        } else if (!linhaPosto && LbInstrucaoSetor->text().isEmpty()) {
            c.CodPostoPlanej = 0;
            MostraVigencia(empresa_->TabelaCliAdAdm());
            LbInstrucaoSetor->setText(InstrucaoEmpresa);
            pl.TbSetorTra.Close();
            pl.TbSetorTra.SetMasterSource(nullptr);
            pl.TbSetorTra.SetMasterFields(QString());
            pl.TbSetorTra.Open();
            const int codCli = cli[QStringLiteral("CodCli")].AsInteger();
            pl.TbSetorTra.SetRange({codCli, 0}, {codCli, 0});
        }
        abre(pl.TbSetorTra);
        pl.TbSetorTra.Refresh();
        c.AbreCadGeralSetor();
        habilita(PgSetores, pl.TbSetorTra);
        DSPlanejar.SetDataSet(&pl.TbSetorTra);
        // Closed so that the functions page, coming from here, starts at the top of its list.
        pl.QryFuncaoST.Close();
        break;
    }
    case PgFuncao: {
        LbDscEtapas[PgSetores]->setText(pl.TbSetorTra[QStringLiteral("DscSetor")].AsString());
        // Back on the page (after a function's dialog, or from its risks) the list stays on the function worked
        // on; coming from the sectors (the list closed) it starts at the top.
        const QVariant funcao = pl.QryFuncaoST.Active() && pl.TbFuncaoST.Active() && !pl.TbFuncaoST.IsEmpty()
                                    ? pl.TbFuncaoST[QStringLiteral("CodFuncao")].Value()
                                    : QVariant();
        pl.QryFuncaoST.Close();
        pl.QryFuncaoST.Open();
        abre(pl.TbFuncaoST);
        pl.TbFuncaoST.Refresh();
        if (!funcao.isNull())
            pl.QryFuncaoST.Locate(QStringLiteral("CodFuncao"), {funcao});
        habilita(PgFuncao, pl.QryFuncaoST);
        DSPlanejar.SetDataSet(&pl.QryFuncaoST);
        pl.TbTRiscoP.Close();
        break;
    }
    case PgTRisco:
        LbDscEtapas[PgFuncao]->setText(pl.QryFuncaoST[QStringLiteral("DSCFUNCAO")].AsString());
        abre(pl.TbFuncaoST);
        // The function table is moved to the function selected in the query's list before the risk
        // table is opened.
        pl.TbFuncaoST.Locate(QStringLiteral("CodFuncao"), {pl.QryFuncaoST[QStringLiteral("CodFuncao")].Value()});
        abre(pl.TbTRiscoP);
        pl.TbTRiscoP.Refresh();
        habilita(PgTRisco, pl.TbTRiscoP);
        DSPlanejar.SetDataSet(&pl.TbTRiscoP);
        pl.TbAgRiscoP.Close();
        pl.TbPerExamP.Close();
        break;
    case PgAgRisco: {
        LbDscEtapas[PgTRisco]->setText(pl.TbTRiscoP[QStringLiteral("DscRisco")].AsString());
        abre(pl.TbAgRiscoP);
        pl.TbAgRiscoP.Refresh();
        habilita(PgAgRisco, pl.TbAgRiscoP);
        DSPlanejar.SetDataSet(&pl.TbAgRiscoP);
        // The agent catalog is limited to the current risk's agents. FormClose clears this filter.
        db::Table& agentes = sessao_.Catalogos().TbAgRiscos;
        agentes.SetFilter(QStringLiteral("CodRisco = ") + QString::number(pl.TbTRiscoP[QStringLiteral("CodRisco")].AsInteger()));
        agentes.SetFiltered(true);
        break;
    }
    case PgPerExamP:
        LbDscEtapas[PgAgRisco]->setText(pl.TbAgRiscoP[QStringLiteral("DscAgente")].AsString());
        abre(pl.TbPerExamP);
        pl.TbPerExamP.Refresh();
        DSPlanejar.SetDataSet(&pl.TbPerExamP);
        // The procedures page has no Próximo; only Editar and Excluir follow its rows.
        BtnEditar[PgPerExamP]->setEnabled(!pl.TbPerExamP.IsEmpty());
        BtnExcluir[PgPerExamP]->setEnabled(!pl.TbPerExamP.IsEmpty());
        break;
    default:
        break;
    }
    // The pictures: the PPRA's on the risk and agent pages, the PCMSO's elsewhere, while their files exist.
    if (!semImagem_) {
        const bool ppra = c.PaginaAtual == PgTRisco || c.PaginaAtual == PgAgRisco;
        // imagemPPRA_ changes only when the file exists, so a missing PPRA picture keeps the PCMSO
        // one, and the swap is tried again on each page change.
        if (ppra != imagemPPRA_) {
            const QString arquivo =
                sessao_.DiretorioPrograma + (ppra ? QStringLiteral("img/img_PPRA.jpg") : QStringLiteral("img/img_PCMSO.jpg"));
            if (QFile::exists(arquivo)) {
                ImgEtapas->setPixmap(QPixmap(arquivo).scaledToWidth(160));
                imagemPPRA_ = ppra;
            }
        }
    }
}

void TFrmPlanejPCMSO::EdBuscaPostoTraChange(const QString& texto) {
    db::Table& postos = sessao_.Cadastros().TbPostoTra;
    // The search runs only with workplaces chosen. It moves the cursor to the first
    // case-insensitive partial match on Nome.
    if (!postosMarcados() || !postos.Active())
        return;
    postos.Locate(QStringLiteral("Nome"), {texto}, db::loCaseInsensitive | db::loPartialKey);
}

void TFrmPlanejPCMSO::EdBuscaFuncaoChange(const QString& texto) {
    db::Query& funcoes = empresa_->PlanejamentoEmpresa().QryFuncaoST;
    // Empty text does not search, so clearing the box leaves the cursor where it was.
    if (funcoes.Active() && !texto.isEmpty())
        funcoes.Locate(QStringLiteral("DSCFUNCAO"), {texto}, db::loCaseInsensitive | db::loPartialKey);
}

// The company is validated and saved only when its row has pending changes.
void TFrmPlanejPCMSO::salvaEmpresa() {
    if (pendentePcmso(sessao_.Cadastros().TbClientes))
        empresa_->ValidaEGravaEmpresa();
}

void TFrmPlanejPCMSO::BtnSalvaContinuaClick() {
    salvaEmpresa();
    // After saving, open tables at rest are refreshed and the current page is rebuilt.
    recarregaPlanejamento();
}

void TFrmPlanejPCMSO::BtnSalvaFechaClick() {
    salvaEmpresa();
    // RetornoDialogo set to 1 marks a close that saved.
    sessao_.RetornoDialogo = 1;
    Close();
}

bool TFrmPlanejPCMSO::FormCloseQuery() { return sessao_.Msg().ConfirmaSaidaEdicao(sessao_.Cadastros().TbClientes); }

// Leaving without saving rolls back everything since the last save, with the company row's cancel.
void TFrmPlanejPCMSO::FormClose() {
    db::Table& cli = sessao_.Cadastros().TbClientes;
    common::FormularioEmpresa::DadosPlanejamento pl = empresa_->PlanejamentoEmpresa();
    // Pending edits in these detail tables are cancelled before the company row, and only when the
    // company row itself is pending.
    if (pendentePcmso(cli)) {
        for (db::Table* t : {&pl.TbLtcatSTFC, &pl.TbSTFCObs, &pl.TbAgRiscoP, &pl.TbPerExamP})
            if (pendentePcmso(*t))
                t->Cancel();
        cli.Cancel();
    }
    // The grids are detached before the tables close.
    DSPlanejar.SetDataSet(nullptr);
    contexto_->Fecha();
    // Closed from the deepest level up to the sectors.
    for (db::DataSet* t : std::initializer_list<db::DataSet*>{&pl.TbPerExamP, &pl.TbAgRiscoP, &pl.TbTRiscoP,
                                                              &pl.TbSTFCObs, &pl.TbLtcatSTFC, &pl.TbFuncaoST,
                                                              &pl.QryFuncaoST, &pl.TbSTObs, &pl.TbSetorTra})
        t->Close();
    // The sector link is cleared so the next opening starts unlinked, as MudaPagina expects for
    // the company.
    pl.TbSetorTra.SetMasterSource(nullptr);
    pl.TbSetorTra.SetMasterFields(QString());
    db::Table& agentes = sessao_.Catalogos().TbAgRiscos;
    agentes.SetFilter(QString());
    agentes.SetFiltered(false);
    ligaCatalogos(false);
    sessao_.Planejamento().QryPlanejAux.Close();
}

void TFrmPlanejPCMSO::recarregaPlanejamento() {
    common::FormularioEmpresa::DadosPlanejamento pl = empresa_->PlanejamentoEmpresa();
    // Only open tables at rest are refreshed, so pending edits are not disturbed.
    for (db::Table* t : {&pl.TbSetorTra, &pl.TbFuncaoST, &pl.TbTRiscoP, &pl.TbAgRiscoP, &pl.TbPerExamP})
        if (t->Active() && t->State() == db::dsBrowse)
            t->Refresh();
    MudaPagina();
}

}  // namespace planning
