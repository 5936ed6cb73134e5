/*
 * Implements a dialog that edits one exposure of an employee's work period to a risk agent, stored
 * in HFUNSTFC, together with that exposure's EPI rows in HEPIAG. The exposure table is ranged to
 * the period key, and the EPI table to that key plus risk, agent, start and end, so the grid only
 * shows rows of the current exposure. Any change to either table first puts the exposure into
 * edit, then the period's owner, and takes one transaction mark. Posts and deletes are saved as
 * they happen. OK posts and reports moved dates; closing without OK cancels and rolls back to the
 * mark.
 */
#include "registers/UHFunSTFC.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "care/regras/RegistroDesligamento.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BotoesConfirma.h"
#include "common/BuscaCampos.h"
#include "common/EngineHelpers.h"
#include "common/FaixaDetalhe.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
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
#include "platform/ui/WaitCursor.h"
#include "registers/EdicaoPendente.h"
#include "registers/regras/FuncionaRegras.h"

namespace registers {

namespace {

using common::u;

// Field names of the period key, in the order of the values in periodo_.chave. The loop in
// FormShow and the SQL placeholders in MudaDataExposicao and ExcluiExposicao rely on this same
// order of six values.
const QStringList kPeriodo{"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio"};

// Dates are bound to SQL as ISO text (yyyy-MM-dd). An invalid QDate becomes a null QVariant, so an
// open-ended date binds as SQL NULL rather than as text.
QVariant comoData(const QDate& d) { return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(); }

}  // namespace

TFrmHFunSTFC::TFrmHFunSTFC(ui::Context& context, common::Sessao& sessao, const PeriodoExposicao& periodo,
                           int codRisco, int codAgRisco, const QDate& inicioAg, bool existente)
    : ui::Form(context, QStringLiteral("FrmHFunSTFC")), TbHFunSTFC(&sessao.DBConecDBVesk),
      TbHEPIAg(&sessao.DBConecDBVesk), DtsHFunSTFC(&TbHFunSTFC), DtsHEPIAg(&TbHEPIAg), DtsTecnicas(&sessao.Catalogos().TbTecnicas),
      DtsEPC(&sessao.Catalogos().TbEPC), sessao_(sessao), periodo_(periodo), codRisco_(codRisco), codAgRisco_(codAgRisco),
      inicioAg_(inicioAg), existente_(existente) {
    TbHFunSTFC.SetTableName(QStringLiteral("HFUNSTFC"));
    TbHEPIAg.SetTableName(QStringLiteral("HEPIAG"));
    using T = db::FieldType;
    // The EPI table's fields follow the order of chaveEPI: the five integer period codes, then
    // DtaInicio, risk, agent, the exposure's start and its end.
    for (const char* c : {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao"})
        TbHEPIAg.AddField(QString::fromLatin1(c), T::Integer);
    TbHEPIAg.AddField(QStringLiteral("DtaInicio"), T::Date);
    TbHEPIAg.AddField(QStringLiteral("CodRisco"), T::Integer);
    TbHEPIAg.AddField(QStringLiteral("CodAgRisco"), T::Integer);
    TbHEPIAg.AddField(QStringLiteral("DtaInicioAg"), T::Date);
    TbHEPIAg.AddField(QStringLiteral("DtaFinal"), T::Date);
    TbHEPIAg.AddField(QStringLiteral("CodEPI"), T::Integer);
    TbHEPIAg.AddField(QStringLiteral("EficazEPI"), T::Text, 1);
    // CA is not stored in HEPIAG; it is looked up in the EPI catalog by CodEPI, so the grid can
    // show and search the certificate number.
    TbHEPIAg.AddLookupField(QStringLiteral("CA"), T::Text, 10, sessao.Catalogos().TbEPI, QStringLiteral("CodEPI"),
                            QStringLiteral("CodEPI"), QStringLiteral("CA"));
    // Any change of the exposure or its EPIs first puts the period in edit (and so the employee).
    TbHFunSTFC.BeforeEdit = TbHFunSTFC.BeforeInsert = [this](db::DataSet&) { emEdicao(); };
    // Editing, inserting or deleting an EPI row puts the exposure into edit. That edit fires the
    // exposure's own BeforeEdit, so emEdicao runs and the mark is taken before the EPI write
    // reaches the database.
    TbHEPIAg.BeforeEdit = TbHEPIAg.BeforeInsert = TbHEPIAg.BeforeDelete = [this](db::DataSet&) {
        if (TbHFunSTFC.State() == db::dsBrowse)
            TbHFunSTFC.Edit();
    };
    // Each post or delete is saved at once rather than on OK. This is why FormClose relies on the
    // transaction mark to undo those writes.
    for (db::Table* t : {&TbHFunSTFC, &TbHEPIAg})
        t->AfterPost = t->AfterDelete = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
}

// A destructor must not throw, so each table's cancel and close is guarded on its own. The EPI
// detail is handled before its exposure.
TFrmHFunSTFC::~TFrmHFunSTFC() {
    for (db::Table* t : {&TbHEPIAg, &TbHFunSTFC}) {
        try {
            if (pendente(*t))
                t->Cancel();
            t->Close();
        } catch (...) {
            os::logSwallowed("closing the exposure tables in the form's destructor");
        }
    }
}

// The period goes into edit first (rights, lock, the employee's transaction); the mark taken then is where
// "C&ancelar" goes back to.
void TFrmHFunSTFC::emEdicao() {
    // If there is no owner, this step is skipped. Only a browsing owner is put into edit, so
    // repeated calls during one edit are harmless.
    if (periodo_.dono && periodo_.dono->State() == db::dsBrowse)
        periodo_.dono->Edit();
    // The mark is taken only once per dialog. If no transaction is open at the first change, no
    // mark is taken, and a later change can still take one.
    if (!marcada_ && sessao_.DBConecDBVesk.InTransaction()) {
        marca_ = sessao_.DBConecDBVesk.SetMark();
        marcada_ = true;
    }
}

void TFrmHFunSTFC::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    layout->addLayout(g);
    int l = 0;
    g->addWidget(new QLabel(u("Risco"), this), l, 0);
    EdDscRisco = ui::displayEdit(QStringLiteral("EdDscRisco"), this);
    g->addWidget(EdDscRisco, l, 1, 1, 3);
    ++l;
    g->addWidget(new QLabel(u("Agente"), this), l, 0);
    EdDscAgRisco = ui::displayEdit(QStringLiteral("EdDscAgRisco"), this);
    g->addWidget(EdDscAgRisco, l, 1, 1, 3);
    ++l;
    g->addWidget(new QLabel(u("Data inicio"), this), l, 0);
    DBEdDtaInicioAg = new ui::DBEdit(&DtsHFunSTFC, QStringLiteral("DtaInicioAg"), this);
    DBEdDtaInicioAg->setObjectName(QStringLiteral("DBEdDtaInicioAg"));
    // The date editors are read-only. Dates change only through the calendar buttons, which go
    // through MudaDataExposicao so the EPI rows keyed by those dates move with them.
    common::HabilitaDBEdit(DBEdDtaInicioAg, false);
    g->addWidget(DBEdDtaInicioAg, l, 1);
    BtnCalendInicio = ui::namedButton(u("Calend"), QStringLiteral("BtnCalendInicio"), this);
    g->addWidget(BtnCalendInicio, l, 2);
    ++l;
    g->addWidget(new QLabel(u("Data final"), this), l, 0);
    DBEdDtaFinal = new ui::DBEdit(&DtsHFunSTFC, QStringLiteral("DtaFinal"), this);
    DBEdDtaFinal->setObjectName(QStringLiteral("DBEdDtaFinal"));
    common::HabilitaDBEdit(DBEdDtaFinal, false);
    g->addWidget(DBEdDtaFinal, l, 1);
    BtnCalendFinal = ui::namedButton(u("Calend"), QStringLiteral("BtnCalendFinal"), this);
    g->addWidget(BtnCalendFinal, l, 2);
    ++l;
    g->addWidget(new QLabel(u("Intensidade / Concentração"), this), l, 0);
    auto* intensidades = new QHBoxLayout;
    DBEdIntensidade1 = new ui::DBEdit(&DtsHFunSTFC, QStringLiteral("Intensidade1"), this);
    DBEdIntensidade1->setObjectName(QStringLiteral("DBEdIntensidade1"));
    // Intensities are entered with a decimal comma, as in the labels' language.
    DBEdIntensidade1->DecimalComma = true;
    DBEdIntensidade2 = new ui::DBEdit(&DtsHFunSTFC, QStringLiteral("Intensidade2"), this);
    DBEdIntensidade2->setObjectName(QStringLiteral("DBEdIntensidade2"));
    DBEdIntensidade2->DecimalComma = true;
    intensidades->addWidget(DBEdIntensidade1);
    intensidades->addWidget(new QLabel(u("à"), this));
    intensidades->addWidget(DBEdIntensidade2);
    g->addLayout(intensidades, l, 1, 1, 2);
    ++l;
    g->addWidget(new QLabel(u("Medição feita em"), this), l, 0);
    ComboBTipoMedicao = new ui::DBComboBox(&DtsHFunSTFC, QStringLiteral("TipoMedicao"),
                                           {u("Indivíduo"), u("Grupo Homogêneo")}, 0, this);
    ComboBTipoMedicao->setObjectName(QStringLiteral("ComboBTipoMedicao"));
    g->addWidget(ComboBTipoMedicao, l, 1, 1, 2);
    ++l;
    g->addWidget(new QLabel(u("Técnica utilizada"), this), l, 0);
    DBLookupCBTecnica = new ui::DBLookupComboBox(this);
    DBLookupCBTecnica->setObjectName(QStringLiteral("DBLookupCBTecnica"));
    DBLookupCBTecnica->SetDataSource(&DtsHFunSTFC);
    DBLookupCBTecnica->SetDataField(QStringLiteral("CodTec"));
    DBLookupCBTecnica->SetListSource(&DtsTecnicas, QStringLiteral("CodTec"), QStringLiteral("Descricao"));
    // Two columns: the third holds the "Nocivo " choice, laid over this row and the next.
    g->addWidget(DBLookupCBTecnica, l, 1, 1, 2);
    ++l;
    g->addWidget(new QLabel(u("Exposição"), this), l, 0);
    ComboBTipoExposicao = new ui::DBComboBox(
        &DtsHFunSTFC, QStringLiteral("TipoExposicao"),
        {u("NA - Não Aplicável"), u("Baixa / Permanente"), u("Baixa / Intermitente"), u("Baixa / Eventual"),
         u("Média / Permanente"), u("Média / Intermitente"), u("Média / Eventual"), u("Alta / Permanente"),
         u("Alta / Intermitente"), u("Alta / Eventual")},
        0, this);
    ComboBTipoExposicao->setObjectName(QStringLiteral("ComboBTipoExposicao"));
    g->addWidget(ComboBTipoExposicao, l, 1, 1, 2);
    RadioGNocivo = new ui::DBRadioGroup(u("Nocivo "), this);
    RadioGNocivo->setObjectName(QStringLiteral("RadioGNocivo"));
    // The stored value is "0" for Sim and "1" for Não, which is the value FormShow writes for a
    // new row.
    RadioGNocivo->SetItems({u("Sim"), u("Não")}, {QStringLiteral("0"), QStringLiteral("1")});
    RadioGNocivo->SetDataSource(&DtsHFunSTFC);
    RadioGNocivo->SetDataField(QStringLiteral("Nocivo"));
    // Placed at row l - 1, column 3, spanning two rows, so the radio group covers both the
    // technique row and the exposure row.
    g->addWidget(RadioGNocivo, l - 1, 3, 2, 1);
    ++l;
    g->addWidget(new QLabel(u("Equipamento de proteção coletiva"), this), l, 0);
    DBLookupCBEPC = new ui::DBLookupComboBox(this);
    DBLookupCBEPC->setObjectName(QStringLiteral("DBLookupCBEPC"));
    DBLookupCBEPC->SetDataSource(&DtsHFunSTFC);
    DBLookupCBEPC->SetDataField(QStringLiteral("CodEPC"));
    DBLookupCBEPC->SetListSource(&DtsEPC, QStringLiteral("CodEPC"), QStringLiteral("Descricao"));
    g->addWidget(DBLookupCBEPC, l, 1, 1, 2);
    DBCheckBEficazEPC = new ui::DBCheckBox(u("Proteção Eficaz"), &DtsHFunSTFC, QStringLiteral("EficazEPC"),
                                           QStringLiteral("0"), QStringLiteral("1"), this);
    DBCheckBEficazEPC->setObjectName(QStringLiteral("DBCheckBEficazEPC"));
    g->addWidget(DBCheckBEficazEPC, l, 3);
    ++l;
    auto* epc = new QHBoxLayout;
    BtnCadastroEPC = ui::namedButton(u("Ca&dastro"), QStringLiteral("BtnCadastroEPC"), this);
    BtnExcluiEPC = ui::namedButton(u("Excluir"), QStringLiteral("BtnExcluiEPC"), this);
    epc->addWidget(BtnCadastroEPC);
    epc->addWidget(BtnExcluiEPC);
    epc->addStretch(1);
    g->addLayout(epc, l, 1, 1, 3);
    g->setColumnStretch(1, 1);

    // The equipment is typed in the grid: no "&Editar".
    Equipamentos = std::make_unique<common::FaixaDetalhe>(
        sessao_, this, &DtsHEPIAg,
        common::Detalhe{.nome = QStringLiteral("EPI"),
                        .colunas = {{QStringLiteral("CA"), u("Nº do CA"), 100, true},
                                    {QStringLiteral("CodEPI"), u("Código"), 70, true},
                                    {QStringLiteral("EficazEPI"), u("Proteção Eficaz"), 110, false, true}},
                        .nomes = common::NomesLongos(),
                        .grade = QStringLiteral("DBGridHEPIAg"),
                        .gradeEditavel = true},
        common::AcoesDetalhe{.novo = [this] { BtnNovoEPIClick(); }, .excluir = [this] { BtnExcluiEPIClick(); }});
    layout->addWidget(Equipamentos->Grade, 1);
    auto* epi = Equipamentos->Botoes;
    LbOrigem = new QLabel(this);
    LbOrigem->setObjectName(QStringLiteral("LbOrigem"));
    epi->addWidget(LbOrigem);
    layout->addLayout(epi);
    // OK is wired here. Cancel is left to the common footer; its handling of the closing state is
    // shown in FormCloseQuery and FormClose.
    const common::BotoesConfirma rodape = common::MontaBotoesConfirma(*this, layout);
    BtnOk = rodape.BtnOk;
    BtnCancelar = rodape.BtnCancelar;

    on(BtnOk, &QPushButton::clicked, &TFrmHFunSTFC::BtnOkClick);
    on(BtnCadastroEPC, &QPushButton::clicked, &TFrmHFunSTFC::BtnCadastroEPCClick);
    on(BtnExcluiEPC, &QPushButton::clicked, &TFrmHFunSTFC::BtnExcluiEPCClick);
    // Shows the field's current date as dd/MM/yyyy in the picker and parses the answer in the same
    // format. If the answer does not parse, nothing changes and the table is not put into edit.
    const auto calend = [this](const QString& campo, const QString& sufixo) {
        const QString atual = TbHFunSTFC[campo].AsDate().toString(QStringLiteral("dd/MM/yyyy"));
        const QString escolhida = common::PedeData(context(), sessao_.Relogio(), atual, sufixo);
        const QDate nova = QDate::fromString(escolhida, QStringLiteral("dd/MM/yyyy"));
        if (nova.isValid())
            MudaDataExposicao(campo, nova);
    };
    on(BtnCalendInicio, &QPushButton::clicked, [calend] { calend(QStringLiteral("DtaInicioAg"), QString()); });
    on(BtnCalendFinal, &QPushButton::clicked, [calend] { calend(QStringLiteral("DtaFinal"), QString()); });
    resize(640, 560);
}

void TFrmHFunSTFC::FormShow() {
    ui::WaitCursor espera;
    common::Sessao& s = sessao_;
    // Catalogs feed the two lookups and the CA lookup field. They are shared through the session,
    // so they are opened only when not already active.
    for (db::Table* t : {&s.Catalogos().TbTecnicas, &s.Catalogos().TbEPC, &s.Catalogos().TbEPI})
        if (!t->Active())
            t->Open();
    TbHFunSTFC.Open();
    // Limits the exposures to the current period, so Locate and Insert below work within that
    // period.
    TbHFunSTFC.SetRange(periodo_.chave, periodo_.chave);
    const db::ResultSet risco =
        s.Banco().select(QStringLiteral("SELECT Descricao, Exposicao FROM RISCOS WHERE CodRisco = ?"), {codRisco_});
    const db::ResultSet agente = s.Banco().select(
        QStringLiteral("SELECT Descricao, TipoLimite FROM AGRISCOS WHERE CodRisco = ? AND CodAgRisco = ?"),
        {codRisco_, codAgRisco_});
    // QList::value returns a default QVariant when no row matched, so a missing risk or agent
    // leaves the texts and both flags empty instead of failing.
    EdDscRisco->setText(risco.rows.value(0).value(0).toString());
    exposicaoRisco_ = risco.rows.value(0).value(1).toString();
    EdDscAgRisco->setText(agente.rows.value(0).value(0).toString());
    tipoLimite_ = agente.rows.value(0).value(1).toString();
    QString sufixo;
    if (existente_) {
        // fimAg_ keeps the end date as loaded. BtnOkClick passes both the original and the new
        // dates to care::ExposicaoMovida.
        TbHFunSTFC.Locate(QStringLiteral("CodRisco;CodAgRisco;DtaInicioAg"), {codRisco_, codAgRisco_, inicioAg_});
        fimAg_ = TbHFunSTFC[QStringLiteral("DtaFinal")].AsDate();
        sufixo = u(" - Visualizando Registro");
    } else {
        TbHFunSTFC.Insert();
        // Requires periodo_.chave to hold at least as many values as kPeriodo, in its order.
        for (int i = 0; i < kPeriodo.size(); ++i)
            TbHFunSTFC[kPeriodo.at(i)].SetValue(periodo_.chave.at(i));
        TbHFunSTFC[QStringLiteral("CodRisco")].SetAsInteger(codRisco_);
        TbHFunSTFC[QStringLiteral("CodAgRisco")].SetAsInteger(codAgRisco_);
        TbHFunSTFC[QStringLiteral("TipoMedicao")].SetAsString(QStringLiteral("0"));
        TbHFunSTFC[QStringLiteral("TipoExposicao")].SetAsString(QStringLiteral("0"));
        TbHFunSTFC[QStringLiteral("EficazEPC")].SetAsString(QStringLiteral("1"));
        TbHFunSTFC[QStringLiteral("TipoOrigem")].SetAsString(QStringLiteral("1"));
        TbHFunSTFC[QStringLiteral("DtaInicioAg")].SetAsDate(periodo_.inicio);
        // A period without an end leaves the exposure open-ended, with DtaFinal null.
        if (periodo_.fim.isValid())
            TbHFunSTFC[QStringLiteral("DtaFinal")].SetAsDate(periodo_.fim);
        // When the risk's Exposicao flag is "1", Nocivo starts as "1" (Não); otherwise it starts
        // as "0" (Sim).
        TbHFunSTFC[QStringLiteral("Nocivo")].SetAsString(exposicaoRisco_ == QLatin1String("1") ? QStringLiteral("1")
                                                                                               : QStringLiteral("0"));
        sufixo = u(" - Incluindo Novo Registro");
    }
    SetCaption(u("Vesk - Histórico de Exposição a Fatores de Riscos") + sufixo);
    // Must run after the insert or locate above, because chaveEPI reads the current exposure's
    // risk, agent and dates.
    abreEPIs();
    ajustaCampos();
    // The EPC efficacy box only makes sense with an EPC chosen. BtnCadastroEPCClick and
    // BtnExcluiEPCClick toggle it the same way.
    DBCheckBEficazEPC->setEnabled(!TbHFunSTFC[QStringLiteral("CodEPC")].IsNull());
    LbOrigem->setText(TbHFunSTFC[QStringLiteral("TipoOrigem")].AsString() == QLatin1String("1")
                          ? u("Lançamento - Manual")
                          : u("Lançamento - Planejamento Vovezedezir"));
}

// Builds the ten key values of an EPI row: the period key, then CodRisco, CodAgRisco, DtaInicioAg
// and DtaFinal. A null DtaFinal stays null in the key.
QVariantList TFrmHFunSTFC::chaveEPI() const {
    QVariantList k = periodo_.chave;
    k << TbHFunSTFC[QStringLiteral("CodRisco")].Value() << TbHFunSTFC[QStringLiteral("CodAgRisco")].Value()
      << TbHFunSTFC[QStringLiteral("DtaInicioAg")].Value() << TbHFunSTFC[QStringLiteral("DtaFinal")].Value();
    return k;
}

// The exposure's EPIs: those keyed by its start and its own end.
void TFrmHFunSTFC::abreEPIs() {
    if (!TbHEPIAg.Active())
        TbHEPIAg.Open();
    // Lower and upper bounds are the same full key, so the range selects exactly the EPI rows of
    // this exposure.
    TbHEPIAg.SetRange(chaveEPI(), chaveEPI());
    atualizaBotoesEPI();
}

void TFrmHFunSTFC::atualizaBotoesEPI() { Equipamentos->AtualizaBotoes(); }

// Example: a risk with Exposicao "0" and an agent with TipoLimite "1" gives disabled intensities
// but enabled technique, measurement and exposure types, plus an enabled Nocivo choice. A risk
// with Exposicao "1" disables all of these except Nocivo, which depends only on TipoLimite.
void TFrmHFunSTFC::ajustaCampos() {
    const bool semMedicao = exposicaoRisco_ == QLatin1String("1");
    for (ui::DBEdit* e : {DBEdIntensidade1, DBEdIntensidade2})
        common::HabilitaDBEdit(e, !semMedicao && tipoLimite_ != QLatin1String("1"));
    for (QWidget* w : std::initializer_list<QWidget*>{DBLookupCBTecnica, ComboBTipoMedicao, ComboBTipoExposicao})
        w->setEnabled(!semMedicao);
    RadioGNocivo->setEnabled(tipoLimite_ == QLatin1String("1"));
}

// The EPI rows carry the exposure's start and end in their key: they move with it, in one statement.
void TFrmHFunSTFC::MudaDataExposicao(const QString& campo, const QDate& nova) {
    db::Field& f = TbHFunSTFC[campo];
    // An unchanged date returns before any edit, so picking the same day takes no mark and writes
    // nothing.
    if (f.AsDate() == nova)
        return;
    if (TbHFunSTFC.State() == db::dsBrowse)
        TbHFunSTFC.Edit();
    // A pending EPI row is posted first, so it is in the database under the old key and is moved
    // by the UPDATE below.
    if (TbHEPIAg.State() != db::dsBrowse)
        TbHEPIAg.Post();
    QVariantList params{comoData(nova)};
    // The key is read before the field changes, so the WHERE matches the rows under the old dates.
    const QVariantList chave = chaveEPI();
    // Gives eleven parameters: the new date, then the ten key values. That matches the one SET
    // placeholder and the ten WHERE placeholders.
    for (int i = 0; i < chave.size(); ++i)
        params << (chave.at(i).metaType().id() == QMetaType::QDate ? comoData(chave.at(i).toDate()) : chave.at(i));
    // The field name is compared without case. Any field other than DtaFinal updates DtaInicioAg.
    const QString coluna = campo.compare(QLatin1String("DtaFinal"), Qt::CaseInsensitive) == 0
                               ? QStringLiteral("DtaFinal")
                               : QStringLiteral("DtaInicioAg");
    // The two dates are compared with IS, so a null end date in the key matches a null parameter
    // where = would not. The statement runs in the session's open transaction, after the mark
    // taken by the Edit above.
    sessao_.Banco().exec(QStringLiteral("UPDATE HEPIAG SET ") + coluna +
                             QStringLiteral(" = ? WHERE CodCli = ? AND CodFunc = ? AND CodPosto = ? AND CodSetor = ? AND "
                                            "CodFuncao = ? AND DtaInicio = ? AND CodRisco = ? AND CodAgRisco = ? AND "
                                            "DtaInicioAg IS ? AND DtaFinal IS ?"),
                         params, sessao_.DBConecDBVesk.transaction());
    f.SetAsDate(nova);
    // Re-ranges the EPI table to the new key so the moved rows show again.
    abreEPIs();
}

void TFrmHFunSTFC::validaDatas() {
    // The exposure's dates are checked against the period's start, end and sublocacao flag. If a
    // result comes back, focus goes to the calendar button of the date it blames before the
    // message is shown.
    if (auto r = ValidaDatasExposicao(TbHFunSTFC[QStringLiteral("DtaInicioAg")].AsDate(),
                                      TbHFunSTFC[QStringLiteral("DtaFinal")].AsDate(), periodo_.inicio, periodo_.fim,
                                      periodo_.sublocacao)) {
        (r->naDataFinal ? BtnCalendFinal : BtnCalendInicio)->setFocus();
        sessao_.Msg().MsgAbortaUsuario(r->mensagem);
    }
}

void TFrmHFunSTFC::BtnNovoEPIClick() {
    // Dates are checked before the search because the new row copies them into its key.
    validaDatas();
    common::Sessao& s = sessao_;
    if (common::PesquisaTabela(s, s.Catalogos().TbEPI, 5, u("Equipamentos de Proteção Individual"), QStringLiteral("CA"),
                               QStringLiteral("CodEPI")) != 1)
        return;
    const int epi = s.Catalogos().TbEPI[QStringLiteral("CodEPI")].AsInteger();
    // Locate only searches within the current range, so an EPI already listed for this exposure is
    // focused instead of added twice.
    if (!TbHEPIAg.Locate(QStringLiteral("CodEPI"), {epi})) {
        // The key is read from the exposure before Insert; its ten values fill the fields below in
        // the same order.
        const QVariantList chave = chaveEPI();
        TbHEPIAg.Insert();
        const QStringList campos{"CodCli",   "CodFunc",    "CodPosto",    "CodSetor", "CodFuncao",
                                 "DtaInicio", "CodRisco", "CodAgRisco", "DtaInicioAg", "DtaFinal"};
        for (int i = 0; i < campos.size(); ++i)
            TbHEPIAg[campos.at(i)].SetValue(chave.at(i));
        TbHEPIAg[QStringLiteral("CodEPI")].SetAsInteger(epi);
        TbHEPIAg[QStringLiteral("EficazEPI")].SetAsString(QStringLiteral("0"));
        // Posting at once saves the row through AfterPost, so it stays in the database even if the
        // grid is left without further edits.
        TbHEPIAg.Post();
    }
    Equipamentos->Grade->setFocus();
    atualizaBotoesEPI();
}

void TFrmHFunSTFC::BtnExcluiEPIClick() {
    if (TbHFunSTFC.State() == db::dsBrowse)
        TbHFunSTFC.Edit();
    TbHEPIAg.Delete();
    atualizaBotoesEPI();
}

void TFrmHFunSTFC::BtnCadastroEPCClick() {
    common::Sessao& s = sessao_;
    // Focus is moved to the lookup before the search, so it is already there when the search
    // returns.
    DBLookupCBEPC->setFocus();
    if (common::PesquisaTabela(s, s.Catalogos().TbEPC, 6, u("Equipamentos de Proteção Coletiva"), QStringLiteral("Descricao"),
                               QStringLiteral("CodEPC")) != 1)
        return;
    if (TbHFunSTFC.State() == db::dsBrowse)
        TbHFunSTFC.Edit();
    // The code is copied from the catalog row the search left current.
    TbHFunSTFC[QStringLiteral("CodEPC")].SetValue(s.Catalogos().TbEPC[QStringLiteral("CodEPC")].Value());
    DBCheckBEficazEPC->setEnabled(true);
}

void TFrmHFunSTFC::BtnExcluiEPCClick() {
    if (TbHFunSTFC.State() == db::dsBrowse)
        TbHFunSTFC.Edit();
    TbHFunSTFC[QStringLiteral("CodEPC")].Clear();
    DBCheckBEficazEPC->setEnabled(false);
}

// Picks a risk, then an agent of that risk. It returns false if either search does not return 1.
// When the agent step fails, risk has already been written, so callers must check the result
// before using either output.
bool TFrmHFunSTFC::EscolheRiscoAgente(common::Sessao& s, int& risco, int& agente) {
    if (common::PesquisaTabela(s, s.Catalogos().TbRiscos, 14, u("Risco (Tipo)"), QStringLiteral("Descricao"),
                               QStringLiteral("CodRisco")) != 1)
        return false;
    risco = s.Catalogos().TbRiscos[QStringLiteral("CodRisco")].AsInteger();
    const QString descricao = s.Catalogos().TbRiscos[QStringLiteral("Descricao")].AsString();
    // The guard clears the agent filter on every return below, including the early one, so the
    // shared catalog is never left filtered to one risk.
    const auto semFiltro = qScopeGuard([&s] {
        s.Catalogos().TbAgRiscos.SetFiltered(false);
        s.Catalogos().TbAgRiscos.SetFilter(QString());
    });
    // Example: risk 3 gives the filter "CodRisco = 3", so the agent search lists only that risk's
    // agents.
    s.Catalogos().TbAgRiscos.SetFilter(QStringLiteral("CodRisco = ") + QString::number(risco));
    s.Catalogos().TbAgRiscos.SetFiltered(true);
    if (common::PesquisaTabela(s, s.Catalogos().TbAgRiscos, 60, descricao + u(" - Agente (Fator de Risco)"),
                               QStringLiteral("Descricao"), QStringLiteral("CodAgRisco")) != 1)
        return false;
    agente = s.Catalogos().TbAgRiscos[QStringLiteral("CodAgRisco")].AsInteger();
    return true;
}

void TFrmHFunSTFC::ExcluiExposicao(common::Sessao& s, const QVariantList& periodo, const QVariant& risco,
                                   const QVariant& agente, const QVariant& inicioAg) {
    // p holds the period key followed by risk, agent and start, nine values for the nine
    // placeholders of the WHERE clause. The period key must hold its six values in kPeriodo order.
    QVariantList p;
    for (const QVariant& v : periodo)
        p << (v.metaType().id() == QMetaType::QDate ? comoData(v.toDate()) : v);
    p << risco << agente << (inicioAg.metaType().id() == QMetaType::QDate ? comoData(inicioAg.toDate()) : inicioAg);
    const QString exposicao = QStringLiteral(
        " WHERE CodCli = ? AND CodFunc = ? AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ? AND DtaInicio = ? AND "
        "CodRisco = ? AND CodAgRisco = ? AND DtaInicioAg = ?");
    const db::TxId tx = s.DBConecDBVesk.transaction();
    // EPI rows also carry the exposure's end, which is read by a subquery from the exposure row,
    // so this delete must run before that row is gone. The clause appears twice, hence p + p:
    // eighteen parameters.
    s.Banco().exec(QStringLiteral("DELETE FROM HEPIAG") + exposicao +
                       QStringLiteral(" AND DtaFinal IS (SELECT DtaFinal FROM HFUNSTFC") + exposicao + QStringLiteral(")"),
                   p + p, tx);
    // Both deletes use the same transaction, so they are kept or undone together.
    s.Banco().exec(QStringLiteral("DELETE FROM HFUNSTFC") + exposicao, p, tx);
}

void TFrmHFunSTFC::BtnOkClick() {
    ui::WaitCursor espera;
    if (pendente(TbHFunSTFC)) {
        // Writes any text still in an editor into its field, so the checks below see what is on
        // screen.
        emit DtsHFunSTFC.updateData();
        // Intensity is required only when the risk's Exposicao is "0" and the editor is writable,
        // that is, when ajustaCampos left it enabled.
        if (exposicaoRisco_ == QLatin1String("0") && !DBEdIntensidade1->isReadOnly() &&
            TbHFunSTFC[QStringLiteral("Intensidade1")].IsNull()) {
            DBEdIntensidade1->setFocus();
            sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Intensidade / Concentração."));
        }
        validaDatas();
        // The EPI row is posted before the exposure, under the key it was created with.
        if (TbHEPIAg.State() != db::dsBrowse)
            TbHEPIAg.Post();
        // Only after the post is the new key in place for ExposicaoMovida to be reported against.
        TbHFunSTFC.Post();
        // A leaving's record of this row follows its dates: its undo finds the row and sees it changed.
        if (existente_)
            care::ExposicaoMovida(sessao_.Banco(), sessao_.DBConecDBVesk.transaction(), periodo_.chave, codRisco_,
                                  codAgRisco_, inicioAg_, fimAg_, TbHFunSTFC[QStringLiteral("DtaInicioAg")].AsDate(),
                                  TbHFunSTFC[QStringLiteral("DtaFinal")].AsDate());
    }
    // A form with nothing pending closes with OK without writing anything.
    SetModalResult(mrOk);
}

bool TFrmHFunSTFC::FormCloseQuery() {
    // Closing is free after OK or with no pending change; otherwise the user is asked.
    if (ModalResult() == mrOk || !pendente(TbHFunSTFC))
        return true;
    return sessao_.Msg().ConfirmaSaidaEdicao(TbHFunSTFC);
}

// Not confirmed: the exposure's pending change is cancelled and what was written meanwhile (EPI rows moved,
// added or deleted) goes back to the mark taken at the first change.
void TFrmHFunSTFC::FormClose() {
    // Pending buffers are dropped first, and each step has its own guard, so a failing cancel does
    // not skip the rollback or the closes.
    for (db::Table* t : {&TbHEPIAg, &TbHFunSTFC}) {
        try {
            if (pendente(*t))
                t->Cancel();
        } catch (...) {
            os::logSwallowed("cancelling the exposure tables on close");
        }
    }
    // The rollback happens only when a mark was taken and the transaction is still open. It undoes
    // the EPI inserts, deletes and date moves that were already written.
    if (ModalResult() != mrOk && marcada_ && sessao_.DBConecDBVesk.InTransaction()) {
        try {
            sessao_.DBConecDBVesk.RollbackToMark(marca_);
        } catch (...) {
            os::logSwallowed("undoing the exposure's changes on close");
        }
    }
    for (db::Table* t : {&TbHEPIAg, &TbHFunSTFC}) {
        try {
            t->Close();
        } catch (...) {
            os::logSwallowed("closing the exposure tables on close");
        }
    }
}

}  // namespace registers
