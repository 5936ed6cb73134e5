// The convocation window over a stand-in of the company form, and its prints: the list in both orders and
// with "Só Exame Clínico", the exam requests from the window, the company form and the employee form (a
// workplace planning the same function, namesakes), the blank clinical records, and the annual report.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ConvocacaoFixture.h"
#include "PaginasImpressas.h"
#include "TextosLongos.h"
#include "GoldenFiles.h"
#include "PedidosPorNome.h"
#include "common/OpcoesASO.h"
#include "care/ComboSoLista.h"
#include "care/QRListFormConvoc.h"
#include "care/QRListFormRelAnual.h"
#include "care/RegistraFormularios.h"
#include "care/UConvoca.h"
#include "care/regras/GeraConvocacao.h"
#include "care/regras/VarianteSolicitacao.h"
#include "common/FabricasFormularios.h"
#include "common/Utf8.h"
#include "platform/db/MemDataSet.h"
#include "platform/db/Query.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"
#include "platform/report/PreviewForm.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "platform/ui/Form.h"
#include "platform/ui/Gauge.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using common::u;

// The company form as the convocation window sees it: the period and the entry chosen, the annual report's
// employees.
class EmpresaConvocacao : public ui::Form, public common::FormularioEmpresa {
public:
    EmpresaConvocacao(ui::Context& c, common::Sessao& s)
        : ui::Form(c, QStringLiteral("FrmClientes")), tabela_(&s.DBConecDBVesk2), funcionarios_(&s.DBConecDBVesk) {}
    bool EmpresaNumerada() const override { return true; }
    void ValidaEGravaEmpresa() override {}
    db::Table& TabelaCliAdAdm() override { return tabela_; }
    db::Table& TabelaCliEngen() override { return tabela_; }
    DadosPlanejamento PlanejamentoEmpresa() override { throw std::logic_error("not used"); }
    db::Table& TabelaCliMedRe() override { return tabela_; }
    void RecarregaPlanejamento() override {}
    PedidoConvocacao Convocacao() const override { return pedido; }
    db::DataSet& FuncionariosRelatorioAnual() override { return funcionarios_; }
    void Funcionarios(int codCli) {
        care::ConsultaFuncionariosRelAnual(funcionarios_, codCli, pedido.Inicio, pedido.Fim);
        funcionarios_.Open();
    }
    PedidoConvocacao pedido{QDate(2026, 1, 1), QDate(2026, 3, 31), false};

private:
    db::Table tabela_;
    db::Query funcionarios_;
};

// The employee form as the exam request sees it: the employee shown, its procedures and documents row.
class FuncionarioSolicitacao : public ui::Form, public common::CadastroFuncionario {
public:
    FuncionarioSolicitacao(ui::Context& c, common::Sessao& s)
        : ui::Form(c, QStringLiteral("FrmFunciona")), funcAd_(&s.DBConecDBVesk), tabela_(&s.DBConecDBVesk) {
        procedimentos.AddField(QStringLiteral("CodExame"), db::FieldType::Integer);
        procedimentos.AddField(QStringLiteral("Procedimento"), db::FieldType::Text, 65);
        procedimentos.CreateDataSet();
        funcAd_.SetTableName(QStringLiteral("FuncAd"));
    }
    QString DescricaoSetor() const override { return QStringLiteral("PRODUCAO"); }
    QString DescricaoFuncao() const override { return QStringLiteral("OPERADOR"); }
    void DBEdCodSetorExit() override {}
    db::Table& FuncAd() override { return funcAd_; }
    db::Table& FuncSTFC() override { return tabela_; }
    db::Table& PostoTraAux() override { return tabela_; }
    db::DataSet& ProcedimentosSolicitados() override { return procedimentos; }
    void procedimento(int codigo, const QString& nome) {
        procedimentos.Append();
        procedimentos[QStringLiteral("CodExame")].SetAsInteger(codigo);
        procedimentos[QStringLiteral("Procedimento")].SetAsString(nome);
        procedimentos.Post();
    }
    db::MemDataSet procedimentos;
    db::Table funcAd_;

private:
    db::Table tabela_;
};

