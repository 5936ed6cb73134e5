/*
 * Edits the system-wide parameters over the session's TbPSystem and TbParriemp tables plus this
 * form's exam-validity and sequence tables, one tab per area. FormCreate reloads the parameters,
 * opens the sequence table and builds all five pages. The account lookups, the staff-per-grade
 * grid and the exam validities are opened on the first visit to their page through
 * PageControl1Change. Account and cost-centre codes are checked when their edit is left, and
 * verificando_ keeps those checks from nesting. BtnConfirmaClick checks the required values, then
 * posts every pending table in one undoable step, putting the typing back if a post fails;
 * FormClose cancels whatever is still in edit and closes the form's own data sets.
 */
#include "catalogs/UPersona.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <vector>

#include "common/BuscaCampos.h"
#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/Sessao.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Image.h"
#include "platform/ui/PageControl.h"

namespace catalogs {

namespace {

using common::u;

// A closed data set counts as not pending, so tables on pages never visited are skipped by saving
// and cancelling.
bool pendentePersona(const db::DataSet& ds) {
    return ds.Active() && (ds.State() == db::dsInsert || ds.State() == db::dsEdit);
}

// The message for both required-field checks in BtnConfirmaClick.
const QString Obrigatorios = QString::fromUtf8("os campos em vermelho são obrigatórios. Favor verificar !");

// A pending row as the user left it, so that a save undone by a failure puts it back for another try.
struct Digitado {
    db::DataSet* ds;
    db::DataSetState estado;
    db::Bookmark linha;
    // Only fields of kind fkData are captured; fields of other kinds are left out.
    QList<QPair<db::Field*, QVariant>> valores;

