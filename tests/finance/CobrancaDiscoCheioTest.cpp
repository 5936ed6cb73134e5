// The billing form's invoice issue on a disk that fills midway (after the first document's invoice): the clerk is
// told once that nothing was saved and that the disk must be freed, and while it is full pressing again is refused
// in the disk's words. Once there is room, the issue pressed again numbers each document once, or the receipts go
// instead; what another workstation reads holds that and nothing of the refused issue, nothing stays held, and
// closing the program loses nothing it reported done. The acceptance the same: refused midway in the words every
// refused save has, its documents shown again as they are, accepted once there is room, each document once.
#include <QComboBox>
#include <QPushButton>

#include "CobrancaFormFixture.h"
#include "ComDiscoCheio.h"
#include "common/Utf8.h"

namespace {

using common::u;

struct CasoEmissao {
    const char* nome;
    teste::DiscoCheio::Modo modo;
    const char* depois;  // "retry" the issue, "receipts" instead, "close" after issuing them
};

void PrintTo(const CasoEmissao& c, std::ostream* os) { *os << c.nome; }

class CobrancaDiscoCheio : public teste::ComDiscoCheio<CobrancaFormFixture, CasoEmissao> {
protected:
    void pedeNotas(finance::TFrmGerCobr& f) {
        messages.expectQuestion(true, u("SUPER, esta operação irá gerar as notas fiscais. Após essa operação você não "
                                        "poderá mais fazer nenhuma alteração, deseja realmente prosseguir?"));
        messages.expectError();
        ui::press(f.BtnImpressao);
    }
};

TEST_P(CobrancaDiscoCheio, ARefusedIssueIsToldOnceAndNothingOfItStaysWhileTheNextOneDoes) {
    const QString depois = GetParam().depois;
    cria({{"Nome", "ALFA"}});
    cria({{"Nome", "BETA"}});
    auto f = abre();
    gera(*f, 2);
    aceita(*f);
    const QString docs = f->Tabelas.NomeCobr();
    disco->PreparaServidor(*outra, {"NF", "NFIt", "NFObs", "CTAREC", "NroSeq", docs});
    // The disk fills once the first document has its invoice, as the document is about to note its number.
    const auto antesDeGravar = f->Tabelas.TbCobr.BeforePost;
    f->Tabelas.TbCobr.BeforePost = [&](db::DataSet& ds) {
        if (antesDeGravar)
            antesDeGravar(ds);
        disco->Enche();
    };
    const qsizetype antes = messages.boxes().size();
    pedeNotas(*f);
    f->Tabelas.TbCobr.BeforePost = antesDeGravar;
    ASSERT_EQ(messages.boxes().size(), antes + 2);
    const QString dito = messages.boxes().last().text;
    const QString descarte = QString::fromUtf8(" As alterações pendentes foram descartadas.");
    EXPECT_TRUE(dito.endsWith(descarte) && disco->Recusa(dito.chopped(descarte.size()))) << dito.toStdString();
    EXPECT_FALSE(f->NotasEmitidas());
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction()) << "a transaction whose end was refused is never carried on";

    // Pressed again while the disk is full: refused before anything is written, in the disk's words.
    pedeNotas(*f);
    EXPECT_TRUE(disco->Recusa(messages.boxes().last().text)) << messages.boxes().last().text.toStdString();
    EXPECT_FALSE(f->NotasEmitidas());

    disco->Libera();
    if (depois == "retry") {
        emiteNotas(*f);
        EXPECT_TRUE(f->NotasEmitidas());
    } else {
        f->ComboBTipoImpressao->setCurrentIndex(2);
        f->ComboBTipoImpressaoChange();
        messages.expectQuestion(true, u("SUPER, esta operação irá gerar os Recibos. Deseja realmente prosseguir?"));
        previa(u("Recibo"));
        ui::press(f->BtnImpressao);
    }
    if (depois == "close") {
        // The program closes: what it reported done stays.
        f->Close();
        f.reset();
        CobrancaFormFixture::TearDown();
    }
    const bool notas = depois == "retry";
    EXPECT_EQ(le("NF"), notas ? 2 : 0);
    EXPECT_EQ(le("NFIt"), notas ? 2 : 0);
    EXPECT_EQ(le("CTAREC WHERE CodNF IS NOT NULL"), notas ? 2 : 0);
    EXPECT_EQ(le("CTAREC WHERE CodRecibo IS NOT NULL"), notas ? 0 : 2);
    if (notas) {
        EXPECT_EQ(le("(SELECT DISTINCT CodNF FROM NF) AS n"), 2) << "each document numbered once";
        EXPECT_EQ(le(docs + " WHERE CodNFInt IS NOT NULL"), 2);
    }
    nadaPreso("UPDATE CTAREC SET Historico = 'OUTRA ESTACAO'");
    if (f)
        f->Close();
}

