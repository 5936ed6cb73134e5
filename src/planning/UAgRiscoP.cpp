/*
 * A modal dialog edits one planned agent row, the company planning's TbAgRiscoP, together with
 * five detail tables: generating sources, propagation means, penetration routes, EPIs and the PPRA
 * conclusion. The details are tied to the agent by the six key fields, and any change to a detail
 * first puts the agent into edit. Tag picks the mode (new, edit or removal): FormCreate builds the
 * widgets, FormShow loads catalog texts and sets up the mode, and OK either posts the details and
 * then the agent, or removes the agent in an undoable unit that can write PPP history for the
 * exposed employees. AbreAgenteNovoOuEdicao and AbreAgenteExclusao open the dialog; the first
 * inserts a new agent under an undo mark that is kept only on OK.
 */
#include "planning/UAgRiscoP.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BotoesConfirma.h"
#include "common/BuscaCampos.h"
#include "common/DateHelpers.h"
#include "common/EngineHelpers.h"
#include "common/FormulariosAbertos.h"
#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "planning/MedidasNivel.h"
#include "care/regras/RemocaoNosDesligamentos.h"
#include "planning/regras/AgentePlanejado.h"
#include "planning/regras/BlocoPlanejamento.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "planning/regras/ExpostosAgente.h"
#include "planning/regras/ExpostosSeguros.h"
#include "planning/regras/HistoricoPlanejamento.h"
#include "planning/regras/MedidasPlanejamento.h"
#include "planning/regras/PlanejamentoBloqueio.h"
#include "platform/db/Field.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

namespace {

using common::u;

// FormCreate uses the base caption alone; FormShow and MostraAlterandoRegistro append the mode
// suffix to it.
const QString TituloAgente = u("Vesk - Planejamento Vovezedezir - Exposição do Agente");
// The same six names serve as the details' master fields, as the values OnNewRecord copies from
// the agent, and as the measures level's fields, so they must exist under these names on both
// sides.
const QString ChaveAgente = QStringLiteral("CodCli;CodPosto;CodSetor;CodFuncao;CodRisco;CodAgRisco");

// A closed dataset counts as not pending, so callers use this test before Post or Cancel and never
// call them on a dataset that is not open.
bool pendenteAgente(const db::DataSet& ds) {
    return ds.Active() && (ds.State() == db::dsEdit || ds.State() == db::dsInsert);
}

// A dataset that is already open is left as it is, with its current row and any pending edit.
void abreAgente(db::DataSet& ds) {
    if (!ds.Active())
        ds.Open();
}

}  // namespace

// The detail tables run on DBConecDBVesk2, while the lookup catalogs and the two lookup queries
// run on DBConecDBVesk. DtsAgRiscoP shows the context's agent table, which belongs to the company
// form, not to this dialog.
TFrmAgRiscoP::TFrmAgRiscoP(ui::Context& context, common::Sessao& sessao, ContextoPlanejamento& contexto)
    : ui::Form(context, QStringLiteral("FrmAgRiscoP")), DtsAgRiscoP(&contexto.Empresa().PlanejamentoEmpresa().TbAgRiscoP),
      TbCliFontG(&sessao.DBConecDBVesk2), TbCliMeioP(&sessao.DBConecDBVesk2), TbCliViaPe(&sessao.DBConecDBVesk2),
      TbEPIAg(&sessao.DBConecDBVesk2), TbAgConclu(&sessao.DBConecDBVesk2), DtsCliFontG(&TbCliFontG),
      DtsCliMeioP(&TbCliMeioP), DtsCliViaPe(&TbCliViaPe), DtsEPIAg(&TbEPIAg), DtsAgConclu(&TbAgConclu),
      QryTecnicas(&sessao.DBConecDBVesk), QryEquipame(&sessao.DBConecDBVesk), DtsTecnicas(&QryTecnicas),
      DtsEquipame(&QryEquipame), TbFontGeraLk(&sessao.DBConecDBVesk), TbMeioPropLk(&sessao.DBConecDBVesk),
      TbViaPenetLk(&sessao.DBConecDBVesk), TbEPILk(&sessao.DBConecDBVesk), TbTipoEPILk(&sessao.DBConecDBVesk),
      sessao_(sessao), contexto_(contexto), acoes_(sessao.Catalogos().TbAcoesMet) {
    // Each pair gives a detail table and its database name; the component name is "Tb" plus that
    // name, e.g. "EPIAG" gives TbEPIAG.
    const std::pair<db::Table*, const char*> detalhes[] = {{&TbCliFontG, "CLIFONTG"}, {&TbCliMeioP, "CLIMEIOP"},
                                                           {&TbCliViaPe, "CLIVIAPE"}, {&TbEPIAg, "EPIAG"},
                                                           {&TbAgConclu, "AgConclu"}};
    for (const auto& [t, nome] : detalhes) {
        t->Name = QStringLiteral("Tb") + QString::fromLatin1(nome);
        t->SetTableName(QString::fromLatin1(nome));
        // Through DtsAgRiscoP and ChaveAgente, each detail shows only the rows whose six key
        // fields equal those of the agent row the context's table is on.
        t->SetMasterSource(&DtsAgRiscoP);
        t->SetMasterFields(ChaveAgente);
        // A detail is a change of the agent: the agent row (and with it the company) goes into edit first.
        t->BeforeInsert = t->BeforeEdit = t->BeforeDelete = [this](db::DataSet&) {
            // The check runs only from browse, so an agent already in insert, as in new mode, or
            // already in edit is left as it is.
            if (agente().State() == db::dsBrowse)
                agente().Edit();
        };
        // The new detail gets the agent's key even while the agent itself is still unposted in
        // insert mode.
        t->OnNewRecord = [this](db::DataSet& ds) {
            for (const QString& campo : ChaveAgente.split(QLatin1Char(';')))
                ds[campo].SetValue(agente()[campo].Value());
        };
        // Every posted detail row goes straight through SalvaAlteracoes.
        t->AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
        // After a cancelled detail edit, the detail is read again so the grid matches what is
        // stored.
        t->AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
    }
    // Each detail row shows what its code names; an EPI also its certificate and its type.
    const std::tuple<db::Table*, db::Table*, const char*, const char*, int> lookups[] = {
        {&TbCliFontG, &TbFontGeraLk, "FontGera", "CodFontGera", 100},
        {&TbCliMeioP, &TbMeioPropLk, "MeioProp", "CodMeioProp", 30},
        {&TbCliViaPe, &TbViaPenetLk, "ViaPenet", "CodViaPenet", 30}};
    // E.g. TbCliFontG gains DscFontGera, text of 100, read from FontGera's Descricao where
    // CodFontGera matches. PaginasDetalhe names these same "Dsc" fields as grid columns.
    for (const auto& [t, catalogo, nome, codigo, tamanho] : lookups) {
        catalogo->SetTableName(QString::fromLatin1(nome));
        t->AddLookupField(QStringLiteral("Dsc") + QString::fromLatin1(nome), db::FieldType::Text, tamanho, *catalogo,
                          QString::fromLatin1(codigo), QString::fromLatin1(codigo), QStringLiteral("Descricao"));
    }
    TbEPILk.SetTableName(QStringLiteral("EPI"));
    TbTipoEPILk.SetTableName(QStringLiteral("TipoEPI"));
    const QString codEPI = QStringLiteral("CodEPI");
    // Both the certificate number and the description come from the EPI row with the same CodEPI.
    TbEPIAg.AddLookupField(QStringLiteral("CA"), db::FieldType::Text, 10, TbEPILk, codEPI, codEPI, QStringLiteral("CA"));
    TbEPIAg.AddLookupField(QStringLiteral("DscEPI"), db::FieldType::Text, 60, TbEPILk, codEPI, codEPI,
                           QStringLiteral("Descricao"));
    // The type is found through the EPI's own row: its code first, then its description.
    TbEPIAg.AddLookupField(QStringLiteral("CodTipoEPI"), db::FieldType::Integer, 0, TbEPILk, codEPI, codEPI,
                           QStringLiteral("CodTipoEPI"));
    // This lookup is keyed on CodTipoEPI, which is itself the lookup field added just above, not a
    // stored column of EPIAg.
    TbEPIAg.AddLookupField(QStringLiteral("DscTipoEPI"), db::FieldType::Text, 60, TbTipoEPILk, QStringLiteral("CodTipoEPI"),
                           QStringLiteral("CodTipoEPI"), QStringLiteral("Descricao"));
    // These queries fill the technique and equipment lookups; FormCreate opens them before the
    // lookups are built.
    QryTecnicas.SQL = QStringList{QStringLiteral("SELECT CodTec,Descricao FROM Tecnicas ORDER BY Descricao")};
    // Equipment rows whose TipoEquipamento is '0' are left out of the list.
    QryEquipame.SQL = QStringList{
        QStringLiteral("SELECT CodEquipamento,Descricao FROM Equipame WHERE TipoEquipamento <> '0' ORDER BY Descricao")};
}

