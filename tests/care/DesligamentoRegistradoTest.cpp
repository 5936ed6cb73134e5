// The undo of a leaving takes back what that leaving wrote and nothing else. MARIA works in PRODUCAO / OPERADOR since
// 01/03/2020 with stays at FILIAL (3) and DEPOSITO (4); RUIDO is planned at the head office and at FILIAL since
// 01/03/2024, measured at 80; JOAO, a colleague, is active in the same function. She leaves on 27/02/2026 by her
// form's "Demitido" switch, the occupation window's "Demite o Funcionário", a dismissal exam released at the desk, a
// leaving date at the desk or a change of function released there; meanwhile the engineer removes RUIDO with its
// history to that same day (before she leaves) or to 31/12/2026 (after), corrects, restores or deletes the row her
// leaving wrote, or the clerk ended a stay on that day apart. Then "Não" and "&Confirma", or the desk's removal of
// the release or leaving date. What another workstation reads and her PPP's items 13, 14 and 15 then.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ConstrutoresPlanejamento.h"
#include "FuncionarioEstacoes.h"
#include "LiberacaoFixture.h"
#include "LinhasPPPImpressas.h"
#include "care/UEmpAten.h"
#include "care/regras/RegistroDesligamento.h"
#include "common/CadastroAcao.h"
#include "common/FaixaDetalhe.h"
#include "common/UCalend.h"
#include "planning/UAgRiscoP.h"
#include "planning/UPLPCMSO.h"
#include "planning/UPlanejTRiscoP.h"
#include "planning/regras/HistoricoPPP.h"
#include "planning/regras/MudancaFuncao.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/PageControl.h"
#include "registers/UCliente.h"
#include "registers/UFuncPos.h"
#include "registers/UFuncSTFC.h"
#include "registers/UHFunSTFC.h"
#include "registers/regras/TransfereFuncionario.h"
#include "reports/UPPPP.h"

// Named, not anonymous: the unity build puts this file beside others of the program with names of their own.
namespace desligamento_registrado {

using care::TFrmAtend;
using planning::TFrmNovDtaPlanej;
using registers::TFrmFuncPos;
using registers::TFrmFuncSTFC;
using registers::TFrmHFunSTFC;

constexpr int Maria = 200, Joao = 100;
const QDate Saida(2026, 2, 27);

// How MARIA leaves, and so how her leaving is undone.
enum class Via {
    Chave,             // her form's "Demitido" switch; "Não"
    Janela,            // the occupation window's "Demite o Funcionário"; "Não"
    Balcao,            // a dismissal exam released at the desk; its release removed
    DataDesligamento,  // a periodic exam released on 27/02/2026, the leaving date 02/03/2026; the leaving date removed
    Mudanca,           // a change of function to EXPEDICAO released at the desk, every stay ended; its release removed
};

// What else happens to her records.
enum class Cenario {
    Nada,
    RemovidoAntesNaEmpresa,  // the engineer removed RUIDO at the head office with history to 27/02/2026, before
    RemovidoAntesNoPosto,    // the same at FILIAL
    RemovidoDepois,          // after she left, RUIDO removed at the head office with history to 31/12/2026
    LinhaAlterada,           // her leaving's head-office row corrected from 80 to 92 in "Histórico de Exposição"
    LinhaRestaurada,         // corrected, then given its 80 back
    InicioAlterado,          // its start moved to 01/04/2024
    EquipamentoExcluido,     // its EPI deleted
    LinhaExcluida,           // the row deleted
    EstadaEncerradaAntes,    // the clerk ended her stay at FILIAL on 27/02/2026, before she left
    SemLinha,                // RUIDO taken out of the planning without history before: the leaving writes no row
    VersaoAnterior,          // RemovidoDepois, on a leaving an earlier version made (no record)
    ReplanejadoAntes,        // RUIDO removed at the head office with history to 31/12/2026, planned again from 01/01/2023
    LinhaDoEngenheiro,       // the engineer's own row of RUIDO for 01/01/2025 to 30/06/2025 at 92 in her occupation
    LinhaNoFimRemovidoDepois,   // his row for 01/02/2026 to 27/02/2026 at 92; after she left, RemovidoDepois
    RemovidoDepoisReplanejado,  // RemovidoDepois, then RUIDO planned again from 01/01/2023
};

struct CasoDesfeito {
    const char* nome;
    Via via;
    Cenario cenario;
    QStringList exposicao;  // item 15 after the undo: period | type | factor | intensity
    const char* recusa = nullptr;  // the period the undo's refusal names; then nothing is undone
    bool estadas = false;          // an earlier version's leaving: the question naming the stays it reopens, "Sim"
};

void PrintTo(const CasoDesfeito& c, std::ostream* os) { *os << c.nome; }

const QString Antigo = "01/03/2020 a 10/10/2021 | F | ruido | 0 dB(A)";  // the planning's history of 2021, untouched
const QString NaLinha = " | NA | NA | NA";
QString ruido(const char* periodo, const char* intensidade = "80") {
    return QString::fromLatin1(periodo) + " | F | ruido | " + QString::fromLatin1(intensidade) + " dB(A)";
}
QString operador(const char* periodo) { return QString::fromLatin1(periodo) + " | PRODUCAO | Operador de maquinas | 7825-10"; }
QString opera(const char* periodo) { return QString::fromLatin1(periodo) + " | OPERA MAQUINAS"; }

QString alterada(const char* periodo, const char* quem) {
    return u("operação abortada. A exposição de MARIA ao agente RUIDO de ") + QString::fromLatin1(periodo) +
           u(" foi alterada depois que ") + u(quem) +
           u(" a gravou; nada foi desfeito. Exclua ou restaure esse registro no \"Histórico de Exposição\" da Ocupação "
             "e tente novamente.");
}

class DesligamentoRegistrado : public LiberacaoFixture {
protected:
    void SetUp() override {
        LiberacaoFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto& b = sessao->Banco();
        b.exec("UPDATE RISCOS SET TipoRisco = '1' WHERE CodRisco = 91");
        b.exec("UPDATE AGRISCOP SET Intensidade1 = 80 WHERE CodRisco = 91");
        b.insertRow("Unidades", {"CodUnid", "Descricao"}, {1, "dB(A)"});
        b.exec("UPDATE AGRISCOS SET TipoLimite = '0', CodUnid = 1 WHERE CodRisco = 91");
        b.exec("UPDATE CLIENTES SET DtaInicioPPP = '0' WHERE CodCli = 1");  // the PPP starts at the admission
        b.insertRow("STFCObs", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "AtividadeCBO"},
                    {1, 0, 8, 9, "EMBALA PRODUTOS"});
        sessao->Cadastros().TbClientes.Refresh();
        outra = db::Database::open({folders.dataFolder, b.schema(), "OUTRA ESTACAO"});
    }
    void TearDown() override {
        outra.reset();
        LiberacaoFixture::TearDown();
    }

    // The engineer's removal of RUIDO at `posto` with its history to `fim`: the exposure of each employee active at
    // the place then (at FILIAL, his stay there) written by the history's one writer, and the agent gone.
    void removeRuido(int posto, const QDate& fim) {
        auto& b = sessao->Banco();
        const db::ResultSet expostos =
            posto == 0 ? b.select("SELECT CodFunc, DtaInicio FROM FUNCIONA WHERE CodCli = 1 AND Status = '0' AND "
                                  "CodSetor = 7 AND CodFuncao = 9")
                       : b.select("SELECT p.CodFunc, p.DtaInicioSub FROM FuncPos p JOIN FUNCIONA f ON f.CodFunc = "
                                  "p.CodFunc WHERE p.CodPostoSub = ? AND p.DtaFinal IS NULL AND f.Status = '0'",
                                  {posto});
        for (const QVariantList& e : expostos.rows)
            planning::SalvaHistoricoPPP(*sessao, sessao->DBConecDBVesk, 1, e.value(0).toInt(), posto, 7, 9,
                                        QDate::fromString(e.value(1).toString().left(10), Qt::ISODate), fim);
        // As the agent dialog's removal: a leaving that ended an exposure to it there keeps the removal's end.
        care::RegistraRemocaoAgente(b, sessao->DBConecDBVesk.transaction(), 1, posto, 7, 9, 91, 1, fim);
        for (const char* t : {"EPIAG", "AGRISCOP"})
            b.exec(QStringLiteral("DELETE FROM %1 WHERE CodCli = 1 AND CodPosto = ? AND CodSetor = 7 AND CodFuncao = 9 "
                                  "AND CodRisco = 91")
                       .arg(QString::fromLatin1(t)),
                   {posto});
    }

