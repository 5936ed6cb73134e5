/*
 * Edits one absence of an employee, which is the current row of the session's attendance table
 * TbAbsentei, together with two detail tables linked to it by CodAbsenteismo: the observation
 * (AbsentAd) and the diseases by CID-10 (AbsenCID). FormCreate builds the header, the absence
 * fields and two pages, and FormShow opens the tables, numbers and fills an absence that arrives
 * in insert, and fills the descriptions. Any change to a detail first puts the absence in edit, so
 * both are saved or dropped together. GravaAbsenteismo checks the dates, keeps or drops the
 * observation, sets the employee's Afastado flag and posts the absence; it runs from Confirma and,
 * after the user agrees, before the CAT window opens. FormClose cancels what is pending and
 * settles the employee's edit only when the window hangs from the reception.
 */
#include "care/UAbsenteismo.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "care/LigacaoTemporaria.h"
#include "care/regras/BlocoAtendimento.h"
#include "care/regras/ExamesAtendimento.h"
#include "care/regras/NexoNTEP.h"
#include "care/regras/PremissasAtendimento.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/CID10.h"
#include "common/CadastroAcao.h"
#include "common/CampoBusca.h"
#include "common/EngineHelpers.h"
#include "common/EventoEncadeado.h"
#include "common/FabricasFormularios.h"
#include "common/FormularioPorNome.h"
#include "common/FormulariosAbertos.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/PadroesNovo.h"
#include "common/Permissoes.h"
#include "common/Premissa.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/TabelaEmprestada.h"
#include "common/TextHelpers.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

namespace {

using common::u;

// True only while the data set is open and in insert or edit, so the posts and cancels below are
// never called on a closed or browsing table.
bool ausenciaPendente(const db::DataSet& ds) {
    return ds.Active() && (ds.State() == db::dsInsert || ds.State() == db::dsEdit);
}

}  // namespace

