// The planning date dialog: each mode and date kind on its rows, the refusals that keep it open, the agents
// held by another workstation, a refused write that leaves every date as it was, the attendance's and the
// cheque's modes, and the company form's date label that opens it.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "../common/PrincFixture.h"
#include "RecusaEscrita.h"
#include "common/NovDtaPlanej.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "planning/RegistraFormularios.h"
#include "planning/UNovDtaPlanej.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/MaskEdit.h"
#include "programa/ProgramSchema.h"

namespace {

using common::ModoNovDtaPlanej;
using common::u;
using planning::TFrmNovDtaPlanej;

// The request date: engineer 2's open period and the workplace's engineer period start on it, and
// each case resets them to it before running.
const QDate Solicit(2026, 1, 2);
// The survey date: sector 1's agents start on it, and the refusals test rejects a PPRA date of
// 2026-01-09 because it falls before this date.
const QDate Vis(2026, 1, 10);
// A date apart from the survey date: sector 3's agents and engineer 1's closed period start on it,
// and no case moves either of them.
const QDate Outra(2025, 6, 1);
// Every case that writes a registration date expects this day in DtaCadPPRA or DtaCadPCMSO.
const QString Hoje = QStringLiteral("2026-03-10");

// Company 1 with PPRA in its contract, surveyed on `Vis`; its agents: sector 1 started on the survey date,
// sector 2 without a start, sector 3 otherwise; workplace 5's agents likewise. Its last engineer period (and
// the workplace's) starts on the request date and is open; its last doctor period has no start.
class NovDtaPlanej : public PrincFixture {
protected:
    // Logs in as SUPER, which is why every expected message starts with "SUPER, ". The planning
    // forms are registered with the session's factories before any dialog is requested by name.
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        planning::RegistraFormularios(sessao->Fabricas());
        auto& b = sessao->Banco();
        // PPRA "0" is what the cases call PPRA in the contract. The PCMSO case without PPRA sets
        // it to "1".
        b.insertRow("CLIENTES", {"CodCli", "Nome", "Status", "PPRA"}, {1, "ACME", "0", "0"});
        b.insertRow("CliAdAdm", {"CodCli", "PlanejOcup", "DtaSolicitPPRA", "DtaVisPPRA"}, {1, "0", Solicit, Vis});
        b.insertRow("PostoTra", {"CodCli", "CodPosto", "Nome", "PlanejOcup", "PPRATerceirizado", "DtaSolicitPPRA",
                                 "DtaVisPPRA"},
                    {1, 5, "FILIAL", "0", "1", Solicit, Vis});
        // Inserts six agents: three sectors for the company's own place (0) and three for
        // workplace 5. This gives both places the same starts, as in Iniciais.
        for (int posto : {0, 5})
            for (const auto& [setor, inicio] : {std::pair{1, QVariant(Vis)}, {2, QVariant()}, {3, QVariant(Outra)}})
                b.insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio"},
                            {1, posto, setor, 1, 1, 1, inicio});
        // Engineer 1's period is closed, and engineer 2's open period is the latest one. Every
        // case checks that engineer 1's start stays at Outra.
        b.insertRow("CliEngen", {"CodCli", "CodEngenh", "DtaInicio", "DtaFinal"}, {1, 1, Outra, QDate(2025, 12, 31)});
        b.insertRow("CliEngen", {"CodCli", "CodEngenh", "DtaInicio"}, {1, 2, Solicit});
        b.insertRow("CliMedRe", {"CodCli", "CodUsuario"}, {1, 1});
        b.insertRow("PosEngRe", {"CodCli", "CodPosto", "CodFor", "CodEngenh", "DtaInicio"}, {1, 5, 3, 4, Solicit});
        // The tables are built and opened only after the rows above exist. All six share the
        // session's DBConecDBVesk2 connection, so the dialog's writes and the test's reads go
        // through one connection.
        t = std::make_unique<Tabelas>(&sessao->DBConecDBVesk2);
        for (auto [tabela, nome] : {std::pair{&t->cli, "CLIENTES"}, {&t->adm, "CliAdAdm"}, {&t->eng, "CliEngen"},
                                    {&t->med, "CliMedRe"}, {&t->posto, "PostoTra"}}) {
            tabela->SetTableName(nome);
            tabela->Open();
        }
        // Lists the workplace's engineer periods in start order. Each case reopens it after
        // resetting the rows, so it shows the current PosEngRe starts.
        t->lista.SQL << "SELECT CODCLI, CODPOSTO, CODFOR, CODENGENH, DTAINICIO, DTAFINAL FROM PosEngRe WHERE CodCli = 1 "
                        "ORDER BY DtaInicio";
        t->lista.Open();
    }
    // The tables are released before the base fixture's teardown, so none of them outlives that
    // teardown.
    void TearDown() override {
        t.reset();
        PrincFixture::TearDown();
    }
    // Holds the data the dialog is given. It is kept behind a unique_ptr so it can be created once
    // the session exists in SetUp and released first in TearDown.
    struct Tabelas {
        explicit Tabelas(db::Connection* c) : cli(c), adm(c), eng(c), med(c), posto(c), lista(c) {}
        db::Table cli, adm, eng, med, posto;
        db::Query lista;
    };
    std::unique_ptr<Tabelas> t;

    // Builds the dialog's input for one mode and date kind. The confirmed user 9 is what the cases
    // expect in CodUsuarioPPRA or CodUsuarioPCMSO, as the trailing "|9" of their expected rows.
    common::NovDtaPlanej dados(ModoNovDtaPlanej modo, int subModo) {
        common::NovDtaPlanej d;
        d.modo = modo;
        d.subModo = subModo;
        d.usuarioConfirmado = 9;
        d.TbClientes = &t->cli;
        d.TbCliAdAdm = &t->adm;
        d.TbCliEngen = &t->eng;
        d.TbCliMedRe = &t->med;
        d.TbPostoTra = &t->posto;
        d.QryPosEngRe = &t->lista;
        return d;
    }
    // Shows the dialog; `passo` types and presses. Whether it was confirmed.
    bool mostra(const common::NovDtaPlanej& d, const std::function<void(TFrmNovDtaPlanej&)>& passo) {
        modal.expect("FrmNovDtaPlanej", [&](ui::Form& form) { passo(static_cast<TFrmNovDtaPlanej&>(form)); });
        const bool r = common::MostraNovDtaPlanej(*sessao, d);
        EXPECT_EQ(modal.pending(), 0);
        return r;
    }
    static void digita(TFrmNovDtaPlanej& f, const QDate& d) { f.MaskEdDtaInicio->SetDate(d); }
    // Returns the first column of the first row, or a null QVariant when nothing matches, so
    // isNull covers both a NULL value and a missing row.
    QVariant valor(const QString& sql) {
        const auto r = sessao->Banco().select(sql).rows;
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    // The place's agents by sector and start ("1:2026-02-01 2: 3:2025-06-01").
    QString agentes(int posto) {
        QStringList out;
        for (const auto& l : sessao->Banco()
                                 .select(QStringLiteral("SELECT CodSetor, DtaInicio FROM AGRISCOP WHERE CodPosto = %1 "
                                                        "ORDER BY CodSetor").arg(posto))
                                 .rows)
            out << l.at(0).toString() + ':' + l.at(1).toDate().toString(Qt::ISODate);
        return out.join(' ');
    }
    // Reads the first matching row, joining its columns with '|'. Dates print in ISO form and
    // NULLs print as nothing. So "0||2026-01-10||2026-12-01||" reads as PlanejOcup 0, no lock, the
    // survey date, no PPRA date, the new validity, and no registration date or user.
    QString linha(const QString& tabela, const QStringList& campos, const QString& onde = "CodCli = 1") {
        const auto r = sessao->Banco().select("SELECT " + campos.join(", ") + " FROM " + tabela + " WHERE " + onde).rows;
        QStringList out;
        for (const QVariant& v : r.first())
            out << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString());
        return out.join('|');
    }
};