TFrmAgRiscoP::~TFrmAgRiscoP() = default;

// Each call goes back to the context's table, so every method works on whatever row that table is
// on at the moment.
db::Table& TFrmAgRiscoP::agente() const { return contexto_.Empresa().PlanejamentoEmpresa().TbAgRiscoP; }

// The key is read from the current agent row as integers, in the order of the ChaveAgente fields.
ChavePlanejamento TFrmAgRiscoP::chave() const {
    const db::Table& a = agente();
    return {a[QStringLiteral("CodCli")].AsInteger(),   a[QStringLiteral("CodPosto")].AsInteger(),
            a[QStringLiteral("CodSetor")].AsInteger(), a[QStringLiteral("CodFuncao")].AsInteger(),
            a[QStringLiteral("CodRisco")].AsInteger(), a[QStringLiteral("CodAgRisco")].AsInteger()};
}

// The queries and lookup catalogs open first, so bound lookups have data when their widgets are
// built on DtsAgRiscoP.
void TFrmAgRiscoP::FormCreate() {
    SetCaption(TituloAgente);
    SetKeyPreview(true);
    QryTecnicas.Open();
    QryEquipame.Open();
    for (db::Table* t : {&TbFontGeraLk, &TbMeioPropLk, &TbViaPenetLk, &TbEPILk, &TbTipoEPILk})
        t->Open();
    auto* coluna = new QVBoxLayout(this);
    auto* cabecalho = new QWidget(this);
    ui::ControlBuilder b(cabecalho, &DtsAgRiscoP);
    // The agent description and the limit are display-only and not bound to fields; FormShow fills
    // them from AGRISCOS.
    EdDscAgente = b.display(QStringLiteral("EdDscAgente"), QStringLiteral("Agente")).span(3);
    EdLimite = b.display(QStringLiteral("EdLimite"), QStringLiteral("Limite"));
    b.row();
    DBEdDtaInicio = b.field(QStringLiteral("DtaInicio"), QStringLiteral("DBEdDtaInicio")).label(QStringLiteral("Data do levantamento")).as<ui::DBEdit>();
    BtnDtaInicio = b.button(QStringLiteral("Calend"), QStringLiteral("BtnDtaInicio")).packed();
    // The intensity is a range of two fields; preencheNovo and exigeMedicao treat Intensidade1 as
    // the main value.
    DBEdIntensidade1 = b.field(QStringLiteral("Intensidade1"), QStringLiteral("DBEdIntensidade1")).label(u("Intensidade / Concentração")).width(8).as<ui::DBEdit>();
    DBEdIntensidade2 = b.field(QStringLiteral("Intensidade2"), QStringLiteral("DBEdIntensidade2")).label(QStringLiteral("à")).width(8).as<ui::DBEdit>();
    b.row();
    DBLookupCBTecnica = b.lookup(QStringLiteral("CodTec"), QStringLiteral("DBLookupCBTecnica"), &DtsTecnicas,
                                 QStringLiteral("CodTec"), QStringLiteral("Descricao"))
                            .label(u("Técnica utilizada"))
                            .span(3)
                            .widget();
    BtnExTecnica = b.button(QStringLiteral("Excluir"), QStringLiteral("BtnExTecnica")).beside();
    b.row();
    DBLookupCBEquipamento = b.lookup(QStringLiteral("CodEquipamento"), QStringLiteral("DBLookupCBEquipamento"), &DtsEquipame,
                                     QStringLiteral("CodEquipamento"), QStringLiteral("Descricao"))
                                .label(u("Equipamento utilizado na avaliação"))
                                .span(3)
                                .widget();
    BtnExEquipamento = b.button(QStringLiteral("Excluir"), QStringLiteral("BtnExEquipamento")).beside();
    b.row();
    ComboBTipoMedicao = b.combo(QStringLiteral("TipoMedicao"), QStringLiteral("ComboBTipoMedicao"),
                                {u("Indivíduo"), u("Grupo Homogêneo")}, 0)
                            .label(u("Medição feita em"));
    ComboBTipoExposicao = b.combo(QStringLiteral("TipoExposicao"), QStringLiteral("ComboBTipoExposicao"),
                                  {u("NA - Não Aplicável"), QStringLiteral("Baixa / Permanente"), QStringLiteral("Baixa / Intermitente"),
                                   QStringLiteral("Baixa / Eventual"), u("Média / Permanente"), u("Média / Intermitente"),
                                   u("Média / Eventual"), QStringLiteral("Alta / Permanente"), QStringLiteral("Alta / Intermitente"),
                                   QStringLiteral("Alta / Eventual")},
                                  0)
                              .label(u("Tipo de exposição"));
    b.row();
    // The time is typed as two digit pairs around a colon.
    DBEdTempoExposicao = b.field(QStringLiteral("TempoExposicao"), QStringLiteral("DBEdTempoExposicao"))
                             .label(u("Tempo de exposição"))
                             .mask(QStringLiteral("99:99;0; "))
                             .as<ui::DBEdit>();
    ComboBGrauRisco = b.combo(QStringLiteral("GrauRisco"), QStringLiteral("ComboBGrauRisco"),
                              {u("NA - Não Aplicável"), QStringLiteral("Baixo"), u("Médio"), QStringLiteral("Alto"),
                               QStringLiteral("Iminente")},
                              0)
                          .label(QStringLiteral("Grau de risco"));
    DBCheckBNocivo = b.check(QStringLiteral("Nocivo"), QStringLiteral("DBCheckBNocivo"), QStringLiteral("Nocivo"),
                             QStringLiteral("0"), QStringLiteral("1"));
    b.row();
    EdDscEPC = b.display(QStringLiteral("EdDscEPC"), QStringLiteral("EPC")).span(2);
    BtnEPC = b.button(QStringLiteral("Ca&dastro"), QStringLiteral("BtnEPC")).beside();
    BtnExEPC = b.button(QStringLiteral("Excluir"), QStringLiteral("BtnExEPC")).beside();
    DBCheckBEficazEPC = b.check(QStringLiteral("EficazEPC"), QStringLiteral("DBCheckBEficazEPC"), u("Proteção Eficaz"),
                                QStringLiteral("0"), QStringLiteral("1"))
                            .beside();
    b.row();
    b.check(QStringLiteral("PPRA"), QStringLiteral("DBCheckBPPRA"), QStringLiteral("Faz parte do PPRA"), QStringLiteral("0"),
            QStringLiteral("1"));
    b.check(QStringLiteral("ImprPCMSO"), QStringLiteral("DBCheckBImprPCMSO"), QStringLiteral("Imprime no PCMSO"),
            QStringLiteral("0"), QStringLiteral("1"));
    b.check(QStringLiteral("ASO"), QStringLiteral("DBCheckBASO"), QStringLiteral("Imprime no ASO"), QStringLiteral("0"),
            QStringLiteral("1"));
    b.row();
    // The history check and the final date widgets are bound to no field. They stay hidden here
    // and are shown only in removal mode, by FormShow and CheckBHistoricoClick.
    CheckBHistorico = new QCheckBox(u("Registra histórico PPP"), cabecalho);
    CheckBHistorico->setObjectName(QStringLiteral("CheckBHistorico"));
    b.add(CheckBHistorico);
    // Typed as every date: digits into dd/mm/yyyy.
    EdDtaFinal = new ui::DateEdit(cabecalho);
    EdDtaFinal->setObjectName(QStringLiteral("EdDtaFinal"));
    auto& dtaFinal = b.add(EdDtaFinal, u("Final da exposição")).width(11);  // dd/mm/aaaa whole
    LbDtaFinal = dtaFinal.labelWidget();
    BtnDtaFinal = b.button(QStringLiteral("Calend"), QStringLiteral("BtnDtaFinal")).packed();
    // Hidden until FormShow enters removal mode.
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBHistorico, LbDtaFinal, EdDtaFinal, BtnDtaFinal})
        w->setVisible(false);
    coluna->addWidget(cabecalho);
    on(BtnDtaInicio, &QPushButton::clicked, &TFrmAgRiscoP::BtnDtaInicioClick);
    on(BtnDtaFinal, &QPushButton::clicked, &TFrmAgRiscoP::BtnDtaFinalClick);
    on(CheckBHistorico, &QAbstractButton::clicked, &TFrmAgRiscoP::CheckBHistoricoClick);
    on(BtnEPC, &QPushButton::clicked, &TFrmAgRiscoP::BtnEPCClick);
    on(BtnExEPC, &QPushButton::clicked, &TFrmAgRiscoP::BtnExEPCClick);
    // Both clear buttons share one handler, each passing the agent field it clears.
    on(BtnExTecnica, &QPushButton::clicked, [this] { BtnExEquipamentoClick(QStringLiteral("CodTec")); });
    on(BtnExEquipamento, &QPushButton::clicked, [this] { BtnExEquipamentoClick(QStringLiteral("CodEquipamento")); });
    // The handler also compares against grauLembrado_, which FormShow sets to the grade the row
    // opens with.
    on(ComboBGrauRisco, &ui::DBComboBox::userChanged, &TFrmAgRiscoP::ComboBGrauRiscoChange);

    // The first three pages are the details, in PaginasDetalhe order; any index up to PgVias is
    // treated as a detail page and used to index PaginasDetalhe and the source arrays, so these
    // pages must stay first and in this order.
    PageCAgRiscoP = new ui::PageControl(this);
    PageCAgRiscoP->setObjectName(QStringLiteral("PageCAgRiscoP"));
    QWidget* detalhes[3] = {PageCAgRiscoP->AddPage(QStringLiteral("Fonte Geradora")),
                            PageCAgRiscoP->AddPage(u("Meio de Propagação")),
                            PageCAgRiscoP->AddPage(u("Via de Penetração"))};
    // One grid and one strip of buttons serve the three pages; they move to the page shown.
    auto* compartilhado = new QWidget(detalhes[0]);
    // The shared grid starts on the sources page's data; PageCAgRiscoPChange rebinds it to the
    // page shown.
    auto* colunaDetalhe = new QVBoxLayout(compartilhado);
    DBGridDetalhe = new ui::DBGrid(&DtsCliFontG, compartilhado);
    DBGridDetalhe->setObjectName(QStringLiteral("DBGridDetalhe"));
    colunaDetalhe->addWidget(DBGridDetalhe, 1);
    auto* botoes = new QHBoxLayout;
    BtnNoDetalhe = ui::namedButton(QStringLiteral("&Novo"), QStringLiteral("BtnNoDetalhe"), compartilhado);
    BtnExDetalhe = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExDetalhe"), compartilhado);
    BtnDeDetalhe = ui::namedButton(QStringLiteral("&Detalhes"), QStringLiteral("BtnDeDetalhe"), compartilhado);
    for (QPushButton* bt : {BtnNoDetalhe, BtnExDetalhe, BtnDeDetalhe})
        botoes->addWidget(bt);
    botoes->addStretch();
    colunaDetalhe->addLayout(botoes);
    // Every detail page gets its own empty layout, so the shared widget can be added to whichever
    // page becomes current.
    for (QWidget* p : detalhes)
        new QVBoxLayout(p);
    detalhes[0]->layout()->addWidget(compartilhado);
    on(BtnNoDetalhe, &QPushButton::clicked, &TFrmAgRiscoP::BtnNoDetalheClick);
    on(BtnExDetalhe, &QPushButton::clicked, &TFrmAgRiscoP::BtnExDetalheClick);
    on(BtnDeDetalhe, &QPushButton::clicked, &TFrmAgRiscoP::BtnDeDetalheClick);
    // A double-click opens the details only when the Detalhes button is enabled, that is, when the
    // current page has rows.
    on(DBGridDetalhe, &QAbstractItemView::doubleClicked, [this] {
        if (BtnDeDetalhe->isEnabled())
            BtnDeDetalheClick();
    });

    QWidget* epis = PageCAgRiscoP->AddPage(QStringLiteral("EPIs"));
    auto* colunaEPI = new QVBoxLayout(epis);
    DBGridEPIAg = new ui::DBGrid(&DtsEPIAg, epis);
    DBGridEPIAg->setObjectName(QStringLiteral("DBGridEPIAg"));
    DBGridEPIAg->SetColumns({{QStringLiteral("CodEPI"), QStringLiteral("EPI"), 60, true},
                             {QStringLiteral("DscEPI"), u("Descrição"), 220, true},
                             {QStringLiteral("CA"), u("Nº do CA"), 80, true},
                             {QStringLiteral("DscTipoEPI"), QStringLiteral("Tipo de EPI"), 220, true},
                             {QStringLiteral("EficazEPI"), u("Proteção Eficaz"), 110, false, true}});
    // The EPI grid stays writable so Proteção Eficaz can be edited in place; the other columns
    // come from the EPI lookups.
    DBGridEPIAg->SetReadOnly(false);
    colunaEPI->addWidget(DBGridEPIAg, 1);
    auto* botoesEPI = new QHBoxLayout;
    BtnNoEPIAg = ui::namedButton(QStringLiteral("&Novo"), QStringLiteral("BtnNoEPIAg"), epis);
    BtnExEPIAg = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExEPIAg"), epis);
    botoesEPI->addWidget(BtnNoEPIAg);
    botoesEPI->addWidget(BtnExEPIAg);
    botoesEPI->addStretch();
    colunaEPI->addLayout(botoesEPI);
    on(BtnNoEPIAg, &QPushButton::clicked, &TFrmAgRiscoP::BtnNoEPIAgClick);
    on(BtnExEPIAg, &QPushButton::clicked, &TFrmAgRiscoP::BtnExEPIAgClick);

    // The agent level of the measures: master DtsAgRiscoP with the six key fields, and a key
    // function that reads the current agent row on every call rather than a key fixed now.
    NivelMedidas nivel;
    nivel.tipo = QStringLiteral("0");
    nivel.mestre = &DtsAgRiscoP;
    nivel.campos = ChaveAgente;
    nivel.tituloBusca = QStringLiteral("Medida de Controle Proposta para o Agente");
    nivel.tituloDialogo = u("Vesk - Medida de Controle Proposta para o Agente (Empresa: Setor: Função: Risco:)");
    nivel.chave = [this] { return chave(); };
    QWidget* medidas = PageCAgRiscoP->AddPage(QStringLiteral("Medidas de Controle Propostas"));
    // The measures widget loads its rows through Mostra, which PageCAgRiscoPChange and
    // ComboBGrauRiscoChange call.
    Medidas = new MedidasNivel(*this, contexto_, nivel, medidas);
    (new QVBoxLayout(medidas))->addWidget(Medidas);
    // The conclusion is opened before its memo is bound; it holds at most the row the memo edits.
    abreAgente(TbAgConclu);
    ui::ControlBuilder conclusao(PageCAgRiscoP->AddPage(u("Conclusão PPRA")), &DtsAgConclu);
    conclusao.field(QStringLiteral("Conclusao"), QStringLiteral("DBMemoConclusao")).label(QString()).stretch();
    coluna->addWidget(PageCAgRiscoP, 1);
    on(PageCAgRiscoP, &QTabWidget::currentChanged, &TFrmAgRiscoP::PageCAgRiscoPChange);

    // Only OK is connected here; the agent's pending changes on other exits are handled by
    // FormCloseQuery and FormClose.
    const common::BotoesConfirma rodape = common::MontaBotoesConfirma(*this, coluna);
    BtnOk = rodape.BtnOk;
    BtnCancelar = rodape.BtnCancelar;
    on(BtnOk, &QPushButton::clicked, &TFrmAgRiscoP::BtnOkClick);
}

