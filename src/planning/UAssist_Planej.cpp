/*
 * Runs an assistant dialog that adds a sector or a function to a company's planning, copies one
 * from elsewhere in the same company, or imports one from any company's place, sector and
 * function. The mode (sector or function) and submode (new, copy, import) pick the page, caption
 * and lists that FormShow fills. Shared option boxes form a cascade: Funções enables the function
 * options, Riscos the risk options, Agentes the agent options, and regraCBO further limits the two
 * CBO boxes. The caller reads the result through Opcoes(), where any disabled box counts as
 * unchecked. The context's auxiliary queries are shown here, and FormClose closes them and removes
 * the scroll hook this dialog sets.
 */
#include "planning/UAssist_Planej.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/BotoesConfirma.h"
#include "common/FormulariosAbertos.h"
#include "common/Mensagens.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "planning/EmpresaOrigemEnter.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "planning/regras/CopiaPlanejamento.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

namespace {

using common::u;

// Masks only a 14-character text, e.g. "12345678000199" becomes "12.345.678/0001-99"; any other
// length, including empty or already formatted, is returned unchanged.
QString assistFormataCnpj(const QString& doc) {
    if (doc.size() != 14)
        return doc;
    return QStringLiteral("%1.%2.%3/%4-%5").arg(doc.left(2), doc.mid(2, 3), doc.mid(5, 3), doc.mid(8, 4), doc.mid(12, 2));
}

// Runs the query on the session's DBConecDBVesk2 connection and keeps, for each row, column 0 as
// an integer code and column 1 as a name. Queries that only test whether a row exists select a
// code twice to fit this two-column shape. No rows give an empty list.
QList<TFrmAssist_Planej::Item> assistLista(common::Sessao& sessao, const QString& sql, const QVariantMap& params) {
    db::Query q(&sessao.DBConecDBVesk2);
    common::AbreSQL(q, sql, params);
    QList<TFrmAssist_Planej::Item> r;
    for (q.First(); !q.Eof(); q.Next())
        r << TFrmAssist_Planej::Item{q.Fields().at(0)->AsInteger(), q.Fields().at(1)->AsString()};
    return r;
}

// Refills the combo with each item's code as its data. Selecting a code that is not in the list,
// such as -1, gives findData -1, so nothing is selected.
void assistPreenche(QComboBox* lista, const QList<TFrmAssist_Planej::Item>& itens, int codigo) {
    lista->clear();
    for (const TFrmAssist_Planej::Item& i : itens)
        lista->addItem(i.Nome, i.Codigo);
    lista->setCurrentIndex(lista->findData(codigo));
}

// Disabling also empties the list, so escolhido() reads -1 for it and lower levels see "nothing
// chosen". Enabling leaves the list as it is, for the caller to refill.
void assistHabilita(QComboBox* lista, bool sim) {
    lista->setEnabled(sim);
    if (!sim) {
        lista->clear();
        lista->setCurrentIndex(-1);
    }
}

// A box switched off by the cascade or by the CBO rule counts as unchecked even if it still shows
// a tick, so options the user cannot change never reach Opcoes().
bool assistMarcada(const QCheckBox* c) { return c->isEnabled() && c->isChecked(); }

}  // namespace

// Only stores its arguments and points the two copy queries at the DBConecDBVesk2 connection.
// Widgets are built in FormCreate, and lists are filled in FormShow.
TFrmAssist_Planej::TFrmAssist_Planej(ui::Context& context, common::Sessao& sessao, ContextoPlanejamento& contexto, int modo,
                                     int subModo, int codigoNovo, const QString& legendaMatriz)
    : ui::Form(context, QStringLiteral("FrmAssist_Planej")), QrySetorTraCopia(&sessao.DBConecDBVesk2),
      QryFuncaoSTCopia(&sessao.DBConecDBVesk2), sessao_(sessao), contexto_(contexto), modo_(modo), subModo_(subModo),
      codigoNovo_(codigoNovo), legendaMatriz_(legendaMatriz) {
    // The form's Tag carries the same mode value as modo_.
    Tag = modo;
}