    // Built before any Post, so the state and bookmark describe the row as it was still unsaved.
    explicit Digitado(db::DataSet& d) : ds(&d), estado(d.State()), linha(d.GetBookmark()) {
        for (db::Field* f : d.Fields())
            if (f->FieldKind() == db::fkData)
                valores << qMakePair(f, f->Value());
    }
    // After the rollback: a posted row is re-read and edited (or appended) again with what was typed; a row
    // still pending (the one that failed, and those after it) kept its typing.
    void volta() const {
        if (ds->State() != db::dsBrowse)
            return;
        // Re-reads the rows, so a post that was rolled back no longer shows its values as stored.
        ds->Refresh();
        // A row that was new is appended again, because its insert was undone. An edited row is
        // found again by bookmark; if the bookmark no longer leads to a row, its typing is
        // dropped.
        if (estado == db::dsInsert)
            ds->Append();
        else if (ds->GotoBookmark(linha))
            ds->Edit();
        else
            return;
        // Only values that differ are written: for a validity row appended again, OnNewRecord has
        // already set the type and "D", and those stay unless the captured values differ.
        for (const auto& [campo, valor] : valores)
            if (campo->Value() != valor)
                campo->SetValue(valor);
    }
};

// Marks a required field by painting its label's text red; a field without a label is skipped.
void vermelho(QLabel* rotulo) {
    if (!rotulo)
        return;
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    rotulo->setPalette(p);
}

// A check box on `fonte` storing `marcado` when ticked and the other flag otherwise.
ui::DBCheckBox* caixa(QGridLayout* g, db::DataSource* fonte, const char* campo, const char* caption,
                      const QString& marcado = QStringLiteral("0"), const QString& desmarcado = QStringLiteral("1")) {
    // Unless told otherwise, "0" is stored when ticked and "1" when not; each box takes its own
    // row across every column.
    auto* c = new ui::DBCheckBox(u(caption), fonte, u(campo), marcado, desmarcado, g->parentWidget());
    c->setObjectName(QStringLiteral("DBCheckB") + u(campo));
    g->addWidget(c, g->rowCount(), 0, 1, -1);
    return c;
}

ui::DBComboBox* combo(QGridLayout* g, db::DataSource* fonte, const char* campo, const char* nome, const char* rotulo,
                      const QStringList& itens) {
    // The label goes in column 0 and the combo spans columns 1 and 2 of a new row.
    auto* c = new ui::DBComboBox(fonte, u(campo), itens, 0, g->parentWidget());
    c->setObjectName(u(nome));
    auto* l = new QLabel(u(rotulo), g->parentWidget());
    l->setBuddy(c);
    const int linha = g->rowCount();
    g->addWidget(l, linha, 0);
    g->addWidget(c, linha, 1, 1, 2);
    return c;
}

}  // namespace

TFrmPersonaliza::TFrmPersonaliza(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmPersonaliza")), DtsPSystem(&sessao.TbPSystem),
      DtsParriemp(&sessao.TbParriemp), TbParExOc(&sessao.DBConecDBVesk), DtsParExOc(&TbParExOc),
      TbNroSeq(&sessao.DBConecDBVesk), DtsNroSeq(&TbNroSeq), QryContaGru(&sessao.DBConecDBVesk2),
      DtsContaGru(&QryContaGru), QryContaSub(&sessao.DBConecDBVesk2), DtsContaSub(&QryContaSub), sessao_(sessao) {
    // The validity table and the sequence table use the DBVesk connection; the two account queries
    // use DBVesk2.
    TbParExOc.Name = QStringLiteral("TbParExOc");
    TbParExOc.SetTableName(QStringLiteral("PAREXAOC.DB"));
    // Ordered by exam type, then risk grade; ComboBTipoExameChange ranges on the first of these
    // index fields.
    TbParExOc.SetIndexFieldNames(QStringLiteral("TipoExVovezedezir;GrauRisco"));
    // A new validity row gets the type from the combo's position plus one (for "Periódico",
    // position 3, it stores "4"), the value the current range filters on. Its TipoValidade starts
    // as "D".
    TbParExOc.OnNewRecord = [this](db::DataSet& ds) {
        ds[QStringLiteral("TipoExVovezedezir")].SetAsString(QString::number(ComboBTipoExame->currentIndex() + 1));
        ds[QStringLiteral("TipoValidade")].SetAsString(QStringLiteral("D"));
    };
    TbParExOc.AfterPost = [](db::DataSet& ds) { ds.Refresh(); };
    TbNroSeq.Name = QStringLiteral("TbNroSeq");
    TbNroSeq.SetTableName(QStringLiteral("NroSeq.db"));
    QryContaGru.Name = QStringLiteral("QryContaGru");
    QryContaGru.SQL << QStringLiteral(
        "select CODCONTAGRUPO, DESCRICAO from CONTAGRU where TIPOCONTA = '0' order by DESCRICAO");
    QryContaSub.Name = QStringLiteral("QryContaSub");
    // The subaccounts of one group; abreSubcontas sets the group parameter and reopens the query.
    QryContaSub.SQL << QStringLiteral(
        "select CODCONTAGRUPO, CODCONTASUB, DESCRICAO, CODCENTROCUSTO from CONTASUB "
        "where CODCONTAGRUPO = :CODCONTAGRUPO order by DESCRICAO");
}

void TFrmPersonaliza::FormCreate() {
    SetCaption(u("Vesk - Personalização do Sistema"));
    SetBorderStyle(BorderStyle::Dialog);
    SetKeyPreview(true);
    // The controls are made from the fields: the tables they show are open from here on, the parameters as
    // stored now (another workstation may have changed them since this one started).
    sessao_.ParametrosSistema();
    TbNroSeq.Open();
    // These percentages are shown with a percent format; VlrIR is a value and keeps its own
    // format.
    for (const char* campo : {"PctIR", "PctISS", "PctContribSoc", "PctPIS", "PctCofins", "PctReajuste"})
        sessao_.TbPSystem[u(campo)].SetDisplayFormat(QStringLiteral("##0.00%"));

    auto* layout = new QVBoxLayout(this);
    auto* cabecalho = new QVBoxLayout;
    LbNomeEmpresa = new QLabel(this);
    LbNomeEmpresa->setObjectName(QStringLiteral("LbNomeEmpresa"));
    QFont negrito = LbNomeEmpresa->font();
    negrito.setBold(true);
    LbNomeEmpresa->setFont(negrito);
    LbNroDocto = new QLabel(this);
    LbNroDocto->setObjectName(QStringLiteral("LbNroDocto"));
    cabecalho->addWidget(LbNomeEmpresa);
    cabecalho->addWidget(LbNroDocto);
    layout->addLayout(cabecalho);

    PageControl1 = new ui::PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setMinimumWidth(860);  // every page's tab in sight
    // The Pag indices used in PageControl1Change and BtnConfirmaClick stand for these positions,
    // so the pages stay in this order.
    montaGeral(PageControl1->AddPage(QStringLiteral("Geral")));
    montaFinanceiro(PageControl1->AddPage(QStringLiteral("Financeiro")));
    montaPlanejamento(PageControl1->AddPage(u("Parâmetros do Planejamento")));
    montaExames(PageControl1->AddPage(u("Exames Ocupacionais - Atendimento")));
    montaFichaClinica(PageControl1->AddPage(u("Ficha Clínica")));
    layout->addWidget(PageControl1, 1);

    auto* botoes = new QHBoxLayout;
    BtnConfirma = new QPushButton(QStringLiteral("&Confirma"), this);
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    BtnCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    // No button becomes the default on focus, so Enter does only what BindEnter sets.
    for (QPushButton* b : {BtnConfirma, BtnCancelar})
        b->setAutoDefault(false);
    botoes->addStretch(1);
    botoes->addWidget(BtnConfirma);
    botoes->addWidget(BtnCancelar);
    layout->addLayout(botoes);
    BindEnter(BtnConfirma);
    BindEsc(BtnCancelar);
    SetButtonModalResult(BtnCancelar, mrCancel);
    on(BtnConfirma, &QPushButton::clicked, &TFrmPersonaliza::BtnConfirmaClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int p) { run([&] { PageControl1Change(p); }); });
}

void TFrmPersonaliza::montaGeral(QWidget* pagina) {
    ui::ControlBuilder b(pagina, &DtsPSystem);
    // Each number edit uses a decimal comma and shows the formatted text. Required ones get a red
    // label; BtnConfirmaClick demands PctIR, VlrIR and PctISS above zero.
    const auto numero = [&](const char* campo, const char* rotulo, bool obrigatorio) {
        auto& item = b.field(u(campo), QStringLiteral("DBEd") + u(campo)).label(u(rotulo)).width(10);
        auto* e = item.as<ui::DBEdit>();
        e->DecimalComma = true;
        e->SetShowDisplayText(true);
        if (obrigatorio)
            vermelho(item.labelWidget());
        b.row();
        return e;
    };
    DBEdPctIR = numero("PctIR", "Percentual IR", true);
    DBEdVlrIR = numero("VlrIR", "Valor IR", true);
    DBEdPctISS = numero("PctISS", "Percentual ISS", true);
    numero("PctContribSoc", "Percentual de Contribuição Social", false);
    numero("PctPIS", "Percentual do PIS", false);
    numero("PctCofins", "Percentual do Cofins", false);
    numero("PctReajuste", "Percentual Padrão de Reajuste de Contrato", false);
    b.field(QStringLiteral("CodServico"), QStringLiteral("DBEdCodServico")).label(u("Código do Serviço (CCM)"));
    b.row();
    auto* g = b.grid();
    caixa(g, &DtsPSystem, "ImpostoRecibo", "Retém Impostos no Recibo");
    caixa(g, &DtsPSystem, "NFe", "Notas Fiscais Eletrônicas (NF-e)");
    b.row();
    b.row();
    // The last invoice number comes from TbNroSeq; FormShow finds the CodNF row or detaches this
    // edit.
    ui::ControlBuilder nf(g, &DtsNroSeq, g->rowCount());
    DBEdCodNF = nf.field(QStringLiteral("Codigo"), QStringLiteral("DBEdCodNF")).label(u("Última Nota Fiscal Emitida")).width(10).as<ui::DBEdit>();
    g->setRowStretch(g->rowCount(), 1);
    g->setColumnStretch(3, 1);
}

void TFrmPersonaliza::montaFinanceiro(QWidget* pagina) {
    ui::ControlBuilder b(pagina, &DtsPSystem);
    QGridLayout* g = b.grid();
    // Each code edit and the lookup beside it share one field; the lookup goes in column 2 of the
    // row the edit has just taken.
    DBEdCodContaGrupo = b.field(QStringLiteral("CodContaGrupo"), QStringLiteral("DBEdCodContaGrupo")).label(QStringLiteral("Plano de Conta")).width(4).as<ui::DBEdit>();
    DBLookupCBContaGrupo = new ui::DBLookupComboBox(pagina);
    DBLookupCBContaGrupo->setObjectName(QStringLiteral("DBLookupCBContaGrupo"));
    DBLookupCBContaGrupo->ReadOnlyUntilDropDown = true;
    DBLookupCBContaGrupo->SetListSource(&DtsContaGru, QStringLiteral("CODCONTAGRUPO"), QStringLiteral("DESCRICAO"));
    DBLookupCBContaGrupo->SetDataSource(&DtsPSystem);
    DBLookupCBContaGrupo->SetDataField(QStringLiteral("CodContaGrupo"));
    DBLookupCBContaGrupo->setMinimumWidth(300);
    g->addWidget(DBLookupCBContaGrupo, g->rowCount() - 1, 2);
    b.row();
    DBEdCodContaSub = b.field(QStringLiteral("CodContaSub"), QStringLiteral("DBEdCodContaSub")).label(QStringLiteral("Subconta")).mask(QStringLiteral("99.99;0; ")).width(6).as<ui::DBEdit>();
    DBLookupCBContaSub = new ui::DBLookupComboBox(pagina);
    DBLookupCBContaSub->setObjectName(QStringLiteral("DBLookupCBContaSub"));
    DBLookupCBContaSub->ReadOnlyUntilDropDown = true;
    DBLookupCBContaSub->SetListSource(&DtsContaSub, QStringLiteral("CODCONTASUB"), QStringLiteral("DESCRICAO"));
    DBLookupCBContaSub->SetDataSource(&DtsPSystem);
    DBLookupCBContaSub->SetDataField(QStringLiteral("CodContaSub"));
    g->addWidget(DBLookupCBContaSub, g->rowCount() - 1, 2);
    b.row();
    DBEdCodCentroCusto = b.field(QStringLiteral("CodCentroCusto"), QStringLiteral("DBEdCodCentroCusto")).label(QStringLiteral("Centro de Custo")).width(6).as<ui::DBEdit>();
    const int linha = g->rowCount() - 1;
    EditDescCentroCusto = new QLineEdit(pagina);
    EditDescCentroCusto->setObjectName(QStringLiteral("EditDescCentroCusto"));
    common::HabilitaDBEdit(EditDescCentroCusto, false);
    BtnBuscaCentroCusto = new QPushButton(QStringLiteral("Busca"), pagina);
    BtnBuscaCentroCusto->setObjectName(QStringLiteral("BtnBuscaCentroCusto"));
    BtnBuscaCentroCusto->setAutoDefault(false);
    BtnBuscaCentroCusto->setFocusPolicy(Qt::NoFocus);
    auto* linhaCentro = new QHBoxLayout;
    linhaCentro->addWidget(EditDescCentroCusto, 1);
    linhaCentro->addWidget(BtnBuscaCentroCusto);
    g->addLayout(linhaCentro, linha, 2);
    b.row();
    ComboBChequeBaixa = combo(g, &DtsPSystem, "ChequeBaixa", "ComboBChequeBaixa", "Cheque - Baixa de Títulos",
                              {u("Não Aplicável"), u("Na Emissão do Cheque"), u("Na Compensação")});
    g->setRowStretch(g->rowCount(), 1);
    g->setColumnStretch(2, 1);

    // Leaving a code edit and picking from its lookup run the same check, so a code chosen from
    // the list resets the subaccount or fills the cost centre just as a typed one does.
    on(DBEdCodContaGrupo, &ui::DBEdit::editingFinished, &TFrmPersonaliza::DBEdCodContaGrupoExit);
    on(DBEdCodContaSub, &ui::DBEdit::editingFinished, &TFrmPersonaliza::DBEdCodContaSubExit);
    on(DBEdCodCentroCusto, &ui::DBEdit::editingFinished, &TFrmPersonaliza::DBEdCodCentroCustoExit);
    on(BtnBuscaCentroCusto, &QPushButton::clicked, &TFrmPersonaliza::BtnBuscaCentroCustoClick);
    on(DBLookupCBContaGrupo, &ui::DBLookupComboBox::userChanged, &TFrmPersonaliza::DBEdCodContaGrupoExit);
    on(DBLookupCBContaSub, &ui::DBLookupComboBox::userChanged, &TFrmPersonaliza::DBEdCodContaSubExit);
}

void TFrmPersonaliza::montaPlanejamento(QWidget* pagina) {
    auto* g = new QGridLayout(pagina);
    // This box is reversed: "1" is stored when ticked and "0" when not.
    caixa(g, &DtsPSystem, "BloqPlanejVencido", "Permite alterar Planejamento Vencido", QStringLiteral("1"),
          QStringLiteral("0"));
    caixa(g, &DtsPSystem, "ConfirmSenhaPlanej", "Planejamento - Confirma Usuário e Senha");
    ui::ControlBuilder b(g, &DtsPSystem, g->rowCount());
    DBEdDtaObrigPPP = b.field(QStringLiteral("DtaObrigPPP"), QStringLiteral("DBEdDtaObrigPPP"))
                          .label(QStringLiteral("Obrigatoriedade do PPP"))
                          .mask(QStringLiteral("!99/99/9999;1;_"))
                          .hint(QStringLiteral("PPP  -  Obrigatório a partir de"))
                          .as<ui::DBEdit>();
    BtnCalendPPP = new QPushButton(QStringLiteral("Calend"), pagina);
    BtnCalendPPP->setObjectName(QStringLiteral("BtnCalendPPP"));
    BtnCalendPPP->setAutoDefault(false);
    BtnCalendPPP->setFocusPolicy(Qt::NoFocus);
    g->addWidget(BtnCalendPPP, g->rowCount() - 1, 2, Qt::AlignLeft);
    b.row();
    auto* explica = new QLabel(u("Informe por grau de risco a quantidade mínima de funcionários obrigatória para "
                                 "impressão do Relatório Anual."),
                               pagina);
    explica->setWordWrap(true);
    g->addWidget(explica, g->rowCount(), 0, 1, -1);
    // Bound to the session's TbParriemp, which PageControl1Change opens on the first visit to this
    // page.
    DBGridParriemp = new ui::DBGrid(&DtsParriemp, pagina);
    DBGridParriemp->setObjectName(QStringLiteral("DBGridParriemp"));
    DBGridParriemp->SetColumns({{QStringLiteral("GrauRisco"), QStringLiteral("G.Risco"), 70},
                                {QStringLiteral("QtdeMinFuncRelAnual"), QStringLiteral("Qtde Min. Func."), 110}});
    DBGridParriemp->SetReadOnly(false);
    g->addWidget(DBGridParriemp, g->rowCount(), 0, 1, -1);
    g->setColumnStretch(3, 1);
    // The parameters are put in edit before the date is asked for, so the chosen date can be
    // written to DtaObrigPPP.
    on(BtnCalendPPP, &QPushButton::clicked, [this] {
        emEdicao();
        common::PedeDataCampo(sessao_.Contexto(), sessao_.Relogio(), sessao_.TbPSystem[QStringLiteral("DtaObrigPPP")],
                      QStringLiteral(" da Obrigatoriedade do PPP"));
    });
}

void TFrmPersonaliza::montaExames(QWidget* pagina) {
    ui::ControlBuilder b(pagina, &DtsPSystem);
    QGridLayout* g = b.grid();
    auto& prazo = b.field(QStringLiteral("PrxMaxAltAtend"), QStringLiteral("DBEdPrxMaxAltAtend"))
                      .label(u("Prazo máximo para alteração (dias)"))
                      .hint(u("Prazo máximo para alteração do Atendimento Clínico"))
                      .width(6);
    // Required: BtnConfirmaClick refuses a value of zero or less and switches to this page.
    DBEdPrxMaxAltAtend = prazo.as<ui::DBEdit>();
    vermelho(prazo.labelWidget());
    b.row();
    b.field(QStringLiteral("ValidDemissional"), QStringLiteral("DBEdValidDemissional"))
        .label(QStringLiteral("Prazo de Validade do Demissional (dias)"))
        .width(6);
    b.row();
    caixa(g, &DtsPSystem, "MedCredenciada", "Atendimento - Filtra Médicos de Credenciada");
    caixa(g, &DtsPSystem, "ExSublocacao", "Exame na Matriz - Adiciona Riscos e Procedimentos das Sublocações em Aberto");
    caixa(g, &DtsPSystem, "ImprExSemResult", "ASO - Imprime Exames sem Resultado");
    const QStringList libera{u("Não libera e nem imprime"), u("Só imprime"), u("Libera e imprime")};
    ComboBLiberaASOExAlt = combo(g, &DtsPSystem, "LiberaASOExAlt", "ComboBLiberaASOExAlt", "Exames Alterados", libera);
    ComboBLiberaASOExAlt->setToolTip(QStringLiteral("Libera o Atestado com Exames Alterados"));
    ComboBLiberaASOExFalt = combo(g, &DtsPSystem, "LiberaASOExFalt", "ComboBLiberaASOExFalt", "Faltando Exames", libera);
    ComboBLiberaASOExFalt->setToolTip(QStringLiteral("Libera o Atestado faltando Exames Complementares"));

    auto* validade = new QGroupBox(u("Validade dos Exames Ocupacionais"), pagina);
    auto* lv = new QVBoxLayout(validade);
    // Not bound to a field: it only chooses which exam type the grid below shows and gives new
    // rows their type.
    ComboBTipoExame = new ui::DBComboBox(validade);
    ComboBTipoExame->setObjectName(QStringLiteral("ComboBTipoExame"));
    ComboBTipoExame->SetItems({QStringLiteral("Admissional"), QStringLiteral("Demissional"), u("Mudança de Função"),
                               u("Periódico"), QStringLiteral("Retorno ao Trabalho")});
    DBGridParExOc = new ui::DBGrid(&DtsParExOc, validade);
    DBGridParExOc->setObjectName(QStringLiteral("DBGridParExOc"));
    DBGridParExOc->SetColumns({{QStringLiteral("GrauRisco"), QStringLiteral("G,Risco"), 70},
                               {QStringLiteral("TipoValidade"), QStringLiteral("T.Valid."), 70},
                               {QStringLiteral("ValidExVovezedezir"), QStringLiteral("Validade"), 80}});
    DBGridParExOc->SetReadOnly(false);
    lv->addWidget(ComboBTipoExame);
    lv->addWidget(DBGridParExOc, 1);
    g->addWidget(validade, g->rowCount(), 0, 1, -1);
    g->setColumnStretch(3, 1);
    // Changing the type posts a pending validity row, then ranges the grid on the new type.
    connect(ComboBTipoExame, &QComboBox::currentIndexChanged, this, [this] { run([this] { ComboBTipoExameChange(); }); });
}

void TFrmPersonaliza::montaFichaClinica(QWidget* pagina) {
    // The clinical-record pictures, as stored.
    auto* g = new QGridLayout(pagina);
    const struct {
        const char *campo, *rotulo;
    } imagens[] = {{"LgAntFam", "Antecedentes Familiares"}, {"LgAntPes", "Antecedentes Pessoais"},
                   {"LgAntOcup", "Antecedentes Ocupacionais"}, {"UltEmpr", "Último Emprego"},
                   {"ImgExFisico", "Exame Físico"}};
    int i = 0;
    // Five pictures in three columns: i / 3 is the row and i % 3 the column, so the first three
    // fill row 0 and the last two row 1.
    for (const auto& im : imagens) {
        auto* caixaImagem = new QGroupBox(u(im.rotulo), pagina);
        auto* l = new QVBoxLayout(caixaImagem);
        auto* img = new ui::DBImage(&DtsPSystem, u(im.campo), caixaImagem);
        img->setObjectName(QStringLiteral("DBImg") + u(im.campo));
        img->setMinimumSize(160, 90);
        l->addWidget(img);
        g->addWidget(caixaImagem, i / 3, i % 3);
        ++i;
    }
    g->setRowStretch(2, 1);
}

void TFrmPersonaliza::FormShow() {
    // Locate leaves TbNroSeq on the CodNF row, the row DBEdCodNF shows and writes; without that
    // row the edit is detached, cleared and disabled.
    const bool temNF = TbNroSeq.Locate(QStringLiteral("Campo"), {QStringLiteral("CodNF")});
    if (!temNF) {
        // Nothing to show nor write: the edit stays on no row.
        DBEdCodNF->SetDataSource(nullptr);
        DBEdCodNF->clear();
    }
    common::HabilitaDBEdit(DBEdCodNF, temNF);
    DBEdCodNF->setEnabled(temNF);

    // Name and document of the provider with code 1, shown in the header; the document is
    // formatted with the CNPJ mask.
    const QString nome = common::BuscaCampo(sessao_, sessao_.TbPrestadoras, QStringLiteral("Nome"), QStringLiteral("CodPrestadora"),
                                    QStringLiteral("1"));
    const QString documento = common::BuscaCampo(sessao_, sessao_.TbPrestadoras, QStringLiteral("NroDocto"),
                                         QStringLiteral("CodPrestadora"), QStringLiteral("1"));
    LbNomeEmpresa->setText(nome);
    LbNroDocto->setText(QStringLiteral("CNPJ: ") + db::formatMaskText(QStringLiteral("99.999.999/9999-99;0;_"), documento));
    PageControl1->SetActivePageIndex(PagGeral);
    DBEdPctIR->setFocus();
}

void TFrmPersonaliza::PageControl1Change(int pagina) {
    db::Table& parametros = sessao_.TbPSystem;
    switch (pagina) {
    case PagFinanceiro:
        // The account lists are opened once, on the first visit: groups, the subaccounts of the
        // stored group, and the cost-centre description.
        if (!financeiroAberto_) {
            QryContaGru.Open();
            abreSubcontas();
            descricaoCentroCusto();
            financeiroAberto_ = true;
        }
        // Remembered on every visit, so the exit checks compare with the stored codes and only
        // react to a code that changes.
        grupoAnterior_ = parametros[QStringLiteral("CodContaGrupo")].AsString();
        subAnterior_ = parametros[QStringLiteral("CodContaSub")].AsString();
        break;
    case PagPlanejamento:
        if (!sessao_.TbParriemp.Active())
            sessao_.TbParriemp.Open();
        break;
    case PagExames:
        if (!TbParExOc.Active()) {
            // Position 0 is set before Open; its change signal finds the table closed and returns,
            // so ComboBTipoExameChange is called again afterwards to apply the range for "1".
            ComboBTipoExame->setCurrentIndex(0);
            TbParExOc.Open();
            ComboBTipoExameChange();
        }
        break;
    default:
        break;
    }
}

void TFrmPersonaliza::abreSubcontas() {
    QryContaSub.Close();
    QryContaSub.ParamByName(QStringLiteral("CODCONTAGRUPO")).SetAsString(sessao_.TbPSystem[QStringLiteral("CodContaGrupo")].AsString());
    QryContaSub.Open();
}

void TFrmPersonaliza::descricaoCentroCusto() {
    const QString codigo = sessao_.TbPSystem[QStringLiteral("CodCentroCusto")].AsString();
    // An empty code clears the description without a lookup.
    EditDescCentroCusto->setText(codigo.isEmpty() ? QString()
                                                  : common::BuscaCampo(sessao_, sessao_.Financeiro().TbCentCust, QStringLiteral("Descricao"),
                                                               QStringLiteral("CodCentroCusto"), codigo));
}

void TFrmPersonaliza::emEdicao() {
    // Edit only from browse; an insert or edit already under way is kept.
    if (sessao_.TbPSystem.State() == db::dsBrowse)
        sessao_.TbPSystem.Edit();
}

void TFrmPersonaliza::ComboBTipoExameChange() {
    if (!TbParExOc.Active())
        return;
    // The pending row is posted while its type still matches the old range. Example: moving to
    // position 1 ranges on "2", "Demissional".
    if (pendentePersona(TbParExOc))
        TbParExOc.Post();
    const QString tipo = QString::number(ComboBTipoExame->currentIndex() + 1);
    TbParExOc.SetRange({tipo}, {tipo});
}

void TFrmPersonaliza::DBEdCodContaGrupoExit() {
    db::Table& parametros = sessao_.TbPSystem;
    // Does nothing while the parameters aren't in edit, or while another exit check is running.
    if (!pendentePersona(parametros) || verificando_)
        return;
    // The refusal puts the focus back, which is another edit's exit: that one waits for this one.
    verificando_ = true;
    const auto fim = qScopeGuard([this] { verificando_ = false; });
    emit DtsPSystem.updateData();
    const QString grupo = parametros[QStringLiteral("CodContaGrupo")].AsString();
    // A new code that is not in the group list puts the focus back on the edit and shows the
    // refusal; an empty code counts as valid.
    if (grupo != grupoAnterior_ && !grupo.isEmpty() && !QryContaGru.Locate(QStringLiteral("CODCONTAGRUPO"), {grupo})) {
        DBEdCodContaGrupo->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("código não encontrato. Favor digitar novamente!"));
    }
    // Any change of group, clearing it included, clears the stored subaccount and reloads the
    // list. Example: group 3 changed to 5 clears CodContaSub and empties subAnterior_, so the next
    // subaccount check treats any code as new.
    if (grupo != grupoAnterior_) {
        parametros[QStringLiteral("CodContaSub")].Clear();
        subAnterior_.clear();
        abreSubcontas();
    }
    grupoAnterior_ = grupo;
}

