// Completes a data folder filled by the planning sample program (planning_sample_folder) with the signers of
// the planning documents, for walking the PPRA, its annexes and the PCMSO in the real program (by hand or under
// Xvfb): the company's engineer row names its firm and two technicians, each with a registration, and the open
// workplace (1) has its own responsibles row. The company and the open workplace get their PCMSO period, and the
// company a coordinating doctor (a user with a registration, who signs nothing), so the PCMSO prints too.
#include <QDate>

#include "PastaAmostra.h"
#include "platform/db/Database.h"

int main(int argc, char** argv) {
    return PreenchePastaAmostra(argc, argv, [](common::Sessao& sessao) {
        db::Database& b = sessao.Banco();
        b.exec(QStringLiteral("UPDATE CliEngen SET CodFor = 10, CodTec1PPRA = 2, CodTec2PPRA = 3 WHERE CodCli = 1"));
        b.exec(QStringLiteral("UPDATE Engenh SET RCC = 'CREA 5060', TipoEngenh = '0' WHERE CodFor = 10 AND CodEngenh = 1"));
        b.insertRow(QStringLiteral("Engenh"), {"CodFor", "CodEngenh", "Nome", "RCC", "TipoEngenh"},
                    {10, 2, "PEDRO TECNICO", "MTB 111", "1"});
        b.insertRow(QStringLiteral("Engenh"), {"CodFor", "CodEngenh", "Nome", "RCC", "TipoEngenh"},
                    {10, 3, "ANA TECNICA", "MTB 222", "1"});
        b.insertRow(QStringLiteral("PosEngRe"), {"CodCli", "CodPosto", "CodFor", "CodEngenh", "DtaInicio", "CodTec1PPRA"},
                    {1, 1, 10, 1, QDate(2026, 1, 5), 3});
        const QVariantList pcmso{QDate(2026, 1, 10), QDate(2027, 1, 10)};
        b.exec(QStringLiteral("UPDATE CliAdAdm SET DtaPCMSO = ?, DtaValPCMSO = ? WHERE CodCli = 1"), pcmso);
        b.exec(QStringLiteral("UPDATE PostoTra SET DtaPCMSO = ?, DtaValPCMSO = ? WHERE CodCli = 1 AND CodPosto = 1"),
               pcmso);
        b.insertRow(QStringLiteral("Usuarios"), {"CodUsuario", "Usuario", "Tratamento", "Nome", "Status", "TipoUsuario",
                                                 "MedCoord", "RCC", "Assinatura"},
                    {50, "CARLOS", "Dr.", "CARLOS MEDICO", "N", "M", "S", "12345", "1"});
        b.exec(QStringLiteral("UPDATE Clientes SET CodMedCoord = 50 WHERE CodCli = 1"));
    });
}