// The agents as SetUp and each case's reset leave them, for either place.
constexpr const char* Iniciais = "1:2026-01-10 2: 3:2025-06-01";
const QString AgentesIniciais = QString::fromLatin1(Iniciais);

// Each mode and date kind on its row: what the agents, the planning row and the responsible period become.
TEST_F(NovDtaPlanej, EachModeAndDateKindWritesItsDates) {
    // One row of the table: the state prepared, the date typed, whether the lock box is checked,
    // the question expected, and what both places' agents, the planning row and the engineer's
    // start become.
    struct Caso {
        const char* nome;
        const char* preparo;
        ModoNovDtaPlanej modo;
        int subModo;
        QDate data;
        bool bloqueia;
        const char* pergunta;  // null: none
        const char* agentes0;
        const char* agentes5;
        const char* tabela;
        QStringList campos;
        const char* esperado;
        const char* engenheiro;  // CliEngen's last start, or PosEngRe's
    };
    // The planning columns compared for each kind. The workplace lists add PostoTra's own
    // DtaInicio.
    const QStringList ppra{"PlanejOcup", "PlanejOcupBloq", "DtaVisPPRA", "DtaPPRA", "DtaValPPRA", "DtaCadPPRA", "CodUsuarioPPRA"};
    const QStringList pcmso{"PlanejOcup", "PlanejOcupBloq", "DtaVisPCMSO", "DtaPCMSO", "DtaValPCMSO", "DtaCadPCMSO", "CodUsuarioPCMSO"};
    const QStringList postoPPRA = ppra + QStringList{"DtaInicio"};
    const QStringList postoPCMSO = pcmso + QStringList{"DtaInicio"};
    // In the first case, 2026-02-01 gives a validity of 2027-02-01. Only sector 1, which started
    // on the 2026-01-10 survey, and sector 2, which had no start, move; sector 3 keeps 2025-06-01.
    // Locking writes "0" to PlanejOcupBloq, and unlocked cases leave it empty. The leap-day case
    // shows 2028-02-29 plus one year landing on 2029-02-28.
    const Caso casos[] = {
        {"PPRA date moves the agents on the survey date or without one, locks", "", ModoNovDtaPlanej::PPRAEmpresa, 1,
         QDate(2026, 2, 1), true,
         "você está prestes a incluir a Data do PPRA que irá atualizar seu planejamento. Deseja realmente prosseguir?",
         "1:2026-02-01 2:2026-02-01 3:2025-06-01", Iniciais, "CliAdAdm", ppra,
         "0|0|2026-01-10|2026-02-01|2027-02-01|2026-03-10|9", "2026-01-02"},
        {"29/02 plus one year is 28/02", "", ModoNovDtaPlanej::PPRAEmpresa, 1, QDate(2028, 2, 29), false,
         "você está prestes a incluir a Data do PPRA que irá atualizar seu planejamento. Deseja realmente prosseguir?",
         "1:2028-02-29 2:2028-02-29 3:2025-06-01", Iniciais, "CliAdAdm", ppra,
         "0||2026-01-10|2028-02-29|2029-02-28|2026-03-10|9", "2026-01-02"},
        {"survey after removed dates: released agents dated, planning back to 0, engineer started",
         "UPDATE CliAdAdm SET PlanejOcup = '1'", ModoNovDtaPlanej::PPRAEmpresa, 0, QDate(2026, 2, 3), false,
         "você está prestes a adicionar uma nova Data do Levantamento do PPRA que irá atualizar seu Planejamento. "
         "Deseja realmente prosseguir?",
         "1:2026-01-10 2:2026-02-03 3:2025-06-01", Iniciais, "CliAdAdm", ppra,
         "0||2026-02-03|||2026-03-10|9", "2026-02-03"},
        {"validity changes the validity only", "", ModoNovDtaPlanej::PPRAEmpresa, 2, QDate(2026, 12, 1), false, nullptr,
         Iniciais, Iniciais, "CliAdAdm", ppra,
         "0||2026-01-10||2026-12-01||", "2026-01-02"},
        {"PCMSO date with PPRA in the contract leaves the agents", "UPDATE CliAdAdm SET DtaPPRA = '2026-01-20'",
         ModoNovDtaPlanej::PCMSOEmpresa, 1, QDate(2026, 2, 5), false, "deseja realmente prosseguir?",
         Iniciais, Iniciais, "CliAdAdm", pcmso,
         "0|||2026-02-05|2027-02-05|2026-03-10|9", "2026-01-02"},
        {"PCMSO survey without PPRA after removed dates makes a PCMSO planning",
         "UPDATE CLIENTES SET PPRA = '1';UPDATE CliAdAdm SET PlanejOcup = '1'", ModoNovDtaPlanej::PCMSOEmpresa, 0,
         QDate(2026, 2, 7), false,
         "você está prestes a adicionar uma nova Data do Levantamento do PCMSO que irá atualizar seu planejamento. "
         "Deseja realmente prosseguir?",
         "1:2026-01-10 2:2026-02-07 3:2025-06-01", Iniciais, "CliAdAdm", pcmso,
         "2||2026-02-07|||2026-03-10|9", "2026-01-02"},
        {"workplace PPRA date: its agents, its start, its engineer without a start", "UPDATE PosEngRe SET DtaInicio = NULL",
         ModoNovDtaPlanej::PPRAPosto, 1,
         QDate(2026, 2, 1), true,
         "você está prestes a incluir a Data do PPRA que irá atualizar seu planejamento. Deseja realmente prosseguir?",
         Iniciais, "1:2026-02-01 2:2026-02-01 3:2025-06-01", "PostoTra", postoPPRA,
         "0|0|2026-01-10|2026-02-01|2027-02-01|2026-03-10|9|2026-02-01", "2026-02-01"},
        {"outsourced workplace's PCMSO survey after removed dates", 
         "UPDATE PostoTra SET PPRATerceirizado = '0', PlanejOcup = '3'", ModoNovDtaPlanej::PCMSOPosto, 0,
         QDate(2026, 2, 9), false,
         "você está prestes a adicionar uma nova Data do Levantamento do PCMSO que irá atualizar o Planejamento do "
         "Posto de Trabalho. Deseja realmente prosseguir?",
         Iniciais, "1:2026-01-10 2:2026-02-09 3:2025-06-01", "PostoTra", postoPCMSO,
         "2||2026-02-09|||2026-03-10|9|", "2026-01-02"},
    };
    // The cases share one fixture's rows. Each case first restores every column any case writes,
    // so no case sees another's dates.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& b = sessao->Banco();
        b.exec("UPDATE CLIENTES SET PPRA = '0'");
        b.exec("UPDATE CliAdAdm SET PlanejOcup = '0', PlanejOcupBloq = NULL, DtaVisPPRA = '2026-01-10', DtaPPRA = NULL, "
               "DtaValPPRA = NULL, DtaCadPPRA = NULL, CodUsuarioPPRA = NULL, DtaVisPCMSO = NULL, DtaPCMSO = NULL, "
               "DtaValPCMSO = NULL, DtaCadPCMSO = NULL, CodUsuarioPCMSO = NULL");
        b.exec("UPDATE PostoTra SET PlanejOcup = '0', PPRATerceirizado = '1', PlanejOcupBloq = NULL, DtaVisPPRA = "
               "'2026-01-10', DtaPPRA = NULL, DtaValPPRA = NULL, DtaCadPPRA = NULL, CodUsuarioPPRA = NULL, DtaVisPCMSO = "
               "NULL, DtaPCMSO = NULL, DtaValPCMSO = NULL, DtaCadPCMSO = NULL, CodUsuarioPCMSO = NULL, DtaInicio = NULL");
        b.exec("UPDATE AGRISCOP SET DtaInicio = '2026-01-10' WHERE CodSetor = 1");
        b.exec("UPDATE AGRISCOP SET DtaInicio = NULL WHERE CodSetor = 2");
        b.exec("UPDATE CliEngen SET DtaInicio = '2026-01-02' WHERE CodEngenh = 2");
        b.exec("UPDATE PosEngRe SET DtaInicio = '2026-01-02'");
        // The preparation may hold several statements separated by ';'. An empty one runs none,
        // because empty parts are skipped.
        for (const QString& s : QString::fromUtf8(c.preparo).split(';', Qt::SkipEmptyParts))
            b.exec(s);
        // Refreshes the tables and reopens the query after the SQL resets, so the dialog works on
        // the restored rows rather than on what the previous case left cached.
        for (db::Table* tb : {&t->cli, &t->adm, &t->eng, &t->posto})
            tb->Refresh();
        common::ReabreSQL(t->lista);
        // Validity changes (subModo 2) ask nothing, so no answer is queued for them. When a
        // question is expected, the user's name is prefixed to it.
        if (c.pergunta)
            messages.expectQuestion(true, u("SUPER, ") + u(c.pergunta));
        EXPECT_TRUE(mostra(dados(c.modo, c.subModo), [&](TFrmNovDtaPlanej& f) {
            digita(f, c.data);
            // Only the locking cases check the box, and they first require it to be enabled.
            if (c.bloqueia) {
                EXPECT_TRUE(f.CheckBoxBloquear->isEnabled());
                f.CheckBoxBloquear->setChecked(true);
            }
            ui::press(f.BtnConfirma);
        }));
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(agentes(0), QString::fromLatin1(c.agentes0));
        EXPECT_EQ(agentes(5), QString::fromLatin1(c.agentes5));
        // Workplace rows are matched by CodPosto 5 and company rows by CodCli 1, since each mode
        // writes only its own place's planning row.
        EXPECT_EQ(linha(c.tabela, c.campos, QString(c.tabela) == "PostoTra" ? "CodPosto = 5" : "CodCli = 1"),
                  QString::fromLatin1(c.esperado));
        // Workplace modes move the workplace's engineer period, while company modes move engineer
        // 2's open period.
        const bool posto = c.modo == ModoNovDtaPlanej::PPRAPosto || c.modo == ModoNovDtaPlanej::PCMSOPosto;
        EXPECT_EQ(valor(posto ? "SELECT DtaInicio FROM PosEngRe" : "SELECT DtaInicio FROM CliEngen WHERE CodEngenh = 2")
                      .toDate()
                      .toString(Qt::ISODate),
                  QString::fromLatin1(c.engenheiro));
        EXPECT_EQ(valor("SELECT DtaInicio FROM CliEngen WHERE CodEngenh = 1").toDate(), Outra);
        // Every confirmed write must have ended its transaction before the dialog returns.
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    }
}

