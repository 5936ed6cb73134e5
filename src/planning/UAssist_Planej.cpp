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
#include "common/PassoDesfazivel.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "planning/EmpresaOrigemEnter.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "planning/regras/CopiaModeloSetor.h"
#include "planning/regras/CopiaPlanejamento.h"
#include "planning/regras/PlanejamentoBloqueio.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

namespace {

using common::u;

QString assistAspas(const QString& texto) { return QLatin1Char('"') + texto + QLatin1Char('"'); }

QString assistFormataCnpj(const QString& doc) {
    if (doc.size() != 14)
        return doc;
    return QStringLiteral("%1.%2.%3/%4-%5").arg(doc.left(2), doc.mid(2, 3), doc.mid(5, 3), doc.mid(8, 4), doc.mid(12, 2));
}

QList<TFrmAssist_Planej::Item> assistLista(common::Sessao& sessao, const QString& sql, const QVariantMap& params) {
    db::Query q(&sessao.DBConecDBVesk2);
    common::AbreSQL(q, sql, params);
    QList<TFrmAssist_Planej::Item> r;
    for (q.First(); !q.Eof(); q.Next())
        r << TFrmAssist_Planej::Item{q.Fields().at(0)->AsInteger(), q.Fields().at(1)->AsString()};
    return r;
}

void assistPreenche(QComboBox* lista, const QList<TFrmAssist_Planej::Item>& itens, int codigo) {
    lista->clear();
    for (const TFrmAssist_Planej::Item& i : itens)
        lista->addItem(i.Nome, i.Codigo);
    lista->setCurrentIndex(lista->findData(codigo));
}

void assistHabilita(QComboBox* lista, bool sim) {
    lista->setEnabled(sim);
    if (!sim) {
        lista->clear();
        lista->setCurrentIndex(-1);
    }
}

bool assistMarcada(const QCheckBox* c) { return c->isEnabled() && c->isChecked(); }

TFrmAssist_Planej::FlagsSetor assistFlagsDe(const db::DataSet& linha) {
    return {linha[QStringLiteral("PPRA")].AsString(), linha[QStringLiteral("IMPRPCMSO")].AsString(), linha[QStringLiteral("IMPROBS")].AsString(),
            linha[QStringLiteral("CONVOCACAO")].AsString()};
}

bool assistPendente(const db::DataSet& ds) { return ds.Active() && (ds.State() == db::dsEdit || ds.State() == db::dsInsert); }

}  // namespace

TFrmAssist_Planej::TFrmAssist_Planej(ui::Context& context, common::Sessao& sessao, ContextoPlanejamento& contexto, int modo,
                                     int subModo, int codigoNovo, const QString& legendaMatriz)
    : ui::Form(context, QStringLiteral("FrmAssist_Planej")), QrySetorTraCopia(&sessao.DBConecDBVesk2),
      QryFuncaoSTCopia(&sessao.DBConecDBVesk2), sessao_(sessao), contexto_(contexto), modo_(modo), subModo_(subModo),
      codigoNovo_(codigoNovo), legendaMatriz_(legendaMatriz) {
    Tag = modo;
}

void TFrmAssist_Planej::FormCreate() {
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

    PanelOpcoes = new QGroupBox(QStringLiteral("Opções selecionadas"), this);
    PanelOpcoes->setObjectName(QStringLiteral("PanelOpcoes"));
    auto* grade = new QGridLayout(PanelOpcoes);
    LbOpcoesOrigem = new QLabel(PanelOpcoes);
    LbOpcoesOrigem->setObjectName(QStringLiteral("LbOpcoesOrigem"));
    grade->addWidget(LbOpcoesOrigem, 0, 0, 1, 5);
    // Each level's options in a column of its own, left of the level below it: one row per option would make the
    // dialog taller than a laptop's screen, its buttons out of reach.
    int linhas[4] = {1, 1, 1, 1};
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

    const common::BotoesConfirma botoes = common::MontaBotoesConfirma(*this, layout);
    BtnOk = botoes.BtnOk;
    BtnCancelar = botoes.BtnCancelar;

    on(BtnOk, &QPushButton::clicked, &TFrmAssist_Planej::BtnOkClick);
    on(CheckBNenhumaOpcao, &QCheckBox::clicked, &TFrmAssist_Planej::CheckBNenhumaOpcaoClick);
    on(CheckBCadGeral, &QCheckBox::clicked, &TFrmAssist_Planej::CheckBCadGeralClick);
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
    DBGridExisteEmpresa->installEventFilter(this);
    DBGridExisteCadGeral->installEventFilter(this);
}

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
    return assistLista(sessao_, QStringLiteral("SELECT %1, Descricao FROM %2 WHERE %1 = :C").arg(QString::fromLatin1(campo), QString::fromLatin1(tabela)),
                       {{QStringLiteral("C"), codigo}})
        .value(0)
        .Nome;
}

