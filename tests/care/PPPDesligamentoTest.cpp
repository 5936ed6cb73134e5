// The PPP of an employee as his working life went, read from the printed sheets (items 13, 14 and 15). MARIA works
// in PRODUCAO / OPERADOR since 01/03/2020, stays at FILIAL (3) and DEPOSITO (4), RUIDO planned at the head office and
// at FILIAL since 01/03/2024. The engineer removed RUIDO at one place with its history up to 31/12/2026, an end he
// typed in the future; then MARIA leaves by each route the program has (her form's "Demitido" switch, the occupation
// window's "Demite o Funcionário", the desk's release of a dismissal, a change of function, a stay ended earlier), a
// leaving undone at the desk, dismissed before that exposure started, re-admitted. No exposure prints past the end
// of its period nor past her dismissal, nor one over before the PPP starts, and what was stored is not changed. RUIDO
// removed and planned again, or a row the engineer typed for part of her occupation: each of its days prints once. The activities of an open occupation
// that takes them from the planning print the planning's description, once; a leaving stores it with or without a
// planned CBO; the occupation window keeps an earlier version's stored text.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

#include "LiberacaoFixture.h"
#include "LinhasPPPImpressas.h"
#include "common/FaixaDetalhe.h"
#include "common/UCalend.h"
#include "planning/regras/HistoricoPPP.h"
#include "platform/db/Database.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/PageControl.h"
#include "registers/UFuncSTFC.h"
#include "reports/UPPPP.h"

namespace {

using registers::TFrmFuncSTFC;

constexpr int Maria = 200, Novo = 102;

// How the employee's working life went before the PPP is printed.
enum class Via {
    Nenhuma,             // still in her first occupation
    Chave,               // her form's "Demitido" switch, dismissed on 27/02/2026
    JanelaOcupacao,      // the occupation window's "Demite o Funcionário", on 27/02/2026
    DemissaoBalcao,      // the desk's release of a dismissal exam on 27/02/2026
    MudancaFuncao,       // the desk's release of a change of function to EXPEDICAO on 27/02/2026, every stay ended
    EstadaEncerrada,     // a periodic exam released on 02/03/2026 ending the stay at FILIAL on 31/01/2026
    DemissaoDesfeita,    // the dismissal exam released on 27/02/2026, then its release removed
    MudancaDesfeita,     // the change of function released on 27/02/2026, then its release removed
    DemissaoRetroativa,  // her form's switch, dismissed on 31/01/2024, before the removed exposure started
    Readmissao,          // dismissed at the desk on 27/02/2026, admitted again on 02/03/2026
    Admissao,            // NOVO, admitted at the desk on 02/03/2026
};

struct CasoPPP {
    const char* nome;
    Via via;
    int removido;       // the workplace where RUIDO was removed with its history (-1: nowhere)
    bool textoAntigo;   // an earlier version's text stored for the open occupation
    bool semCBO;        // the function planned with its description and no CBO
    QStringList lotacao, profissiografia, exposicao;  // the printed lines: 13 and 15 in part (below)
    QDate replanejado{};         // RUIDO planned again at the head office from this survey, once removed
    bool linhaEngenheiro = false;  // the engineer's row of RUIDO for 01/01/2025 to 30/06/2025, at 92, in her occupation
    const char* inicioPPP = "0";   // the company's DtaInicioPPP: "0" the admission, "1" (no due date) her first occupation
    QStringList gravado{};       // her first occupation's RUIDO history as stored at the end (none: not checked)
};

void PrintTo(const CasoPPP& c, std::ostream* os) { *os << c.nome; }

const QString Antigo = "01/03/2020 a 10/10/2021 | F | ruido";  // the planning's history of 2021, untouched
const QString NaLinha = " | NA | NA";
QString ruido(const char* periodo) { return QString::fromLatin1(periodo) + " | F | ruido"; }
QString operador(const char* periodo) { return QString::fromLatin1(periodo) + " | PRODUCAO | Operador de maquinas | 7825-10"; }
QString opera(const char* periodo) { return QString::fromLatin1(periodo) + " | OPERA MAQUINAS"; }

class PPPDesligamento : public LiberacaoFixture, public ::testing::WithParamInterface<CasoPPP> {
protected:
    void SetUp() override {
        LiberacaoFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto& b = sessao->Banco();
        b.exec("UPDATE RISCOS SET TipoRisco = '1' WHERE CodRisco = 91");
        b.exec("UPDATE CLIENTES SET DtaInicioPPP = '0' WHERE CodCli = 1");  // the PPP starts at the admission
        b.insertRow("STFCObs", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "AtividadeCBO"},
                    {1, 0, 8, 9, "EMBALA PRODUTOS"});
        sessao->Cadastros().TbClientes.Refresh();
    }

