// A bank's return processed in the CNAB wizard while the disk fills as the run commits (a file-size limit, a small
// file system where one may be mounted, a server's full disk), alone or after the second título failed on an item
// held by another workstation: the clerk is told once that nothing was saved and that no título of the file was
// processed; the wizard shows no result and keeps the file, which stays in the bank's folder as it came. Once there
// is room another workstation reads every receivable as it was, nothing held, and the same file processed again is
// taken whole.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "CnabFixture.h"
#include "ComDiscoCheio.h"
#include "common/FormularioPorNome.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LinkLabel.h"

namespace {

using common::u;

struct CasoRetorno {
    const char* nome;
    teste::DiscoCheio::Modo modo;
    bool segundoPreso;  // an item of the second título held by another workstation: the run stops on it
};

void PrintTo(const CasoRetorno& c, std::ostream* os) { *os << c.nome; }

class CnabRetornoDiscoCheio : public teste::ComDiscoCheio<CnabFixture, CasoRetorno> {
protected:
    void SetUp() override {
        ComDiscoCheio::SetUp();
        if (IsSkipped())
            return;
        segundo = criaReceber(sessao->Banco(), {{"CodCli", 7}}, 2, "NOTA");
        disco->PreparaServidor(*outra, {"CTAREC", "CtaRecMv", "CtaRecOb", "CTAMOV", "CtaMovMv", "CtaMovOb"});
    }
    // What another workstation reads of the three receivables as the fixture left them.
    void comoEstavam() {
        EXPECT_EQ(le("CTAMOV"), 0);
        EXPECT_EQ(le("CtaMovMv"), 0);
        EXPECT_EQ(le("CtaMovOb"), 0);
        EXPECT_EQ(le(QString("CTAREC WHERE CodDoctoInt IN (%1, %2, %3) AND CodOcorrencia IS NULL")
                         .arg(cliente)
                         .arg(segundo)
                         .arg(prestadora)),
                  3);
        EXPECT_EQ(le(QString("CtaRecMv WHERE CodDoctoInt IN (%1, %2)").arg(cliente).arg(segundo)), 5);
        EXPECT_EQ(le(QString("CtaRecOb WHERE CodDoctoInt IN (%1, %2)").arg(cliente).arg(segundo)), 2);
    }

    int segundo = 0;
};

TEST_P(CnabRetornoDiscoCheio, ARefusedCommitProcessesNoTituloAndKeepsTheFile) {
    const QString pasta = pastaRetorno("341");
    const QString caminho = pasta + "/RET1003.Ret";
    const QByteArray bytes = retorno341({{QString::number(cliente), "12345678", "06", 15000},
                                         {QString::number(segundo), "00000077", "06", 10000},
                                         {QString::number(prestadora), "12345679", "02", 0}});
    gravaArquivo(caminho, bytes, QDate(2026, 3, 10));
    qint64 item = 0;
    if (GetParam().segundoPreso) {
        item = outra->select(QString("SELECT rowid FROM CtaRecMv WHERE CodDoctoInt = %1").arg(segundo))
                   .rows.first().first().toLongLong();
        outra->lockRow("CtaRecMv", item);
    }
    const auto confirma = sessao->ConfirmaTransacao;
    // The disk fills as the run commits.
    sessao->ConfirmaTransacao = [&](db::Connection& c) {
        disco->Enche();
        confirma(c);
    };
    const QString pergunta = u("SUPER, deseja realmente Processar este Arquivo de Retorno?");
    auto form = common::CriaFormulario(*sessao, "FrmGerCnab");
    auto& f = static_cast<finance::TFrmGerCnab&>(*form);
    form->SetCaption(u("Vesk - Retorno CNAB"));
    modal.expect("FrmGerCnab", [&](ui::Form&) {
        escolheArquivo(f);
        messages.expectQuestion(true, pergunta);
        messages.expectError();
        ui::press(f.BtnProcArquivo);
        const QString dito = messages.boxes().last().text;
        const QString descarte = u(" As alterações pendentes foram descartadas.\nNenhum título do arquivo de retorno "
                                   "foi processado.");
        EXPECT_TRUE(dito.endsWith(descarte) && disco->Recusa(dito.chopped(descarte.size()))) << dito.toStdString();
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
        sessao->ConfirmaTransacao = confirma;
        // No result: nothing of the file is shown processed, and the file stays chosen, as it came, in its folder.
        EXPECT_EQ(f.BtnProcArquivo->text(), u("&Processar Arquivo"));
        EXPECT_FALSE(f.DBGridRetorno->isVisibleTo(&f));
        EXPECT_FALSE(f.LbImprProtocArqRT->isVisibleTo(&f));
        EXPECT_EQ(f.EdArquivo->text(), caminho);
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{"RET1003.Ret"});
        EXPECT_EQ(lerArquivo(caminho), bytes);

        // Room again: with no one asking, the refused run is undone; another workstation reads every receivable as
        // it was, and nothing held.
        disco->Libera();
        EXPECT_TRUE(QTest::qWaitFor([&] { return le("_tx") == 0; }, 30000));
        if (item)
            outra->releaseRow("CtaRecMv", item);
        comoEstavam();
        nadaPreso("UPDATE CTAREC SET Historico = 'OUTRA ESTACAO'");

        // The same file again: taken whole.
        messages.expectQuestion(true, pergunta);
        messages.expectInfo(u("O arquivo retorno ") + caminho + u(" foi processado com sucesso"));
        ui::press(f.BtnProcArquivo);
        EXPECT_EQ(f.BtnProcArquivo->text(), u("&Novo Arquivo"));
        EXPECT_EQ(f.LbRodape->text(), u("Arquivo de remessa CNAB - 3 Registro(s)"));
        f.Close();
    });
    form->ShowModal();
    form.reset();
    EXPECT_EQ(le(QString("CTAMOV WHERE CodDoctoInt IN (%1, %2)").arg(cliente).arg(segundo)), 2);
    EXPECT_EQ(le(QString("CtaMovMv WHERE CodDoctoInt IN (%1, %2)").arg(cliente).arg(segundo)), 5);
    EXPECT_EQ(le(QString("CTAREC WHERE CodDoctoInt IN (%1, %2)").arg(cliente).arg(segundo)), 0);
    EXPECT_EQ(le(QString("CTAREC WHERE CodDoctoInt = %1 AND CodOcorrencia = '02'").arg(prestadora)), 1);
    EXPECT_EQ(le("_tx"), 0);
    EXPECT_EQ(le("_locks"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Disco, CnabRetornoDiscoCheio,
    ::testing::Values(CasoRetorno{"TheRunsCommit", teste::DiscoCheio::Modo::Limite, false},
                      CasoRetorno{"TheCommitOfTheFirstAfterTheSecondFailed", teste::DiscoCheio::Modo::Limite, true},
                      CasoRetorno{"SmallDiskTheRunsCommit", teste::DiscoCheio::Modo::Pequeno, false}),
    [](const ::testing::TestParamInfo<CasoRetorno>& info) { return std::string(info.param.nome); });

}  // namespace
