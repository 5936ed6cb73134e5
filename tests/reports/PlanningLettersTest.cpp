#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>

#include <vector>

#include "Construtores.h"
#include "PaginasImpressas.h"
#include "ReportGolden.h"
#include "ReportsFixture.h"
#include "TextosLongos.h"
#include "common/FabricasFormularios.h"
#include "common/PostoAberto.h"
#include "common/Sessao.h"
#include "platform/os/Folders.h"
#include "platform/db/Query.h"
#include "platform/report/Controls.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Form.h"
#include "reports/UPEntrega_EPI.h"
#include "reports/UPFuncio.h"
#include "reports/UPPPPRA.h"
#include "reports/UPSPPRA.h"
#include "reports/regras/VarianteProtocolo.h"

namespace {

using common::u;


// A company with its invoicing address, activity sub-class and engineering supplier; five employees (two
// namesakes, one dismissed, one without a documents row, one without a catalog function whose note stands in);
// a workplace whose name is longer than 15 characters, where three of them have an open sub-location (the
// dismissed one included) and one a closed one.
class CartasPlanejamento : public ReportsFixture {
protected:
    class PostoAbertoCartas : public ui::Form, public common::PostoTrabalhoAberto {
    public:
        PostoAbertoCartas(ui::Context& c, int posto) : ui::Form(c, QStringLiteral("FrmPostoTra")), posto_(posto) {}
        int CodPostoAtual() const override { return posto_; }
        bool PostoEmEdicao() const override { return false; }
        void GravaPosto() override {}

    private:
        int posto_;
    };

    void SetUp() override {
        ReportsFixture::SetUp();
        auto& b = sessao->Banco();
        b.insertRow("CNAE", {"CodCNAE", "Descricao", "GrauRisco"}, {"25110", "FABRICACAO DE ESTRUTURAS METALICAS", "3"});
        b.insertRow("CNAESub", {"CodCNAE", "CodSubCla", "Descricao"}, {"25110", "01", "ESTRUTURAS DE ACO"});
        b.insertRow("FORNECED", {"CodFor", "Nome", "Endereco", "Cidade", "UF", "Contato", "Eng", "Status"},
                    {30, "ENGENHARIA SEGURA", "AV. BRASIL, 500", "CAMPINAS", "SP", "JOAO", "0", "0"});
        empresa = criaEmpresa(b, {{"Nome", "METALURGICA BETA LTDA"}, {"NroDocto", "11222333000181"},
                                  {"NroIE", "123456789"}, {"Endereco_F", "RUA DO ACO, 100"},
                                  {"Bairro_F", "DISTRITO INDUSTRIAL"}, {"Cidade_F", "CAMPINAS"}, {"UF_F", "SP"},
                                  {"Fone", "1932320000"}, {"Fax", "1932320001"}, {"CodCNAE", "25110"},
                                  {"CodCNAESub", "01"}, {"CodEngPPRA", 30}});
        construtores::insere(b, "CliAdAdm", {{"CodCli", empresa}, {"Contato", "CARLOS"}});
        posto = criaPosto(b, empresa, {{"Nome", "FILIAL CENTRO INDUSTRIAL"}});
        b.insertRow("Funcoes", {"CodFuncao", "Descricao"}, {901, "OPERADOR"});
        b.insertRow("Funcoes", {"CodFuncao", "Descricao"}, {902, "SOLDADOR"});
        const auto funcionario = [&](int cod, const char* nome, const char* status, QVariant funcao, const char* obs) {
            criaFuncionario(b, empresa, {{"CodFunc", cod}, {"Nome", nome}, {"Status", status}, {"CodFuncao", funcao},
                                         {"NroRG", QStringLiteral("%1.111").arg(cod)},
                                         {"DtaNasc", QDate(1980, 5, cod)}, {"DtaAdm", QDate(2020, 1, 10 + cod)},
                                         {"DtaDem", *status == '1' ? QVariant(QDate(2025, 12, 1)) : QVariant()}});
            if (obs)
                construtores::insere(b, "FuncAd", {{"CodCli", empresa}, {"CodFunc", cod}, {"Obs", obs}});
        };
        funcionario(1, "ANA SOUZA", "0", 901, "OBS DA ANA");
        funcionario(2, "BRUNO LIMA", "0", QVariant(), "PORTEIRO TERCEIRIZADO");
        funcionario(3, "CARLA DIAS", "0", 902, nullptr);  // no documents row
        funcionario(4, "DANIEL ROCHA", "1", 901, "");
        funcionario(5, "ANA SOUZA", "0", QVariant(), nullptr);
        // Sub-locations at the workplace: ANA 1 as a welder, CARLA, the dismissed DANIEL open; BRUNO's closed.
        const auto subloca = [&](int cod, int funcao, bool aberta) {
            construtores::insere(b, "FuncPos", {{"CodCli", empresa}, {"CodFunc", cod}, {"CodPosto", 0}, {"CodSetor", 1},
                                  {"CodFuncao", funcao}, {"DtaInicio", QDate(2025, 1, 1)}, {"CodPostoSub", posto},
                                  {"CodSetorSub", 1}, {"CodFuncaoSub", funcao}, {"DtaInicioSub", QDate(2026, 1, 1)},
                                  {"DtaFinal", aberta ? QVariant() : QVariant(QDate(2026, 2, 1))}});
        };
        subloca(1, 902, true);
        subloca(3, 902, true);
        subloca(4, 901, true);
        subloca(2, 901, false);
    }