// The agent row's first change (the company's edit guard calls this): a row being viewed is being changed now.
void TFrmAgRiscoP::MostraAlterandoRegistro() {
    // Only in edit mode; in new or removal mode the caption keeps the suffix FormShow gave it.
    if (Tag == ModoEdicao)
        SetCaption(TituloAgente + QStringLiteral(" - Alterando Registro"));
}

void TFrmAgRiscoP::FormShow() {
    // The wait cursor lasts for the whole of FormShow.
    ui::WaitCursor espera;
    db::Table& a = agente();
    const ChavePlanejamento c = chave();
    // Returns the first row's first three columns, filling missing ones with an invalid QVariant,
    // or an empty list when no row matches; so index 2 exists whenever the list is not empty.
    const auto leCatalogo = [this](const QString& sql, const QVariantMap& p) {
        db::Query q(&sessao_.DBConecDBVesk);
        common::AbreSQL(q, sql, p);
        return q.IsEmpty() ? QVariantList{} : QVariantList{q.Fields().at(0)->Value(), q.Fields().size() > 1 ? q.Fields().at(1)->Value() : QVariant(),
                                                            q.Fields().size() > 2 ? q.Fields().at(2)->Value() : QVariant()};
    };
    const QVariantList risco = leCatalogo(QStringLiteral("SELECT Exposicao FROM RISCOS WHERE CodRisco = :R"),
                                          {{QStringLiteral("R"), c.CodRisco}});
    // With no RISCOS row this is empty, which is neither "0" nor "1": ajustaCamposMedicao then
    // leaves the intensity editable unless tipoLimite_ is "1", disables Nocivo, and exigeMedicao
    // requires nothing.
    exposicao_ = risco.isEmpty() ? QString() : risco.first().toString();
    const QVariantList ag = leCatalogo(QStringLiteral("SELECT Descricao,TipoLimite,Limite FROM AGRISCOS WHERE CodRisco = :R AND CodAgRisco = :A"),
                                       {{QStringLiteral("R"), c.CodRisco}, {QStringLiteral("A"), c.CodAgRisco}});
    EdDscAgente->setText(ag.isEmpty() ? QString() : ag.at(0).toString());
    tipoLimite_ = ag.isEmpty() ? QString() : ag.at(1).toString();
    // A null limit shows empty; e.g. a stored 0.5 shows as "0.5".
    EdLimite->setText(ag.isEmpty() || ag.at(2).isNull() ? QString() : QString::number(ag.at(2).toDouble()));
    QString sufixo;
    // New mode with the agent in browse means no insert is pending, so the dialog works as an edit
    // of the current row.
    if (a.State() == db::dsBrowse && Tag == ModoNovo)
        Tag = ModoEdicao;
    // In removal, RefreshRow runs only from browse, so a pending change to the row is not lost by
    // reading it again.
    if (Tag == ModoExclusao) {
        // The company is held since the press that opened the removal: the agent is shown, and its history
        // written, as it is now; the exposed employees are those the clerk was just told of.
        if (a.State() == db::dsBrowse)
            a.RefreshRow();
        // The list remembered here is the one excluiNaUnidade compares against when it reads the
        // exposed again; the flag picks the workplace or the company reading.
        expostos_ = ExpostosDaLista(sessao_.Planejamento().QryPlanejAux, c.CodPosto != 0);
        BtnOk->setText(QStringLiteral("E&xcluir"));
        CheckBHistorico->setVisible(true);
        // The EPI delete button is absent here because ajustaBotoes disables it in removal mode.
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdIntensidade1, DBEdIntensidade2, DBCheckBNocivo, DBLookupCBTecnica,
                                                          DBLookupCBEquipamento, ComboBTipoMedicao, ComboBTipoExposicao,
                                                          ComboBGrauRisco, BtnEPC, BtnExEPC, DBCheckBEficazEPC, BtnNoEPIAg,
                                                          DBEdTempoExposicao, BtnExTecnica, BtnExEquipamento})
            w->setEnabled(false);
        // Nothing of the agent changes on its way out: its flags, its EPIs' protection and its conclusion neither.
        for (const char* nome : {"DBCheckBPPRA", "DBCheckBImprPCMSO", "DBCheckBASO", "DBMemoConclusao"})
            if (auto* w = findChild<QWidget*>(QString::fromLatin1(nome)))
                w->setEnabled(false);
        DBGridEPIAg->SetReadOnly(true);
        DBEdDtaInicio->setReadOnly(true);
        BtnDtaInicio->setEnabled(false);
        // The start date is marked because it bounds the final date asked for in the removal.
        DBEdDtaInicio->setStyleSheet(QStringLiteral("background-color: #FF8000; color: white;"));
        sufixo = QStringLiteral(" - Excluindo Registro");
    } else if (a.State() == db::dsInsert) {
        // The insert state is the new agent that AbreAgenteNovoOuEdicao just created; its defaults
        // are filled before anything is shown.
        preencheNovo();
        sufixo = QStringLiteral(" - Incluindo Novo Registro");
    } else {
        sufixo = QStringLiteral(" - Visualizando Registro");
    }
    // This runs after the mode is known: in removal it leaves the measurement widgets disabled
    // rather than enabling them.
    ajustaCamposMedicao();
    SetCaption(TituloAgente + sufixo);
    // The baseline for ComboBGrauRiscoChange, so the grade the row opens with offers no measures.
    grauLembrado_ = a[QStringLiteral("GrauRisco")].AsString();
    // The EPC description is read only when a code is set; otherwise the field is emptied.
    const QVariantList epc = a[QStringLiteral("CodEPC")].IsNull()
                                 ? QVariantList{}
                                 : leCatalogo(QStringLiteral("SELECT Descricao FROM EPC WHERE CodEPC = :E"),
                                              {{QStringLiteral("E"), a[QStringLiteral("CodEPC")].AsInteger()}});
    EdDscEPC->setText(epc.isEmpty() ? QString() : epc.first().toString());
    // The details open after preencheNovo, so a new agent's key is set before their rows are read.
    for (db::Table* t : {&TbCliFontG, &TbCliMeioP, &TbCliViaPe, &TbEPIAg, &TbAgConclu})
        abreAgente(*t);
    // Removal starts with history asked for; the handler shows the final date fields and proposes
    // a date.
    if (Tag == ModoExclusao) {
        CheckBHistorico->setChecked(true);
        CheckBHistoricoClick();
    }
    // Called directly, not left to the page signal, so the grid, its columns and the buttons are
    // set up for the first page on every show.
    PageCAgRiscoP->SetActivePageIndex(PgFontes);
    PageCAgRiscoPChange();
}