    // RUIDO planned again at the head office from the survey `desde`, with its EPI, as the engineer enters it.
    void planejaRuido(const QDate& desde) {
        auto& b = sessao->Banco();
        b.insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio",
                                 "TipoMedicao", "TipoExposicao", "Nocivo", "ASO"},
                    {1, 0, 7, 9, 91, 1, desde, "0", "1", "0", "0"});
        b.insertRow("EPIAG", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "CodEPI", "EficazEPI"},
                    {1, 0, 7, 9, 91, 1, 6, "0"});
    }
    // A row the engineer typed in MARIA's "Histórico de Exposição" for part of her occupation, with another intensity.
    void linhaDoEngenheiro() {
        const QStringList chave{"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodRisco",
                                "CodAgRisco", "DtaInicioAg"};
        const QVariantList valores{1, Maria, 0, 7, 9, QDate(2020, 3, 1), 91, 1, QDate(2025, 1, 1)};
        sessao->Banco().insertRow("HFUNSTFC", chave + QStringList{"DtaFinal", "Intensidade1", "TipoMedicao", "TipoExposicao",
                                                                  "EficazEPC", "Nocivo", "TipoOrigem"},
                                  valores + QVariantList{QDate(2025, 6, 30), 92, "0", "1", "1", "0", "1"});
        sessao->Banco().insertRow("HEPIAG", chave + QStringList{"DtaFinal", "CodEPI", "EficazEPI"},
                                  valores + QVariantList{QDate(2025, 6, 30), 6, "1"});
    }
    // MARIA's RUIDO history in her first occupation, as another workstation reads it: period | origin.
    QStringList ruidoGravado(db::Database& banco) {
        QStringList r;
        const auto dia = [](const QVariant& v) {
            return QDate::fromString(v.toString().left(10), Qt::ISODate).toString("dd/MM/yyyy");
        };
        for (const QVariantList& l :
             banco.select("SELECT DtaInicioAg, DtaFinal, TipoOrigem FROM HFUNSTFC WHERE CodFunc = ? AND CodPosto = 0 AND "
                          "DtaInicio = ? AND CodRisco = 91 ORDER BY DtaInicioAg",
                          {Maria, QDate(2020, 3, 1)})
                 .rows)
            r << dia(l.value(0)) + " a " + dia(l.value(1)) + " | " + l.value(2).toString();
        return r;
    }

    // The engineer's removal of RUIDO at `posto` with its history: the exposure of MARIA's period there up to
    // 31/12/2026, written by the history's one writer, and the agent gone from the planning.
    void removeRuidoComHistorico(int posto) {
        const QDate inicio = posto == 0 ? QDate(2020, 3, 1) : QDate(2020, 6, 1);
        planning::SalvaHistoricoPPP(*sessao, sessao->DBConecDBVesk, 1, Maria, posto, 7, 9, inicio, QDate(2026, 12, 31));
        for (const char* t : {"EPIAG", "AGRISCOP"})
            sessao->Banco().exec(QStringLiteral("DELETE FROM %1 WHERE CodCli = 1 AND CodPosto = ? AND CodSetor = 7 AND "
                                                "CodFuncao = 9 AND CodRisco = 91 AND CodAgRisco = 1")
                                     .arg(QString::fromLatin1(t)),
                                 {posto});
    }
    // MARIA's form, the switch turned to "Sim", the date asked answered `d`, the form confirmed.
    void demitePelaChave(const QDate& d) {
        edita(Maria, [&](TFrmFunciona& f) {
            modal.expect("FrmCalend", [d](ui::Form& c) {
                auto& calendario = static_cast<common::TFrmCalend&>(c);
                calendario.Calendar1->SetDate(d);
                ui::press(calendario.BtnOk);
            });
            messages.expectQuestion(true, u("SUPER, deseja realmente Demitir esse Funcionário?"));
            for (QAbstractButton* b : f.RadioGDemitido->findChildren<QAbstractButton*>())
                if (b->text() == QStringLiteral("Sim"))
                    b->click();
            ui::press(f.BtnOk);
        });
    }
    // MARIA's open occupation opened from "Ocupações e PPP" ("&Editar"), given to `passo`, then her form confirmed.
    void naOcupacaoAberta(const std::function<void(TFrmFuncSTFC&)>& passo) {
        edita(Maria, [&](TFrmFunciona& f) {
            f.PageCFunc->SetActivePageIndex(1);
            modal.expect("FrmFuncSTFC", [&](ui::Form& d) { passo(static_cast<TFrmFuncSTFC&>(d)); });
            f.TbFuncSTFC.Last();
            ui::press(f.Ocupacoes->BtnEditar);
            ui::press(f.BtnOk);
        });
    }
    void demitePelaOcupacao(const QDate& d) {
        naOcupacaoAberta([&](TFrmFuncSTFC& o) {
            o.CheckBDemite->click();
            o.TbFuncSTFC["DtaFinal"].SetAsDate(d);
            messages.expectQuestion(true, u("SUPER, deseja realmente prosseguir?"));
            ui::press(o.BtnOk);
        });
    }
    void segue(Via via) {
        const QDate d(2026, 2, 27);
        const Exame mudanca{Maria, "3", "S", 8, 9, "0", {}, "2"};
        switch (via) {
        case Via::Nenhuma:
            break;
        case Via::Chave:
            demitePelaChave(d);
            break;
        case Via::JanelaOcupacao:
            demitePelaOcupacao(d);
            break;
        case Via::DemissaoBalcao:
            libera(Maria, novo({Maria, "2", "S"}), d);
            break;
        case Via::MudancaFuncao:
            libera(Maria, novo(mudanca), d);
            break;
        case Via::EstadaEncerrada:
            libera(Maria, novo({Maria, "4", "S", 7, 9, "0", {}, "1", 3, QDate(2026, 1, 31)}), QDate(2026, 3, 2));
            break;
        case Via::DemissaoDesfeita: {
            const int cod = novo({Maria, "2", "S"});
            libera(Maria, cod, d);
            exclui(Maria, cod);
            break;
        }
        case Via::MudancaDesfeita: {
            const int cod = novo(mudanca);
            libera(Maria, cod, d);
            exclui(Maria, cod);
            break;
        }
        case Via::DemissaoRetroativa:
            demitePelaChave(QDate(2024, 1, 31));
            break;
        case Via::Readmissao:
            libera(Maria, novo({Maria, "2", "S"}), d);
            libera(Maria, novo({Maria, "1", "R", 7, 9}), QDate(2026, 3, 2));
            break;
        case Via::Admissao:
            libera(Novo, novo({Novo, "1", "R", 7, 9}), QDate(2026, 3, 2));
            break;
        }
    }
    // The PPP as the employee's form prints it: an active employee's up to 31/03/2026, the box's final date.
    LinhasPPPImpressas ppp(int codFunc) {
        return pppDoFormulario(*sessao, fun(), codFunc, QDate(2026, 3, 31));
    }
    // What the exposure history holds, as another workstation reads it.
    QStringList historico(db::Database& banco) {
        QStringList r;
        for (const QVariantList& l : banco.select("SELECT CodFunc, CodPosto, DtaInicio, DtaInicioAg, DtaFinal, TipoOrigem "
                                                  "FROM HFUNSTFC ORDER BY CodFunc, CodPosto, DtaInicio, DtaInicioAg")
                                         .rows) {
            QStringList c;
            for (const QVariant& v : l)
                c << v.toString();
            r << c.join('|');
        }
        return r;
    }
};

