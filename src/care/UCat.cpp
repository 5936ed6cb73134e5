/*
 * Edits one report row of the session's shared TbCat, along with two detail tables keyed by its
 * CodCATInt (TbCatAd and the certificate TbCatAtMed) and the employee's TbFuncAd and TbFuncComp,
 * which are ranged by client and employee. FormShow opens the employee tables, then either numbers
 * a new report and fills it through novaCAT, or ranges the details to the existing number. Page
 * changes, code edits and searches fill descriptions looked up in the catalogs. Any detail change
 * first puts the report into edit, and user actions call releCAT, so a report deleted elsewhere
 * cancels the window. GravaCAT posts the details before the report, and FormClose cancels whatever
 * is still pending.
 */
#include "care/UCat.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "care/ComboSoLista.h"
#include "care/ListasCAT.h"
#include "care/regras/BlocoAtendimento.h"
#include "care/regras/NexoNTEP.h"
#include "care/regras/PremissasAtendimento.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/CID10.h"
#include "common/DateFields.h"
#include "common/EventoEncadeado.h"
#include "common/FabricasFormularios.h"
#include "common/FormulariosAbertos.h"
#include "common/NroSeq.h"
#include "common/PadroesNovo.h"
#include "common/Premissa.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/TextHelpers.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

using common::u;

namespace {

// Counts only an open dataset in insert or edit; a closed or browsing one has nothing to post or
// cancel.
bool pendenteCAT(const db::DataSet& ds) {
    return ds.Active() && (ds.State() == db::dsInsert || ds.State() == db::dsEdit);
}

// Typed dates and hours of the window's own tables, as the shared tables have them.
void camposDataHoraCAT(const common::Mensagens& msg, db::Table& tabela) {
    // The handlers are installed after each open, when the fields exist. Fields that already have
    // an OnSetText, and fields that are not data fields, are left alone. msg is captured by
    // reference, so it must outlive the table.
    tabela.AfterOpen = [&msg](db::DataSet& ds) {
        for (db::Field* f : ds.Fields()) {
            if (f->OnSetText || f->FieldKind() != db::fkData)
                continue;
            if (f->DataType() == db::FieldType::Date)
                f->OnSetText = [&msg](db::Field& c, const QString& t) { common::DataCampo(msg, c, t); };
            else if (f->DataType() == db::FieldType::Time)
                f->OnSetText = [&msg](db::Field& c, const QString& t) { common::HoraCampo(msg, c, t); };
        }
    };
}

// Disabled edits are read-only and shown in the button colour.
void habilitaCAT(ui::DBEdit* edit, bool habilita) {
    common::HabilitaDBEdit(edit, habilita);
    edit->SetReadOnly(!habilita);
}

// A null value, or one that is blank after trimming (for example "  "), leaves the destination as
// it was, so a default or an earlier value is not wiped by an empty source.
void copiaSePreenchidoCAT(db::Field& destino, const QVariant& valor) {
    if (!valor.isNull() && !valor.toString().trimmed().isEmpty())
        destino.SetValue(valor);
}

}  // namespace