// A new agent takes the catalog agent's measurement and the risk's flags, then the register's details.
void TFrmAgRiscoP::preencheNovo() {
    db::Table& a = agente();
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    const ChavePlanejamento c = chave();
    db::Query cat(&sessao_.DBConecDBVesk);
    common::AbreSQL(cat,
                    QStringLiteral("SELECT Intensidade1,Intensidade2,CodTec,CodEquipamento,TipoMedicao,TipoExposicao,"
                                   "TempoExposicao,GrauRisco FROM AGRISCOS WHERE CodRisco = :R AND CodAgRisco = :A"),
                    {{QStringLiteral("R"), c.CodRisco}, {QStringLiteral("A"), c.CodAgRisco}});
    if (!cat.IsEmpty()) {
        // Intensities are copied only when positive, and Intensidade2 only with a positive
        // Intensidade1; e.g. catalog values 0 and 5 copy neither.
        if (cat[QStringLiteral("Intensidade1")].AsFloat() > 0) {
            a[QStringLiteral("Intensidade1")].SetValue(cat[QStringLiteral("Intensidade1")].Value());
            if (cat[QStringLiteral("Intensidade2")].AsFloat() > 0)
                a[QStringLiteral("Intensidade2")].SetValue(cat[QStringLiteral("Intensidade2")].Value());
        }
        // Null catalog values are skipped, so the agent keeps what it already holds in those
        // fields.
        for (const char* campo : {"CodTec", "CodEquipamento", "TipoMedicao", "TipoExposicao", "TempoExposicao", "GrauRisco"}) {
            const db::Field& f = cat[QString::fromLatin1(campo)];
            if (!f.IsNull())
                a[QString::fromLatin1(campo)].SetValue(f.Value());
        }
    }
    // The flags come from the planned risk row, except ASO, which comes from the workplace
    // register when the key has a workplace (CodPosto not 0).
    a[QStringLiteral("PPRA")].SetValue(pl.TbTRiscoP[QStringLiteral("PPRA")].Value());
    a[QStringLiteral("ImprPCMSO")].SetValue(pl.TbTRiscoP[QStringLiteral("ImprPCMSO")].Value());
    a[QStringLiteral("ASO")].SetValue(c.CodPosto != 0 ? sessao_.Cadastros().TbPostoTra[QStringLiteral("ASO")].Value()
                                                      : pl.TbTRiscoP[QStringLiteral("ASO")].Value());
    // Fixed defaults for every new agent, whatever the catalog holds.
    a[QStringLiteral("EficazEPC")].SetAsString(QStringLiteral("1"));
    a[QStringLiteral("Nocivo")].SetAsString(QStringLiteral("1"));
    a[QStringLiteral("Status")].SetAsString(QStringLiteral("0"));
    // The start date is set only when the context has a valid validity start; otherwise it stays
    // as it is.
    if (contexto_.DtaInicioVigencia.isValid())
        a[QStringLiteral("DtaInicio")].SetAsDate(contexto_.DtaInicioVigencia);
    // The catalog copy runs last, after the agent row holds its key and defaults.
    CopiaCatalogoAgente(contexto_, c);
}

