// Adds to a folder care_sample_folder filled what walking an employee's PPP in the real program needs: the planning
// describes OPERADOR's activities (with no CBO planned), the company's PPPs start at the admission, JOAO (100),
// admitted 01/01/2025, stays at FILIAL (3) since 01/02/2025, and POEIRA was removed there with its history up to
// 31/12/2026, an end typed in the future. Then: admit MARIA SEM OCUPACAO (101) at the desk and dismiss JOAO before
// that end, and read their PPPs (not a test).
#include <QDate>
#include <QVariant>

#include "PastaAmostra.h"
#include "common/Sessao.h"
#include "planning/regras/HistoricoPPP.h"
#include "platform/db/Database.h"

int main(int argc, char** argv) {
    return PreenchePastaAmostra(argc, argv, [](common::Sessao& sessao) {
        db::Database& b = sessao.Banco();
        b.insertRow("STFCObs", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "AtividadeCBO"},
                    {1, 0, 7, 9, "OPERA AS MAQUINAS DE CORTE E DOBRA"});
        b.exec("UPDATE CLIENTES SET DtaInicioPPP = '0' WHERE CodCli = 1");
        b.exec("UPDATE RISCOS SET TipoRisco = '1' WHERE CodRisco = 91");
        b.exec("UPDATE RISCOS SET TipoRisco = '2' WHERE CodRisco = 92");
        b.exec("UPDATE FUNCIONA SET DtaAdm = '2025-01-01' WHERE CodFunc = 100");
        b.exec("UPDATE FuncSTFC SET PreenchCBO = '1' WHERE CodFunc = 100");
        b.insertRow("FuncPos",
                    {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub", "CodSetorSub",
                     "CodFuncaoSub", "DtaInicioSub", "OcupASO", "ASO", "PPP"},
                    {1, 100, 0, 7, 9, QDate(2025, 1, 1), 3, 7, 9, QDate(2025, 2, 1), "1", "0", "0"});
        planning::SalvaHistoricoPPP(sessao, sessao.DBConecDBVesk, 1, 100, 3, 7, 9, QDate(2025, 2, 1), QDate(2026, 12, 31));
        b.exec("DELETE FROM AGRISCOP WHERE CodCli = 1 AND CodPosto = 3 AND CodRisco = 92");
    });
}