void TFrmAssist_Planej::FormCreate() {
    // Builds two pages in a stacked widget: index 0 "TabShtNovo" serves both new and copy, and
    // index 1 "TabShtImportar" serves import. The options panel sits below both pages and is
    // shared by all three submodes.
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);

    // "TabShtNovo": the lists of where the row already exists, or the copy list.
    auto* novo = new QWidget(PageControl);
    novo->setObjectName(QStringLiteral("TabShtNovo"));
    auto* pn = new QVBoxLayout(novo);
    LbTitulo = new QLabel(novo);
    LbTitulo->setObjectName(QStringLiteral("LbTitulo"));
    pn->addWidget(LbTitulo);
    auto* registro = new QHBoxLayout;
    LbRegistro = new QLabel(novo);
    registro->addWidget(LbRegistro);
    EdRegistro = new QLineEdit(novo);
    EdRegistro->setObjectName(QStringLiteral("EdRegistro"));
    EdRegistro->setReadOnly(true);
    registro->addWidget(EdRegistro);
    pn->addLayout(registro);
    LbExisteEmpresa = new QLabel(novo);
    LbExisteEmpresa->setObjectName(QStringLiteral("LbExisteEmpresa"));
    pn->addWidget(LbExisteEmpresa);
    EdPesqExisteEmpresa = new QLineEdit(novo);
    EdPesqExisteEmpresa->setObjectName(QStringLiteral("EdPesqExisteEmpresa"));
    pn->addWidget(EdPesqExisteEmpresa);
    DBGridExisteEmpresa = new ui::DBGrid(novo);
    DBGridExisteEmpresa->setObjectName(QStringLiteral("DBGridExisteEmpresa"));
    DBGridExisteEmpresa->SetReadOnly(true);
    pn->addWidget(DBGridExisteEmpresa);
    PanelCadGeral = new QGroupBox(novo);
    PanelCadGeral->setObjectName(QStringLiteral("PanelCadGeral"));
    auto* pg = new QVBoxLayout(PanelCadGeral);
    LbExisteCadGeral = new QLabel(u("   Existe no Cadastro Geral nos seguintes Setores"), PanelCadGeral);
    pg->addWidget(LbExisteCadGeral);
    EdPesqExisteCadGeral = new QLineEdit(PanelCadGeral);
    EdPesqExisteCadGeral->setObjectName(QStringLiteral("EdPesqExisteCadGeral"));
    pg->addWidget(EdPesqExisteCadGeral);
    DBGridExisteCadGeral = new ui::DBGrid(PanelCadGeral);
    DBGridExisteCadGeral->setObjectName(QStringLiteral("DBGridExisteCadGeral"));
    DBGridExisteCadGeral->SetReadOnly(true);
    pg->addWidget(DBGridExisteCadGeral);
    pn->addWidget(PanelCadGeral);
    CheckBCadGeral = new QCheckBox(QStringLiteral("Usar do Cadastro Geral"), novo);
    CheckBCadGeral->setObjectName(QStringLiteral("CheckBCadGeral"));
    pn->addWidget(CheckBCadGeral);
    CheckBNenhumaOpcao = new QCheckBox(u("Não usar nenhuma das opções"), novo);
    CheckBNenhumaOpcao->setObjectName(QStringLiteral("CheckBNenhumaOpcao"));
    pn->addWidget(CheckBNenhumaOpcao);
    PageControl->addWidget(novo);

    // "TabShtImportar": the source company, place, sector and function, and the destination.
    auto* importar = new QWidget(PageControl);
    importar->setObjectName(QStringLiteral("TabShtImportar"));
    auto* pi = new QGridLayout(importar);
    pi->addWidget(new QLabel(QStringLiteral("Informe a Empresa da qual deseja importar"), importar), 0, 0, 1, 4);
    EdCodCli = new QLineEdit(importar);
    EdCodCli->setObjectName(QStringLiteral("EdCodCli"));
    // At most nine digits, so EdCodCliExit's toInt always fits an int (999,999,999 is below 2^31).
    EdCodCli->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), EdCodCli));
    pi->addWidget(EdCodCli, 1, 0);
    BtnBuscaEmpresa = new QPushButton(QStringLiteral("&Busca"), importar);
    BtnBuscaEmpresa->setObjectName(QStringLiteral("BtnBuscaEmpresa"));
    pi->addWidget(BtnBuscaEmpresa, 1, 1);
    EdNomeEmpresa = new QLineEdit(importar);
    EdNomeEmpresa->setObjectName(QStringLiteral("EdNomeEmpresa"));
    EdNomeEmpresa->setReadOnly(true);
    pi->addWidget(EdNomeEmpresa, 1, 2);
    pi->addWidget(new QLabel(u("Nº do CNPJ"), importar), 1, 3);
    EdNroDocto = new QLineEdit(importar);
    EdNroDocto->setObjectName(QStringLiteral("EdNroDocto"));
    EdNroDocto->setReadOnly(true);
    pi->addWidget(EdNroDocto, 1, 4);
    // Each source list takes one grid row: the label spans columns 0–1 and the combo spans columns
    // 2–4.
    const auto lista = [&](QComboBox*& c, const char* nome, const QString& rotulo, int linha) {
        pi->addWidget(new QLabel(rotulo, importar), linha, 0, 1, 2);
        c = new QComboBox(importar);
        c->setObjectName(QString::fromLatin1(nome));
        pi->addWidget(c, linha, 2, 1, 3);
    };
    lista(DBLookupCBPostoTraOrig, "DBLookupCBPostoTraOrig", QStringLiteral("Informe o Local de Trabalho do qual deseja importar"), 2);
    lista(DBLookupCBSetorTraOrig, "DBLookupCBSetorTraOrig", QStringLiteral("Informe o Setor do qual deseja importar"), 3);
    lista(DBLookupCBFuncaoSTOrig, "DBLookupCBFuncaoSTOrig", u("Informe a Função da qual deseja importar"), 4);
    LbDestino = new QLabel(u("Para onde você deseja importar"), importar);
    LbDestino->setObjectName(QStringLiteral("LbDestino"));
    pi->addWidget(LbDestino, 5, 0, 1, 2);
    DBLookupCBDestino = new QComboBox(importar);
    DBLookupCBDestino->setObjectName(QStringLiteral("DBLookupCBDestino"));
    pi->addWidget(DBLookupCBDestino, 5, 2, 1, 3);
    CheckBIncluirCadGeral = new QCheckBox(QStringLiteral("Incluir do Cadastro Geral"), importar);
    CheckBIncluirCadGeral->setObjectName(QStringLiteral("CheckBIncluirCadGeral"));
    pi->addWidget(CheckBIncluirCadGeral, 6, 0, 1, 5);
    PageControl->addWidget(importar);

    // LbOpcoesOrigem fills row 0 of this grid; its text names the source the options apply to, and
    // the submode and the focused grid change it.
    PanelOpcoes = new QGroupBox(QStringLiteral("Opções selecionadas"), this);
    PanelOpcoes->setObjectName(QStringLiteral("PanelOpcoes"));
    auto* grade = new QGridLayout(PanelOpcoes);
    LbOpcoesOrigem = new QLabel(PanelOpcoes);
    LbOpcoesOrigem->setObjectName(QStringLiteral("LbOpcoesOrigem"));
    grade->addWidget(LbOpcoesOrigem, 0, 0, 1, 5);
    // Each level's options in a column of its own, left of the level below it: one row per option would make the
    // dialog taller than a laptop's screen, its buttons out of reach.
    int linhas[4] = {1, 1, 1, 1};
    // The level is the column, and linhas[level] is that column's next free row, starting at 1
    // under the label. For example, the seven level-1 boxes take rows 1 to 7 of column 1.
    const auto caixa = [&](QCheckBox*& c, const char* nome, const char* legenda, bool marcada, int nivel) {
        c = new QCheckBox(u(legenda), PanelOpcoes);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(marcada);
        grade->addWidget(c, linhas[nivel]++, nivel, Qt::AlignTop);
    };
    caixa(CheckBSetorTraObsAmbiente, "CheckBSetorTraObsAmbiente", "Descrição do Ambiente de Trabalho", true, 0);
    caixa(CheckBSetorTraObsMedica, "CheckBSetorTraObsMedica", "Observações Médicas", true, 0);
    caixa(CheckBSetorTraMedControle, "CheckBSetorTraMedControle", "Medidas de Controle Propostas", true, 0);
    caixa(CheckBFuncaoST, "CheckBFuncaoST", "Funções", true, 0);
    caixa(CheckBSTFC_CBO, "CheckBSTFC_CBO", "CBO", true, 1);
    caixa(CheckBSTFC_DscCBO, "CheckBSTFC_DscCBO", "Descrição da Atividade do CBO", true, 1);
    caixa(CheckBSTFC_DscPPRA, "CheckBSTFC_DscPPRA", "Descrição da Atividade no PPRA ", true, 1);
    // The only box that starts unchecked, so the count of exposed employees is copied only on
    // request.
    caixa(CheckBQtdeFunc, "CheckBQtdeFunc", "N.º funcionários expostos", false, 1);
    caixa(CheckBSTFCMedControle, "CheckBSTFCMedControle", "Medidas de Controle Propostas", true, 1);
    caixa(CheckBExamesSolicitados, "CheckBExamesSolicitados", "Exames Solicitados", true, 1);
    caixa(CheckBRiscos, "CheckBRiscos", "Riscos", true, 1);
    caixa(CheckBRiscosMedControle, "CheckBRiscosMedControle", "Medidas de Controle Propostas", true, 2);
    caixa(CheckBAgRisco, "CheckBAgRisco", "Agentes", true, 2);
    caixa(CheckBCliFontG, "CheckBCliFontG", "Fonte Geradora", true, 3);
    caixa(CheckBCliMeioP, "CheckBCliMeioP", "Meio de Propagação", true, 3);
    caixa(CheckBCliViaPe, "CheckBCliViaPe", "Via de Penetração", true, 3);
    caixa(CheckBAgRiscoMedControle, "CheckBAgRiscoMedControle", "Medidas de Controle Propostas", true, 3);
    caixa(CheckBAvaliacoes, "CheckBAvaliacoes", "Avaliações / Medições", true, 3);
    caixa(CheckBEquipamento, "CheckBEquipamento", "Equipamento utilizado na avaliação", true, 3);
    layout->addWidget(PanelOpcoes);

    // OK and Cancel come from the common helper and are added to the bottom of the main layout.
    const common::BotoesConfirma botoes = common::MontaBotoesConfirma(*this, layout);
    BtnOk = botoes.BtnOk;
    BtnCancelar = botoes.BtnCancelar;

    on(BtnOk, &QPushButton::clicked, &TFrmAssist_Planej::BtnOkClick);
    on(CheckBNenhumaOpcao, &QCheckBox::clicked, &TFrmAssist_Planej::CheckBNenhumaOpcaoClick);
    on(CheckBCadGeral, &QCheckBox::clicked, &TFrmAssist_Planej::CheckBCadGeralClick);
    // All three parent boxes share one handler, which works out the whole cascade again from the
    // current ticks.
    for (QCheckBox* c : {CheckBFuncaoST, CheckBRiscos, CheckBAgRisco})
        on(c, &QCheckBox::clicked, &TFrmAssist_Planej::CheckBFuncaoSTClick);
    on(EdRegistro, &QLineEdit::textEdited, &TFrmAssist_Planej::EdRegistroChange);
    on(EdPesqExisteEmpresa, &QLineEdit::textEdited, &TFrmAssist_Planej::EdPesqExisteEmpresaChange);
    on(EdPesqExisteCadGeral, &QLineEdit::textEdited, &TFrmAssist_Planej::EdPesqExisteCadGeralChange);
    on(EdCodCli, &QLineEdit::editingFinished, &TFrmAssist_Planej::EdCodCliExit);
    EnterBuscaEmpresa(EdCodCli);
    on(BtnBuscaEmpresa, &QPushButton::clicked, &TFrmAssist_Planej::BtnBuscaEmpresaClick);
    on(DBLookupCBPostoTraOrig, &QComboBox::activated, &TFrmAssist_Planej::DBLookupCBPostoTraOrigCloseUp);
    on(DBLookupCBSetorTraOrig, &QComboBox::activated, &TFrmAssist_Planej::DBLookupCBSetorTraOrigCloseUp);
    on(CheckBIncluirCadGeral, &QCheckBox::clicked, &TFrmAssist_Planej::CheckBIncluirCadGeralClick);
    // The filter reports focus entering either grid. In new-function mode, the grid that gains
    // focus becomes the copy source (see the two Enter handlers).
    DBGridExisteEmpresa->installEventFilter(this);
    DBGridExisteCadGeral->installEventFilter(this);
}