// DtsCat wraps the session's shared TbCat, not a table owned by this window; only the four detail
// tables are built here.
TFrmCat::TFrmCat(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmCat")), TbCatAd(&sessao.DBConecDBVesk), TbCatAtMed(&sessao.DBConecDBVesk),
      TbFuncAd(&sessao.DBConecDBVesk), TbFuncComp(&sessao.DBConecDBVesk), DtsCat(&sessao.Atendimento().TbCat),
      DtsCatAd(&TbCatAd), DtsCatAtMed(&TbCatAtMed), DtsFuncComp(&TbFuncComp), sessao_(sessao) {
    const struct {
        db::Table& tabela;
        const char* nome;
        const char* arquivo;
    } tabelas[] = {{TbCatAd, "TbCatAd", "CATAD"},
                   {TbCatAtMed, "TbCatAtMed", "CATAtMed"},
                   {TbFuncAd, "TbFuncAd", "FuncAd"},
                   {TbFuncComp, "TbFuncComp", "FuncComp"}};
    // Each table gets its component name and the physical table it reads.
    for (const auto& t : tabelas) {
        t.tabela.Name = QString::fromLatin1(t.nome);
        t.tabela.SetTableName(QString::fromLatin1(t.arquivo));
    }
    // Any change of the details or of the complementary data is a change of the report first.
    for (db::Table* t : {&TbCatAd, &TbCatAtMed, &TbFuncComp}) {
        // The same handler serves edit and insert, so even a new detail row pulls the report into
        // edit before it changes.
        t->BeforeEdit = t->BeforeInsert = [this](db::DataSet&) { common::MestreEmEdicao(cat()); };
        camposDataHoraCAT(sessao.Msg(), *t);
    }
    // The report number is copied so the new row falls inside the range that abreDetalhes set.
    TbCatAd.OnNewRecord = [this](db::DataSet& ds) {
        ds[QStringLiteral("CodCATInt")].SetValue(cat()[QStringLiteral("CodCATInt")].Value());
    };
    // A certificate starts with no internment, no leave and no nexus, whatever makes it (the first change on
    // its page, the CID-10 chosen, or a report made from an absence).
    TbCatAtMed.OnNewRecord = [this](db::DataSet& ds) {
        ds[QStringLiteral("CodCATInt")].SetValue(cat()[QStringLiteral("CodCATInt")].Value());
        for (const char* campo : {"HouveInternacao", "AfastadoTratamento", "Nexo"})
            ds[QString::fromLatin1(campo)].SetAsString(QStringLiteral("1"));
    };
    // The complementary row is keyed to the current employee, matching the range that FormShow
    // sets on TbFuncComp.
    TbFuncComp.OnNewRecord = [this](db::DataSet& ds) {
        for (const char* campo : {"CodCli", "CodFunc"})
            ds[QString::fromLatin1(campo)].SetValue(fun()[QString::fromLatin1(campo)].Value());
    };
}

TFrmCat::~TFrmCat() = default;

db::Table& TFrmCat::cat() const { return sessao_.Atendimento().TbCat; }
db::Table& TFrmCat::fun() const { return sessao_.Cadastros().TbFunciona; }

// When the check finds the report gone, sumiu_ is set and the window is cancelled; FormClose later
// uses sumiu_ to refresh the opener's table.
common::Premissa TFrmCat::premissaCAT() {
    return PremissaCAT(cat(), {}, [this] {
        sumiu_ = true;
        SetModalResult(mrCancel);
    });
}

// Rereads only while browsing; during edit or insert the pending changes are kept as they are.
void TFrmCat::releCAT() {
    if (cat().State() == db::dsBrowse)
        premissaCAT().ReleEConfere(sessao_, cat());
}

// Opens each detail table on first use, then limits it to a single report number as both ends of
// the range; calling again with another number just moves the range.
void TFrmCat::abreDetalhes(int numero) {
    for (db::Table* t : {&TbCatAd, &TbCatAtMed}) {
        if (!t->Active())
            t->Open();
        t->SetRange({numero}, {numero});
    }
}

void TFrmCat::FormShow() {
    ui::WaitCursor espera;
    ImagePrevidencia->LoadFromFile(QDir(sessao_.DiretorioPrograma).filePath(QStringLiteral("img/img_previdencia.jpg")));
    // ligadoRecepcao_ is true only when the report table's master source is the reception window's
    // employee source.
    if (const auto* recepcao = sessao_.Formularios().as<common::RecepcaoAtendimento>(QStringLiteral("FrmEmpAtend")))
        ligadoRecepcao_ = cat().MasterSource() == &recepcao->FonteFuncionario();
    // Every change of the report (typed, a list, a date, a search, the certificate's CID) puts it into edit: its
    // edit rule holds the employee, whose row every writer of his reports holds first, so the report read again
    // then is the one the change will write.
    edicaoConferida_ = std::make_unique<common::EventoEncadeado>(
        cat().BeforeEdit, [this](db::DataSet& ds, const db::DataSet::Event& regra) {
            // The chained handler receives the BeforeEdit it wraps as regra. The object is kept
            // for the window's life and released in FormClose.
            premissaCAT().ConfereNaEdicao(sessao_, ds, fun(), regra);
        });
    // Client and employee codes, used as both ends of the range, select exactly this employee's
    // rows.
    const QVariantList chave{fun()[QStringLiteral("CodCli")].Value(), fun()[QStringLiteral("CodFunc")].Value()};
    for (db::Table* t : {&TbFuncAd, &TbFuncComp}) {
        t->Open();
        t->SetRange(chave, chave);
    }
    if (cat().State() == db::dsInsert) {
        // Without its number the report cannot be kept: the row the caller began goes, and the window with it.
        try {
            common::GeraNroSeq(sessao_, cat(), QStringLiteral("CodCATInt"));
        } catch (const ui::Abort&) {
            // The insert the caller began is cancelled here, so no unnumbered row is left in the
            // shared table.
            cat().Cancel();
            SetModalResult(mrCancel);
            return;
        }
        // novaCAT needs the number first: abreDetalhes and the detail tables' OnNewRecord both
        // copy CodCATInt.
        novaCAT();
        SetCaption(Caption() + u(" - Incluindo Novo Registro"));
    } else {
        abreDetalhes(cat()[QStringLiteral("CodCATInt")].AsInteger());
        SetCaption(Caption() + u(" - Visualizando Registro"));
    }
    // At show time the death date follows TipoCAT "2"; page 2 later decides it from HouveMorte
    // instead.
    habilitaObito(cat()[QStringLiteral("TipoCAT")].AsString() == QLatin1String("2"));
    habilitaDependentes();
    mostraDocto();
    mostraDescricao(CNAE);
    EdUsuario->setText(common::NomeUsuarioCod(sessao_, cat()[QStringLiteral("CodUsuario")].AsInteger()));
    // The window always opens on the first page.
    PageCCat->SetActivePageIndex(0);
}

void TFrmCat::novaCAT() {
    db::Table& c = cat();
    const int numero = c[QStringLiteral("CodCATInt")].AsInteger();
    auto& banco = sessao_.Banco();
    const QVariantList chave{fun()[QStringLiteral("CodCli")].Value(), fun()[QStringLiteral("CodFunc")].Value()};
    db::Table& ausencia = sessao_.Atendimento().TbAbsentei;
    // The report counts as coming from an absence only when the absence window is open and its
    // table is active with a current row; sector and function are then taken from that absence
    // instead of from the employee.
    const bool deAusencia = sessao_.Formularios().exists(QStringLiteral("FrmAbsenteismo")) && ausencia.Active() &&
                            !ausencia.IsEmpty();
    const db::DataSet& origem = deAusencia ? static_cast<const db::DataSet&>(ausencia) : static_cast<const db::DataSet&>(fun());
    for (const char* campo : {"CodSetor", "CodFuncao"})
        c[QString::fromLatin1(campo)].SetValue(origem[QString::fromLatin1(campo)].Value());
    // The CBO of the current occupation: its own, or its function's in the planning when it says so.
    const auto ocupacao = banco.select(QStringLiteral("SELECT CodPosto, CodSetor, CodFuncao, CodCBO, PreenchCBO FROM "
                                                      "FuncSTFC WHERE CodCli = ? AND CodFunc = ? ORDER BY DtaFinal IS "
                                                      "NOT NULL, DtaInicio DESC LIMIT 1"),
                                       chave);
    if (!ocupacao.rows.isEmpty()) {
        const QVariantList& o = ocupacao.rows.first();
        QVariant cbo = o.at(3);
        // PreenchCBO "1" takes the CBO from the planned function for the same client, post, sector
        // and function. With no planned row the value is null, and copiaSePreenchidoCAT then
        // leaves CodCBO untouched.
        if (o.at(4).toString() == QLatin1String("1")) {
            const auto planejada = banco.select(QStringLiteral("SELECT CodCBO FROM FUNCAOST WHERE CodCli = ? AND CodPosto "
                                                               "= ? AND CodSetor = ? AND CodFuncao = ?"),
                                                {chave.at(0), o.at(0), o.at(1), o.at(2)});
            cbo = planejada.rows.isEmpty() ? QVariant() : planejada.rows.first().first();
        }
        copiaSePreenchidoCAT(c[QStringLiteral("CodCBO")], cbo);
    }
    const std::pair<const char*, const char*> padroes[] = {
        {"Emitente", "0"},     {"TipoCAT", "0"},     {"Filiacao", "0"},      {"Aposentado", "1"},
        {"AreaTrabalho", "0"}, {"TipoAcidente", "0"}, {"Afastamento", "0"},  {"LocalAcidente", "0"},
        {"RegistroPolicial", "1"}, {"HouveMorte", "1"}};
    // Every default is written as text, the way the radio groups store their choice.
    for (const auto& [campo, valor] : padroes)
        c[QString::fromLatin1(campo)].SetAsString(QString::fromLatin1(valor));
    common::AplicaPadroes(sessao_, c, {.dtaCad = true, .usuario = true});
    // The details are ranged before any row is appended, so the appended rows carry this number
    // and stay visible.
    abreDetalhes(numero);
    if (deAusencia) {
        // The emission date comes from the absence's DtaSaida only when one is set; otherwise it
        // is left as it was.
        if (!ausencia[QStringLiteral("DtaSaida")].IsNull())
            c[QStringLiteral("DtaEmissao")].SetValue(ausencia[QStringLiteral("DtaSaida")].Value());
        c[QStringLiteral("CodAbsenteismo")].SetValue(ausencia[QStringLiteral("CodAbsenteismo")].Value());
        // The certificate row gets the number and the "1" flags from OnNewRecord, then unit 1, and
        // the absence's doctor when one is filled.
        TbCatAtMed.Append();
        TbCatAtMed[QStringLiteral("CodUnidade")].SetAsInteger(1);
        copiaSePreenchidoCAT(TbCatAtMed[QStringLiteral("CodMedico")], ausencia[QStringLiteral("CodMedico")].Value());
    }
    // The employer from the client company, the worker from the employee's registers.
    db::Table& cli = sessao_.Cadastros().TbClientes;
    // One employer row is created per new report, filled from the client table's current row.
    TbCatAd.Append();
    const std::pair<const char*, const char*> empregador[] = {
        {"Nome", "Nome_Empregador"},        {"TipoDocto", "TipoDocto_Empregador"}, {"NroDocto", "NroDocto_Empregador"},
        {"CodCNAE", "CodCNAE_Empregador"},  {"Endereco_F", "Endereco_Empregador"}, {"Bairro_F", "Bairro_Empregador"},
        {"Cep_F", "CEP_Empregador"},        {"Cidade_F", "Cidade_Empregador"},     {"UF_F", "UF_Empregador"},
        {"Fone", "Fone_Empregador"}};
    for (const auto& [de, para] : empregador)
        copiaSePreenchidoCAT(TbCatAd[QString::fromLatin1(para)], cli[QString::fromLatin1(de)].Value());
    // With no complementary row, or a blank level, GrauInstrucao is set to "0".
    const bool temComp = !TbFuncComp.IsEmpty();
    const QString grau = temComp ? TbFuncComp[QStringLiteral("GrauInstrucao")].AsString().trimmed() : QString();
    TbCatAd[QStringLiteral("GrauInstrucao")].SetAsString(grau.isEmpty() ? QStringLiteral("0") : grau);
    for (const char* campo : {"EstCivil", "NroRG", "NIT"})
        copiaSePreenchidoCAT(TbCatAd[QString::fromLatin1(campo)], fun()[QString::fromLatin1(campo)].Value());
    // Document data from FuncAd is copied only when this employee has a row there.
    if (!TbFuncAd.IsEmpty())
        for (const char* campo : {"Ctps", "CtpsSerie", "CtpsUF", "CtpsDtaEmissao", "RGDtaEmissao", "RGOrgaoExp", "RGUF"})
            copiaSePreenchidoCAT(TbCatAd[QString::fromLatin1(campo)], TbFuncAd[QString::fromLatin1(campo)].Value());
    if (temComp)
        for (const char* campo : {"Endereco", "Bairro", "Cidade", "Cep", "UF", "Fone"})
            copiaSePreenchidoCAT(TbCatAd[QString::fromLatin1(campo)], TbFuncComp[QString::fromLatin1(campo)].Value());
    TbCatAd[QStringLiteral("LadoAtingido")].SetAsString(QStringLiteral("0"));
}

// Page 1 shows the worker, page 2 the accident and page 4 the certificate; any other index changes
// nothing. The displays are refreshed from the current rows each time the page is shown.
void TFrmCat::PageCCatChange(int pagina) {
    switch (pagina) {
    case 1: {
        EdNomeFuncionario->setText(fun()[QStringLiteral("Nome")].AsString());
        EdDtaNasc->setText(fun()[QStringLiteral("DtaNasc")].DisplayText());
        const QString sexo = fun()[QStringLiteral("Sexo")].AsString();
        // The stored sex is the combo index as text: "1" selects item 1, and an empty value clears
        // the selection with -1.
        ComboBSexo->setCurrentIndex(sexo.isEmpty() ? -1 : sexo.toInt());
        mostraDescricao(CBO);
        break;
    }
    case 2:
        habilitaObito(cat()[QStringLiteral("HouveMorte")].AsString() == QLatin1String("0"));
        habilitaDependentes();
        for (const CodigoCAT* c : {&EspecificAcidente, &ParteCorpo, &AgenteCausador, &SituacaoGeradora})
            mostraDescricao(*c);
        break;
    case 4:
        for (const CodigoCAT* c : {&Unidade, &Medico, &NaturezaLesao})
            mostraDescricao(*c);
        habilitaDependentes();
        mostraCID();
        break;
    default:
        break;
    }
}

void TFrmCat::habilitaObito(bool habilita) {
    habilitaCAT(DBEdDtaObito, habilita);
    BtnDtaObito->setEnabled(habilita);
}

// LocalAcidente "1" enables the four place-of-service edits, and RegistroPolicial "0" enables the
// police report number. HouveInternacao "0" enables the treatment duration, which needs an
// existing certificate row.
void TFrmCat::habilitaDependentes() {
    const bool prestaServico = cat()[QStringLiteral("LocalAcidente")].AsString() == QLatin1String("1");
    for (ui::DBEdit* e : {DBEdEmpresaAcidente, DBEdCNPJAcidente, DBEdCidadeAcidente, DBEdUFAcidente})
        habilitaCAT(e, prestaServico);
    habilitaCAT(DBEdNroBOPolicial, cat()[QStringLiteral("RegistroPolicial")].AsString() == QLatin1String("0"));
    const bool internado = TbCatAtMed.Active() && !TbCatAtMed.IsEmpty() &&
                           TbCatAtMed[QStringLiteral("HouveInternacao")].AsString() == QLatin1String("0");
    habilitaCAT(DBEdDuracaoTratamento, internado);
}

void TFrmCat::mostraDocto() {
    // With no employer row the type is empty, and the label and mask helpers receive an empty
    // string.
    const QString tipo = TbCatAd.IsEmpty() ? QString() : TbCatAd[QStringLiteral("TipoDocto_Empregador")].AsString();
    LbNroDocto->setText(RotuloDoctoEmpregador(tipo));
    DBEdNroDocto->SetControlMask(MascaraDoctoEmpregador(tipo));
}

void TFrmCat::TipoDoctoChange() {
    // The radio group wrote the type; the number of the former type means nothing for the new one.
    const QString tipo = TbCatAd[QStringLiteral("TipoDocto_Empregador")].AsString();
    // An empty initial number clears the field; otherwise the type's initial text is written.
    const QString numero = NumeroInicialDoctoEmpregador(tipo);
    if (numero.isEmpty())
        TbCatAd[QStringLiteral("NroDocto_Empregador")].Clear();
    else
        TbCatAd[QStringLiteral("NroDocto_Empregador")].SetAsString(numero);
    mostraDocto();
}

void TFrmCat::ComboBSexoChange(int indice) {
    // The sex lives in the employee row, so the report is put into edit first to tie the change to
    // it.
    common::MestreEmEdicao(cat());
    db::Field& sexo = fun()[QStringLiteral("Sexo")];
    // Only the first change records the original value, so FormClose restores what was there
    // before the window, not an intermediate choice; GravaCAT resets the flag.
    if (!sexoAlterado_) {
        sexoOriginal_ = sexo.Value();
        sexoAlterado_ = true;
    }
    sexo.SetAsString(QString::number(indice));
}

// CBO is stored on the report, unit, doctor and lesion nature on the certificate, and every other
// code (CNAE included) on the employer row.
db::DataSet& TFrmCat::linhaDe(const CodigoCAT& codigo) {
    switch (codigo.tipo) {
    case CodigoCAT::CBO:
        return cat();
    case CodigoCAT::Unidade:
    case CodigoCAT::Medico:
    case CodigoCAT::NaturezaLesao:
        return TbCatAtMed;
    default:
        return TbCatAd;
    }
}


namespace {

// Where a code of the report is looked up and searched.
struct TabelaCodigoCAT {
    db::Table* tabela;
    QString sql;  // the table's name in statements
    QString chave;
    QString descricao;
    QString titulo;
    int entrada;
};

// Agent and situation share CATTAB and differ only by the filter from filtroCATTAB; the doctor
// list is the session's user table.
TabelaCodigoCAT tabelaCodigoCAT(common::Sessao& s, CodigoCAT::Tipo tipo) {
    auto& c = s.Catalogos();
    switch (tipo) {
    case CodigoCAT::CNAE:
        return {&c.TbCNAE, QStringLiteral("CNAE"), QStringLiteral("CodCNAE"), QStringLiteral("Descricao"), QStringLiteral("CNAE 2.0"), 4};
    case CodigoCAT::CBO:
        return {&c.TbCBO, QStringLiteral("CBO"), QStringLiteral("CodCBO"), QStringLiteral("Nom_Ocup"), QStringLiteral("CBO"), 3};
    case CodigoCAT::EspecificAcidente:
        return {&c.TbCatEAcid, QStringLiteral("CATEAcid"), QStringLiteral("CodEspecificAcidente"), QStringLiteral("Descricao"),
                u("Especificação do Local do Acidente"), 85};
    case CodigoCAT::ParteCorpo:
        return {&c.TbCatPCorp, QStringLiteral("CATPCorp"), QStringLiteral("CodParteCorpo"), QStringLiteral("Descricao"),
                QStringLiteral("Parte(s) do corpo atingida(s)"), 86};
    case CodigoCAT::AgenteCausador:
        return {&c.TbCatTAB, QStringLiteral("CATTAB"), QStringLiteral("CodTabela"), QStringLiteral("Descricao"), QStringLiteral("Agente causador"),
                87};
    case CodigoCAT::SituacaoGeradora:
        return {&c.TbCatTAB, QStringLiteral("CATTAB"), QStringLiteral("CodTabela"), QStringLiteral("Descricao"),
                u("Descrição da situação geradora do acidente ou doença "), 87};
    case CodigoCAT::Unidade:
        return {&s.TbPrestadoras, QStringLiteral("Prestado"), QStringLiteral("CodPrestadora"), QStringLiteral("Nome"), QStringLiteral("Prestadora"),
                0};
    case CodigoCAT::Medico:
        return {&s.TbUsuarios, QStringLiteral("Usuarios"), QStringLiteral("CodUsuario"), QStringLiteral("Nome"), u("Médicos"), 0};
    case CodigoCAT::NaturezaLesao:
        return {&c.TbCtaNLesa, QStringLiteral("CATNLESA"), QStringLiteral("CodNaturezaLesao"), QStringLiteral("Descricao"),
                u("Descrição e natureza da lesão"), 88};
    }
    return {};
}

// The CATTAB list a code belongs to, as a filter of the catalog and a bound condition.
QString filtroCATTAB(CodigoCAT::Tipo tipo) {
    return tipo == CodigoCAT::AgenteCausador ? QStringLiteral("AgenteCausador = '0'")
                                             : QStringLiteral("SituacaoGeradora = '0'");
}

// A typed code is a whole number (leading zeros kept for the text codes); anything else is no code.
bool codigoNumericoCAT(const QString& codigo) {
    // Empty is no code. "012" passes, while "12a" and " 12" fail, so callers trim first.
    if (codigo.isEmpty())
        return false;
    for (const QChar c : codigo)
        if (!c.isDigit())
            return false;
    return true;
}

}  // namespace

// Reads the code from the row it belongs to; a missing row, a blank code or a non-numeric code
// clears the description without a query.
void TFrmCat::mostraDescricao(const CodigoCAT& codigo) {
    const QString valor = linhaDe(codigo).Active() && !linhaDe(codigo).IsEmpty()
                              ? linhaDe(codigo)[codigo.campo].AsString().trimmed()
                              : QString();
    if (valor.isEmpty() || !codigoNumericoCAT(valor)) {
        codigo.EdDescricao->setText(QString());
        return;
    }
    const TabelaCodigoCAT t = tabelaCodigoCAT(sessao_, codigo.tipo);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.descricao, t.sql, t.chave);
    // Agent and situation add their list's condition, and doctors are limited to TipoUsuario 'M'.
    if (codigo.tipo == CodigoCAT::AgenteCausador || codigo.tipo == CodigoCAT::SituacaoGeradora)
        sql += QStringLiteral(" AND ") + filtroCATTAB(codigo.tipo);
    else if (codigo.tipo == CodigoCAT::Medico)
        sql += QStringLiteral(" AND TipoUsuario = 'M'");
    // These three types are bound as integers and the rest as text, so a code such as "0042" keeps
    // its leading zeros instead of becoming 42.
    const bool inteiro = codigo.tipo == CodigoCAT::EspecificAcidente || codigo.tipo == CodigoCAT::Unidade ||
                         codigo.tipo == CodigoCAT::Medico;
    const auto linhas = sessao_.Banco().select(sql, {inteiro ? QVariant(valor.toLongLong()) : QVariant(valor)});
    codigo.EdDescricao->setText(linhas.rows.isEmpty() ? QString() : linhas.rows.first().first().toString());
}

