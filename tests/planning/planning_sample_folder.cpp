// Fills a data folder (made by a first start of the program) with the planning tests' company: its own
// planning and an open and a closed workplace, each planned, with employees, covered exams and the PPRA's
// engineer, for walking the planning wizard and the PPRA dates in the real program (by hand or under Xvfb):
// "Empresas", company 1, "Planejamento Vovezedezir", "Assistente de Planejamento". The register also has a
// risk (7) and agent (2) the company does not plan yet, with their measures and exams; the contract and the
// risks keep a PPP and the planned agents are measured, so removing one writes the employees' history. Company
// 2 ("BETA D'ORO") has plannings of its own and sector 3 of the register ("SOLDA") a template, the sources of
// the planning copies and imports.
#include <QApplication>
#include <QDir>

#include <utility>

#include "CatalogosRiscoFixture.h"
#include "PlanejamentoDados.h"
#include "PlanejamentoFontesCopia.h"
#include "PlanejamentoFuncionarios.h"
#include "common/Sessao.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/MessageBoxes.h"
#include "programa/ProgramSchema.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (app.arguments().size() < 2)
        return 2;
    const QString dados = app.arguments().at(1);
    ui::MessageBoxes messages;
    ui::Context context{messages};
    os::Clock clock;
    // The program folder of the build (its installed defaults hold the protected tables' passwords).
    os::Folders folders{QCoreApplication::applicationDirPath() + "/../../src/app/", dados + "/", dados + "/../docs/"};
    QDir().mkpath(folders.documentsFolder);
    common::Sessao sessao(context, clock, folders, programa::Programa());
    planejamento_teste::PreencheEmpresa(sessao.Banco());
    planejamento_teste::PreencheEngenheiro(sessao.Banco());
    planejamento_teste::PreencheCatalogosRisco(sessao.Banco());
    planejamento_teste::PreencheEmpresaBeta(sessao.Banco());
    planejamento_teste::PreencheModeloSolda(sessao.Banco());
    planejamento_teste::PreencheFuncionariosMudanca(sessao.Banco());
    sessao.Banco().exec(QStringLiteral("UPDATE CLIENTES SET PPP = '0'"));
    sessao.Banco().exec(QStringLiteral("UPDATE RISCOS SET PPP = '0'"));
    sessao.Banco().exec(QStringLiteral("UPDATE AGRISCOP SET DtaInicio = ?, CodTec = 1, Intensidade1 = 80"),
                        {QDate(2025, 6, 1)});
    // The rows above were written with their codes: the counters go past them, as the forms would have left them.
    for (const auto& [campo, tabela] : {std::pair{"CodCli", "CLIENTES"}, std::pair{"CodFunc", "FUNCIONA"}, std::pair{"CodSetor", "SETORES"},
                                        std::pair{"CodFuncao", "FUNCOES"}})
        sessao.Banco().exec(QStringLiteral("UPDATE NroSeq SET Codigo = (SELECT MAX(%1) FROM %2) WHERE Campo = ?").arg(campo, tabela),
                            {QString::fromLatin1(campo)});
    return 0;
}