// Reacts only to FocusIn on the two grids and always passes the event on to the base class, so
// focus behaves as usual.
bool TFrmAssist_Planej::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == DBGridExisteEmpresa)
            DBGridExisteEmpresaEnter();
        else if (objeto == DBGridExisteCadGeral)
            DBGridExisteCadGeralEnter();
    }
    return ui::Form::eventFilter(objeto, evento);
}

QString TFrmAssist_Planej::descricao(const char* tabela, const char* campo, int codigo) const {
    // Table and field names are put into the SQL text and only the code is bound, so this is
    // called only with fixed names. An unknown code gives an empty text, because QList::value
    // returns a default Item.
    return assistLista(sessao_, QStringLiteral("SELECT %1, Descricao FROM %2 WHERE %1 = :C").arg(QString::fromLatin1(campo), QString::fromLatin1(tabela)),
                       {{QStringLiteral("C"), codigo}})
        .value(0)
        .Nome;
}

QString TFrmAssist_Planej::nomeLocalAtual() const {
    // Place 0 is the company itself (matriz) and shows the caption the caller passed. Any other
    // place takes its name from POSTOTRA, or an empty text if no row matches.
    if (contexto_.CodPostoPlanej == 0)
        return legendaMatriz_;
    return assistLista(sessao_, QStringLiteral("SELECT CodPosto, Nome FROM POSTOTRA WHERE CodCli = :CLI AND CodPosto = :P"),
                       {{QStringLiteral("CLI"), contexto_.CodCli()}, {QStringLiteral("P"), contexto_.CodPostoPlanej}})
        .value(0)
        .Nome;
}

bool TFrmAssist_Planej::setorNoLocal(int codSetor) const {
    // Tests whether the sector exists at the planning's current place; CodSetor is selected twice
    // to fit assistLista.
    return !assistLista(sessao_, QStringLiteral("SELECT CodSetor, CodSetor FROM SETORTRA WHERE CodCli = :CLI AND CodPosto = :P AND CodSetor = :S"),
                        {{QStringLiteral("CLI"), contexto_.CodCli()}, {QStringLiteral("P"), contexto_.CodPostoPlanej}, {QStringLiteral("S"), codSetor}})
                .isEmpty();
}

bool TFrmAssist_Planej::funcaoNoSetor(int codFuncao) const {
    // Uses codSetorAtual_, which FormShow sets, so it answers for the current sector only after
    // the dialog has been shown.
    return !assistLista(sessao_,
                        QStringLiteral("SELECT CodFuncao, CodFuncao FROM FUNCAOST WHERE CodCli = :CLI AND CodPosto = :P AND CodSetor = :S AND "
                                       "CodFuncao = :F"),
                        {{QStringLiteral("CLI"), contexto_.CodCli()},
                         {QStringLiteral("P"), contexto_.CodPostoPlanej},
                         {QStringLiteral("S"), codSetorAtual_},
                         {QStringLiteral("F"), codFuncao}})
                .isEmpty();
}