class ConvocacaoImpressao : public ConvocacaoFixture {
protected:
    void SetUp() override {
        ConvocacaoFixture::SetUp();
        care::RegistraFormularios(sessao->Fabricas(), printing);
        sessao->Banco().exec("UPDATE Prestado SET Nome = 'CLINICA VIDA', Endereco = 'RUA A, 10', Cidade = 'CAMPINAS', "
                             "UF = 'SP' WHERE CodPrestadora = 1");
        // A namesake of Ana, and Bruno on leave.
        funcionario(1, 11, "ANA", "1991-05-01", "2023-01-01", 10, 20, "2023-01-01");
        sessao->Banco().exec("UPDATE FUNCIONA SET Afastado = '0' WHERE CodFunc = 2");
        sessao->Cadastros().TbClientes.Open();
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {1}));
    }
    void golden(const char* nome, const report::Pages& pages) {
        checkGoldenFile(QStringLiteral(CARE_GOLDEN_DIR), QString::fromLatin1(nome), report::dumpPages(pages));
    }
    common::OpcoesRelatorio opcoes(const QString& tabela) {
        common::OpcoesRelatorio o;
        o.CodCli = 1;
        o.Inicio = QDate(2026, 1, 1);
        o.Fim = QDate(2026, 3, 31);
        o.TabelaTrabalho = tabela;
        return o;
    }
    QString convocacao() {
        const QString t = trabalho("cf_");
        care::CriaTabelaConvocacao(sessao->Banco(), t, 1, QDate(2026, 3, 31));
        return t;
    }
    bool existeTabela(const QString& prefixo) {
        for (const QString& n : sessao->Banco().tableNames())
            if (n.startsWith(prefixo, Qt::CaseInsensitive))
                return true;
        return false;
    }
    report::FakePrinters printers{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::ScriptedPrintSetup setup{&PrincFixture::fail};
    report::Printing printing{printers, setup};
};

// By employee (namesakes apart, an employee on leave marked, the status of each exam) and by sector; "Só Exame
// Clínico" lists only the clinical exams.
TEST_F(ConvocacaoImpressao, TheListInBothOrders) {
    const QString t = convocacao();
    common::OpcoesRelatorio o = opcoes(t);
    {
        care::TQRListFormConvoc rel(*sessao, o);
        golden("convocacao_funcionario.txt", rel.Prepare());
        EXPECT_EQ(rel.FuncionariosContados, 6);
        EXPECT_EQ(rel.Exames, 11);
    }
    o.Ordem = 1;
    {
        care::TQRListFormConvoc rel(*sessao, o);
        golden("convocacao_setor.txt", rel.Prepare());
        EXPECT_EQ(rel.Setores, 3);
    }
    o.Ordem = 0;
    o.Variante = 1;
    care::TQRListFormConvoc rel(*sessao, o);
    golden("convocacao_so_clinico.txt", rel.Prepare());
    EXPECT_EQ(rel.Exames, 5);
}

// The convocation's requests: complementary exams only, one page per employee, namesakes on pages of their own.
TEST_F(ConvocacaoImpressao, RequestsFromTheConvocation) {
    common::OpcoesRelatorio o = opcoes(convocacao());
    o.Variante = care::SolicitacaoConvocacao;
    const auto pages = sessao->Fabricas().PreparaRelatorio("TQRListFormSolicEx", *sessao, o);
    ASSERT_TRUE(pages.has_value());
    golden("solicitacao_convocacao.txt", *pages);
}

// The company form's requests for an exam kind: the head office's planning only, so a workplace planning the same
// sector and function does not repeat the exams.
TEST_F(ConvocacaoImpressao, RequestsFromTheCompanyForm) {
    planeja(1, 1, 10, 20, 5);
    common::OpcoesRelatorio o;
    o.CodCli = 1;
    o.TipoExame = 3;
    o.Variante = care::SolicitacaoEmpresa;
    const auto pages = sessao->Fabricas().PreparaRelatorio("TQRListFormSolicEx", *sessao, o);
    ASSERT_TRUE(pages.has_value());
    golden("solicitacao_empresa.txt", *pages);
}