// Without exposure nothing is measured; a qualitative limit has no intensity.
void TFrmAgRiscoP::ajustaCamposMedicao() {
    // E.g. exposicao_ "0": everything is editable (intensity read-only only when tipoLimite_ is
    // "1") and Nocivo is enabled; "1": intensity and time are read-only, the technique and the two
    // combos are disabled, and Nocivo is disabled.
    const bool semExposicao = exposicao_ == QLatin1String("1");
    const bool semIntensidade = semExposicao || tipoLimite_ == QLatin1String("1");
    for (ui::DBEdit* e : {DBEdIntensidade1, DBEdIntensidade2})
        e->setReadOnly(semIntensidade);
    DBEdTempoExposicao->setReadOnly(semExposicao);
    // In removal, FormShow has already disabled these widgets and they stay disabled.
    if (Tag != ModoExclusao) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBLookupCBTecnica, ComboBTipoMedicao, ComboBTipoExposicao})
            w->setEnabled(!semExposicao);
        DBCheckBNocivo->setEnabled(exposicao_ == QLatin1String("0"));
    }
}

void TFrmAgRiscoP::ajustaBotoes() {
    const int pagina = PageCAgRiscoP->ActivePageIndex();
    // Detail buttons change only on the three detail pages; the EPI delete button is set on every
    // call.
    if (pagina <= PgVias) {
        const db::DataSource* fonte = DBGridDetalhe->DataSource();
        // Each link is checked, so a grid without a source, or a closed or empty detail, counts as
        // having no rows.
        const bool linhas = fonte && fonte->DataSet() && fonte->DataSet()->Active() && !fonte->DataSet()->IsEmpty();
        BtnExDetalhe->setEnabled(linhas && Tag != ModoExclusao);
        BtnDeDetalhe->setEnabled(linhas);
        BtnNoDetalhe->setEnabled(Tag != ModoExclusao);
    }
    BtnExEPIAg->setEnabled(Tag != ModoExclusao && TbEPIAg.Active() && !TbEPIAg.IsEmpty());
}

namespace {

// One entry per detail page, indexed by page number: the key field, its lookup description, the
// column title, the search caption and the entry number passed to PesquisaTabela and
// EditaPorChave.
struct PaginaDetalhe {
    const char* campo;
    const char* descricao;
    const char* tituloColuna;
    const char* busca;
    int entrada;
};

// The order must match the first three pages and the table arrays in the handlers.
const PaginaDetalhe PaginasDetalhe[] = {{"CodFontGera", "DscFontGera", "Fonte Geradora", "Fonte Geradora", 63},
                                        {"CodMeioProp", "DscMeioProp", "Meio de Propagação", "Meio de Propagação ", 64},
                                        {"CodViaPenet", "DscViaPenet", "Via de Penetração", "Via de Penetração", 65}};

}  // namespace