    // RUIDO planned again at the head office from the survey `desde`, as the fixture plans it, with its EPI.
    void planejaRuido(const QDate& desde) {
        auto& b = sessao->Banco();
        b.insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio",
                                 "TipoMedicao", "TipoExposicao", "Nocivo", "Intensidade1", "ASO"},
                    {1, 0, 7, 9, 91, 1, desde, "0", "1", "0", 80, "0"});
        b.insertRow("EPIAG", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "CodEPI", "EficazEPI"},
                    {1, 0, 7, 9, 91, 1, 6, "0"});
    }
    // A row the engineer typed in her "Histórico de Exposição" for part of her occupation, measured at 92.
    void linhaDoEngenheiro(const QDate& inicio = QDate(2025, 1, 1), const QDate& fim = QDate(2025, 6, 30)) {
        const QStringList chave{"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodRisco",
                                "CodAgRisco", "DtaInicioAg"};
        const QVariantList valores{1, Maria, 0, 7, 9, QDate(2020, 3, 1), 91, 1, inicio};
        sessao->Banco().insertRow("HFUNSTFC", chave + QStringList{"DtaFinal", "Intensidade1", "TipoMedicao", "TipoExposicao",
                                                                  "EficazEPC", "Nocivo", "TipoOrigem"},
                                  valores + QVariantList{fim, 92, "0", "1", "1", "0", "1"});
        sessao->Banco().insertRow("HEPIAG", chave + QStringList{"DtaFinal", "CodEPI", "EficazEPI"},
                                  valores + QVariantList{fim, 6, "1"});
    }

    // MARIA's form on the occupation page, `passo` given the occupation dialog opened with "&Editar" on her first
    // occupation (the one she leaves), then her form confirmed.
    void naOcupacao(const std::function<void(TFrmFuncSTFC&)>& passo) {
        edita(Maria, [&](TFrmFunciona& f) {
            f.PageCFunc->SetActivePageIndex(1);
            modal.expect("FrmFuncSTFC", [&](ui::Form& d) { passo(static_cast<TFrmFuncSTFC&>(d)); });
            f.TbFuncSTFC.First();
            ui::press(f.Ocupacoes->BtnEditar);
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    }
    // "Histórico de Exposição" of that occupation on the row of 01/03/2024, `passo` given the exposure dialog
    // ("&Editar"); the occupation dialog then confirmed.
    void naExposicaoDaSaida(const std::function<void(TFrmHFunSTFC&)>& passo) {
        naOcupacao([&](TFrmFuncSTFC& o) {
            o.PageCOcupacao->SetActivePageIndex(1);
            ASSERT_TRUE(o.QryHFunSTFC.Locate("DtaInicioAg", {QDate(2024, 3, 1)}));
            modal.expect("FrmHFunSTFC", [&](ui::Form& e) { passo(static_cast<TFrmHFunSTFC&>(e)); });
            ui::press(o.Exposicoes->BtnEditar);
            messages.expectQuestion(true, u("SUPER, deseja realmente prosseguir?"));
            ui::press(o.BtnOk);
        });
    }
    void intensidade(double valor) {
        naExposicaoDaSaida([&](TFrmHFunSTFC& e) {
            e.TbHFunSTFC.Edit();
            e.TbHFunSTFC["Intensidade1"].SetAsFloat(valor);
            ui::press(e.BtnOk);
        });
    }

    // The clerk ends her stay at FILIAL on 27/02/2026 in its own dialog: "Sublocações", "&Editar", its final date,
    // "&Confirma".
    void encerraFilial() {
        encerraEstada("CodPostoSub", {3}, Saida);
        ASSERT_EQ(estadas(), (QStringList{"3|2026-02-27", "4|-"}));
    }
    // Her occupation window's "Sublocações", `passo` given the page; then the window and her form confirmed.
    void nasSublocacoes(const std::function<void(TFrmFuncSTFC&)>& passo) {
        naOcupacao([&](TFrmFuncSTFC& o) {
            o.PageCOcupacao->SetActivePageIndex(2);
            passo(o);
            ui::press(o.BtnOk);
        });
    }
    // The stay found by `campos` = `chave` ended on `fim` in its own dialog ("&Editar", "Data final", "&Confirma").
    void encerraEstada(const char* campos, const QVariantList& chave, const QDate& fim) {
        nasSublocacoes([&](TFrmFuncSTFC& o) {
            ASSERT_TRUE(o.TbFuncPos.Locate(campos, chave));
            modal.expect("FrmFuncPos", [&](ui::Form& f) {
                auto& e = static_cast<TFrmFuncPos&>(f);
                e.TbFuncPos.Edit();
                e.TbFuncPos["DtaFinal"].SetAsDate(fim);
                messages.expectQuestion(true, u("SUPER, deseja realmente finalizar a Sublocação?"));
                ui::press(e.BtnOk);
            });
            ui::press(o.Sublocacoes->BtnEditar);
        });
    }

    // The leaving by `via` on 27/02/2026: the attendance the desk released, if any.
    int sai(Via via) {
        switch (via) {
        case Via::Chave:
            edita(Maria, [&](TFrmFunciona& f) {
                modal.expect("FrmCalend", [](ui::Form& c) {
                    auto& calendario = static_cast<common::TFrmCalend&>(c);
                    calendario.Calendar1->SetDate(Saida);
                    ui::press(calendario.BtnOk);
                });
                messages.expectQuestion(true, u("SUPER, deseja realmente Demitir esse Funcionário?"));
                clica(f, "Sim");
                ui::press(f.BtnOk);
            });
            return 0;
        case Via::Janela:
            edita(Maria, [&](TFrmFunciona& f) {
                f.PageCFunc->SetActivePageIndex(1);
                modal.expect("FrmFuncSTFC", [&](ui::Form& d) {
                    auto& o = static_cast<TFrmFuncSTFC&>(d);
                    o.CheckBDemite->click();
                    o.TbFuncSTFC["DtaFinal"].SetAsDate(Saida);
                    messages.expectQuestion(true, u("SUPER, deseja realmente prosseguir?"));
                    ui::press(o.BtnOk);
                });
                f.TbFuncSTFC.Last();
                ui::press(f.Ocupacoes->BtnEditar);
                ui::press(f.BtnOk);
            });
            return 0;
        case Via::Balcao: {
            const int cod = novo({Maria, "2", "S"});
            libera(Maria, cod, Saida);
            return cod;
        }
        case Via::DataDesligamento: {
            const int cod = novo({Maria, "4", "S"});
            libera(Maria, cod, Saida);
            confirma(Maria, cod, true, QDate(2026, 3, 2), 0, "deseja realmente Demitir esse Funcionário?");
            return cod;
        }
        case Via::Mudanca: {
            const int cod = novo({Maria, "3", "S", 8, 9, "0", {}, "2"});
            libera(Maria, cod, Saida);
            return cod;
        }
        }
        return 0;
    }
    // The undo of that leaving; refused with `recusa` (nothing undone), or done. `pergunta`: a question of its own
    // it asks, answered `sim` ("Não": nothing undone either); `aviso`: the notice it gives once done.
    void desfaz(Via via, int atendimento, const QString& recusa, const QString& pergunta = {}, const QString& aviso = {},
                bool sim = true) {
        if (via == Via::Chave || via == Via::Janela) {
            edita(Maria, [&](TFrmFunciona& f) {
                if (!recusa.isEmpty())
                    messages.expectInfo(u("SUPER, ") + recusa);
                if (!pergunta.isEmpty())
                    messages.expectQuestion(sim, u("SUPER, ") + pergunta);
                if (!aviso.isEmpty())
                    messages.expectInfo(u("SUPER, ") + aviso);
                clica(f, u("Não"));
                EXPECT_EQ(messages.pending(), 0);
                if (!recusa.isEmpty() || !sim) {
                    // Refused, the form is viewing again: the edit the switch's click began given back.
                    EXPECT_EQ(fun().State(), db::dsBrowse);
                    EXPECT_EQ(f.Caption(), u("Vesk - Funcionário - Visualizando Registro"));
                    EXPECT_EQ(f.RadioGDemitido->ItemIndex(), 0);  // "Sim"
                }
                ui::press(f.BtnOk);
            });
            return;
        }
        const bool desligamento = via == Via::DataDesligamento;
        if (!recusa.isEmpty()) {
            LiberacaoFixture::recusa(Maria, atendimento, desligamento, QDate(), recusa, false);
            return;
        }
        abre(Maria, atendimento, [&](care::TFrmAtend& f) {
            data(f, desligamento, QDate(), 0, [&](planning::TFrmNovDtaPlanej& dlg) {
                messages.expectQuestion(true, u(desligamento ? "SUPER, deseja realmente Excluir a Data do Desligamento da "
                                                               "Empresa?"
                                                             : "SUPER, deseja realmente Excluir a Data do Atestado?"));
                if (!pergunta.isEmpty())
                    messages.expectQuestion(sim, u("SUPER, ") + pergunta);
                if (!aviso.isEmpty())
                    messages.expectInfo(u("SUPER, ") + aviso);
                ui::press(dlg.BtnConfirma);
                EXPECT_EQ(messages.pending(), 0);
                if (sim)
                    return;
                // "Não": nothing undone; a removal has no other date to try, its dialog closes.
                EXPECT_FALSE(dlg.isVisible());
            });
        });
    }

    static void clica(TFrmFunciona& f, const QString& opcao) {
        for (QAbstractButton* b : f.RadioGDemitido->findChildren<QAbstractButton*>())
            if (b->text() == opcao) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no option " << opcao.toStdString();
    }

    // The PPP as her form prints it: an active employee's up to 31/03/2026, the box's final date.
    LinhasPPPImpressas ppp() {
        return pppDoFormulario(*sessao, fun(), Maria, QDate(2026, 3, 31));
    }
    // What another workstation reads of her: each table's rows, values joined by '|'.
    QStringList le(const QString& sql) {
        QStringList r;
        for (const QVariantList& l : outra->select(sql, {Maria}).rows) {
            QStringList c;
            for (const QVariant& v : l) {
                // A date with or without its time, as each engine returns it.
                const QString t = v.toString();
                const bool data = v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime ||
                                  (t.size() >= 10 && t.at(4) == '-' && t.at(7) == '-');
                c << (v.isNull() ? QStringLiteral("-") : data ? t.left(10) : t);
            }
            r << c.join('|');
        }
        return r;
    }
    QStringList registrosMaria() {
        return le("SELECT 'FUNCIONA', Status, DtaDem, DtaDeslig, CodSetor, DtaInicio FROM FUNCIONA WHERE CodFunc = ?") +
               le("SELECT 'FuncSTFC', CodSetor, DtaInicio, DtaFinal FROM FuncSTFC WHERE CodFunc = ? ORDER BY DtaInicio") +
               estadas() +
               le("SELECT 'HFUNSTFC', CodPosto, DtaInicioAg, DtaFinal, Intensidade1 FROM HFUNSTFC WHERE CodFunc = ? "
                  "ORDER BY CodPosto, DtaInicio, DtaInicioAg") +
               le("SELECT 'HEPIAG', CodPosto, DtaInicioAg, DtaFinal, CodEPI FROM HEPIAG WHERE CodFunc = ? ORDER BY "
                  "CodPosto, DtaInicio, DtaInicioAg") +
               le("SELECT 'FuncDeslig', NroDeslig, Item, Tipo FROM FuncDeslig WHERE CodFunc = ? ORDER BY NroDeslig, Item");
    }
    QStringList estadas() {
        return le("SELECT CodPostoSub, DtaFinal FROM FuncPos WHERE CodFunc = ? AND CodSetor = 7 ORDER BY CodPostoSub");
    }

    std::unique_ptr<db::Database> outra;
};

// The question an earlier version's leaving asks before its undo reopens her stays ended that day.
const QString EstadasReabertas =
    u("este desligamento foi gravado por uma versão anterior do Vesk, sem o registro do que encerrou: desfazê-lo reabre "
      "as Sublocações encerradas em 27/02/2026, FILIAL (desde 01/06/2020), DEPOSITO (desde 01/01/2021), ainda que "
      "alguma tenha sido encerrada à parte nesse dia. Deseja realmente prosseguir?");

const char* const PeloDesligamento = "o desligamento";
const char* const PelaLiberacao = "a liberação do ASO";

class DesfazSaida : public DesligamentoRegistrado, public ::testing::WithParamInterface<CasoDesfeito> {};

const QStringList MariaAtiva{operador("01/03/2020 a 31/03/2026")};
const QStringList MariaDemitida{operador("01/03/2020 a 27/02/2026")};

// 13: period | sector | position | CBO; 14: period | activities; 15: period | type | factor | intensity.
TEST_P(DesfazSaida, TakesBackWhatTheLeavingWrote) {
    const CasoDesfeito& c = GetParam();
    const Cenario s = c.cenario;
    switch (s) {
    case Cenario::RemovidoAntesNaEmpresa:
        removeRuido(0, Saida);
        break;
    case Cenario::RemovidoAntesNoPosto:
        removeRuido(3, Saida);
        break;
    case Cenario::ReplanejadoAntes:
        removeRuido(0, QDate(2026, 12, 31));
        planejaRuido(QDate(2023, 1, 1));
        break;
    case Cenario::LinhaDoEngenheiro:
        linhaDoEngenheiro();
        break;
    case Cenario::LinhaNoFimRemovidoDepois:
        linhaDoEngenheiro(QDate(2026, 2, 1), Saida);
        break;
    case Cenario::SemLinha:
        for (const char* t : {"EPIAG", "AGRISCOP"})
            sessao->Banco().exec(QStringLiteral("DELETE FROM %1 WHERE CodRisco = 91").arg(QString::fromLatin1(t)));
        break;
    case Cenario::EstadaEncerradaAntes:
        ASSERT_NO_FATAL_FAILURE(encerraFilial());
        break;
    default:
        break;
    }
    const QStringList antesDaSaida = registrosMaria();
    const int atendimento = sai(c.via);
    // What her leaving wrote at the head office, as the PPP prints it.
    switch (s) {
    case Cenario::RemovidoDepois:
    case Cenario::VersaoAnterior:
    case Cenario::LinhaNoFimRemovidoDepois:
    case Cenario::RemovidoDepoisReplanejado:
        removeRuido(0, QDate(2026, 12, 31));
        if (s == Cenario::VersaoAnterior)
            sessao->Banco().exec("DELETE FROM FuncDeslig WHERE CodFunc = 200");
        if (s == Cenario::RemovidoDepoisReplanejado)
            planejaRuido(QDate(2023, 1, 1));
        break;
    case Cenario::LinhaAlterada:
        intensidade(92);
        break;
    case Cenario::LinhaRestaurada:
        intensidade(92);
        intensidade(80);
        break;
    case Cenario::InicioAlterado:
        naExposicaoDaSaida([&](TFrmHFunSTFC& e) {
            e.MudaDataExposicao("DtaInicioAg", QDate(2024, 4, 1));
            ui::press(e.BtnOk);
        });
        break;
    case Cenario::EquipamentoExcluido:
        naExposicaoDaSaida([&](TFrmHFunSTFC& e) {
            ASSERT_EQ(e.TbHEPIAg.RecordCount(), 1);
            messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
            ui::press(e.Equipamentos->BtnExcluir);
            ui::press(e.BtnOk);
        });
        break;
    case Cenario::LinhaExcluida:
        naOcupacao([&](TFrmFuncSTFC& o) {
            o.PageCOcupacao->SetActivePageIndex(1);
            ASSERT_TRUE(o.QryHFunSTFC.Locate("DtaInicioAg", {QDate(2024, 3, 1)}));
            messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
            ui::press(o.Exposicoes->BtnExcluir);
            messages.expectQuestion(true, u("SUPER, deseja realmente prosseguir?"));
            ui::press(o.BtnOk);
        });
        break;
    default:
        break;
    }
    const QStringList antes = registrosMaria();
    const bool pelaLiberacao = c.via == Via::Balcao || c.via == Via::Mudanca;
    desfaz(c.via, atendimento, c.recusa ? alterada(c.recusa, pelaLiberacao ? PelaLiberacao : PeloDesligamento) : QString(),
           c.estadas ? EstadasReabertas : QString());
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());

    const LinhasPPPImpressas p = ppp();
    EXPECT_EQ(celulasPPP(p.exposicao, {0, 1, 2, 3}), c.exposicao);
    const QStringList depois = registrosMaria();
    if (c.recusa) {
        // Nothing undone: her records as they were when the undo was asked.
        EXPECT_EQ(depois, antes);
        EXPECT_EQ(celulasPPP(p.lotacao, {0, 2, 3, 5}), MariaDemitida);
        EXPECT_EQ(p.profissiografia, QStringList{opera("01/03/2020 a 27/02/2026")});
        return;
    }
    EXPECT_EQ(celulasPPP(p.lotacao, {0, 2, 3, 5}), MariaAtiva);
    EXPECT_EQ(p.profissiografia, QStringList{opera("01/03/2020 a 31/03/2026")});
    // Active again in her occupation; a stay ended apart stays ended, those her leaving ended are open.
    EXPECT_EQ(le("SELECT Status, DtaDem, DtaDeslig, CodSetor FROM FUNCIONA WHERE CodFunc = ?"),
              QStringList{"0|-|-|7"});
    EXPECT_EQ(le("SELECT CodSetor, DtaFinal FROM FuncSTFC WHERE CodFunc = ? ORDER BY DtaInicio"), QStringList{"7|-"});
    EXPECT_EQ(estadas(), (s == Cenario::EstadaEncerradaAntes ? QStringList{"3|2026-02-27", "4|-"}
                                                               : QStringList{"3|-", "4|-"}));
    // The undone leaving's record is gone with it (a leaving date's release keeps its own).
    EXPECT_EQ(le("SELECT count(*) FROM FuncDeslig WHERE CodFunc = ? AND Tipo = 'D'"),
              QStringList{c.via == Via::DataDesligamento && s != Cenario::VersaoAnterior ? "1" : "0"});
    // Every row another writer left stays: the engineer's, the stay ended apart, the planning's of 2021.
    for (const QString& linha : antesDaSaida) {
        if (linha.startsWith("HFUNSTFC") || linha.startsWith("HEPIAG")) {
            EXPECT_TRUE(depois.contains(linha)) << linha.toStdString();
        }
    }
}

const QString RuidoAtivo = ruido("01/03/2024 a 31/03/2026");  // RUIDO planned for her position now

