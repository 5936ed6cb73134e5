/*
 * Edits one workplace of a company, along with its notes, responsibles and reports, as a form
 * whose changes on DBConecDBVesk2 can be undone as one unit. FormShow opens a transaction of the
 * form's own when none is running, or else works inside the caller's, and in both cases sets a
 * mark. The save path runs VerificaGravacao, then GravaPostoTra, then gravaPostoTra: it validates
 * the record, moves a new workplace from its provisional code to its real number, and posts the
 * notes, the workplace and the company. It then reopens a transaction of its own. OK commits only
 * a transaction the form owns. Any other close goes through desfazProprio, which rolls back either
 * the whole transaction or back to the mark.
 */
#include "registers/UPostoTra.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/CampoEndereco.h"
#include "common/EngineHelpers.h"
#include "common/FaixaDetalhe.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/TextHelpers.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"
#include "registers/CampoCNAE.h"
#include "registers/ComboUF.h"
#include "registers/EdicaoPendente.h"
#include "registers/EntradaGrupo.h"
#include "registers/TiposDocto.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/ClientesNumeracao.h"
#include "registers/regras/NumeracaoPosto.h"

namespace registers {

namespace {

using common::u;

}  // namespace

// The base form receives TbPostoTra as its main table. The detail tables are given their
// connections here: the notes use DBConecDBVesk, the professionals' lookup table uses DBVesk2008,
// and the reports and responsibles use DBConecDBVesk2, which is the connection whose transaction
// the form manages.
TFrmPostoTra::TFrmPostoTra(ui::Context& context, common::Sessao& sessao)
    : FormCadastro(context, sessao, QStringLiteral("FrmPostoTra"), sessao.Cadastros().TbPostoTra, QStringLiteral("Posto de Trabalho")),
      TbPostoObs(&sessao.DBConecDBVesk), DtsPostoObs(&TbPostoObs), TbPosEngRe(&sessao.DBConecDBVesk2),
      QryPosEngRe(&sessao.DBConecDBVesk2), DtsQryPosEngRe(&QryPosEngRe), TbCliLaudo(&sessao.DBConecDBVesk2),
      TbEngenhAux(&sessao.DBVesk2008), DtsCliLaudo(&TbCliLaudo), Laudos(sessao, TbCliLaudo),
      Relatorios(sessao, sessao.Cadastros().TbPostoTra) {
    Padroes = {.dtaCad = true};
    TbPostoObs.SetTableName(QStringLiteral("PostoObs"));
    // The workplace's reports: the list shows the service and the professional by name. A change to one first
    // puts the workplace in edit, so its save or cancel covers the reports too.
    TbCliLaudo.SetTableName(QStringLiteral("CliLaudo"));
    TbEngenhAux.SetTableName(QStringLiteral("Engenh"));
    // DscLaudo is a display-only column. It looks up the report's CodExame in the exams catalog
    // and shows its Descricao, up to 80 characters.
    TbCliLaudo.AddLookupField(QStringLiteral("DscLaudo"), db::FieldType::Text, 80, sessao.Catalogos().TbExames,
                              QStringLiteral("CodExame"), QStringLiteral("CodExame"), QStringLiteral("Descricao"));
    // The professional's name is found through a two-field key: the CodFor and CodEngenh of the
    // report must both match a row of Engenh.
    TbCliLaudo.AddLookupField(QStringLiteral("NomeEngenh"), db::FieldType::Text, 50, TbEngenhAux,
                              QStringLiteral("CodFor;CodEngenh"), QStringLiteral("CodFor;CodEngenh"),
                              QStringLiteral("Nome"));
    // Insert, edit and delete all share one handler. A report change made while the workplace is
    // only being browsed therefore puts the workplace in edit first.
    TbCliLaudo.BeforeInsert = TbCliLaudo.BeforeEdit = TbCliLaudo.BeforeDelete = [this](db::DataSet&) {
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
    };
    // Typing a note first puts the workplace in edit; the note is written by the save step only.
    TbPostoObs.BeforeInsert = TbPostoObs.BeforeEdit = [this](db::DataSet&) {
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
    };
    // A new note takes the workplace's key pair. This is the same pair that abreObs uses to limit
    // the notes table, so the new row stays inside the visible range.
    TbPostoObs.AfterInsert = [this](db::DataSet& ds) {
        ds[QStringLiteral("CodCli")].SetAsInteger(tabela()[QStringLiteral("CodCli")].AsInteger());
        ds[QStringLiteral("CodPosto")].SetAsInteger(tabela()[QStringLiteral("CodPosto")].AsInteger());
    };
    TbPostoObs.AfterPost = TbPostoObs.AfterDelete = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    // A cancelled note is read again, so the memo shows the stored text rather than what was
    // typed.
    TbPostoObs.AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
}

// Each step has its own try block. A failure while closing the notes does not skip releasing the
// provisional code, and nothing thrown here leaves the destructor; it is only logged.
TFrmPostoTra::~TFrmPostoTra() {
    try {
        if (TbPostoObs.Active() && pendente(TbPostoObs))
            TbPostoObs.Cancel();
        TbPostoObs.Close();
    } catch (...) {
        os::logSwallowed("closing the workplace notes in the form's destructor");
    }
    try {
        LiberaCodigoProvisorio(sessao().Banco(), provisorio_);
    } catch (...) {
        os::logSwallowed("releasing the workplace's provisional code");
    }
}

// When a note is being typed, the range is left alone, because setting it again would drop the
// typing.
void TFrmPostoTra::abreObs() {
    if (pendente(TbPostoObs))
        return;
    if (!TbPostoObs.Active())
        TbPostoObs.Open();
    const QVariant cli = tabela()[QStringLiteral("CodCli")].Value();
    const QVariant posto = tabela()[QStringLiteral("CodPosto")].Value();
    // The lower and upper bounds are the same, so only notes of this exact workplace are shown.
    // For example, CodCli 12 and CodPosto 3 show only the notes stored under 12/3.
    TbPostoObs.SetRange({cli, posto}, {cli, posto});
}

// The tables are opened before any control is built, because the controls bind to their data
// sources. The pages are added in a fixed order: Geral is 0, Complemento is 1, Outros laudos is 2
// and Relatórios is 3. PageCPostoTraChange relies on exactly these indexes.
void TFrmPostoTra::MontaControles() {
    if (!tabela().Active())
        tabela().Open();
    if (!TbPostoObs.Active())
        TbPostoObs.Open();
    auto* layout = new QVBoxLayout(Painel());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* topo = new QGridLayout;
    layout->addLayout(topo);
    ui::ControlBuilder h(topo, &DtsTabela, 0);
    // The code box is not bound to the record. It shows the text that FormShow and gravaPostoTra
    // put in it, so the user cannot type into it or tab into it.
    EdCodPosto = h.edit("EdCodPosto", u("Código")).width(8).as<QLineEdit>();
    EdCodPosto->setReadOnly(true);
    EdCodPosto->setFocusPolicy(Qt::NoFocus);
    DBEdNome = h.field("Nome", "DBEdNome").label(u("Nome")).span(3).as<ui::DBEdit>();
    h.row();
    // The number's label and the registration label are kept as members so that aplicaTipoDocto
    // can rename them when the document type changes.
    auto& numero = h.field("NroDocto", "DBEdNroDocto").label(u("Nº do CNPJ"), "LbNroDocto").width(20);
    DBEdNroDocto = numero.as<ui::DBEdit>();
    LbNroDocto = numero.labelWidget();
    auto& ie = h.field("NroIE", "DBEdNroIE").label(u("Nº  Insc. Estadual"), "LbRG_IE");
    LbRG_IE = ie.labelWidget();
    topo->setColumnStretch(5, 1);
    PageCPostoTra = new ui::PageControl(Painel());
    PageCPostoTra->setObjectName(QStringLiteral("PageCPostoTra"));
    layout->addWidget(PageCPostoTra, 1);
    montaGeral(PageCPostoTra->AddPage(u("Geral")));
    montaComplemento(PageCPostoTra->AddPage(u("Complemento")));
    montaLaudos(PageCPostoTra->AddPage(u("Outros laudos")));
    Relatorios.Monta(*this, PageCPostoTra->AddPage(u("Relatórios")));
    on(PageCPostoTra, &QTabWidget::currentChanged, &TFrmPostoTra::PageCPostoTraChange);
    // The base form's own OK handler is removed before this form's handler is connected. Without
    // this step, one click would run both save paths.
    QObject::disconnect(BtnOk, &QPushButton::clicked, this, nullptr);
    on(BtnOk, &QPushButton::clicked, &TFrmPostoTra::BtnOkClick);
    resize(820, 620);
}

void TFrmPostoTra::montaGeral(QWidget* pagina) {
    auto* colunas = new QHBoxLayout(pagina);
    auto* grade = new QGridLayout;
    colunas->addLayout(grade, 1);
    RadioGTipoDocto = new ui::DBRadioGroup(u("Tipo Documento"), pagina);
    RadioGTipoDocto->setObjectName(QStringLiteral("RadioGTipoDocto"));
    // The stored values are "0", "1" and "2" in the same order as the captions. The index a click
    // passes on is the same number that is written to TipoDocto and passed to tipoDe.
    RadioGTipoDocto->SetItems({QStringLiteral("CPF"), QStringLiteral("CNPJ"), QStringLiteral("CEI")},
                              {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    RadioGTipoDocto->SetDataSource(&DtsTabela);
    RadioGTipoDocto->SetDataField(QStringLiteral("TipoDocto"));
    colunas->addWidget(RadioGTipoDocto, 0, Qt::AlignTop);
    ui::ControlBuilder c(grade, &DtsTabela);
    c.field("Endereco", "DBEdEndereco").label(u("Endereço")).span(3);
    c.row();
    c.field("Bairro", "DBEdBairro").label(u("Bairro"));
    c.field("Cidade", "DBEdCidade").label(u("Cidade"));
    c.row();
    c.field("Cep", "DBEdCep").label(u("CEP")).mask(QStringLiteral("99999-999;0; "));
    auto* uf = ComboUF(pagina, &DtsTabela);
    // The UF label and combo go into the last row, which is the one the CEP field just started, in
    // columns 2 and 3.
    grade->addWidget(new QLabel(u("UF"), pagina), grade->rowCount() - 1, 2);
    grade->addWidget(uf, grade->rowCount() - 1, 3);
    c.row();
    c.phone("Fone", "DBEdFone").label(u("Telefone"));
    c.field("FoneRamal", "DBEdFoneRamal").label(u("Ramal")).width(6);
    c.row();
    c.phone("Fax", "DBEdFax").label(u("Fax"));
    c.field("FaxRamal", "DBEdFaxRamal").label(u("Ramal")).width(6);
    c.row();
    c.field("Contato", "DBEdContato").label(u("Contato")).span(3);
    c.row();
    Email = std::make_unique<common::CampoEndereco>(sessao(), c, common::TipoEndereco::Email, "Email", "DBEdEmail",
                                                    "BtnEmail", u("e-mail"));
    c.row();
    HomePage = std::make_unique<common::CampoEndereco>(sessao(), c, common::TipoEndereco::Web, "HomePage",
                                                       "DBEdHomePage", "BtnHomePage", u("Home Page"));
    // This row is taken after the builder's last row. The memo below is bound to the notes' data
    // source, not to the workplace's, so its text is stored in PostoObs.
    const int linhaQuem = grade->rowCount();
    grade->addWidget(new QLabel(u("Quem incluiu"), pagina), linhaQuem, 0);
    EdAtendente = ui::displayEdit("EdAtendente", pagina);
    EdAtendente->setMaximumWidth(160);
    grade->addWidget(EdAtendente, linhaQuem, 1);
    grade->addWidget(new QLabel(u("Últ. Usuário alteração"), pagina), linhaQuem, 2);
    EdUsuario = ui::displayEdit("EdUsuario", pagina);
    EdUsuario->setMaximumWidth(160);
    grade->addWidget(EdUsuario, linhaQuem, 3);
    grade->addWidget(new QLabel(u("Observações"), pagina), linhaQuem + 1, 0);
    auto* memo = new ui::DBMemo(&DtsPostoObs, QStringLiteral("Obs"), pagina);
    memo->setObjectName(QStringLiteral("DBMemoObs"));
    grade->addWidget(memo, linhaQuem + 2, 0, 1, 5);
    grade->setRowStretch(linhaQuem + 2, 1);
    grade->setColumnStretch(4, 1);

    // Only a change the user makes reaches the click handler. Entering the group records the
    // current type and number, so a later click can bring that number back.
    on(RadioGTipoDocto, &ui::DBRadioGroup::userChanged, &TFrmPostoTra::RadioGTipoDoctoClick);
    AoEntrarNoGrupo(RadioGTipoDocto, [this] { run([this] { RadioGTipoDoctoEnter(); }); });
}

// The CNAE description, the % SAT and the risk grade are display boxes that mostraCNAE fills in.
// Only the code and its subclass are bound to the record.
void TFrmPostoTra::montaComplemento(QWidget* pagina) {
    auto* grade = new QGridLayout(pagina);
    ui::ControlBuilder b(grade, &DtsTabela);
    DBEdCodCNAE = b.field("CodCNAE", "DBEdCodCNAE").label(u("CNAE")).mask(QStringLiteral("9999-9;0; ")).width(7)
                      .as<ui::DBEdit>();
    EdDescCNAE = ui::displayEdit("EdDescCNAE", pagina);
    EdDescCNAE->setMinimumWidth(320);
    grade->addWidget(EdDescCNAE, 0, 2, 1, 3);
    BtnBuscaCNAE = ui::namedButton(u("Busca"), "BtnBuscaCNAE", pagina);
    grade->addWidget(BtnBuscaCNAE, 0, 5);
    grade->addWidget(new QLabel(u("% SAT"), pagina), 1, 0);
    EdPctSAT = ui::displayEdit("EdPctSAT", pagina);
    EdPctSAT->setMaximumWidth(80);
    grade->addWidget(EdPctSAT, 1, 1);
    grade->addWidget(new QLabel(u("Grau de Risco"), pagina), 1, 2);
    EdGrauRisco = ui::displayEdit("EdGrauRisco", pagina);
    EdGrauRisco->setMaximumWidth(50);
    grade->addWidget(EdGrauRisco, 1, 3, Qt::AlignLeft);
    ui::ControlBuilder d(grade, &DtsTabela, 2);
    d.field("CodCNAESub", "DBEdCodCNAESub").label(u("Subclasse")).width(4);
    d.row();
    auto* inicio = d.field("DtaInicio", "DBEdDtaInicio").label(u("Data inicial (Abertura)")).as<ui::DBEdit>();
    // The opening date is shown but cannot be edited. Only the closing date has a calendar button
    // and a status button.
    common::HabilitaDBEdit(inicio, false);
    DBEdDtaFinal = d.field("DtaFinal", "DBEdDtaFinal").label(u("Data fechamento")).as<ui::DBEdit>();
    BtnDtaFinal = ui::namedButton(u("Calend"), "BtnDtaFinal", pagina);
    grade->addWidget(BtnDtaFinal, grade->rowCount() - 1, 4);
    BtnStatus = ui::namedButton(u("Fechar Posto"), "BtnStatus", pagina);
    grade->addWidget(BtnStatus, grade->rowCount() - 1, 5);
    d.row();
    d.check("PPRATerceirizado", "DBCheckBPPRATerceirizado", u("PPRA Terceirizado"), "0", "1");
    DBCheckBPPP = d.check("PPP", "DBCheckBPPP", u("Registra histórico PPP"), "0", "1").as<ui::DBCheckBox>();
    d.row();
    d.check("OcupASO", "DBCheckBOcupASO", u("Ocupação de Registro"), "0", "1");
    d.check("ASO", "DBCheckBASO", u("Adiciona os Riscos"), "0", "1");
    d.row();
    d.field("RespPPRA", "DBEdRespPPRA").label(u("Responsável no local")).span(3);
    d.row();
    d.field("RespPPRANroRG", "DBEdRespPPRANroRG").label(u("RG"));

    // The date groups and their receipt links are built before the responsibles. ligaProtocolos
    // needs the PPRA and PCMSO groups' labels to exist already.
    const int linha = grade->rowCount();
    grade->addLayout(montaDatas(pagina), linha, 0, 1, 6);
    ligaProtocolos();
    montaResponsaveis(pagina, grade, linha + 1);
    grade->setColumnStretch(4, 1);

    on(DBEdCodCNAE, &ui::DBEdit::editingFinished, &TFrmPostoTra::DBEdCodCNAEExit);
    on(BtnBuscaCNAE, &QPushButton::clicked, &TFrmPostoTra::BtnBuscaCNAEClick);
    // The closing date can be changed by the calendar button, by typing, or by leaving the box.
    // All three paths refresh the workplace's status.
    on(BtnDtaFinal, &QPushButton::clicked, [this] { BtnDtaSolicitPPRAClick("DtaFinal", " Final (Fechamento)"); });
    on(DBEdDtaFinal, &ui::DBEdit::editingFinished, &TFrmPostoTra::AtualizaStatusPosto);
    on(DBEdDtaFinal, &QLineEdit::textChanged, &TFrmPostoTra::AtualizaStatusPosto);
    on(BtnStatus, &QPushButton::clicked, &TFrmPostoTra::BtnStatusClick);
}

// The order of these steps matters. armado_ stays false while the record is loaded, so radio
// changes made by the load do not rewrite the document number. empresaPendenteAntes_ records
// whether the company row was already being edited before this form opened. A mark is set even
// inside a caller's transaction, so that undoing reaches back only to this form's own writes.
void TFrmPostoTra::FormShow() {
    common::Sessao& s = sessao();
    db::Table& posto = tabela();
    db::Connection& v2 = s.DBConecDBVesk2;
    armado_ = false;
    empresaPendenteAntes_ = pendente(s.Cadastros().TbClientes);
    marca_.reset();
    transacaoPropria_ = !v2.InTransaction();
    if (transacaoPropria_)
        v2.StartTransaction();
    marca_ = v2.SetMark();
    // There are three cases. A browsed record gets Tag 1 and shows its code. An inserted record
    // gets Tag 0 and a provisional code. Any other pending state, such as an edit, gets Tag 1.
    if (!pendente(posto)) {
        Tag = 1;
        EdCodPosto->setText(posto[QStringLiteral("CodPosto")].AsString());
    } else if (posto.State() == db::dsInsert) {
        Tag = 0;
        // The record holds the provisional code, so that detail rows can refer to the workplace
        // before it has a number. The box shows the sequence's current value, read here with
        // false, while gravaPostoTra reads it with true when saving.
        provisorio_ = ReservaCodigoProvisorio(s.Banco(), s.Relogio().now().time());
        posto[QStringLiteral("CodPosto")].SetAsInteger(provisorio_);
        EdCodPosto->setText(QString::number(common::NroSeqAtual(s, QStringLiteral("CodPosto"), false)));
        // The pending document is used only once. Its number is copied only when it is not empty,
        // its type is always copied, and it is then cleared so that the next form does not pick it
        // up again.
        if (s.DoctoNovo) {
            if (!s.DoctoNovo->numero.isEmpty())
                posto[QStringLiteral("NroDocto")].SetAsString(s.DoctoNovo->numero);
            posto[QStringLiteral("TipoDocto")].SetAsString(QString::number(s.DoctoNovo->tipo));
            s.DoctoNovo.reset();
        }
        // ppra is true when the company's PPRA is "0". In that case PPRATerceirizado becomes "1"
        // and PlanejOcup "0"; otherwise they become "0" and "2". PPP is copied from the company as
        // it is.
        const bool ppra = s.Cadastros().TbClientes[QStringLiteral("PPRA")].AsString() == QLatin1String("0");
        const std::pair<const char*, QString> padroes[] = {
            {"TipoPosto", QStringLiteral("0")},
            {"PPRATerceirizado", ppra ? QStringLiteral("1") : QStringLiteral("0")},
            {"PlanejOcup", ppra ? QStringLiteral("0") : QStringLiteral("2")},
            {"PPP", s.Cadastros().TbClientes[QStringLiteral("PPP")].AsString()},
            {"OcupASO", QStringLiteral("0")},
            {"ASO", QStringLiteral("0")},
            {"Status", QStringLiteral("0")},
            {"PlanejOcupBloq", QStringLiteral("1")},
        };
        for (const auto& [campo, valor] : padroes)
            posto[QString::fromLatin1(campo)].SetAsString(valor);
        posto[QStringLiteral("CodAtendente")].SetAsInteger(s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
    } else {
        Tag = 1;
        EdCodPosto->setText(posto[QStringLiteral("CodPosto")].AsString());
    }
    FormCadastro::FormShow();
    // The number shown at opening is the one verificaDocumento skips, so a number that was not
    // changed is not checked again.
    doctoAbertura_ = posto[QStringLiteral("NroDocto")].AsString();
    tipoLembrado_ = posto[QStringLiteral("TipoDocto")].AsString().toInt();
    doctoLembrado_ = doctoAbertura_;
    aplicaTipoDocto(tipoLembrado_);
    // The form is armed only after aplicaTipoDocto. From this point on, radio clicks write to the
    // record.
    armado_ = true;
    Email->AtualizaBotao();
    HomePage->AtualizaBotao();
    EdUsuario->setText(common::NomeUsuarioCod(s, posto[QStringLiteral("CodUsuario")].AsInteger()));
    EdAtendente->setText(common::NomeUsuarioCod(s, posto[QStringLiteral("CodAtendente")].AsInteger()));
    abreObs();
    // The CNAE code at opening is the baseline that SaidaCodigoCNAE and BuscaCNAE compare against
    // and update.
    cnaeAbertura_ = posto[QStringLiteral("CodCNAE")].AsString();
    mostraCNAE(cnaeAbertura_);
    AtualizaStatusPosto();
    AtualizaDatasPPRA();
    AtualizaDatasPCMSO();
    PageCPostoTra->SetActivePageIndex(0);
}

void TFrmPostoTra::montaLaudos(QWidget* pagina) {
    auto* l = new QVBoxLayout(pagina);
    // The saving first and the delete question are the list's own (the company form's reports ask the same).
    const auto botao = [this](LaudosDoPosto::Botao b) { return [this, b] { Laudos.BtnNoCliLaudoClick(b); }; };
    OutrosLaudos = std::make_unique<common::FaixaDetalhe>(
        sessao(), pagina, &DtsCliLaudo,
        common::Detalhe{.nome = QStringLiteral("CliLaudo"),
                        .colunas = {{QStringLiteral("DscLaudo"), u("Descrição"), 240},
                                    {QStringLiteral("NomeEngenh"), u("Profissional"), 170},
                                    {QStringLiteral("DtaLaudo"), u("Data"), 80},
                                    {QStringLiteral("DtaValidade"), u("Validade"), 80},
                                    {QStringLiteral("DtaEntrega"), u("Entrega"), 80},
                                    {QStringLiteral("VlrLaudo"), u("Valor"), 80}},
                        .pergunta = {}},
        common::AcoesDetalhe{botao(LaudosDoPosto::Botao::Novo), botao(LaudosDoPosto::Botao::Editar),
                             botao(LaudosDoPosto::Botao::Excluir)});
    l->addWidget(OutrosLaudos->Grade, 1);
    l->addLayout(OutrosLaudos->Botoes);
}

// The delivery receipts act as links (enabled while the programme's date is set).
void TFrmPostoTra::ligaProtocolos() {
    // Each group's receipt label is swapped for a link that has the same text and name.
    // replaceWidget returns the old layout item, which is deleted along with the old label. The
    // group's pointer is then updated, so later code reaches the link. The lambda keeps a pointer
    // to the group, which is a member of the form.
    for (GrupoDatas* g : {&PPRA, &PCMSO}) {
        QLabel* rotulo = g->LbImprProtoc;
        auto* link = new ui::LinkLabel(rotulo->text(), rotulo->parentWidget());
        link->setObjectName(rotulo->objectName());
        delete g->Grupo->layout()->replaceWidget(rotulo, link);
        delete rotulo;
        g->LbImprProtoc = link;
        on(link, &ui::LinkLabel::clicked, [this, g] { LbImprProtocPPRAClick(*g); });
    }
}

// Focus is moved away and the pending update is emitted, so that a date still being typed reaches
// the record before the receipt is printed from it.
void TFrmPostoTra::LbImprProtocPPRAClick(GrupoDatas& grupo) {
    PageCPostoTra->setFocus();
    emit DtsTabela.updateData();
    Relatorios.LbImprProtocPPRAClick(grupo.pcmso, grupo.EdDtaEnt);
}

int TFrmPostoTra::CodPostoAtual() const { return sessao().Cadastros().TbPostoTra[QStringLiteral("CodPosto")].AsInteger(); }

bool TFrmPostoTra::PostoEmEdicao() const { return pendente(sessao().Cadastros().TbPostoTra); }

// Both data sources are flushed into their records before the save. Unlike VerificaGravacao, this
// path skips the closing-date question and the document check.
void TFrmPostoTra::GravaPosto() {
    emit DtsTabela.updateData();
    emit DtsPostoObs.updateData();
    GravaPostoTra();
}

// Page 2 opens the reports for the current key pair, and page 3 enters the reports page. Only page
// 1 is reloaded below; page 0 does nothing.
void TFrmPostoTra::PageCPostoTraChange(int pagina) {
    ui::WaitCursor espera;
    if (pagina == 2) {
        Laudos.AbrePagina(tabela()[QStringLiteral("CodCli")].AsInteger(), tabela()[QStringLiteral("CodPosto")].AsInteger());
        OutrosLaudos->AtualizaBotoes();
        return;
    }
    if (pagina == 3) {
        Relatorios.EntraPagina();
        return;
    }
    if (pagina != 1)
        return;
    // The record is refreshed only while it is being browsed, so typing still in progress is not
    // thrown away.
    if (tabela().State() == db::dsBrowse)
        tabela().Refresh();
    AbreResponsaveis();
    AtualizaStatusPosto();
    AtualizaDatasPPRA();
    AtualizaDatasPCMSO();
    cnaeAbertura_ = tabela()[QStringLiteral("CodCNAE")].AsString();
    // A stored code whose description box is still empty is looked up again through the same exit
    // handler that typing uses.
    if (!cnaeAbertura_.isEmpty() && EdDescCNAE->text().isEmpty())
        DBEdCodCNAEExit();
}

// The number's label, the registration label and the input mask all come from the tipoDe entry for
// this type.
void TFrmPostoTra::aplicaTipoDocto(int tipo) {
    const TipoDocto& t = tipoDe(tipo);
    LbNroDocto->setText(u(t.numero));
    LbRG_IE->setText(u(t.registro));
    DBEdNroDocto->SetControlMask(QString::fromLatin1(t.mascara));
}

void TFrmPostoTra::RadioGTipoDoctoEnter() {
    // Coming back to the type typed before restores the number typed with it.
    tipoLembrado_ = tabela()[QStringLiteral("TipoDocto")].AsString().toInt();
    doctoLembrado_ = tabela()[QStringLiteral("NroDocto")].AsString();
}

// While the form is not armed, only the labels and the mask follow the click. Once armed, the type
// is written, and the number goes back to the one remembered for that type or to the type's zeros.
// For example, with a CPF typed, clicking CNPJ writes CNPJ's zeros, and clicking CPF again
// restores the typed CPF.
void TFrmPostoTra::RadioGTipoDoctoClick(int indice) {
    if (armado_) {
        db::Table& posto = tabela();
        if (posto.State() == db::dsBrowse)
            posto.Edit();
        posto[QStringLiteral("TipoDocto")].SetAsString(QString::number(indice));
        posto[QStringLiteral("NroDocto")].SetAsString(indice == tipoLembrado_ ? doctoLembrado_
                                                                              : QString::fromLatin1(tipoDe(indice).zeros));
    }
    aplicaTipoDocto(indice);
}

void TFrmPostoTra::mostraCNAE(const QString& codigo) {
    MostraTextosCNAE(sessao(), {EdDescCNAE, EdPctSAT, EdGrauRisco}, codigo);
}

void TFrmPostoTra::DBEdCodCNAEExit() {
    const QString codigo = SaidaCodigoCNAE(sessao(), tabela(), DBEdCodCNAE, {EdDescCNAE, EdPctSAT, EdGrauRisco},
                                           cnaeAbertura_, u("código não encontrado. Favor digitar novamente!"));
    if (!codigo.isEmpty())
        mostraCNAE(codigo);
}

void TFrmPostoTra::BtnBuscaCNAEClick() {
    if (BuscaCNAE(sessao(), tabela(), cnaeAbertura_, u("C.N.A.E")))
        mostraCNAE(cnaeAbertura_);
}

// The calendar writes the chosen date into the named field, putting the workplace in edit first if
// needed. Only DtaFinal affects the status, so only that field refreshes it.
void TFrmPostoTra::BtnDtaSolicitPPRAClick(const char* campo, const char* sufixo) {
    db::Table& posto = tabela();
    if (posto.State() == db::dsBrowse)
        posto.Edit();
    common::PedeDataCampo(context(), sessao().Relogio(), posto[QString::fromLatin1(campo)], u(sufixo));
    if (QLatin1String(campo) == QLatin1String("DtaFinal"))
        AtualizaStatusPosto();
}

// The check is skipped when there are no digits, when the digits equal the type's zeros, or when
// the number has not changed since the form opened. CPF (type 0) and CNPJ (type 1) are validated.
// Any other type, including CEI, passes without a check.
void TFrmPostoTra::verificaDocumento() {
    common::Sessao& s = sessao();
    db::Table& posto = tabela();
    const int tipo = posto[QStringLiteral("TipoDocto")].AsString().toInt();
    const QString numero = common::SoNumeros(posto[QStringLiteral("NroDocto")].AsString());
    if (numero.isEmpty() || numero == QLatin1String(tipoDe(tipo).zeros) ||
        posto[QStringLiteral("NroDocto")].AsString() == doctoAbertura_)
        return;
    if (tipo == 0 && !s.Msg().ValidaCPF(numero))
        throw ui::Abort();
    if (tipo == 1 && !s.Msg().ValidaCNPJ(numero))
        throw ui::Abort();
}

// A discard error marks the form as discarded and is then passed on unchanged to the caller.
void TFrmPostoTra::GravaPostoTra() {
    try {
        gravaPostoTra();
    } catch (const common::ErroDescarte&) {
        descartado();
        throw;
    }
}

// The disk refused the commit of the form's unit (the company's post): nothing of it was saved, and the
// workplace shown may not exist at all. After the one message the form closes as cancelled, never as confirmed.
void TFrmPostoTra::descartado() {
    // With transacaoPropria_ false, neither BtnOkClick nor desfazProprio will commit or roll back
    // the connection after this point.
    descartado_ = true;
    transacaoPropria_ = false;
    SetModalResult(mrCancel);
}

// When the name is empty, focus goes to the name field and the user is told through
// MsgAbortaUsuario.
void TFrmPostoTra::gravaPostoTra() {
    common::Sessao& s = sessao();
    db::Table& posto = tabela();
    if (posto[QStringLiteral("Nome")].AsString().trimmed().isEmpty()) {
        DBEdNome->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Nome da Empresa."));
    }
    // Only a workplace that has not been numbered yet takes a number. Tag then becomes 1, so a
    // second save in the same form does not take another one.
    if (Tag == 0) {
        const int numero = common::NroSeqAtual(s, QStringLiteral("CodPosto"), true);
        const int cli = posto[QStringLiteral("CodCli")].AsInteger();
        // A dialog may have posted the new workplace already, under its provisional code: it takes its number too.
        if (!pendente(posto) && posto[QStringLiteral("CodPosto")].AsInteger() == provisorio_)
            posto.Edit();
        // The workplace, its notes, responsibles and reports being typed, and every row stored meanwhile under the
        // provisional code (whatever wrote it), moved inside the workplace's transaction.
        RenumeraPosto(s.DBConecDBVesk2, {&posto, &TbPostoObs, &TbPosEngRe, &TbCliLaudo}, cli, provisorio_, numero);
        EdCodPosto->setText(QString::number(numero));
        Tag = 1;
    }
    // A note left blank is not stored. A new blank note is simply dropped, while an existing note
    // whose text was cleared (dsEdit) is deleted. Any other note is posted.
    if (pendente(TbPostoObs)) {
        if (TbPostoObs[QStringLiteral("Obs")].AsString().trimmed().isEmpty()) {
            const bool existia = TbPostoObs.State() == db::dsEdit;
            TbPostoObs.Cancel();
            if (existia)
                TbPostoObs.Delete();
        } else {
            TbPostoObs.Post();
        }
    }
    // The user stamp is set before the post, so that the post stores it.
    posto[QStringLiteral("CodUsuario")].SetAsInteger(s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
    if (pendente(posto))
        posto.Post();
    // The notes are limited again, because the workplace may have just moved from its provisional
    // code to its number.
    abreObs();
    if (pendente(s.Cadastros().TbClientes))
        s.Cadastros().TbClientes.Post();
    retomaTransacao();
}

// The company's post commits its connection: what the form does after a save step (a report, a responsible)
// runs in a transaction of the form's own again, so that "C&ancelar" still undoes it.
void TFrmPostoTra::retomaTransacao() {
    // No transaction is started when one is already running, whether it belongs to the caller or
    // to the form.
    db::Connection& v2 = sessao().DBConecDBVesk2;
    // A form closing after its unit was discarded begins nothing more.
    if (descartado_ || v2.InTransaction())
        return;
    v2.StartTransaction();
    transacaoPropria_ = true;
    // The company row has now been posted. Typing on it from here on is this form's own, so
    // desfazProprio may cancel it.
    empresaPendenteAntes_ = false;
    marca_ = v2.SetMark();
}

// The save runs only when there is something to save: a pending record, or a row that is still
// under its provisional code.
void TFrmPostoTra::BtnOkClick() {
    db::Table& posto = tabela();
    // A new workplace a dialog posted under its provisional code is saved too: its save gives it its number.
    if (pendente(posto) || (!Numerado() && posto[QStringLiteral("CodPosto")].AsInteger() == provisorio_)) {
        emit DtsTabela.updateData();
        emit DtsPostoObs.updateData();
        VerificaGravacao();
    }
    db::Connection& v2 = sessao().DBConecDBVesk2;
    // Only a transaction the form opened itself is committed. A caller's transaction stays open
    // for the caller. If the commit fails, the form is marked discarded and mrOk is never set.
    if (transacaoPropria_ && v2.InTransaction()) {
        try {
            v2.Commit();
        } catch (const db::EngineError& e) {
            descartado();
            throw common::AlteracoesDescartadas(e);
        }
    }
    transacaoPropria_ = false;
    SetModalResult(mrOk);
}

// Nothing happens unless the form owns the transaction. If it does, the transaction is committed,
// and a new transaction and mark are started at once, so that later work can still be undone by
// cancelling.
void TFrmPostoTra::ConfirmaTransacaoPropria() {
    db::Connection& v2 = sessao().DBConecDBVesk2;
    if (!transacaoPropria_)
        return;
    if (v2.InTransaction()) {
        try {
            v2.Commit();
        } catch (const db::EngineError& e) {
            throw common::AlteracoesDescartadas(e);
        }
    }
    v2.StartTransaction();
    marca_ = v2.SetMark();
}

// A closing date together with Status "0" means the workplace has not been closed, so the user
// must confirm before the save goes on. The document check comes before the save, so an invalid
// number stops the save before anything is posted.
void TFrmPostoTra::VerificaGravacao() {
    common::Sessao& s = sessao();
    db::Table& posto = tabela();
    if (posto[QStringLiteral("Nome")].AsString().trimmed().isEmpty()) {
        DBEdNome->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Nome da Empresa."));
    }
    if (!posto[QStringLiteral("DtaFinal")].IsNull() && posto[QStringLiteral("Status")].AsString() == QLatin1String("0") &&
        !s.Msg().PerguntaUsuario(u("foi informada a Data Final do Fechamento do Posto de Trabalho, porem não foi "
                                   "confirmado o fechamento do mesmo. Deseja realmente prosseguir?")))
        throw ui::Abort();
    verificaDocumento();
    GravaPostoTra();  // posts the workplace: the base finds nothing left to post
}

// Back to where the form found things: the workplace's and its notes' pending typing dropped, what the form
// wrote since it opened undone, and the company row cancelled only when this form put it in edit.
void TFrmPostoTra::desfazProprio() {
    // The detail tables' pending rows are cancelled first, then the workplace's. The company row
    // is cancelled only when it was not already pending before this form opened.
    common::Sessao& s = sessao();
    db::Table& posto = tabela();
    if (TbPostoObs.Active() && pendente(TbPostoObs))
        TbPostoObs.Cancel();
    if (TbPosEngRe.Active() && pendente(TbPosEngRe))
        TbPosEngRe.Cancel();
    if (TbCliLaudo.Active() && pendente(TbCliLaudo))
        TbCliLaudo.Cancel();
    if (pendente(posto))
        posto.Cancel();
    db::Table& empresa = s.Cadastros().TbClientes;
    if (!empresaPendenteAntes_)
        cancelaEdicaoEmpresa();
    db::Connection& v2 = s.DBConecDBVesk2;
    // A refused undo still ends it (owed by the connection): the tables are read again before it is told.
    std::optional<db::EngineError> recusa;
    // An owned transaction is rolled back as a whole. Inside a caller's transaction, only the work
    // after the mark is undone.
    try {
        if (v2.InTransaction()) {
            if (transacaoPropria_)
                v2.Rollback();
            else if (marca_)
                v2.RollbackToMark(*marca_);
        }
    } catch (const db::EngineError& e) {
        recusa = e;
    }
    transacaoPropria_ = false;
    // Only tables that are open and being browsed are refreshed, so that they show what the
    // rollback left behind.
    for (db::Table* t : {&posto, &empresa})
        if (t->Active() && t->State() == db::dsBrowse)
            t->Refresh();
    if (recusa)
        throw *recusa;
}

// Only the company row's typing goes here: what was written is undone by the caller's rollback to its mark, and
// a caller's work in the same transaction stays.
void TFrmPostoTra::cancelaEdicaoEmpresa() {
    // The company's AfterCancel handler is removed while the cancel runs, and the scope guard puts
    // it back even if the cancel throws.
    db::Table& empresa = sessao().Cadastros().TbClientes;
    if (!pendente(empresa))
        return;
    const auto aposCancelar = empresa.AfterCancel;
    empresa.AfterCancel = nullptr;
    const auto volta = qScopeGuard([&] { empresa.AfterCancel = aposCancelar; });
    empresa.Cancel();
}

void TFrmPostoTra::FormClose() {
    // An undo the disk refuses is owed by the connection and made once there is room: the cancel stands, the form
    // closes all the same and says so once, after its tables are closed.
    std::optional<common::ErroDescarte> recusa;
    // Any close other than OK undoes the form's work. An engine error is turned into a discard
    // error and held until the tables are closed, while any other error is only logged.
    if (ModalResult() != mrOk) {
        try {
            desfazProprio();
        } catch (const db::EngineError& e) {
            recusa = common::AlteracoesDescartadas(e);
        } catch (...) {
            os::logSwallowed("undoing the workplace's own rows on close");
        }
    }
    FormCadastro::FormClose();
    try {
        Laudos.FechaPagina();
    } catch (...) {
        os::logSwallowed("closing the workplace's reports page");
    }
    // Each detail table is cancelled and closed in its own try block, so one failure does not
    // leave the other tables open.
    for (db::DataSet* t : std::initializer_list<db::DataSet*>{&TbPostoObs, &TbPosEngRe, &QryPosEngRe, &TbCliLaudo, &TbEngenhAux}) {
        try {
            if (t->Active() && pendente(*t))
                t->Cancel();
            t->Close();
        } catch (...) {
            os::logSwallowed("closing the workplace's detail tables");
        }
    }
    if (recusa)
        throw *recusa;
}

}  // namespace registers