// Validates the typed code when its edit is left, fills the description, and reports an unknown
// code through MsgAbortaUsuario.
void TFrmCat::CodigoExit(const CodigoCAT& codigo) {
    const QString texto = codigo.DBEdCodigo->Text().trimmed();
    const TabelaCodigoCAT t = tabelaCodigoCAT(sessao_, codigo.tipo);
    switch (codigo.tipo) {
    case CodigoCAT::Medico:
        if (texto.isEmpty()) {
            codigo.EdDescricao->setText(QString());
            return;
        }
        // Doctors are looked up only among users of type 'M', with the typed text as the code.
        common::BuscaCodigoSQL(sessao_, *t.tabela,
                               QStringLiteral("SELECT CodUsuario, Nome FROM Usuarios WHERE TipoUsuario = 'M' AND "
                                              "CodUsuario = :CODIGO"),
                               texto, QStringLiteral("Nome"), codigo.DBEdCodigo, nullptr, codigo.EdDescricao);
        return;
    case CodigoCAT::AgenteCausador:
    case CodigoCAT::SituacaoGeradora: {
        if (texto.isEmpty()) {
            codigo.EdDescricao->setText(QString());
            return;
        }
        // Text that is not numeric is never queried, so it falls through to the not-found message.
        const auto linhas =
            codigoNumericoCAT(texto)
                ? sessao_.Banco().select(QStringLiteral("SELECT Descricao FROM CATTAB WHERE ") +
                                             filtroCATTAB(codigo.tipo) + QStringLiteral(" AND CodTabela = ?"),
                                         {texto})
                : db::ResultSet{};
        if (linhas.rows.isEmpty()) {
            codigo.EdDescricao->setText(QString());
            codigo.DBEdCodigo->setFocus();
            sessao_.Msg().MsgAbortaUsuario(QStringLiteral("código não encontrado. Favor digitar novamente!"));
        }
        codigo.EdDescricao->setText(linhas.rows.first().first().toString());
        return;
    }
    default:
        // Text that is not numeric is rejected before the lookup; an empty text goes on to
        // BuscaCodigoDBEdit.
        if (!texto.isEmpty() && !codigoNumericoCAT(texto)) {
            codigo.EdDescricao->setText(QString());
            codigo.DBEdCodigo->setFocus();
            sessao_.Msg().MsgAbortaUsuario(QStringLiteral("código não encontrado. Favor digitar novamente!"));
        }
        common::BuscaCodigoDBEdit(sessao_, *t.tabela, t.descricao, QString(), texto, codigo.EdDescricao,
                                  codigo.DBEdCodigo, false);
    }
}