// The employee form's requests: its procedures, or a blank request when it lists none.
TEST_F(ConvocacaoImpressao, RequestsFromTheEmployeeForm) {
    auto funcionario = ui::Form::create<FuncionarioSolicitacao>(context, *sessao);
    sessao->Cadastros().TbFunciona.Open();
    ASSERT_TRUE(sessao->Cadastros().TbFunciona.Locate("CodFunc", {1}));
    insere("FuncAd", {{"CodCli", 1}, {"CodFunc", 1}});
    funcionario->funcAd_.Open();
    common::OpcoesRelatorio o;
    o.CodCli = 1;
    o.TipoExame = 0;
    o.Variante = care::SolicitacaoFuncionario;
    auto branco = sessao->Fabricas().PreparaRelatorio("TQRListFormSolicEx", *sessao, o);
    ASSERT_TRUE(branco.has_value());
    golden("solicitacao_funcionario_branco.txt", *branco);
    funcionario->procedimento(0, "EXAME CLINICO");
    funcionario->procedimento(5, "AUDIOMETRIA");
    auto lista = sessao->Fabricas().PreparaRelatorio("TQRListFormSolicEx", *sessao, o);
    ASSERT_TRUE(lista.has_value());
    golden("solicitacao_funcionario.txt", *lista);
    funcionario->funcAd_.Close();
    sessao->Cadastros().TbFunciona.Close();
}

// The window: its counters after the work, the controls of each print, the list previewed, the blank ASO asked
// for by name in the provider's layout; closing drops the work table.
TEST_F(ConvocacaoImpressao, TheWindowFillsItsCountersAndDropsItsTable) {
    PedidosPorNome pedidos;
    const QString aso = common::RelatorioASO(sessao->TbPrestadoraP);
    pedidos.Relatorio(sessao->Fabricas(), aso);
    EmpresaConvocacao empresa(context, *sessao);
    auto janela = ui::Form::create<care::TFrmConvoca>(context, *sessao, empresa, &printing);
    modal.expect("FrmConvoca", [&](ui::Form& form) {
        auto& f = static_cast<care::TFrmConvoca&>(form);
        EXPECT_EQ(f.Caption(), u("Vesk - Convocação"));
        EXPECT_EQ(f.EdTotalLidos->text(), "14");
        EXPECT_EQ(f.EdClinicos->text(), "5");
        EXPECT_EQ(f.EdComplementares->text(), "6");
        EXPECT_EQ(f.EdTotalConvocacao->text(), "11");
        EXPECT_EQ(f.GaugeStatus->Progress(), 100);
        EXPECT_TRUE(existeTabela("cf_"));
        EXPECT_EQ(f.ComboBRelatorio->currentText(), u("Listagem de Convocação"));
        EXPECT_EQ(f.ComboBOpcao->currentText(), u("Funcionário"));
        EXPECT_TRUE(f.CheckBSoExClinico->isVisibleTo(&f));
        EXPECT_FALSE(f.MaskEdNroCopias->isVisibleTo(&f));
        modal.expect("FrmPreview", [&](ui::Form& w) { ui::press(static_cast<report::PreviewForm&>(w).BtnClose); });
        ui::press(f.BtnVisualizar);
        struct Caso {
            int relatorio;
            bool opcao, copias, soClinico;
            const char* rotulo;
            const char* nroCopias;
        } casos[] = {{1, false, false, false, "Copias", "2"}, {2, true, true, false, "Copias", "1"},
                     {3, true, true, false, "Copias", "2"}, {0, true, false, true, "Ordem", "2"}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.relatorio);
            f.ComboBRelatorio->setCurrentIndex(c.relatorio);
            f.ComboBRelatorioChange();
            EXPECT_EQ(f.ComboBOpcao->isVisibleTo(&f), c.opcao);
            EXPECT_EQ(f.MaskEdNroCopias->isVisibleTo(&f), c.copias);
            EXPECT_EQ(f.CheckBSoExClinico->isVisibleTo(&f), c.soClinico);
            EXPECT_EQ(f.LbOpcao->text(), u(c.rotulo));
            if (c.copias) {
                EXPECT_EQ(f.MaskEdNroCopias->text(), c.nroCopias);
                EXPECT_EQ(f.ComboBOpcao->currentText(), u("Periódico"));
                EXPECT_EQ(f.ComboBOpcao->count(), 6);
            }
        }
        f.ComboBRelatorio->setCurrentIndex(3);
        f.ComboBRelatorioChange();
        ui::press(f.BtnVisualizar);
        EXPECT_EQ(pedidos.Nomes(), QStringList{aso});
        ASSERT_EQ(pedidos.Opcoes().size(), 1u);
        EXPECT_EQ(pedidos.Opcoes().front().ASO.Modo, common::ModoASO::Convocacao);
        EXPECT_EQ(pedidos.Opcoes().front().Copias, 2);
        f.ComboBRelatorio->setCurrentIndex(2);
        f.ComboBRelatorioChange();
        modal.expect("FrmPreview", [&](ui::Form& w) { ui::press(static_cast<report::PreviewForm&>(w).BtnClose); });
        ui::press(f.BtnVisualizar);
        ui::press(f.BtnFechar);
    });
    janela->ShowModal();
    janela.reset();
    EXPECT_FALSE(existeTabela("cf_"));
    EXPECT_EQ(modal.pending(), 0);
}

