// The work-accident report's print: two pages as one job, every box from the report, the certificate's boxes
// blank without one; previewed from the window after the report is saved in the open transaction.
#include <QLabel>
#include <QPushButton>

#include "CatFixture.h"
#include "PaginasImpressas.h"
#include "ReportGolden.h"
#include "TextosLongos.h"
#include "platform/report/PreviewForm.h"

namespace {

using care::TFrmCat;

class CatImpressao : public CatFixture {
protected:
    report::Pages imprime() {
        EXPECT_TRUE(fun().Locate("CodFunc", {100}));
        EXPECT_TRUE(atend().TbCat.Locate("CodCATInt", {71}));
        auto pages = sessao->Fabricas().PreparaRelatorio("TQRListFrmPCat", *sessao, {});
        EXPECT_TRUE(pages.has_value());
        return std::move(*pages);
    }
};

TEST_F(CatImpressao, BothPagesWithTheCertificate) {
    const report::Pages pages = imprime();
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(pages.title, u("Vesk - Comunicação de Acidente de Trabalho - CAT"));
    const QStringList t = textsOf(pages);
    for (const char* s : {"Comunicação de Óbito", "04/02/2026", "CNPJ / 11.222.333/0001-81", "MARIA", "Médio Completo",
                          "4455 - 001 - SP", "123 - SSP", "MAO - Lado Esquerdo", "99.888.777/0001-66", "ESCADA",
                          "QUEDA DE ALTURA", "CAMPINAS / SP", "HORTOLANDIA", "CLINICA VIDA", "M54.5 - DOENCA M545",
                          "CRM 4321", "REPOUSO", "Pag. 01", "Pag. 02"})
        EXPECT_TRUE(t.contains(u(s))) << s;
    checkGolden("cat_com_atestado.txt", pages);
}

// The CNAE, post codes, telephones, NIT and CBO print as the CAT form shows them, in their masks, not as the digits
// stored.
TEST_F(CatImpressao, CodesPrintInTheFormsMasks) {
    sessao->Banco().exec("UPDATE CATAD SET Fone_Empregador = '1932321234', Cep = '13010111', Fone = '19987654321', "
                         "Cep_Testemunha1 = '13020222', Fone_Testemunha1 = '1933334444'");
    atend().TbCat.Refresh();
    const QStringList t = textsOf(imprime());
    const struct {
        const char* caixa;
        const char* guardado;
        const char* impresso;
    } casos[] = {
        {"employer's CNAE", "25110", "2511-0"},
        {"employer's post code", "13000000", "13000-000"},
        {"employer's telephone", "1932321234", "(19)3232-1234"},
        {"worker's NIT", "12345678901", "123.45678.90-1"},
        {"worker's post code", "13010111", "13010-111"},
        {"worker's mobile", "19987654321", "(19)98765-4321"},
        {"witness's post code", "13020222", "13020-222"},
        {"witness's telephone", "1933334444", "(19)3333-4444"},
        {"occupation's CBO", "782510", "7825-10"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caixa);
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.impresso)));
        EXPECT_FALSE(t.contains(QString::fromLatin1(c.guardado)));
    }
}

// No certificate: its boxes print blank; a death communication without its date leaves that box blank; the
// body part alone for side "0"; the accident's company only for "Em empresa onde a empregadora presta serviço".
TEST_F(CatImpressao, WithoutTheCertificate) {
    auto& b = sessao->Banco();
    b.exec("DELETE FROM CATAtMed");
    b.exec("UPDATE CATAD SET DtaObito = NULL, LadoAtingido = '0'");
    b.exec("UPDATE CAT SET LocalAcidente = '2'");
    atend().TbCat.Refresh();
    const report::Pages pages = imprime();
    ASSERT_EQ(pages.count(), 2);
    const QStringList t = textsOf(pages);
    EXPECT_TRUE(t.contains("MAO"));
    for (const char* s : {"04/02/2026", "99.888.777/0001-66", "CLINICA VIDA", "CRM 4321", "M54.5 - DOENCA M545"})
        EXPECT_FALSE(t.contains(u(s))) << s;
    checkGolden("cat_sem_atestado.txt", pages);
}