void TFrmPersonaliza::DBEdCodContaSubExit() {
    db::Table& parametros = sessao_.TbPSystem;
    if (!pendentePersona(parametros) || verificando_)
        return;
    verificando_ = true;
    const auto fim = qScopeGuard([this] { verificando_ = false; });
    emit DtsPSystem.updateData();
    const QString sub = parametros[QStringLiteral("CodContaSub")].AsString();
    // Locate also places QryContaSub on the found row, which the cost-centre copy below reads.
    if (sub != subAnterior_ && !sub.isEmpty() && !QryContaSub.Locate(QStringLiteral("CODCONTASUB"), {sub})) {
        DBEdCodContaSub->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("código não encontrato. Favor digitar novamente!"));
    }
    // A new subaccount that names a cost centre copies it into the parameters and refreshes its
    // description.
    if (sub != subAnterior_ && !sub.isEmpty() && !QryContaSub[QStringLiteral("CODCENTROCUSTO")].IsNull()) {
        parametros[QStringLiteral("CodCentroCusto")].SetAsInteger(QryContaSub[QStringLiteral("CODCENTROCUSTO")].AsInteger());
        descricaoCentroCusto();
    }
    subAnterior_ = sub;
}

void TFrmPersonaliza::DBEdCodCentroCustoExit() {
    emit DtsPSystem.updateData();
    // Looks up the typed cost centre and shows its description in EditDescCentroCusto.
    common::BuscaCodigoDBEdit(sessao_, sessao_.Financeiro().TbCentCust, QStringLiteral("Descricao"), QString(),
                      sessao_.TbPSystem[QStringLiteral("CodCentroCusto")].AsString(), EditDescCentroCusto,
                      DBEdCodCentroCusto, false);
}