void TFrmCat::CodigoBusca(const CodigoCAT& codigo) {
    // The report is reread first, so a search on a deleted report cancels the window.
    releCAT();
    const TabelaCodigoCAT t = tabelaCodigoCAT(sessao_, codigo.tipo);
    db::Table& tabela = *t.tabela;
    if (!tabela.Active())
        tabela.Open();
    // The catalog is shown limited to the list asked for; its own filter and mark come back on every way out.
    QString limite;
    if (codigo.tipo == CodigoCAT::AgenteCausador || codigo.tipo == CodigoCAT::SituacaoGeradora)
        limite = filtroCATTAB(codigo.tipo);
    else if (codigo.tipo == CodigoCAT::Medico)
        limite = QStringLiteral("TipoUsuario = 'M' and Status = 'N'");
    // The catalog's filter, filtered flag and Tag are saved before the list limit replaces them.
    const QString filtro = tabela.Filter();
    const bool filtrada = tabela.Filtered();
    const int marca = tabela.Tag;
    // The guard runs on any exit, including the early return and an exception. It takes the chosen
    // row's bookmark before restoring the filter, so the cursor stays on that row afterwards.
    const auto devolve = qScopeGuard([&] {
        if (limite.isEmpty())
            return;
        const db::Bookmark escolhida = tabela.GetBookmark();
        tabela.SetFilter(filtro);
        tabela.SetFiltered(filtrada);
        tabela.Tag = marca;
        if (!escolhida.isNull())
            tabela.GotoBookmark(escolhida);
    });
    if (!limite.isEmpty()) {
        tabela.SetFilter(limite);
        tabela.SetFiltered(true);
        if (codigo.tipo != CodigoCAT::Medico)
            tabela.Tag = codigo.tipo == CodigoCAT::SituacaoGeradora ? 1 : 0;
    }
    // Only a result of 1 from the search writes the code; any other result leaves the row
    // unchanged.
    if (common::PesquisaTabela(sessao_, tabela, t.entrada, t.titulo, t.descricao, t.chave) != 1)
        return;
    db::DataSet& linha = linhaDe(codigo);
    // The owning row is put into edit before the chosen key is written into the code's field.
    common::MestreEmEdicao(linha);
    linha[codigo.campo].SetValue(tabela[t.chave].Value());
    codigo.EdDescricao->setText(tabela[t.descricao].AsString());
}

