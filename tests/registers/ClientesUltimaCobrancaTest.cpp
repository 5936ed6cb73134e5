// "Última cobrança" on the company form's "Financeiro" page is part of the company's edit: typed and left on
// "C&ancelar" it is written nowhere; saved (by "&Confirma" or any route that saves the company) it is written when
// changed. The label box writes its own column at once. Nothing of the CliAdReg row is held while the form is open:
// another workstation writes it meanwhile (as a billing acceptance does), and a date typed over an older one is not
// saved over it without the clerk being told.
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "ClientesFixture.h"
#include "DuasEstacoes.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/PageControl.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using namespace clientes_teste;

constexpr int kFinanceiro = 3;
constexpr int kDetalhe = 1;

// "Última cobrança" clicked into, typed over, then Tab.
void digitaUltima(registers::TFrmClientes& f, const QString& data) {
    f.PageCCliente->SetActivePageIndex(kFinanceiro);
    QLineEdit* e = f.DBEdDtaUltCobranca;
    QFocusEvent entra(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(e, &entra);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, data);
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(e, &sai);
}

void marcaEtiqueta(registers::TFrmClientes& f) {
    f.PageCCliente->SetActivePageIndex(kDetalhe);
    f.DBCheckBEtiqueta->setFocus();
    f.DBCheckBEtiqueta->click();
}

// Company 7 never billed (no CliAdReg row), company 8 billed quarterly up to 10/04/2026 (its label not selected).
class UltimaCobranca : public DuasEstacoes<Clientes> {
protected:
    void RegistraFormulariosB(common::Sessao& s) override { registers::RegistraFormularios(s.Fabricas()); }
    void SetUp() override {
        DuasEstacoes<Clientes>::SetUp();
        if (HasFatalFailure())
            return;
        auto& b = sessao->Banco();
        for (int cli : {7, 8}) {
            b.insertRow("CLIENTES", {"CodCli", "Nome", "Status", "CodPrestadora", "TipoDocto", "NroDocto", "TipoVencimento"},
                        {cli, cli == 7 ? "NOVA" : "TRIMESTRAL", "2", 1, "1", "11222333000181", cli == 7 ? "0" : "2"});
            b.insertRow("CliAdAdm", {"CodCli", "Reajuste"}, {cli, "1"});
        }
        b.insertRow("CliAdReg", {"CodCli", "DtaUltCobranca", "Etiqueta"}, {8, QDate(2026, 4, 10), "1"});
    }
    // Company `cod` opened with "Editar", handed to `passo`, which leaves the form closed or not; then "C&ancelar"
    // (Yes to the question when something is pending) unless it closed.
    void empresa(int cod, const std::function<void(registers::TFrmClientes&)>& passo) {
        db::Table& cli = sessao->Cadastros().TbClientes;
        cli.Close();
        cli.Open();
        ASSERT_TRUE(cli.Locate("CodCli", {cod}));
        modal.expect("FrmClientes", [&](ui::Form& form) {
            auto& f = static_cast<registers::TFrmClientes&>(form);
            passo(f);
            if (f.isVisible()) {
                if (cli.State() != db::dsBrowse)
                    messages.expectQuestion(true);
                ui::press(f.BtnCancelar);
            }
        });
        common::CadastroAcao(*sessao, 22, common::CadastroEditar);
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    }
    // A CliAdReg column as the other workstation reads it ("-": no row or empty).
    QString registro(int cod, const char* campo) {
        const QVariant v =
            b->Banco().select(QString("SELECT %1 FROM CliAdReg WHERE CodCli = ?").arg(campo), {cod}).rows.value(0).value(0);
        if (v.isNull())
            return "-";
        return QString(campo).startsWith("Dta") ? v.toDate().toString("dd/MM/yyyy") : v.toString().trimmed();
    }
    // The other workstation moves the date in a unit of its own, as its billing acceptance does: never held up.
    void outraEstacaoGrava(int cod, const QDate& data) {
        db::Connection& c = b->DBConecDBVesk2;
        c.StartTransaction();
        const int linhas = c.database().exec("UPDATE CliAdReg SET DtaUltCobranca = ? WHERE CodCli = ?", {data, cod},
                                             c.transaction());
        if (linhas == 0)
            c.database().exec("INSERT INTO CliAdReg (CodCli, DtaUltCobranca) VALUES (?, ?)", {cod, data}, c.transaction());
        c.Commit();
    }
};

