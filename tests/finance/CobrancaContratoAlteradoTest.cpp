// A month generated on workstation A while workstation B changes the contract through its own company form, then
// accepted on A. A charge or a PPRA instalment changed, removed or added in between refuses the acceptance naming
// it and writes nothing; the same month generated again bills the contract as it is now. Either way the receivable
// carries what was billed, the contract is consumed as the run read it, and the receivable's delete gives back the
// charge as the contract held it and opens exactly the instalments its acceptance marked.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <functional>

#include "ContratoEmDuasEstacoes.h"
#include "NomeDoCaso.h"

#include "common/CadastroAcao.h"
#include "common/FaixaDetalhe.h"
#include "common/Utf8.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "registers/regras/BlocoCadastros.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "registers/UCliPPRAP.h"
#include "registers/UCliente.h"
#include "registers/UCobrAd.h"

namespace {

using namespace construtores;
using common::u;

constexpr int kServico = -41;  // "LAUDO ERGONÔMICO", charged as an additional charge of the contract

class ContratoAlterado;

// A row: how the contract's charge starts; what A's clerk does on the review page and B's clerk on B's company form
// between the run and the acceptance; the acceptance's refusal (none: accepted); the receivable the acceptance,
// or the one after generating again, writes; the contract after it and after the receivable's delete.
struct CasoContrato {
    const char* nome;
    Campos cobranca;
    std::function<void(ContratoAlterado&, finance::TFrmGerCobr&)> revisao;
    std::function<void(ContratoAlterado&)> emB;
    QString recusa;
    double total;
    QStringList depois;
    QStringList devolvido;
};

void PrintTo(const CasoContrato& c, std::ostream* os) { *os << c.nome; }

// Typed into the grid's current row, in the column titled `coluna`.
void digitaNaGrade(ui::DBGrid& grade, const QString& coluna, const QString& texto) {
    int c = 0;
    while (c < grade.model()->columnCount() && grade.ColumnTitle(c) != coluna)
        ++c;
    ASSERT_LT(c, grade.model()->columnCount()) << coluna.toStdString();
    grade.Sync();
    ASSERT_TRUE(grade.model()->setData(grade.model()->index(qMax(0, grade.currentIndex().row()), c), texto))
        << coluna.toStdString();
}

class ContratoAlterado : public ContratoEmDuasEstacoes, public ::testing::WithParamInterface<CasoContrato> {
public:
    using PrincFixture::modal;

    void SetUp() override {
        ContratoEmDuasEstacoes::SetUp();
        if (HasFatalFailure())
            return;
        criaExame(sessao->Banco(), {{"CodExame", kServico}, {"Descricao", u("LAUDO ERGONÔMICO")}, {"VlrExame", 50.0}});
        // 100,00 a month, the PPRA in four instalments of 30,00 (February's billed before).
        c = cria({{"Nome", "PADARIA ALFA"}, {"Fantasia", "ALFA"}, {"Endereco_F", "RUA A, 1"}, {"Bairro_F", "CENTRO"},
                  {"Cidade_F", "CAMPINAS"}, {"Cep_F", "13000000"}, {"CodCNAE", "86305"}, {"PPRA", "0"},
                  {"CobrPPRA", "2"}, {"VlrPPRA", 120.0}, {"ParcelaPPRA", 4}});
        for (int m = 2; m <= 5; ++m)
            insere("CliPPRAP", {{"CodCli", c}, {"DtaVencimento", QDate(2026, m, 10)}, {"VlrDocto", 30.0},
                                {"Status", m == 2 ? "1" : "0"}});
        Campos cobranca{{"CodCli", c}, {"CodPosto", 0}, {"CodExame", kServico}, {"Qtde", 1}, {"VlrUnitario", 50.0},
                        {"Calcula", "0"}, {"TipoCobrAd", "0"}, {"QtdeParcelas", 0}, {"QtdeFatura", 0},
                        {"CodUsuario", 1}, {"DtaCad", QDate(2026, 2, 1)}};
        cobranca.insert(GetParam().cobranca);
        insere("CobrAd", cobranca);
    }