// The copy lists: every sector of the company's other places, or every function of the company outside the
// current sector. The company's own row carries its name and document as bound texts, as typed.
void TFrmAssist_Planej::montaCopia() {
    const int codCli = contexto_.CodCli();
    const db::Table& cli = sessao_.Cadastros().TbClientes;
    const QString docto = cli[QStringLiteral("NroDocto")].AsString();
    const int posto = contexto_.CodPostoPlanej;
    // Whether the company has any place rows at all decides which shape the function copy query
    // takes below.
    const bool temPostos = !assistLista(sessao_, QStringLiteral("SELECT CodPosto, Nome FROM POSTOTRA WHERE CodCli = :CLI"),
                                        {{QStringLiteral("CLI"), codCli}})
                                .isEmpty();
    // The document is read from the current row of the session's TbClientes, and is given to the
    // company's own rows because they have no POSTOTRA row.
    QVariantMap params{{QStringLiteral("CODCLI"), codCli}, {QStringLiteral("POSTO"), posto}, {QStringLiteral("NRODOCTO"), docto}};
    // Sector copy lists the sectors of every other place (place above 0 and not the current one).
    // Rows from the company itself (place 0) are added only when planning is at a place, because
    // otherwise the current place is the company itself.
    if (modo_ == ModoSetor) {
        QString sql = QStringLiteral(
            "SELECT SETORTRA.CODCLI,SETORTRA.CODPOSTO,SETORTRA.CODSETOR,SETORTRA.PPRA,SETORTRA.IMPRPCMSO,SETORTRA.IMPROBS,"
            "SETORTRA.CONVOCACAO,POSTOTRA.NOME,POSTOTRA.NRODOCTO,SETORES.DESCRICAO AS DESCRICAO FROM SETORTRA INNER JOIN POSTOTRA ON "
            "SETORTRA.CODCLI = POSTOTRA.CODCLI AND SETORTRA.CODPOSTO = POSTOTRA.CODPOSTO INNER JOIN SETORES ON SETORTRA.CODSETOR = "
            "SETORES.CODSETOR WHERE SETORTRA.CODCLI = :CODCLI AND (SETORTRA.CODPOSTO > 0 AND SETORTRA.CODPOSTO <> :POSTO)");
        if (posto > 0) {
            // Place-0 sectors have no POSTOTRA row to join, so their name and document come in as
            // bound values cast to the columns of the other branch of the UNION.
            sql += QStringLiteral(
                " UNION SELECT SETORTRA.CODCLI,SETORTRA.CODPOSTO,SETORTRA.CODSETOR,SETORTRA.PPRA,SETORTRA.IMPRPCMSO,SETORTRA.IMPROBS,"
                "SETORTRA.CONVOCACAO,CAST(:NOME AS CHAR(60)) AS NOME,CAST(:NRODOCTO AS CHAR(15)) AS NRODOCTO,SETORES.DESCRICAO AS DESCRICAO FROM "
                "SETORTRA INNER JOIN SETORES ON SETORTRA.CODSETOR = SETORES.CODSETOR WHERE SETORTRA.CODCLI = :CODCLI AND "
                "SETORTRA.CODPOSTO = 0");
            params.insert(QStringLiteral("NOME"), legendaMatriz_);
        } else {
            // The single SELECT text names no :NRODOCTO, so that parameter is dropped, leaving
            // only the names the text uses.
            params.remove(QStringLiteral("NRODOCTO"));
        }
        sql += QStringLiteral(" ORDER BY DESCRICAO");
        common::AbreSQL(QrySetorTraCopia, sql, params);
        DtsCopia.SetDataSet(&QrySetorTraCopia);
        return;
    }
    // Function copy excludes the current sector's own functions at the current place, through
    // foraDoSetor below.
    params.insert(QStringLiteral("SETOR"), codSetorAtual_);
    const QString campos = QStringLiteral(
        "SELECT FUNCAOST.CODCLI,FUNCAOST.CODPOSTO,FUNCAOST.CODSETOR,FUNCAOST.CODFUNCAO,FUNCAOST.CODCBO,FUNCAOST.PPRA,FUNCAOST.QTDEFUNC,"
        "FUNCAOST.ATIVIDADEPPRA,FUNCAOST.TEMPOEXPOSICAO,FUNCAOST.IMPRPCMSO,FUNCAOST.CONVOCACAO,");
    const QString daMatriz = campos + QStringLiteral(
        "CAST(:NOME AS CHAR(60)) AS NOME,CAST(:NRODOCTO AS CHAR(15)) AS NRODOCTO,FUNCOES.DESCRICAO AS DESCRICAO,SETORES.DESCRICAO AS DSCSETOR FROM "
        "FUNCAOST INNER JOIN SETORES ON FUNCAOST.CODSETOR = SETORES.CODSETOR INNER JOIN FUNCOES ON FUNCAOST.CODFUNCAO = "
        "FUNCOES.CODFUNCAO");
    const QString foraDoSetor = QStringLiteral(" AND NOT (FUNCAOST.CODPOSTO = :POSTO AND FUNCAOST.CODSETOR = :SETOR)");
    QString sql;
    // Without places, every function row is labelled with the company's name built from its trade
    // name, e.g. "Matriz (Acme)".
    if (!temPostos) {
        params.insert(QStringLiteral("NOME"), QStringLiteral("Matriz (") + cli[QStringLiteral("Fantasia")].AsString() + QLatin1Char(')'));
        sql = daMatriz + QStringLiteral(" WHERE FUNCAOST.CODCLI = :CODCLI") + foraDoSetor;
    } else {
        // With places, the places' rows and the company's own rows are joined in a UNION. The
        // exclusion goes on the part that holds the current place: for example, at place 3 with
        // sector 7, place rows skip (3, 7) and every place-0 row stays; at place 0, the place-0
        // part takes the filter instead.
        params.insert(QStringLiteral("NOME"), legendaMatriz_);
        sql = campos + QStringLiteral(
                  "POSTOTRA.NOME,POSTOTRA.NRODOCTO,FUNCOES.DESCRICAO AS DESCRICAO,SETORES.DESCRICAO AS DSCSETOR FROM FUNCAOST INNER JOIN POSTOTRA ON "
                  "FUNCAOST.CODCLI = POSTOTRA.CODCLI AND FUNCAOST.CODPOSTO = POSTOTRA.CODPOSTO INNER JOIN SETORES ON "
                  "FUNCAOST.CODSETOR = SETORES.CODSETOR INNER JOIN FUNCOES ON FUNCAOST.CODFUNCAO = FUNCOES.CODFUNCAO WHERE "
                  "FUNCAOST.CODCLI = :CODCLI AND FUNCAOST.CODPOSTO > 0") +
              (posto > 0 ? foraDoSetor : QString()) + QStringLiteral(" UNION ") + daMatriz +
              QStringLiteral(" WHERE FUNCAOST.CODCLI = :CODCLI AND FUNCAOST.CODPOSTO = 0") + (posto > 0 ? QString() : foraDoSetor);
    }
    sql += QStringLiteral(" ORDER BY DESCRICAO");
    common::AbreSQL(QryFuncaoSTCopia, sql, params);
    // Each move in the copy list runs the CBO rule again for the source row's place. The direct
    // call below applies it to the first row without waiting for a scroll.
    QryFuncaoSTCopia.AfterScroll = [this](db::DataSet&) { QryFuncaoSTCopiaAfterScroll(); };
    DtsCopia.SetDataSet(&QryFuncaoSTCopia);
    QryFuncaoSTCopiaAfterScroll();
}