void TFrmPersonaliza::BtnBuscaCentroCustoClick() {
    // Any result other than 1 leaves the parameters untouched.
    if (common::PesquisaTabela(sessao_, sessao_.Financeiro().TbCentCust, 19, QStringLiteral("Centro de Custo"), QStringLiteral("Descricao"),
                       QStringLiteral("CodCentroCusto")) != 1)
        return;
    // The chosen centre is read from TbCentCust's current row after the search.
    emEdicao();
    sessao_.TbPSystem[QStringLiteral("CodCentroCusto")].SetAsInteger(sessao_.Financeiro().TbCentCust[QStringLiteral("CodCentroCusto")].AsInteger());
    EditDescCentroCusto->setText(sessao_.Financeiro().TbCentCust[QStringLiteral("Descricao")].AsString());
}

void TFrmPersonaliza::BtnConfirmaClick() {
    db::Table& parametros = sessao_.TbPSystem;
    // The required values are checked only when the parameters are in edit; each refusal first
    // switches to the page that holds the field.
    if (pendentePersona(parametros)) {
        emit DtsPSystem.updateData();
        const auto positivo = [&](const char* campo) { return parametros[u(campo)].AsFloat() > 0; };
        if (!positivo("PctIR") || !positivo("VlrIR") || !positivo("PctISS")) {
            PageControl1->SetActivePageIndex(PagGeral);
            sessao_.Msg().MsgAbortaUsuario(Obrigatorios);
        }
        if (parametros[QStringLiteral("PrxMaxAltAtend")].AsInteger() <= 0) {
            PageControl1->SetActivePageIndex(PagExames);
            sessao_.Msg().MsgAbortaUsuario(Obrigatorios);
        }
    }
    // The grids and the invoice edit push text still being typed into their fields before their
    // state is tested.
    emit DtsParriemp.updateData();
    emit DtsParExOc.updateData();
    emit DtsNroSeq.updateData();
    // The four tables are saved as one: the parameters, the staff per grade, the exam validities and the
    // invoice counter share one connection, and a refusal of any undoes them all while the form keeps what
    // was typed for another try.
    std::vector<Digitado> digitados;
    // A Digitado is captured for each pending table in the order tabelasEditaveis gives, before
    // any Post.
    for (db::DataSet* ds : tabelasEditaveis())
        if (pendentePersona(*ds))
            digitados.emplace_back(*ds);
    if (!digitados.empty()) {
        common::PassoDesfazivel gravacao(sessao_.DBConecDBVesk);
        gravacao.AntesDeGravar();
        // If a post fails, Desfaz undoes the whole step, each table gets its typing back, and the
        // error is thrown again; SetModalResult is never reached, so the form stays open. Example:
        // when TbParExOc fails after TbPSystem and TbParriemp were posted, those two are re-read
        // and edited again with what was typed, TbParExOc keeps its pending row, and TbNroSeq was
        // never posted.
        try {
            for (const Digitado& d : digitados)
                d.ds->Post();
            gravacao.Conclui();
        } catch (...) {
            gravacao.Desfaz();
            for (const Digitado& d : digitados) {
                try {
                    d.volta();
                } catch (...) {
                    os::logSwallowed("putting the parameters' typing back after a failed save");
                }
            }
            throw;
        }
    }
    SetModalResult(mrOk);
}