INSTANTIATE_TEST_SUITE_P(
    Casos, DesfazSaida,
    ::testing::Values(
        // Nothing else happened: the leaving's rows go, the planning prints RUIDO for her position.
        CasoDesfeito{"NoTheSwitch", Via::Chave, Cenario::Nada, {Antigo, RuidoAtivo}},
        CasoDesfeito{"NoTheOccupationWindow", Via::Janela, Cenario::Nada, {Antigo, RuidoAtivo}},
        CasoDesfeito{"DeskDismissal", Via::Balcao, Cenario::Nada, {Antigo, RuidoAtivo}},
        CasoDesfeito{"DeskLeavingDate", Via::DataDesligamento, Cenario::Nada, {Antigo, RuidoAtivo}},
        CasoDesfeito{"DeskFunctionChange", Via::Mudanca, Cenario::Nada, {Antigo, RuidoAtivo}},
        // (a) The engineer's removal ending on the day she leaves: his row stays, the only trace of that exposure.
        CasoDesfeito{"NoAfterAHeadOfficeRemovalEndingThatDay", Via::Chave, Cenario::RemovidoAntesNaEmpresa,
                     {Antigo, ruido("01/03/2024 a 27/02/2026"), NaLinha}},
        CasoDesfeito{"DeskAfterAHeadOfficeRemovalEndingThatDay", Via::Balcao, Cenario::RemovidoAntesNaEmpresa,
                     {Antigo, ruido("01/03/2024 a 27/02/2026"), NaLinha}},
        CasoDesfeito{"WindowAfterAHeadOfficeRemovalEndingThatDay", Via::Janela, Cenario::RemovidoAntesNaEmpresa,
                     {Antigo, ruido("01/03/2024 a 27/02/2026"), NaLinha}},
        CasoDesfeito{"LeavingDateAfterAHeadOfficeRemovalEndingThatDay", Via::DataDesligamento,
                     Cenario::RemovidoAntesNaEmpresa, {Antigo, ruido("01/03/2024 a 27/02/2026"), NaLinha}},
        CasoDesfeito{"FunctionChangeAfterAHeadOfficeRemovalEndingThatDay", Via::Mudanca,
                     Cenario::RemovidoAntesNaEmpresa, {Antigo, ruido("01/03/2024 a 27/02/2026"), NaLinha}},
        CasoDesfeito{"NoAfterAWorkplaceRemovalEndingThatDay", Via::Chave, Cenario::RemovidoAntesNoPosto,
                     {Antigo, ruido("01/03/2024 a 27/02/2026"), RuidoAtivo}},
        CasoDesfeito{"DeskAfterAWorkplaceRemovalEndingThatDay", Via::Balcao, Cenario::RemovidoAntesNoPosto,
                     {Antigo, ruido("01/03/2024 a 27/02/2026"), RuidoAtivo}},
        // (b) The leaving's row corrected since: refused naming it, nothing undone; restored or deleted: undone.
        CasoDesfeito{"NoRefusedForACorrectedRow", Via::Chave, Cenario::LinhaAlterada,
                     {Antigo, ruido("01/03/2024 a 27/02/2026", "92"), ruido("01/03/2024 a 27/02/2026")},
                     "01/03/2024 a 27/02/2026"},
        CasoDesfeito{"DeskRefusedForACorrectedRow", Via::Balcao, Cenario::LinhaAlterada,
                     {Antigo, ruido("01/03/2024 a 27/02/2026", "92"), ruido("01/03/2024 a 27/02/2026")},
                     "01/03/2024 a 27/02/2026"},
        CasoDesfeito{"LeavingDateRefusedForACorrectedRow", Via::DataDesligamento, Cenario::LinhaAlterada,
                     {Antigo, ruido("01/03/2024 a 27/02/2026", "92"), ruido("01/03/2024 a 27/02/2026")},
                     "01/03/2024 a 27/02/2026"},
        CasoDesfeito{"NoRefusedForAMovedStart", Via::Chave, Cenario::InicioAlterado,
                     {Antigo, ruido("01/03/2024 a 27/02/2026"), ruido("01/04/2024 a 27/02/2026")},
                     "01/04/2024 a 27/02/2026"},
        CasoDesfeito{"NoRefusedForADeletedEquipment", Via::Chave, Cenario::EquipamentoExcluido,
                     {Antigo, ruido("01/03/2024 a 27/02/2026"), ruido("01/03/2024 a 27/02/2026")},
                     "01/03/2024 a 27/02/2026"},
        CasoDesfeito{"NoAfterTheRowWasRestored", Via::Chave, Cenario::LinhaRestaurada, {Antigo, RuidoAtivo}},
        CasoDesfeito{"DeskAfterTheRowWasRestored", Via::Balcao, Cenario::LinhaRestaurada, {Antigo, RuidoAtivo}},
        CasoDesfeito{"NoAfterTheRowWasDeleted", Via::Chave, Cenario::LinhaExcluida, {Antigo, RuidoAtivo}},
        CasoDesfeito{"DeskAfterTheRowWasDeleted", Via::Balcao, Cenario::LinhaExcluida, {Antigo, RuidoAtivo}},
        // (c) A stay the clerk ended apart on that day stays ended, with its history.
        CasoDesfeito{"NoKeepsAStayEndedApart", Via::Chave, Cenario::EstadaEncerradaAntes,
                     {Antigo, ruido("01/03/2024 a 27/02/2026"), RuidoAtivo}},
        CasoDesfeito{"DeskKeepsAStayEndedApart", Via::Balcao, Cenario::EstadaEncerradaAntes,
                     {Antigo, ruido("01/03/2024 a 27/02/2026"), RuidoAtivo}},
        // (d) RUIDO removed with its history to 31/12/2026 after she left: her leaving's row is the only trace of
        // that exposure and goes on to the removal's end, as the others' (the PPP up to its 31/03/2026).
        CasoDesfeito{"NoAfterARemovalOnceSheLeft", Via::Chave, Cenario::RemovidoDepois,
                     {Antigo, ruido("01/03/2024 a 31/03/2026"), NaLinha}},
        CasoDesfeito{"DeskAfterARemovalOnceSheLeft", Via::Balcao, Cenario::RemovidoDepois,
                     {Antigo, ruido("01/03/2024 a 31/03/2026"), NaLinha}},
        CasoDesfeito{"LeavingDateAfterARemovalOnceSheLeft", Via::DataDesligamento, Cenario::RemovidoDepois,
                     {Antigo, ruido("01/03/2024 a 31/03/2026"), NaLinha}},
        // ... on the days no other row of RUIDO there states: the engineer's row up to her leaving stays his, and the
        // days after it are a row of their own with her row's values.
        CasoDesfeito{"NoAfterARemovalOnceSheLeftAroundTheEngineersLastRow", Via::Chave, Cenario::LinhaNoFimRemovidoDepois,
                     {Antigo, ruido("01/03/2024 a 31/01/2026"), ruido("01/02/2026 a 27/02/2026", "92"),
                      ruido("28/02/2026 a 31/03/2026"), NaLinha}},
        CasoDesfeito{"DeskAfterARemovalOnceSheLeftAroundTheEngineersLastRow", Via::Balcao,
                     Cenario::LinhaNoFimRemovidoDepois,
                     {Antigo, ruido("01/03/2024 a 31/01/2026"), ruido("01/02/2026 a 27/02/2026", "92"),
                      ruido("28/02/2026 a 31/03/2026"), NaLinha}},
        // ... planned again since, from an older survey: her row goes on all the same, as the removal's history went
        // for those it listed (below: removed before she left), and the planned line prints the days before it.
        CasoDesfeito{"NoAfterARemovalOnceSheLeftThenPlannedAgainFromAnOlderSurvey", Via::Chave,
                     Cenario::RemovidoDepoisReplanejado,
                     {Antigo, ruido("01/03/2024 a 31/03/2026"), ruido("01/01/2023 a 29/02/2024")}},
        CasoDesfeito{"DeskAfterARemovalOnceSheLeftThenPlannedAgainFromAnOlderSurvey", Via::Balcao,
                     Cenario::RemovidoDepoisReplanejado,
                     {Antigo, ruido("01/03/2024 a 31/03/2026"), ruido("01/01/2023 a 29/02/2024")}},
        // A leaving that wrote no row: it is undone all the same.
        CasoDesfeito{"NoOnALeavingThatWroteNoRow", Via::Chave, Cenario::SemLinha, {Antigo, NaLinha}},
        CasoDesfeito{"DeskOnALeavingThatWroteNoRow", Via::Balcao, Cenario::SemLinha, {Antigo, NaLinha}},
        // An earlier version's leaving, with no record: undone by its date once the stays it reopens are named, a row
        // of an agent no longer planned kept.
        CasoDesfeito{"NoOnAnEarlierVersionsLeaving", Via::Chave, Cenario::VersaoAnterior,
                     {Antigo, ruido("01/03/2024 a 27/02/2026"), NaLinha}, nullptr, true},
        CasoDesfeito{"DeskOnAnEarlierVersionsLeaving", Via::Balcao, Cenario::VersaoAnterior,
                     {Antigo, ruido("01/03/2024 a 27/02/2026"), NaLinha}, nullptr, true},

        // Each day of RUIDO once: her leaving wrote only the days no row of her occupation stated (before the
        // removal's row, around the engineer's); its undo takes those back, the planned line prints them again.
        CasoDesfeito{"NoAfterRuidoPlannedAgainFromAnOlderSurvey", Via::Chave, Cenario::ReplanejadoAntes,
                     {Antigo, ruido("01/03/2024 a 31/03/2026"), ruido("01/01/2023 a 29/02/2024")}},
        CasoDesfeito{"DeskAfterRuidoPlannedAgainFromAnOlderSurvey", Via::Balcao, Cenario::ReplanejadoAntes,
                     {Antigo, ruido("01/03/2024 a 31/03/2026"), ruido("01/01/2023 a 29/02/2024")}},
        CasoDesfeito{"NoAroundTheEngineersRow", Via::Chave, Cenario::LinhaDoEngenheiro,
                     {Antigo, ruido("01/01/2025 a 30/06/2025", "92"), ruido("01/03/2024 a 31/12/2024"),
                      ruido("01/07/2025 a 31/03/2026")}},
        CasoDesfeito{"DeskAroundTheEngineersRow", Via::Balcao, Cenario::LinhaDoEngenheiro,
                     {Antigo, ruido("01/01/2025 a 30/06/2025", "92"), ruido("01/03/2024 a 31/12/2024"),
                      ruido("01/07/2025 a 31/03/2026")}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The engineer typed a row of RUIDO for part of MARIA's occupation; her leaving writes the days before and after it,
// each stretch a row with the planned EPI, and its record holds exactly those (and the stay's), no equipment on his
// row. Another workstation reads them; "Não" takes back exactly those, his row stays with its own EPI.
TEST_F(DesligamentoRegistrado, ALeavingRecordsEachStretchItWroteAroundTheEngineersRow) {
    linhaDoEngenheiro();
    sai(Via::Chave);
    EXPECT_EQ(le("SELECT Tipo, CodPosto, DtaInicioAg FROM FuncDeslig WHERE CodFunc = ? AND Tipo IN ('H', 'E') ORDER BY "
                 "CodPosto, DtaInicioAg"),
              (QStringList{"H|0|2024-03-01", "H|0|2025-07-01", "H|3|2024-03-01"}));
    const QString historico = "SELECT CodPosto, DtaInicioAg, DtaFinal, Intensidade1, TipoOrigem FROM HFUNSTFC WHERE "
                              "CodFunc = ? AND DtaInicioAg > '2022-01-01' ORDER BY CodPosto, DtaInicioAg";
    const QString equipamentos = "SELECT CodPosto, DtaInicioAg, DtaFinal, CodEPI, EficazEPI FROM HEPIAG WHERE CodFunc = ? "
                                 "AND DtaInicioAg > '2022-01-01' ORDER BY CodPosto, DtaInicioAg";
    EXPECT_EQ(le(historico), (QStringList{"0|2024-03-01|2024-12-31|80|0", "0|2025-01-01|2025-06-30|92|1",
                                          "0|2025-07-01|2026-02-27|80|0", "3|2024-03-01|2026-02-27|80|0"}));
    EXPECT_EQ(le(equipamentos), (QStringList{"0|2024-03-01|2024-12-31|6|0", "0|2025-01-01|2025-06-30|6|1",
                                             "0|2025-07-01|2026-02-27|6|0", "3|2024-03-01|2026-02-27|6|0"}));
    desfaz(Via::Chave, 0, QString());
    EXPECT_EQ(le(historico), QStringList{"0|2025-01-01|2025-06-30|92|1"});
    EXPECT_EQ(le(equipamentos), QStringList{"0|2025-01-01|2025-06-30|6|1"});
    EXPECT_EQ(le("SELECT count(*) FROM FuncDeslig WHERE CodFunc = ?"), QStringList{"0"});
}

// A planned description that is only a line break replaces no stored text on any leaving: the occupation's own text
// stays, another workstation reads it and the PPP prints it under item 14 for the period she left.
class TextoEmBranco : public DesligamentoRegistrado, public ::testing::WithParamInterface<Via> {};

TEST_P(TextoEmBranco, ABlankPlannedDescriptionReplacesNoStoredText) {
    auto& b = sessao->Banco();
    b.exec("UPDATE STFCObs SET AtividadeCBO = ? WHERE CodSetor = 7", {QStringLiteral("\n")});
    b.insertRow("HRASTFC", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "Atividades"},
                {1, Maria, 0, 7, 9, QDate(2020, 3, 1), "TEXTO ANTIGO"});
    sai(GetParam());
    EXPECT_EQ(le("SELECT CodSetor, Atividades FROM HRASTFC WHERE CodFunc = ? AND CodSetor = 7"),
              QStringList{"7|TEXTO ANTIGO"});
    EXPECT_EQ(ppp().profissiografia.value(0), "01/03/2020 a 27/02/2026 | TEXTO ANTIGO");
}

std::string nomeDaVia(const ::testing::TestParamInfo<Via>& info) {
    const char* nomes[] = {"TheSwitch", "TheOccupationWindow", "TheDeskDismissal", "TheDeskLeavingDate",
                           "TheDeskFunctionChange"};
    return nomes[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Vias, TextoEmBranco,
                         ::testing::Values(Via::Chave, Via::Janela, Via::Balcao, Via::DataDesligamento, Via::Mudanca),
                         nomeDaVia);

// The occupation window's "Demite o Funcionário" meets a stay of MARIA's that another workstation holds: refused
// with the engine's words; the clerk unticks it and confirms the window and the form: nothing of the leaving stays
// (no record, her occupation and stays as they were); released, the same leaving goes and is recorded once.
TEST_F(DesligamentoRegistrado, AWindowLeavingMeetingAHeldStayLeavesNothingOfIt) {
    const QStringList antes = registrosMaria();
    const QList<qint64> presas = outra->lockRows("FuncPos", "CodFunc = ? AND DtaFinal IS NULL", {Maria});
    ASSERT_FALSE(presas.isEmpty());
    edita(Maria, [&](TFrmFunciona& f) {
        f.PageCFunc->SetActivePageIndex(1);
        modal.expect("FrmFuncSTFC", [&](ui::Form& d) {
            auto& o = static_cast<TFrmFuncSTFC&>(d);
            o.CheckBDemite->click();
            o.TbFuncSTFC["DtaFinal"].SetAsDate(Saida);
            messages.expectQuestion(true, u("SUPER, deseja realmente prosseguir?"));
            messages.expectError();  // the stay the other workstation holds, named by the engine
            ui::press(o.BtnOk);
            EXPECT_EQ(messages.pending(), 0);
            // The clerk gives up the dismissal and confirms the window.
            o.CheckBDemite->click();
            o.TbFuncSTFC["DtaFinal"].Clear();
            messages.expectQuestion(true, u("SUPER, deseja realmente prosseguir?"));
            ui::press(o.BtnOk);
        });
        f.TbFuncSTFC.Last();
        ui::press(f.Ocupacoes->BtnEditar);
        EXPECT_EQ(f.TbFuncSTFC["DtaFinal"].AsDate(), QDate());
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(registrosMaria(), antes);
    for (const qint64 linha : presas)
        outra->releaseRow("FuncPos", linha);
    sai(Via::Janela);
    EXPECT_EQ(le("SELECT Status, DtaDem FROM FUNCIONA WHERE CodFunc = ?"), QStringList{"1|2026-02-27"});
    EXPECT_EQ(le("SELECT count(*) FROM FuncDeslig WHERE CodFunc = ? AND Tipo = 'D'"), QStringList{"1"});
}

// Two workstations: MARIA dismissed by the clerk's switch (A); the engineer (B), at her form, corrects the row her
// leaving wrote at the head office from 80 to 92 ("Histórico de Exposição", "&Editar", the exposure dialog's
// "&Confirma"), then confirms or cancels the occupation window. While B holds her, A's "Não" meets the held record and
// changes nothing; B's correction cancelled, the row is as the leaving wrote it. Confirmed, A's "Não" is refused
// naming the row and nothing changes, until B gives the row its 80 back; then the undo goes.
class DesligamentoEstacoes : public FuncionarioEstacoes<DesligamentoRegistrado> {
protected:
    void RegistraFormulariosB(common::Sessao& s) override { registers::RegistraFormularios(s.Fabricas()); }

    void corrigeEmB(double valor, bool confirma, const std::function<void()>& enquanto = {}) {
        editaB(Maria, 1, [&](TFrmFunciona& fb) {
            modalB.expect("FrmFuncSTFC", [&](ui::Form& d) {
                auto& o = static_cast<TFrmFuncSTFC&>(d);
                o.PageCOcupacao->SetActivePageIndex(1);
                ASSERT_TRUE(o.QryHFunSTFC.Locate("DtaInicioAg", {QDate(2024, 3, 1)}));
                modalB.expect("FrmHFunSTFC", [&](ui::Form& e) {
                    auto& x = static_cast<TFrmHFunSTFC&>(e);
                    x.TbHFunSTFC.Edit();
                    x.TbHFunSTFC["Intensidade1"].SetAsFloat(valor);
                    ui::press(x.BtnOk);
                });
                ui::press(o.Exposicoes->BtnEditar);
                if (enquanto)
                    enquanto();
                if (confirma) {
                    mensagensB.expectQuestion(true, u("SUPER, deseja realmente prosseguir?"));
                    ui::press(o.BtnOk);
                } else {
                    mensagensB.expectQuestion(true);  // leave without saving
                    ui::press(o.BtnCancelar);
                }
            });
            fb.TbFuncSTFC.First();
            ui::press(fb.Ocupacoes->BtnEditar);
            ui::press(fb.BtnOk);
        });
    }
};

TEST_F(DesligamentoEstacoes, TheEngineersCorrectionRefusesTheClerksNo) {
    sai(Via::Chave);
    const QStringList demitida = registrosMaria();
    corrigeEmB(92, false, [&] {
        edita(Maria, [&](TFrmFunciona& f) {
            messages.expectError();  // the record B holds, named by the engine
            clica(f, u("Não"));
            ui::press(f.BtnCancelar);
        });
        EXPECT_EQ(messages.pending(), 0);
    });
    EXPECT_EQ(registrosMaria(), demitida);
    corrigeEmB(92, true);
    const QStringList corrigida = registrosMaria();
    desfaz(Via::Chave, 0, alterada("01/03/2024 a 27/02/2026", PeloDesligamento));
    EXPECT_EQ(registrosMaria(), corrigida);
    EXPECT_EQ(celulasPPP(ppp().exposicao, {0, 3}),
              (QStringList{"01/03/2020 a 10/10/2021 | 0 dB(A)", "01/03/2024 a 27/02/2026 | 92 dB(A)",
                           "01/03/2024 a 27/02/2026 | 80 dB(A)"}));
    corrigeEmB(80, true);
    desfaz(Via::Chave, 0, QString());
    EXPECT_EQ(le("SELECT Status, DtaDem FROM FUNCIONA WHERE CodFunc = ?"), QStringList{"0|-"});
    EXPECT_EQ(le("SELECT count(*) FROM HFUNSTFC WHERE CodFunc = ?"), QStringList{"1"});
    EXPECT_EQ(celulasPPP(ppp().exposicao, {0, 3}),
              (QStringList{"01/03/2020 a 10/10/2021 | 0 dB(A)", "01/03/2024 a 31/03/2026 | 80 dB(A)"}));
}

// The record of MARIA's leaving goes where her records go when she is transferred to company OUTRA after it: with
// her clinical record it moves with them, and "Não" at OUTRA takes the leaving back there (the rows it wrote stay:
// OUTRA plans no RUIDO, nothing could write them again); without, it is dropped with them.
class TransferidaDepois : public DesligamentoRegistrado, public ::testing::WithParamInterface<bool> {};

TEST_P(TransferidaDepois, TheLeavingsRecordGoesWithHerRecords) {
    const bool comProntuario = GetParam();
    sai(Via::Chave);
    const QStringList registro = le("SELECT Item, Tipo FROM FuncDeslig WHERE CodFunc = ? ORDER BY Item");
    ASSERT_EQ(registro.size(), 6);
    const auto r = registers::TransfereFuncionarios(*sessao, 1, 2, {{Maria, {}, {}, comProntuario}}, 1);
    ASSERT_EQ(r.transferidos, 1) << r.avisos.join('\n').toStdString();
    if (!comProntuario) {
        EXPECT_EQ(le("SELECT count(*) FROM FuncDeslig WHERE CodFunc = ?"), QStringList{"0"});
        return;
    }
    EXPECT_EQ(le("SELECT Item, Tipo FROM FuncDeslig WHERE CodFunc = ? AND CodCli = 2 ORDER BY Item"), registro);
    auto& cli = sessao->Cadastros().TbClientes;
    ASSERT_TRUE(cli.Locate("CodCli", {2}));
    fun().Refresh();
    desfaz(Via::Chave, 0, QString());
    EXPECT_EQ(le("SELECT CodCli, Status, DtaDem FROM FUNCIONA WHERE CodFunc = ?"), QStringList{"2|0|-"});
    EXPECT_EQ(le("SELECT CodCli, DtaFinal FROM FuncSTFC WHERE CodFunc = ?"), QStringList{"2|-"});
    EXPECT_EQ(estadas(), (QStringList{"3|-", "4|-"}));
    EXPECT_EQ(le("SELECT CodPosto, DtaFinal FROM HFUNSTFC WHERE CodFunc = ? ORDER BY CodPosto, DtaInicioAg"),
              (QStringList{"0|2021-10-10", "0|2026-02-27", "3|2026-02-27"}));
    EXPECT_EQ(le("SELECT count(*) FROM FuncDeslig WHERE CodFunc = ?"), QStringList{"0"});
}

INSTANTIATE_TEST_SUITE_P(Prontuario, TransferidaDepois, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "WithHerRecord" : "WithoutIt"); });

// ---- The release removed at the reception desk ----------------------------------------------------------------
const QString PerguntaExcluiLiberacao = u("SUPER, deseja realmente Excluir a Data do Atestado?");

// The reception desk as the clerk works it: company 1 typed, MARIA's row, her attendance `cod` double-clicked in her
// history; the attendance form, on "Atestado", handed to `passo`; then its "C&ancelar", which asks nothing (each date
// its dialog confirms is saved at once; one refused or given up leaves nothing in edit), and the desk's "OK".
template <class Base>
class NoBalcao : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        // The desk serves a company through its provider.
        this->sessao->Banco().exec("UPDATE CLIENTES SET CodPrestadora = 1 WHERE CodCli = 1");
    }
    void peloBalcao(int cod, const std::function<void(TFrmAtend&)>& passo) {
        this->modal.expect("FrmEmpAtend", [&](ui::Form& f) {
            auto& d = static_cast<care::TFrmEmpAtend&>(f);
            d.EdCodCli->setText("1");
            emit d.EdCodCli->editingFinished();
            ASSERT_TRUE(this->fun().Locate("CodFunc", {Maria}));
            ASSERT_TRUE(this->atend().TbExameCli.Locate("CodAtend", {cod}));
            this->modal.expect("FrmAtend", [&](ui::Form& a) {
                auto& form = static_cast<TFrmAtend&>(a);
                form.PageCAtend->SetActivePageIndex(6);
                passo(form);
                EXPECT_EQ(this->atend().TbExameCli.State(), db::dsBrowse);
                EXPECT_EQ(this->fun().State(), db::dsBrowse);
                ui::press(form.BtnCancelar);
            });
            emit d.DBGridExameCli->doubleClicked(d.DBGridExameCli->currentIndex());
            ui::press(d.BtnOk);
        });
        this->sessao->Fabricas().Cria("FrmEmpAtend", *this->sessao)->ShowModal();
        EXPECT_EQ(this->modal.pending(), 0);
        EXPECT_EQ(this->messages.pending(), 0);
        EXPECT_FALSE(this->sessao->DBConecDBVesk.InTransaction());
    }
    // "Libera Atestado" on a released exam, "E&xcluir": refused with `recusa` before the question, or confirmed.
    // Either way the dialog is gone when the click ends.
    void excluiNoBalcao(int cod, const QString& recusa = {}) {
        peloBalcao(cod, [&](TFrmAtend& f) {
            this->data(f, false, QDate(), 0, [&](TFrmNovDtaPlanej& dlg) {
                if (recusa.isEmpty())
                    this->messages.expectQuestion(true, PerguntaExcluiLiberacao);
                else
                    this->messages.expectInfo(u("SUPER, ") + recusa);
                ui::press(dlg.BtnConfirma);
                EXPECT_FALSE(dlg.isVisible());
            });
        });
    }
};

// Two workstations: MARIA dismissed at A's desk; B's engineer corrects the row her leaving wrote (80 -> 92). A's
// removal of the release, at the reception desk, is refused naming the row: the dialog closes and A's attendance
// form, still open, holds nothing, so B restores the row at once (before, B met "Registro bloqueado por outro
// usuário" until A closed the form, and A's "C&ancelar" then asked about changes never made). A's second click
// removes the release.
class DesfazNoBalcaoEstacoes : public NoBalcao<DesligamentoEstacoes> {
protected:
    // The release's removal at the desk, refused naming the row B corrected: its dialog closes.
    void remocaoRecusada(TFrmAtend& f) {
        data(f, false, QDate(), 0, [&](TFrmNovDtaPlanej& dlg) {
            messages.expectInfo(u("SUPER, ") + alterada("01/03/2024 a 27/02/2026", PelaLiberacao));
            ui::press(dlg.BtnConfirma);
            EXPECT_FALSE(dlg.isVisible());
        });
    }
};

TEST_F(DesfazNoBalcaoEstacoes, ARefusedRemovalLeavesNothingHeldForTheEngineersRestore) {
    const int cod = sai(Via::Balcao);
    const QStringList demitida = registrosMaria();
    corrigeEmB(92, true);
    const QStringList corrigida = registrosMaria();
    peloBalcao(cod, [&](TFrmAtend& f) {
        remocaoRecusada(f);
        EXPECT_EQ(atend().TbExameCli.State(), db::dsBrowse);
        EXPECT_EQ(fun().State(), db::dsBrowse);
        EXPECT_EQ(f.windowTitle(), u("Vesk - Atendimento - Visualizando Registro"));
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        EXPECT_EQ(registrosMaria(), corrigida);
        corrigeEmB(80, true);
        EXPECT_EQ(registrosMaria(), demitida);
        data(f, false, QDate(), 0, [&](TFrmNovDtaPlanej& dlg) {
            messages.expectQuestion(true, PerguntaExcluiLiberacao);
            ui::press(dlg.BtnConfirma);
        });
    });
    EXPECT_EQ(atendimento(cod), QStringList{"0|-|-|F"});
    EXPECT_EQ(le("SELECT Status, DtaDem FROM FUNCIONA WHERE CodFunc = ?"), QStringList{"0|-"});
    EXPECT_EQ(celulasPPP(ppp().exposicao, {0, 3}),
              (QStringList{"01/03/2020 a 10/10/2021 | 0 dB(A)", "01/03/2024 a 31/03/2026 | 80 dB(A)"}));
}

// The same refusal, then the removal's dialog opened again and cancelled, then "C&ancelar" on the attendance form:
// nothing asks, nothing is held, and another workstation reads her as the refusal left her.
TEST_F(DesfazNoBalcaoEstacoes, CancelAfterARefusedRemovalAsksNothing) {
    const int cod = sai(Via::Balcao);
    corrigeEmB(92, true);
    const QStringList corrigida = registrosMaria();
    peloBalcao(cod, [&](TFrmAtend& f) {
        remocaoRecusada(f);
        data(f, false, QDate(), 0, [&](TFrmNovDtaPlanej& dlg) { ui::press(dlg.BtnCancelar); });
        EXPECT_EQ(f.windowTitle(), u("Vesk - Atendimento - Visualizando Registro"));
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    });
    EXPECT_EQ(registrosMaria(), corrigida);
    EXPECT_EQ(atendimento(cod), QStringList{"0|2026-02-27|-|F"});
}

// ---- The stay a release opens ------------------------------------------------------------------------------------
// A periodic exam sends MARIA to GALPAO (5), which plans her PRODUCAO / OPERADOR with RUIDO since 01/03/2024 (80):
// released at the reception desk on 02/02/2026, it opens her stay there. Then the clerk keeps it, ends it on 20/02
// (its RUIDO written to that day), ends it and enters her there again from 01/03, deletes it; the engineer removes
// RUIDO at GALPAO with its history; the planning moves GALPAO's function; or the release was made before its record
// named its stay. The release is then removed at the desk, through its forms and boxes: only the stay the release
// opened goes, and only as the release left it; otherwise the removal is refused before its question, naming the
// stay, nothing undone, the dialog closed and nothing left in edit. Before, the removal deleted whatever stay was
// open at GALPAO: the clerk's from 01/03 with its history, keeping the release's own.
const QDate Periodico(2026, 2, 2);

QString estadaMudou(const char* motivo) {
    return u("operação abortada. A Sublocação (GALPAO) de MARIA que a liberação do ASO abriu em 02/02/2026 ") + u(motivo) +
           u(" depois dela; nada foi desfeito. Exclua essa Sublocação em \"Sublocações\" da Ocupação, se for o caso, e "
             "tente novamente.");
}
const QString EstadaAnterior =
    u("operação abortada. Esta liberação do ASO foi gravada antes de o sistema registrar a Sublocação que ela abre, e "
      "não é possível saber se a Sublocação (GALPAO) de MARIA iniciada em 02/02/2026 foi aberta por ela; nada foi "
      "desfeito. Se foi, exclua essa Sublocação em \"Sublocações\" da Ocupação e tente novamente.");

class EstadaDaLiberacao : public NoBalcao<DesligamentoRegistrado> {
protected:
    void SetUp() override {
        NoBalcao<DesligamentoRegistrado>::SetUp();
        if (HasFatalFailure())
            return;
        auto& b = sessao->Banco();
        b.insertRow("SETORTRA", {"CodCli", "CodPosto", "CodSetor", "Status"}, {1, 5, 7, "0"});
        b.insertRow("FUNCAOST", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodSetorReg", "CodFuncaoReg", "Status"},
                    {1, 5, 7, 9, 7, 9, "0"});
        planejaRuidoNoGalpao();
    }
    void planejaRuidoNoGalpao() {
        auto& b = sessao->Banco();
        b.insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio",
                                 "TipoMedicao", "TipoExposicao", "Nocivo", "Intensidade1"},
                    {1, 5, 7, 9, 91, 1, QDate(2024, 3, 1), "0", "1", "0", 80});
        b.insertRow("EPIAG", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "CodEPI", "EficazEPI"},
                    {1, 5, 7, 9, 91, 1, 6, "0"});
    }

    // Her periodic exam for GALPAO (of kind `exame`), released "Apto" at the desk on 02/02/2026.
    int liberaPeriodico(const char* exame = "S") {
        const int cod = novo({Maria, "4", exame, 7, 9, "1", 5});
        peloBalcao(cod, [&](TFrmAtend& f) {
            data(f, false, Periodico, 0, [&](TFrmNovDtaPlanej& dlg) {
                messages.expectQuestion(true, u(kLibera));
                ui::press(dlg.BtnConfirma);
            });
        });
        return cod;
    }
    // The stay at GALPAO from `inicio` ended on `fim`.
    void encerraGalpao(const QDate& inicio, const QDate& fim) {
        encerraEstada("CodPostoSub;DtaInicioSub", {5, inicio}, fim);
    }
    // A new stay at GALPAO from `inicio` ("&Novo", GALPAO among the places planned for her function).
    void entraNoGalpao(const QDate& inicio) {
        nasSublocacoes([&](TFrmFuncSTFC& o) {
            modal.expect("FrmFuncPos", [&](ui::Form& f) {
                auto& e = static_cast<TFrmFuncPos&>(f);
                escolhe(e.DBLookupCBPosto, e.DBLookupCBPosto->findData(5));
                e.TbFuncPos["DtaInicioSub"].SetAsDate(inicio);
                ui::press(e.BtnOk);
            });
            ui::press(o.Sublocacoes->BtnNovo);
        });
    }
    // The stay at GALPAO from `inicio` deleted with its history ("E&xcluir").
    void excluiGalpao(const QDate& inicio) {
        nasSublocacoes([&](TFrmFuncSTFC& o) {
            ASSERT_TRUE(o.TbFuncPos.Locate("CodPostoSub;DtaInicioSub", {5, inicio}));
            messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
            ui::press(o.Sublocacoes->BtnExcluir);
            messages.expectQuestion(true, u("SUPER, deseja realmente prosseguir?"));
        });
    }

    // Her stays as another workstation reads them: workplace, sector, start, end.
    QStringList estadasMaria() {
        return le("SELECT CodPostoSub, CodSetorSub, DtaInicioSub, DtaFinal FROM FuncPos WHERE CodFunc = ? ORDER BY "
                  "CodPostoSub, DtaInicioSub");
    }
    QStringList historicoGalpao() {
        return le("SELECT DtaInicio, DtaInicioAg, DtaFinal FROM HFUNSTFC WHERE CodFunc = ? AND CodPosto = 5 ORDER BY "
                  "DtaInicio") +
               le("SELECT DtaInicio, DtaFinal, CodEPI FROM HEPIAG WHERE CodFunc = ? AND CodPosto = 5 ORDER BY DtaInicio");
    }
};