void TFrmAgRiscoP::PageCAgRiscoPChange() {
    const int pagina = PageCAgRiscoP->ActivePageIndex();
    if (pagina <= PgVias) {
        db::DataSource* fontes[] = {&DtsCliFontG, &DtsCliMeioP, &DtsCliViaPe};
        QWidget* compartilhado = DBGridDetalhe->parentWidget();
        QWidget* pagina_ = PageCAgRiscoP->Page(pagina);
        // The shared widget is reparented only when it sits on another page; show() is needed
        // because Qt hides a widget when its parent changes.
        if (compartilhado->parentWidget() != pagina_) {
            compartilhado->setParent(pagina_);
            pagina_->layout()->addWidget(compartilhado);
            compartilhado->show();
        }
        // The page's detail is opened before the grid is bound to it.
        abreAgente(*fontes[pagina]->DataSet());
        DBGridDetalhe->SetDataSource(fontes[pagina]);
        const PaginaDetalhe& d = PaginasDetalhe[pagina];
        // The columns are set again each time, since the grid's source and field names change with
        // the page.
        DBGridDetalhe->SetColumns({{QString::fromLatin1(d.campo), u("Código"), 60},
                                   {QString::fromLatin1(d.descricao), u(d.tituloColuna), 360}});
    } else if (pagina == PgMedidas) {
        // The measures are reloaded on every visit; in removal their buttons are disabled after
        // Mostra, overriding whatever state Mostra gives them.
        Medidas->Mostra();
        if (Tag == ModoExclusao)
            for (QPushButton* bt : {Medidas->BtnNovo, Medidas->BtnEditar, Medidas->BtnExcluir})
                bt->setEnabled(false);
    }
    ajustaBotoes();
}

// A new grade offers the register's measures of that grade the agent lacks.
void TFrmAgRiscoP::ComboBGrauRiscoChange() {
    // The grade is read from the field, so the combo must already have written the user's choice.
    const QString grau = agente()[QStringLiteral("GrauRisco")].AsString();
    // Grade "0" returns without being remembered; e.g. remembered "2", user picks "0" then "2"
    // again: both return and nothing is offered.
    if (grau == grauLembrado_ || grau == QLatin1String("0"))
        return;
    grauLembrado_ = grau;
    const ChavePlanejamento c = chave();
    // The catalog measures of this grade that the agent lacks; the question is asked only when
    // there are some.
    const QList<MedidaCatalogo> lista = MedidasDoAgente(sessao_, c.CodRisco, c.CodAgRisco, grau);
    if (lista.isEmpty() || !sessao_.Msg().PerguntaUsuario(u("deseja atualizar as Medidas de Controle Propostas?")))
        return;
    AcrescentaMedidasAgente(sessao_, c, lista);
    // The measures page is reloaded only when it is the one on view.
    if (PageCAgRiscoP->ActivePageIndex() == PgMedidas)
        Medidas->Mostra();
}

void TFrmAgRiscoP::CheckBHistoricoClick() {
    const bool marcado = CheckBHistorico->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{LbDtaFinal, EdDtaFinal, BtnDtaFinal})
        w->setVisible(marcado);
    // Each click enables OK again; it is disabled again below only when the start date is missing.
    BtnOk->setEnabled(true);
    // Unchecking clears the final date, so excluiComHistorico receives none.
    if (!marcado) {
        EdDtaFinal->SetDate(QDate());
        return;
    }
    if (agente()[QStringLiteral("DtaInicio")].IsNull()) {
        // OK is disabled before the message, so the removal cannot be confirmed while the start
        // date is missing.
        BtnOk->setEnabled(false);
        sessao_.Msg().MsgAbortaUsuario(u("para efeito da geração do histórico você deve informar a Data do Levantamento."));
    }
    // The company's PPRA validity, else the validity of the place's last archived cycle.
    const db::Table& adm = contexto_.Empresa().TabelaCliAdAdm();
    if (!adm[QStringLiteral("DtaValPPRA")].IsNull()) {
        EdDtaFinal->SetDate(adm[QStringLiteral("DtaValPPRA")].AsDate());
        return;
    }
    // The archived cycle is looked up ordered by DtaPCMSO when TipoVigencia is 2, and by DtaPPRA
    // otherwise.
    const QString ordem = contexto_.TipoVigencia == 2 ? QStringLiteral("CodCli;CodPosto;DtaPCMSO")
                                                      : QStringLiteral("CodCli;CodPosto;DtaPPRA");
    const QString arquivada =
        BuscaDataPlanPPRA(sessao_, contexto_.CodCli(), contexto_.CodPostoPlanej, ordem, QStringLiteral("6"), QDate());
    // An empty result leaves the final date as it was.
    if (!arquivada.isEmpty())
        EdDtaFinal->SetText(arquivada);
}

void TFrmAgRiscoP::BtnDtaInicioClick() {
    db::Table& a = agente();
    // The agent goes into edit only from browse, before the calendar writes DtaInicio.
    if (a.State() == db::dsBrowse)
        a.Edit();
    common::PedeDataCampo(context(), sessao_.Relogio(), a[QStringLiteral("DtaInicio")], QStringLiteral(" do Inicio"));
}

// A typed final date is checked before the calendar opens on it; an empty one opens on today.
void TFrmAgRiscoP::BtnDtaFinalClick() {
    const QString digitada = EdDtaFinal->Empty() ? QString() : EdDtaFinal->Text();
    // An invalid typed date makes ValidaData raise DateError, so the calendar does not open.
    if (!digitada.isEmpty())
        common::ValidaData(digitada);
    const QString escolhida = common::PedeData(context(), sessao_.Relogio(), digitada, QStringLiteral(" Final"));
    // A cancelled calendar returns an empty string, which leaves the typed text in place.
    if (!escolhida.isEmpty())
        EdDtaFinal->SetText(escolhida);
}

// The EPI grid edits "Proteção Eficaz" in place; it offers no deleting by keyboard (Ctrl+Delete).
void TFrmAgRiscoP::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    // Only Ctrl+Delete while the EPI grid has focus is swallowed, by zeroing the key; any other
    // key passes through.
    if (key == Qt::Key_Delete && (shift & Qt::ControlModifier) && DBGridEPIAg->hasFocus())
        key = 0;
}

void TFrmAgRiscoP::BtnEPCClick() {
    db::Table& epc = sessao_.Catalogos().TbEPC;
    abreAgente(epc);
    // Any search result other than 1 leaves the agent untouched.
    if (common::PesquisaTabela(sessao_, epc, 6, u("Equipamentos de Proteção Coletiva"), QStringLiteral("Descricao"),
                               QStringLiteral("CodEPC")) != 1)
        return;
    agente().Edit();
    agente()[QStringLiteral("CodEPC")].SetAsInteger(epc[QStringLiteral("CodEPC")].AsInteger());
    EdDscEPC->setText(epc[QStringLiteral("Descricao")].AsString());
    // With an EPC set, its effectiveness can be marked.
    DBCheckBEficazEPC->setEnabled(true);
}

void TFrmAgRiscoP::BtnExEPCClick() {
    agente().Edit();
    agente()[QStringLiteral("CodEPC")].Clear();
    EdDscEPC->clear();
    // With no EPC, its effectiveness check is disabled.
    DBCheckBEficazEPC->setEnabled(false);
}

// The lookups take no Delete: a technique or equipment set by mistake is cleared here.
void TFrmAgRiscoP::BtnExEquipamentoClick(const QString& campo) {
    db::Table& a = agente();
    if (a.State() == db::dsBrowse)
        a.Edit();
    a[campo].Clear();
}