void TFrmAssist_Planej::FormShow() {
    ui::WaitCursor espera;
    // The result is reset so the caller never reads the value left by a previous run of the
    // assistant.
    contexto_.ResultadoAssistente = 0;
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    // The current sector and function come from the company form's planning tables; when a table
    // is closed or empty, the earlier value stays.
    if (pl.TbSetorTra.Active() && !pl.TbSetorTra.IsEmpty())
        codSetorAtual_ = pl.TbSetorTra[QStringLiteral("CodSetor")].AsInteger();
    if (pl.QryFuncaoST.Active() && !pl.QryFuncaoST.IsEmpty())
        codFuncaoAtual_ = pl.QryFuncaoST[QStringLiteral("CodFuncao")].AsInteger();
    const bool setor = modo_ == ModoSetor;
    // The import page for import; the shared first page for new and copy.
    PageControl->setCurrentIndex(subModo_ == SubImporta ? 1 : 0);
    // "Usar do Cadastro Geral" applies only to a new sector, and "none of the options" only to new
    // records.
    CheckBCadGeral->setVisible(subModo_ == SubNovo && setor);
    CheckBNenhumaOpcao->setVisible(subModo_ == SubNovo);
    PanelCadGeral->setVisible(false);
    EdPesqExisteEmpresa->setVisible(subModo_ == SubNovo);
    // A function's options start at its own level.
    for (QCheckBox* c : {CheckBSetorTraObsAmbiente, CheckBSetorTraObsMedica, CheckBSetorTraMedControle, CheckBFuncaoST})
        c->setVisible(setor);
    // Applies the cascade to the starting ticks. For a sector, the CBO boxes are then switched
    // off, and that lasts until something calls regraCBO.
    CheckBFuncaoSTClick();
    if (setor) {
        CheckBSTFC_CBO->setEnabled(false);
        CheckBSTFC_DscCBO->setEnabled(false);
    }
    // Indexed by mode, then submode: the first row holds the sector captions and the second the
    // function captions, so the mode values select these rows in this order.
    const QString nomes[2][3] = {{u("Vesk - Assistente - Incluindo Novo Setor"), QStringLiteral("Vesk - Assistente - Copiar Setor"),
                                  QStringLiteral("Vesk - Assistente - Importar Setor")},
                                 {u("Vesk - Assistente - Incluindo Nova Função"), u("Vesk - Assistente - Copiar Função"),
                                  u("Vesk - Assistente - Importar Função")}};
    SetCaption(nomes[modo_][subModo_]);
    switch (subModo_) {
    case SubNovo:
        // In new mode, the read-only EdRegistro shows the catalog description of the code being
        // added.
        EdRegistro->setText(setor ? descricao("SETORES", "CodSetor", codigoNovo_) : descricao("FUNCOES", "CodFuncao", codigoNovo_));
        if (setor) {
            // The grid lists QrySetorTraAux, the places where this sector already exists. "Usar do
            // Cadastro Geral" is enabled only when SetorSet has rows for the sector.
            DtsExisteEmpresa.SetDataSet(&contexto_.QrySetorTraAux);
            DBGridExisteEmpresa->SetDataSource(&DtsExisteEmpresa);
            DBGridExisteEmpresa->SetColumns({{QStringLiteral("NOME"), QStringLiteral("Local"), 300},
                                             {QStringLiteral("NRODOCTO"), u("Nº CNPJ"), 140}});
            const bool modelo = !assistLista(sessao_, QStringLiteral("SELECT CodSetor, CodFuncao FROM SetorSet WHERE CodSetor = :S"),
                                             {{QStringLiteral("S"), codigoNovo_}})
                                     .isEmpty();
            CheckBCadGeral->setEnabled(modelo);
            DBGridExisteEmpresa->setFocus();
        } else {
            // A new function can come from a company row or from a catalog sector. Each grid and
            // its label are hidden when its query is closed or empty.
            LbTitulo->setText(u("Nova Função"));
            LbRegistro->setText(u("Algumas sugestões para inclusão desta Função"));
            const bool naEmpresa = contexto_.QryFuncaoSTAux.Active() && !contexto_.QryFuncaoSTAux.IsEmpty();
            const bool noCadastro = contexto_.QrySetorSetAux.Active() && !contexto_.QrySetorSetAux.IsEmpty();
            DtsExisteEmpresa.SetDataSet(&contexto_.QryFuncaoSTAux);
            // Each row of the company grid is a source of its own for the CBO rule, while the grid has the focus.
            contexto_.QryFuncaoSTAux.AfterScroll = [this](db::DataSet&) {
                // Only while the company grid has focus, so scrolling it from code does not take
                // the source away from the catalog grid.
                if (DBGridExisteEmpresa->hasFocus())
                    DBGridExisteEmpresaEnter();
            };
            DBGridExisteEmpresa->SetDataSource(&DtsExisteEmpresa);
            DBGridExisteEmpresa->SetColumns({{QStringLiteral("NOME"), QStringLiteral("Local"), 250},
                                             {QStringLiteral("DESCRICAO"), QStringLiteral("Setor"), 200},
                                             {QStringLiteral("NRODOCTO"), u("Nº CNPJ"), 140}});
            DtsExisteCadGeral.SetDataSet(&contexto_.QrySetorSetAux);
            DBGridExisteCadGeral->SetDataSource(&DtsExisteCadGeral);
            DBGridExisteCadGeral->SetColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Setor"), 300}});
            DBGridExisteEmpresa->setVisible(naEmpresa);
            EdPesqExisteEmpresa->setVisible(naEmpresa);
            LbExisteEmpresa->setVisible(naEmpresa);
            PanelCadGeral->setVisible(noCadastro);
            LbExisteEmpresa->setText(noCadastro ? u("   Esta Função já existe dentro da Empresa nos seguintes Locais de Trabalho")
                                                : u("Esta Função já existe dentro da Empresa"));
            // With one grid or none shown, the dialog is made shorter; the width is kept.
            if (!(naEmpresa && noCadastro))
                resize(width(), 400);
            // Focus goes to the first grid that has rows, and its handler is also run directly so
            // the source label and option boxes are set at once.
            if (naEmpresa) {
                DBGridExisteEmpresa->setFocus();
                DBGridExisteEmpresaEnter();
            } else if (noCadastro) {
                DBGridExisteCadGeral->setFocus();
                DBGridExisteCadGeralEnter();
            }
        }
        break;
    case SubCopia:
        LbTitulo->setText(setor ? QStringLiteral("Copiar Setor") : u("Copiar Função"));
        LbExisteEmpresa->setText(setor ? QStringLiteral("   Setores existentes dentro da empresa") : u("   Funções existentes dentro da empresa"));
        LbOpcoesOrigem->setText(setor ? QStringLiteral("para copiar este Setor") : u("para copiar esta Função"));
        LbRegistro->setText(QStringLiteral("Pesquisa"));
        // In copy mode EdRegistro turns into a search box; EdRegistroChange finds rows in the copy
        // list by description.
        EdRegistro->setReadOnly(false);
        montaCopia();
        DBGridExisteEmpresa->SetDataSource(&DtsCopia);
        if (setor)
            DBGridExisteEmpresa->SetColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Setor"), 250},
                                             {QStringLiteral("NOME"), QStringLiteral("Local"), 250},
                                             {QStringLiteral("NRODOCTO"), u("Nº CNPJ"), 140}});
        else
            DBGridExisteEmpresa->SetColumns({{QStringLiteral("DESCRICAO"), u("Função"), 200},
                                             {QStringLiteral("DSCSETOR"), QStringLiteral("Setor"), 200},
                                             {QStringLiteral("NOME"), QStringLiteral("Local"), 200},
                                             {QStringLiteral("NRODOCTO"), u("Nº CNPJ"), 140}});
        // OK is enabled only when there is something to copy. montaCopia always sets DtsCopia's
        // dataset, so the pointer is not null here.
        BtnOk->setEnabled(!DtsCopia.DataSet()->IsEmpty());
        break;
    case SubImporta:
        LbTitulo->setText(setor ? QStringLiteral("Importar Setor") : u("Importar Função"));
        LbOpcoesOrigem->setText(setor ? u("para importação do Setor") : u("para a importação"));
        // A sector import copies a whole sector, so the function list stays disabled.
        DBLookupCBFuncaoSTOrig->setEnabled(!setor);
        // The import starts from the planning's own company, place and sector, and the user
        // changes them from there.
        EdCodCli->setText(QString::number(contexto_.CodCli()));
        EdCodCliExit();
        DBLookupCBPostoTraOrig->setCurrentIndex(DBLookupCBPostoTraOrig->findData(contexto_.CodPostoPlanej));
        // -2 matches no value escolhido() returns (-1 or a code of 0 or more), so the next CloseUp
        // always reloads the lower list and reapplies the CBO rule.
        postoOrigemAntes_ = -2;
        DBLookupCBPostoTraOrigCloseUp();
        if (!setor) {
            DBLookupCBSetorTraOrig->setCurrentIndex(DBLookupCBSetorTraOrig->findData(codSetorAtual_));
            setorOrigemAntes_ = -2;
            DBLookupCBSetorTraOrigCloseUp();
        }
        // The destinations are the current place's sectors or the current sector's functions, with
        // the current one preselected when it is listed.
        listaDestinos();
        DBLookupCBDestino->setCurrentIndex(DBLookupCBDestino->findData(setor ? codSetorAtual_ : codFuncaoAtual_));
        break;
    }
}

