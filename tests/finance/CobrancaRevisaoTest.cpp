// The review page of a billing run on the user's route: items added by hand, and the PPRA instalment line of
// documents trimmed by hand or billed off their cycle, through the acceptance to what a second connection reads.
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "CobrancaFormFixture.h"
#include "RecusaEscrita.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/USearch.h"
#include "finance/UCobr.h"
#include "finance/UItCobr.h"
#include "platform/ui/DBEdit.h"

namespace {

using namespace construtores;
using common::u;
using finance::TFrmGerCobr;
using finance::TFrmItCobr;

class CobrancaRevisao : public CobrancaFormFixture {
protected:
    // The search over the exams and services answered with `codigo`.
    void escolheItem(int codigo) {
        modal.expect("FrmSearch", [this, codigo](ui::Form& busca) {
            EXPECT_TRUE(busca.Caption().endsWith(u("Itens da cobrança"))) << busca.Caption().toStdString();
            ASSERT_TRUE(sessao->Catalogos().TbExames.Locate("CodExame", {codigo}));
            ui::press(static_cast<common::TFrmSearch&>(busca).BtnOk);
        });
    }
    // The current document's line of `codigo` deleted with the items' "E&xcluir".
    void excluiLinha(TFrmGerCobr& f, int codCli, int codigo) {
        ASSERT_TRUE(f.TbCobr.Locate("CodCli", {codCli}));
        ASSERT_TRUE(f.TbItCobr.Locate("CodExame", {codigo}));
        messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
        ui::press(f.BtnExcluiItCobr);
    }
    int itensDe(TFrmGerCobr& f, int codCli) {
        EXPECT_TRUE(f.TbCobr.Locate("CodCli", {codCli}));
        return f.TbItCobr.RecordCount();
    }
    int abertas(int codCli) { return linhas(QString("CliPPRAP WHERE CodCli = %1 AND Status = '0'").arg(codCli)); }
};

// The items' "&Novo": a service of the catalogue at its price, its quantity typed; the document's total, its
// retention and the run's total follow. The same service again shows its line instead of adding one; another
// one cancelled leaves nothing. Accepted, the receivable carries the line as added by hand.
TEST_F(CobrancaRevisao, ANewItemOnTheReviewPage) {
    sessao->Banco().exec("UPDATE psystem SET PctISS = 5");
    const int c = cria({{"Nome", "ALFA"}, {"RetemISS", "0"}});
    const int audio = criaExame(sessao->Banco(), {{"Descricao", "AUDIOMETRIA"}, {"VlrExame", 20.0}});
    const int raioX = criaExame(sessao->Banco(), {{"Descricao", "RAIO X"}, {"VlrExame", 35.0}});
    auto f = abre();
    gera(*f, 1);
    EXPECT_EQ(f->TbCobr["VlrISS"].AsCurrency().toDouble(), 5.0);
    EXPECT_TRUE(f->BtnNovoItCobr->isEnabled());
    escolheItem(audio);
    modal.expect("FrmItCobr", [](ui::Form& d) {
        auto& i = static_cast<TFrmItCobr&>(d);
        EXPECT_EQ(i.Caption(), u("Vesk - Item - Incluindo Novo Registro"));
        EXPECT_EQ(i.EdDscExame->text(), "AUDIOMETRIA");
        EXPECT_EQ(i.DBEdVlrUnitario->text(), "20,00");
        EXPECT_EQ(i.DBEdQtde->text(), "1");
        digitaNoCampo(i.DBEdQtde, "2");
        EXPECT_EQ(i.EdVlrTotal->text(), "40,00");
        ui::press(i.BtnOk);
    });
    ui::press(f->BtnNovoItCobr);
    EXPECT_EQ(f->LbVlrCobr->text(), "140,00");
    EXPECT_EQ(f->TbCobr["VlrTotal"].AsCurrency().toDouble(), 140.0);
    EXPECT_EQ(f->TbCobr["VlrISS"].AsCurrency().toDouble(), 7.0);
    EXPECT_EQ(itensDe(*f, c), 2);
    // The same service: its line, left as it is.
    escolheItem(audio);
    modal.expect("FrmItCobr", [](ui::Form& d) {
        auto& i = static_cast<TFrmItCobr&>(d);
        EXPECT_EQ(i.DBEdQtde->text(), "2");
        ui::press(i.BtnCancelar);
    });
    ui::press(f->BtnNovoItCobr);
    // Another one, given up in the dialog: asked, and gone.
    escolheItem(raioX);
    modal.expect("FrmItCobr", [this](ui::Form& d) {
        messages.expectQuestion(true, u("SUPER, exitem informações sendo inseridas ou alteradas, caso saia agora "
                                        "perderá as mesmas. Deseja realmente sair ?"));
        ui::press(static_cast<TFrmItCobr&>(d).BtnCancelar);
    });
    ui::press(f->BtnNovoItCobr);
    // The search itself cancelled: nothing.
    modal.expect("FrmSearch", [](ui::Form& busca) { ui::press(static_cast<common::TFrmSearch&>(busca).BtnCancelar); });
    ui::press(f->BtnNovoItCobr);
    EXPECT_EQ(itensDe(*f, c), 2);
    EXPECT_EQ(f->LbVlrCobr->text(), "140,00");
    aceita(*f);
    EXPECT_FALSE(f->BtnNovoItCobr->isEnabled());
    EXPECT_EQ(valor("VlrTotal FROM CTAREC").toDouble(), 140.0);
    EXPECT_EQ(valor("VlrISS FROM CTAREC").toDouble(), 7.0);
    const QString linha = QString(" FROM CtaRecMv WHERE CodExame = %1").arg(audio);
    EXPECT_EQ(valor("Qtde" + linha).toInt(), 2);
    EXPECT_EQ(valor("VlrUnitario" + linha).toDouble(), 20.0);
    EXPECT_EQ(valor("TipoOrigem" + linha).toString(), "5");
    EXPECT_EQ(valor("Calcula" + linha).toString(), "0");
    EXPECT_EQ(linhas(QString("CtaRecMv WHERE CodExame = %1").arg(raioX)), 0);
    f->Close();
}

// A write of the run's item table the engine refuses moves no total: "&Confirma" refused twice leaves the
// document's total, its retention and the run's total as they were, and "C&ancelar" keeps nothing of the item; a
// refused delete lowers nothing. Once the table takes them, the totals move by the item, once.
TEST_F(CobrancaRevisao, ARefusedItemWriteMovesNoTotal) {
    sessao->Banco().exec("UPDATE psystem SET PctISS = 5");
    const int c = cria({{"Nome", "ALFA"}, {"RetemISS", "0"}});
    const int audio = criaExame(sessao->Banco(), {{"Descricao", "AUDIOMETRIA"}, {"VlrExame", 20.0}});
    auto f = abre();
    gera(*f, 1);
    const auto totais = [&] {
        EXPECT_TRUE(f->TbCobr.Locate("CodCli", {c}));
        return f->LbVlrCobr->text() + " " + f->TbCobr["VlrTotal"].AsCurrency().toString(2) + " " +
               f->TbCobr["VlrISS"].AsCurrency().toString(2);
    };
    const QString antes = totais();
    ASSERT_EQ(antes, "100,00 100,00 5,00");
    const QString itens = f->TbItCobr.TableName();
    teste::RecusaEscrita(sessao->Banco(), "recusa_item_cobr", "BEFORE INSERT", itens, "disco cheio");
    escolheItem(audio);
    modal.expect("FrmItCobr", [&](ui::Form& d) {
        auto& i = static_cast<TFrmItCobr&>(d);
        for (int vez = 0; vez < 2; ++vez) {
            messages.expectError();
            ui::press(i.BtnOk);
            EXPECT_EQ(f->LbVlrCobr->text(), "100,00") << vez;
            EXPECT_EQ(f->TbCobr["VlrTotal"].AsCurrency().toDouble(), 100.0) << vez;
            EXPECT_EQ(f->TbCobr["VlrISS"].AsCurrency().toDouble(), 5.0) << vez;
        }
        messages.expectQuestion(true);
        ui::press(i.BtnCancelar);
    });
    ui::press(f->BtnNovoItCobr);
    EXPECT_EQ(totais(), antes);
    EXPECT_EQ(itensDe(*f, c), 1);
    teste::RemoveRecusa(sessao->Banco(), "recusa_item_cobr");

    teste::RecusaEscrita(sessao->Banco(), "recusa_exclusao_cobr", "BEFORE DELETE", itens, "disco cheio");
    ASSERT_TRUE(f->TbItCobr.Locate("CodExame", {-10}));
    messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
    messages.expectError();
    ui::press(f->BtnExcluiItCobr);
    EXPECT_EQ(totais(), antes);
    EXPECT_EQ(f->TbCobr.State(), db::dsBrowse);
    EXPECT_EQ(itensDe(*f, c), 1);
    teste::RemoveRecusa(sessao->Banco(), "recusa_exclusao_cobr");

    escolheItem(audio);
    modal.expect("FrmItCobr", [](ui::Form& d) { ui::press(static_cast<TFrmItCobr&>(d).BtnOk); });
    ui::press(f->BtnNovoItCobr);
    EXPECT_EQ(totais(), "120,00 120,00 6,00");
    excluiLinha(*f, c, -10);
    EXPECT_EQ(totais(), "20,00 20,00 1,00");
    EXPECT_EQ(itensDe(*f, c), 1);
    f->Close();
}

// PPRA instalments due 10 February, March and April; the run of March (due 10 March). Only the instalment line
// the run worked out closes instalments on acceptance, and only those it summed (February and March): a document
// whose contract line was removed keeps it; a line deleted by hand, or deleted and typed back by hand, closes
// nothing; a quarterly contract off its cycle billing its PPRA apart monthly closes what its line summed.
TEST_F(CobrancaRevisao, ThePPRALineOfAnOffCycleOrHandTrimmedDocument) {
    if (linhas("EXAMES WHERE CodExame = -20") == 0)
        criaExame(sessao->Banco(), {{"CodExame", -20}, {"Descricao", "PPRA"}});
    const auto contrato = [&](const char* nome, const construtores::Campos& extra) {
        construtores::Campos campos{{"Nome", nome}, {"PPRA", "0"}, {"CobrPPRA", "2"}};
        campos.insert(extra);
        const int c = cria(campos);
        for (int m : {2, 3, 4})
            insere("CliPPRAP", {{"CodCli", c}, {"DtaVencimento", QDate(2026, m, 10)}, {"VlrDocto", 30.0}, {"Status", "0"}});
        return c;
    };
    const int semContrato = contrato("A SEM CONTRATO", {});
    const int apagada = contrato("B APAGADA", {});
    const int redigitada = contrato("C REDIGITADA", {});
    const int foraDoCiclo = contrato("D FORA DO CICLO", {{"TipoVencimento", "2"}, {"NMensalAdCobr", "0"},
                                                         {"DtaIniContrato", QDate(2025, 2, 10)}});
    insere("CliAdReg", {{"CodCli", foraDoCiclo}, {"DtaUltCobranca", QDate(2026, 2, 10)}});
    auto f = abre();
    gera(*f, 4);
    EXPECT_EQ(itensDe(*f, foraDoCiclo), 1) << "off its cycle only the PPRA billed apart";
    excluiLinha(*f, semContrato, -10);
    excluiLinha(*f, apagada, -20);
    excluiLinha(*f, redigitada, -20);
    escolheItem(-20);
    modal.expect("FrmItCobr", [](ui::Form& d) {
        auto& i = static_cast<TFrmItCobr&>(d);
        digitaNoCampo(i.DBEdVlrUnitario, "60,00");
        ui::press(i.BtnOk);
    });
    ui::press(f->BtnNovoItCobr);
    EXPECT_EQ(itensDe(*f, redigitada), 2);
    EXPECT_EQ(f->LbVlrCobr->text(), "380,00") << "A 60, B 100, C 160, D 60";
    aceita(*f);
    struct Caso {
        int codCli;
        int abertas;
        const char* porque;
    } casos[] = {{semContrato, 1, "contract line removed, PPRA line kept: February and March"},
                 {apagada, 3, "PPRA line deleted"},
                 {redigitada, 3, "a line typed by hand settles no instalment"},
                 {foraDoCiclo, 1, "off-cycle, billed apart: February and March"}};
    for (const Caso& k : casos)
        EXPECT_EQ(abertas(k.codCli), k.abertas) << k.porque;
    f->Close();
}

}  // namespace