void TFrmAgRiscoP::BtnNoDetalheClick() {
    // The button lives on the shared detail widget, so the current page is always one of the three
    // details and indexes both arrays.
    const int pagina = PageCAgRiscoP->ActivePageIndex();
    db::Table* planejados[] = {&TbCliFontG, &TbCliMeioP, &TbCliViaPe};
    catalogs::BlocoCatalogos& cat = sessao_.Catalogos();
    db::Table* catalogos[] = {&cat.TbFontGera, &cat.TbMeioProp, &cat.TbViaPenet};
    const PaginaDetalhe& d = PaginasDetalhe[pagina];
    db::Table& catalogo = *catalogos[pagina];
    abreAgente(catalogo);
    const QString campo = QString::fromLatin1(d.campo);
    if (common::PesquisaTabela(sessao_, catalogo, d.entrada, u(d.busca), QStringLiteral("Descricao"), campo) != 1)
        return;
    db::Table& t = *planejados[pagina];
    const int codigo = catalogo[campo].AsInteger();
    // A code already on the page is not added twice. Append puts the agent into edit through
    // BeforeInsert, OnNewRecord copies the key, and the post runs SalvaAlteracoes.
    if (!t.Locate(campo, {codigo})) {
        t.Append();
        t[campo].SetAsInteger(codigo);
        t.Post();
    }
    ajustaBotoes();
}