const QStringList EstadasDoCadastro{"3|7|2020-06-01|-", "4|7|2021-01-01|-"};

// Kept as the release left it, the stay goes with the release's removal, and only it: her other stays, their
// history, the planning's row of 2021 and every line of item 15 are as before the release.
TEST_F(EstadaDaLiberacao, AStayKeptAsTheReleaseLeftItGoesWithTheRemoval) {
    const QStringList antes = registrosMaria();
    const QStringList exposicao = ppp().exposicao;
    const int cod = liberaPeriodico();
    EXPECT_EQ(estadasMaria(), EstadasDoCadastro + QStringList{"5|7|2026-02-02|-"});
    EXPECT_EQ(le("SELECT Tipo, CodPostoSub, DtaInicioSub FROM FuncDeslig WHERE CodFunc = ? AND Item > 0"),
              QStringList{"A|5|2026-02-02"});
    excluiNoBalcao(cod);
    EXPECT_EQ(atendimento(cod), QStringList{"0|-|-|F"});
    EXPECT_EQ(estadasMaria(), EstadasDoCadastro);
    EXPECT_EQ(registrosMaria(), antes);
    EXPECT_EQ(ppp().exposicao, exposicao);
}

// The clerk ended it on 20/02 (its RUIDO written to that day) and entered her at GALPAO again from 01/03: the removal
// is refused naming the release's stay, nothing undone; her stay from 01/03 is never touched. She deletes the
// release's stay herself, and the removal goes: the stay from 01/03 stays, printed on the PPP.
TEST_F(EstadaDaLiberacao, AStayEndedAndEnteredAgainByTheClerkRefusesUntilSheDeletesIt) {
    const int cod = liberaPeriodico();
    encerraGalpao(Periodico, QDate(2026, 2, 20));
    entraNoGalpao(QDate(2026, 3, 1));
    const QStringList estadas = EstadasDoCadastro + QStringList{"5|7|2026-02-02|2026-02-20", "5|7|2026-03-01|-"};
    ASSERT_EQ(estadasMaria(), estadas);
    ASSERT_EQ(historicoGalpao(), (QStringList{"2026-02-02|2026-02-02|2026-02-20", "2026-02-02|2026-02-20|6"}));
    const QStringList antes = registrosMaria();
    // 15: the release's stay at GALPAO with the RUIDO its end wrote, beside her position's.
    const QStringList exposicao{Antigo, ruido("02/02/2026 a 20/02/2026"), RuidoAtivo};
    EXPECT_EQ(celulasPPP(ppp().exposicao, {0, 1, 2, 3}), exposicao);
    excluiNoBalcao(cod, estadaMudou("foi finalizada em 20/02/2026 e tem Histórico de Exposição gravado"));
    EXPECT_EQ(atendimento(cod), QStringList{"0|2026-02-02|-|F"});
    EXPECT_EQ(registrosMaria(), antes);
    EXPECT_EQ(celulasPPP(ppp().exposicao, {0, 1, 2, 3}), exposicao);

    excluiGalpao(Periodico);
    excluiNoBalcao(cod);
    EXPECT_EQ(atendimento(cod), QStringList{"0|-|-|F"});
    EXPECT_EQ(estadasMaria(), EstadasDoCadastro + QStringList{"5|7|2026-03-01|-"});
    EXPECT_EQ(historicoGalpao(), QStringList{});
    EXPECT_EQ(le("SELECT count(*) FROM FuncDeslig WHERE CodFunc = ?"), QStringList{"0"});
    EXPECT_EQ(celulasPPP(ppp().exposicao, {0, 1, 2, 3}), (QStringList{Antigo, RuidoAtivo}));
}