void TFrmCat::mostraCID() {
    const QString cid = TbCatAtMed.Active() && !TbCatAtMed.IsEmpty() ? TbCatAtMed[QStringLiteral("CID10")].AsString().trimmed()
                                                                   : QString();
    // The delete button and the nexus panel depend only on a CID being present, and the panel also
    // needs Nexo "0".
    EdCID10->setText(common::CID10Mostrado(cid));
    const auto linhas = cid.isEmpty() ? db::ResultSet{}
                                      : sessao_.Banco().select(QStringLiteral("SELECT DESCR FROM CID10 WHERE CID10 = ?"), {cid});
    EdDscCID10->setText(linhas.rows.isEmpty() ? QString() : linhas.rows.first().first().toString());
    BtnExcluiCID10->setEnabled(!cid.isEmpty());
    PanelNexo->setVisible(!cid.isEmpty() && TbCatAtMed[QStringLiteral("Nexo")].AsString() == QLatin1String("0"));
}

void TFrmCat::BtnBuscaCID10Click() {
    releCAT();
    if (!common::EscolheCID10(sessao_))
        return;
    const db::Field& cid = sessao_.TbCID10[QStringLiteral("CID10")];
    const QString escolhido = cid.AsString();
    // A No to the nexus question ends here, the certificate as it was.
    const QString nexo = VerificaNexoNTEP(sessao_, common::CID10Mostrado(escolhido),
                                          TbCatAd[QStringLiteral("CodCNAE_Empregador")].AsString(), OrigemNexo::Empregador);
    common::MestreEmEdicao(TbCatAtMed);
    TbCatAtMed[QStringLiteral("CID10")].SetAsString(escolhido);
    TbCatAtMed[QStringLiteral("Nexo")].SetAsString(nexo);
    mostraCID();
}