// The doctor's observation prints whole, however long: its box grows and moves the CRM and the signatures down,
// on the same sheet while they fit; nothing prints over anything else.
TEST_F(CatImpressao, ALongObservationPrintsWhole) {
    QStringList frases;
    for (int n = 1; n <= 29; ++n)
        frases << QStringLiteral("Frase %1 da observacao do medico sobre o acidente e o tratamento.")
                      .arg(n, 2, 10, QLatin1Char('0'));
    frases << QStringLiteral("Fim da observacao.");
    const QString obs = frases.join(QLatin1Char(' '));
    sessao->Banco().exec("UPDATE CATAtMed SET Obs = ?", {obs});
    const report::Pages pages = imprime();
    ASSERT_EQ(pages.count(), 2);
    checkGolden("cat_observacao_longa.txt", pages);
    EXPECT_EQ(sobrepostos(pages), QStringList());
    EXPECT_EQ(textoQuebrado(pages, QStringLiteral("Frase 01 ")), obs);
    // The observation's last line, then the CRM box and the doctor's signature line below it.
    LugarImpresso ultima;
    const report::Page pagina2 = pages.page(1);
    for (const report::Item& item : pagina2.items)
        if (item.kind == report::ItemKind::Text && pagina2.text(item).endsWith(QStringLiteral("Fim da observacao.")))
            ultima = {1, item.y};
    ASSERT_EQ(ultima.pagina, 1);
    EXPECT_TRUE(ultima < lugarDe(pages, QStringLiteral("CRM 4321")));
    EXPECT_TRUE(lugarDe(pages, QStringLiteral("CRM 4321")) <
                lugarDe(pages, u("Assinatura(*) e carimbo (legível) do médico com CRM/UF")));
}

// Every text the report holds as long as its field takes (the catalogs' descriptions too, the body part with its
// side): each prints whole, a box smaller type first, the body part's line growing and moving the lines below;
// nothing is cut, nothing prints over anything else.
TEST_F(CatImpressao, EveryTextAsLongAsItsFieldPrintsWhole) {
    using textos_longos::texto;
    auto& b = sessao->Banco();
    QStringList longos;
    const auto longo = [&](const char* tabela, const char* campo, int largura, const char* onde = "1 = 1") {
        longos << texto(largura, QString::fromLatin1(campo).toUpper().remove(QLatin1Char('_')));
        b.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(QLatin1String(tabela), QLatin1String(campo),
                                                                    QLatin1String(onde)),
               {longos.back()});
    };
    for (const auto& [campo, largura] : std::initializer_list<std::pair<const char*, int>>{
             {"Email_Emitente", 40}, {"Nome_Empregador", 70}, {"Endereco_Empregador", 50}, {"Bairro_Empregador", 20},
             {"Cidade_Empregador", 25}, {"Endereco", 50}, {"Bairro", 20}, {"Cidade", 25}, {"Cidade_Acidente", 25},
             {"Nome_Testemunha1", 50}, {"Endereco_Testemunha1", 50}, {"Cidade_Testemunha1", 25},
             {"Nome_Testemunha2", 50}, {"Endereco_Testemunha2", 50}, {"Cidade_Testemunha2", 25}})
        longo("CATAD", campo, largura);
    longo("FUNCIONA", "Nome", 50, "CodFunc = 100");
    longo("FuncComp", "NomeMae", 50);
    longo("CATPCorp", "Descricao", 100);
    longo("CATTAB", "Descricao", 100, "CodTabela = '010203004'");
    longos << texto(100, QStringLiteral("SITUACAO"));
    b.exec("UPDATE CATTAB SET Descricao = ? WHERE CodTabela = '050600007'", {longos.back()});
    longo("CATNLESA", "Descricao", 100);
    longo("CATEAcid", "Descricao", 50);
    longo("CID10", "DESCR", 50, "CID10 = 'M545'");
    longo("Prestado", "Nome", 60, "CodPrestadora = 1");
    longos << textos_longos::dezFrases();
    b.exec("UPDATE CATAtMed SET Obs = ?", {longos.back()});
    fun().Refresh();
    atend().TbCat.Refresh();
    const report::Pages pages = imprime();
    impressoInteiro(pages, longos);
    EXPECT_TRUE(lugarDe(pages, u("Parte do Corpo")) < lugarDe(pages, QStringLiteral("Agente Causador")));
}

// "&Visualizar" on a report being edited saves it first; the preview reads it inside the open transaction.
TEST_F(CatImpressao, PreviewFromTheWindowSavesFirst) {
    janela(false, [&](TFrmCat& f) {
        digita(f.DBEdNroCAT, "NOVA123");
        modal.expect("FrmPreview", [&](ui::Form& w) {
            auto& p = static_cast<report::PreviewForm&>(w);
            EXPECT_EQ(p.LbStatus->text(), u("Página 1 de 2"));
            ui::press(p.BtnClose);
        });
        ui::press(f.BtnVisualizar);
        EXPECT_EQ(atend().TbCat.State(), db::dsBrowse);
        EXPECT_TRUE(sessao->DBConecDBVesk.InTransaction());
        ui::press(f.BtnOk);
    });
    fun().Post();
    EXPECT_EQ(valores("SELECT NroCAT FROM CAT"), QStringList({"NOVA123"}));
}

}  // namespace