    common::OpcoesRelatorio opcoes() const {
        common::OpcoesRelatorio o;
        o.CodCli = empresa;
        return o;
    }

    static QList<int> codigos(db::Query& q) {
        QList<int> l;
        for (q.First(); !q.Eof(); q.Next())
            l << q[QStringLiteral("CodFunc")].AsInteger();
        return l;
    }

    int empresa = 0, posto = 0;
};

struct CasoLista {
    const char* nome;
    int variante, ordem;
    bool doPosto;
    const char* golden;  // null: no golden page dump for this order
    QList<int> codigos;
    const char* coluna;
    const char* cabecalho;
    bool comCodigo;  // the company code beside the header
};

class ListaFuncionarios : public CartasPlanejamento, public ::testing::WithParamInterface<CasoLista> {};

// Each list's rows, its date column and its header: an employee without a documents row still listed; the
// note standing in for a missing catalog function; the workplace's list by the sub-location's function.
TEST_P(ListaFuncionarios, RowsColumnAndHeader) {
    const CasoLista& c = GetParam();
    common::OpcoesRelatorio o = opcoes();
    o.Variante = c.variante;
    o.Ordem = c.ordem;
    o.CodPosto = c.doPosto ? posto : 0;
    o.Titulo = QStringLiteral("TITULO DO MENU");
    reports::TQRListFormFunciona rel(*sessao, o);
    const report::Pages pages = rel.Prepare();
    if (c.golden)
        checkGolden(QString::fromLatin1(c.golden), pages);
    EXPECT_EQ(codigos(rel.Query1), c.codigos);
    EXPECT_EQ(rel.QRLbTitulo->Caption, "TITULO DO MENU");
    EXPECT_EQ(rel.QRLbDtaStatus->Caption, u(c.coluna));
    EXPECT_EQ(rel.QRLbEmpresa->Caption, u(c.cabecalho));
    EXPECT_EQ(rel.QRDBTCodCli->Caption, c.comCodigo ? QString::number(empresa) : QString());
    EXPECT_EQ(rel.QRLbQtdeFunc->Caption, QString::number(c.codigos.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ListaFuncionarios,
    ::testing::Values(
        CasoLista{"ActiveByName", reports::TQRListFormFunciona::EmAtividade, 1, false, "funcionarios_ativos.txt",
                  {1, 5, 2, 3}, "Admissão", "METALURGICA BETA LTDA", true},
        CasoLista{"ActiveByCode", reports::TQRListFormFunciona::EmAtividade, 0, false, nullptr, {1, 2, 3, 5},
                  "Admissão", "METALURGICA BETA LTDA", true},
        CasoLista{"Dismissed", reports::TQRListFormFunciona::Demitidos, 1, false, "funcionarios_demitidos.txt", {4},
                  "Demissão", "METALURGICA BETA LTDA", true},
        CasoLista{"Workplace", 0, 0, true, "funcionarios_posto.txt", {1, 3, 4}, "Admissão",
                  "Posto de Trabalho - FILIAL CENTRO INDUSTRIAL", false}),
    [](const auto& info) { return std::string(info.param.nome); });

// The function column: the catalog's, else the documents row's note, else blank.
TEST_F(CartasPlanejamento, FunctionTextFallsBackToTheNote) {
    common::OpcoesRelatorio o = opcoes();
    o.Variante = reports::TQRListFormFunciona::EmAtividade;
    o.Ordem = 0;
    reports::TQRListFormFunciona rel(*sessao, o);
    const QStringList t = textsOf(rel.Prepare());
    EXPECT_TRUE(t.contains("OPERADOR"));
    EXPECT_TRUE(t.contains("PORTEIRO TERCEIRIZADO"));
    EXPECT_TRUE(t.contains("SOLDADOR"));
    EXPECT_FALSE(t.contains("OBS DA ANA"));
    EXPECT_TRUE(t.contains("CARLA DIAS"));  // no documents row
    EXPECT_EQ(rel.QRLbTitulo->Caption, u("Listagem de Funcionários - Em Atividade"));
}

// An employee list with no rows prints its header, its column titles and a count of 0.
TEST_F(CartasPlanejamento, EmptyListCountsZero) {
    common::OpcoesRelatorio o;
    o.CodCli = criaEmpresa(sessao->Banco(), {{"Nome", "SEM FUNCIONARIOS"}});
    o.Variante = reports::TQRListFormFunciona::EmAtividade;
    reports::TQRListFormFunciona rel(*sessao, o);
    const QStringList t = textsOf(rel.Prepare());
    EXPECT_TRUE(t.contains(u("Total de Funcionários:")));
    EXPECT_TRUE(t.contains(u("Funcionário")));
    EXPECT_EQ(rel.QRLbQtdeFunc->Caption, "0");
}

common::OpcoesRelatorio protocolo(int empresa, int variante, QDate inicio, QDate fim) {
    common::OpcoesRelatorio o;
    o.CodCli = empresa;
    o.Variante = variante;
    o.Entrega = QDate(2008, 3, 20);
    o.Inicio = inicio;
    o.Fim = fim;
    o.Titulo = variante == reports::ProtocoloPCMSO ? u("Programa de Controle Médico de Saúde Vovezedezir - PCMSO")
                                                   : u("Programa de Prevenção de Riscos Ambientais - PPRA");
    return o;
}

// The company's receipt: the provider's city and the delivery day in words, the validity by month and year,
// the same texts when the report is prepared again.
TEST_F(CartasPlanejamento, ReceiptOfTheCompany) {
    reports::TQRListFormProtocPPRA rel(*sessao, protocolo(empresa, reports::ProtocoloPPRA, QDate(2008, 3, 15),
                                                         QDate(2009, 3, 14)));
    const report::Pages pages = rel.Prepare();
    checkGolden("protocolo_empresa.txt", pages);
    EXPECT_EQ(rel.QRLbDia->Caption, u("Campinas, 20 de MARÇO de 2008"));
    EXPECT_EQ(rel.QRLbPeriodo1->Caption, u("MARÇO/2008"));
    EXPECT_EQ(rel.QRLbPeriodo2->Caption, u("MARÇO/2009."));
    EXPECT_EQ(rel.QRLbNomeEmpresa->Caption, "METALURGICA BETA LTDA");
    EXPECT_EQ(rel.QRLbContato->Caption, "CARLOS");
    EXPECT_EQ(pages.count(), 1);
    EXPECT_EQ(textsOf(rel.Prepare()), textsOf(pages));
}

// From the workplace form: the company's name with the first 15 characters of the workplace's.
TEST_F(CartasPlanejamento, ReceiptOfTheWorkplace) {
    PostoAbertoCartas aberto(context, posto);
    common::OpcoesRelatorio o = protocolo(empresa, reports::ProtocoloPCMSO, QDate(2025, 11, 15), QDate(2026, 11, 14));
    o.CodPosto = posto;
    reports::TQRListFormProtocPPRA rel(*sessao, o);
    checkGolden("protocolo_posto.txt", rel.Prepare());
    EXPECT_EQ(rel.QRLbNomeEmpresa->Caption, "METALURGICA BETA LTDA (FILIAL CENTRO I)");
    EXPECT_EQ(rel.QRLbPeriodo1->Caption, "NOVEMBRO/2025");
    EXPECT_EQ(rel.QRLbPeriodo2->Caption, "NOVEMBRO/2026.");
}

// Names, addresses and descriptions as long as their fields take: the employee lists, the company's receipt, the
// PPRA request and the EPI sheet print each value they show whole; a list's row grows with a name that takes two
// lines and its rule follows.
TEST_F(CartasPlanejamento, LongValuesPrintWholeOnTheListsAndLetters) {
    std::vector<textos_longos::CampoLongo> campos = textos_longos::camposDaEmpresa();
    campos.insert(campos.end(), {{"CNAESub", "CodSubCla", "Descricao", 100, "SUBCLASSE"},
                                 {"FUNCIONA", "CodFunc", "Nome", 50, "PESSOA"},
                                 {"Funcoes", "CodFuncao", "Descricao", 60, "FUNCAO"},
                                 {"CliAdAdm", "CodCli", "Contato", 50, "CONTATO"},
                                 {"FORNECED", "CodFor", "Nome", 50, "FORNECEDOR"},
                                 {"FORNECED", "CodFor", "Endereco", 50, "RUAFORNECEDOR"},
                                 {"FORNECED", "CodFor", "Cidade", 25, "CIDADEFORNECEDOR"},
                                 {"FORNECED", "CodFor", "Contato", 50, "CONTATOFORNECEDOR"}});
    const QStringList longos = textos_longos::alongaTodos(sessao->Banco(), campos);
    const auto confere = [&](const char* nome, report::Report& rel) {
        SCOPED_TRACE(nome);
        const report::Pages p = rel.Prepare();
        valoresInteiros(p, longos);
        EXPECT_EQ(sobrepostos(p), QStringList());
    };
    for (const int variante :
         {int(reports::TQRListFormFunciona::EmAtividade), int(reports::TQRListFormFunciona::Demitidos)}) {
        common::OpcoesRelatorio o = opcoes();
        o.Variante = variante;
        reports::TQRListFormFunciona lista(*sessao, o);
        confere("lista de funcionarios", lista);
    }
    reports::TQRListFormProtocPPRA recibo(
        *sessao, protocolo(empresa, reports::ProtocoloPPRA, QDate(2008, 3, 15), QDate(2009, 3, 14)));
    confere("protocolo", recibo);
    reports::TQRListFormSolicitPPRA pedido(*sessao, opcoes());
    confere("solicitacao", pedido);
    reports::TQRListFrmEntrega_EPI ficha(*sessao, opcoes());
    confere("ficha de EPI", ficha);
}

struct CasoDatas {
    const char* nome;
    int variante;
    QDate inicio, fim;
    const char* mensagem;  // null: the receipt is made
};

class DatasProtocolo : public CartasPlanejamento, public ::testing::WithParamInterface<CasoDatas> {};

// A programme's receipt without its start or end date is refused with the programme's message, before any
// page; a technical report's dates were checked by its dialog.
TEST_P(DatasProtocolo, MissingProgrammeDates) {
    const CasoDatas& c = GetParam();
    const common::OpcoesRelatorio o = protocolo(empresa, c.variante, c.inicio, c.fim);
    if (c.mensagem) {
        messages.expectInfo(u("ANA, ") + u(c.mensagem));
        EXPECT_THROW(reports::TQRListFormProtocPPRA(*sessao, o), ui::Abort);
    } else {
        reports::TQRListFormProtocPPRA rel(*sessao, o);
        EXPECT_EQ(rel.Prepare().count(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DatasProtocolo,
    ::testing::Values(
        CasoDatas{"PPRANoStart", reports::ProtocoloPPRA, {}, QDate(2009, 3, 14),
                  "é obrigatório o preenchimento da Data Inicial e Final do PPRA."},
        CasoDatas{"PCMSONoEnd", reports::ProtocoloPCMSO, QDate(2008, 3, 15), {},
                  "é obrigatório o preenchimento da Data Inicial e Final do PCMSO."},
        CasoDatas{"PCMSONeither", reports::ProtocoloPCMSO, {}, {},
                  "é obrigatório o preenchimento da Data Inicial e Final do PCMSO."},
        CasoDatas{"PPRABoth", reports::ProtocoloPPRA, QDate(2008, 3, 15), QDate(2009, 3, 14), nullptr}),
    [](const auto& info) { return std::string(info.param.nome); });

// The request with the sub-class: CNAE code "/" sub-class and the sub-class's description; only the active
// employees, by name; today's date, not the request date; the supplier's block and the company's provider.
TEST_F(CartasPlanejamento, RequestWithSubclass) {
    reports::TQRListFormSolicitPPRA rel(*sessao, opcoes());
    const report::Pages pages = rel.Prepare();
    checkGolden("solicitacao_ppra.txt", pages);
    EXPECT_EQ(rel.QRLbCodCNAE->Caption, "2511-0/01");
    EXPECT_EQ(rel.QRLbDscCNAE->Caption, "ESTRUTURAS DE ACO");
    EXPECT_EQ(codigos(rel.QryFunciona), (QList<int>{1, 5, 2, 3}));
    EXPECT_EQ(rel.QRLbDia->Caption, u("Campinas, 10 de MARÇO de 2026"));
    EXPECT_EQ(rel.QRLbEngenharia->Caption, "ENGENHARIA SEGURA");
    EXPECT_EQ(rel.QRLbEndereco2Engenh->Caption, "CAMPINAS - SP");
    EXPECT_EQ(rel.QRLbContato->Caption, "JOAO");
    EXPECT_EQ(rel.QRLbDscPrestadora->Caption, "CLINICA VESK");
    EXPECT_TRUE(textsOf(pages).contains("11.222.333/0001-81"));
}

// Without a sub-class: the plain code and the CNAE's description; a supplier code naming no supplier leaves
// the addressee blank and the letter still prints.
TEST_F(CartasPlanejamento, RequestWithoutSubclassAndUnknownSupplier) {
    sessao->Banco().exec("UPDATE Clientes SET CodCNAESub = NULL, CodEngPPRA = 99 WHERE CodCli = ?", {empresa});
    reports::TQRListFormSolicitPPRA rel(*sessao, opcoes());
    const report::Pages pages = rel.Prepare();
    EXPECT_EQ(rel.QRLbCodCNAE->Caption, "2511-0");
    EXPECT_EQ(rel.QRLbDscCNAE->Caption, "FABRICACAO DE ESTRUTURAS METALICAS");
    for (const report::Label* l : {rel.QRLbEngenharia, rel.QRLbEndereco1Engenh, rel.QRLbEndereco2Engenh, rel.QRLbContato})
        EXPECT_TRUE(l->Caption.isEmpty()) << l->Name.toStdString();
    EXPECT_TRUE(textsOf(pages).contains("Assinatura do solicitante"));
}

// The EPI sheet: one page, every quoted line, the paragraph of the program folder, 18 rows under the heading.
TEST_F(CartasPlanejamento, EpiSheet) {
    reports::TQRListFrmEntrega_EPI rel(*sessao, opcoes());
    const report::Pages pages = rel.Prepare();
    checkGolden("ficha_epi.txt", pages);
    EXPECT_EQ(pages.count(), 1);
    const QStringList t = textsOf(pages);
    for (const char* linha :
         {"MODELO PARA FICHA DE CONTROLE DE ENTREGA DE EPI´S", "Nº Registro:",
          "a) Usá-lo apenas para a finalidade a que se destina;", "b) Responsabilizar-se pela sua guarda e conservação;",
          "c) Comunicar qualquer alteração que o torne impróprio para o uso.",
          "d) Informo ainda, que fui treinado quanto ao uso correto do(s) devido(s) EPI(s).",
          "Ciente   Data  ___/___/_____   Assinatura: ______________________________________________",
          "Nome do Equipamento", "* - CA Certificação de aprovação", "CLINICA VESK"})
        EXPECT_TRUE(t.contains(u(linha))) << linha;
    EXPECT_TRUE(t.join(QLatin1Char(' ')).contains(QStringLiteral("artigo 462")));

    // The provider's reworded copy beside its Word templates; the copies box of the company page is not read.
    QDir().mkpath(sessao->Pastas().documentsFolder + "textos");
    QFile proprio(sessao->Pastas().documentsFolder + "textos/epi_desconto.txt");
    ASSERT_TRUE(proprio.open(QIODevice::WriteOnly));
    proprio.write(u("Autorizo o desconto do EPI extraviado, conforme o acordo coletivo.").toUtf8());
    proprio.close();
    common::OpcoesRelatorio duas = opcoes();
    duas.Copias = 2;
    reports::TQRListFrmEntrega_EPI reescrito(*sessao, duas);
    const QString texto = textsOf(reescrito.Prepare()).join(QLatin1Char(' '));
    EXPECT_TRUE(texto.contains(u("Autorizo o desconto do EPI extraviado, conforme o acordo coletivo.")));
    EXPECT_FALSE(texto.contains(QStringLiteral("artigo 462")));
    EXPECT_EQ(reescrito.Copias, 0);
}

}  // namespace