void TFrmCat::BtnExcluiCID10Click() {
    releCAT();
    // Declining the question leaves the certificate unchanged.
    if (!sessao_.Msg().PerguntaUsuario(u("Deseja realmente excluir ( Deletar ) o Códido da CID10 do Atestado?")))
        return;
    common::MestreEmEdicao(TbCatAtMed);
    TbCatAtMed[QStringLiteral("CID10")].Clear();
    // Removing the CID also resets Nexo to "1", which hides the nexus panel.
    TbCatAtMed[QStringLiteral("Nexo")].SetAsString(QStringLiteral("1"));
    mostraCID();
}

void TFrmCat::GravaCAT() {
    // The emission date is required before anything is posted.
    common::ValidaCampoObrig(sessao_, DBEdDtaEmissao, u("da Emissão da CAT."));
    // Details are posted before the report, whose edit they started, and the complementary data
    // after it.
    if (pendenteCAT(TbCatAd))
        TbCatAd.Post();
    if (pendenteCAT(TbCatAtMed))
        TbCatAtMed.Post();
    if (pendenteCAT(cat()))
        cat().Post();
    if (pendenteCAT(TbFuncComp))
        TbFuncComp.Post();
    sexoAlterado_ = false;
    // Linked to the reception desk the transaction is this window's: posting the employee row commits it.
    if (ligadoRecepcao_ && pendenteCAT(fun()))
        fun().Post();
}