    // The charge and the PPRA instalments as a second connection (B's) reads them.
    QStringList contrato() {
        QStringList r;
        for (const QVariantList& l :
             b->Banco()
                 .select("SELECT VlrUnitario, Qtde, TipoCobrAd, QtdeParcelas, QtdeFatura, DtaCad FROM CobrAd WHERE "
                         "CodCli = ?",
                         {c})
                 .rows)
            r << QString("cobrança %1 x %2, tipo %3, %4 parcelas, %5 faturadas, cadastro %6")
                     .arg(db::Currency::fromDouble(l[0].toDouble()).toString())
                     .arg(l[1].toInt())
                     .arg(l[2].toString())
                     .arg(l[3].toInt())
                     .arg(l[4].toInt())
                     .arg(l[5].toDate().toString("dd/MM/yyyy"));
        for (const QVariantList& l :
             b->Banco()
                 .select("SELECT DtaVencimento, VlrDocto, Status FROM CliPPRAP WHERE CodCli = ? ORDER BY DtaVencimento",
                         {c})
                 .rows)
            r << QString("%1 %2 %3")
                     .arg(l[0].toDate().toString("dd/MM/yyyy"), db::Currency::fromDouble(l[1].toDouble()).toString(),
                          l[2].toString() == "1" ? "faturada" : "aberta");
        return r;
    }
    // Everything an acceptance writes, as B reads it: the contract, the receivables and what they keep, the
    // counters of receivables and nosso números.
    QStringList escrito() override {
        QStringList r = contrato();
        for (const char* t : {"CTAREC", "CtaRecMv", "CtaRecOb", "CtaCobrAd", "CtaPPRAP", "CtaCiclo"})
            r << QString("%1: %2").arg(t).arg(b->Banco().select(QString("SELECT count(*) FROM %1").arg(t)).rows[0][0].toInt());
        r << "CodDoctoInt " + b->Banco().select("SELECT Codigo FROM NroSeq WHERE Campo = 'CodDoctoInt'").rows.value(0).value(0).toString();
        r << "NossoNumero " + b->Banco().select("SELECT NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").rows.value(0).value(0).toString();
        return r;
    }

    // B's clerk: Empresas > the company > "Editar", `passos` on page `pagina`, then "&Confirma".
    void naEmpresaB(int pagina, const std::function<void(registers::TFrmClientes&)>& passos) {
        ContratoEmDuasEstacoes::naEmpresaB(c, pagina, passos);
    }
    // ... "Financeiro" > "Cobrança Adicionais": `passos` there.
    void cobrancasB(const std::function<void(registers::TFrmClientes&)>& passos) {
        naEmpresaB(3, [&](registers::TFrmClientes& f) {
            f.PageCFinanceiro->SetActivePageIndex(0);
            passos(f);
        });
    }
    // The charge removed there with "E&xcluir", Yes to its question.
    void excluiCobrancaB(registers::TFrmClientes& f) {
        mensagensB.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro?"));
        ui::press(f.BtnExcluirCobrAd);
    }
    // The charge opened there with "&Editar", `passo` on it, "&Confirma".
    void editaCobrancaB(const std::function<void(registers::TFrmCobrAd&)>& passo) {
        cobrancasB([&](registers::TFrmClientes& f) {
            ASSERT_TRUE(f.TbCobrAd.Locate("CodExame", {kServico}));
            modalB.expect("FrmCobrAd", [&](ui::Form& d) {
                auto& a = static_cast<registers::TFrmCobrAd&>(d);
                passo(a);
                ui::press(a.BtnOk);
            });
            ui::press(f.BtnEditarCobrAd);
        });
    }
    // ... "Contrato" > the PPRA's "&Detalhe": `passo` on the instalments, "&Fechar".
    void parcelasB(const std::function<void(registers::TFrmClientes&, registers::TFrmCliPPRAP&)>& passo) {
        naEmpresaB(2, [&](registers::TFrmClientes& f) {
            modalB.expect("FrmCliPPRAP", [&](ui::Form& d) {
                auto& p = static_cast<registers::TFrmCliPPRAP&>(d);
                passo(f, p);
                ui::press(p.BtnOk);
            });
            ui::press(f.BtnParcelaPPRA);
        });
    }

    // Contas a Receber > the company's receivable > "Excluir" on A.
    void excluiTitulo() {
        db::Table& t = sessao->Financeiro().TbCtaRec;
        t.Close();
        t.Open();
        ASSERT_TRUE(t.Locate("CodCli", {c}));
        common::CadastroAcao(*sessao, 30, common::CadastroExcluir);
        ASSERT_EQ(linhas("CTAREC"), 0);
    }