// The blank clinical records of the convoked employees with a clinical exam, one page each.
TEST_F(ConvocacaoImpressao, BlankClinicalRecordsOfTheConvocation) {
    common::OpcoesRelatorio o = opcoes(convocacao());
    o.TipoExame = 5;
    o.Variante = 200;
    const auto pages = sessao->Fabricas().PreparaRelatorio("TQRListFormFClinica", *sessao, o);
    ASSERT_TRUE(pages.has_value());
    EXPECT_EQ(pages->count(), 5);
}

// The annual report in its two formats: the exam performed twice with one abnormal result prints 50,00%; the
// employees by sex and age on the company's page.
TEST_F(ConvocacaoImpressao, TheAnnualReportInBothFormats) {
    sessao->Banco().exec("UPDATE CLIENTES SET CodCNAE = '86101', CodMedCoord = 1, Endereco_F = 'RUA B, 20', "
                         "Bairro_F = 'CENTRO', Cidade_F = 'CAMPINAS', Cep_F = '13000000', UF_F = 'SP' WHERE CodCli = 1");
    sessao->Banco().exec("UPDATE Usuarios SET Nome = 'JOSE DA SILVA', Tratamento = 'Dr.', RCC = '12345', RCC2 = '678' "
                         "WHERE CodUsuario = 1");
    insere("CNAE", {{"CodCNAE", "86101"}, {"Descricao", "ATIVIDADES DE HOSPITAL"}, {"GrauRisco", "3"}});
    sessao->Cadastros().TbClientes.Close();
    sessao->Cadastros().TbClientes.Open();
    ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {1}));
    exame(1, 6, 10, 5, "2025-03-01", "A", "1", "4");
    exame(1, 1, 11, 5, "2025-04-01", "O", "1", "4");
    exame(1, 6, 13, 0, "2025-02-01", "O", "1", "1");
    const QString t = trabalho("ra_");
    const care::RelAnualGerado gerado = care::CriaTabelaRelAnual(sessao->Banco(), t, 1, QDate(2025, 1, 1), QDate(2025, 12, 31));
    common::OpcoesRelatorio o = opcoes(t);
    o.Inicio = QDate(2025, 1, 1);
    o.Fim = QDate(2025, 12, 31);
    care::FuncionariosRelAnual f;
    f.MasculinoMaiores = 4;
    f.FemininoMaiores = 2;
    f.FemininoMenores = 1;
    {
        care::TQRListFormRelAnual rel(*sessao, o, f, gerado.Linhas);
        golden("relatorio_anual_tipos.txt", rel.Prepare());
        EXPECT_EQ(rel.Geral.realizados, 5);
        EXPECT_EQ(rel.Geral.anormais, 1);
    }
    o.Variante = 1;
    care::TQRListFormRelAnual rel(*sessao, o, f, gerado.Linhas);
    golden("relatorio_anual_exames.txt", rel.Prepare());
}