// What else may have happened to the stay the release opened, and what its removal then does.
TEST_F(EstadaDaLiberacao, WhatTheRemovalDoesByWhatHappenedToTheStay) {
    struct Caso {
        const char* nome;
        std::function<void()> depois;  // after the release
        const char* recusa;            // the reason the refusal names; null: removed
        QStringList estadas;           // her stays at GALPAO after the removal (or the refusal)
    };
    const Caso casos[] = {
        {"ended by the clerk on 20/02", [this] { encerraGalpao(Periodico, QDate(2026, 2, 20)); },
         "foi finalizada em 20/02/2026 e tem Histórico de Exposição gravado", {"5|7|2026-02-02|2026-02-20"}},
        // The planning's own writer: RUIDO removed at GALPAO with the history of those exposed there to 28/02.
        {"RUIDO removed at GALPAO with its history", [this] { removeRuido(5, QDate(2026, 2, 28)); },
         "tem Histórico de Exposição gravado", {"5|7|2026-02-02|-"}},
        {"deleted by the clerk", [this] { excluiGalpao(Periodico); }, nullptr, {}},
        // A deactivated function's stays moved to another sector of GALPAO: what the release's record names of the
        // stay goes with it.
        {"moved by the planning to another sector",
         [this] {
             db::Connection& c = sessao->DBConecDBVesk2;
             c.StartTransaction();
             planning::MudancaFuncao m(*sessao, 1, {5, 7, 9}, {5, 8, 9}, [](const QString&) { return false; });
             m.MoveSublocacoes();
             c.Commit();
             ASSERT_EQ(estadasMaria(), EstadasDoCadastro + QStringList{"5|8|2026-02-02|-"});
         },
         nullptr, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int cod = liberaPeriodico();
        c.depois();
        const QStringList antes = registrosMaria();
        excluiNoBalcao(cod, c.recusa ? estadaMudou(c.recusa) : QString());
        EXPECT_EQ(estadasMaria(), EstadasDoCadastro + c.estadas);
        if (c.recusa) {
            EXPECT_EQ(atendimento(cod), QStringList{"0|2026-02-02|-|F"});
            EXPECT_EQ(registrosMaria(), antes);
        } else {
            EXPECT_EQ(atendimento(cod), QStringList{"0|-|-|F"});
            EXPECT_EQ(le("SELECT count(*) FROM FuncDeslig WHERE CodFunc = ?"), QStringList{"0"});
        }
        auto& b = sessao->Banco();
        b.exec("DELETE FROM ExameCli WHERE CodAtend = ?", {cod});
        b.exec("DELETE FROM FuncPos WHERE CodFunc = 200 AND CodPostoSub = 5");
        b.exec("DELETE FROM HFUNSTFC WHERE CodFunc = 200 AND CodPosto = 5");
        b.exec("DELETE FROM HEPIAG WHERE CodFunc = 200 AND CodPosto = 5");
        b.exec("DELETE FROM FuncDeslig WHERE CodFunc = 200");
        if (b.select("SELECT 1 FROM AGRISCOP WHERE CodPosto = 5").rows.isEmpty())
            planejaRuidoNoGalpao();
    }
}

// She was at GALPAO already when the release came (an attendance of the kind opened before her occupation was
// registered, whose release does not refuse the workplace she is at): it leaves her stay as it is, its record
// says so, and its removal never deletes that stay.
TEST_F(EstadaDaLiberacao, AStayTheReleaseFoundOpenIsNeverDeleted) {
    entraNoGalpao(QDate(2026, 1, 5));
    const int cod = liberaPeriodico("R");
    EXPECT_EQ(estadasMaria(), EstadasDoCadastro + QStringList{"5|7|2026-01-05|-"});
    EXPECT_EQ(le("SELECT Tipo, CodPostoSub, DtaInicioSub FROM FuncDeslig WHERE CodFunc = ? AND Item > 0"),
              QStringList{"M|5|2026-01-05"});
    excluiNoBalcao(cod);
    EXPECT_EQ(atendimento(cod), QStringList{"0|-|-|F"});
    EXPECT_EQ(estadasMaria(), EstadasDoCadastro + QStringList{"5|7|2026-01-05|-"});
}

// A release made before its record named the stay it opened (a record of the previous version, or none at all):
// a stay at GALPAO from its day may be its own or the clerk's, so none is deleted; the removal is refused naming it
// until the clerk deletes it herself. A stay there from another day is not the release's, and the removal goes
// leaving it.
TEST_F(EstadaDaLiberacao, AnEarlierReleaseDeletesNoStay) {
    for (const bool semRegistro : {false, true}) {
        SCOPED_TRACE(semRegistro ? "no record" : "a record without the stay");
        auto& b = sessao->Banco();
        const int cod = liberaPeriodico();
        b.exec(semRegistro ? "DELETE FROM FuncDeslig WHERE CodFunc = 200"
                           : "DELETE FROM FuncDeslig WHERE CodFunc = 200 AND Tipo IN ('A', 'M')");
        const QStringList antes = registrosMaria();
        excluiNoBalcao(cod, EstadaAnterior);
        EXPECT_EQ(registrosMaria(), antes);
        excluiGalpao(Periodico);
        excluiNoBalcao(cod);
        EXPECT_EQ(atendimento(cod), QStringList{"0|-|-|F"});
        EXPECT_EQ(estadasMaria(), EstadasDoCadastro);
        b.exec("DELETE FROM ExameCli WHERE CodAtend = ?", {cod});
    }
    entraNoGalpao(QDate(2026, 1, 5));
    const int cod = liberaPeriodico("R");
    sessao->Banco().exec("DELETE FROM FuncDeslig WHERE CodFunc = 200");
    excluiNoBalcao(cod);
    EXPECT_EQ(estadasMaria(), EstadasDoCadastro + QStringList{"5|7|2026-01-05|-"});
}


// The engineer removes RUIDO on his workstation (B, the planning wizard's agents' page or the risk's window) after
// MARIA left on 27/02/2026 (A, her form's "Demitido" switch or a dismissal exam released at the desk): at the head
// office's PRODUCAO / OPERADOR or FILIAL's, where JOAO is listed, with its history to 31/12/2026 or with none; at
// DEPOSITO, where nobody is listed and it goes with no question. MARIA is in no list: her leaving's record keeps the
// removal. Then A undoes
// her leaving: her row of RUIDO there goes on to the removal's end (the exposure she had until then), or, removed
// writing no history, the undo says from which day it is on no PPP. What another workstation reads, and her PPP.
struct CasoRemocao {
    const char* nome;
    Via via;
    int posto;        // where RUIDO is removed: 0 the head office, 3 FILIAL, 4 DEPOSITO (nobody listed)
    bool historico;   // with its history to 31/12/2026 (JOAO listed); else none
    QStringList joao;       // JOAO's RUIDO rows there then: CodPosto|DtaInicioAg|DtaFinal
    QString registro;       // what her leaving's record keeps of it: CodPosto|DtaFinal
    QStringList linhas;     // her RUIDO rows after the undo: CodPosto|DtaInicioAg|DtaFinal
    QStringList exposicao;  // item 15 then
    const char* onde = nullptr;  // the undo's notice: the exposure list it names (none: no notice)
    bool janelaRisco = false;    // removed in the risk's window, not on the wizard's agents' page
};

void PrintTo(const CasoRemocao& c, std::ostream* os) { *os << c.nome; }

const QString PerguntaExcluirAgente = u("SUPER, deseja realmente excluir ( Deletar ) este registro ?");
const QString ExpostosAgente = u("SUPER,  A T E N Ç Ã O. Existem Funcionários expostos a este Agente, você deve informar "
                                 "se deseja registrar ou não o Histórico da Exposição no PPP.");
const QString PerguntaHistoricoAgente = u("SUPER, você está prestes a Excluir este Agente registrando o histórico da "
                                          "exposição nos PPPs. Deseja realmente prosseguir?");
const QString ExitoAgente = u("SUPER, Operação realizada com êxito. Para sua tranqüilidade e segurança o Vesk salvou o "
                              "seu trabalho realizado até momento.");

// JOAO's row of RUIDO at the head office before, ended on 30/06/2025 (at FILIAL his row is of 01/03/2025 to 30/06/2025).
const QStringList JoaoAntes{"0|2025-01-01|2025-06-30"};
// A removal with its history writes him only the days his rows there do not state: at the head office those after his
// row; at FILIAL, from his stay's start (01/02/2025), those before and after it.
const QStringList JoaoNaEmpresa{"0|2025-01-01|2025-06-30", "0|2025-07-01|2026-12-31"};
const QStringList JoaoNaFilial{"3|2025-02-01|2025-02-28", "3|2025-03-01|2025-06-30", "3|2025-07-01|2026-12-31"};

QString foraDoPPP(const char* onde) {
    return u("a exposição de MARIA ao agente RUIDO a partir de 28/02/2026 não consta de nenhum PPP: o agente foi "
             "excluído do Planejamento sem registrar o histórico. Se for o caso, inclua-a no \"Histórico de Exposição\" ") +
           u(onde) + '.';
}

class RemocaoNaEstacaoB : public FuncionarioEstacoes<DesligamentoRegistrado> {
protected:
    void RegistraFormulariosB(common::Sessao& s) override {
        registers::RegistraFormularios(s.Fabricas());
        planning::RegistraFormularios(s.Fabricas());
    }
    void SetUp() override {
        FuncionarioEstacoes<DesligamentoRegistrado>::SetUp();
        if (HasFatalFailure())
            return;
        // A PPRA planning the wizard opens on (surveyed, dated, unlocked), RUIDO's risk where the wizard lists it, and
        // RUIDO planned at DEPOSITO too, where only MARIA works.
        auto& b = sessao->Banco();
        const QDate levantamento(2026, 1, 5), ppra(2026, 1, 10), validade(2027, 1, 10);
        b.exec("UPDATE CLIENTES SET PPRA = '0', Endereco_F = 'RUA A, 1', Bairro_F = 'CENTRO', Cidade_F = 'CAMPINAS', "
               "Cep_F = '13000000', CodCNAE = '86305', CodPrestadora = 1 WHERE CodCli = 1");
        b.exec("DELETE FROM CliAdAdm WHERE CodCli = 1");
        b.insertRow("CliAdAdm", {"CodCli", "PlanejOcup", "DtaVisPPRA", "DtaPPRA", "DtaValPPRA", "PlanejOcupBloq"},
                    {1, "0", levantamento, ppra, validade, "1"});
        b.exec("UPDATE PostoTra SET Status = '0', PlanejOcup = '0', DtaVisPPRA = ?, DtaPPRA = ?, DtaValPPRA = ?, "
               "PlanejOcupBloq = '1' WHERE CodCli = 1",
               {levantamento, ppra, validade});
        sessao->Cadastros().TbClientes.Refresh();
        for (int posto : {0, 3})
            construtores::planejaRisco(b, {1, posto, 7, 9, 91});
        construtores::planejaSetor(b, {1, 4, 7});
        construtores::planejaFuncao(b, {1, 4, 7, 9});
        construtores::planejaRisco(b, {1, 4, 7, 9, 91});
        construtores::planejaAgente(b, {1, 4, 7, 9, 91, 1},
                                    {{"DtaInicio", QDate(2024, 3, 1)}, {"TipoMedicao", "0"}, {"TipoExposicao", "1"},
                                     {"Nocivo", "0"}, {"Intensidade1", 80}});
        construtores::planejaDetalheAgente(b, "EPIAG", {1, 4, 7, 9, 91, 1}, {{"CodEPI", 6}, {"EficazEPI", "0"}});
    }

    // B's wizard down to RUIDO of PRODUCAO / OPERADOR at `posto`, "E&xcluir" on the agents' page, or in the risk's
    // window (`janelaRisco`: the risks' page "&Editar", its agents' "E&xcluir", its "&Confirma"); the agent dialog
    // given to `dialogo` where employees are listed; then the wizard saved and closed.
    void removeEmB(int posto, const std::function<void(planning::TFrmAgRiscoP&)>& dialogo, bool janelaRisco = false) {
        db::Table& cli = b->Cadastros().TbClientes;
        if (!cli.Active())
            cli.Open();
        cli.Refresh();
        ASSERT_TRUE(cli.Locate("CodCli", {1}));
        modalB.expect("FrmClientes", [&](ui::Form& f) {
            auto& empresa = static_cast<registers::TFrmClientes&>(f);
            modalB.expect("FrmPlanejPCMSO", [&](ui::Form& w) {
                auto& wb = static_cast<planning::TFrmPlanejPCMSO&>(w);
                auto pl = wb.Contexto().Empresa().PlanejamentoEmpresa();
                ui::press(wb.BtnProximo);
                if (posto) {
                    wb.RadioBtnPostoTra->click();
                    ASSERT_TRUE(b->Cadastros().TbPostoTra.Locate("CodPosto", {posto}));
                }
                ui::press(wb.BtnProximo);
                ASSERT_TRUE(pl.TbSetorTra.Locate("CodSetor", {7}));
                ui::press(wb.BtnProximo);
                ASSERT_TRUE(pl.QryFuncaoST.Locate("CodFuncao", {9}));
                ui::press(wb.BtnProximo);
                ASSERT_TRUE(pl.TbTRiscoP.Locate("CodRisco", {91}));
                const auto exclui = [&](QPushButton* botao) {
                    ASSERT_TRUE(pl.TbAgRiscoP.Locate("CodAgRisco", {1}));
                    mensagensB.expectQuestion(true, PerguntaExcluirAgente);
                    if (dialogo) {
                        mensagensB.expectInfo(ExpostosAgente);
                        modalB.expect("FrmAgRiscoP",
                                      [&](ui::Form& d) { dialogo(static_cast<planning::TFrmAgRiscoP&>(d)); });
                    }
                    ui::press(botao);
                    EXPECT_EQ(mensagensB.pending(), 0);
                };
                if (janelaRisco) {
                    modalB.expect("FrmPlanejTRiscoP", [&](ui::Form& r) {
                        auto& risco = static_cast<planning::TFrmPlanejTRiscoP&>(r);
                        exclui(risco.BtnExAgRiscoP);
                        ui::press(risco.BtnOk);
                    });
                    ui::press(wb.BtnEditar[planning::TFrmPlanejPCMSO::PgTRisco]);
                } else {
                    ui::press(wb.BtnProximo);
                    ASSERT_EQ(wb.PaginaAtiva(), planning::TFrmPlanejPCMSO::PgAgRisco);
                    exclui(wb.BtnExcluir[planning::TFrmPlanejPCMSO::PgAgRisco]);
                }
                ui::press(wb.BtnSalvaFecha);
            });
            ui::press(empresa.BtnAssistPlanej);
            ui::press(empresa.BtnCancelar);
        });
        common::CadastroAcao(*b, 22, common::CadastroEditar);
        EXPECT_EQ(modalB.pending(), 0);
        EXPECT_EQ(mensagensB.pending(), 0);
        EXPECT_FALSE(b->DBConecDBVesk2.InTransaction());
    }
    // The agent dialog's "E&xcluir": with its history to 31/12/2026, or with the box unticked.
    void excluiAgente(planning::TFrmAgRiscoP& a, bool historico) {
        ASSERT_EQ(a.BtnOk->text(), "E&xcluir");
        ASSERT_TRUE(a.CheckBHistorico->isChecked());
        if (historico) {
            a.EdDtaFinal->setText("31/12/2026");
            mensagensB.expectQuestion(true, PerguntaHistoricoAgente);
        } else {
            a.CheckBHistorico->click();
        }
        mensagensB.expectInfo(ExitoAgente);
        ui::press(a.BtnOk);
    }
};

class RemocaoDepoisDaSaida : public RemocaoNaEstacaoB, public ::testing::WithParamInterface<CasoRemocao> {};

TEST_P(RemocaoDepoisDaSaida, TheUndoneLeavingKeepsTheExposureTheRemovalGaveTheOthers) {
    const CasoRemocao& c = GetParam();
    const int atendimento = sai(c.via);
    removeEmB(c.posto,
              c.posto == 4 ? std::function<void(planning::TFrmAgRiscoP&)>()
                           : [&](planning::TFrmAgRiscoP& a) { excluiAgente(a, c.historico); },
              c.janelaRisco);
    EXPECT_EQ(outra->select("SELECT count(*) FROM AGRISCOP WHERE CodPosto = ? AND CodRisco = 91", {c.posto})
                  .rows.value(0).value(0).toInt(),
              0);
    // JOAO, listed, has his history where none of his covered those days; MARIA's leaving keeps the removal.
    QStringList joao;
    for (const QVariantList& l : outra->select("SELECT CodPosto, DtaInicioAg, DtaFinal FROM HFUNSTFC WHERE CodFunc = ? AND "
                                               "CodPosto = ? ORDER BY DtaInicioAg",
                                               {Joao, c.posto})
                                     .rows)
        joao << QStringList{l.value(0).toString(), l.value(1).toString().left(10), l.value(2).toString().left(10)}.join('|');
    EXPECT_EQ(joao, c.joao);
    EXPECT_EQ(le("SELECT CodPosto, DtaFinal FROM FuncDeslig WHERE CodFunc = ? AND Tipo = 'R'"), QStringList{c.registro});

    desfaz(c.via, atendimento, QString(), QString(), c.onde ? foraDoPPP(c.onde) : QString());
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_EQ(le("SELECT Status, DtaDem, DtaDeslig FROM FUNCIONA WHERE CodFunc = ?"), QStringList{"0|-|-"});
    EXPECT_EQ(estadas(), (QStringList{"3|-", "4|-"}));
    EXPECT_EQ(le("SELECT CodPosto, DtaInicioAg, DtaFinal FROM HFUNSTFC WHERE CodFunc = ? AND DtaInicioAg > '2021-01-01' "
                 "ORDER BY CodPosto, DtaInicioAg"),
              c.linhas);
    // Its equipment with it.
    QStringList equipamentos;
    for (const QString& l : c.linhas)
        equipamentos << l + "|6";
    EXPECT_EQ(le("SELECT CodPosto, DtaInicioAg, DtaFinal, CodEPI FROM HEPIAG WHERE CodFunc = ? AND DtaInicioAg > "
                 "'2021-01-01' ORDER BY CodPosto, DtaInicioAg"),
              equipamentos);
    EXPECT_EQ(le("SELECT count(*) FROM FuncDeslig WHERE CodFunc = ?"), QStringList{"0"});
    const LinhasPPPImpressas p = ppp();
    EXPECT_EQ(celulasPPP(p.exposicao, {0, 1, 2, 3}), c.exposicao);
    EXPECT_EQ(celulasPPP(p.lotacao, {0, 2, 3, 5}), MariaAtiva);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RemocaoDepoisDaSaida,
    ::testing::Values(
        // With its history: hers goes on to its end, as JOAO's days there went.
        CasoRemocao{"NoAfterAHeadOfficeRemovalWithHistory", Via::Chave, 0, true, JoaoNaEmpresa, "0|2026-12-31",
                    {"0|2024-03-01|2026-12-31"}, {Antigo, ruido("01/03/2024 a 31/03/2026"), NaLinha}},
        CasoRemocao{"DeskAfterAHeadOfficeRemovalWithHistory", Via::Balcao, 0, true, JoaoNaEmpresa, "0|2026-12-31",
                    {"0|2024-03-01|2026-12-31"}, {Antigo, ruido("01/03/2024 a 31/03/2026"), NaLinha}},
        CasoRemocao{"NoAfterAWorkplaceRemovalWithHistory", Via::Chave, 3, true, JoaoNaFilial, "3|2026-12-31",
                    {"3|2024-03-01|2026-12-31"}, {Antigo, ruido("01/03/2024 a 31/03/2026"), RuidoAtivo}},
        CasoRemocao{"DeskAfterAWorkplaceRemovalWithHistory", Via::Balcao, 3, true, JoaoNaFilial, "3|2026-12-31",
                    {"3|2024-03-01|2026-12-31"}, {Antigo, ruido("01/03/2024 a 31/03/2026"), RuidoAtivo}},
        // Removed writing no history: her row stays as her leaving ended it, and the undo says so.
        CasoRemocao{"NoAfterAHeadOfficeRemovalWithoutHistory", Via::Chave, 0, false, JoaoAntes, "0|-",
                    {"0|2024-03-01|2026-02-27"}, {Antigo, ruido("01/03/2024 a 27/02/2026"), NaLinha}, "da Ocupação"},
        CasoRemocao{"NoAfterARemovalWhereNobodyIsListed", Via::Chave, 4, false, {}, "4|-", {"4|2024-03-01|2026-02-27"},
                    {Antigo, ruido("01/03/2024 a 27/02/2026"), RuidoAtivo}, "da Sublocação (DEPOSITO)"},
        CasoRemocao{"DeskAfterARemovalWhereNobodyIsListed", Via::Balcao, 4, false, {}, "4|-", {"4|2024-03-01|2026-02-27"},
                    {Antigo, ruido("01/03/2024 a 27/02/2026"), RuidoAtivo}, "da Sublocação (DEPOSITO)"},
        // The same in the risk's window.
        CasoRemocao{"NoAfterARiskWindowRemovalWhereNobodyIsListed", Via::Chave, 4, false, {}, "4|-",
                    {"4|2024-03-01|2026-02-27"}, {Antigo, ruido("01/03/2024 a 27/02/2026"), RuidoAtivo},
                    "da Sublocação (DEPOSITO)", true},
        CasoRemocao{"DeskAfterARiskWindowRemovalWithHistory", Via::Balcao, 3, true, JoaoNaFilial, "3|2026-12-31",
                    {"3|2024-03-01|2026-12-31"}, {Antigo, ruido("01/03/2024 a 31/03/2026"), RuidoAtivo}, nullptr,
                    true}),
    [](const auto& info) { return std::string(info.param.nome); });

// MARIA left PRODUCAO for EXPEDICAO by a change of function released at A's desk on 27/02/2026: B's removal of RUIDO
// from PRODUCAO lists her nowhere, but writes into her leaving's record. While A's clerk has her form in edit (her name
// typed), B's "E&xcluir" is refused naming her and nothing of it stays; once A gives up, it goes, and the desk's
// removal of that release carries her row of PRODUCAO on to 31/12/2026.
TEST_F(RemocaoNaEstacaoB, AnEmployeeWhoseLeavingKeepsTheRemovalIsHeldByIt) {
    const int atendimento = sai(Via::Mudanca);
    edita(Maria, [&](TFrmFunciona& f) {
        f.DBEdNome->end(false);
        QTest::keyClicks(f.DBEdNome, "S");
        ASSERT_EQ(fun().State(), db::dsEdit);
        removeEmB(0, [&](planning::TFrmAgRiscoP& a) {
            a.EdDtaFinal->setText("31/12/2026");
            mensagensB.expectQuestion(true, PerguntaHistoricoAgente)
                .expectInfo(u("SUPER, operação abortada. O Funcionário MARIA está sendo alterado em outra estação. "
                              "Aguarde e tente novamente."));
            ui::press(a.BtnOk);
            EXPECT_EQ(a.ModalResult(), ui::Form::mrNone);
            ui::press(a.BtnCancelar);
        });
        messages.expectQuestion(true, u(kSaida));
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(outra->select("SELECT count(*) FROM AGRISCOP WHERE CodPosto = 0 AND CodRisco = 91").rows.value(0).value(0).toInt(),
              1);
    EXPECT_EQ(le("SELECT count(*) FROM FuncDeslig WHERE CodFunc = ? AND Tipo = 'R'"), QStringList{"0"});
    EXPECT_EQ(outra->select("SELECT count(*) FROM HFUNSTFC WHERE DtaFinal = ?", {QDate(2026, 12, 31)}).rows.value(0).value(0).toInt(),
              0);
    removeEmB(0, [&](planning::TFrmAgRiscoP& a) { excluiAgente(a, true); });
    EXPECT_EQ(le("SELECT CodPosto, CodSetor, DtaFinal FROM FuncDeslig WHERE CodFunc = ? AND Tipo = 'R'"),
              QStringList{"0|7|2026-12-31"});
    desfaz(Via::Mudanca, atendimento, QString());
    EXPECT_EQ(le("SELECT CodSetor, DtaInicio, DtaFinal FROM FuncSTFC WHERE CodFunc = ? ORDER BY DtaInicio"),
              QStringList{"7|2020-03-01|-"});
    EXPECT_EQ(le("SELECT CodPosto, DtaInicioAg, DtaFinal FROM HFUNSTFC WHERE CodFunc = ? AND DtaInicioAg > '2021-01-01' "
                 "ORDER BY CodPosto, DtaInicioAg"),
              QStringList{"0|2024-03-01|2026-12-31"});
    EXPECT_EQ(celulasPPP(ppp().exposicao, {0, 1, 2, 3}), (QStringList{Antigo, ruido("01/03/2024 a 31/03/2026"), NaLinha}));
}


// A leaving an earlier version made (every dismissal a clinic has from before: no record), undone by its date. The
// engineer corrected its head-office row from 80 to 92 since; or the row there is the one his removal of RUIDO wrote
// to that day while she was active, RUIDO planned again at 85 after it; or the clerk had ended her stay at FILIAL on
// that day apart; or the engineer's own row states her first days of RUIDO, the leaving's row only the days after it.
// The undo deletes only a row the planning's writer would add again exactly as it is beside the rows there (the
// stays' rows, the days after the engineer's), keeps the others, and first names the stays it reopens: "Não" undoes
// nothing, "Sim" goes. Each day of RUIDO prints once: the planned line only on the days no kept row states.
enum class SemRegistro { LinhaCorrigida, LinhaDaRemocao, EstadaEncerradaAParte, LinhaDoEngenheiroNoInicio };

struct CasoSemRegistro {
    const char* nome;
    Via via;
    SemRegistro cenario;
    bool sim;               // the answer to the question naming the stays
    QStringList exposicao;  // item 15 then
};

void PrintTo(const CasoSemRegistro& c, std::ostream* os) { *os << c.nome; }

class SaidaSemRegistro : public DesligamentoRegistrado, public ::testing::WithParamInterface<CasoSemRegistro> {};

TEST_P(SaidaSemRegistro, DeletesOnlyWhatThePlanningWritesAgainAndNamesTheStaysItReopens) {
    const CasoSemRegistro& c = GetParam();
    auto& b = sessao->Banco();
    if (c.cenario == SemRegistro::EstadaEncerradaAParte) {
        ASSERT_NO_FATAL_FAILURE(encerraFilial());
    }
    if (c.cenario == SemRegistro::LinhaDoEngenheiroNoInicio)
        linhaDoEngenheiro(QDate(2024, 3, 1), QDate(2025, 6, 30));
    if (c.cenario == SemRegistro::LinhaDaRemocao) {
        removeRuido(0, Saida);
        const construtores::Nivel ruido{1, 0, 7, 9, 91, 1};
        construtores::planejaAgente(b, ruido,
                                    {{"DtaInicio", QDate(2024, 3, 1)}, {"TipoMedicao", "0"}, {"TipoExposicao", "1"},
                                     {"Nocivo", "0"}, {"Intensidade1", 85}});
        construtores::planejaDetalheAgente(b, "EPIAG", ruido, {{"CodEPI", 6}, {"EficazEPI", "0"}});
    }
    const int atendimento = sai(c.via);
    if (c.cenario == SemRegistro::LinhaCorrigida)
        intensidade(92);
    b.exec("DELETE FROM FuncDeslig WHERE CodFunc = ?", {Maria});
    const QStringList antes = registrosMaria();

    desfaz(c.via, atendimento, QString(), EstadasReabertas, QString(), c.sim);
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    const LinhasPPPImpressas p = ppp();
    EXPECT_EQ(celulasPPP(p.exposicao, {0, 1, 2, 3}), c.exposicao);
    if (!c.sim) {
        EXPECT_EQ(registrosMaria(), antes);
        EXPECT_EQ(celulasPPP(p.lotacao, {0, 2, 3, 5}), MariaDemitida);
        return;
    }
    EXPECT_EQ(celulasPPP(p.lotacao, {0, 2, 3, 5}), MariaAtiva);
    EXPECT_EQ(le("SELECT Status, DtaDem, DtaDeslig FROM FUNCIONA WHERE CodFunc = ?"), QStringList{"0|-|-"});
    EXPECT_EQ(le("SELECT DtaFinal FROM FuncSTFC WHERE CodFunc = ?"), QStringList{"-"});
    EXPECT_EQ(estadas(), (QStringList{"3|-", "4|-"}));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SaidaSemRegistro,
    ::testing::Values(
        // The engineer's 92 stays for its days; the planned line prints the planning's 80 after it.
        CasoSemRegistro{"NoKeepsACorrectedRow", Via::Chave, SemRegistro::LinhaCorrigida, true,
                        {Antigo, ruido("01/03/2024 a 27/02/2026", "92"), ruido("28/02/2026 a 31/03/2026")}},
        CasoSemRegistro{"DeskKeepsACorrectedRow", Via::Balcao, SemRegistro::LinhaCorrigida, true,
                        {Antigo, ruido("01/03/2024 a 27/02/2026", "92"), ruido("28/02/2026 a 31/03/2026")}},
        // The removal's 80 up to that day stays; the 85 the planning states now prints after it.
        CasoSemRegistro{"NoKeepsARemovalsRowOfAnAgentPlannedAgainOtherwise", Via::Chave, SemRegistro::LinhaDaRemocao, true,
                        {Antigo, ruido("01/03/2024 a 27/02/2026"), ruido("28/02/2026 a 31/03/2026", "85")}},
        CasoSemRegistro{"DeskKeepsARemovalsRowOfAnAgentPlannedAgainOtherwise", Via::Balcao, SemRegistro::LinhaDaRemocao,
                        true, {Antigo, ruido("01/03/2024 a 27/02/2026"), ruido("28/02/2026 a 31/03/2026", "85")}},
        // The leaving's row after the engineer's is what the planning's writer adds there: it goes, the planned line
        // prints those days again.
        CasoSemRegistro{"NoDeletesTheRowAfterTheEngineersFirstDays", Via::Chave, SemRegistro::LinhaDoEngenheiroNoInicio,
                        true, {Antigo, ruido("01/03/2024 a 30/06/2025", "92"), ruido("01/07/2025 a 31/03/2026")}},
        CasoSemRegistro{"DeskDeletesTheRowAfterTheEngineersFirstDays", Via::Balcao, SemRegistro::LinhaDoEngenheiroNoInicio,
                        true, {Antigo, ruido("01/03/2024 a 30/06/2025", "92"), ruido("01/07/2025 a 31/03/2026")}},
        // A stay the clerk ended apart: named in the question with the others; "Sim" reopens it with them.
        CasoSemRegistro{"NoReopensAStayEndedApartOnceAnswered", Via::Chave, SemRegistro::EstadaEncerradaAParte, true,
                        {Antigo, RuidoAtivo}},
        CasoSemRegistro{"DeskReopensAStayEndedApartOnceAnswered", Via::Balcao, SemRegistro::EstadaEncerradaAParte, true,
                        {Antigo, RuidoAtivo}},
        CasoSemRegistro{"NoToTheSwitchsQuestionUndoesNothing", Via::Chave, SemRegistro::EstadaEncerradaAParte, false,
                        {Antigo, ruido("01/03/2024 a 27/02/2026"), ruido("01/03/2024 a 27/02/2026")}},
        CasoSemRegistro{"NoToTheDesksQuestionUndoesNothing", Via::Balcao, SemRegistro::EstadaEncerradaAParte, false,
                        {Antigo, ruido("01/03/2024 a 27/02/2026"), ruido("01/03/2024 a 27/02/2026")}}),
    [](const auto& info) { return std::string(info.param.nome); });

// Dismissed by her form's switch on 27/02/2026, then an exam of hers released at the desk on 02/03/2026: her dismissal
// exam (a leaving of its own after the switch's, writing the days from the switch's day to its own) or a periodic one
// (a record of its own that wrote no row); RUIDO perhaps removed meanwhile at the head office with its history to
// 31/12/2026. The dismissal exam's removal gives her back the switch's dismissal, its dates and her periods as the
// switch left them, no row for days outside them; "Não" on the switch then takes that back, and the removal's end,
// kept in each record of hers whose leaving wrote a row of RUIDO there, carries her row on.
struct CasoAposChave {
    const char* nome;
    const char* exame;          // "2": the dismissal exam, removed at the desk before "Não"; "4": a periodic one, kept
    bool removido;              // RUIDO removed meanwhile
    QStringList remocoes;       // the records of hers that keep the removal
    QStringList aposNao;        // item 15 once "Não" went
};

void PrintTo(const CasoAposChave& c, std::ostream* os) { *os << c.nome; }

class LiberacaoAposChave : public DesligamentoRegistrado, public ::testing::WithParamInterface<CasoAposChave> {};

TEST_P(LiberacaoAposChave, TheReleasesRemovalGivesBackTheSwitchsDismissal) {
    const CasoAposChave& c = GetParam();
    sai(Via::Chave);
    const int cod = novo({Maria, c.exame, "S"});
    libera(Maria, cod, QDate(2026, 3, 2));
    if (c.removido)
        removeRuido(0, QDate(2026, 12, 31));
    EXPECT_EQ(le("SELECT NroDeslig FROM FuncDeslig WHERE CodFunc = ? AND Tipo = 'R' ORDER BY NroDeslig"), c.remocoes);
    if (QString::fromLatin1(c.exame) == "2") {
        exclui(Maria, cod);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(le("SELECT Status, DtaDem, DtaDeslig FROM FUNCIONA WHERE CodFunc = ?"),
                  QStringList{"1|2026-02-27|2026-02-27"});
        EXPECT_EQ(le("SELECT DtaFinal FROM FuncSTFC WHERE CodFunc = ?"), QStringList{"2026-02-27"});
        EXPECT_EQ(estadas(), (QStringList{"3|2026-02-27", "4|2026-02-27"}));
        const LinhasPPPImpressas p = ppp();
        EXPECT_EQ(celulasPPP(p.lotacao, {0, 2, 3, 5}), MariaDemitida);
        EXPECT_EQ(celulasPPP(p.exposicao, {0, 1, 2, 3}),
                  (QStringList{Antigo, ruido("01/03/2024 a 27/02/2026"), ruido("01/03/2024 a 27/02/2026")}));
        edita(Maria, [&](TFrmFunciona& f) {
            EXPECT_EQ(f.RadioGDemitido->ItemIndex(), 0);  // "Sim"
            ui::press(f.BtnOk);
        });
    }
    desfaz(Via::Chave, 0, QString());
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(le("SELECT Status, DtaDem, DtaDeslig FROM FUNCIONA WHERE CodFunc = ?"), QStringList{"0|-|-"});
    const LinhasPPPImpressas p = ppp();
    EXPECT_EQ(celulasPPP(p.lotacao, {0, 2, 3, 5}), MariaAtiva);
    EXPECT_EQ(celulasPPP(p.exposicao, {0, 1, 2, 3}), c.aposNao);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LiberacaoAposChave,
    ::testing::Values(
        CasoAposChave{"DismissalExamRemovedThenNo", "2", false, {}, {Antigo, RuidoAtivo}},
        CasoAposChave{"DismissalExamRemovedAfterARemovalThenNo", "2", true, {"1", "2"},
                      {Antigo, ruido("01/03/2024 a 31/03/2026"), NaLinha}},
        CasoAposChave{"PeriodicExamThenNo", "4", false, {}, {Antigo, RuidoAtivo}},
        CasoAposChave{"PeriodicExamAfterARemovalThenNo", "4", true, {"1"},
                      {Antigo, ruido("01/03/2024 a 31/03/2026"), NaLinha}}),
    [](const auto& info) { return std::string(info.param.nome); });

// After MARIA left, RUIDO removed at the head office, planned again, removed again: each removal with its history to
// a day (JOAO's row) or with none. Her leaving's record keeps one end beside her row, the later of the two; "Não"
// carries her row to it and names no day as on no PPP.
struct CasoDuasRemocoes {
    const char* nome;
    QDate primeira;  // none: no history written
    QDate segunda;
};

void PrintTo(const CasoDuasRemocoes& c, std::ostream* os) { *os << c.nome; }

class DuasRemocoes : public DesligamentoRegistrado, public ::testing::WithParamInterface<CasoDuasRemocoes> {
protected:
    void remove(const QDate& fim) {
        if (fim.isValid()) {
            removeRuido(0, fim);
            return;
        }
        auto& b = sessao->Banco();
        care::RegistraRemocaoAgente(b, sessao->DBConecDBVesk.transaction(), 1, 0, 7, 9, 91, 1, QDate());
        for (const char* t : {"EPIAG", "AGRISCOP"})
            b.exec(QStringLiteral("DELETE FROM %1 WHERE CodCli = 1 AND CodPosto = 0 AND CodSetor = 7 AND CodFuncao = 9 "
                                  "AND CodRisco = 91")
                       .arg(QString::fromLatin1(t)));
    }
};

TEST_P(DuasRemocoes, TheLaterEndIsKeptOnce) {
    const CasoDuasRemocoes& c = GetParam();
    sai(Via::Chave);
    remove(c.primeira);
    planejaRuido(QDate(2024, 3, 1));
    remove(c.segunda);
    EXPECT_EQ(le("SELECT DtaInicioAg, DtaFinal FROM FuncDeslig WHERE CodFunc = ? AND Tipo = 'R'"),
              QStringList{"2024-03-01|2026-03-25"});
    desfaz(Via::Chave, 0, QString());
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(celulasPPP(ppp().exposicao, {0, 1, 2, 3}),
              (QStringList{Antigo, ruido("01/03/2024 a 25/03/2026"), NaLinha}));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DuasRemocoes,
    ::testing::Values(CasoDuasRemocoes{"NoHistoryThenAnEnd", QDate(), QDate(2026, 3, 25)},
                      CasoDuasRemocoes{"AnEndThenALaterOne", QDate(2026, 3, 15), QDate(2026, 3, 25)},
                      CasoDuasRemocoes{"AnEndThenAnEarlierOne", QDate(2026, 3, 25), QDate(2026, 3, 15)},
                      CasoDuasRemocoes{"AnEndThenNoHistory", QDate(2026, 3, 25), QDate()}),
    [](const auto& info) { return std::string(info.param.nome); });

// RUIDO's history at the head office written to the day before she leaves (removed with it to 26/02/2026, planned
// again from its survey): her leaving writes the one day left, 27/02/2026, a row of its own; its undo takes that row
// back and the planned line prints the day again.
class UltimoDiaSozinho : public DesligamentoRegistrado, public ::testing::WithParamInterface<Via> {};

TEST_P(UltimoDiaSozinho, ALeavingWritesItsOneDayLeftAndItsUndoTakesItBack) {
    removeRuido(0, QDate(2026, 2, 26));
    planejaRuido(QDate(2024, 3, 1));
    const QStringList ativa{Antigo, ruido("01/03/2024 a 26/02/2026"), ruido("27/02/2026 a 31/03/2026")};
    EXPECT_EQ(celulasPPP(ppp().exposicao, {0, 1, 2, 3}), ativa);
    const int atendimento = sai(GetParam());
    EXPECT_EQ(le("SELECT CodPosto, DtaInicioAg FROM FuncDeslig WHERE CodFunc = ? AND Tipo = 'H' ORDER BY CodPosto"),
              (QStringList{"0|2026-02-27", "3|2024-03-01"}));
    EXPECT_EQ(celulasPPP(ppp().exposicao, {0, 1, 2, 3}),
              (QStringList{Antigo, ruido("01/03/2024 a 26/02/2026"), ruido("01/03/2024 a 27/02/2026"),
                           ruido("27/02/2026 a 27/02/2026")}));
    desfaz(GetParam(), atendimento, QString());
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(celulasPPP(ppp().exposicao, {0, 1, 2, 3}), ativa);
}

INSTANTIATE_TEST_SUITE_P(Vias, UltimoDiaSozinho, ::testing::Values(Via::Chave, Via::Balcao), nomeDaVia);

// A release an earlier version made (no record) that ended her stays that day: a change of function (ending DEPOSITO;
// its undo reopens every stay of the occupation ended that day), a periodic exam with "Finalizar todas"; the clerk had
// ended FILIAL apart the same day. Its removal names the stays it reopens
// before anything is written: "Sim" reopens them, "Não" undoes nothing (the attendance stays released).
struct CasoLiberacaoAntiga {
    const char* nome;
    Exame exame;
    bool sim;
};

void PrintTo(const CasoLiberacaoAntiga& c, std::ostream* os) { *os << c.nome; }

class LiberacaoAntiga : public DesligamentoRegistrado, public ::testing::WithParamInterface<CasoLiberacaoAntiga> {};

TEST_P(LiberacaoAntiga, ItsRemovalNamesTheStaysItReopens) {
    const CasoLiberacaoAntiga& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(encerraFilial());
    const int cod = novo(c.exame);
    libera(Maria, cod, Saida);
    ASSERT_EQ(estadas(), (QStringList{"3|2026-02-27", "4|2026-02-27"}));
    sessao->Banco().exec("DELETE FROM FuncDeslig WHERE CodFunc = ?", {Maria});
    const QStringList antes = registrosMaria();
    desfaz(Via::Balcao, cod, QString(), EstadasReabertas, QString(), c.sim);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    if (!c.sim) {
        EXPECT_EQ(registrosMaria(), antes);
        EXPECT_EQ(le("SELECT DtaAtestado FROM ExameCli WHERE CodFunc = ?"), QStringList{"2026-02-27"});
        return;
    }
    EXPECT_EQ(estadas(), (QStringList{"3|-", "4|-"}));
    EXPECT_EQ(le("SELECT CodSetor, DtaFinal FROM FuncSTFC WHERE CodFunc = ?"), QStringList{"7|-"});
    EXPECT_EQ(le("SELECT DtaAtestado FROM ExameCli WHERE CodFunc = ?"), QStringList{"-"});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LiberacaoAntiga,
    ::testing::Values(
        CasoLiberacaoAntiga{"FunctionChangeYes", {Maria, "3", "S", 8, 9, "0", {}, "1", 4}, true},
        CasoLiberacaoAntiga{"FunctionChangeNo", {Maria, "3", "S", 8, 9, "0", {}, "1", 4}, false},
        CasoLiberacaoAntiga{"PeriodicEndingEveryStayYes", {Maria, "4", "S", 7, 9, "0", {}, "2"}, true},
        CasoLiberacaoAntiga{"PeriodicEndingEveryStayNo", {Maria, "4", "S", 7, 9, "0", {}, "2"}, false}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace desligamento_registrado