void TFrmAssist_Planej::FormClose() {
    // The hook captures this dialog, while the query belongs to the context that outlives it, so
    // the hook is cleared before the dialog goes away.
    contexto_.QryFuncaoSTAux.AfterScroll = nullptr;
    // Closes the auxiliary queries the caller opened for this dialog, and the two copy queries.
    for (db::DataSet* ds : std::initializer_list<db::DataSet*>{&contexto_.QryFuncaoSTAux, &contexto_.QrySetorSetAux, &contexto_.QrySetorTraAux,
                                                               &QrySetorTraCopia, &QryFuncaoSTCopia})
        ds->Close();
}

// "Funções", "Riscos" and "Agentes" each enable the boxes below them.
void TFrmAssist_Planej::CheckBFuncaoSTClick() {
    const bool funcoes = assistMarcada(CheckBFuncaoST);
    for (QCheckBox* c : {CheckBSTFC_DscPPRA, CheckBSTFCMedControle, CheckBQtdeFunc, CheckBExamesSolicitados, CheckBRiscos})
        c->setEnabled(funcoes);
    // The CBO boxes also need a submode other than new; in new mode, the grids' Enter handlers
    // decide them.
    for (QCheckBox* c : {CheckBSTFC_CBO, CheckBSTFC_DscCBO})
        c->setEnabled(funcoes && subModo_ != SubNovo);
    const bool riscos = assistMarcada(CheckBRiscos);
    for (QCheckBox* c : {CheckBRiscosMedControle, CheckBAgRisco})
        c->setEnabled(riscos);
    const bool agentes = assistMarcada(CheckBAgRisco);
    for (QCheckBox* c : {CheckBCliFontG, CheckBCliMeioP, CheckBCliViaPe, CheckBAgRiscoMedControle, CheckBAvaliacoes, CheckBEquipamento})
        c->setEnabled(agentes);
}

// The CBO is a company's own: only a source at the company itself gives it to the company itself.
void TFrmAssist_Planej::regraCBO(int postoOrigem) {
    // Both the planning and the source must be the company itself (place 0). For example, planning
    // at place 0 copying from place 2 disables both boxes.
    const bool cbo = contexto_.CodPostoPlanej == 0 && postoOrigem == 0;
    CheckBSTFC_CBO->setEnabled(cbo);
    CheckBSTFC_DscCBO->setEnabled(cbo);
}

void TFrmAssist_Planej::QryFuncaoSTCopiaAfterScroll() {
    // Skips closed or empty lists, where there is no source place to test.
    if (QryFuncaoSTCopia.Active() && !QryFuncaoSTCopia.IsEmpty())
        regraCBO(QryFuncaoSTCopia[QStringLiteral("CODPOSTO")].AsInteger());
}

void TFrmAssist_Planej::DBGridExisteEmpresaEnter() {
    // Acts only for a new function; other modes have a single grid or none.
    if (modo_ != ModoFuncao || subModo_ != SubNovo)
        return;
    // The company row becomes the source: the count of employees, evaluations and equipment can be
    // copied, and the CBO follows the row's place.
    fonteCadGeral_ = false;
    LbOpcoesOrigem->setText(QStringLiteral("copia do local de trabalho"));
    for (QCheckBox* c : {CheckBQtdeFunc, CheckBAvaliacoes, CheckBEquipamento})
        c->setEnabled(true);
    const db::DataSet& lista = contexto_.QryFuncaoSTAux;
    if (lista.Active() && !lista.IsEmpty())
        regraCBO(lista[QStringLiteral("CODPOSTO")].AsInteger());
}

void TFrmAssist_Planej::DBGridExisteCadGeralEnter() {
    // The catalog sector becomes the source. It has no employee count, evaluations, equipment or
    // CBO description, but its CBO code can still be copied.
    if (modo_ != ModoFuncao || subModo_ != SubNovo)
        return;
    fonteCadGeral_ = true;
    LbOpcoesOrigem->setText(QStringLiteral("copia do Cadastro Geral"));
    for (QCheckBox* c : {CheckBQtdeFunc, CheckBAvaliacoes, CheckBEquipamento, CheckBSTFC_DscCBO})
        c->setEnabled(false);
    CheckBSTFC_CBO->setEnabled(true);
}

