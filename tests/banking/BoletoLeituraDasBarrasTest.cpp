// The printed slip scans: its PDF rendered at 300 dpi (pdftoppm) and read by a barcode reader (zbarimg) gives
// back the 44 digits of the título's code, for the stand-in bank and each real bank. Skipped, never passed,
// on a machine without the two tools (poppler-utils, zbar-tools).
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "BancosDeTeste.h"
#include "BoletosDosBancos.h"
#include "banking/boleto/BoletoTitulo.h"
#include "banking/boleto/cbBoleto7.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"

using namespace banking;

namespace {

class LeituraDasBarras : public testing::TestWithParam<boletos::Caso> {};

TEST_P(LeituraDasBarras, PdfA300DpiLidoComoOs44Digitos) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (pdftoppm.isEmpty() || zbarimg.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) or zbarimg (zbar-tools) is not installed";

    const boletos::Caso& c = GetParam();
    TcbTitulo t;
    boletos::Preencher(t, c);
    const auto relogio = boletos::RelogioFixo();
    TBoleto boleto(*relogio);
    PrepararBoleto(t, boleto);
    const report::Pages paginas = boleto.Prepare();

    // VESK_REPORT_REVIEW_DIR keeps the PDF and the scanned page there, to look at them.
    QTemporaryDir temporaria;
    const QString revisao = qEnvironmentVariable("VESK_REPORT_REVIEW_DIR");
    const QDir pasta(revisao.isEmpty() ? temporaria.path() : revisao);
    const QString nome = QString::fromLatin1(c.nome);
    const QString pdf = pasta.filePath(nome + QStringLiteral(".pdf"));
    report::savePdf(paginas, pdf);
    bool ok = false;
    QString erro;
    boletos::Executar(pdftoppm, {"-r", "300", "-gray", "-png", "-singlefile", pdf, pasta.filePath(nome)}, ok, &erro);
    ASSERT_TRUE(ok) << erro.toStdString();
    const QString lido =
        boletos::Executar(zbarimg, {"--quiet", "--raw", "-Sdisable", "-Si25.enable", pasta.filePath(nome + QStringLiteral(".png"))}, ok, &erro);
    ASSERT_TRUE(ok) << "zbarimg found no barcode: " << erro.toStdString();
    // One barcode on the page, read as the code the bank's rules give.
    EXPECT_EQ(lido.trimmed().toStdString(), c.codigoBarra);
}

INSTANTIATE_TEST_SUITE_P(Bancos, LeituraDasBarras, testing::ValuesIn(boletos::Casos),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