    int c = 0;
};

QString alterada(const char* como) {
    return u("SUPER, operação abortada. A Cobrança Adicional \"LAUDO ERGONÔMICO\" (Matriz) da empresa PADARIA ALFA foi "
             "%1 depois que esta cobrança foi gerada: gere a cobrança de novo.")
        .arg(u(como));
}
const QString kParcelasAlteradas = u("SUPER, operação abortada. As parcelas do PPRA da empresa PADARIA ALFA foram alteradas "
                                     "depois que esta cobrança foi gerada: gere a cobrança de novo.");

// The March instalment on B's PPRA dialog.
void marco(registers::TFrmClientes& f) { ASSERT_TRUE(f.TbCliPPRAP.Locate("DtaVencimento", {QDate(2026, 3, 10)})); }

// The charge as `contrato()` reads it.
QString cobranca(const char* como) { return u("cobrança %1").arg(u(como)); }
const QString kCobranca = cobranca("50,00 x 1, tipo 0, 0 parcelas, 0 faturadas, cadastro 01/02/2026");

// The PPRA instalments as `contrato()` reads them: February's billed before, `marco` (March's, or what B left in its
// place) billed by the acceptance or open again (`estado`), April's and May's open.
QStringList ppra(const char* estado, const QStringList& marco = {"10/03/2026 30,00"}) {
    QStringList r{"10/02/2026 30,00 faturada"};
    for (const QString& m : marco)
        r << m + " " + estado;
    return r << "10/04/2026 30,00 aberta" << "10/05/2026 30,00 aberta";
}

std::vector<CasoContrato> casosContrato() {
    return {
        {"nothing changed: billed and consumed",
         {},
         nullptr,
         nullptr,
         {},
         100 + 50 + 30.0,
         ppra("faturada"),
         QStringList{kCobranca} + ppra("aberta")},
        {"the charge's line edited on A's review page: billed as edited, the charge given back as the contract held it",
         {},
         [](ContratoAlterado& t, finance::TFrmGerCobr& f) {
             ASSERT_TRUE(f.TbItCobr.Locate("CodExame", {kServico}));
             t.modal.expect("FrmItCobr", [](ui::Form& d) {
                 auto& i = static_cast<finance::TFrmItCobr&>(d);
                 digitaNoCampo(i.DBEdVlrUnitario, "40,00");
                 ui::press(i.BtnOk);
             });
             ui::press(f.BtnEditaItCobr);
             EXPECT_EQ(f.LbVlrCobr->text(), "170,00");
         },
         nullptr,
         {},
         100 + 40 + 30.0,
         ppra("faturada"),
         QStringList{kCobranca} + ppra("aberta")},
        {"the charge's value changed on B",
         {},
         nullptr,
         [](ContratoAlterado& t) {
             t.editaCobrancaB([](registers::TFrmCobrAd& a) { digitaNoCampo(a.DBEdVlrUnitario, "70,00"); });
         },
         alterada("alterada"),
         100 + 70 + 30.0,
         ppra("faturada"),
         QStringList{cobranca("70,00 x 1, tipo 0, 0 parcelas, 0 faturadas, cadastro 01/02/2026")} + ppra("aberta")},
        {"the charge's quantity changed on B",
         {},
         nullptr,
         [](ContratoAlterado& t) {
             t.editaCobrancaB([](registers::TFrmCobrAd& a) { digitaNoCampo(a.DBEdQtde, "3"); });
         },
         alterada("alterada"),
         100 + 150 + 30.0,
         ppra("faturada"),
         QStringList{cobranca("50,00 x 3, tipo 0, 0 parcelas, 0 faturadas, cadastro 01/02/2026")} + ppra("aberta")},
        {"the charge made monthly on B",
         {},
         nullptr,
         [](ContratoAlterado& t) {
             t.editaCobrancaB([](registers::TFrmCobrAd& a) {
                 a.ComboBCobrAd->setCurrentIndex(2);
                 emit a.ComboBCobrAd->activated(2);
             });
         },
         alterada("alterada"),
         100 + 50 + 30.0,
         QStringList{cobranca("50,00 x 1, tipo 2, 0 parcelas, 1 faturadas, cadastro 01/02/2026")} + ppra("faturada"),
         QStringList{cobranca("50,00 x 1, tipo 2, 0 parcelas, 0 faturadas, cadastro 01/02/2026")} + ppra("aberta")},
        {"the charge's instalment count changed on B",
         {{"TipoCobrAd", "1"}, {"QtdeParcelas", 3}},
         nullptr,
         [](ContratoAlterado& t) {
             t.editaCobrancaB([](registers::TFrmCobrAd& a) { digitaNoCampo(a.DBEdQtdeParcelas, "4"); });
         },
         alterada("alterada"),
         100 + 50 + 30.0,
         QStringList{cobranca("50,00 x 1, tipo 1, 4 parcelas, 1 faturadas, cadastro 01/02/2026")} + ppra("faturada"),
         QStringList{cobranca("50,00 x 1, tipo 1, 4 parcelas, 0 faturadas, cadastro 01/02/2026")} + ppra("aberta")},
        {"the charge removed on B",
         {},
         nullptr,
         [](ContratoAlterado& t) { t.cobrancasB([&](registers::TFrmClientes& f) { t.excluiCobrancaB(f); }); },
         alterada("excluída"),
         100 + 30.0,
         ppra("faturada"),
         ppra("aberta")},
        {"the charge removed and added again at 70,00 on B",
         {},
         nullptr,
         [](ContratoAlterado& t) {
             t.cobrancasB([&](registers::TFrmClientes& f) {
                 t.excluiCobrancaB(f);
                 t.modalB.expect("FrmSearch", [&](ui::Form& busca) {
                     ASSERT_TRUE(t.b->Catalogos().TbExames.Locate("CodExame", {kServico}));
                     ui::press(static_cast<common::TFrmSearch&>(busca).BtnOk);
                 });
                 t.modalB.expect("FrmCobrAd", [](ui::Form& d) {
                     auto& a = static_cast<registers::TFrmCobrAd&>(d);
                     digitaNoCampo(a.DBEdVlrUnitario, "70,00");
                     digitaNoCampo(a.DBEdQtde, "1");
                     ui::press(a.BtnOk);
                 });
                 ui::press(f.BtnNovoCobrAd);
             });
         },
         alterada("alterada"),
         100 + 70 + 30.0,
         ppra("faturada"),
         QStringList{cobranca("70,00 x 1, tipo 0, 0 parcelas, 0 faturadas, cadastro 10/03/2026")} + ppra("aberta")},
        {"March's PPRA instalment made 45,00 on B",
         {},
         nullptr,
         [](ContratoAlterado& t) {
             t.parcelasB([](registers::TFrmClientes& f, registers::TFrmCliPPRAP& p) {
                 marco(f);
                 ui::press(p.Parcelas->BtnEditar);
                 digitaNaGrade(*p.DBGridPPRAP, "Valor", "45,00");
             });
         },
         kParcelasAlteradas,
         100 + 50 + 45.0,
         ppra("faturada", {"10/03/2026 45,00"}),
         QStringList{kCobranca} + ppra("aberta", {"10/03/2026 45,00"})},
        {"a PPRA instalment of 30,00 due 05/03 added on B",
         {},
         nullptr,
         [](ContratoAlterado& t) {
             t.parcelasB([](registers::TFrmClientes&, registers::TFrmCliPPRAP& p) {
                 ui::press(p.Parcelas->BtnNovo);
                 digitaNaGrade(*p.DBGridPPRAP, "Vencimento", "05/03/2026");
                 digitaNaGrade(*p.DBGridPPRAP, "Valor", "30,00");
             });
         },
         kParcelasAlteradas,
         100 + 50 + 60.0,
         ppra("faturada", {"05/03/2026 30,00", "10/03/2026 30,00"}),
         QStringList{kCobranca} + ppra("aberta", {"05/03/2026 30,00", "10/03/2026 30,00"})},
        {"March's PPRA instalment removed on B",
         {},
         nullptr,
         [](ContratoAlterado& t) {
             t.parcelasB([&](registers::TFrmClientes& f, registers::TFrmCliPPRAP& p) {
                 marco(f);
                 t.mensagensB.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
                 ui::press(p.Parcelas->BtnExcluir);
             });
         },
         kParcelasAlteradas,
         100 + 50.0,
         ppra("faturada", {}),
         QStringList{kCobranca} + ppra("aberta", {})},
    };
}

std::string nomeCasoContrato(const ::testing::TestParamInfo<CasoContrato>& i) {
    return NomeDoCaso(i.index, i.param.nome);
}

TEST_P(ContratoAlterado, AChangeBetweenTheRunAndItsAcceptanceRefusesItAndTheRunGeneratedAgainBillsTheNewValues) {
    const CasoContrato& caso = GetParam();
    auto f = abre();
    gera(*f, 1);
    ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Gerada);
    if (caso.revisao)
        caso.revisao(*this, *f);
    if (caso.emB)
        caso.emB(*this);
    if (!caso.recusa.isEmpty()) {
        aceiteRecusado(*f, caso.recusa);
        cancelaCobranca(*f);
        gera(*f, 1);
    }
    aceita(*f);
    ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Aceita);
    f->Close();
    f.reset();
    EXPECT_EQ(b->Banco().select("SELECT VlrTotal FROM CTAREC WHERE CodCli = ?", {c}).rows.value(0).value(0).toDouble(),
              caso.total);
    EXPECT_EQ(contrato(), caso.depois) << "consumed as the run read it";
    excluiTitulo();
    EXPECT_EQ(contrato(), caso.devolvido) << "given back by the receivable's delete";
}

INSTANTIATE_TEST_SUITE_P(DuasEstacoes, ContratoAlterado, ::testing::ValuesIn(casosContrato()), nomeCasoContrato);

}  // namespace