void TFrmAssist_Planej::CheckBNenhumaOpcaoClick() {
    const bool nenhuma = CheckBNenhumaOpcao->isChecked();
    // For a sector, the SetorSet model check is run again on each click, and the Cadastro Geral
    // handler then sets the grid and the options panel from both boxes.
    if (modo_ == ModoSetor) {
        const bool modelo = !assistLista(sessao_, QStringLiteral("SELECT CodSetor, CodFuncao FROM SetorSet WHERE CodSetor = :S"),
                                         {{QStringLiteral("S"), codigoNovo_}})
                                 .isEmpty();
        CheckBCadGeral->setEnabled(modelo && !nenhuma);
        CheckBCadGeralClick();
        return;
    }
    // For a function, the options panel shows only while the company grid is visible and "none" is
    // not ticked; either grid is locked while "none" is ticked.
    PanelOpcoes->setVisible(DBGridExisteEmpresa->isVisible() && !nenhuma);
    DBGridExisteEmpresa->setEnabled(!nenhuma);
    DBGridExisteCadGeral->setEnabled(!nenhuma);
}

void TFrmAssist_Planej::CheckBCadGeralClick() {
    // Ticking either box means nothing is copied from the company, so its grid is locked and the
    // options are hidden.
    const bool fora = CheckBNenhumaOpcao->isChecked() || CheckBCadGeral->isChecked();
    DBGridExisteEmpresa->setEnabled(!fora);
    PanelOpcoes->setVisible(!fora);
}

void TFrmAssist_Planej::EdRegistroChange() {
    // Moves to the first row whose description starts with the typed text, ignoring case. In a
    // function copy, that move also runs the CBO rule through AfterScroll.
    if (subModo_ == SubCopia && DtsCopia.DataSet())
        DtsCopia.DataSet()->Locate(QStringLiteral("DESCRICAO"), {EdRegistro->text()}, db::loCaseInsensitive | db::loPartialKey);
}

void TFrmAssist_Planej::EdPesqExisteEmpresaChange() {
    // Sector rows are found by place name, function rows by description, matching each grid's
    // first column.
    if (db::DataSet* ds = DtsExisteEmpresa.DataSet())
        ds->Locate(modo_ == ModoSetor ? QStringLiteral("NOME") : QStringLiteral("DESCRICAO"), {EdPesqExisteEmpresa->text()},
                   db::loCaseInsensitive | db::loPartialKey);
}

void TFrmAssist_Planej::EdPesqExisteCadGeralChange() {
    if (db::DataSet* ds = DtsExisteCadGeral.DataSet())
        ds->Locate(QStringLiteral("DESCRICAO"), {EdPesqExisteCadGeral->text()}, db::loCaseInsensitive | db::loPartialKey);
}

int TFrmAssist_Planej::escolhido(QComboBox* lista) const {
    // Gives -1 for a disabled list or for no choice. Real codes are 0 or more (0 is the company
    // itself), so -1 always means "none".
    return lista->isEnabled() && lista->currentIndex() >= 0 ? lista->currentData().toInt() : -1;
}

void TFrmAssist_Planej::EdCodCliExit() {
    // An empty code clears the company, disables the place list and forgets the listed company,
    // and then lets the cascade disable the lists below.
    if (EdCodCli->text().trimmed().isEmpty()) {
        EdNomeEmpresa->clear();
        EdNroDocto->clear();
        assistHabilita(DBLookupCBPostoTraOrig, false);
        codCliLista_ = -1;
        DBLookupCBPostoTraOrigCloseUp();
        return;
    }
    const int codCli = EdCodCli->text().toInt();
    // Name, document and trade name of the typed company, with the code bound as a parameter.
    const auto r = sessao_.Banco().select(QStringLiteral("SELECT Nome, NroDocto, Fantasia FROM CLIENTES WHERE CodCli = ?"), {codCli}).rows;
    if (r.isEmpty()) {
        EdCodCli->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("código da Empresa não encontrado. Favor digitar novamente!"));
    }
    EdNomeEmpresa->setText(r.first().value(0).toString());
    // The document is shown masked when it has 14 digits (see assistFormataCnpj).
    EdNroDocto->setText(assistFormataCnpj(r.first().value(1).toString()));
    // The place list is rebuilt only when the company changes, so leaving the field again keeps
    // the user's place.
    if (codCli != codCliLista_) {
        // Only the first listing leaves the sector and function lists as they are; a later change
        // of company disables them, because they belong to the old company.
        const bool inicio = codCliLista_ == -1 && PostosOrigem.isEmpty();
        codCliLista_ = codCli;
        // The company's own row carries its trade name as typed, bound like every other value.
        PostosOrigem = assistLista(sessao_,
                                   QStringLiteral("SELECT POSTOTRA.CODPOSTO,POSTOTRA.NOME FROM POSTOTRA WHERE POSTOTRA.CODCLI = :CODCLI UNION "
                                                  "SELECT 0 AS CODPOSTO,CAST(:NOME AS CHAR(60)) AS NOME FROM CLIENTES WHERE "
                                                  "CLIENTES.CODCLI = :CODCLI ORDER BY NOME"),
                                   {{QStringLiteral("CODCLI"), codCli},
                                    {QStringLiteral("NOME"), QStringLiteral("Matriz (") + r.first().value(2).toString() + QLatin1Char(')')}});
        DBLookupCBPostoTraOrig->setEnabled(true);
        assistPreenche(DBLookupCBPostoTraOrig, PostosOrigem, -1);
        if (!inicio) {
            assistHabilita(DBLookupCBSetorTraOrig, false);
            assistHabilita(DBLookupCBFuncaoSTOrig, false);
        }
    }
    // Runs on every exit, so the lower lists always match the place list, even when it was just
    // emptied.
    DBLookupCBPostoTraOrigCloseUp();
}

void TFrmAssist_Planej::BtnBuscaEmpresaClick() {
    db::Table& empresas = sessao_.Cadastros().TbClientesAux;
    // A result of 1 copies the chosen company's code. Validation runs either way, so cancelling
    // only checks again the code already typed.
    if (common::PesquisaTabela(sessao_, empresas, 0, QStringLiteral("Empresas"), QStringLiteral("Nome"), QStringLiteral("CodCli")) == 1)
        EdCodCli->setText(empresas[QStringLiteral("CodCli")].AsString());
    EdCodCliExit();
}