QString TFrmAssist_Planej::nomeLocalAtual() const {
    if (contexto_.CodPostoPlanej == 0)
        return legendaMatriz_;
    return assistLista(sessao_, QStringLiteral("SELECT CodPosto, Nome FROM POSTOTRA WHERE CodCli = :CLI AND CodPosto = :P"),
                       {{QStringLiteral("CLI"), contexto_.CodCli()}, {QStringLiteral("P"), contexto_.CodPostoPlanej}})
        .value(0)
        .Nome;
}

bool TFrmAssist_Planej::setorNoLocal(int codSetor) const {
    return !assistLista(sessao_, QStringLiteral("SELECT CodSetor, CodSetor FROM SETORTRA WHERE CodCli = :CLI AND CodPosto = :P AND CodSetor = :S"),
                        {{QStringLiteral("CLI"), contexto_.CodCli()}, {QStringLiteral("P"), contexto_.CodPostoPlanej}, {QStringLiteral("S"), codSetor}})
                .isEmpty();
}

bool TFrmAssist_Planej::funcaoNoSetor(int codFuncao) const {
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
    const bool temPostos = !assistLista(sessao_, QStringLiteral("SELECT CodPosto, Nome FROM POSTOTRA WHERE CodCli = :CLI"),
                                        {{QStringLiteral("CLI"), codCli}})
                                .isEmpty();
    QVariantMap params{{QStringLiteral("CODCLI"), codCli}, {QStringLiteral("POSTO"), posto}, {QStringLiteral("NRODOCTO"), docto}};
    if (modo_ == ModoSetor) {
        QString sql = QStringLiteral(
            "SELECT SETORTRA.CODCLI,SETORTRA.CODPOSTO,SETORTRA.CODSETOR,SETORTRA.PPRA,SETORTRA.IMPRPCMSO,SETORTRA.IMPROBS,"
            "SETORTRA.CONVOCACAO,POSTOTRA.NOME,POSTOTRA.NRODOCTO,SETORES.DESCRICAO AS DESCRICAO FROM SETORTRA INNER JOIN POSTOTRA ON "
            "SETORTRA.CODCLI = POSTOTRA.CODCLI AND SETORTRA.CODPOSTO = POSTOTRA.CODPOSTO INNER JOIN SETORES ON SETORTRA.CODSETOR = "
            "SETORES.CODSETOR WHERE SETORTRA.CODCLI = :CODCLI AND (SETORTRA.CODPOSTO > 0 AND SETORTRA.CODPOSTO <> :POSTO)");
        if (posto > 0) {
            sql += QStringLiteral(
                " UNION SELECT SETORTRA.CODCLI,SETORTRA.CODPOSTO,SETORTRA.CODSETOR,SETORTRA.PPRA,SETORTRA.IMPRPCMSO,SETORTRA.IMPROBS,"
                "SETORTRA.CONVOCACAO,CAST(:NOME AS CHAR(60)) AS NOME,CAST(:NRODOCTO AS CHAR(15)) AS NRODOCTO,SETORES.DESCRICAO AS DESCRICAO FROM "
                "SETORTRA INNER JOIN SETORES ON SETORTRA.CODSETOR = SETORES.CODSETOR WHERE SETORTRA.CODCLI = :CODCLI AND "
                "SETORTRA.CODPOSTO = 0");
            params.insert(QStringLiteral("NOME"), legendaMatriz_);
        } else {
            params.remove(QStringLiteral("NRODOCTO"));
        }
        sql += QStringLiteral(" ORDER BY DESCRICAO");
        common::AbreSQL(QrySetorTraCopia, sql, params);
        DtsCopia.SetDataSet(&QrySetorTraCopia);
        return;
    }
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
    if (!temPostos) {
        params.insert(QStringLiteral("NOME"), QStringLiteral("Matriz (") + cli[QStringLiteral("Fantasia")].AsString() + QLatin1Char(')'));
        sql = daMatriz + QStringLiteral(" WHERE FUNCAOST.CODCLI = :CODCLI") + foraDoSetor;
    } else {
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
    QryFuncaoSTCopia.AfterScroll = [this](db::DataSet&) { QryFuncaoSTCopiaAfterScroll(); };
    DtsCopia.SetDataSet(&QryFuncaoSTCopia);
    QryFuncaoSTCopiaAfterScroll();
}

void TFrmAssist_Planej::FormShow() {
    ui::WaitCursor espera;
    contexto_.ResultadoAssistente = 0;
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    if (pl.TbSetorTra.Active() && !pl.TbSetorTra.IsEmpty())
        codSetorAtual_ = pl.TbSetorTra[QStringLiteral("CodSetor")].AsInteger();
    if (pl.QryFuncaoST.Active() && !pl.QryFuncaoST.IsEmpty())
        codFuncaoAtual_ = pl.QryFuncaoST[QStringLiteral("CodFuncao")].AsInteger();
    const bool setor = modo_ == ModoSetor;
    PageControl->setCurrentIndex(subModo_ == SubImporta ? 1 : 0);
    CheckBCadGeral->setVisible(subModo_ == SubNovo && setor);
    CheckBNenhumaOpcao->setVisible(subModo_ == SubNovo);
    PanelCadGeral->setVisible(false);
    EdPesqExisteEmpresa->setVisible(subModo_ == SubNovo);
    // A function's options start at its own level.
    for (QCheckBox* c : {CheckBSetorTraObsAmbiente, CheckBSetorTraObsMedica, CheckBSetorTraMedControle, CheckBFuncaoST})
        c->setVisible(setor);
    CheckBFuncaoSTClick();
    if (setor) {
        CheckBSTFC_CBO->setEnabled(false);
        CheckBSTFC_DscCBO->setEnabled(false);
    }
    const QString nomes[2][3] = {{u("Vesk - Assistente - Incluindo Novo Setor"), QStringLiteral("Vesk - Assistente - Copiar Setor"),
                                  QStringLiteral("Vesk - Assistente - Importar Setor")},
                                 {u("Vesk - Assistente - Incluindo Nova Função"), u("Vesk - Assistente - Copiar Função"),
                                  u("Vesk - Assistente - Importar Função")}};
    SetCaption(nomes[modo_][subModo_]);
    switch (subModo_) {
    case SubNovo:
        EdRegistro->setText(setor ? descricao("SETORES", "CodSetor", codigoNovo_) : descricao("FUNCOES", "CodFuncao", codigoNovo_));
        if (setor) {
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
            LbTitulo->setText(u("Nova Função"));
            LbRegistro->setText(u("Algumas sugestões para inclusão desta Função"));
            const bool naEmpresa = contexto_.QryFuncaoSTAux.Active() && !contexto_.QryFuncaoSTAux.IsEmpty();
            const bool noCadastro = contexto_.QrySetorSetAux.Active() && !contexto_.QrySetorSetAux.IsEmpty();
            DtsExisteEmpresa.SetDataSet(&contexto_.QryFuncaoSTAux);
            // Each row of the company grid is a source of its own for the CBO rule, while the grid has the focus.
            contexto_.QryFuncaoSTAux.AfterScroll = [this](db::DataSet&) {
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
            if (!(naEmpresa && noCadastro))
                resize(width(), 400);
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
        BtnOk->setEnabled(!DtsCopia.DataSet()->IsEmpty());
        break;
    case SubImporta:
        LbTitulo->setText(setor ? QStringLiteral("Importar Setor") : u("Importar Função"));
        LbOpcoesOrigem->setText(setor ? u("para importação do Setor") : u("para a importação"));
        DBLookupCBFuncaoSTOrig->setEnabled(!setor);
        EdCodCli->setText(QString::number(contexto_.CodCli()));
        EdCodCliExit();
        DBLookupCBPostoTraOrig->setCurrentIndex(DBLookupCBPostoTraOrig->findData(contexto_.CodPostoPlanej));
        postoOrigemAntes_ = -2;
        DBLookupCBPostoTraOrigCloseUp();
        if (!setor) {
            DBLookupCBSetorTraOrig->setCurrentIndex(DBLookupCBSetorTraOrig->findData(codSetorAtual_));
            setorOrigemAntes_ = -2;
            DBLookupCBSetorTraOrigCloseUp();
        }
        listaDestinos();
        DBLookupCBDestino->setCurrentIndex(DBLookupCBDestino->findData(setor ? codSetorAtual_ : codFuncaoAtual_));
        break;
    }
}

void TFrmAssist_Planej::FormClose() {
    contexto_.QryFuncaoSTAux.AfterScroll = nullptr;
    for (db::DataSet* ds : std::initializer_list<db::DataSet*>{&contexto_.QryFuncaoSTAux, &contexto_.QrySetorSetAux, &contexto_.QrySetorTraAux,
                                                               &QrySetorTraCopia, &QryFuncaoSTCopia})
        ds->Close();
}

// "Funções", "Riscos" and "Agentes" each enable the boxes below them.
void TFrmAssist_Planej::CheckBFuncaoSTClick() {
    const bool funcoes = assistMarcada(CheckBFuncaoST);
    for (QCheckBox* c : {CheckBSTFC_DscPPRA, CheckBSTFCMedControle, CheckBQtdeFunc, CheckBExamesSolicitados, CheckBRiscos})
        c->setEnabled(funcoes);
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
    const bool cbo = contexto_.CodPostoPlanej == 0 && postoOrigem == 0;
    CheckBSTFC_CBO->setEnabled(cbo);
    CheckBSTFC_DscCBO->setEnabled(cbo);
}

void TFrmAssist_Planej::QryFuncaoSTCopiaAfterScroll() {
    if (QryFuncaoSTCopia.Active() && !QryFuncaoSTCopia.IsEmpty())
        regraCBO(QryFuncaoSTCopia[QStringLiteral("CODPOSTO")].AsInteger());
}

void TFrmAssist_Planej::DBGridExisteEmpresaEnter() {
    if (modo_ != ModoFuncao || subModo_ != SubNovo)
        return;
    fonteCadGeral_ = false;
    LbOpcoesOrigem->setText(QStringLiteral("copia do local de trabalho"));
    for (QCheckBox* c : {CheckBQtdeFunc, CheckBAvaliacoes, CheckBEquipamento})
        c->setEnabled(true);
    const db::DataSet& lista = contexto_.QryFuncaoSTAux;
    if (lista.Active() && !lista.IsEmpty())
        regraCBO(lista[QStringLiteral("CODPOSTO")].AsInteger());
}

void TFrmAssist_Planej::DBGridExisteCadGeralEnter() {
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
    if (modo_ == ModoSetor) {
        const bool modelo = !assistLista(sessao_, QStringLiteral("SELECT CodSetor, CodFuncao FROM SetorSet WHERE CodSetor = :S"),
                                         {{QStringLiteral("S"), codigoNovo_}})
                                 .isEmpty();
        CheckBCadGeral->setEnabled(modelo && !nenhuma);
        CheckBCadGeralClick();
        return;
    }
    PanelOpcoes->setVisible(DBGridExisteEmpresa->isVisible() && !nenhuma);
    DBGridExisteEmpresa->setEnabled(!nenhuma);
    DBGridExisteCadGeral->setEnabled(!nenhuma);
}

void TFrmAssist_Planej::CheckBCadGeralClick() {
    const bool fora = CheckBNenhumaOpcao->isChecked() || CheckBCadGeral->isChecked();
    DBGridExisteEmpresa->setEnabled(!fora);
    PanelOpcoes->setVisible(!fora);
}

void TFrmAssist_Planej::EdRegistroChange() {
    if (subModo_ == SubCopia && DtsCopia.DataSet())
        DtsCopia.DataSet()->Locate(QStringLiteral("DESCRICAO"), {EdRegistro->text()}, db::loCaseInsensitive | db::loPartialKey);
}

void TFrmAssist_Planej::EdPesqExisteEmpresaChange() {
    if (db::DataSet* ds = DtsExisteEmpresa.DataSet())
        ds->Locate(modo_ == ModoSetor ? QStringLiteral("NOME") : QStringLiteral("DESCRICAO"), {EdPesqExisteEmpresa->text()},
                   db::loCaseInsensitive | db::loPartialKey);
}

void TFrmAssist_Planej::EdPesqExisteCadGeralChange() {
    if (db::DataSet* ds = DtsExisteCadGeral.DataSet())
        ds->Locate(QStringLiteral("DESCRICAO"), {EdPesqExisteCadGeral->text()}, db::loCaseInsensitive | db::loPartialKey);
}

int TFrmAssist_Planej::escolhido(QComboBox* lista) const {
    return lista->isEnabled() && lista->currentIndex() >= 0 ? lista->currentData().toInt() : -1;
}

void TFrmAssist_Planej::EdCodCliExit() {
    if (EdCodCli->text().trimmed().isEmpty()) {
        EdNomeEmpresa->clear();
        EdNroDocto->clear();
        assistHabilita(DBLookupCBPostoTraOrig, false);
        codCliLista_ = -1;
        DBLookupCBPostoTraOrigCloseUp();
        return;
    }
    const int codCli = EdCodCli->text().toInt();
    const auto r = sessao_.Banco().select(QStringLiteral("SELECT Nome, NroDocto, Fantasia FROM CLIENTES WHERE CodCli = ?"), {codCli}).rows;
    if (r.isEmpty()) {
        EdCodCli->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("código da Empresa não encontrado. Favor digitar novamente!"));
    }
    EdNomeEmpresa->setText(r.first().value(0).toString());
    EdNroDocto->setText(assistFormataCnpj(r.first().value(1).toString()));
    if (codCli != codCliLista_) {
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
    DBLookupCBPostoTraOrigCloseUp();
}

void TFrmAssist_Planej::BtnBuscaEmpresaClick() {
    db::Table& empresas = sessao_.Cadastros().TbClientesAux;
    if (common::PesquisaTabela(sessao_, empresas, 0, QStringLiteral("Empresas"), QStringLiteral("Nome"), QStringLiteral("CodCli")) == 1)
        EdCodCli->setText(empresas[QStringLiteral("CodCli")].AsString());
    EdCodCliExit();
}

void TFrmAssist_Planej::DBLookupCBPostoTraOrigCloseUp() {
    const int posto = escolhido(DBLookupCBPostoTraOrig);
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
    if (posto >= 0)
        regraCBO(posto);
    DBLookupCBSetorTraOrigCloseUp();
}

void TFrmAssist_Planej::DBLookupCBSetorTraOrigCloseUp() {
    if (modo_ != ModoFuncao)
        return;
    const int setor = escolhido(DBLookupCBSetorTraOrig);
    if (setor == setorOrigemAntes_)
        return;
    setorOrigemAntes_ = setor;
    if (setor < 0) {
        assistHabilita(DBLookupCBFuncaoSTOrig, false);
        return;
    }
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

void TFrmAssist_Planej::CheckBIncluirCadGeralClick() { listaDestinos(); }

// The destination: the catalog's active rows with "Incluir do Cadastro Geral", else the current place's sectors
// or the current sector's functions. A change of list clears the choice.
void TFrmAssist_Planej::listaDestinos() {
    const bool cadastro = CheckBIncluirCadGeral->isChecked();
    const bool setor = modo_ == ModoSetor;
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

void TFrmAssist_Planej::fecha(int resultado) {
    contexto_.ResultadoAssistente = resultado;
    SetModalResult(mrOk);
}

void TFrmAssist_Planej::BtnOkClick() {
    ui::WaitCursor espera;
    VerificaPlanejBloq(sessao_, contexto_.CodPostoPlanej, contexto_.Empresa().TabelaCliAdAdm());
    destinoExiste_ = false;
    if (modo_ == ModoSetor)
        confirmaSetor();
    else
        confirmaFuncao();
}

// An import names its source company, place and sector (and function, for a function) and its destination.
void TFrmAssist_Planej::exigeOrigemImportacao(bool comFuncao) {
    const common::Mensagens& msg = sessao_.Msg();
    if (EdCodCli->text().trimmed().isEmpty()) {
        EdCodCli->setFocus();
        msg.MsgAbortaUsuario(u("é obrigatório informar a Empresa da qual deseja importar."));
    }
    if (escolhido(DBLookupCBPostoTraOrig) < 0) {
        DBLookupCBPostoTraOrig->setFocus();
        msg.MsgAbortaUsuario(u("é obrigatório informar o Posto de Trabalho do qual deseja importar."));
    }
    if (escolhido(DBLookupCBSetorTraOrig) < 0) {
        DBLookupCBSetorTraOrig->setFocus();
        msg.MsgAbortaUsuario(u("é obrigatório informar o Setor do qual deseja importar."));
    }
    if (comFuncao && escolhido(DBLookupCBFuncaoSTOrig) < 0) {
        DBLookupCBFuncaoSTOrig->setFocus();
        msg.MsgAbortaUsuario(u("é obrigatório informar a Função do qual deseja importar."));
    }
    if (DBLookupCBDestino->currentIndex() < 0) {
        DBLookupCBDestino->setFocus();
        msg.MsgAbortaUsuario(u("é obrigatório informar para onde você deseja importar."));
    }
}

void TFrmAssist_Planej::confirmaSetor() {
    const common::Mensagens& msg = sessao_.Msg();
    const int codCli = contexto_.CodCli();
    const QString local = nomeLocalAtual();
    Fonte fonte;
    int destino = 0;
    FlagsSetor flags;
    const auto pergunta = [&](const QString& texto) {
        if (!msg.PerguntaUsuario(texto))
            throw ui::Abort();
    };
    switch (subModo_) {
    case SubNovo: {
        if (CheckBNenhumaOpcao->isChecked())
            return fecha(2);
        if (CheckBCadGeral->isEnabled() && CheckBCadGeral->isChecked())
            return fecha(3);
        const db::DataSet& lista = contexto_.QrySetorTraAux;
        fonte = {codCli, lista[QStringLiteral("CODPOSTO")].AsInteger(), lista[QStringLiteral("CODSETOR")].AsInteger(), 0,
                 lista[QStringLiteral("NOME")].AsString()};
        pergunta(u("deseja realmente copiar o Setor com essas opções do Local de Trabalho ") + assistAspas(fonte.Nome) + QStringLiteral("?"));
        destino = codigoNovo_;
        flags = assistFlagsDe(lista);
        copia(fonte, destino, 0, true, false, flags);
        return;
    }
    case SubCopia: {
        const db::DataSet& lista = QrySetorTraCopia;
        fonte = {codCli, lista[QStringLiteral("CODPOSTO")].AsInteger(), lista[QStringLiteral("CODSETOR")].AsInteger(), 0,
                 lista[QStringLiteral("NOME")].AsString()};
        const QString nome = lista[QStringLiteral("DESCRICAO")].AsString();
        destino = fonte.CodSetor;
        destinoExiste_ = setorNoLocal(destino);
        if (destinoExiste_)
            pergunta(u(" A T E N Ç Ã O.  Este Setor ") + assistAspas(nome) + u(" já existe dentro do Local de Trabalho ") + assistAspas(local) +
                     u(". Ao invés de COPIAR deseja IMPORTAR os dados?"));
        else
            pergunta(u("deseja realmente copiar o Setor ") + assistAspas(nome) + u(" com essas opções do Local de Trabalho ") +
                     assistAspas(fonte.Nome) + QStringLiteral("?"));
        flags = assistFlagsDe(lista);
        copia(fonte, destino, 0, !destinoExiste_, false, flags);
        return;
    }
    default:
        break;
    }
    // Import.
    exigeOrigemImportacao(false);
    fonte = {codCliLista_, escolhido(DBLookupCBPostoTraOrig), escolhido(DBLookupCBSetorTraOrig), 0, DBLookupCBPostoTraOrig->currentText()};
    const QString origemNome = DBLookupCBSetorTraOrig->currentText();
    destino = DBLookupCBDestino->currentData().toInt();
    const QString destinoNome = DBLookupCBDestino->currentText();
    const bool mesmoLocal = fonte.CodCli == codCli && fonte.CodPosto == contexto_.CodPostoPlanej;
    if (CheckBIncluirCadGeral->isChecked()) {
        if (setorNoLocal(destino)) {
            if (mesmoLocal) {
                DBLookupCBDestino->setFocus();
                msg.MsgAbortaUsuario(u("operação abortada. Este Setor ") + assistAspas(destinoNome) + u(" já existe dentro do Local de Trabalho ") +
                                     assistAspas(local) +
                                     u(". Deve-se selecionar um Setor diferente. Caso tenha dúvidas consulte o administrador operacional ou o "
                                       "suporte do sistema."));
            }
            destinoExiste_ = true;
            pergunta(u(" A T E N Ç Ã O.  Este Setor ") + assistAspas(destinoNome) + u(" já existe dentro do Local de Trabalho ") +
                     assistAspas(local) + u(". Ao invés de INCLUIR deseja IMPORTAR os dados do setor ") + assistAspas(origemNome) +
                     QStringLiteral("?"));
        } else {
            pergunta(u("deseja realmente incluir o Setor ") + assistAspas(destinoNome) + u(" e importar os dados do ") + assistAspas(origemNome) +
                     QStringLiteral("?"));
        }
        // A sector taken from the catalog keeps the source sector's flags within the company only.
        if (fonte.CodCli == codCli) {
            const auto f = sessao_.Banco()
                               .select(QStringLiteral("SELECT PPRA, ImprPCMSO, ImprObs, Convocacao FROM SETORTRA WHERE CodCli = ? AND CodPosto = ? "
                                                      "AND CodSetor = ?"),
                                       {fonte.CodCli, fonte.CodPosto, fonte.CodSetor})
                               .rows.value(0);
            flags = {f.value(0).toString(), f.value(1).toString(), f.value(2).toString(), f.value(3).toString()};
        }
    } else {
        if (mesmoLocal && fonte.CodSetor == destino) {
            DBLookupCBDestino->setFocus();
            msg.MsgAbortaUsuario(u("operação abortada. Deve-se selecionar um Setor diferente para onde deseja importar. Caso tenha dúvidas "
                                   "consulte o administrador operacional ou o suporte do sistema."));
        }
        destinoExiste_ = true;
        pergunta(u("deseja realmente importar os dados do Setor ") + assistAspas(origemNome) + u(" com essas opções para o Setor ") +
                 assistAspas(destinoNome) + QStringLiteral("?"));
    }
    copia(fonte, destino, 0, !destinoExiste_, false, flags);
}

void TFrmAssist_Planej::confirmaFuncao() {
    const common::Mensagens& msg = sessao_.Msg();
    const int codCli = contexto_.CodCli();
    const QString setorAtual = descricao("SETORES", "CodSetor", codSetorAtual_);
    const auto pergunta = [&](const QString& texto) {
        if (!msg.PerguntaUsuario(texto))
            throw ui::Abort();
    };
    switch (subModo_) {
    case SubNovo: {
        if (CheckBNenhumaOpcao->isChecked())
            return fecha(2);
        if (fonteCadGeral_) {
            const db::DataSet& modelo = contexto_.QrySetorSetAux;
            pergunta(u("deseja realmente copiar a Função com essas opções do Cadastro Geral ") +
                     assistAspas(modelo[QStringLiteral("DESCRICAO")].AsString()) + QStringLiteral("?"));
            Fonte fonte;
            fonte.CodSetor = modelo[QStringLiteral("CODSETOR")].AsInteger();
            copia(fonte, codSetorAtual_, codigoNovo_, false, true, {});
            return;
        }
        const db::DataSet& lista = contexto_.QryFuncaoSTAux;
        const Fonte fonte{codCli, lista[QStringLiteral("CODPOSTO")].AsInteger(), lista[QStringLiteral("CODSETOR")].AsInteger(),
                          lista[QStringLiteral("CODFUNCAO")].AsInteger(), lista[QStringLiteral("NOME")].AsString()};
        pergunta(u("deseja realmente copiar a Função com essas opções do Local de Trabalho ") + assistAspas(fonte.Nome) + QStringLiteral("?"));
        copia(fonte, codSetorAtual_, codigoNovo_, false, false, {});
        return;
    }
    case SubCopia: {
        const db::DataSet& lista = QryFuncaoSTCopia;
        const Fonte fonte{codCli, lista[QStringLiteral("CODPOSTO")].AsInteger(), lista[QStringLiteral("CODSETOR")].AsInteger(),
                          lista[QStringLiteral("CODFUNCAO")].AsInteger(), lista[QStringLiteral("NOME")].AsString()};
        const QString nome = lista[QStringLiteral("DESCRICAO")].AsString();
        destinoExiste_ = funcaoNoSetor(fonte.CodFuncao);
        if (destinoExiste_)
            pergunta(u(" A T E N Ç Ã O.  Esta Função ") + assistAspas(nome) + u(" já existe dentro desse Setor ") + assistAspas(setorAtual) +
                     u(". Ao invés de COPIAR deseja IMPORTAR os dados?"));
        else
            pergunta(u("deseja realmente copiar a Função ") + assistAspas(nome) + u(" com essas opções do Setor ") +
                     assistAspas(lista[QStringLiteral("DSCSETOR")].AsString()) + QStringLiteral("?"));
        copia(fonte, codSetorAtual_, fonte.CodFuncao, false, false, {});
        return;
    }
    default:
        break;
    }
    exigeOrigemImportacao(true);
    const Fonte fonte{codCliLista_, escolhido(DBLookupCBPostoTraOrig), escolhido(DBLookupCBSetorTraOrig), escolhido(DBLookupCBFuncaoSTOrig),
                      DBLookupCBPostoTraOrig->currentText()};
    const QString origemNome = DBLookupCBFuncaoSTOrig->currentText();
    const int destino = DBLookupCBDestino->currentData().toInt();
    const QString destinoNome = DBLookupCBDestino->currentText();
    const bool mesmoSetor = fonte.CodCli == codCli && fonte.CodPosto == contexto_.CodPostoPlanej && fonte.CodSetor == codSetorAtual_;
    if (CheckBIncluirCadGeral->isChecked()) {
        if (funcaoNoSetor(destino)) {
            if (mesmoSetor) {
                DBLookupCBDestino->setFocus();
                msg.MsgAbortaUsuario(u("operação abortada. Esta Função ") + assistAspas(destinoNome) + u(" já existe dentro do Setor ") +
                                     assistAspas(setorAtual) +
                                     u(". Deve-se selecionar uma Função diferente. Caso tenha dúvidas consulte o administrador operacional ou o "
                                       "suporte do sistema."));
            }
            destinoExiste_ = true;
            pergunta(u(" A T E N Ç Ã O.  Este Função ") + assistAspas(destinoNome) + u(" já existe dentro do Setor ") + assistAspas(setorAtual) +
                     u(". Ao invés de INCLUIR deseja IMPORTAR os dados da fução ") + assistAspas(origemNome) + QStringLiteral("?"));
        } else {
            pergunta(u("deseja realmente incluir a Função ") + assistAspas(destinoNome) + u(" e importar os dados da ") + assistAspas(origemNome) +
                     QStringLiteral("?"));
        }
    } else {
        if (mesmoSetor && fonte.CodFuncao == destino) {
            DBLookupCBDestino->setFocus();
            msg.MsgAbortaUsuario(u("operação abortada. Deve-se selecionar uma Função diferente para onde deseja importar."));
        }
        destinoExiste_ = true;
        pergunta(u("deseja realmente importar os dados da Funçao ") + assistAspas(origemNome) + u(" com essas opções para a Função ") +
                 assistAspas(destinoNome) + QStringLiteral("?"));
    }
    copia(fonte, codSetorAtual_, destino, false, false, {});
}

// The company row is saved (its work so far kept, by design) and put back in edit.
void TFrmAssist_Planej::postaEmpresa() {
    db::Table& cli = sessao_.Cadastros().TbClientes;
    if (cli.State() == db::dsEdit || cli.State() == db::dsInsert) {
        cli.Post();
        common::MestreEmEdicao(cli);
    }
}

// A new sector row of the current place: the year of the place's PPRA date (this year without one), the order
// after the place's last sector, the given flags.
void TFrmAssist_Planej::incluiSetorTra(int codSetor, const FlagsSetor& flags) {
    const int codCli = contexto_.CodCli(), posto = contexto_.CodPostoPlanej;
    const QVariant dtaPPRA =
        posto > 0 ? sessao_.Banco().select(QStringLiteral("SELECT DtaPPRA FROM PostoTra WHERE CodCli = ? AND CodPosto = ?"), {codCli, posto}).rows.value(0).value(0)
                  : contexto_.Empresa().TabelaCliAdAdm()[QStringLiteral("DtaPPRA")].Value();
    const QDate data = dtaPPRA.toDate();
    const int ano = data.isValid() ? data.year() : sessao_.Relogio().today().year();
    const QVariant ultima =
        sessao_.Banco().select(QStringLiteral("SELECT MAX(Ordem) FROM SETORTRA WHERE CodCli = ? AND CodPosto = ?"), {codCli, posto}).rows.value(0).value(0);
    db::Query q(&sessao_.DBConecDBVesk2);
    q.SQL << QStringLiteral("INSERT INTO SETORTRA (CodCli,CodPosto,CodSetor,Ordem,AnoPPRA,Status,PPRA,ImprPCMSO,ImprObs,Convocacao) VALUES "
                            "(:CLI,:POSTO,:SETOR,:ORDEM,:ANO,'0',:PPRA,:IMPRPCMSO,:IMPROBS,:CONVOCACAO)");
    const QVariantMap v{{QStringLiteral("CLI"), codCli},
                        {QStringLiteral("POSTO"), posto},
                        {QStringLiteral("SETOR"), codSetor},
                        {QStringLiteral("ORDEM"), ultima.isNull() ? 1 : ultima.toInt() + 1},
                        {QStringLiteral("ANO"), QString::number(ano)},
                        {QStringLiteral("PPRA"), flags.PPRA},
                        {QStringLiteral("IMPRPCMSO"), flags.ImprPCMSO},
                        {QStringLiteral("IMPROBS"), flags.ImprObs},
                        {QStringLiteral("CONVOCACAO"), flags.Convocacao}};
    for (db::Param& p : q.Params())
        p = v.value(p.Name());
    q.ExecSQL();
}

// The company row is saved before and after; the copy between is one unit: a failure undoes all of it and the
// assistant stays open with the engine's message.
void TFrmAssist_Planej::copia(const Fonte& fonte, int setorDestino, int funcaoDestino, bool incluiSetor, bool doCadastroGeral,
                              const FlagsSetor& flags) {
    ui::WaitCursor espera;
    const int codCli = contexto_.CodCli(), posto = contexto_.CodPostoPlanej;
    const QString aso =
        posto == 0 ? QStringLiteral("0")
                   : sessao_.Banco().select(QStringLiteral("SELECT ASO FROM PostoTra WHERE CodCli = ? AND CodPosto = ?"), {codCli, posto}).rows.value(0).value(0).toString();
    const SetorDeOrigem origem{fonte.CodCli, fonte.CodPosto, fonte.CodSetor, modo_ == ModoFuncao ? fonte.CodFuncao : 0};
    RegrasCopia regras = RegrasAssistente(codCli, posto, aso, origem, contexto_.DtaInicioVigencia, Opcoes());
    if (doCadastroGeral) {
        // A function from a template is tied to the company's function of the current sector, when it has it.
        regras.Vinculo = posto > 0 ? VinculoCopia::Mesma : VinculoCopia::Nenhum;
        regras.CompletaExistentes = false;
    }
    postaEmpresa();
    common::PassoDesfazivel unidade(sessao_.DBConecDBVesk2);
    try {
        unidade.AntesDeGravar();
        if (incluiSetor)
            incluiSetorTra(setorDestino, flags);
        CopiaNiveis copiaNiveis(contexto_, regras);
        if (modo_ == ModoSetor) {
            CopiaSetorPlanej(copiaNiveis, origem, setorDestino);
        } else if (doCadastroGeral) {
            CopiaFuncaoCadGeral(copiaNiveis, fonte.CodSetor, setorDestino, funcaoDestino);
        } else {
            CopiaFuncoesPlanej(copiaNiveis, origem, setorDestino, funcaoDestino);
        }
        unidade.Conclui();
    } catch (...) {
        unidade.Desfaz();
        throw;
    }
    contexto_.ResultadoAssistente = 1;
    db::Table& cli = sessao_.Cadastros().TbClientes;
    if (assistPendente(cli))
        cli.Post();
    // The company form's views show what was written, on the destination.
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    if (pl.TbSetorTra.Active()) {
        pl.TbSetorTra.Refresh();
        pl.TbSetorTra.Locate(QStringLiteral("CodSetor"), {setorDestino});
    }
    if (modo_ == ModoFuncao) {
        if (pl.QryFuncaoST.Active()) {
            common::ReabreSQL(pl.QryFuncaoST);
            pl.QryFuncaoST.Locate(QStringLiteral("CodFuncao"), {funcaoDestino});
        }
        if (pl.TbFuncaoST.Active()) {
            pl.TbFuncaoST.Refresh();
            pl.TbFuncaoST.Locate(QStringLiteral("CodFuncao"), {funcaoDestino});
        }
    }
    sessao_.Msg().MsgUsuario(u("Para sua tranqüilidade e segurança o Vesk® salvou o seu trabalho realizado até momento."));
    SetModalResult(mrOk);
}

int AbreAssistPlanej(common::Sessao& sessao, ContextoPlanejamento& contexto, int modo, int subModo, int codigoNovo, const QString& legendaMatriz) {
    auto assistente = ui::Form::create<TFrmAssist_Planej>(sessao.Contexto(), sessao, contexto, modo, subModo, codigoNovo, legendaMatriz);
    assistente->ShowModal();
    return contexto.ResultadoAssistente;
}

}  // namespace planning
