// Opens a sample slip in the real preview, with the machine's printers, to look at it by hand (or under
// Xvfb): boleto_preview [bank code or case name of BoletosDosBancos.h, e.g. 001, 399, hsbc_399_sem_vencimento;
// 341 when absent] [documents folder]. The slip is the case's título 1, whose barcode and texts were worked by
// hand; bank 151, which has no barcode rule, is tried with título 1 of its account so that its refusal shows.
// Exits 1 with the library's message when the slip is refused, 2 for a bank without a sample.
#include <QApplication>
#include <QDir>

#include <cstdio>

#include "BoletosDosBancos.h"
#include "TitulosDeExemplo.h"
#include "banking/Erro.h"
#include "banking/RegistroTestes.h"
#include "banking/Titulo.h"
#include "banking/boleto/BoletoTitulo.h"
#include "banking/testing/cbCob999.h"
#include "platform/os/Clock.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "platform/ui/Context.h"
#include "platform/ui/MessageBoxes.h"

int main(int argc, char** argv) {
    banking::testes::RegistrarBancosDeTeste();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString banco = args.value(1, QStringLiteral("341"));
    const QString documentos = args.value(2, QDir::tempPath());
    banking::TcbTitulo titulo;
    if (const boletos::Caso* caso = boletos::CasoDe(banco)) {
        boletos::Preencher(titulo, *caso);
    } else if (banco == QLatin1String("151")) {
        exemplos::Titulo1(titulo, exemplos::NossaCaixa, QStringLiteral("123"));
    } else {
        std::fprintf(stderr, "no sample slip for bank %s\n", qPrintable(banco));
        return 2;
    }
    os::Clock relogio;
    ui::MessageBoxes mensagens;
    ui::Context contexto{mensagens};
    report::SystemPrinters impressoras;
    report::DialogPrintSetup configuracao;
    report::Printing impressao(impressoras, configuracao);
    try {
        banking::VisualizarBoleto(titulo, relogio, contexto, &impressao, documentos);
    } catch (const banking::Erro& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
        return 1;
    }
    return 0;
}
