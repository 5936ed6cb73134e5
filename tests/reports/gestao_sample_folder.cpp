// Fills a data folder (made by a first start of the program) with the management reports' companies, for
// walking the chooser's management reports and the company form's reports page in the real program (by hand or
// under Xvfb): companies 20-23 with billing days, contract kinds, employees, exams, leaves and attendances of
// February 2026, an engineering firm per employee (30) and one of a closed value (31).
#include "PastaAmostra.h"
#include "ReportsDados.h"

int main(int argc, char** argv) {
    return PreenchePastaAmostra(argc, argv, [](common::Sessao& sessao) {
        relatorios_teste::PreencheListas(sessao.Banco());
        relatorios_teste::PreencheGestao(sessao.Banco());
    });
}
