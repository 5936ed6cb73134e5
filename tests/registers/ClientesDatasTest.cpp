// The company's PPRA and PCMSO dates: the active label, the label checks, and the cycle buttons through the
// scripted security confirmation (removal, removal with a period held by another workstation, new cycle).
#include <gtest/gtest.h>

#include "ClientesFixture.h"
#include "PedidosPorNome.h"
#include "common/UConfirm.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"
#include "registers/regras/BlocoCadastros.h"
#include "programa/ProgramSchema.h"

namespace {

using namespace clientes_teste;

// The PPRA and PCMSO dates being removed; agents and periods that started on them are released.
const QDate DtaPPRA(2026, 1, 20);
const QDate DtaPCMSO(2026, 2, 5);
const QDate Outra(2025, 6, 1);

// Company 7 with PPRA in its contract and its engineer, a surveyed and dated PPRA and PCMSO; its planning has
// agents started on each date and one started otherwise (and a workplace's agent on the PPRA date); its last
// engineer period and its last doctor period start on the removed dates, an earlier one of each does not.
class ClientesDatas : public Clientes {
public:
    void SetUp() override {
        Clientes::SetUp();
        addUser(3, "CHEFE", "CHEFE1", "S");
        pedidos.Formulario(sessao->Fabricas(), QString::fromLatin1(common::FormularioNovDtaPlanej));
        addUser(2, "ANA", "ANA1", "U", {{"CLaudosClientes", "2"}, {"CPCMSOClientes", "3"}, {"CClientes", "3"}});
        auto& b = sessao->Banco();
        sessao->Cadastros().TbClientes.Close();
        b.insertRow("CLIENTES", {"CodCli", "Nome", "Status", "CodPrestadora", "TipoDocto", "NroDocto", "PPRA", "CodEngPPRA"},
                    {7, "BETA", "2", 1, "1", "11222333000181", "0", 1});
        b.insertRow("CliAdAdm", {"CodCli", "PlanejOcup", "DtaSolicitPPRA", "DtaVisPPRA", "DtaPPRA", "DtaValPPRA",
                                 "DtaVisPCMSO", "DtaPCMSO", "DtaValPCMSO", "QtdeFLPPRA"},
                    {7, "0", QDate(2026, 1, 2), QDate(2026, 1, 10), DtaPPRA, QDate(2027, 1, 20), QDate(2026, 1, 25),
                     DtaPCMSO, QDate(2027, 2, 5), 12});
        for (const auto& [posto, setor, data] : {std::tuple{0, 1, DtaPPRA}, {0, 2, DtaPCMSO}, {0, 3, Outra}, {1, 1, DtaPPRA}})
            b.insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio"},
                        {7, posto, setor, 1, 1, 1, data});
        b.insertRow("CliEngen", {"CodCli", "CodEngenh", "DtaInicio", "DtaFinal"}, {7, 1, Outra, QDate(2026, 1, 19)});
        b.insertRow("CliEngen", {"CodCli", "CodEngenh", "DtaInicio"}, {7, 2, DtaPPRA});
        b.insertRow("CliMedRe", {"CodCli", "CodUsuario", "DtaInicio", "DtaFinal"}, {7, 1, Outra, QDate(2026, 2, 4)});
        b.insertRow("CliMedRe", {"CodCli", "CodUsuario", "DtaInicio"}, {7, 2, DtaPCMSO});
    }
    // The planning's date dialog (another subsystem's) opens, and the user gives it up.
    void dialogoDeData() { modal.expect(common::FormularioNovDtaPlanej, PedidosPorNome::Desiste); }
    PedidosPorNome pedidos;
    void sql(const QString& texto, const QVariantList& valores = {}) { sessao->Banco().exec(texto, valores); }
    QVariant valor(const QString& texto, const QVariantList& valores = {}) {
        const auto r = sessao->Banco().select(texto, valores).rows;
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    // The company opened for editing on `pagina`, handed to `passo`; nothing is left pending after it.
    void empresa(int pagina, const std::function<void(registers::TFrmClientes&)>& passo) {
        sessao->Cadastros().TbClientes.Close();
        sessao->Cadastros().TbClientes.Open();
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {7}));
        modal.expect("FrmClientes", [&](ui::Form& form) {
            auto& f = static_cast<registers::TFrmClientes&>(form);
            f.PageCCliente->SetActivePageIndex(pagina);
            passo(f);
            ui::press(f.BtnCancelar);
        });
        common::CadastroAcao(*sessao, 22, common::CadastroEditar);
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    }
    // The confirmation typed by another supervisor, answering Yes to the operation's question when it asks one.
    // The boxes it shows are expected in the order they come, after those the test expected before.
    void confirma(const QString& pergunta, bool comErro = false) {
        if (!pergunta.isEmpty())
            messages.expectQuestion(true, pergunta);
        if (comErro)
            messages.expectError();
        modal.expect("FrmConfirm", [](ui::Form& form) {
            auto& c = static_cast<common::TFrmConfirm&>(form);
            c.EditUsuario->setText("CHEFE");
            c.EditSenha->setText("CHEFE1");
            ui::press(c.BtnConfirma);
            if (c.isVisible())
                ui::press(c.BtnCancelar);
        });
    }
    // Agents of the company's own planning still dated (by their sector), and the workplace's.
    QString agentes() {
        QStringList out;
        const auto r = sessao->Banco().select("SELECT CodPosto, CodSetor FROM AGRISCOP WHERE DtaInicio IS NOT NULL "
                                              "ORDER BY CodPosto, CodSetor").rows;
        for (const auto& l : r)
            out << QStringLiteral("%1.%2").arg(l.at(0).toInt()).arg(l.at(1).toInt());
        return out.join(' ');
    }
    // The periods of `tabela` that still have a start, by their person.
    QString periodos(const char* tabela, const char* pessoa) {
        QStringList out;
        const auto r = sessao->Banco()
                           .select(QStringLiteral("SELECT %1 FROM %2 WHERE DtaInicio IS NOT NULL ORDER BY %1")
                                       .arg(QString::fromLatin1(pessoa), QString::fromLatin1(tabela)))
                           .rows;
        for (const auto& l : r)
            out << l.at(0).toString();
        return out.join(' ');
    }
};