QList<db::DataSet*> TFrmPersonaliza::tabelasEditaveis() {
    // Posting, restoring and cancelling all follow this order.
    return {&sessao_.TbPSystem, &sessao_.TbParriemp, &TbParExOc, &TbNroSeq};
}

void TFrmPersonaliza::FormKeyDown(int& key, Qt::KeyboardModifiers /*shift*/) {
    QWidget* foco = focusWidget();
    // Enter in a code edit moves on (its exit looks the code up).
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (foco == DBEdCodContaGrupo || foco == DBEdCodContaSub || foco == DBEdCodCentroCusto)) {
        // Setting key to 0 consumes the key, so Enter only moves the focus on.
        key = 0;
        focusNextChild();
        return;
    }
    // A new line of a grid: Insert, or the down arrow on its last line.
    for (ui::DBGrid* grade : {DBGridParriemp, DBGridParExOc}) {
        // Also matches a grid when the focus is on one of its children, such as a cell editor.
        if (foco != grade && !(foco && grade->isAncestorOf(foco)))
            continue;
        db::DataSet* ds = grade->DataSource()->DataSet();
        if (!ds || !ds->Active())
            return;
        // An empty table counts as being on its last line. Example: with 3 rows and the cursor on
        // row 3, Down appends a row; on row 2 it just moves down. Any other key in a grid passes
        // through unchanged.
        const bool ultima = ds->IsEmpty() || ds->RecNo() >= ds->RecordCount();
        if (key == Qt::Key_Insert || (key == Qt::Key_Down && ultima && ds->State() == db::dsBrowse)) {
            key = 0;
            run([ds] { ds->Append(); });
        }
        return;
    }
}

void TFrmPersonaliza::FormClose() {
    // Whatever the way out, nothing this form put in edit stays so (a row left in edit keeps its lock).
    for (db::DataSet* ds : tabelasEditaveis()) {
        // An error from a Cancel is logged and swallowed so that the other tables are still
        // cancelled.
        if (pendentePersona(*ds)) {
            try {
                ds->Cancel();
            } catch (...) {
                os::logSwallowed("cancelling a parameters table left in edit");
            }
        }
    }
    // Only the data sets this form owns are closed; the session's TbPSystem and TbParriemp stay
    // open.
    TbParExOc.Close();
    TbNroSeq.Close();
    QryContaSub.Close();
    QryContaGru.Close();
}

}  // namespace catalogs
