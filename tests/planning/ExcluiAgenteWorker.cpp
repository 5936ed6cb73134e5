// Another workstation whose engineer deletes an agent in the planning wizard and leaves the change unsaved:
//   exclui_agente_worker <program folder> <data folder> <documents folder> <company> <sector> <function> <risk>
//                        <agent> <ready>
// opens the company form and its wizard as user SUPER on the same data folder (its day 10/03/2026, as the tests'),
// goes to the agents of the company's sector, function and risk, presses "E&xcluir" on the agent and answers "Sim"
// (nobody is read as exposed, so no history is asked), leaves the file <ready> behind and waits, the wizard's unit
// open, until it is killed. A box or form nobody expected ends it with status 3 before <ready> is written.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QPushButton>
#include <QThread>

#include <cstdio>
#include <cstdlib>

#include "catalogs/RegistraFormularios.h"
#include "common/CadastroAcao.h"
#include "common/FormulariosAbertos.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "planning/RegistraFormularios.h"
#include "planning/UPLPCMSO.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ScriptedMessages.h"
#include "programa/ProgramSchema.h"
#include "registers/RegistraFormularios.h"
#include "registers/UCliente.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

[[noreturn]] void inesperadoNoAssistente(const QString& o) {
    std::fprintf(stderr, "unexpected: %s\n", qPrintable(o));
    std::_Exit(3);
}

void localiza(db::DataSet& ds, const QString& campo, int valor) {
    if (!ds.Locate(campo, {valor}))
        std::_Exit(4);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 10)
        return 2;
    ui::ScriptedMessages mensagens{&inesperadoNoAssistente};
    ui::ScriptedModal modal{&inesperadoNoAssistente};
    ui::Context contexto{mensagens, &modal};
    os::Clock relogio{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    const os::Folders pastas{args.at(1), args.at(2), args.at(3)};
    const int setor = args.at(5).toInt(), funcao = args.at(6).toInt(), risco = args.at(7).toInt(),
              agente = args.at(8).toInt();
    try {
        common::Sessao sessao(contexto, relogio, pastas, programa::Programa());
        sessao.TbUsuarioConect.Open();
        if (!sessao.TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")}))
            return 4;
        registers::RegistraFormularios(sessao.Fabricas());
        planning::RegistraFormularios(sessao.Fabricas());
        catalogs::RegistraFormularios(sessao.Fabricas());
        db::Table& cli = sessao.Cadastros().TbClientes;
        cli.Open();
        localiza(cli, QStringLiteral("CodCli"), args.at(4).toInt());
        modal.expect("FrmClientes", [&](ui::Form& f) {
            auto& empresa = static_cast<registers::TFrmClientes&>(f);
            modal.expect("FrmPlanejPCMSO", [&](ui::Form& w) {
                auto& wb = static_cast<planning::TFrmPlanejPCMSO&>(w);
                auto pl = wb.Contexto().Empresa().PlanejamentoEmpresa();
                wb.BtnProximo->click();
                wb.BtnProximo->click();
                localiza(pl.TbSetorTra, QStringLiteral("CodSetor"), setor);
                wb.BtnProximo->click();
                localiza(pl.QryFuncaoST, QStringLiteral("CodFuncao"), funcao);
                wb.BtnProximo->click();
                localiza(pl.TbTRiscoP, QStringLiteral("CodRisco"), risco);
                wb.BtnProximo->click();
                if (wb.PaginaAtiva() != planning::TFrmPlanejPCMSO::PgAgRisco)
                    std::_Exit(5);
                localiza(pl.TbAgRiscoP, QStringLiteral("CodAgRisco"), agente);
                mensagens.expectQuestion(true, common::u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
                wb.BtnExcluir[planning::TFrmPlanejPCMSO::PgAgRisco]->click();
                if (mensagens.pending() != 0 || !sessao.DBConecDBVesk2.InTransaction())
                    std::_Exit(6);
                QFile pronto(args.at(9));
                if (!pronto.open(QIODevice::WriteOnly))
                    std::_Exit(7);
                pronto.close();
                for (;;)
                    QThread::msleep(50);
            });
            empresa.BtnAssistPlanej->click();
        });
        common::CadastroAcao(sessao, 22, common::CadastroEditar);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 8;
}