// What each mode and date kind shows: the caption, the label, the boxes.
TEST_F(NovDtaPlanej, EachModeShowsItsDate) {
    struct Caso {
        ModoNovDtaPlanej modo;
        int subModo;
        const char* legenda;
        const char* rotulo;
        bool bloqueioVisivel, bloqueioHabilitado, caixaHabilitada, caixaMarcada;
        const char* caixa;
    };
    // Only these two texts appear on CheckBox1: the engineer one for PPRA and cheque modes, and
    // the doctor one for PCMSO modes.
    const char* eng = "Atualizar a Data de Inicio do Técnico Segurança e/ou Engenheiro";
    const char* med = "Atualizar a Data de Inicio do Médico Responsável";
    const Caso casos[] = {
        {ModoNovDtaPlanej::PPRAEmpresa, 0, "Vesk -  Levantamento do PPRA", "Data do Levantamento", false, false, true, true, eng},
        {ModoNovDtaPlanej::PPRAEmpresa, 1, "Vesk -  Data do PPRA", "Data do PPRA", true, true, true, false, eng},
        {ModoNovDtaPlanej::PPRAEmpresa, 2, "Vesk -  Alteração da Validade do PPRA", "Data da Validade PPRA", false, false, false, false, eng},
        {ModoNovDtaPlanej::PCMSOEmpresa, 0, "Vesk -  Data do Levantamento do PCMSO", "Data do Levantamento", false, false, true, false, med},
        {ModoNovDtaPlanej::PCMSOEmpresa, 1, "Vesk -  Data do PCMSO", "Data do PCMSO", true, false, true, true, med},
        {ModoNovDtaPlanej::PPRAPosto, 1, "Vesk -  Data do PPRA", "Data do PPRA", true, true, true, false, eng},
        {ModoNovDtaPlanej::PCMSOPosto, 1, "Vesk -  Data do PCMSO", "Data do PCMSO", true, false, false, false, med},
        {ModoNovDtaPlanej::Cheque, 0, "Vesk -  Cheque - Data da Compensação", "Data da Compensação", false, false, true, false, eng},
    };
    // Every dialog here is cancelled, so each call to mostra must return false.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.legenda);
        EXPECT_FALSE(mostra(dados(c.modo, c.subModo), [&](TFrmNovDtaPlanej& f) {
            EXPECT_EQ(f.Caption(), u(c.legenda));
            EXPECT_EQ(f.LbDtaInicio->text(), u(c.rotulo));
            // isVisibleTo is checked against the form itself, so the result depends on what the
            // mode hides, not on the form being on screen.
            EXPECT_EQ(f.CheckBoxBloquear->isVisibleTo(&f), c.bloqueioVisivel);
            if (c.bloqueioVisivel) {
                EXPECT_EQ(f.CheckBoxBloquear->isEnabled(), c.bloqueioHabilitado);
            }
            // The box's text and state are checked only when the mode shows the box.
            if (f.CheckBox1->isVisibleTo(&f)) {
                EXPECT_EQ(f.CheckBox1->text(), u(c.caixa));
                EXPECT_EQ(f.CheckBox1->isEnabled(), c.caixaHabilitada);
                EXPECT_EQ(f.CheckBox1->isChecked(), c.caixaMarcada);
            }
            // The result combo belongs to the attendance release alone, so none of these modes
            // shows it.
            EXPECT_FALSE(f.ComboBResultado->isVisibleTo(&f));
            ui::press(f.BtnCancelar);
        }));
    }
    // Modes 4 and 5 have no use: refused before anything shows.
    common::NovDtaPlanej d = dados(static_cast<ModoNovDtaPlanej>(4), 0);
    // Called directly rather than through mostra because no form is expected. The exception comes
    // before anything shows.
    EXPECT_THROW(common::MostraNovDtaPlanej(*sessao, d), std::invalid_argument);
}