void TFrmAgRiscoP::BtnExDetalheClick() {
    db::DataSet* t = DBGridDetalhe->DataSource()->DataSet();
    if (t->IsEmpty())
        return;
    // Declining raises ui::Abort instead of returning.
    if (!sessao_.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
        throw ui::Abort();
    // BeforeDelete puts the agent into edit before the row goes.
    t->Delete();
    ajustaBotoes();
}

void TFrmAgRiscoP::BtnDeDetalheClick() {
    const int pagina = PageCAgRiscoP->ActivePageIndex();
    catalogs::BlocoCatalogos& cat = sessao_.Catalogos();
    db::Table* catalogos[] = {&cat.TbFontGera, &cat.TbMeioProp, &cat.TbViaPenet};
    const PaginaDetalhe& d = PaginasDetalhe[pagina];
    const QString campo = QString::fromLatin1(d.campo);
    // The catalog row named by the grid's current code is opened for editing, under the page's
    // entry number.
    common::EditaPorChave(sessao_, *catalogos[pagina], campo, DBGridDetalhe->DataSource()->DataSet()->FieldByName(campo).AsString(),
                          d.entrada);
}

void TFrmAgRiscoP::BtnNoEPIAgClick() {
    db::Table& epi = sessao_.Catalogos().TbEPI;
    abreAgente(epi);
    // The EPI search is ordered by certificate number; any result other than 1 adds nothing.
    if (common::PesquisaTabela(sessao_, epi, 5, u("Equipamentos de Proteção Individual"), QStringLiteral("CA"),
                               QStringLiteral("CodEPI")) != 1)
        return;
    const int codigo = epi[QStringLiteral("CodEPI")].AsInteger();
    // An EPI already listed is not added again; a new one starts with EficazEPI "0".
    if (!TbEPIAg.Locate(QStringLiteral("CodEPI"), {codigo})) {
        TbEPIAg.Append();
        TbEPIAg[QStringLiteral("CodEPI")].SetAsInteger(codigo);
        TbEPIAg[QStringLiteral("EficazEPI")].SetAsString(QStringLiteral("0"));
        TbEPIAg.Post();
    }
    ajustaBotoes();
}

void TFrmAgRiscoP::BtnExEPIAgClick() {
    if (TbEPIAg.IsEmpty())
        return;
    // Declining raises ui::Abort instead of returning.
    if (!sessao_.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
        throw ui::Abort();
    if (agente().State() == db::dsBrowse)
        agente().Edit();
    TbEPIAg.Delete();
    ajustaBotoes();
}

// A risk with exposure is measured: its technique and, where it is typed, its intensity.
void TFrmAgRiscoP::exigeMedicao() {
    // Only exposicao_ "0" requires anything; any other value, an empty one included, skips every
    // check.
    if (exposicao_ != QLatin1String("0"))
        return;
    const db::Table& a = agente();
    if (a[QStringLiteral("CodTec")].IsNull())
        sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Técnica Utilizada."));
    // The intensity is required only while its edit is writable, so a qualitative limit
    // (tipoLimite_ "1") never asks for it.
    if (!DBEdIntensidade1->isReadOnly() && a[QStringLiteral("Intensidade1")].IsNull()) {
        DBEdIntensidade1->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Intensidade / Concentração."));
    }
}

void TFrmAgRiscoP::BtnOkClick() {
    ui::WaitCursor espera;
    // The modal result is set only when the chosen path returns; an abort or error leaves the
    // dialog open.
    if (Tag == ModoExclusao)
        excluiComHistorico();
    else
        confirma();
    SetModalResult(mrOk);
}

// The checks and the question, then the removal's unit; its outcome is told once the unit has ended.
void TFrmAgRiscoP::excluiComHistorico() {
    db::Table& a = agente();
    const bool historico = CheckBHistorico->isChecked();
    QDate fim;
    if (historico) {
        // The focus moves to the date field before the message, so the clerk lands where the value
        // is missing.
        if (EdDtaFinal->Empty()) {
            EdDtaFinal->setFocus();
            sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Data Final da Exposição."));
        }
        try {
            // ValidaData returns the parsed date, or raises DateError, whose text becomes the
            // message.
            fim = common::ValidaData(EdDtaFinal->Text());
        } catch (const common::DateError& e) {
            EdDtaFinal->setFocus();
            sessao_.Msg().MsgAbortaUsuario(QString::fromStdString(e.what()));
        }
        // The final date must come at least one day after the survey date; the same date is
        // refused.
        if (fim <= a[QStringLiteral("DtaInicio")].AsDate())
            sessao_.Msg().MsgAbortaUsuario(u("a Data Final não pode ser igual ou menor que a Data do Levantamento."));
        // With history, the measurement the exposure records must be complete.
        exigeMedicao();
        if (!sessao_.Msg().PerguntaUsuario(u("você está prestes a Excluir este Agente registrando o histórico da exposição "
                                             "nos PPPs. Deseja realmente prosseguir?")))
            throw ui::Abort();
    }
    // Without history, the final date passed stays a null QDate.
    excluiNaUnidade(historico, fim);
    // The agent table is read again after the unit, so it shows the removal.
    a.Refresh();
    // The message is shown only once the unit has returned without error.
    sessao_.Msg().MsgUsuario(u("Operação realizada com êxito. Para sua tranqüilidade e segurança o Vesk salvou o seu "
                               "trabalho realizado até momento."));
}

// The history of the exposed employees, the agent's details and row, and the company's save are one unit: a
// failure anywhere leaves no history and the agent in place.
void TFrmAgRiscoP::excluiNaUnidade(bool historico, const QDate& fim) {
    db::Table& a = agente();
    const ChavePlanejamento c = chave();
    // Declared before the step: the employees stay held until the unit has been committed or undone.
    FuncionariosSeguros seguros(sessao_, c.CodCli);
    // The mark is taken on the company register before anything is written; Conclui keeps the work
    // and Desfaz returns to the mark.
    common::PassoDesfazivel passo(sessao_.Cadastros().TbClientes);
    passo.AntesDeGravar();
    try {
        if (historico) {
            // The exposed stays read again inside the unit (the company held; a stay is held with its employee,
            // not with the company), their employees then held: the history is written for the list the clerk was
            // asked about, or for none. An employee another workstation is changing refuses the removal naming him
            // (in a workplace any of the company's: a stay deleted there is read by no one; in the company any of
            // the function's, dismissed ones too: one whose dismissal is being undone reads as dismissed until its
            // OK); a stay deleted, added or ended on another workstation since refuses it naming the stay, and the
            // list as it is now is the one the next press is asked about.
            if (c.CodPosto != 0)
                seguros.RecusaSeEmpresaEmOutraEstacao();
            else
                seguros.RecusaSeFuncaoEmOutraEstacao(c);
            // QryPlanejAux is filled here and ExpostosDaLista reads it, the same way as in
            // FormShow.
            AbreExpostosFuncao(sessao_, c);
            const QList<PeriodoExposicao> agora = ExpostosDaLista(sessao_.Planejamento().QryPlanejAux, c.CodPosto != 0);
            QList<int> funcionarios;
            for (const PeriodoExposicao& p : agora)
                funcionarios << p.CodFunc;
            // Only the employees of the list just read are held.
            seguros.Segura(funcionarios);
            // The differences between the list from FormShow and the current one become the text
            // of the refusal.
            const QStringList mudancas = MudancasExpostos(sessao_, c, expostos_, agora);
            if (!mudancas.isEmpty()) {
                expostos_ = agora;
                sessao_.Msg().MsgAbortaUsuario(RecusaExpostosAlterados(mudancas));
            }
            RecusaHistoricoEmOutraEstacao(sessao_, c);
            // The history is written on DBConecDBVesk2 with the chosen final date.
            GravaHistoricoExpostos(sessao_, sessao_.DBConecDBVesk2, a, fim);
        }
        // Those whose leaving ended their exposure there are in no list: each record of theirs that wrote it keeps it.
        care::RegistraRemocaoNosDesligamentos(sessao_, seguros, c, historico ? fim : QDate());
        // The details close before the agent's rows are removed, so none stays open on them.
        for (db::Table* t : {&TbCliFontG, &TbCliMeioP, &TbCliViaPe, &TbEPIAg, &TbAgConclu})
            t->Close();
        ExcluiAgente(sessao_, c);
        // A pending agent edit, e.g. one started by a detail or a date button, is cancelled rather
        // than posted after the removal.
        if (pendenteAgente(a))
            a.Cancel();
        // The company is saved only when its register row is pending.
        if (pendenteAgente(sessao_.Cadastros().TbClientes))
            contexto_.Empresa().ValidaEGravaEmpresa();
        passo.Conclui();
    } catch (...) {
        // Any failure returns to the mark, refreshes the agent if it is in browse, and rethrows,
        // so BtnOkClick does not close the dialog.
        passo.Desfaz();
        if (a.State() == db::dsBrowse)
            a.Refresh();
        throw;
    }
}

void TFrmAgRiscoP::confirma() {
    db::Table& a = agente();
    // With nothing pending there is nothing to save, and OK closes the dialog.
    if (!pendenteAgente(a))
        return;
    exigeMedicao();
    if (Tag == ModoNovo) {
        // Only a new agent gets its exams; an open exams table in browse is read again to show
        // them.
        IncluiExamesAgente(sessao_, chave());
        db::Table& exames = contexto_.Empresa().PlanejamentoEmpresa().TbPerExamP;
        if (exames.Active() && exames.State() == db::dsBrowse)
            exames.Refresh();
    }
    // A pending in-place EPI edit is posted before the agent.
    if (pendenteAgente(TbEPIAg))
        TbEPIAg.Post();
    if (pendenteAgente(TbAgConclu)) {
        // A blank or whitespace-only conclusion is not stored: a new one is cancelled and an
        // existing one is deleted.
        if (TbAgConclu[QStringLiteral("Conclusao")].AsString().trimmed().isEmpty()) {
            if (TbAgConclu.State() == db::dsInsert)
                TbAgConclu.Cancel();
            else
                TbAgConclu.Delete();
        } else {
            TbAgConclu.Post();
        }
    }
    // The agent is posted last, after its details.
    a.Post();
}

bool TFrmAgRiscoP::FormCloseQuery() { return sessao_.Msg().ConfirmaSaidaEdicao(agente()); }

// A pending agent is discarded with its pending EPI and conclusion edits, and RetornoDialogo is
// set to 2 only in that case.
void TFrmAgRiscoP::FormClose() {
    db::Table& a = agente();
    if (pendenteAgente(a)) {
        for (db::Table* t : {&TbEPIAg, &TbAgConclu})
            if (pendenteAgente(*t))
                t->Cancel();
        a.Cancel();
        sessao_.RetornoDialogo = 2;
    }
    for (db::Table* t : {&TbCliFontG, &TbCliMeioP, &TbCliViaPe, &TbEPIAg, &TbAgConclu})
        t->Close();
    // The actions cleanup runs on every close, whatever the outcome.
    contexto_.FechaCliAcMet();
    acoes_.Restaura();
}

// Returns the dialog's modal result. Code 0, or a code found by Locate, opens the current row in
// edit mode; a code not found inserts a new agent keyed from the planned risk row.
int AbreAgenteNovoOuEdicao(common::Sessao& sessao, ContextoPlanejamento& contexto, int codAgRisco) {
    db::Table& agentes = contexto.Empresa().PlanejamentoEmpresa().TbAgRiscoP;
    db::Table& risco = contexto.Empresa().PlanejamentoEmpresa().TbTRiscoP;
    abreAgente(agentes);
    auto dialogo = ui::Form::create<TFrmAgRiscoP>(sessao.Contexto(), sessao, contexto);
    dialogo->Tag = TFrmAgRiscoP::ModoEdicao;
    // A new agent's copies from the register go back to this mark when it is not confirmed.
    common::PassoDesfazivel passo(sessao.Cadastros().TbClientes);
    const bool novo = codAgRisco != 0 && !agentes.Locate(QStringLiteral("CodAgRisco"), {codAgRisco});
    if (novo) {
        // The mark is taken only for a new agent.
        passo.AntesDeGravar();
        try {
            agentes.Insert();
            for (const char* campo : {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco"})
                agentes[QString::fromLatin1(campo)].SetValue(risco[QString::fromLatin1(campo)].Value());
            agentes[QStringLiteral("CodAgRisco")].SetAsInteger(codAgRisco);
        } catch (...) {
            passo.Desfaz();
            throw;
        }
        dialogo->Tag = TFrmAgRiscoP::ModoNovo;
    }
    int resultado = ui::Form::mrCancel;
    try {
        // An error thrown out of the dialog undoes a new agent before propagating.
        resultado = dialogo->ShowModal();
    } catch (...) {
        if (novo)
            passo.Desfaz();
        throw;
    }
    if (novo) {
        // Only OK keeps the new agent and what was copied for it; any other result returns to the
        // mark.
        if (resultado == ui::Form::mrOk)
            passo.Conclui();
        else
            passo.Desfaz();
        // After the undo, an agent table in browse is read again so it no longer shows the dropped
        // row.
        if (agentes.State() == db::dsBrowse)
            agentes.Refresh();
    }
    return resultado;
}

int AbreAgenteExclusao(common::Sessao& sessao, ContextoPlanejamento& contexto) {
    auto dialogo = ui::Form::create<TFrmAgRiscoP>(sessao.Contexto(), sessao, contexto);
    // Tag is set before ShowModal, so FormShow enters removal mode; the undoable unit is opened
    // later, in excluiNaUnidade.
    dialogo->Tag = TFrmAgRiscoP::ModoExclusao;
    return dialogo->ShowModal();
}

}  // namespace planning