// The convocation's folder with names, addresses and descriptions as long as their fields take.
class ConvocacaoTextosLongos : public ConvocacaoImpressao {
protected:
    void SetUp() override {
        ConvocacaoImpressao::SetUp();
        auto& b = sessao->Banco();
        b.exec("UPDATE CLIENTES SET CodCNAE = '86101', Endereco_F = 'RUA', Bairro_F = 'CENTRO', Cidade_F = 'CAMPINAS' "
               "WHERE CodCli = 1");
        insere("CNAE", {{"CodCNAE", "86101"}, {"Descricao", "HOSPITAL"}, {"GrauRisco", "3"}});
        exame(1, 6, 10, 5, "2025-03-01", "A", "1", "4");
        std::vector<textos_longos::CampoLongo> campos = textos_longos::camposDaEmpresa();
        campos.insert(campos.end(), {{"FUNCIONA", "CodFunc", "Nome", 50, "PESSOA"},
                                     {"SETORES", "CodSetor", "Descricao", 50, "SETOR"},
                                     {"FUNCOES", "CodFuncao", "Descricao", 60, "FUNCAO"}});
        longos = textos_longos::alongaTodos(b, campos);
        sessao->Cadastros().TbClientes.Refresh();
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {1}));
    }
    QStringList longos;
};

// The convocation list in both orders and the convocation's exam requests print each value they show whole.
TEST_F(ConvocacaoTextosLongos, TheListAndTheRequestsPrintEachValueWhole) {
    common::OpcoesRelatorio o = opcoes(convocacao());
    for (int ordem : {0, 1}) {
        SCOPED_TRACE(ordem);
        o.Ordem = ordem;
        care::TQRListFormConvoc rel(*sessao, o);
        const report::Pages p = rel.Prepare();
        valoresInteiros(p, longos);
        EXPECT_EQ(sobrepostos(p), QStringList());
    }
    o.Variante = care::SolicitacaoConvocacao;
    const auto pedidos = sessao->Fabricas().PreparaRelatorio("TQRListFormSolicEx", *sessao, o);
    ASSERT_TRUE(pedidos.has_value());
    valoresInteiros(*pedidos, longos);
}

// The annual report in both formats prints each value it shows whole: the company's page, the table's exams and
// sectors, the provider at its foot.
TEST_F(ConvocacaoTextosLongos, TheAnnualReportPrintsEachValueWhole) {
    const QString t = trabalho("ra_");
    const care::RelAnualGerado gerado =
        care::CriaTabelaRelAnual(sessao->Banco(), t, 1, QDate(2025, 1, 1), QDate(2025, 12, 31));
    common::OpcoesRelatorio o = opcoes(t);
    o.Inicio = QDate(2025, 1, 1);
    o.Fim = QDate(2025, 12, 31);
    for (int formato : {0, 1}) {
        SCOPED_TRACE(formato);
        o.Variante = formato;
        care::TQRListFormRelAnual rel(*sessao, o, care::FuncionariosRelAnual{}, gerado.Linhas);
        const report::Pages p = rel.Prepare();
        valoresInteiros(p, longos);
        EXPECT_EQ(sobrepostos(p), QStringList());
    }
}

// The names a user wrote to the issue, and every text at its field's width.
enum class Valores { Reais, NaLargura };

// What a long list is printed from: the convocation by employee or by sector, the annual report in either format.
enum class DocumentoFolhas { ConvocacaoFuncionario, ConvocacaoSetor, AnualTipos, AnualExames };