// 13: period | sector | position | CBO; 14: period | activities; 15: period | type | factor.
TEST_P(PPPDesligamento, PrintsTheWorkingLifeAsItWent) {
    const CasoPPP& c = GetParam();
    auto& b = sessao->Banco();
    if (c.semCBO)
        b.exec("UPDATE FUNCAOST SET CodCBO = NULL WHERE CodCli = 1 AND CodPosto = 0 AND CodSetor = 7 AND CodFuncao = 9");
    if (QLatin1String(c.inicioPPP) != QLatin1String("0")) {
        b.exec("UPDATE CLIENTES SET DtaInicioPPP = ? WHERE CodCli = 1", {QString::fromLatin1(c.inicioPPP)});
        b.exec("UPDATE psystem SET DtaObrigPPP = NULL");
        sessao->Cadastros().TbClientes.Refresh();
    }
    if (c.linhaEngenheiro)
        linhaDoEngenheiro();
    if (c.removido >= 0)
        removeRuidoComHistorico(c.removido);
    if (c.replanejado.isValid())
        planejaRuido(c.replanejado);
    const QStringList removido = historico(b);
    segue(c.via);
    if (c.textoAntigo) {
        const db::ResultSet aberta = b.select("SELECT CodSetor, CodFuncao, DtaInicio FROM FuncSTFC WHERE CodFunc = ? AND "
                                              "DtaFinal IS NULL",
                                              {Maria});
        ASSERT_EQ(aberta.rows.size(), 1u);
        b.insertRow("HRASTFC", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "Atividades"},
                    QVariantList{1, Maria, 0} + aberta.rows.first() + QVariantList{"TEXTO ANTIGO"});
    }
    const LinhasPPPImpressas p = ppp(c.via == Via::Admissao ? Novo : Maria);
    EXPECT_EQ(celulasPPP(p.lotacao, {0, 2, 3, 5}), c.lotacao);
    EXPECT_EQ(p.profissiografia, c.profissiografia);
    EXPECT_EQ(celulasPPP(p.exposicao, {0, 1, 2}), c.exposicao);
    // The engineer's rows are as he wrote them, whatever the leaving did (another workstation reads them).
    auto outra = db::Database::open({folders.dataFolder, b.schema(), "OUTRA ESTACAO"});
    const QStringList depois = historico(*outra);
    for (const QString& linha : removido)
        EXPECT_TRUE(depois.contains(linha)) << linha.toStdString();
    if (!c.gravado.isEmpty()) {
        EXPECT_EQ(ruidoGravado(*outra), c.gravado);
    }
}

