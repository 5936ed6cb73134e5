// Opens a sample slip in the real preview, with the machine's printers, to look at it by hand (or under
// Xvfb): boleto_preview [bank: 341, 237, 104 or the stand-in 999] [documents folder]
#include <QApplication>
#include <QDir>

#include <cstdio>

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
    const exemplos::Conta teste{"999", "1234", "", "7654321", "0", "7654321", "0", "001"};
    const exemplos::Conta* conta = banco == "237" ? &exemplos::Bradesco
                                   : banco == "104" ? &exemplos::Caixa
                                   : banco == "999" ? &teste
                                                    : &exemplos::Itau;
    // Título 2: a company as payer, discount, interest and two instruction lines of its own.
    banking::TcbTitulo titulo;
    exemplos::Titulo2(titulo, *conta, QStringLiteral("1234"));
    titulo.DataProtesto = QDate(2026, 4, 30);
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