void TFrmCat::BtnOkClick() {
    // Unchanged, the report is only closed, but not as saved when it is no longer there.
    releCAT();
    // The report is saved only when something is pending; salvo_ then lets FormCloseQuery close
    // without asking.
    if (pendenteCAT(cat()))
        GravaCAT();
    salvo_ = true;
    SetModalResult(mrOk);
}

void TFrmCat::Imprime(bool visualizar) {
    // The print reads the report by its number: one deleted elsewhere would come out blank.
    releCAT();
    if (pendenteCAT(cat()))
        GravaCAT();
    common::OpcoesRelatorio opcoes;
    // The report is filtered only by the client code passed in the options.
    opcoes.CodCli = fun()[QStringLiteral("CodCli")].AsInteger();
    sessao_.Fabricas().ExecutaRelatorio(QStringLiteral("TQRListFrmPCat"), sessao_,
                                        visualizar ? common::Destino::Visualizar : common::Destino::Imprimir, opcoes);
}

bool TFrmCat::FormCloseQuery() {
    // Closes without asking after OK or when nothing is pending; otherwise the user confirms
    // leaving the edit.
    if (salvo_ || !pendenteCAT(cat()))
        return true;
    return sessao_.Msg().ConfirmaSaidaEdicao(cat());
}

void TFrmCat::FormClose() {
    // What was not posted goes: the details, the complementary data, the report, and a sex changed here.
    for (db::DataSet* t : std::initializer_list<db::DataSet*>{&TbCatAd, &TbCatAtMed, &TbFuncComp, &cat()})
        if (pendenteCAT(*t))
            t->Cancel();
    // The original sex is restored only while the employee row is still pending; once it is posted
    // there is nothing to undo.
    if (sexoAlterado_ && pendenteCAT(fun()))
        fun()[QStringLiteral("Sexo")].SetValue(sexoOriginal_);
    sexoAlterado_ = false;
    // The outermost window ends the transaction: everything posted was committed with the employee row, so
    // what is left pending was never confirmed.
    if (ligadoRecepcao_ && pendenteCAT(fun()))
        fun().Cancel();
    // A range is cancelled only on an open table, and every table is closed, so the next show
    // starts from an unranged table.
    for (db::Table* t : {&TbCatAd, &TbCatAtMed, &TbFuncAd, &TbFuncComp}) {
        if (t->Active())
            t->CancelRange();
        t->Close();
    }
    // Releases the chained BeforeEdit handler created in FormShow.
    edicaoConferida_.reset();
    // A report found deleted leaves its opener's list as it is now.
    if (sumiu_ && cat().Active() && cat().State() == db::dsBrowse)
        cat().Refresh();
}

}  // namespace care