const QStringList MariaAtiva{operador("01/03/2020 a 31/03/2026")};
const QStringList MariaDemitida{operador("01/03/2020 a 27/02/2026")};
const QStringList MariaMudou{operador("01/03/2020 a 27/02/2026"), "27/02/2026 a 31/03/2026 | EXPEDICAO |  | "};
const QStringList SaiuEm27Fev{Antigo, ruido("01/03/2024 a 27/02/2026"), ruido("01/03/2024 a 27/02/2026")};
const QStringList MariaReadmitida{operador("01/03/2020 a 27/02/2026"), operador("02/03/2026 a 31/03/2026")};
const QDate LevantamentoAntigo(2023, 1, 1), MesmoLevantamento(2024, 3, 1), LevantamentoPosterior(2025, 6, 1);
const QString AntigoGravado = "01/03/2020 a 10/10/2021 | 0", RemocaoGravada = "01/03/2024 a 31/12/2026 | 0";

INSTANTIATE_TEST_SUITE_P(
    Casos, PPPDesligamento,
    ::testing::Values(
        CasoPPP{"DismissedByTheSwitch", Via::Chave, 3, false, false, MariaDemitida, {opera("01/03/2020 a 27/02/2026")},
                SaiuEm27Fev},
        CasoPPP{"DismissedInTheOccupationWindow", Via::JanelaOcupacao, 0, false, false, MariaDemitida,
                {opera("01/03/2020 a 27/02/2026")}, SaiuEm27Fev},
        CasoPPP{"DismissedAtTheDesk", Via::DemissaoBalcao, 3, false, false, MariaDemitida,
                {opera("01/03/2020 a 27/02/2026")}, SaiuEm27Fev},
        CasoPPP{"FunctionChangedAtTheDesk", Via::MudancaFuncao, 0, false, false, MariaMudou,
                {opera("01/03/2020 a 27/02/2026"), "27/02/2026 a 31/03/2026 | EMBALA PRODUTOS"},
                SaiuEm27Fev + QStringList{NaLinha}},
        CasoPPP{"StayEndedBeforeTheExposuresEnd", Via::EstadaEncerrada, 3, false, false, MariaAtiva,
                {opera("01/03/2020 a 31/03/2026")},
                {Antigo, ruido("01/03/2024 a 31/01/2026"), ruido("01/03/2024 a 31/03/2026")}},
        CasoPPP{"DismissalReleaseRemovedAtTheDesk", Via::DemissaoDesfeita, 3, false, false, MariaAtiva,
                {opera("01/03/2020 a 31/03/2026")},
                {Antigo, ruido("01/03/2024 a 31/03/2026"), ruido("01/03/2024 a 31/03/2026")}},
        CasoPPP{"FunctionChangeReleaseRemovedAtTheDesk", Via::MudancaDesfeita, 0, false, false, MariaAtiva,
                {opera("01/03/2020 a 31/03/2026")}, {Antigo, ruido("01/03/2024 a 31/03/2026"), NaLinha}},
        CasoPPP{"ExposureStartingAfterARetroactiveDismissal", Via::DemissaoRetroativa, 3, false, false,
                {operador("01/03/2020 a 31/01/2024")}, {opera("01/03/2020 a 31/01/2024")}, {Antigo}},
        // The PPP starts at his new admission: what ended before it is left out of item 15 as of items 13 and 14.
        CasoPPP{"ReadmittedEmployee", Via::Readmissao, 3, false, false, {operador("02/03/2026 a 31/03/2026")},
                {opera("02/03/2026 a 31/03/2026")}, {ruido("02/03/2026 a 31/03/2026")}},
        CasoPPP{"ActiveInTheFirstOccupation", Via::Nenhuma, -1, false, false, MariaAtiva,
                {opera("01/03/2020 a 31/03/2026")}, {Antigo, ruido("01/03/2024 a 31/03/2026")}},
        CasoPPP{"ActiveInTheFirstOccupationWithAStoredText", Via::Nenhuma, -1, true, false, MariaAtiva,
                {opera("01/03/2020 a 31/03/2026")}, {Antigo, ruido("01/03/2024 a 31/03/2026")}},
        CasoPPP{"ActiveInTheSecondOccupationWithAStoredText", Via::MudancaFuncao, -1, true, false, MariaMudou,
                {opera("01/03/2020 a 27/02/2026"), "27/02/2026 a 31/03/2026 | EMBALA PRODUTOS"},
                {Antigo, ruido("01/03/2024 a 27/02/2026"), ruido("01/03/2024 a 27/02/2026"), NaLinha}},
        CasoPPP{"NewEmployeeAdmittedAtTheDesk", Via::Admissao, -1, false, false,
                {operador("02/03/2026 a 31/03/2026")}, {opera("02/03/2026 a 31/03/2026")},
                {ruido("02/03/2026 a 31/03/2026")}},
        CasoPPP{"DismissedByTheSwitchFromAFunctionWithoutCBO", Via::Chave, 3, false, true,
                {"01/03/2020 a 27/02/2026 | PRODUCAO |  | "}, {opera("01/03/2020 a 27/02/2026")}, SaiuEm27Fev},
        CasoPPP{"DismissedAtTheDeskFromAFunctionWithoutCBO", Via::DemissaoBalcao, 3, false, true,
                {"01/03/2020 a 27/02/2026 | PRODUCAO |  | "}, {opera("01/03/2020 a 27/02/2026")}, SaiuEm27Fev},

        // Each day of RUIDO in her occupation once. The engineer removed it at the head office with its history to
        // 31/12/2026 (her row from 01/03/2024) and planned it again from an older survey (01/01/2023), the same or a
        // later one (01/06/2025); or he typed a row of his own for 01/01/2025 to 30/06/2025. The planned line prints
        // and a leaving writes only the days no row there states; the rows stay as they were written.
        CasoPPP{"ActivePlannedAgainFromAnOlderSurvey", Via::Nenhuma, 0, false, false, MariaAtiva,
                {opera("01/03/2020 a 31/03/2026")},
                {Antigo, ruido("01/03/2024 a 31/03/2026"), ruido("01/01/2023 a 29/02/2024")}, LevantamentoAntigo, false,
                "0", {AntigoGravado, RemocaoGravada}},
        CasoPPP{"ActivePlannedAgainFromTheSameSurvey", Via::Nenhuma, 0, false, false, MariaAtiva,
                {opera("01/03/2020 a 31/03/2026")}, {Antigo, ruido("01/03/2024 a 31/03/2026")}, MesmoLevantamento, false,
                "0", {AntigoGravado, RemocaoGravada}},
        CasoPPP{"ActivePlannedAgainFromALaterSurvey", Via::Nenhuma, 0, false, false, MariaAtiva,
                {opera("01/03/2020 a 31/03/2026")}, {Antigo, ruido("01/03/2024 a 31/03/2026")}, LevantamentoPosterior,
                false, "0", {AntigoGravado, RemocaoGravada}},
        CasoPPP{"DismissedPlannedAgainFromAnOlderSurvey", Via::Chave, 0, false, false, MariaDemitida,
                {opera("01/03/2020 a 27/02/2026")},
                {Antigo, ruido("01/01/2023 a 29/02/2024"), ruido("01/03/2024 a 27/02/2026"),
                 ruido("01/03/2024 a 27/02/2026")},
                LevantamentoAntigo, false, "0", {AntigoGravado, "01/01/2023 a 29/02/2024 | 0", RemocaoGravada}},
        CasoPPP{"DismissedPlannedAgainFromTheSameSurvey", Via::Chave, 0, false, false, MariaDemitida,
                {opera("01/03/2020 a 27/02/2026")}, SaiuEm27Fev, MesmoLevantamento, false, "0",
                {AntigoGravado, RemocaoGravada}},
        CasoPPP{"DismissedPlannedAgainFromALaterSurvey", Via::Chave, 0, false, false, MariaDemitida,
                {opera("01/03/2020 a 27/02/2026")}, SaiuEm27Fev, LevantamentoPosterior, false, "0",
                {AntigoGravado, RemocaoGravada}},
        CasoPPP{"ReadmittedPlannedAgainFromAnOlderSurvey", Via::Readmissao, 0, false, false, MariaReadmitida,
                {opera("01/03/2020 a 27/02/2026"), opera("02/03/2026 a 31/03/2026")},
                {Antigo, ruido("01/01/2023 a 29/02/2024"), ruido("01/03/2024 a 27/02/2026"),
                 ruido("01/03/2024 a 27/02/2026"), ruido("02/03/2026 a 31/03/2026")},
                LevantamentoAntigo, false, "1", {AntigoGravado, "01/01/2023 a 29/02/2024 | 0", RemocaoGravada}},
        CasoPPP{"ReadmittedPlannedAgainFromTheSameSurvey", Via::Readmissao, 0, false, false, MariaReadmitida,
                {opera("01/03/2020 a 27/02/2026"), opera("02/03/2026 a 31/03/2026")},
                SaiuEm27Fev + QStringList{ruido("02/03/2026 a 31/03/2026")}, MesmoLevantamento, false, "1",
                {AntigoGravado, RemocaoGravada}},
        CasoPPP{"ReadmittedPlannedAgainFromALaterSurvey", Via::Readmissao, 0, false, false, MariaReadmitida,
                {opera("01/03/2020 a 27/02/2026"), opera("02/03/2026 a 31/03/2026")},
                SaiuEm27Fev + QStringList{ruido("02/03/2026 a 31/03/2026")}, LevantamentoPosterior, false, "1",
                {AntigoGravado, RemocaoGravada}},
        CasoPPP{"ActiveWithTheEngineersRowForPartOfThePeriod", Via::Nenhuma, -1, false, false, MariaAtiva,
                {opera("01/03/2020 a 31/03/2026")},
                {Antigo, ruido("01/01/2025 a 30/06/2025"), ruido("01/03/2024 a 31/12/2024"),
                 ruido("01/07/2025 a 31/03/2026")},
                {}, true, "0", {AntigoGravado, "01/01/2025 a 30/06/2025 | 1"}},
        CasoPPP{"DismissedWithTheEngineersRowForPartOfThePeriod", Via::Chave, -1, false, false, MariaDemitida,
                {opera("01/03/2020 a 27/02/2026")},
                {Antigo, ruido("01/03/2024 a 31/12/2024"), ruido("01/03/2024 a 27/02/2026"),
                 ruido("01/01/2025 a 30/06/2025"), ruido("01/07/2025 a 27/02/2026")},
                {}, true, "0",
                {AntigoGravado, "01/03/2024 a 31/12/2024 | 0", "01/01/2025 a 30/06/2025 | 1",
                 "01/07/2025 a 27/02/2026 | 0"}}),
    [](const auto& info) { return std::string(info.param.nome); });