void TFrmAssist_Planej::DBLookupCBPostoTraOrigCloseUp() {
    const int posto = escolhido(DBLookupCBPostoTraOrig);
    // The sector list is requeried only when the place changes; -1 disables both lower lists.
    if (posto != postoOrigemAntes_) {
        postoOrigemAntes_ = posto;
        if (posto < 0) {
            assistHabilita(DBLookupCBSetorTraOrig, false);
            assistHabilita(DBLookupCBFuncaoSTOrig, false);
            return;
        }
        SetoresOrigem = assistLista(sessao_,
                                    QStringLiteral("SELECT SETORTRA.CODSETOR,SETORES.DESCRICAO FROM SETORTRA LEFT OUTER JOIN SETORES ON "
                                                   "SETORTRA.CODSETOR = SETORES.CODSETOR WHERE SETORTRA.CODCLI = :CODCLI AND "
                                                   "SETORTRA.CODPOSTO = :CODPOSTO ORDER BY DESCRICAO"),
                                    {{QStringLiteral("CODCLI"), codCliLista_}, {QStringLiteral("CODPOSTO"), posto}});
        DBLookupCBSetorTraOrig->setEnabled(true);
        assistPreenche(DBLookupCBSetorTraOrig, SetoresOrigem, -1);
        assistHabilita(DBLookupCBFuncaoSTOrig, false);
    }
    // The CBO rule runs on every call with a valid place, even an unchanged one, in both modes.
    if (posto >= 0)
        regraCBO(posto);
    DBLookupCBSetorTraOrigCloseUp();
}

void TFrmAssist_Planej::DBLookupCBSetorTraOrigCloseUp() {
    // Sector imports have no function list to fill.
    if (modo_ != ModoFuncao)
        return;
    const int setor = escolhido(DBLookupCBSetorTraOrig);
    // Same sector as last time: the function list keeps the user's choice.
    if (setor == setorOrigemAntes_)
        return;
    setorOrigemAntes_ = setor;
    if (setor < 0) {
        assistHabilita(DBLookupCBFuncaoSTOrig, false);
        return;
    }
    // The functions of the chosen sector at the chosen place, in the company listed last.
    FuncoesOrigem = assistLista(sessao_,
                                QStringLiteral("SELECT FUNCAOST.CODFUNCAO,FUNCOES.DESCRICAO FROM FUNCAOST INNER JOIN FUNCOES ON "
                                               "FUNCAOST.CODFUNCAO = FUNCOES.CODFUNCAO WHERE FUNCAOST.CODCLI = :CODCLI AND FUNCAOST.CODPOSTO = "
                                               ":CODPOSTO AND FUNCAOST.CODSETOR = :CODSETOR ORDER BY DESCRICAO"),
                                {{QStringLiteral("CODCLI"), codCliLista_},
                                 {QStringLiteral("CODPOSTO"), escolhido(DBLookupCBPostoTraOrig)},
                                 {QStringLiteral("CODSETOR"), setor}});
    DBLookupCBFuncaoSTOrig->setEnabled(true);
    assistPreenche(DBLookupCBFuncaoSTOrig, FuncoesOrigem, -1);
}

// Toggling between catalog and current place rebuilds the destination list, which leaves nothing
// chosen.
void TFrmAssist_Planej::CheckBIncluirCadGeralClick() { listaDestinos(); }

// The destination: the catalog's active rows with "Incluir do Cadastro Geral", else the current place's sectors
// or the current sector's functions. A change of list clears the choice.
void TFrmAssist_Planej::listaDestinos() {
    const bool cadastro = CheckBIncluirCadGeral->isChecked();
    const bool setor = modo_ == ModoSetor;
    // Catalog rows count only when their Status is '0'.
    if (cadastro) {
        LbDestino->setText(setor ? QStringLiteral("Informe o Novo Setor") : u("Informe a Nova Função"));
        Destinos = assistLista(sessao_,
                               setor ? QStringLiteral("SELECT SETORES.CODSETOR ,SETORES.DESCRICAO FROM SETORES WHERE SETORES.STATUS = '0' "
                                                      "ORDER BY DESCRICAO")
                                     : QStringLiteral("SELECT FUNCOES.CODFUNCAO ,FUNCOES.DESCRICAO FROM FUNCOES WHERE FUNCOES.STATUS = '0' "
                                                      "ORDER BY DESCRICAO"),
                               {});
    } else {
        LbDestino->setText(u("Para onde você deseja importar"));
        // The sector code is bound only for functions, because the sector query text does not name
        // it.
        QVariantMap p{{QStringLiteral("CLI"), contexto_.CodCli()}, {QStringLiteral("P"), contexto_.CodPostoPlanej}};
        if (!setor)
            p.insert(QStringLiteral("S"), codSetorAtual_);
        Destinos = assistLista(sessao_,
                               setor ? QStringLiteral("SELECT SETORTRA.CODSETOR, SETORES.DESCRICAO FROM SETORTRA INNER JOIN SETORES ON "
                                                      "SETORTRA.CODSETOR = SETORES.CODSETOR WHERE SETORTRA.CODCLI = :CLI AND SETORTRA.CODPOSTO = "
                                                      ":P ORDER BY DESCRICAO")
                                     : QStringLiteral("SELECT FUNCAOST.CODFUNCAO, FUNCOES.DESCRICAO FROM FUNCAOST INNER JOIN FUNCOES ON "
                                                      "FUNCAOST.CODFUNCAO = FUNCOES.CODFUNCAO WHERE FUNCAOST.CODCLI = :CLI AND FUNCAOST.CODPOSTO = "
                                                      ":P AND FUNCAOST.CODSETOR = :S ORDER BY DESCRICAO"),
                               p);
    }
    assistPreenche(DBLookupCBDestino, Destinos, -1);
}

// Reads the boxes for the caller after OK. The sector-only fields are false for a function, and
// Funcoes is true for a function because its box is hidden there. Every other field goes through
// assistMarcada, so a disabled box is false.
OpcoesCopia TFrmAssist_Planej::Opcoes() const {
    OpcoesCopia o;
    const bool setor = modo_ == ModoSetor;
    o.ObsAmbiente = setor && assistMarcada(CheckBSetorTraObsAmbiente);
    o.ObsMedica = setor && assistMarcada(CheckBSetorTraObsMedica);
    o.MedidasSetor = setor && assistMarcada(CheckBSetorTraMedControle);
    o.Funcoes = !setor || assistMarcada(CheckBFuncaoST);
    o.CBO = assistMarcada(CheckBSTFC_CBO);
    o.DscCBO = assistMarcada(CheckBSTFC_DscCBO);
    o.DscPPRA = assistMarcada(CheckBSTFC_DscPPRA);
    o.QtdeFunc = assistMarcada(CheckBQtdeFunc);
    o.MedidasFuncao = assistMarcada(CheckBSTFCMedControle);
    o.Exames = assistMarcada(CheckBExamesSolicitados);
    o.Riscos = assistMarcada(CheckBRiscos);
    o.MedidasRisco = assistMarcada(CheckBRiscosMedControle);
    o.Agentes = assistMarcada(CheckBAgRisco);
    o.FonteGeradora = assistMarcada(CheckBCliFontG);
    o.MeioPropagacao = assistMarcada(CheckBCliMeioP);
    o.ViaPenetracao = assistMarcada(CheckBCliViaPe);
    o.MedidasAgente = assistMarcada(CheckBAgRiscoMedControle);
    o.Avaliacoes = assistMarcada(CheckBAvaliacoes);
    o.Equipamento = assistMarcada(CheckBEquipamento);
    return o;
}

}  // namespace planning