namespace {

using namespace construtores;
using common::u;

class CobrancaRevisaoDocumento : public CobrancaFormFixture {};

// A document added with "&Novo" on the review page is classified as the run's own documents are: Personalização's
// account group, sub-account and cost centre, which its receivable keeps.
TEST_F(CobrancaRevisaoDocumento, ANewDocumentTakesThePlanOfTheRunsOwn) {
    criaGrupoConta(sessao->Banco(), "02", {}, {{"Descricao", "RECEITAS"}, {"TipoConta", "0"}});
    insere("ContaSub", {{"CodContaGrupo", "02"}, {"CodContaSub", "0201"}, {"Descricao", "EXAMES"}, {"Status", "0"}});
    insere("CentCust", {{"CodCentroCusto", 4}, {"Descricao", "OPERACIONAL"}, {"Status", "0"}});
    sessao->Banco().exec("UPDATE psystem SET CodContaGrupo = '02', CodContaSub = '0201', CodCentroCusto = 4");
    const int c = cria({{"Nome", "ALFA"}});
    const int exame = criaExame(sessao->Banco(), {{"Descricao", "AUDIOMETRIA"}, {"VlrExame", 20.0}});
    auto f = abre();
    gera(*f, 1);
    novoDocumento(*f, c, exame);
    for (f->TbCobr.First(); !f->TbCobr.Eof(); f->TbCobr.Next()) {
        const std::string parcela = f->TbCobr["Parcela"].AsString().toStdString();
        EXPECT_EQ(f->TbCobr["CodContaGrupo"].AsString(), "02") << parcela;
        EXPECT_EQ(f->TbCobr["CodContaSub"].AsString(), "0201") << parcela;
        EXPECT_EQ(f->TbCobr["CodCentroCusto"].AsInteger(), 4) << parcela;
    }
    aceita(*f);
    EXPECT_EQ(linhas("CTAREC WHERE Parcela = 'AD' AND CodContaGrupo = '02' AND CodContaSub = '0201' AND "
                     "CodCentroCusto = 4"),
              1);
    f->Close();
}

// A document whose delete the engine refuses stays whole: its items, its note, its total and the run's total
// as they were (they move only with the document's own delete), and accepted it bills them.
TEST_F(CobrancaRevisaoDocumento, ARefusedDocumentDeleteMovesNoTotal) {
    const int alfa = cria({{"Nome", "ALFA"}});
    cria({{"Nome", "BETA"}, {"VlrCobrado", 50.0}});
    auto f = abre();
    gera(*f, 2);
    f->TbCobr.First();
    const int doc = f->TbCobr["CodDoctoInt"].AsInteger();
    insere(f->TbCobrObs.TableName(), {{"CodDoctoInt", doc}, {"Obs", u("PAGAR NA RECEPÇÃO")}});
    f->TbCobrObs.Refresh();
    const QString docs = f->TbCobr.TableName();
    const auto doDocumento = [&](const QString& tabela) {
        return linhas(QString("%1 WHERE CodDoctoInt = %2").arg(tabela).arg(doc));
    };
    ASSERT_EQ(doDocumento(f->TbItCobr.TableName()), 1);
    teste::RecusaEscrita(sessao->Banco(), "recusa_doc_cobr", "BEFORE DELETE", docs, "disco cheio");
    f->TbCobr.First();
    messages.expectQuestion(true, perguntaExclusao("ALFA", "11/02/2026", "10/03/2026"));
    messages.expectError();
    ui::press(f->BtnExcluiCobr);
    EXPECT_EQ(f->VlrCobranca().toDouble(), 150.0);
    f->MostraTotais();
    EXPECT_EQ(f->LbVlrCobr->text(), "150,00");
    EXPECT_EQ(f->LbQtdeCobr->text(), "2");
    EXPECT_EQ(doDocumento(docs), 1);
    EXPECT_EQ(doDocumento(f->TbItCobr.TableName()), 1) << "its items stay with it";
    EXPECT_EQ(doDocumento(f->TbCobrObs.TableName()), 1) << "and its note";
    ASSERT_TRUE(f->TbCobr.Locate("CodDoctoInt", {doc}));
    EXPECT_EQ(f->TbItCobr.RecordCount(), 1) << "the review shows them";
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    teste::RemoveRecusa(sessao->Banco(), "recusa_doc_cobr");
    f->TbCobr.Last();
    messages.expectQuestion(true, perguntaExclusao("BETA", "11/02/2026", "10/03/2026"));
    ui::press(f->BtnExcluiCobr);
    EXPECT_EQ(f->LbQtdeCobr->text(), "1");
    EXPECT_EQ(f->LbVlrCobr->text(), f->TbCobr["VlrTotal"].AsCurrency().toString(2));
    aceita(*f);
    EXPECT_EQ(valor(QString("VlrTotal FROM CTAREC WHERE CodCli = %1").arg(alfa)).toDouble(), 100.0);
    EXPECT_EQ(linhas(QString("CtaRecMv m JOIN CTAREC r ON r.CodDoctoInt = m.CodDoctoInt WHERE r.CodCli = %1").arg(alfa)),
              1);
    EXPECT_EQ(linhas("CTAREC"), 1);
    f->Close();
}

// A generated document deleted on the review page, its run then given up with "&Cancelar" and generated again: the
// document is back whole and nothing of the delete is kept, so the month bills as before and nothing is given back.
// Deleted again and the run accepted: a second connection reads the month given back with its days and the company's
// bills moved past them, no title; a document added by hand and deleted asks the usual question and gives back nothing.
TEST_F(CobrancaRevisaoDocumento, ADeletedDocumentIsGivenBackOnlyByTheAcceptance) {
    const int alfa = cria({{"Nome", "ALFA"}});
    cria({{"Nome", "BETA"}, {"VlrCobrado", 50.0}});
    const int exame = criaExame(sessao->Banco(), {{"Descricao", "AUDIOMETRIA"}, {"VlrExame", 20.0}});
    auto f = abre();
    gera(*f, 2);
    ASSERT_TRUE(f->TbCobr.Locate("CodCli", {alfa}));
    messages.expectQuestion(true, perguntaExclusao("ALFA", "11/02/2026", "10/03/2026"));
    ui::press(f->BtnExcluiCobr);
    EXPECT_EQ(f->LbQtdeCobr->text(), "1");
    cancelaCobranca(*f);
    gera(*f, 2);
    EXPECT_EQ(f->LbQtdeCobr->text(), "2") << "generated again whole";
    EXPECT_EQ(f->LbVlrCobr->text(), "150,00");
    novoDocumento(*f, alfa, exame);
    messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
    ui::press(f->BtnExcluiCobr);  // the document added by hand, the current one
    ASSERT_TRUE(f->TbCobr.Locate("CodCli", {alfa}));
    messages.expectQuestion(true, perguntaExclusao("ALFA", "11/02/2026", "10/03/2026"));
    ui::press(f->BtnExcluiCobr);
    aceita(*f);
    f->Close();
    auto outro = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    // Each row read as "a|b|c", dates as the clerk reads them.
    const auto le = [&outro](const QString& sql, const QVariantList& params = {}) {
        QStringList r;
        for (const QVariantList& l : outro->select(sql, params).rows) {
            QStringList campos;
            for (const QVariant& v : l)
                campos << (v.toDate().isValid() ? v.toDate().toString("dd/MM/yyyy") : v.toString());
            r << campos.join('|');
        }
        return r;
    };
    EXPECT_EQ(le("SELECT CodCli, AnoMesCobranca, DtaIniPeriodo, DtaFimPeriodo, DtaIniValor, DtaFimValor FROM "
                 "CtaPeriodoDevolvido"),
              QStringList({QString("%1|202603|11/02/2026|09/03/2026|11/02/2026|10/03/2026").arg(alfa)}))
        << "ALFA's March given back, once";
    EXPECT_EQ(le("SELECT DtaFimCobranca, DtaFimValor FROM CtaCadeia WHERE CodCli = ?", {alfa}),
              QStringList({"09/03/2026|10/03/2026"}))
        << "no later month bills its days (run on its due date: the period up to the day before, the value to it)";
    EXPECT_EQ(outro->select("SELECT count(*) FROM CTAREC WHERE CodCli = ?", {alfa}).rows.value(0).value(0).toInt(), 0);
    EXPECT_EQ(outro->select("SELECT count(*) FROM CTAREC").rows.value(0).value(0).toInt(), 1) << "BETA's";
}

}  // namespace