class TextoGuardado : public PPPDesligamento {};

// An earlier version's text stored for an occupation taking its activities from the planning: confirming a change
// in the occupation window keeps it (another workstation reads it). While the planning describes the position the
// PPP prints the planning's text; once it describes nothing, the stored one.
TEST_F(TextoGuardado, TheOccupationWindowKeepsIt) {
    auto& b = sessao->Banco();
    b.insertRow("HRASTFC", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "Atividades"},
                {1, Maria, 0, 7, 9, QDate(2020, 3, 1), "TEXTO ANTIGO"});
    naOcupacaoAberta([&](TFrmFuncSTFC& o) {
        EXPECT_FALSE(o.DBCheckBPreenchCBO->isChecked());
        o.ComboBGFIP->setCurrentIndex(2);
        emit o.ComboBGFIP->activated(2);
        messages.expectQuestion(true, u("SUPER, deseja realmente prosseguir?"));
        ui::press(o.BtnOk);
    });
    auto outra = db::Database::open({folders.dataFolder, b.schema(), "OUTRA ESTACAO"});
    EXPECT_EQ(outra->select("SELECT GFIP FROM FuncSTFC WHERE CodFunc = 200").rows.value(0).value(0).toString(), "01");
    EXPECT_EQ(outra->select("SELECT Atividades FROM HRASTFC WHERE CodFunc = 200").rows.value(0).value(0).toString(),
              "TEXTO ANTIGO");
    EXPECT_EQ(ppp(Maria).profissiografia, QStringList{opera("01/03/2020 a 31/03/2026")});
    b.exec("DELETE FROM STFCObs WHERE CodCli = 1 AND CodSetor = 7");
    EXPECT_EQ(ppp(Maria).profissiografia, QStringList{"01/03/2020 a 31/03/2026 | TEXTO ANTIGO"});
}

}  // namespace