struct CasoFolhas {
    const char* caso;
    DocumentoFolhas documento;
    Valores valores;
};

// 36 employees of the convocation and an annual report of two sectors, four kinds and twenty exams, over sheets.
class ConvocacaoFolhas : public ConvocacaoImpressao, public ::testing::WithParamInterface<CasoFolhas> {
protected:
    void SetUp() override {
        ConvocacaoImpressao::SetUp();
        auto& b = sessao->Banco();
        for (int f = 12; f <= 40; ++f)
            funcionario(1, f, QStringLiteral("FUNC%1").arg(f), "1980-05-01", "2019-01-01", 10, 20, "2019-01-01");
        for (int e = 0; e < 20; ++e)
            construtores::criaExame(b, {{"CodExame", 100 + e}, {"Descricao", QStringLiteral("EXAME %1").arg(e)}});
        if (GetParam().valores == Valores::Reais) {
            empresa = u("TRANSPORTADORA RODOVIÁRIA SÃO JOSÉ DOS CAMPOS LTDA - ME");
            b.exec("UPDATE CLIENTES SET Nome = ? WHERE CodCli = 1", {empresa});
            b.exec("UPDATE FUNCIONA SET Nome = ?, NroRG = 'MG-12.345.678-9' WHERE CodCli = 1",
                   {u("ANTÔNIO MARCOS RODRIGUES DE OLIVEIRA")});
            valores = QStringList{empresa, u("ANTÔNIO MARCOS RODRIGUES DE OLIVEIRA"), QStringLiteral("MG-12.345.678-9")};
        } else {
            std::vector<textos_longos::CampoLongo> campos = textos_longos::camposDaEmpresa();
            campos.insert(campos.end(), {{"FUNCIONA", "CodFunc", "Nome", 50, "PESSOA"},
                                         {"FUNCIONA", "CodFunc", "NroRG", 15, "RG"},
                                         {"SETORES", "CodSetor", "Descricao", 50, "SETOR"},
                                         {"FUNCOES", "CodFuncao", "Descricao", 60, "FUNCAO"}});
            valores = textos_longos::alongaTodos(b, campos);
            empresa = valores.first();
        }
        sessao->Cadastros().TbClientes.Refresh();
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {1}));
        nomes.clear();
        for (const QVariantList& l : b.select("SELECT Nome FROM FUNCIONA WHERE CodCli = 1").rows)
            nomes << l.value(0).toString();
    }

    report::Pages imprime() {
        common::OpcoesRelatorio o = opcoes(QString());
        switch (GetParam().documento) {
        case DocumentoFolhas::ConvocacaoFuncionario:
        case DocumentoFolhas::ConvocacaoSetor: {
            o = opcoes(convocacao());
            o.Ordem = GetParam().documento == DocumentoFolhas::ConvocacaoSetor ? 1 : 0;
            care::TQRListFormConvoc rel(*sessao, o);
            return rel.Prepare();
        }
        case DocumentoFolhas::AnualTipos:
        case DocumentoFolhas::AnualExames: {
            o.Inicio = QDate(2025, 1, 1);
            o.Fim = QDate(2025, 12, 31);
            o.Variante = GetParam().documento == DocumentoFolhas::AnualTipos ? 0 : 1;
            QList<care::LinhaRelAnual> linhas;
            for (int setor : {10, 30}) {
                for (const char* tipo : {"1", "2", "4", "5"})
                    for (int e = 0; e < 20; ++e)
                        linhas.append({setor, QString::fromLatin1(tipo), 100 + e, QStringLiteral("O"), QStringLiteral("0"), 2});
            }
            care::FuncionariosRelAnual f;
            f.MasculinoMaiores = 20;
            f.FemininoMaiores = 20;
            care::TQRListFormRelAnual rel(*sessao, o, f, linhas);
            return rel.Prepare();
        }
        }
        return report::Pages();
    }

    // A body line of a sheet: its text, top, left edge and whether bold.
    struct Linha {
        QString texto;
        double y, x;
        bool negrito;
    };
    static std::vector<Linha> corpo(const report::Pages& p, int folha) {
        std::vector<Linha> r;
        const report::Page pg = p.page(folha);
        for (const report::Item& item : pg.items) {
            if (item.kind == report::ItemKind::Text)
                r.push_back({pg.text(item), item.y, item.x, p.font(item.font).bold});
        }
        std::stable_sort(r.begin(), r.end(), [](const Linha& a, const Linha& b) { return a.y < b.y; });
        return r;
    }
    bool ehNome(const QString& t) const {
        for (const QString& n : nomes) {
            if (t == n || t.startsWith(n + QStringLiteral("  **")))
                return true;
        }
        return false;
    }

    QString empresa;
    QStringList valores, nomes;
};