// The refusals and a "No" keep the dialog open with nothing written.
TEST_F(NovDtaPlanej, RefusalsKeepTheDialogOpenWithNothingWritten) {
    // An archived PPRA with validity 2027-02-20. The third refusal quotes this date, so a new PPRA
    // date of 2026-02-01 is refused against it.
    sessao->Banco().insertRow("PlanPPRA", {"CodCli", "CodPosto", "PlanejOcup", "DtaPPRA", "DtaValPPRA"},
                              {1, 0, "0", QDate(2026, 2, 20), QDate(2027, 2, 20)});
    const QString antes = linha("CliAdAdm", {"PlanejOcup", "DtaVisPPRA", "DtaPPRA", "DtaValPPRA"});
    EXPECT_FALSE(mostra(dados(ModoNovDtaPlanej::PPRAEmpresa, 1), [&](TFrmNovDtaPlanej& f) {
        // Each expected message is queued before the press that raises it. The first press has no
        // date at all.
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Data do PPRA."));
        ui::press(f.BtnConfirma);
        messages.expectInfo(u("SUPER, a Data do PPRA não pode ser menor que a Data do Levantamento."));
        digita(f, QDate(2026, 1, 9));
        ui::press(f.BtnConfirma);
        messages.expectInfo(u("SUPER, a Data do PPRA não pode ser menor que a Data do último PPRA (20/02/2027)"));
        digita(f, QDate(2026, 2, 1));
        ui::press(f.BtnConfirma);
        // The archived row is deleted while the dialog is still open, and the next press gets past
        // the check. This shows the last PPRA is looked up at each confirmation.
        sessao->Banco().exec("DELETE FROM PlanPPRA");
        // Answering No to the confirmation must leave the form open and CliAdAdm back in browse,
        // with nothing written.
        messages.expectQuestion(false);
        ui::press(f.BtnConfirma);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(t->adm.State(), db::dsBrowse);
        ui::press(f.BtnCancelar);
    }));
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(linha("CliAdAdm", {"PlanejOcup", "DtaVisPPRA", "DtaPPRA", "DtaValPPRA"}), antes);
    EXPECT_EQ(agentes(0), AgentesIniciais);
}

