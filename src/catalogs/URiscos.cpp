/*
 * Edits one risk of the catalogue through the catalogue base form's table and shows, beside it,
 * the risk's agents and its proposed control measures. The agents come from the session's shared
 * agent table: it is filtered to the current risk's code and sorted by description. The measures
 * are a local detail table, RisMEDCO.DB, bound to the risk's code, with a lookup into AcoesMet.DB
 * for their descriptions. Any insert, edit or delete of an agent or measure first calls
 * MestreEmEdicao, so the risk itself is put into edit. FormClose closes the local tables and calls
 * Restaura on both borrowed shared tables.
 */
#include "catalogs/URiscos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogs/ControlesCatalogo.h"
#include "catalogs/UCor.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/EngineHelpers.h"
#include "common/ErroInterno.h"
#include "common/FabricasFormularios.h"
#include "common/MedidaControle.h"
#include "common/Mensagens.h"
#include "common/OrdemBusca.h"
#include "common/Permissoes.h"
#include "common/Registros.h"
#include "common/Sessao.h"
#include "common/TabelaEmprestada.h"
#include "common/Utf8.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"

namespace catalogs {

namespace {

using common::u;

// Confirmation text that excluiAgente shows before an agent is deleted; answering no aborts the
// delete.
const char* const Pergunta = "deseja realmente excluir ( Deletar ) este registro ?";
// Filter kept on the shared measures table while this form uses it; filtraMedidas only closes and
// reopens the table when its filter differs from this one.
const QString FiltroMedidasRisco = QStringLiteral("TipoAcoesMet = '1'");
// Written to the shared measures table's Tag each time filtraMedidas runs.
constexpr int NivelRisco = 1;
// AoMostrar enables the type combo only above this code: risk 5 keeps its type locked, risk 6 can
// change it.
constexpr int UltimoTipoFixo = 5;  // risks 1 to 5 keep their type

// Indexed by TipoRisco minus one, so types 1 to 5 have a text; type 6 ("Outros") falls outside the
// five entries and shows no text.
const char* const DescricaoTipo[] = {
    "Pertencem a este grupo: temperaturas anormais, barulho, vibrações, pressões anormais, radiações, iluminação, "
    "umidade. São fatores de agressividade existentes no local de trabalho, em conseqüência de processos de produção e "
    "de outras atividades.",
    "Neste grupo estão: gases, poeiras, vapores, neblina, névoa, fumos. São produtos corrosivos, tóxicos, alérgicos, "
    "etc.,  presentes em inúmeros processos industriais.",
    "São micro organismos com os quais o trabalhador pode vir a ser contaminado, exemplo: bactérias, fungos, vírus, "
    "protozoários, etc. São mais comuns em trabalhos como: curtumes, indústrias de produtos farmacêuticos, laboratórios "
    "e hospitais. Esses agentes podem estar presentes também em instalações sanitárias.",
    "Esses agentes caracterizam-se pelos meios e condições de trabalho, que exigem posturas inadequadas ou esforço "
    "excessivo por parte do trabalhador: comandos muito altos, bancada ou mesa de operações muito baixa, peso "
    "excessivo a ser manuseado, etc., que se vê com certa freqüência no trabalho.",
    "São os que agridem o trabalhador por meio de alguma ação mecânica: peças e segmentos de máquina em movimento: "
    "superfícies abrasivas, arestas e objetos cortantes, etc., muito comuns no trabalho.",
};

// True while the row is being inserted or edited; BtnNoAgRiscoClick uses it to cancel a pending
// row when the agent form cannot be made.
bool pendenteRisco(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

}  // namespace

// The agent data source wraps the session's shared table, while the measure table and its lookup
// table open on the session's DBConecDBVesk connection.
TFrmRiscos::TFrmRiscos(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo)
    : FormCatalogo(context, sessao, catalogo), DtsAgRiscos(&sessao.Catalogos().TbAgRiscos), TbRisMedCo(&sessao.DBConecDBVesk),
      DtsRisMedCo(&TbRisMedCo), TbAcoesMetLk(&sessao.DBConecDBVesk) {
    TbAcoesMetLk.Name = QStringLiteral("TbAcoesMetLk");
    TbAcoesMetLk.SetTableName(QStringLiteral("AcoesMet.DB"));
    TbRisMedCo.Name = QStringLiteral("TbRisMedCo");
    TbRisMedCo.SetTableName(QStringLiteral("RisMEDCO.DB"));
    // Master link: only the measure rows whose CodRisco equals the current risk's code are shown.
    TbRisMedCo.SetMasterSource(&DtsTabela);
    TbRisMedCo.SetMasterFields(QStringLiteral("CodRisco"));
    // Text lookup field of length 100, filled from TbAcoesMetLk's Descricao where CodAcoesMet
    // matches; this is why PageCRiscoChange opens the lookup table before this one.
    TbRisMedCo.AddLookupField(QStringLiteral("DscAcoesMet"), db::FieldType::Text, 100, TbAcoesMetLk,
                              QStringLiteral("CodAcoesMet"), QStringLiteral("CodAcoesMet"), QStringLiteral("Descricao"));
    // A measure change is a change of the risk: its right and lock govern it.
    TbRisMedCo.BeforeInsert = TbRisMedCo.BeforeEdit = TbRisMedCo.BeforeDelete = [this](db::DataSet&) {
        MestreEmEdicao();
    };
    // After each posted measure, the table is passed to SalvaAlteracoes.
    TbRisMedCo.AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    // A cancelled measure change refreshes the table.
    TbRisMedCo.AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
    // The agents are the main window's: shown in the risk's order and filter, and put back on any way out.
    agentes_ = std::make_unique<common::TabelaEmprestada>(sessao.Catalogos().TbAgRiscos);
    // Agent changes go through the same rule as measure changes: the risk is put into edit first.
    agentes_->AntesDeAlterar([this](db::DataSet&) { MestreEmEdicao(); });
    // Borrowed because filtraMedidas changes this shared table's filter and Tag; FormClose calls
    // Restaura on it.
    acoes_ = std::make_unique<common::TabelaEmprestada>(sessao.Catalogos().TbAcoesMet);
}

TFrmRiscos::~TFrmRiscos() = default;

// Lays out the code, description and type, the type's text, five flag boxes, colour, user, and a
// page control with the agents page and the measures page.
void TFrmRiscos::MontaControles() {
    ui::ControlBuilder b(Painel(), &DtsTabela);
    CodigoSomenteLeitura(b, QStringLiteral("CodRisco"), u("Código"));
    Descricao(b);
    ComboBTipoRisco = combo(b, QStringLiteral("TipoRisco"), QStringLiteral("ComboBTipoRisco"), u("Tipo de Risco"),
                            {u("Físico"), u("Químico"), u("Biológico"), u("Ergonômico/Psicossocial"),
                             u("Mecânico/Acidente"), u("Outros")},
                            1);
    // Only user changes of the combo refresh the text; AoMostrar refreshes it directly when a
    // record is shown.
    connect(ComboBTipoRisco, &ui::DBComboBox::userChanged, this, [this] { run([this] { ComboBTipoRiscoChange(); }); });
    QGridLayout* grid = b.grid();
    LabelTipoRisco = new QLabel(Painel());
    LabelTipoRisco->setObjectName(QStringLiteral("LabelTipoRisco"));
    LabelTipoRisco->setWordWrap(true);
    // Four text lines of height, so the longest type text fits without moving the controls below
    // it.
    LabelTipoRisco->setMinimumHeight(LabelTipoRisco->fontMetrics().height() * 4);
    LabelTipoRisco->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy politica = LabelTipoRisco->sizePolicy();
    politica.setRetainSizeWhenHidden(true);  // the form keeps its layout for the types without a text
    LabelTipoRisco->setSizePolicy(politica);
    // Placed on a new row, spanning from column 1 to the grid's last column.
    grid->addWidget(LabelTipoRisco, grid->rowCount(), 1, 1, -1);

    // A second builder that starts on the grid's next free row, below the type text.
    ui::ControlBuilder flags(grid, &DtsTabela, grid->rowCount());
    const char* const caixas[][3] = {{"PPRA", "DBCheckBPPRA", "Faz parte do PPRA"},
                                     {"PPP", "DBCheckBPPP", "Faz parte do PPP"},
                                     {"ASO", "DBCheckBASO", "Imprime no ASO"},
                                     {"ImprPCMSO", "DBCheckBImprPCMSO", "Imprime no PCMSO"},
                                     {"Exposicao", "DBCheckBExposicao", "Risco com exposição"}};
    int n = 0;
    for (const auto& c : caixas) {
        // Each box is bound to its field and stores the text "0" or "1".
        flags.check(u(c[0]), u(c[1]), u(c[2]), QStringLiteral("0"), QStringLiteral("1"));
        // Breaks the row after every third box: PPRA, PPP and ASO on one row, then ImprPCMSO and
        // Exposicao on the next.
        if (++n % 3 == 0)
            flags.row();
    }
    flags.row();
    // Read after the last row break, so the colour row sits below the flags.
    const int linhaCor = grid->rowCount();
    auto* rotuloCor = new QLabel(QStringLiteral("Cor"), Painel());
    ShapeCor = new QLabel(Painel());
    ShapeCor->setObjectName(QStringLiteral("ShapeCor"));
    ShapeCor->setFixedSize(24, 24);
    SpBPesqCor = ui::namedButton(QStringLiteral("Cor do preenchimento"), QStringLiteral("SpBPesqCor"), Painel());
    SpBPesqCor->setFocusPolicy(Qt::NoFocus);
    auto* cor = new QHBoxLayout;
    cor->addWidget(ShapeCor);
    cor->addWidget(SpBPesqCor);
    cor->addStretch(1);
    grid->addWidget(rotuloCor, linhaCor, 0);
    grid->addLayout(cor, linhaCor, 1, 1, -1);
    on(SpBPesqCor, &QPushButton::clicked, &TFrmRiscos::SpBPesqCorClick);
    ui::ControlBuilder usuario(grid, &DtsTabela, grid->rowCount());
    // Has no bound field: AoMostrar fills it with the name looked up from CodUsuario, and the next
    // line disables it.
    EditUsuario = usuario.edit(QStringLiteral("EditUsuario"), u("Usuário")).as<QLineEdit>();
    common::HabilitaDBEdit(EditUsuario, false);

    PageCRisco = new ui::PageControl(Painel());
    PageCRisco->setObjectName(QStringLiteral("PageCRisco"));
    grid->addWidget(PageCRisco, grid->rowCount(), 0, 1, -1);

    // Agents.
    QWidget* agentes = PageCRisco->AddPage(QStringLiteral("Agentes"));
    auto* la = new QHBoxLayout(agentes);
    auto* colunaAgentes = new QVBoxLayout;
    EditPesquisa = new QLineEdit(agentes);
    EditPesquisa->setObjectName(QStringLiteral("EditPesquisa"));
    EditPesquisa->setPlaceholderText(QStringLiteral("pesquisa"));
    colunaAgentes->addWidget(EditPesquisa);
    DBGridAgRisco = new ui::DBGrid(agentes);
    DBGridAgRisco->setObjectName(QStringLiteral("DBGridAgRisco"));
    colunaAgentes->addWidget(DBGridAgRisco);
    la->addLayout(colunaAgentes, 1);
    auto* botoesAgentes = new QVBoxLayout;
    BtnNoAgRisco = ui::namedButton(QStringLiteral("&Novo"), QStringLiteral("BtnNoAgRisco"), agentes);
    BtnEdAgRisco = ui::namedButton(QStringLiteral("&Editar"), QStringLiteral("BtnEdAgRisco"), agentes);
    BtnExAgRisco = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExAgRisco"), agentes);
    for (QPushButton* p : {BtnNoAgRisco, BtnEdAgRisco, BtnExAgRisco}) {
        botoesAgentes->addWidget(p);
        // All three buttons share one handler, which branches on the button it receives.
        on(p, &QPushButton::clicked, [this, p] { BtnNoAgRiscoClick(p); });
    }
    botoesAgentes->addStretch(1);
    la->addLayout(botoesAgentes);
    on(EditPesquisa, &QLineEdit::textEdited, [this] {
        common::BuscaIncremental(sessao().Catalogos().TbAgRiscos, QString(), EditPesquisa->text());
    });
    // A double-click opens the current agent for editing only when the filtered table has rows.
    on(DBGridAgRisco, &QAbstractItemView::doubleClicked, [this] {
        if (!sessao().Catalogos().TbAgRiscos.IsEmpty())
            BtnNoAgRiscoClick(BtnEdAgRisco);
    });

    // Measures.
    QWidget* medidas = PageCRisco->AddPage(u("Medidas de Controle Propostas"));
    auto* lm = new QHBoxLayout(medidas);
    DBGridRisMedCo = new ui::DBGrid(medidas);
    DBGridRisMedCo->setObjectName(QStringLiteral("DBGridRisMedCo"));
    lm->addWidget(DBGridRisMedCo, 1);
    auto* botoesMedidas = new QVBoxLayout;
    BtnNoRisMedCo = ui::namedButton(QStringLiteral("&Novo"), QStringLiteral("BtnNoRisMedCo"), medidas);
    BtnEdRisMedCo = ui::namedButton(QStringLiteral("&Editar"), QStringLiteral("BtnEdRisMedCo"), medidas);
    BtnExRisMedCo = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExRisMedCo"), medidas);
    BtnDetRisMedCo = ui::namedButton(QStringLiteral("&Detalhes"), QStringLiteral("BtnDetRisMedCo"), medidas);
    BtnDetRisMedCo->setToolTip(u("Detalhe do cadastro geral da Medida de Controle"));
    for (QPushButton* p : {BtnNoRisMedCo, BtnEdRisMedCo, BtnExRisMedCo, BtnDetRisMedCo}) {
        botoesMedidas->addWidget(p);
        // Same pattern as the agents: one handler for the four buttons, chosen by pointer.
        on(p, &QPushButton::clicked, [this, p] { BtnNoRisMedCoClick(p); });
    }
    botoesMedidas->addStretch(1);
    lm->addLayout(botoesMedidas);
    on(DBGridRisMedCo, &QAbstractItemView::doubleClicked, [this] {
        // Active is checked because the measure table is opened only on the first visit to the
        // measures page.
        if (TbRisMedCo.Active() && !TbRisMedCo.IsEmpty())
            BtnNoRisMedCoClick(BtnEdRisMedCo);
    });
    on(PageCRisco, &QTabWidget::currentChanged, &TFrmRiscos::PageCRiscoChange);
}

// Refreshes what the bound controls do not show: colour swatch, user name, type lock and text, the
// agent filter and grid, and the button states.
void TFrmRiscos::AoMostrar() {
    db::Table& t = tabela();
    mostraCor();
    EditUsuario->setText(common::NomeUsuarioCod(sessao(), t[QStringLiteral("CodUsuario")].AsInteger()));
    ComboBTipoRisco->setEnabled(t[QStringLiteral("CodRisco")].AsInteger() > UltimoTipoFixo);
    ComboBTipoRiscoChange();

    filtraAgentes();
    DBGridAgRisco->SetDataSource(&DtsAgRiscos);
    DBGridAgRisco->SetColumns({{QStringLiteral("CodAgRisco"), u("Cód")}, {QStringLiteral("Descricao"), u("Descrição")}});
    habilitaAgentes();
    habilitaMedidas();
}

// Keeps the shared table open when it is already filtered to this risk; otherwise it is closed,
// sorted by Descricao, filtered and reopened, e.g. risk 12 gives "CodRisco = 12".
void TFrmRiscos::filtraAgentes() {
    db::Table& ag = sessao().Catalogos().TbAgRiscos;
    // A whole number written by the program, not typed text.
    const QString filtro = QStringLiteral("CodRisco = %1").arg(tabela()[QStringLiteral("CodRisco")].AsInteger());
    if (ag.Active() && ag.Filtered() && ag.Filter() == filtro)
        return;
    ag.Close();
    ag.SetIndexFieldNames(QStringLiteral("Descricao"));
    ag.SetFilter(filtro);
    ag.SetFiltered(true);
    ag.Open();
}

// Edit and delete need a current agent, so they are disabled while the filtered table is empty.
void TFrmRiscos::habilitaAgentes() {
    const bool tem = !sessao().Catalogos().TbAgRiscos.IsEmpty();
    BtnEdAgRisco->setEnabled(tem);
    BtnExAgRisco->setEnabled(tem);
}

void TFrmRiscos::habilitaMedidas() {
    const bool tem = TbRisMedCo.Active() && !TbRisMedCo.IsEmpty();
    for (QPushButton* p : {BtnEdRisMedCo, BtnExRisMedCo, BtnDetRisMedCo})
        p->setEnabled(tem);
}

// TipoRisco 2 gives index 1 and the chemical text; TipoRisco 6 or 0 falls outside the table, so
// the label is hidden and cleared, keeping its space.
void TFrmRiscos::ComboBTipoRiscoChange() {
    const int indice = tabela()[QStringLiteral("TipoRisco")].AsInteger() - 1;
    const bool descrito = indice >= 0 && indice < static_cast<int>(std::size(DescricaoTipo));
    LabelTipoRisco->setVisible(descrito);
    LabelTipoRisco->setText(descrito ? u(DescricaoTipo[indice]) : QString());
}

void TFrmRiscos::mostraCor() {
    // The stored text is turned into a colour; when it gives no valid colour the circle is drawn
    // with no fill.
    const QColor cor = ui::Colors::fromText(tabela()[QStringLiteral("Cor")].AsString());
    ShapeCor->setStyleSheet(cor.isValid()
                                ? QStringLiteral("border: 1px solid black; border-radius: 12px; background: %1;").arg(cor.name())
                                : QStringLiteral("border: 1px solid black; border-radius: 12px;"));
}

void TFrmRiscos::SpBPesqCorClick() {
    const QColor cor = EscolheCor(sessao().Contexto(), ui::Colors::fromText(tabela()[QStringLiteral("Cor")].AsString()));
    // An invalid colour from the chooser leaves the record untouched.
    if (!cor.isValid())
        return;
    // The risk is put into edit before the field is written.
    MestreEmEdicao();
    tabela()[QStringLiteral("Cor")].SetAsString(ui::Colors::toText(cor));
    mostraCor();
}

void TFrmRiscos::BtnNoAgRiscoClick(QPushButton* botao) {
    // Focus moves to the grid and updateData is emitted so a description still being typed reaches
    // its field before the required-field check.
    DBGridAgRisco->setFocus();
    emit DtsTabela.updateData();
    common::ValidaCampoObrig(sessao(), findChild<QLineEdit*>(QStringLiteral("DBEdDescricao")), u("da Descrição."));
    // The agent buttons are re-enabled on every way out, thrown aborts included.
    const auto depois = qScopeGuard([this] { habilitaAgentes(); });
    if (botao == BtnExAgRisco) {
        excluiAgente();
        return;
    }
    db::Table& ag = sessao().Catalogos().TbAgRiscos;
    if (botao == BtnNoAgRisco) {
        // Only a new agent needs the include right here; opening an existing one changes nothing
        // until its first edit.
        common::VerificaPermissao(sessao().Msg(), sessao().TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                  sessao().TbUsuarioConect[QStringLiteral("CRiscos")], common::LerEditarIncluir, true,
                                  true);
        // The risk is saved before the insert; the agent filter is then rebuilt from the saved
        // risk's code.
        GravaAntesDoDetalhe();
        filtraAgentes();  // the risk's final number
        ag.Insert();
    }
    // Viewing an agent changes nothing; its first change puts the risk into edit (the chained before-edit).
    std::unique_ptr<ui::Form> form = sessao().Fabricas().Cria(QStringLiteral("FrmAgRisco"), sessao());
    if (!form) {
        // Without a form the pending new row is cancelled, so no empty agent is left before the
        // abort.
        if (pendenteRisco(ag))
            ag.Cancel();
        common::NaoRegistrado(sessao(), QStringLiteral("FrmAgRisco"));
        throw ui::Abort();
    }
    form->ShowModal();
}

// The agent goes as a search's delete takes it (its checks, its rows on the agent's pages, one transaction),
// with this form's own texts for agents still planned or parameterised.
void TFrmRiscos::excluiAgente() {
    // The agent's registry entry from the session; the delete right is checked against it before
    // the question is asked.
    const common::Registro* agente = sessao().RegistroDaEntrada(60);
    common::VerificaDireitoRegistro(sessao(), *agente, common::CadastroExcluir);
    if (!sessao().Msg().PerguntaUsuario(u(Pergunta)))
        throw ui::Abort();
    GravaAntesDoDetalhe();
    // Copied, so reordering the checks does not touch the session's shared entry.
    common::Registro registro = *agente;
    std::vector<common::VerificacaoExclusao> proprias, outras;
    // Orders the checks: those on AGRISCOP first with the companies message, then those on
    // EXAMAGRI with the exams message, then the rest as they came; [X, EXAMAGRI, AGRISCOP] becomes
    // [AGRISCOP, EXAMAGRI, X].
    for (const common::VerificacaoExclusao& v : agente->exclusao.verificacoes) {
        const QString sql = QString::fromUtf8(v.sql);
        if (sql.contains(QLatin1String("AGRISCOP"), Qt::CaseInsensitive))
            proprias.insert(proprias.begin(), {v.sql, "operação abortada. Ainda existem Empresas com este Agente."});
        else if (sql.contains(QLatin1String("EXAMAGRI"), Qt::CaseInsensitive))
            proprias.push_back({v.sql, "operação abortada. Ainda existem Exames com este Agente."});
        else
            outras.push_back(v);
    }
    proprias.insert(proprias.end(), outras.begin(), outras.end());
    registro.exclusao.verificacoes = proprias;
    common::CadastroExclui(sessao(), registro);
}

// Reopens the shared measures table only when its filter, filtered flag or open state differ; the
// Tag is set on every call.
void TFrmRiscos::filtraMedidas() {
    db::Table& acoes = sessao().Catalogos().TbAcoesMet;
    if (acoes.Filter() != FiltroMedidasRisco || !acoes.Filtered() || !acoes.Active()) {
        acoes.Close();
        acoes.SetFilter(FiltroMedidasRisco);
        acoes.SetFiltered(true);
        acoes.Open();
    }
    acoes.Tag = NivelRisco;
}

void TFrmRiscos::PageCRiscoChange() {
    // Only the measures page (index 1) needs work; the tables are opened the first time it is
    // shown.
    if (PageCRisco->ActivePageIndex() != 1)
        return;
    ui::WaitCursor espera;
    if (!TbAcoesMetLk.Active())
        TbAcoesMetLk.Open();
    if (!TbRisMedCo.Active()) {
        TbRisMedCo.Open();
        DBGridRisMedCo->SetDataSource(&DtsRisMedCo);
        DBGridRisMedCo->SetColumns(
            {{QStringLiteral("CodAcoesMet"), u("Cód")}, {QStringLiteral("DscAcoesMet"), u("Medida de Controle")}});
    }
    filtraMedidas();
    habilitaMedidas();
}

// One handler for the four measure buttons; the scope guard updates their enabled state on every
// exit.
void TFrmRiscos::BtnNoRisMedCoClick(QPushButton* botao) {
    const auto depois = qScopeGuard([this] { habilitaMedidas(); });
    if (botao == BtnExRisMedCo) {
        // The confirmation comes before Delete; the table's before-delete hook then puts the risk
        // into edit.
        ConfirmaExclusaoDetalhe("CRiscos");
        TbRisMedCo.Delete();
        return;
    }
    if (botao == BtnDetRisMedCo) {
        const QString codigo = TbRisMedCo[QStringLiteral("CodAcoesMet")].AsString();
        // The measure filter is put back even when editing the general measure throws; the refresh
        // shows its changed description.
        const auto refiltra = qScopeGuard([this] { filtraMedidas(); });
        common::EditaPorChave(sessao(), sessao().Catalogos().TbAcoesMet, QString(), codigo, 67);
        TbRisMedCo.Refresh();
        return;
    }
    if (botao == BtnNoRisMedCo) {
        emit DtsTabela.updateData();
        // A new measure needs the risk's description, so the pending text is pushed to the field
        // and checked first.
        common::ValidaCampoObrig(sessao(), findChild<QLineEdit*>(QStringLiteral("DBEdDescricao")), u("da Descrição."));
        filtraMedidas();
        EscolheMedida(TbRisMedCo, u("Medida de Controle Proposta para o Risco"));
    }
    // New and edit both end here; the dialog works on the measure table's current row.
    common::MedidaControle medida;
    medida.medidas = &TbRisMedCo;
    medida.titulo = u("Vesk - Medida de Controle Proposta para o Risco");
    common::MostraMedidaControle(sessao(), medida);
}

// The base close runs first, then the local tables close, then the borrowed shared tables are
// restored.
void TFrmRiscos::FormClose() {
    FormCatalogo::FormClose();
    TbRisMedCo.Close();
    TbAcoesMetLk.Close();
    acoes_->Restaura();
    agentes_->Restaura();
}

}  // namespace catalogs