// Only the two detail tables belong to the form; the absence is the session's attendance table,
// shared with the window below, so what is posted or cancelled here is seen there.
TFrmAbsenteismo::TFrmAbsenteismo(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmAbsenteismo")),
      TbAbsentAd(&sessao.DBConecDBVesk),
      TbAbsenCID(&sessao.DBConecDBVesk),
      DtsAbsentei(&sessao.Atendimento().TbAbsentei),
      DtsAbsentAd(&TbAbsentAd),
      DtsAbsenCID(&TbAbsenCID),
      sessao_(sessao) {
    // Both details get the same setup: a name, a file, the master link on CodAbsenteismo and the
    // same events.
    const struct {
        db::Table& tabela;
        const char* nome;
        const char* arquivo;
    } detalhes[] = {{TbAbsentAd, "TbAbsentAd", "AbsentAd"}, {TbAbsenCID, "TbAbsenCID", "AbsenCID"}};
    for (const auto& d : detalhes) {
        d.tabela.Name = QString::fromLatin1(d.nome);
        d.tabela.SetTableName(QString::fromLatin1(d.arquivo));
        d.tabela.SetMasterSource(&DtsAbsentei);
        d.tabela.SetMasterFields(QStringLiteral("CodAbsenteismo"));
        // A change of the observation or of the diseases puts the absence in edit first, so it is saved or
        // discarded with it.
        d.tabela.BeforeInsert = d.tabela.BeforeEdit = d.tabela.BeforeDelete = [this](db::DataSet&) {
            common::MestreEmEdicao(ausencia());
        };
        d.tabela.AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    }
    // These fields are not stored; OnCalcFields fills them per row, within widths of 50, 3 and 50.
    TbAbsenCID.AddCalcField(QStringLiteral("DESCR"), db::FieldType::Text, 50);
    TbAbsenCID.AddCalcField(QStringLiteral("DscNexo"), db::FieldType::Text, 3);
    TbAbsenCID.AddCalcField(QStringLiteral("Usuario"), db::FieldType::Text, 50);
    TbAbsenCID.OnCalcFields = [this](db::DataSet& ds) {
        // With no CID10 row the query result is empty and the description becomes an empty string.
        ds[QStringLiteral("DESCR")].SetAsString(
            sessao_.Banco()
                .select(QStringLiteral("SELECT DESCR FROM CID10 WHERE CID10 = ?"), {ds[QStringLiteral("CID10")].AsString()})
                .rows.value(0)
                .value(0)
                .toString());
        // Nexo "0" shows as "Sim" and any other value, empty included, as "Não"; the grid's row
        // colour uses the same test.
        ds[QStringLiteral("DscNexo")].SetAsString(
            ds[QStringLiteral("Nexo")].AsString() == QLatin1String("0") ? QStringLiteral("Sim") : u("Não"));
        ds[QStringLiteral("Usuario")].SetAsString(
            common::NomeUsuarioCod(sessao_, ds[QStringLiteral("CodUsuario")].AsInteger()));
    };
}

TFrmAbsenteismo::~TFrmAbsenteismo() = default;

db::Table& TFrmAbsenteismo::ausencia() const { return sessao_.Atendimento().TbAbsentei; }

void TFrmAbsenteismo::FormCreate() {
    SetCaption(u("Vesk - Controle Absenteísmo"));
    // The controls are made from the fields of the open tables.
    if (!ausencia().Active())
        ausencia().Open();
    TbAbsentAd.Open();
    auto* layout = new QVBoxLayout(this);
    auto* cabecalho = new QWidget(this);
    montaCabecalho(cabecalho);
    layout->addWidget(cabecalho);
    auto* dados = new QWidget(this);
    montaAbsenteismo(dados);
    layout->addWidget(dados);
    PageCAbsenteismo = new ui::PageControl(this);
    PageCAbsenteismo->setObjectName(QStringLiteral("PageCAbsenteismo"));
    montaPaginas(PageCAbsenteismo);
    layout->addWidget(PageCAbsenteismo, 1);
    auto* botoes = new QHBoxLayout;
    BtnEmitirCAT = ui::namedButton(u("Emitir CAT"), QStringLiteral("BtnEmitirCAT"), this);
    BtnOk = ui::namedButton(u("&Confirma"), QStringLiteral("BtnOk"), this);
    BtnCancelar = ui::namedButton(u("C&ancelar"), QStringLiteral("BtnCancelar"), this);
    botoes->addWidget(BtnEmitirCAT);
    botoes->addStretch(1);
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    layout->addLayout(botoes);
    on(BtnEmitirCAT, &QPushButton::clicked, &TFrmAbsenteismo::BtnEmitirCATClick);
    on(BtnOk, &QPushButton::clicked, &TFrmAbsenteismo::BtnOkClick);
    // Cancel only closes; FormCloseQuery then asks before unsaved changes are lost.
    on(BtnCancelar, &QPushButton::clicked, [this] { Close(); });
}

void TFrmAbsenteismo::montaCabecalho(QWidget* pai) {
    // The header's displays are filled by hand in mostraCabecalho; only the sector and function
    // codes are bound fields, and both are read-only.
    ui::ControlBuilder b(pai, &DtsAbsentei);
    EdNomeEmpresa = b.display(QStringLiteral("EdNomeEmpresa"), QStringLiteral("Empresa")).span(3);
    EdNroDocto = b.display(QStringLiteral("EdNroDocto"), u("Nº do CNPJ"));
    b.row();
    EdNomeFunciona = b.display(QStringLiteral("EdNomeFunciona"), u("Funcionário")).span(3);
    EdNroRG = b.display(QStringLiteral("EdNroRG"), QStringLiteral("RG"));
    EdIdade = b.display(QStringLiteral("EdIdade"), QStringLiteral("Anos/m")).width(4);
    EdMeses = b.display(QStringLiteral("EdMeses")).width(4).packed();
    b.row();
    DBEdCodSetor = b.field(QStringLiteral("CodSetor"), QStringLiteral("DBEdCodSetor"))
                       .label(QStringLiteral("Setor"))
                       .readOnly()
                       .width(6)
                       .as<ui::DBEdit>();
    EdDscSetor = b.display(QStringLiteral("EdDscSetor")).beside().span(2);
    DBEdCodFuncao = b.field(QStringLiteral("CodFuncao"), QStringLiteral("DBEdCodFuncao"))
                        .label(u("Função"))
                        .readOnly()
                        .width(6)
                        .as<ui::DBEdit>();
    EdDscFuncao = b.display(QStringLiteral("EdDscFuncao")).beside().span(2);
}

void TFrmAbsenteismo::montaAbsenteismo(QWidget* pai) {
    common::Sessao& s = sessao_;
    ui::ControlBuilder b(pai, &DtsAbsentei);
    // The radio stores "0" or "1" in TipoAbsenteismo; a new absence starts at "0".
    DBRadioGTipoAbsenteismo = b.radio(QStringLiteral("TipoAbsenteismo"), QStringLiteral("DBRadioGTipoAbsenteismo"),
                                      QStringLiteral("Natureza"), {QStringLiteral("Vovezedezir"), u("Assistencial")},
                                      {QStringLiteral("0"), QStringLiteral("1")});
    b.row();
    // Pairs the code field, its description and a search over TbAbseTipo; FormShow calls Mostra to
    // fill the description of a stored code.
    TipoAbsenteismo = std::make_unique<common::CampoBusca>(
        s, b, QStringLiteral("CodTipoAbsenteismo"), u("Tipo de Absenteísmo"),
        common::NomesBusca{QStringLiteral("DBEdCodTipoAbsenteismo"), QStringLiteral("EdDscTipoAbsenteismo"),
                           QStringLiteral("BtnBuscaTipoAbsenteismo")},
        common::TabelaBusca{s.Catalogos().TbAbseTipo, QStringLiteral("CodTipoAbsenteismo"), QStringLiteral("Descricao"),
                            u("Tipo de Absenteísmo"), 84});
    b.row();
    DBEdDtaSaida = b.field(QStringLiteral("DtaSaida"), QStringLiteral("DBEdDtaSaida")).label(u("Data da Saída"))
                       .as<ui::DBEdit>();
    BtnCalendSaida = b.button(QStringLiteral("Calend"), QStringLiteral("BtnCalendSaida")).packed();
    DBEdHoraSaida = b.field(QStringLiteral("HoraSaida"), QStringLiteral("DBEdHoraSaida")).label(u("Hora Saída"))
                        .as<ui::DBEdit>();
    DBEdDtaPrevRetorno = b.field(QStringLiteral("DtaPrevRetorno"), QStringLiteral("DBEdDtaPrevRetorno"))
                             .label(u("Data Prevista do Retorno"))
                             .as<ui::DBEdit>();
    BtnCalendPrevRetorno = b.button(QStringLiteral("Calend"), QStringLiteral("BtnCalendPrevRetorno")).packed();
    b.row();
    DBEdDtaRetorno = b.field(QStringLiteral("DtaRetorno"), QStringLiteral("DBEdDtaRetorno")).label(u("Data do Retorno"))
                         .as<ui::DBEdit>();
    BtnCalendRetorno = b.button(QStringLiteral("Calend"), QStringLiteral("BtnCalendRetorno")).packed();
    DBEdHoraRetorno = b.field(QStringLiteral("HoraRetorno"), QStringLiteral("DBEdHoraRetorno"))
                          .label(u("Hora Retorno"))
                          .as<ui::DBEdit>();
    DBEdDiasAusente = b.field(QStringLiteral("DiasAusente"), QStringLiteral("DBEdDiasAusente"))
                          .label(u("Total de Dias Ausente"))
                          .width(6)
                          .as<ui::DBEdit>();
    DBEdHorasAusente = b.field(QStringLiteral("HorasAusente"), QStringLiteral("DBEdHorasAusente"))
                           .label(u("Total Horas Ausente"))
                           .width(8)
                           .as<ui::DBEdit>();
    // The hours are shown through the "##0.00" format set in FormShow and are typed with a decimal
    // comma.
    DBEdHorasAusente->SetShowDisplayText(true);
    DBEdHorasAusente->DecimalComma = true;
    b.row();
    DBEdDtaAtestado = b.field(QStringLiteral("DtaAtestado"), QStringLiteral("DBEdDtaAtestado"))
                          .label(u("Data do Atestado"))
                          .as<ui::DBEdit>();
    BtnCalendAtestado = b.button(QStringLiteral("Calend"), QStringLiteral("BtnCalendAtestado")).packed();
    DBEdCodMedico = b.field(QStringLiteral("CodMedico"), QStringLiteral("DBEdCodMedico")).label(u("Médico")).width(6)
                        .as<ui::DBEdit>();
    EdDscMedico = b.display(QStringLiteral("EdDscMedico")).beside().span(2);
    BtnBuscaMedico = b.button(QStringLiteral("Busca"), QStringLiteral("BtnBuscaMedico")).beside();
    b.row();
    // A new absence starts all three flags at "1".
    b.check(QStringLiteral("AtestadoExterno"), QStringLiteral("DBCheckBAtestadoExterno"), u("Atestado Externo"),
            QStringLiteral("0"), QStringLiteral("1"));
    b.check(QStringLiteral("AfastadoDefinitivo"), QStringLiteral("DBCheckBAfastadoDefinitivo"),
            u("Afastamento Definitivo"), QStringLiteral("0"), QStringLiteral("1"));
    b.check(QStringLiteral("Abonado"), QStringLiteral("DBCheckBAbonado"), u("Afastamento Abonado"), QStringLiteral("0"),
            QStringLiteral("1"));

    // Leaving the code field looks the doctor up by code and the button searches by name; both
    // fill EdDscMedico.
    on(DBEdCodMedico, &ui::DBEdit::editingFinished, &TFrmAbsenteismo::DBEdCodMedicoExit);
    on(BtnBuscaMedico, &QPushButton::clicked, &TFrmAbsenteismo::BtnBuscaMedicoClick);
    // Each calendar button names the date field it sets and the suffix of the prompt's title.
    on(BtnCalendSaida, &QPushButton::clicked, [this] { BtnCalendClick("DtaSaida", " da Saída"); });
    on(BtnCalendPrevRetorno, &QPushButton::clicked,
       [this] { BtnCalendClick("DtaPrevRetorno", " Prevista do Retorno"); });
    on(BtnCalendRetorno, &QPushButton::clicked, [this] { BtnCalendClick("DtaRetorno", " do Retorno"); });
    on(BtnCalendAtestado, &QPushButton::clicked, [this] { BtnCalendClick("DtaAtestado", " do Atestado"); });
}

// Works on PageCAbsenteismo directly, so FormCreate must create and assign it before calling this.
void TFrmAbsenteismo::montaPaginas(QWidget*) {
    QWidget* doencas = PageCAbsenteismo->AddPage(u("Doenças Caracterizadas "));
    ui::ControlBuilder d(doencas);
    DBGridAbsenCID = d.dataGrid(QStringLiteral("DBGridAbsenCID"), &DtsAbsenCID,
                                {{QStringLiteral("CID10"), u("Código"), 70},
                                 {QStringLiteral("DESCR"), u("Descrição"), 320},
                                 {QStringLiteral("DscNexo"), QStringLiteral("Nexo"), 50},
                                 {QStringLiteral("Usuario"), u("Usuário"), 140}})
                         .span(-1)
                         .stretch();
    d.row();
    BtnNovoCID = d.button(u("&Novo"), QStringLiteral("BtnNovoCID"));
    BtnExcluiCID = d.button(u("E&xcluir"), QStringLiteral("BtnExcluiCID")).packed();
    // Diseases with a nexus confirmed are painted aqua.
    DBGridAbsenCID->SetOnDrawRow([this]() -> ui::DataSetModel::RowStyle {
        return {TbAbsenCID[QStringLiteral("Nexo")].AsString() == QLatin1String("0") ? QColor(Qt::cyan) : QColor(),
                false};
    });
    // One handler serves both buttons; the flag picks insert or delete.
    on(BtnNovoCID, &QPushButton::clicked, [this] { BtnNoCIDClick(true); });
    on(BtnExcluiCID, &QPushButton::clicked, [this] { BtnNoCIDClick(false); });

    QWidget* info = PageCAbsenteismo->AddPage(u("Informações Complementares"));
    ui::ControlBuilder o(info, &DtsAbsentAd);
    // This page is bound to DtsAbsentAd, so typing here starts an edit or insert of TbAbsentAd
    // and, through its Before events, puts the absence in edit too.
    DBMemoObs = o.field(QStringLiteral("Obs"), QStringLiteral("DBMemoObs"))
                    .label(u("Informações Complementares"))
                    .span(-1)
                    .stretch()
                    .as<ui::DBMemo>();
    o.row();
    EdUsuario = o.display(QStringLiteral("EdUsuario"), u("Usuário")).span(2);
    EdCadastro = o.display(QStringLiteral("EdCadastro"), QStringLiteral("Cadastro"));
}

void TFrmAbsenteismo::FormShow() {
    ui::WaitCursor espera;
    db::Table& aus = ausencia();
    if (!aus.Active())
        aus.Open();
    // Four digits before the point allow values up to 9999.99 to be shown with two decimals.
    aus[QStringLiteral("HorasAusente")].SetDisplayFormat(QStringLiteral("##0.00"));
    // Remembered because GravaAbsenteismo sets the Afastado flag after the absence has already
    // been posted and its state no longer tells.
    novaNaAbertura_ = aus.State() == db::dsInsert;
    if (novaNaAbertura_)
        novaAusencia();
    else
        SetCaption(Caption() + u(" - Visualizando Registro"));
    // True when the absence already had a return date on opening; GravaAbsenteismo then leaves the
    // employee's flag alone.
    retornoNaAbertura_ = !aus[QStringLiteral("DtaRetorno")].IsNull();
    mostraCabecalho();
    TipoAbsenteismo->Mostra();
    const QString medico = aus[QStringLiteral("CodMedico")].AsString();
    // The doctor's name is read only when there is a code; a code of no doctor gives an empty
    // name.
    EdDscMedico->setText(medico.isEmpty() ? QString()
                                          : sessao_.Banco()
                                                .select(QStringLiteral("SELECT Nome FROM Usuarios WHERE TipoUsuario = "
                                                                       "'M' AND CodUsuario = ?"),
                                                        {aus[QStringLiteral("CodMedico")].AsInteger()})
                                                .rows.value(0)
                                                .value(0)
                                                .toString());
    TbAbsentAd.Open();
    TbAbsenCID.Open();
    // Codes are stored without the point ("M545" shows "M54.5").
    TbAbsenCID[QStringLiteral("CID10")].OnGetText = [](db::Field& campo, QString& texto, bool) {
        texto = common::CID10Mostrado(campo.AsString());
    };
    // Delete is enabled only while the disease list has rows; every insert and delete below calls
    // this again.
    atualizaBotaoCID();
    PageCAbsenteismo->SetActivePageIndex(0);
}

// Called only when the absence arrived in insert; if numbering fails it cancels the insert, closes
// with mrCancel and throws Abort, so FormShow stops there.
void TFrmAbsenteismo::novaAusencia() {
    common::Sessao& s = sessao_;
    db::Table& aus = ausencia();
    bool numerada = false;
    try {
        // An Abort from numbering is swallowed, so a thrown failure and a false result take the
        // same path.
        numerada = common::GeraNroSeq(s, aus, QStringLiteral("CodAbsenteismo"));
    } catch (const ui::Abort&) {
    }
    if (!numerada) {
        // Without a number nothing is left in insert for the caller to save.
        aus.Cancel();
        SetModalResult(mrCancel);
        throw ui::Abort();
    }
    const os::Clock& relogio = s.Relogio();
    aus[QStringLiteral("CodPosto")].SetAsInteger(0);
    aus[QStringLiteral("TipoAbsenteismo")].SetAsString(QStringLiteral("0"));
    aus[QStringLiteral("DtaSaida")].SetAsDate(relogio.today());
    // With the attendance window open, the attendance, sector, function and examining doctor come
    // from its current exam; otherwise only the sector and function come from the employee and the
    // doctor stays empty.
    if (s.Formularios().exists(QStringLiteral("FrmAtend"))) {
        const db::Table& atend = s.Atendimento().TbExameCli;
        aus[QStringLiteral("CodAtend")].SetValue(atend[QStringLiteral("CodAtend")].Value());
        aus[QStringLiteral("CodSetor")].SetValue(atend[QStringLiteral("CodSetor")].Value());
        aus[QStringLiteral("CodFuncao")].SetValue(atend[QStringLiteral("CodFuncao")].Value());
        aus[QStringLiteral("CodMedico")].SetValue(atend[QStringLiteral("CodMedExam")].Value());
    } else {
        const db::Table& fun = s.Cadastros().TbFunciona;
        aus[QStringLiteral("CodSetor")].SetValue(fun[QStringLiteral("CodSetor")].Value());
        aus[QStringLiteral("CodFuncao")].SetValue(fun[QStringLiteral("CodFuncao")].Value());
    }
    // Both times start at midnight and the hours at zero, so a new absence starts with nothing
    // counted.
    aus[QStringLiteral("HoraSaida")].SetValue(QTime(0, 0));
    aus[QStringLiteral("HoraRetorno")].SetValue(QTime(0, 0));
    aus[QStringLiteral("HorasAusente")].SetAsFloat(0);
    for (const char* c : {"AtestadoExterno", "AfastadoDefinitivo", "Abonado"})
        aus[QString::fromLatin1(c)].SetAsString(QStringLiteral("1"));
    aus[QStringLiteral("Status")].SetAsString(QStringLiteral("0"));
    // Fills the registration date and user, shown later in EdCadastro and EdUsuario.
    common::AplicaPadroes(s, aus, {.dtaCad = true, .usuario = true});
    SetCaption(Caption() + u(" - Incluindo Novo Registro"));
}

void TFrmAbsenteismo::mostraCabecalho() {
    common::Sessao& s = sessao_;
    const db::Table& cli = s.Cadastros().TbClientes;
    const db::Table& fun = s.Cadastros().TbFunciona;
    const db::Table& aus = ausencia();
    EdNomeEmpresa->setText(cli[QStringLiteral("Nome")].AsString());
    const QString doc = cli[QStringLiteral("NroDocto")].AsString();
    // TipoDocto "0" gets the 11-digit mask and any other type the 14-digit one; for example
    // "12345678901" shows as "123.456.789-01".
    EdNroDocto->setText(cli[QStringLiteral("TipoDocto")].AsString() == QLatin1String("0")
                            ? db::formatMaskText(QStringLiteral("999.999.999-99;0; "), doc)
                            : db::formatMaskText(QStringLiteral("99.999.999/9999-99;0; "), doc));
    EdNomeFunciona->setText(fun[QStringLiteral("Nome")].AsString());
    EdNroRG->setText(fun[QStringLiteral("NroRG")].AsString());
    // Cleared first so a missing birth date or leaving date leaves them blank.
    EdIdade->clear();
    EdMeses->clear();
    const QDate saida = aus[QStringLiteral("DtaSaida")].AsDate();
    // The age is taken at the leaving date, not today.
    if (!fun[QStringLiteral("DtaNasc")].IsNull() && saida.isValid()) {
        // The window's own copy: the attendance beneath keeps the age it shows.
        EstadoExamesAtendimento idade;
        try {
            CalculaIdadeFuncionario(s, idade, saida);
        } catch (const ui::Abort&) {
            // its message was shown; the header goes on without the age
        }
        // Months are shown only when a year count was computed.
        if (idade.IdadeAnos) {
            EdIdade->setText(QString::number(*idade.IdadeAnos));
            EdMeses->setText(QString::number(idade.IdadeMeses));
        }
    }
    // Table and field names are literals from the two calls below; a null code, or a code with no
    // row, gives an empty description.
    const auto descricao = [&s, &aus](const char* tabela, const char* campo) {
        if (aus[QString::fromLatin1(campo)].IsNull())
            return QString();
        return s.Banco()
            .select(QStringLiteral("SELECT Descricao FROM ") + QString::fromLatin1(tabela) + QStringLiteral(" WHERE ") +
                        QString::fromLatin1(campo) + QStringLiteral(" = ?"),
                    {aus[QString::fromLatin1(campo)].AsInteger()})
            .rows.value(0)
            .value(0)
            .toString();
    };
    EdDscSetor->setText(descricao("SETORES", "CodSetor"));
    EdDscFuncao->setText(descricao("FUNCOES", "CodFuncao"));
    EdUsuario->setText(common::NomeUsuarioCod(s, aus[QStringLiteral("CodUsuario")].AsInteger()));
    EdCadastro->setText(aus[QStringLiteral("DtaCad")].DisplayText());
}

void TFrmAbsenteismo::atualizaBotaoCID() { BtnExcluiCID->setEnabled(TbAbsenCID.Active() && !TbAbsenCID.IsEmpty()); }

// An empty code clears the name without a lookup; otherwise the code is bound to :CODIGO and only
// a user of type 'M' matches.
void TFrmAbsenteismo::DBEdCodMedicoExit() {
    const QString codigo = DBEdCodMedico->text().trimmed();
    if (codigo.isEmpty()) {
        EdDscMedico->clear();
        return;
    }
    common::BuscaCodigoSQL(
        sessao_, ausencia(),
        QStringLiteral("SELECT CodUsuario, Nome FROM Usuarios WHERE TipoUsuario = 'M' AND CodUsuario = :CODIGO"), codigo,
        QStringLiteral("Nome"), DBEdCodMedico, nullptr, EdDscMedico);
}

void TFrmAbsenteismo::BtnBuscaMedicoClick() {
    db::Table& usuarios = sessao_.TbUsuarios;
    common::TabelaEmprestada emprestada(usuarios);
    // The session's users table is narrowed to active doctors while emprestada is alive.
    usuarios.SetFilter(QStringLiteral("TipoUsuario = 'M' and Status = 'N'"));
    usuarios.SetFiltered(true);
    // The pick is taken only when the search returns 1; any other result leaves the absence
    // untouched.
    if (common::PesquisaTabela(sessao_, usuarios, 0, u("Médicos"), QStringLiteral("Nome"),
                               QStringLiteral("CodUsuario")) != 1)
        return;
    // The absence is put in edit before its doctor is set, so the change is saved or discarded
    // with it.
    common::MestreEmEdicao(ausencia());
    ausencia()[QStringLiteral("CodMedico")].SetValue(usuarios[QStringLiteral("CodUsuario")].Value());
    EdDscMedico->setText(usuarios[QStringLiteral("Nome")].AsString());
}

void TFrmAbsenteismo::BtnCalendClick(const char* campo, const char* sufixo) {
    common::MestreEmEdicao(ausencia());
    db::Field& data = ausencia()[QString::fromLatin1(campo)];
    common::PedeDataCampo(sessao_.Contexto(), sessao_.Relogio(), data, u(sufixo));
}

void TFrmAbsenteismo::BtnNoCIDClick(bool novo) {
    common::Sessao& s = sessao_;
    // Focus moves to the grid before the permission check, and that check precedes both insert and
    // delete.
    DBGridAbsenCID->setFocus();
    common::VerificaPermissao(s.Msg(), s.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                              s.TbUsuarioConect[QStringLiteral("CCat")], common::Completo, true, true);
    if (!novo) {
        if (TbAbsenCID.IsEmpty())
            return;
        if (!s.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro?")))
            return;
        TbAbsenCID.Delete();
        atualizaBotaoCID();
        return;
    }
    if (!common::EscolheCID10(s))
        return;
    // After EscolheCID10 succeeds, the session's TbCID10 rests on the chosen code.
    const db::Field& cid = s.TbCID10[QStringLiteral("CID10")];
    // The nexus is looked up by the displayed code and the company's CNAE before the duplicate
    // check below.
    const QString nexo = VerificaNexoNTEP(s, cid.DisplayText(),
                                          s.Cadastros().TbClientes[QStringLiteral("CodCNAE")].AsString(),
                                          OrigemNexo::Empresa);
    // A code already in the list is not added again, and the nexus found for it is dropped.
    if (TbAbsenCID.Locate(QStringLiteral("CID10"), {cid.AsString()}))
        return;
    // Append fires BeforeInsert, which puts the absence in edit; the row is posted at once.
    TbAbsenCID.Append();
    TbAbsenCID[QStringLiteral("CID10")].SetAsString(cid.AsString());
    TbAbsenCID[QStringLiteral("Nexo")].SetAsString(nexo);
    TbAbsenCID[QStringLiteral("CodUsuario")].SetValue(s.TbUsuarioConect[QStringLiteral("CodUsuario")].Value());
    TbAbsenCID.Post();
    atualizaBotaoCID();
}

void TFrmAbsenteismo::GravaAbsenteismo() {
    db::Table& aus = ausencia();
    // Pushes what is still being typed into the fields before they are checked.
    emit DtsAbsentei.updateData();
    if (aus[QStringLiteral("DtaSaida")].IsNull()) {
        DBEdDtaSaida->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Data Saída."));
    }
    // A return on the leaving day is accepted; only an earlier one is refused, for example a leave
    // on 10/03 and a return on 09/03.
    if (!aus[QStringLiteral("DtaRetorno")].IsNull() &&
        aus[QStringLiteral("DtaRetorno")].AsDate() < aus[QStringLiteral("DtaSaida")].AsDate()) {
        DBEdDtaRetorno->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("a Data do Retorno não pode ser anterior à Data da Saída."));
    }
    // The observation's row is kept only with some text.
    if (ausenciaPendente(TbAbsentAd)) {
        emit DtsAbsentAd.updateData();
        if (!TbAbsentAd[QStringLiteral("Obs")].AsString().trimmed().isEmpty()) {
            TbAbsentAd.Post();
        } else if (TbAbsentAd.State() == db::dsInsert) {
            TbAbsentAd.Cancel();
        } else {
            TbAbsentAd.Cancel();
            TbAbsentAd.Delete();
        }
    }
    // On leave while an absence is open: judged against the return date as it was when the window opened,
    // so a save through "Emitir CAT" and a later "&Confirma" mark and clear it the same way.
    if (!retornoNaAbertura_) {
        db::Table& fun = sessao_.Cadastros().TbFunciona;
        const bool aberta = aus[QStringLiteral("DtaRetorno")].IsNull();
        // A new absence still open gives "0", an absence given a return gives "1", and an older
        // absence still open gives nothing, leaving the flag as it is.
        QString afastado;
        if (aberta && novaNaAbertura_)
            afastado = QStringLiteral("0");
        else if (!aberta)
            afastado = QStringLiteral("1");
        // The employee is put in edit only when the flag really changes; the post happens in
        // FormClose.
        if (!afastado.isEmpty() && fun[QStringLiteral("Afastado")].AsString() != afastado) {
            common::MestreEmEdicao(fun);
            fun[QStringLiteral("Afastado")].SetAsString(afastado);
        }
    }
    // The absence is posted after its observation and the employee's flag; postado_ then lets
    // FormClose post the employee.
    if (ausenciaPendente(aus))
        aus.Post();
    postado_ = true;
}

void TFrmAbsenteismo::BtnEmitirCATClick() {
    common::Sessao& s = sessao_;
    db::Table& aus = ausencia();
    // An unsaved absence must be saved first; if the user refuses, nothing is changed and the CAT
    // is not opened.
    if (ausenciaPendente(aus)) {
        if (!s.Msg().PerguntaUsuario(
                u("para continuar é necessário salvar (Gravar) as informações até o momento. Deseja realmente "
                  "prosseguir?")))
            return;
        GravaAbsenteismo();
    }
    // The absence as the window shows it: the report links it and copies its leaving date, doctor and occupation.
    // Read again at rest, and again once the report's insert holds the employee (every change of an absence holds
    // him); deleted on another workstation it is refused and the window closes, changed it is refused and shown as
    // it is now.
    const common::Premissa premissa = PremissaAusencia(
        aus, {QStringLiteral("DtaSaida"), QStringLiteral("CodMedico"), QStringLiteral("CodSetor"), QStringLiteral("CodFuncao")},
        [this] { SetModalResult(mrCancel); });
    if (aus.State() == db::dsBrowse)
        premissa.ReleEConfere(s, aus);
    db::Table& cat = s.Atendimento().TbCat;
    // For as long as ligacao lives, the CAT table is linked to the absence on the three keys, so
    // IsEmpty below tells whether this absence already has a CAT.
    LigacaoTemporaria ligacao(cat, &DtsAbsentei, QStringLiteral("CodCli;CodFunc;CodAbsenteismo"));
    // The CAT window's posts, seen from this absence.
    const common::EventoEncadeado catGravada(cat.AfterPost, [this](db::DataSet& ds, const db::DataSet::Event& proprio) {
        if (proprio)
            proprio(ds);
        postado_ = true;
    });
    // Made before the report is inserted, so a missing form leaves nothing to undo.
    const std::unique_ptr<ui::Form> relatorio = common::CriaFormulario(s, QStringLiteral("FrmCat"));
    // A CAT is inserted only when this absence has none; an existing one is just shown.
    if (cat.IsEmpty()) {
        if (aus[QStringLiteral("DtaSaida")].IsNull()) {
            DBEdDtaSaida->setFocus();
            s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Data Saída."));
        }
        if (!s.Msg().PerguntaUsuario(u("Deseja realmente Registrar uma CAT?")))
            return;
        // On any failure while rereading the absence, the CAT's insert is cancelled and the error
        // goes on.
        cat.Insert();
        try {
            if (aus.State() == db::dsBrowse)
                premissa.ReleEConfere(s, aus);
        } catch (...) {
            if (ausenciaPendente(cat))
                cat.Cancel();
            throw;
        }
        // Issued for this absence on another workstation while the question was open: that report is shown,
        // never a second one.
        if (!s.Banco()
                 .select(QStringLiteral("SELECT 1 FROM CAT WHERE CodAbsenteismo = ?"),
                         {aus[QStringLiteral("CodAbsenteismo")].Value()})
                 .rows.isEmpty()) {
            // The insert is dropped and the table refreshed so the CAT saved elsewhere is the one
            // shown.
            cat.Cancel();
            cat.Refresh();
        }
    }
    relatorio->ShowModal();
}

// confirmado_ lets FormCloseQuery pass without asking.
void TFrmAbsenteismo::BtnOkClick() {
    if (ausenciaPendente(ausencia()))
        GravaAbsenteismo();
    confirmado_ = true;
    SetModalResult(mrOk);
}

// True only when FrmEmpAtend is open and the absence's master is that window's employee source.
bool TFrmAbsenteismo::externa() const {
    const auto* recepcao = sessao_.Formularios().as<common::RecepcaoAtendimento>(QStringLiteral("FrmEmpAtend"));
    return recepcao && ausencia().MasterSource() == &recepcao->FonteFuncionario();
}

bool TFrmAbsenteismo::FormCloseQuery() {
    if (confirmado_ || !ausenciaPendente(ausencia()))
        return true;
    return sessao_.Msg().ConfirmaSaidaEdicao(ausencia());
}

void TFrmAbsenteismo::FormClose() {
    db::Table& aus = ausencia();
    // The details are cancelled before the absence they hang from.
    for (db::Table* t : {&TbAbsentAd, &TbAbsenCID, &aus})
        if (ausenciaPendente(*t))
            t->Cancel();
    // The employee's edit is settled only under the reception: posted if anything was saved here,
    // otherwise cancelled along with its Afastado change.
    if (externa()) {
        db::Table& fun = sessao_.Cadastros().TbFunciona;
        if (ausenciaPendente(fun)) {
            if (postado_)
                fun.Post();
            else
                fun.Cancel();
        }
    }
    // The detail tables are closed, but the absence stays open for the window beneath.
    TbAbsentAd.Close();
    TbAbsenCID.Close();
}

}  // namespace care
