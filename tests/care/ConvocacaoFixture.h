#pragma once

// A company's planning, employees and exams for the convocation and the annual report: the head office plans
// the clinical exam (0) and an audiometry (5) for sector 10 / function 20 by age bands; workplace 1 plans the
// audiometry and a blood count (6) for sector 30 / function 40, where Bruno and the dismissed Carla keep an open
// sub-location; Diego has no occupation; Edu no admission date; Fabio no occupation start but the head office's
// sector and function. Company 2 has only an inactive workplace.
#include <QStringList>

#include <optional>

#include "../common/PrincFixture.h"
#include "Construtores.h"
#include "common/EngineHelpers.h"
#include "platform/db/Table.h"

class ConvocacaoFixture : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        auto& b = sessao->Banco();
        construtores::criaEmpresa(b, {{"CodCli", 1}, {"Nome", "ACME LTDA"}, {"TipoDocto", "1"},
                                      {"NroDocto", "11222333000181"}});
        construtores::criaEmpresa(b, {{"CodCli", 2}, {"Nome", "BETA SA"}});
        construtores::criaPosto(b, 1, {{"CodPosto", 1}, {"Nome", "Unidade Centro Norte Sul"}});
        construtores::criaPosto(b, 2, {{"CodPosto", 1}, {"Status", "1"}});
        insere("SETORES", {{"CodSetor", 10}, {"Descricao", "PRODUCAO"}});
        insere("SETORES", {{"CodSetor", 30}, {"Descricao", "MANUTENCAO"}});
        insere("FUNCOES", {{"CodFuncao", 20}, {"Descricao", "OPERADOR"}});
        insere("FUNCOES", {{"CodFuncao", 40}, {"Descricao", "MECANICO"}});
        b.exec("DELETE FROM EXAMES WHERE CodExame IN (0, 5, 6)");
        construtores::criaExame(b, {{"CodExame", 0}, {"Descricao", "EXAME CLINICO"}});
        construtores::criaExame(b, {{"CodExame", 5}, {"Descricao", "AUDIOMETRIA"}});
        construtores::criaExame(b, {{"CodExame", 6}, {"Descricao", "HEMOGRAMA"}});
        for (int cli : {1, 2}) {
            planeja(cli, 0, 10, 20, 0);
            planeja(cli, 0, 10, 20, 5);
            planeja(cli, 1, 30, 40, 5);
            planeja(cli, 1, 30, 40, 6);
        }
        funcionario(1, 1, "ANA", "1990-05-01", "2020-01-01", 10, 20, "2020-01-01");
        funcionario(1, 2, "BRUNO", "1980-05-01", "2019-01-01", 10, 20, "2019-01-01");
        funcionario(1, 3, "CARLA", "1985-05-01", "2018-01-01", 10, 20, "2018-01-01", "1");
        funcionario(1, 4, "DIEGO", "2000-05-01", "2025-11-01", {}, {}, {});
        funcionario(1, 5, "EDU", "1970-05-01", {}, 10, 20, "2021-01-01");
        funcionario(1, 6, "FABIO", "1995-05-01", "2024-01-01", 10, 20, {});
        funcionario(2, 7, "GIL", "1980-05-01", "2019-01-01", 10, 20, "2019-01-01");
        for (int f : {2, 3, 7})
            insere("FuncPos", {{"CodCli", f == 7 ? 2 : 1}, {"CodFunc", f}, {"CodPosto", 0}, {"CodSetor", 10},
                               {"CodFuncao", 20}, {"DtaInicio", f == 3 ? "2018-01-01" : "2019-01-01"},
                               {"CodPostoSub", 1}, {"CodSetorSub", 30}, {"CodFuncaoSub", 40},
                               {"DtaInicioSub", "2025-01-01"}});
        // Ana: her clinical exam a year ago; her audiometry never done (only "N" results).
        exame(1, 1, 1, 0, "2025-01-10", "O", "1", "4");
        exame(1, 1, 1, 5, "2025-01-10", "N", "1", "4");
        exame(1, 1, 2, 5, "2025-06-10", "N", "1", "4");
        // Bruno: an admission exam long ago, a report still owed for the audiometry.
        exame(1, 2, 3, 5, "2024-02-15", "A", "0", "1");
        exame(1, 2, 3, 0, "2025-12-01", "O", "1", "4");
    }

    void planeja(int cli, int posto, int setor, int funcao, int exame, const QString& tipo = "F", int aposAdm = 0) {
        insere("PEREXAMP", {{"CodCli", cli},       {"CodPosto", posto},     {"CodSetor", setor},   {"CodFuncao", funcao},
                            {"CodExame", exame},   {"Periodico", "S"},      {"Admissional", "S"},  {"TConvocacao", tipo},
                            {"LimInfIdade", 18},   {"RepLimInfMeses", 6},   {"LimInterIdade", 19}, {"RepInterMeses", 12},
                            {"LimSupIdade", 45},   {"RepSupMeses", 6},      {"RepAposAdmissao", aposAdm},
                            {"LimTempFuncao", 40}, {"RepLimInfTempFuncaoM", 24}, {"RepLimSupTempFuncaoM", 12}});
    }
    void funcionario(int cli, int cod, const QString& nome, const QVariant& nasc, const QVariant& adm, const QVariant& setor,
                     const QVariant& funcao, const QVariant& inicio, const QString& status = "0") {
        construtores::Campos c{{"CodFunc", cod}, {"Nome", nome}, {"DtaNasc", nasc}, {"DtaAdm", adm}, {"CodSetor", setor},
                               {"CodFuncao", funcao}, {"DtaInicio", inicio}, {"Status", status}, {"Sexo", cod % 2 ? "1" : "0"},
                               {"NroRG", QStringLiteral("RG%1").arg(cod)}};
        construtores::criaFuncionario(sessao->Banco(), cli, c);
    }
    void exame(int cli, int func, int atend, int codExame, const QString& data, const QString& resultado,
               const QString& deveLaudo, const QString& tipo, const QString& relAnual = "0", const QVariant& setor = 10) {
        auto& b = sessao->Banco();
        if (b.select("SELECT count(*) FROM ExameCli WHERE CodAtend = ?", {atend}).rows.at(0).at(0).toInt() == 0)
            insere("ExameCli", {{"CodCli", cli}, {"CodFunc", func}, {"CodAtend", atend}, {"CodSetor", setor},
                                {"TipoExVovezedezir", tipo}});
        insere("EXAMEASO", {{"CodCli", cli},           {"CodFunc", func},         {"CodAtend", atend},
                            {"CodExame", codExame},    {"DtaExame", data},        {"ResultExame", resultado},
                            {"DeveLaudo", deveLaudo},  {"TipoExVovezedezir", tipo}, {"RelAnual", relAnual}});
    }
    // The work table of `prefixo`, made as the window makes it.
    QString trabalho(const QString& prefixo) {
        if (!tabela_)
            tabela_.emplace(&sessao->DBVesk2008);
        nome_ = common::CriaTabelaTemporaria(*sessao, *tabela_, prefixo);
        return nome_;
    }
    void TearDown() override {
        if (sessao && tabela_)
            common::ApagaTabelaTemporaria(*tabela_, nome_);
        PrincFixture::TearDown();
    }
    // The rows of `cf_`, one text each: employee, exam, place, last exam, due date, interval, report owed, kind.
    QStringList linhasConvocacao(const QString& nome) {
        QStringList linhas;
        const auto r = sessao->Banco().select(
            "SELECT CodFunc, CodExame, CodPosto, DtaUltExame, DtaConvoca, Validade, DeveLaudo, Tipo FROM \"" + nome +
            "\" ORDER BY CodFunc, CodExame");
        for (const auto& l : r.rows) {
            QStringList campos;
            for (const QVariant& v : l)
                campos << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().left(10));
            linhas << campos.join('|');
        }
        return linhas;
    }

    std::optional<db::Table> tabela_;
    QString nome_;
};