struct CasoAceiteCheio {
    const char* nome;
    teste::DiscoCheio::Modo modo;
};

void PrintTo(const CasoAceiteCheio& c, std::ostream* os) { *os << c.nome; }

class AceiteDiscoCheio : public teste::ComDiscoCheio<CobrancaFormFixture, CasoAceiteCheio> {};

TEST_P(AceiteDiscoCheio, ARefusedAcceptanceIsToldAsEveryRefusedSaveShowsItsDocumentsAsTheyAreAndIsAcceptedOnceThereIsRoom) {
    cria({{"Nome", "ALFA"}});
    cria({{"Nome", "BETA"}});
    auto f = abre();
    gera(*f, 2);
    const QString docs = f->Tabelas.NomeCobr();
    disco->PreparaServidor(*outra, {"CTAREC", "CtaRecMv", "CtaPeriodo", "CliAdReg", "CtaCadeia", "NroSeq", "CtaBanco", docs});
    // The disk fills once the first document has its receivable and its number, as the second is about to note its
    // own.
    int postados = 0;
    const auto antesDeGravar = f->Tabelas.TbCobr.BeforePost;
    f->Tabelas.TbCobr.BeforePost = [&](db::DataSet& ds) {
        if (antesDeGravar)
            antesDeGravar(ds);
        if (++postados == 2)
            disco->Enche();
    };
    messages.expectQuestion(true, u("SUPER, esta operação irá gravar os Lançamentos no contas a receber. Aceita "
                                    "realmente essa cobrança ?"));
    messages.expectError();
    ui::press(f->BtnAceita);
    f->Tabelas.TbCobr.BeforePost = antesDeGravar;
    const QString dito = messages.boxes().last().text;
    const QString descarte = QString::fromUtf8(" As alterações pendentes foram descartadas.");
    EXPECT_TRUE(dito.endsWith(descarte) && disco->Recusa(dito.chopped(descarte.size()))) << dito.toStdString();
    EXPECT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Gerada) << "still to be accepted";
    EXPECT_TRUE(f->BtnAceita->isEnabled());
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    // The review's documents read again: as the data folder holds them, not as the refused acceptance left them.
    const auto comoNaPasta = [&](const char* quando) {
        db::Table& t = f->Tabelas.TbCobr;
        for (t.First(); !t.Eof(); t.Next())
            EXPECT_EQ(t["NossoNumero"].AsString(),
                      outra->select("SELECT NossoNumero FROM " + docs + " WHERE CodDoctoInt = ?", {t["CodDoctoInt"].AsInteger()})
                          .rows.value(0).value(0).toString())
                << quando << ": document " << t["CodDoctoInt"].AsInteger();
    };
    comoNaPasta("refused");

    disco->Libera();
    aceita(*f);
    EXPECT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Aceita);
    comoNaPasta("accepted");
    EXPECT_EQ(le("CTAREC"), 2) << "each document once";
    EXPECT_EQ(le("CtaRecMv"), 2);
    EXPECT_EQ(le("(SELECT DISTINCT CodCli FROM CTAREC) AS t"), 2);
    EXPECT_EQ(le(docs + " WHERE CodDoctoIntF IS NULL"), 0);
    EXPECT_EQ(le("CTAREC r WHERE NOT EXISTS (SELECT 1 FROM " + docs +
                 " d WHERE d.CodDoctoIntF = r.CodDoctoInt AND d.NossoNumero = r.NossoNumero)"),
              0)
        << "each receivable its document's number";
    f->Close();
    f.reset();
    nadaPreso("UPDATE CTAREC SET Historico = 'OUTRA ESTACAO'");
}

INSTANTIATE_TEST_SUITE_P(
    Disco, AceiteDiscoCheio,
    ::testing::Values(CasoAceiteCheio{"FileLimit", teste::DiscoCheio::Modo::Limite},
                      CasoAceiteCheio{"SmallDisk", teste::DiscoCheio::Modo::Pequeno}),
    [](const ::testing::TestParamInfo<CasoAceiteCheio>& info) { return std::string(info.param.nome); });

INSTANTIATE_TEST_SUITE_P(
    Disco, CobrancaDiscoCheio,
    ::testing::Values(CasoEmissao{"ThenTheIssueAgain", teste::DiscoCheio::Modo::Limite, "retry"},
                      CasoEmissao{"ThenTheReceipts", teste::DiscoCheio::Modo::Limite, "receipts"},
                      CasoEmissao{"ThenTheReceiptsAndTheClose", teste::DiscoCheio::Modo::Limite, "close"},
                      CasoEmissao{"SmallDiskThenTheIssueAgain", teste::DiscoCheio::Modo::Pequeno, "retry"}),
    [](const ::testing::TestParamInfo<CasoEmissao>& info) { return std::string(info.param.nome); });

}  // namespace