const QString PerguntaExcluir = u("SUPER, informamos que essa opção é usada somente para correção dessas datas no "
                                  "planejamento. Deseja realmente EXCLUIR?");
const QString PerguntaNovamente = u("SUPER, informamos NOVAMENTE que essa opção é usada somente para correção dessas "
                                    "datas no planejamento. Deseja realmente EXCLUIR?");
const QString PerguntaNovoPPRA = u("SUPER, informamos que o sistema irá registrar o PPRA antigo sem nenhuma "
                                   "possibilidade de alteração futura. Deseja realmente incluir um novo PPRA?");

// The active label follows each cycle: survey, then the document date, then the validity; a label that is not
// the active one does nothing when clicked.
TEST_F(ClientesDatas, TheActiveLabelFollowsTheDates) {
    struct Caso {
        const char* nome;
        bool pcmso;
        bool vis, dta;
        const char* ativo;
        const char* exclui;
    };
    const Caso casos[] = {
        {"PPRA without dates", false, false, false, "LbDtaVisPPRA", "Excluir Data"},
        {"PPRA surveyed", false, true, false, "LbDtaPPRA", "Excluir Data"},
        {"PPRA dated", false, true, true, "LbDtaValPPRA", "Excluir Datas"},
        {"PPRA dated without survey", false, false, true, "LbDtaValPPRA", "Excluir Datas"},
        {"PCMSO without dates", true, false, false, "LbDtaVisPCMSO", "Excluir Data"},
        {"PCMSO surveyed", true, true, false, "LbDtaPCMSO", "Excluir Data"},
        {"PCMSO dated", true, true, true, "LbDtaValPCMSO", "Excluir Datas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString p = c.pcmso ? "PCMSO" : "PPRA";
        sql(QString("UPDATE CliAdAdm SET DtaVis%1 = ?, Dta%1 = ?").arg(p),
            {c.vis ? QVariant(QDate(2026, 1, 10)) : QVariant(), c.dta ? QVariant(DtaPPRA) : QVariant()});
        empresa(c.pcmso ? 6 : 4, [&](registers::TFrmClientes& f) {
            const registers::ControlesCiclo ciclo =
                c.pcmso ? registers::ControlesCiclo{f.LbDtaVisPCMSO, f.LbDtaPCMSO, f.LbDtaValPCMSO, f.BtnExDtaPCMSO,
                                                    f.BtnNoDtaPCMSO, f.BtnDtaEntPCMSO, f.DBEdDtaEntPCMSO, f.LbImprProtocPCMSO}
                        : registers::ControlesCiclo{f.LbDtaVisPPRA, f.LbDtaPPRA, f.LbDtaValPPRA, f.BtnExDtaPPRA,
                                                    f.BtnNoDtaPPRA, f.BtnDtaEntPPRA, f.DBEdDtaEntPPRA, f.LbImprProtocPPRA};
            for (ui::LinkLabel* lb : {ciclo.LbDtaVis, ciclo.LbDta, ciclo.LbDtaVal}) {
                const bool ativo = lb->objectName() == c.ativo;
                EXPECT_EQ(lb->cursor().shape() == Qt::PointingHandCursor, ativo) << lb->objectName().toStdString();
                EXPECT_EQ(lb->font().underline(), ativo) << lb->objectName().toStdString();
                EXPECT_EQ(lb->font().bold(), lb != ciclo.LbDtaVis) << lb->objectName().toStdString();
            }
            EXPECT_EQ(ciclo.BtnExDta->text(), u(c.exclui));
            EXPECT_EQ(ciclo.BtnExDta->isEnabled(), c.vis || c.dta);
            EXPECT_EQ(ciclo.BtnNoDta->isEnabled(), c.dta);
            EXPECT_EQ(ciclo.BtnDtaEnt->isEnabled(), c.dta);
            EXPECT_EQ(ciclo.LbImprProtoc->isEnabled(), c.dta);
            // A label that is not the active one: no message, no confirmation.
            emit (c.dta ? ciclo.LbDtaVis : ciclo.LbDtaVal)->clicked();
        });
    }
}

// Each label's checks, in order; past them and the rights, the date dialog opens and, given up, no date changes.
TEST_F(ClientesDatas, TheLabelChecks) {
    struct Caso {
        const char* nome;
        const char* preparo;  // statements run on the fixture, ';' between them
        bool pcmso;
        const char* usuario;
        const char* mensagem;  // null: passes to the date dialog
    };
    const Caso casos[] = {
        {"PPRA survey on a contract without PPRA",
         "UPDATE CLIENTES SET PPRA = '1';UPDATE CliAdAdm SET DtaVisPPRA = NULL, DtaPPRA = NULL", false, "SUPER",
         "operação abortada. Empresa sem PPRA no contrato."},
        {"PPRA date on a contract without PPRA", "UPDATE CLIENTES SET PPRA = '1';UPDATE CliAdAdm SET DtaPPRA = NULL",
         false, "SUPER", "operação abortada. Empresa sem PPRA no contrato."},
        {"PPRA date without engineer", "UPDATE CLIENTES SET CodEngPPRA = NULL;UPDATE CliAdAdm SET DtaPPRA = NULL", false,
         "SUPER", "é necessário informar o Engenheiro e/ou Técnico de Segurança."},
        {"validity of an archived PPRA",
         "INSERT INTO PlanPPRA (CodCli, CodPosto, DtaPPRA, PlanejOcup) VALUES (7, 0, '2026-01-20', '0')", false, "SUPER",
         "operação abortada. Deve-se lançar um novo PPRA."},
        {"an archived PPRA of a workplace does not count",
         "INSERT INTO PlanPPRA (CodCli, CodPosto, DtaPPRA, PlanejOcup) VALUES (7, 1, '2026-01-20', '0')", false, "SUPER",
         nullptr},
        {"PCMSO survey before the PPRA survey",
         "UPDATE CliAdAdm SET DtaVisPPRA = NULL, DtaPPRA = NULL, DtaVisPCMSO = NULL, DtaPCMSO = NULL", true, "SUPER",
         "empresa com PPRA no contrato, deve-se primeiramente preencher a Data do Levantamento do PPRA."},
        {"PCMSO date before the PPRA date", "UPDATE CliAdAdm SET DtaPPRA = NULL, DtaPCMSO = NULL", true, "SUPER",
         "empresa com PPRA no contrato, deve-se primeiramente preencher a Data do PPRA."},
        {"PCMSO dates need no PPRA dates without PPRA in the contract",
         "UPDATE CLIENTES SET PPRA = '1';UPDATE CliAdAdm SET DtaVisPPRA = NULL, DtaPPRA = NULL, DtaPCMSO = NULL", true,
         "SUPER", nullptr},
        {"validity of an archived PCMSO",
         "INSERT INTO PlanPPRA (CodCli, CodPosto, DtaPCMSO, PlanejOcup) VALUES (7, 0, '2026-02-05', '2')", true, "SUPER",
         "operação abortada. Já existe um novo PPRA, deve-se lançar um novo PCMSO."},
        {"PPRA validity without the right's level", "", false, "ANA",
         "Usuário não habilitado(a) para executar esta opcão."},
        {"PCMSO validity with the right's level", "", true, "ANA", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& s : QString::fromUtf8(c.preparo).split(';', Qt::SkipEmptyParts))
            sql(s);
        logAs(c.usuario);
        empresa(c.pcmso ? 6 : 4, [&](registers::TFrmClientes& f) {
            ui::LinkLabel* ativo = nullptr;
            for (ui::LinkLabel* lb : {f.LbDtaVisPPRA, f.LbDtaPPRA, f.LbDtaValPPRA, f.LbDtaVisPCMSO, f.LbDtaPCMSO, f.LbDtaValPCMSO})
                if (registers::RotuloClicavel(lb) && lb->objectName().endsWith(c.pcmso ? "PCMSO" : "PPRA"))
                    ativo = lb;
            ASSERT_NE(ativo, nullptr);
            if (c.mensagem && QByteArray(c.mensagem).startsWith("Usuário"))
                messages.expectInfo(u(c.mensagem));
            else if (c.mensagem)
                messages.expectInfo(u("SUPER, ") + u(c.mensagem));
            else
                dialogoDeData();
            emit ativo->clicked();
            EXPECT_EQ(f.UsuarioConfirmado(), 0);
        });
        EXPECT_EQ(valor("SELECT count(*) FROM AGRISCOP WHERE DtaInicio IS NULL").toInt(), 0);
        sql("DELETE FROM PlanPPRA");
        sql("UPDATE CLIENTES SET PPRA = '0', CodEngPPRA = 1");
        sql("UPDATE CliAdAdm SET DtaVisPPRA = '2026-01-10', DtaPPRA = '2026-01-20', DtaVisPCMSO = '2026-01-25', "
            "DtaPCMSO = '2026-02-05'");
    }
}

// A date of a company still being created first numbers and saves it, without a question.
TEST_F(ClientesDatas, ADateOfANewCompanyFirstSavesIt) {
    novaEmpresa(
        [&](registers::TFrmClientes& f) {
            preenche(sessao->Cadastros().TbClientes);
            f.PageCCliente->SetActivePageIndex(4);
            ASSERT_TRUE(registers::RotuloClicavel(f.LbDtaVisPPRA));
            dialogoDeData();
            emit f.LbDtaVisPPRA->clicked();
            EXPECT_TRUE(f.Numerada());
            EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
            EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
            ui::press(f.BtnCancelar);
        },
        "11444777000161");
    EXPECT_EQ(linhas("CLIENTES WHERE Nome = 'ACME LTDA' AND CodCli = 41"), 1);
    EXPECT_EQ(linhas("CliAdAdm WHERE CodCli = 41 AND DtaVisPPRA IS NULL"), 1);
}

// With ConfirmSenhaPlanej "0" the label asks the security confirmation in its mode before the date dialog.
TEST_F(ClientesDatas, TheLabelAsksTheConfirmationWhenTheParameterSaysSo) {
    sql("UPDATE psystem SET ConfirmSenhaPlanej = '0'");
    empresa(4, [&](registers::TFrmClientes& f) {
        modal.expect("FrmConfirm", [](ui::Form& form) {
            auto& c = static_cast<common::TFrmConfirm&>(form);
            EXPECT_EQ(c.Caption(), u("Vesk - Segurança - Alteração da Validade do PPRA"));
            c.EditUsuario->setText("CHEFE");
            c.EditSenha->setText("CHEFE1");
            ui::press(c.BtnConfirma);
        });
        dialogoDeData();
        emit f.LbDtaValPPRA->clicked();
    });
    EXPECT_EQ(valor("SELECT DtaValPPRA FROM CliAdAdm").toDate(), QDate(2027, 1, 20));
}

struct Exclusao {
    bool pcmso;
    const char* planejOcup, *depois;
    const char* agentes;
    const char* engenheiros, *medicos;
    const char* datas;  // counts the rows with the cycle's dates still set
};

class ClientesExclusao : public ClientesDatas {
public:
    void exclui(const Exclusao& c) {
        sql("UPDATE CliAdAdm SET PlanejOcup = ?", {QString(c.planejOcup)});
        empresa(c.pcmso ? 6 : 4, [&](registers::TFrmClientes& f) {
            messages.expectQuestion(true, PerguntaExcluir);
            confirma(PerguntaNovamente);
            ui::press(c.pcmso ? f.BtnExDtaPCMSO : f.BtnExDtaPPRA);
            EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction()) << "committed by the button";
            EXPECT_EQ(f.AcaoDatasPlanej(), 0);
            EXPECT_TRUE(registers::RotuloClicavel(c.pcmso ? f.LbDtaVisPCMSO : f.LbDtaVisPPRA));
        });
        EXPECT_EQ(valor(c.datas).toInt(), 0);
        EXPECT_EQ(valor("SELECT PlanejOcup FROM CliAdAdm").toString(), c.depois);
        EXPECT_EQ(agentes(), c.agentes);
        EXPECT_EQ(periodos("CliEngen", "CodEngenh"), c.engenheiros);
        EXPECT_EQ(periodos("CliMedRe", "CodUsuario"), c.medicos);
        EXPECT_EQ(valor("SELECT count(*) FROM PlanPPRA").toInt(), 0);
        // The other cycle is untouched.
        EXPECT_EQ(valor(c.pcmso ? "SELECT DtaPPRA FROM CliAdAdm" : "SELECT DtaPCMSO FROM CliAdAdm").toDate(),
                  c.pcmso ? DtaPPRA : DtaPCMSO);
    }

    // The last period is held by another workstation: the engine's message, the dialog stays; given up, every
    // date is as it was (agents, periods, the planning kind, the cycle) and nothing stays pending.
    void excluiComPeriodoPreso(bool pcmso, const char* tabela, const char* pessoa, const char* planejOcup) {
        sql("UPDATE CliAdAdm SET PlanejOcup = ?", {QString(planejOcup)});
        const db::Schema schema = programa::ProgramSchema();
        auto outra = db::Database::open({folders.dataFolder, &schema, "OUTRA ESTACAO"});
        {
            db::Table periodo(&outra->connection("ConecDBVesk2"));
            periodo.SetTableName(tabela);
            periodo.Open();
            ASSERT_TRUE(periodo.Locate(pessoa, {2}));
            periodo.Edit();
            empresa(pcmso ? 6 : 4, [&](registers::TFrmClientes& f) {
                messages.expectQuestion(true, PerguntaExcluir);
                confirma(PerguntaNovamente, true);
                ui::press(pcmso ? f.BtnExDtaPCMSO : f.BtnExDtaPPRA);
                EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
                EXPECT_EQ(f.TbCliAdAdm.State(), db::dsBrowse);
                EXPECT_EQ(f.TbCliAdAdm["PlanejOcup"].AsString(), planejOcup);
                EXPECT_FALSE(f.TbCliAdAdm[pcmso ? "DtaPCMSO" : "DtaPPRA"].IsNull());
                EXPECT_TRUE(registers::RotuloClicavel(pcmso ? f.LbDtaValPCMSO : f.LbDtaValPPRA));
            });
            periodo.Cancel();
        }
        outra->closeAll();
        EXPECT_EQ(agentes(), "0.1 0.2 0.3 1.1");
        EXPECT_EQ(periodos("CliEngen", "CodEngenh"), "1 2");
        EXPECT_EQ(periodos("CliMedRe", "CodUsuario"), "1 2");
        EXPECT_EQ(valor("SELECT PlanejOcup FROM CliAdAdm").toString(), planejOcup);
        EXPECT_EQ(valor("SELECT count(*) FROM CliAdAdm WHERE DtaPPRA = ? AND DtaPCMSO = ?", {DtaPPRA, DtaPCMSO}).toInt(), 1);
    }
};