const QString AvisoAgentes =
    u("SUPER, A T E N Ç Ã O. O sistema não conseguiu atualizar o Planejamento (AGRISCOP). Tenta novamente ?");

// An agent held by another workstation: the user is asked; "No" undoes the dialog's work and it stays open;
// once the row is free, "&Confirma" goes through.
TEST_F(NovDtaPlanej, AnAgentHeldElsewhereIsAskedAboutAndNoUndoesAll) {
    // A second database on the same data folder, under another station's name, plays another
    // workstation. Its edit on the company's sector 2 agent holds that row.
    const db::Schema schema = programa::ProgramSchema();
    auto outra = db::Database::open({folders.dataFolder, &schema, "OUTRA ESTACAO"});
    auto agente = std::make_unique<db::Table>(&outra->connection("ConecDBVesk2"));
    agente->SetTableName("AGRISCOP");
    agente->Open();
    ASSERT_TRUE(agente->Locate("CodPosto;CodSetor", {0, 2}));
    agente->Edit();
    const QString antes = linha("CliAdAdm", {"PlanejOcup", "DtaPPRA", "DtaValPPRA", "PlanejOcupBloq"});
    EXPECT_TRUE(mostra(dados(ModoNovDtaPlanej::PPRAEmpresa, 1), [&](TFrmNovDtaPlanej& f) {
        digita(f, QDate(2026, 2, 1));
        // The answers are used in order: Yes to the confirmation, Yes to retrying the held agent,
        // then No to the retry asked again. The No undoes sector 1's move and the planning row.
        messages.expectQuestion(true).expectQuestion(true, AvisoAgentes).expectQuestion(false, AvisoAgentes);
        ui::press(f.BtnConfirma);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(t->adm.State(), db::dsBrowse);
        EXPECT_EQ(linha("CliAdAdm", {"PlanejOcup", "DtaPPRA", "DtaValPPRA", "PlanejOcupBloq"}), antes);
        EXPECT_EQ(agentes(0), AgentesIniciais);
        // Cancelling the other station's edit frees the row. The next confirmation then asks only
        // the usual question and writes all agents.
        agente->Cancel();
        messages.expectQuestion(true);
        ui::press(f.BtnConfirma);
    }));
    EXPECT_EQ(agentes(0), "1:2026-02-01 2:2026-02-01 3:2025-06-01");
    EXPECT_EQ(valor("SELECT DtaPPRA FROM CliAdAdm").toDate(), QDate(2026, 2, 1));
}

