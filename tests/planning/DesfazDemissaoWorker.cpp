// Another workstation whose clerk turns an employee's saved dismissal back with "Não" and leaves the form open:
//   desfaz_demissao_worker <program folder> <data folder> <documents folder> <company> <employee> <ready>
// opens the employee form as user SUPER on the same data folder (its day 10/03/2026, as the tests'), clicks "Não" on
// "Demitido", leaves the file <ready> behind and waits, the form in edit, until it is killed. A box or form nobody
// expected ends it with status 3 before <ready> is written.
#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <cstdlib>

#include "catalogs/RegistraFormularios.h"
#include "common/CadastroAcao.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ScriptedMessages.h"
#include "programa/ProgramSchema.h"
#include "registers/RegistraFormularios.h"
#include "registers/UFunciona.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

[[noreturn]] void inesperado(const QString& o) {
    std::fprintf(stderr, "unexpected: %s\n", qPrintable(o));
    std::_Exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 7)
        return 2;
    ui::ScriptedMessages mensagens{&inesperado};
    ui::ScriptedModal modal{&inesperado};
    ui::Context contexto{mensagens, &modal};
    os::Clock relogio{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    const os::Folders pastas{args.at(1), args.at(2), args.at(3)};
    try {
        common::Sessao sessao(contexto, relogio, pastas, programa::Programa());
        sessao.TbUsuarioConect.Open();
        if (!sessao.TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")}))
            return 4;
        registers::RegistraFormularios(sessao.Fabricas());
        catalogs::RegistraFormularios(sessao.Fabricas());
        db::Table& cli = sessao.Cadastros().TbClientes;
        cli.Open();
        if (!cli.Locate(QStringLiteral("CodCli"), {args.at(4).toInt()}))
            return 4;
        db::Table& fun = sessao.Cadastros().TbFunciona;
        fun.Open();
        if (!fun.Locate(QStringLiteral("CodFunc"), {args.at(5).toInt()}))
            return 4;
        modal.expect("FrmFunciona", [&](ui::Form& f) {
            auto& fa = static_cast<registers::TFrmFunciona&>(f);
            for (QAbstractButton* b : fa.RadioGDemitido->findChildren<QAbstractButton*>())
                if (b->text() == common::u("Não"))
                    b->click();
            if (!fun["DtaDem"].IsNull())
                std::_Exit(5);
            QFile pronto(args.at(6));
            if (!pronto.open(QIODevice::WriteOnly))
                std::_Exit(6);
            pronto.close();
            for (;;)
                QThread::msleep(50);
        });
        common::CadastroAcao(sessao, 24, common::CadastroEditar);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 7;
}
