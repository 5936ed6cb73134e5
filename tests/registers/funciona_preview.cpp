// Opens the employee form on a small sample folder through the register procedure, for looking at it by hand or
// under Xvfb: funciona_preview [edita|novo|transfere]
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "common/CadastroAcao.h"
#include "common/EngineHelpers.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/MessageBoxes.h"
#include "registers/RegistraFormularios.h"
#include "registers/UTranfFunc.h"
#include "registers/regras/BlocoCadastros.h"
#include "programa/ProgramSchema.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The mode is the first argument, "edita" by default. Only "novo" opens a new record; every
    // other word, "transfere" included, ends by editing.
    const QString modo = app.arguments().value(1, QStringLiteral("edita"));
    QTemporaryDir dir;
    ui::MessageBoxes messages;
    ui::Context context{messages};
    os::Clock clock;
    os::Folders folders{dir.path() + "/p/", dir.path() + "/d/", dir.path() + "/docs/"};
    QDir().mkpath(folders.dataFolder);
    QDir().mkpath(folders.documentsFolder);
    common::Sessao sessao(context, clock, folders, programa::Programa());
    // Factories are registered before any form or register call can need them.
    registers::RegistraFormularios(sessao.Fabricas());
    auto& b = sessao.Banco();
    b.insertRow("Usuarios", {"CodUsuario", "Usuario", "TipoUsuario", "Status"}, {1, "SUPER", "S", "N"});
    b.insertRow("CLIENTES", {"CodCli", "Nome", "NroDocto", "TipoDocto", "Fone", "Status", "PPP"},
                {1, "METALURGICA EXEMPLO LTDA", "11222333000181", "1", "1933334444", "0", "0"});
    // Sector 7 and function 9 are catalogued, then placed at workplace 0 of company 1, with CBO
    // 782510, whose CBO row follows.
    b.insertRow("SETORES", {"CodSetor", "Descricao", "Status"}, {7, "PRODUCAO", "0"});
    b.insertRow("FUNCOES", {"CodFuncao", "Descricao", "Status"}, {9, "OPERADOR DE MAQUINAS", "0"});
    b.insertRow("SETORTRA", {"CodCli", "CodPosto", "CodSetor", "Status"}, {1, 0, 7, "0"});
    b.insertRow("FUNCAOST", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodCBO", "Status"},
                {1, 0, 7, 9, "782510", "0"});
    b.insertRow("CBO", {"CodCBO", "Nom_Ocup"}, {"782510", "Operador de maquinas"});
    // Every employee date is relative to today, so the sample keeps the same shape on any run day.
    const QDate hoje = clock.today();
    // Employee 100 was admitted three years ago and has held its current sector and function since
    // one year ago.
    b.insertRow("FUNCIONA",
                {"CodCli", "CodFunc", "Nome", "NroRG", "Status", "DtaNasc", "DtaAdm", "CodSetor", "CodFuncao",
                 "DtaInicio", "Afastado", "Cobrar", "Sexo", "EstCivil", "NIT", "DtaCad", "CodAtendente"},
                {1, 100, "JOAO DA SILVA", "123456789", "0", QDate(1980, 5, 20), hoje.addYears(-3), 7, 9,
                 hoje.addYears(-1), "0", "0", "0", "1", "12345678901", hoje.addYears(-3), 1});
    b.insertRow("FuncAd", {"CodCli", "CodFunc", "Deficiencia", "RGOrgaoExp", "RGUF"}, {1, 100, "0", "SSP", "SP"});
    // Two history rows: the first runs from admission to the day before the second starts, and the
    // second is open.
    b.insertRow("FuncSTFC", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "DtaFinal", "GFIP",
                             "DtaCad"},
                {1, 100, 0, 7, 9, hoje.addYears(-3), hoje.addYears(-1).addDays(-1), "00", hoje.addYears(-3)});
    b.insertRow("FuncSTFC", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "GFIP", "DtaCad"},
                {1, 100, 0, 7, 9, hoje.addYears(-1), "00", hoje.addYears(-1)});
    // The user, company 1 and employee 100 are made current before either register path reads
    // them.
    sessao.TbUsuarioConect.Open();
    sessao.TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")});
    sessao.Cadastros().TbClientes.Open();
    sessao.Cadastros().TbClientes.Locate(QStringLiteral("CodCli"), {1});
    sessao.Cadastros().TbFunciona.Open();
    sessao.Cadastros().TbFunciona.Locate(QStringLiteral("CodFunc"), {100});
    // Any exception from the forms or the register is swallowed, and the program still returns 0.
    try {
        if (modo == QLatin1String("transfere")) {
            // The company form's selection of two employees, the second one without its clinical record.
            b.insertRow("CLIENTES", {"CodCli", "Nome", "Status"}, {2, "COMERCIO DESTINO LTDA", "0"});
            b.insertRow("SETORTRA", {"CodCli", "CodPosto", "CodSetor", "Status"}, {2, 0, 7, "0"});
            b.insertRow("FUNCAOST", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "Status"}, {2, 0, 7, 9, "0"});
            // Employee 101 has no FuncAd or FuncSTFC rows, unlike employee 100.
            b.insertRow("FUNCIONA", {"CodCli", "CodFunc", "Nome", "NroRG", "Status", "DtaAdm"},
                        {1, 101, "MARIA SOUZA", "987654", "0", hoje.addYears(-2)});
            sessao.Cadastros().TbFunciona.Refresh();
            db::Table selecao(&sessao.DBConecDBVesk);
            // CriaTabelaTemporaria makes a temporary table with prefix "tf_", bound to selecao,
            // and returns its name, which the selection rows are inserted into.
            QString nome = common::CriaTabelaTemporaria(sessao, selecao, QStringLiteral("tf_"));
            // Employee 100 carries its origin sector and function; employee 101 only its key.
            b.insertRow(nome, {"CodCli", "CodFunc", "CodSetorOri", "CodFuncaoOri", "Prontuario"}, {1, 100, 7, 9, "0"});
            b.insertRow(nome, {"CodCli", "CodFunc", "Prontuario"}, {1, 101, "1"});
            {
                // The form is scoped so it is destroyed before its temporary table is dropped.
                auto form = ui::Form::create<registers::TFrmTransfFunciona>(context, sessao, nome);
                form->ShowModal();
            }
            common::ApagaTabelaTemporaria(selecao, nome);
            // Then the employee at its new company, its history through "Histórico Transferência".
            sessao.Cadastros().TbClientes.Locate(QStringLiteral("CodCli"), {2});
            sessao.Cadastros().TbFunciona.Refresh();
        }
        // Code 24 runs in new-record mode only for "novo", otherwise in edit mode.
        common::CadastroAcao(sessao, 24, modo == QLatin1String("novo") ? common::CadastroNovo : common::CadastroEditar);
    } catch (...) {
    }
    return 0;
}