// A write the engine refuses at the end (the planning row's post) leaves every date, agent and period as they
// were, and the dialog open with the engine's message.
TEST_F(NovDtaPlanej, ARefusedPostLeavesEveryDateAsItWas) {
    // Installs a BEFORE UPDATE refusal on CliAdAdm with the engine message "disco cheio". The
    // planning row's post therefore fails after the agents and the engineer period have already
    // been written.
    teste::RecusaEscrita(sessao->Banco(), "recusa_adm", "BEFORE UPDATE", "CliAdAdm", "disco cheio");
    EXPECT_FALSE(mostra(dados(ModoNovDtaPlanej::PPRAEmpresa, 0), [&](TFrmNovDtaPlanej& f) {
        digita(f, QDate(2026, 2, 3));
        // In the survey mode the engineer box starts checked, so engineer 2's start is also
        // written before the refused post.
        EXPECT_TRUE(f.CheckBox1->isChecked());
        messages.expectQuestion(true).expectError();
        ui::press(f.BtnConfirma);
        EXPECT_TRUE(f.isVisible());
        ui::press(f.BtnCancelar);
    }));
    EXPECT_EQ(messages.pending(), 0);
    // The refusal is removed once the dialog is closed. The reads that follow check that the
    // agents, the engineer's start and the survey date were all rolled back.
    teste::RemoveRecusa(sessao->Banco(), "recusa_adm");
    EXPECT_EQ(valor("SELECT DtaVisPPRA FROM CliAdAdm").toDate(), Vis);
    EXPECT_EQ(valor("SELECT DtaInicio FROM CliEngen WHERE CodEngenh = 2").toDate(), Solicit);
    EXPECT_EQ(agentes(0), AgentesIniciais);
    EXPECT_EQ(t->adm.State(), db::dsBrowse);
    EXPECT_EQ(t->eng.State(), db::dsBrowse);
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
}