TEST_F(ClientesExclusao, ExcludingThePPRADatesReleasesItsAgentsAndTheEngineersLastPeriod) {
    exclui({false, "0", "1", "0.2 0.3 1.1", "1", "1 2",
            "SELECT count(*) FROM CliAdAdm WHERE coalesce(DtaSolicitPPRA, DtaVisPPRA, DtaPPRA, DtaValPPRA) IS NOT NULL"});
}

TEST_F(ClientesExclusao, ExcludingThePCMSODatesReleasesItsAgentsAndTheDoctorsLastPeriod) {
    exclui({true, "2", "3", "0.1 0.3 1.1", "1 2", "1",
            "SELECT count(*) FROM CliAdAdm WHERE coalesce(DtaVisPCMSO, DtaPCMSO, DtaValPCMSO) IS NOT NULL"});
}

TEST_F(ClientesExclusao, TheEngineersPeriodHeldElsewhereLeavesEveryDate) {
    excluiComPeriodoPreso(false, "CliEngen", "CodEngenh", "0");
}

TEST_F(ClientesExclusao, TheDoctorsPeriodHeldElsewhereLeavesEveryDate) {
    excluiComPeriodoPreso(true, "CliMedRe", "CodUsuario", "2");
}

// "Novo PPRA" archives the cycle with its blocks, clears the dates and goes on to the new survey date without a
// second confirmation; the same cycle archived again is refused with the engine's message, nothing changed.
TEST_F(ClientesDatas, ANewPPRAArchivesTheCycleOnce) {
    empresa(4, [&](registers::TFrmClientes& f) {
        confirma(PerguntaNovoPPRA);
        dialogoDeData();
        ui::press(f.BtnNoDtaPPRA);
        EXPECT_EQ(f.AcaoDatasPlanej(), 0);
        EXPECT_TRUE(registers::RotuloClicavel(f.LbDtaVisPPRA));
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    });
    EXPECT_EQ(valor("SELECT count(*) FROM PlanPPRA WHERE CodCli = 7 AND CodPosto = 0 AND PlanejOcup = '0' AND DtaPPRA = ? "
                    "AND DtaSolicitPPRA = '2026-01-02' AND DtaVisPPRA = '2026-01-10' AND DtaValPPRA = '2027-01-20' AND "
                    "QtdeFLPPRA = 12 AND DtaPCMSO = ? AND DtaVisPCMSO = '2026-01-25'",
                    {DtaPPRA, DtaPCMSO})
                  .toInt(),
              1);
    EXPECT_EQ(valor("SELECT count(*) FROM CliAdAdm WHERE coalesce(DtaSolicitPPRA, DtaVisPPRA, DtaPPRA, DtaValPPRA) IS "
                    "NULL AND DtaPCMSO IS NOT NULL").toInt(),
              1);
    EXPECT_EQ(agentes(), "0.1 0.2 0.3 1.1") << "a new cycle releases no agent";

    // The same dates again, archived twice already: the third row would repeat the second's key.
    sql("INSERT INTO PlanPPRA (CodCli, CodPosto, DtaPPRA, PlanejOcup) VALUES (7, 0, ?, '0')", {DtaPPRA});
    sql("UPDATE CliAdAdm SET DtaSolicitPPRA = '2026-01-02', DtaVisPPRA = '2026-01-10', DtaPPRA = ?, DtaValPPRA = "
        "'2027-01-20'",
        {DtaPPRA});
    empresa(4, [&](registers::TFrmClientes& f) {
        confirma(PerguntaNovoPPRA);
        messages.expectError();
        ui::press(f.BtnNoDtaPPRA);
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
        EXPECT_EQ(f.TbCliAdAdm.State(), db::dsBrowse);
        EXPECT_EQ(f.TbCliAdAdm["DtaPPRA"].AsDate(), DtaPPRA);
    });
    EXPECT_EQ(valor("SELECT count(*) FROM PlanPPRA").toInt(), 2);
    EXPECT_EQ(valor("SELECT DtaPPRA FROM CliAdAdm").toDate(), DtaPPRA);
}

