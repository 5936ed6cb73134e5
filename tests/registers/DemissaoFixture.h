#pragma once

// An active employee of the employee fixture's company, as the "Demitido" switch meets him: PEDRO (200), admitted
// 15/01/2024 in PINTURA / PINTOR at the head office (the occupation open, its CBO and activities taken from the
// planning), sub-located at FILIAL (3) since 01/02/2025 and at DEPOSITO (4) since 01/04/2025, both open and kept
// in the PPP; RUIDO (a physical risk of the PPP) planned at the three places since 01/06/2025 with an EPI. Today
// is 10/03/2026.
#include <QAbstractButton>

#include <memory>

#include "common/UCalend.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/MonthCalendar.h"
#include "registers/UFunciona.h"

template <class Base>
class Demissao : public Base {
protected:
    static constexpr int Pedro = 200;

    void SetUp() override {
        Base::SetUp();
        if (::testing::Test::HasFatalFailure())
            return;
        auto& b = this->sessao->Banco();
        b.exec("UPDATE RISCOS SET TipoRisco = '1' WHERE CodRisco = 91");
        b.insertRow("SETORES", {"CodSetor", "Descricao", "Status"}, {20, "PINTURA", "0"});
        b.insertRow("FUNCOES", {"CodFuncao", "Descricao", "Status"}, {21, "PINTOR", "0"});
        b.insertRow("PostoTra", {"CodCli", "CodPosto", "Nome", "PPP", "Status"}, {1, 4, "DEPOSITO", "0", "0"});
        for (int posto : {0, 3, 4}) {
            b.insertRow("SETORTRA", {"CodCli", "CodPosto", "CodSetor", "Status"}, {1, posto, 20, "0"});
            b.insertRow("FUNCAOST", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodCBO", "Status"},
                        {1, posto, 20, 21, "715510", "0"});
            b.insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio",
                                     "TipoMedicao", "TipoExposicao", "Nocivo"},
                        {1, posto, 20, 21, 91, 1, QDate(2025, 6, 1), "0", "1", "0"});
            b.insertRow("EPIAG", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "CodEPI",
                                  "EficazEPI"},
                        {1, posto, 20, 21, 91, 1, 6, "0"});
        }
        b.insertRow("STFCObs", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "AtividadeCBO"},
                    {1, 0, 20, 21, "PINTA PECAS"});
        b.insertRow("FUNCIONA",
                    {"CodCli", "CodFunc", "Nome", "NroRG", "Status", "Sexo", "Vinculo", "DtaNasc", "DtaAdm", "CodSetor",
                     "CodFuncao", "DtaInicio", "Afastado", "Cobrar"},
                    {1, Pedro, "PEDRO", "777", "0", "0", "0", QDate(1985, 4, 2), QDate(2024, 1, 15), 20, 21,
                     QDate(2024, 1, 15), "1", "0"});
        b.insertRow("FuncAd", {"CodCli", "CodFunc", "Deficiencia"}, {1, Pedro, "0"});
        const QStringList chave{"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio"};
        const QVariantList ocupacao{1, Pedro, 0, 20, 21, QDate(2024, 1, 15)};
        b.insertRow("FuncSTFC", chave + QStringList{"PreenchCBO", "TipoRegReveza", "CargoChefia"},
                    ocupacao + QVariantList{"1", "0", "0"});
        for (const auto& [posto, inicio] : {std::pair{3, QDate(2025, 2, 1)}, std::pair{4, QDate(2025, 4, 1)}})
            b.insertRow("FuncPos",
                        chave + QStringList{"CodPostoSub", "CodSetorSub", "CodFuncaoSub", "DtaInicioSub", "OcupASO",
                                            "ASO", "PPP"},
                        ocupacao + QVariantList{posto, 20, 21, inicio, "1", "0", "0"});
        this->fun().Refresh();
    }

    // Pedro active again as SetUp made him, for a table's next case: no exposure history or activities, his
    // occupation and stays open, no dismissal.
    void reativaPedro() {
        auto& b = this->sessao->Banco();
        for (const char* t : {"HEPIAG", "HFUNSTFC", "HRASTFC"})
            b.exec(QStringLiteral("DELETE FROM %1 WHERE CodFunc = %2").arg(t).arg(Pedro));
        b.exec("UPDATE FuncSTFC SET DtaFinal = NULL, CodCBO = NULL WHERE CodFunc = 200");
        b.exec("UPDATE FuncPos SET DtaFinal = NULL WHERE CodFunc = 200");
        b.exec("UPDATE FUNCIONA SET Status = '0', DtaDem = NULL, DtaDeslig = NULL WHERE CodFunc = 200");
        this->fun().Refresh();
    }

    // What an employee's dismissal touches, as `banco` reads it: his register, occupations, stays, exposure
    // history with its EPIs, and activities.
    static QStringList registros(db::Database& banco, int codFunc) {
        const QString f = QString::number(codFunc);
        const char* consultas[] = {
            "SELECT 'FUNCIONA', Status, DtaDem, DtaDeslig, CodSetor, CodFuncao, DtaInicio FROM FUNCIONA WHERE CodFunc = ",
            "SELECT 'FuncSTFC', DtaInicio, DtaFinal, CodCBO FROM FuncSTFC WHERE CodFunc = ",
            "SELECT 'FuncPos', CodPostoSub, DtaInicioSub, DtaFinal FROM FuncPos WHERE CodFunc = ",
            "SELECT 'HFUNSTFC', CodPosto, DtaInicio, CodRisco, CodAgRisco, DtaInicioAg, DtaFinal, TipoOrigem FROM "
            "HFUNSTFC WHERE CodFunc = ",
            "SELECT 'HEPIAG', CodPosto, DtaInicioAg, DtaFinal, CodEPI FROM HEPIAG WHERE CodFunc = ",
            "SELECT 'HRASTFC', CodPosto, Atividades FROM HRASTFC WHERE CodFunc = ",
        };
        QStringList r;
        for (const char* sql : consultas) {
            const db::ResultSet rs = banco.select(QString::fromUtf8(sql) + f + QStringLiteral(" ORDER BY 2, 3"));
            for (const QVariantList& l : rs.rows) {
                QStringList c;
                for (const QVariant& v : l)
                    c << (v.isNull() ? QStringLiteral("-") : v.toString());
                r << c.join('|');
            }
        }
        return r;
    }

    // Pedro dismissed on 27/02/2026: every period ends that day, with its exposure to RUIDO from 01/06/2025.
    static QStringList demitidoEm27Fev() {
        return {"FUNCIONA|1|2026-02-27|2026-02-27|20|21|2024-01-15",
                "FuncSTFC|2024-01-15|2026-02-27|715510",
                "FuncPos|3|2025-02-01|2026-02-27",
                "FuncPos|4|2025-04-01|2026-02-27",
                "HFUNSTFC|0|2024-01-15|91|1|2025-06-01|2026-02-27|0",
                "HFUNSTFC|3|2025-02-01|91|1|2025-06-01|2026-02-27|0",
                "HFUNSTFC|4|2025-04-01|91|1|2025-06-01|2026-02-27|0",
                "HEPIAG|0|2025-06-01|2026-02-27|6",
                "HEPIAG|3|2025-06-01|2026-02-27|6",
                "HEPIAG|4|2025-06-01|2026-02-27|6",
                "HRASTFC|0|PINTA PECAS"};
    }

    // "Sim" on Pedro's form `f`: the dismissal date `data` given to the prompt and the dismissal confirmed.
    void demiteNoFormulario(registers::TFrmFunciona& f, const QDate& data = QDate(2026, 2, 27)) {
        this->modal.expect("FrmCalend", [data](ui::Form& c) {
            auto& calendario = static_cast<common::TFrmCalend&>(c);
            calendario.Calendar1->SetDate(data);
            ui::press(calendario.BtnOk);
        });
        this->messages.expectQuestion(true, common::u("SUPER, deseja realmente Demitir esse Funcionário?"));
        clicaDemitido(f, "Sim");
    }
    // Pedro dismissed on 27/02/2026 through his form's switch, the form saved.
    void demitePeloCadastro() {
        this->edita(Pedro, [&](registers::TFrmFunciona& f) {
            demiteNoFormulario(f);
            ui::press(f.BtnOk);
        });
    }

    // The switch as the user clicks it.
    static void clicaDemitido(registers::TFrmFunciona& f, const QString& opcao) {
        for (QAbstractButton* b : f.RadioGDemitido->findChildren<QAbstractButton*>())
            if (b->text() == opcao) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no option " << opcao.toStdString();
    }
    static QString demitidoMostrado(registers::TFrmFunciona& f) {
        for (QAbstractButton* b : f.RadioGDemitido->findChildren<QAbstractButton*>())
            if (b->isChecked())
                return b->text();
        return {};
    }
};

// The same, with another workstation's connection on the data folder and Pedro's records as it read them at the
// start.
template <class Base>
class DemissaoLidaPorOutra : public Demissao<Base> {
protected:
    void SetUp() override {
        Demissao<Base>::SetUp();
        if (::testing::Test::HasFatalFailure())
            return;
        outra = db::Database::open({this->folders.dataFolder, this->sessao->Banco().schema(), "OUTRA ESTACAO"});
        original = this->registros(*outra, this->Pedro);
    }
    void TearDown() override {
        outra.reset();
        Demissao<Base>::TearDown();
    }

    std::unique_ptr<db::Database> outra;
    QStringList original;
};