// The attendance's own procedure, standing in for the attendance form.
class DatasAtendimentoTeste : public common::DatasAtendimento {
public:
    std::function<void(const QDate&, int)> acao;
    QList<std::pair<QDate, int>> chamadas;
    // The call is recorded before the action runs, so a call the action refuses still counts. That
    // is why the release expects two calls.
    void ConfirmaData(const QDate& data, int resultado) override {
        chamadas << std::pair{data, resultado};
        if (acao)
            acao(data, resultado);
    }
};

TEST_F(NovDtaPlanej, AttendanceDatesGoToTheAttendanceProcedure) {
    // The test expects the result combo to open on index 2 with this Apto value, and the removal
    // reads its date from DtaAtestado2, which is set later.
    sessao->Banco().insertRow("ExameCli", {"CodCli", "CodFunc", "CodAtend", "Apto", "DtaAtestado"},
                              {1, 1, 1, "2", QVariant()});
    db::Table atendimento(&sessao->DBConecDBVesk2);
    atendimento.SetTableName("ExameCli");
    atendimento.Open();
    DatasAtendimentoTeste procedimento;
    common::NovDtaPlanej d = dados(ModoNovDtaPlanej::Atendimento, 0);
    d.TbAtendimento = &atendimento;
    d.atendimento = &procedimento;

    // A release: its refusal keeps the dialog open; then the date and the result chosen are passed.
    int recusas = 1;
    // The first call aborts with a user message, which the dialog shows as info while staying
    // open. Later calls pass.
    procedimento.acao = [&](const QDate&, int) {
        if (recusas-- > 0)
            sessao->Msg().MsgAbortaUsuario(u("a Data da Liberação do Atestado não pode ser maior que a Data do Sistema "
                                             "(data de hoje)."));
    };
    EXPECT_TRUE(mostra(d, [&](TFrmNovDtaPlanej& f) {
        EXPECT_EQ(f.Caption(), u("Vesk -  Data da Liberação do ASO"));
        EXPECT_EQ(f.LbDtaInicio->text(), u("Data da Liberação ASO"));
        EXPECT_TRUE(f.ComboBResultado->isVisibleTo(&f));
        EXPECT_EQ(f.ComboBResultado->currentIndex(), 2);
        EXPECT_FALSE(f.CheckBox1->isVisibleTo(&f));
        digita(f, QDate(2026, 4, 1));
        messages.expectInfo();
        ui::press(f.BtnConfirma);
        EXPECT_TRUE(f.isVisible());
        // A date before 2026-03-10 with result index 1: the accepted call then carries exactly
        // this pair.
        digita(f, QDate(2026, 3, 9));
        f.ComboBResultado->setCurrentIndex(1);
        ui::press(f.BtnConfirma);
    }));
    ASSERT_EQ(procedimento.chamadas.size(), 2);
    EXPECT_EQ(procedimento.chamadas.last(), (std::pair{QDate(2026, 3, 9), 1}));

    // A removal: the date shown, read-only, "E&xcluir".
    sessao->Banco().exec("UPDATE ExameCli SET DtaAtestado2 = '2026-03-05'");
    atendimento.Refresh();
    d.subModo = 1;
    procedimento.chamadas.clear();
    EXPECT_TRUE(mostra(d, [&](TFrmNovDtaPlanej& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Excluir Data do Desligamento da Empresa (Financeiro)"));
        EXPECT_EQ(f.LbDtaInicio->text(), u("Data do Desligamento"));
        EXPECT_FALSE(f.ComboBResultado->isVisibleTo(&f));
        EXPECT_TRUE(f.MaskEdDtaInicio->isReadOnly());
        EXPECT_FALSE(f.BtnCalend->isEnabled());
        EXPECT_EQ(f.MaskEdDtaInicio->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(f.BtnConfirma->text(), u("E&xcluir"));
        // Pressing "E&xcluir" passes the shown date, 2026-03-05, to the procedure.
        ui::press(f.BtnConfirma);
    }));
    ASSERT_EQ(procedimento.chamadas.size(), 1);
    EXPECT_EQ(procedimento.chamadas.first().first, QDate(2026, 3, 5));
}

// The cheque's compensation: asked with the date, the cheque row left in edit with it for its form to post.
TEST_F(NovDtaPlanej, ChequeCompensationDateIsLeftOnTheRowInEdit) {
    sessao->Banco().insertRow("Cheques", {"CodChequeInt", "NroCheque", "Status"}, {1, "100", "1"});
    // The cheque table uses DBConecDBVesk, not the planning connection.
    db::Table cheques(&sessao->DBConecDBVesk);
    cheques.SetTableName("Cheques");
    cheques.Open();
    common::NovDtaPlanej d = dados(ModoNovDtaPlanej::Cheque, 0);
    d.TbCheques = &cheques;
    // Answering No leaves the row in browse and the dialog open, so the cancelled dialog returns
    // false.
    EXPECT_FALSE(mostra(d, [&](TFrmNovDtaPlanej& f) {
        digita(f, QDate(2026, 3, 8));
        messages.expectQuestion(false, u("SUPER, o Cheque realmente foi Compensado nesta Data \"08/03/2026\"?"));
        ui::press(f.BtnConfirma);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(cheques.State(), db::dsBrowse);
        ui::press(f.BtnCancelar);
    }));
    // Answering Yes confirms with the row left in edit carrying DtaStatus. The test cancels that
    // edit itself, since the dialog does not post it.
    EXPECT_TRUE(mostra(d, [&](TFrmNovDtaPlanej& f) {
        digita(f, QDate(2026, 3, 8));
        messages.expectQuestion(true);
        ui::press(f.BtnConfirma);
    }));
    EXPECT_EQ(cheques.State(), db::dsEdit);
    EXPECT_EQ(cheques["DtaStatus"].AsDate(), QDate(2026, 3, 8));
    cheques.Cancel();
}

}  // namespace