// "Novo PCMSO": archived here only for a contract without PPRA (a PPRA carries it otherwise); the PCMSO dates
// are cleared either way and the PPRA's stay.
class ClientesNovoPCMSO : public ClientesDatas {
public:
    void novo(const char* ppra, const char* pergunta, int historico) {
        sql("UPDATE CLIENTES SET PPRA = ?", {QString(ppra)});
        if (QString(ppra) == "0")  // the PPRA's history already holds this PCMSO: the new PPRA is surveyed
            sql("INSERT INTO PlanPPRA (CodCli, CodPosto, DtaPCMSO, PlanejOcup) VALUES (7, 0, ?, '0')", {DtaPCMSO});
        empresa(6, [&](registers::TFrmClientes& f) {
            confirma(u(pergunta));
            dialogoDeData();
            ui::press(f.BtnNoDtaPCMSO);
        });
        EXPECT_EQ(valor("SELECT count(*) FROM PlanPPRA WHERE DtaPCMSO = ? AND DtaVisPCMSO = '2026-01-25'", {DtaPCMSO}).toInt(),
                  historico);
        EXPECT_EQ(valor("SELECT count(*) FROM CliAdAdm WHERE coalesce(DtaVisPCMSO, DtaPCMSO, DtaValPCMSO) IS NULL AND "
                        "DtaPPRA IS NOT NULL").toInt(),
                  1);
    }
};

TEST_F(ClientesNovoPCMSO, WithoutPPRAInTheContractTheCycleIsArchived) {
    novo("1", "SUPER, informamos que o sistema irá registrar o PCMSO atual sem nenhuma possibilidade de alteração "
              "futura. Deseja realmente incluir um novo PCMSO?", 1);
}

TEST_F(ClientesNovoPCMSO, WithPPRAInTheContractThePPRAsHistoryCarriesIt) {
    novo("0", "SUPER, deseja realmente incluir um novo PCMSO?", 0);
}

}  // namespace