// Each sheet of a long list says whose rows it holds, and no heading is left alone at a sheet's foot: an exam row
// of the convocation has its employee's name (and by sector its sector) above it on its own sheet, an employee's
// name line is followed by his exams there; the annual report's sheets carry the company and the column titles,
// and a sector's lines and total their sector's name. Every value prints whole, in nothing smaller than 6 pt.
TEST_P(ConvocacaoFolhas, EverySheetSaysWhoseItIsAndNoHeadingEndsOne) {
    const report::Pages p = imprime();
    ASSERT_GE(p.count(), 2);
    valoresInteiros(p, valores);
    EXPECT_EQ(sobrepostos(p), QStringList());
    EXPECT_GE(menorTamanho(p), 6.0);
    const bool anual = GetParam().documento == DocumentoFolhas::AnualTipos ||
                       GetParam().documento == DocumentoFolhas::AnualExames;
    const bool porSetor = GetParam().documento == DocumentoFolhas::ConvocacaoSetor;
    constexpr double margem = 10;
    int folhasTabela = 0;
    for (int i = 0; i < p.count(); ++i) {
        SCOPED_TRACE("folha " + std::to_string(i + 1));
        const std::vector<Linha> linhas = corpo(p, i);
        if (anual) {
            const auto tem = [&](const QString& t) {
                return std::any_of(linhas.begin(), linhas.end(), [&](const Linha& l) { return l.texto == t; });
            };
            if (!tem(QStringLiteral("Natureza do Exame")) && i < 3)
                continue;  // the cover, the company and the text of NR-7
            ++folhasTabela;
            EXPECT_TRUE(tem(QStringLiteral("Natureza do Exame")));
            EXPECT_TRUE(tem(QStringLiteral("Empresa:")));
            EXPECT_TRUE(textosDaFolha(p.page(i)).join(' ').contains(empresa.section(' ', 0, 0)));
            // Each line of counts (exam, "Total:") has its sector named above it on its sheet.
            bool setor = false;
            for (const Linha& l : linhas) {
                if (l.texto == QStringLiteral("Setor de Trabalho:"))
                    setor = true;
                if (l.texto.startsWith(QStringLiteral("Total: "))) {
                    EXPECT_TRUE(setor) << l.texto.toStdString();
                }
            }
            continue;
        }
        // The convocation: rows of exams at 4 mm from the margin, the name lines at the margin.
        const auto exame = [&](const Linha& l) {
            return std::abs(l.x - (margem + 4)) < 0.01 && !l.negrito && !l.texto.startsWith(QStringLiteral("Setor:")) &&
                   !l.texto.startsWith(u("Função:"));
        };
        int ultimoNome = -1, primeiroExame = -1, ultimoExame = -1, primeiroSetor = -1;
        for (int k = 0; k < int(linhas.size()); ++k) {
            if (ehNome(linhas[k].texto))
                ultimoNome = k;
            if (linhas[k].texto == QStringLiteral("Setor:") && primeiroSetor < 0)
                primeiroSetor = k;
            if (exame(linhas[k])) {
                if (primeiroExame < 0)
                    primeiroExame = k;
                ultimoExame = k;
            }
        }
        if (primeiroExame >= 0) {
            const auto nomeAntes = std::find_if(linhas.begin(), linhas.begin() + primeiroExame,
                                                [&](const Linha& l) { return ehNome(l.texto); });
            EXPECT_NE(nomeAntes, linhas.begin() + primeiroExame) << "rows of nobody: " << linhas[primeiroExame].texto.toStdString();
            if (porSetor) {
                EXPECT_GE(primeiroSetor, 0);
                EXPECT_LT(primeiroSetor, primeiroExame);
            }
        }
        if (ultimoNome >= 0) {
            EXPECT_GT(ultimoExame, ultimoNome) << "a name last on the sheet: " << linhas[ultimoNome].texto.toStdString();
        }
    }
    if (anual) {
        EXPECT_GE(folhasTabela, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folhas, ConvocacaoFolhas,
    ::testing::Values(CasoFolhas{"ConvocationByEmployeeRealNames", DocumentoFolhas::ConvocacaoFuncionario, Valores::Reais},
                      CasoFolhas{"ConvocationByEmployeeFieldWidth", DocumentoFolhas::ConvocacaoFuncionario, Valores::NaLargura},
                      CasoFolhas{"ConvocationBySectorRealNames", DocumentoFolhas::ConvocacaoSetor, Valores::Reais},
                      CasoFolhas{"ConvocationBySectorFieldWidth", DocumentoFolhas::ConvocacaoSetor, Valores::NaLargura},
                      CasoFolhas{"AnnualByKindRealNames", DocumentoFolhas::AnualTipos, Valores::Reais},
                      CasoFolhas{"AnnualByKindFieldWidth", DocumentoFolhas::AnualTipos, Valores::NaLargura},
                      CasoFolhas{"AnnualByExamFieldWidth", DocumentoFolhas::AnualExames, Valores::NaLargura}),
    [](const auto& info) { return std::string(info.param.caso); });

// The window in the annual report's mode: the message, the formats, the employees counted.
TEST_F(ConvocacaoImpressao, TheWindowBuildsTheAnnualReport) {
    EmpresaConvocacao empresa(context, *sessao);
    empresa.pedido = {QDate(2025, 1, 1), QDate(2025, 12, 31), true};
    empresa.Funcionarios(1);
    // Carla, dismissed after the period, is counted.
    sessao->Banco().exec("UPDATE FUNCIONA SET DtaDem = '2026-02-01' WHERE CodFunc = 3");
    auto janela = ui::Form::create<care::TFrmConvoca>(context, *sessao, empresa, &printing);
    janela->SetCaption(u("Vesk - Geração do Relatório Anual"));
    modal.expect("FrmConvoca", [&](ui::Form& form) {
        auto& f = static_cast<care::TFrmConvoca&>(form);
        EXPECT_EQ(f.LbMensagem->text(), u("Relatório Anual do PCMSO Gerado"));
        EXPECT_FALSE(f.PanelContadores->isVisibleTo(&f));
        EXPECT_EQ(f.LbRelatorio->text(), u("Formato do Relatório"));
        EXPECT_EQ(f.ComboBRelatorio->currentText(), u("Setor, Exame Vovezedezir e Exames"));
        EXPECT_TRUE(existeTabela("ra_"));
        EXPECT_EQ(f.Funcionarios.MasculinoMaiores + f.Funcionarios.FemininoMaiores + f.Funcionarios.FemininoMenores +
                      f.Funcionarios.MasculinoMenores,
                  6);
        modal.expect("FrmPreview", [&](ui::Form& w) {
            EXPECT_EQ(static_cast<report::PreviewForm&>(w).LbStatus->text(), u("Página 1 de 4"));
            ui::press(static_cast<report::PreviewForm&>(w).BtnClose);
        });
        ui::press(f.BtnVisualizar);
        ui::press(f.BtnFechar);
    });
    janela->ShowModal();
    janela.reset();
    EXPECT_FALSE(existeTabela("ra_"));
}

}  // namespace