// Typed, Tab, then "C&ancelar" (the company was put in edit by the typing: the question, "Sim"): nothing of the date
// is written, on a company never billed and on one billed quarterly; the label box clicked meanwhile writes its own
// column only.
TEST_F(UltimaCobranca, TypedThenCancelledWritesNothing) {
    struct Caso {
        const char* nome;
        int cod;
        bool etiqueta;
        const char* data;
        const char* etiquetaLida;
    };
    const Caso casos[] = {
        {"never billed", 7, false, "-", "-"},
        {"never billed, the label box clicked after", 7, true, "-", "0"},
        {"billed quarterly", 8, false, "10/04/2026", "1"},
        {"billed quarterly, the label box clicked after", 8, true, "10/04/2026", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao->Banco().exec("UPDATE CliAdReg SET Etiqueta = '1' WHERE CodCli = 8");
        sessao->Banco().exec("DELETE FROM CliAdReg WHERE CodCli = 7");
        empresa(c.cod, [&](registers::TFrmClientes& f) {
            digitaUltima(f, "10/07/2026");
            EXPECT_EQ(f.DBEdDtaUltCobranca->text(), "10/07/2026");
            EXPECT_EQ(f.Caption(), "Vesk - Empresa - Alterando Registro") << "the company's edit";
            if (c.etiqueta) {
                marcaEtiqueta(f);
                EXPECT_EQ(registro(c.cod, "Etiqueta"), "0") << "written at once";
            }
            EXPECT_EQ(registro(c.cod, "DtaUltCobranca"), c.data) << "not written while the form is open";
        });
        EXPECT_EQ(registro(c.cod, "DtaUltCobranca"), c.data);
        EXPECT_EQ(registro(c.cod, "Etiqueta"), c.etiquetaLida);
    }
}

// Typed, then saved: by "&Confirma", or by a question answered "Sim" (the form stays, showing the date saved and at
// rest); written on both companies.
TEST_F(UltimaCobranca, TypedThenSavedIsWritten) {
    for (int cod : {7, 8}) {
        for (bool pelaPergunta : {false, true}) {
            SCOPED_TRACE(QString("%1 %2").arg(cod).arg(pelaPergunta).toStdString());
            sessao->Banco().exec("UPDATE CliAdReg SET DtaUltCobranca = '2026-04-10' WHERE CodCli = 8");
            sessao->Banco().exec("DELETE FROM CliAdReg WHERE CodCli = 7");
            empresa(cod, [&](registers::TFrmClientes& f) {
                digitaUltima(f, "10/07/2026");
                if (pelaPergunta) {
                    f.PageCCliente->SetActivePageIndex(7);
                    messages.expectQuestion(true, u("SUPER, para continuar em funcionários é necessário salvar (Gravar) "
                                                    "as informações até o momento. Deseja realmente prosseguir?"));
                    messages.expectInfo(u("SUPER, é necessário selecionar o(s) Funcionário(s) que você deseja Tranferi."));
                    ui::press(f.BtnAdTransfFunc);
                    EXPECT_EQ(f.Caption(), "Vesk - Empresa - Visualizando Registro");
                    EXPECT_EQ(registro(cod, "DtaUltCobranca"), "10/07/2026");
                    EXPECT_EQ(f.DBEdDtaUltCobranca->text(), "10/07/2026");
                } else {
                    ui::press(f.BtnOk);
                }
            });
            EXPECT_EQ(registro(cod, "DtaUltCobranca"), "10/07/2026");
        }
    }
}

// The label box alone writes its column at once and leaves the company at rest; the date stays as it was.
TEST_F(UltimaCobranca, TheLabelBoxAloneWritesItsColumn) {
    for (int cod : {7, 8}) {
        SCOPED_TRACE(cod);
        empresa(cod, [&](registers::TFrmClientes& f) {
            marcaEtiqueta(f);
            EXPECT_EQ(registro(cod, "Etiqueta"), "0");
            EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
            EXPECT_EQ(f.Caption(), "Vesk - Empresa - Visualizando Registro");
            EXPECT_EQ(b->Banco().select("SELECT count(*) FROM _locks").rows[0][0].toInt(), 0) << "nothing held";
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(registro(cod, "Etiqueta"), "0");
        EXPECT_EQ(registro(cod, "DtaUltCobranca"), cod == 8 ? "10/04/2026" : "-");
    }
}

// The clerk types 10/06/2026 over the date the form showed; meanwhile the other workstation moves it to 10/07/2026
// (not held up by the form). "&Confirma" is refused naming both dates and writes nothing; confirmed again, the
// clerk's date is written knowingly, or "C&ancelar" leaves the other workstation's. A date not typed is never
// written; one typed after the form showed the move is saved at once.
TEST_F(UltimaCobranca, ADateMovedElsewhereWhileTypedIsNotOverwrittenUnknowingly) {
    const QString recusa = u("SUPER, a Última cobrança desta empresa foi alterada para 10/07/2026 em outra estação "
                              "depois que esta tela a mostrou (a aceitação de uma cobrança a altera). Nada foi gravado: "
                              "confira a data e confirme de novo para gravar 10/06/2026.");
    struct Caso {
        const char* nome;
        int cod;
        bool digita;          // the clerk types 10/06/2026 before the move
        bool digitaDepois;    // the clerk clicks into the date after the move and types 10/06/2026
        bool confirmaDeNovo;  // after the refusal: "&Confirma" again, else "C&ancelar"
        const char* lida;
    };
    const Caso casos[] = {
        {"billed: confirmed again", 8, true, false, true, "10/06/2026"},
        {"billed: cancelled", 8, true, false, false, "10/07/2026"},
        {"never billed: confirmed again", 7, true, false, true, "10/06/2026"},
        {"billed: not typed, another field saved", 8, false, false, true, "10/07/2026"},
        {"billed: typed after the form showed the move", 8, false, true, true, "10/06/2026"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao->Banco().exec("UPDATE CliAdReg SET DtaUltCobranca = '2026-04-10' WHERE CodCli = 8");
        sessao->Banco().exec("DELETE FROM CliAdReg WHERE CodCli = 7");
        empresa(c.cod, [&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(kFinanceiro);
            if (c.digita)
                digitaUltima(f, "10/06/2026");
            else
                f.TbCliAdAdm.Edit();  // another field typed: the company in edit
            outraEstacaoGrava(c.cod, QDate(2026, 7, 10));
            EXPECT_EQ(registro(c.cod, "DtaUltCobranca"), "10/07/2026");
            if (c.digitaDepois) {
                digitaUltima(f, "10/06/2026");
                ui::press(f.BtnOk);
                return;
            }
            if (!c.digita) {
                ui::press(f.BtnOk);
                return;
            }
            messages.expectInfo(recusa);
            ui::press(f.BtnOk);
            ASSERT_TRUE(f.isVisible());
            EXPECT_EQ(f.Caption(), "Vesk - Empresa - Alterando Registro");
            EXPECT_EQ(f.DBEdDtaUltCobranca->text(), "10/06/2026") << "the typing stays";
            EXPECT_EQ(registro(c.cod, "DtaUltCobranca"), "10/07/2026") << "nothing written";
            if (c.confirmaDeNovo)
                ui::press(f.BtnOk);
        });
        EXPECT_EQ(registro(c.cod, "DtaUltCobranca"), c.lida);
    }
}

// The move lands between the save's check and the company's post (another workstation's acceptance committed in
// that instant): the post is refused naming the date, once; "&Confirma" again writes the clerk's date with no second
// refusal, the date read having become the one named.
TEST_F(UltimaCobranca, ARefusalAtThePostIsGivenOnceThenConfirmingAgainWrites) {
    const QString recusaNoPost = u("SUPER, a Última cobrança desta empresa foi alterada para 10/07/2026 em outra estação "
                                    "depois que esta tela a mostrou (a aceitação de uma cobrança a altera). Nada foi "
                                    "gravado: confira a data e confirme de novo para gravar 10/06/2026.");
    for (const int cod : {8, 7}) {
        SCOPED_TRACE(cod == 8 ? "billed" : "never billed");
        empresa(cod, [&](registers::TFrmClientes& f) {
            digitaUltima(f, "10/06/2026");
            f.GravaCliente(false);  // "&Confirma"'s checks passed, the company's post next
            outraEstacaoGrava(cod, QDate(2026, 7, 10));
            messages.expectInfo(recusaNoPost);
            EXPECT_ANY_THROW(f.PostaEmpresa());
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(registro(cod, "DtaUltCobranca"), "10/07/2026") << "nothing written";
            EXPECT_EQ(f.DBEdDtaUltCobranca->text(), "10/06/2026") << "the typing stays";
            ui::press(f.BtnOk);
            EXPECT_FALSE(f.isVisible()) << "saved at the second confirm";
        });
        EXPECT_EQ(registro(cod, "DtaUltCobranca"), "10/06/2026");
    }
}

}  // namespace
