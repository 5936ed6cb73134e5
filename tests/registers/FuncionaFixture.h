/*
 * Builds the fixture for the employee tests: it logs in user SUPER, registers the forms, and seeds
 * company 1 with employee 100, his occupation rows in FuncSTFC, a FuncPos row that ties the open
 * occupation to workplace 3, exposure and EPI history for both, and the planning for workplaces 0
 * and 3. SetUp runs the parent's setup first, then the inserts, and only then opens the client and
 * employee tables, so that they read the seeded rows with company 1 current. Tests open the
 * employee form through novo or edita, which set up the modal handlers before they fire the
 * register action, and check the database through valores and linhas.
 */
#pragma once

// The company of the employee tests: a planning at the head office (a sector and a function with other names, an
// agent of a PPP risk with an EPI) and at workplace 3, and an employee with two ended occupations and an open one
// with a sub-location at workplace 3 and its exposure history.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

#include "PrincFixture.h"
#include "common/CadastroAcao.h"
#include "common/UChecdoc.h"
#include "common/Utf8.h"
#include "platform/ui/MaskEdit.h"
#include "registers/RegistraFormularios.h"
#include "registers/UFunciona.h"
#include "registers/regras/BlocoCadastros.h"


using common::u;
using registers::TFrmFunciona;

class Funciona : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        registers::RegistraFormularios(sessao->Fabricas());
        auto& b = sessao->Banco();
        // Puts the CodFunc sequence at 500, well above the seeded employee 100.
        b.exec("UPDATE NroSeq SET Codigo = 500 WHERE Campo = 'CodFunc'");
        // Company 1 carries a document, a phone and a PPP flag; company 2 has only a name and a
        // status.
        b.insertRow("CLIENTES", {"CodCli", "Nome", "NroDocto", "TipoDocto", "Fone", "Status", "PPP"},
                    {1, "ACME LTDA", "11222333000181", "1", "1133334444", "0", "0"});
        b.insertRow("CLIENTES", {"CodCli", "Nome", "Status"}, {2, "OUTRA", "0"});
        b.insertRow("SETORES", {"CodSetor", "Descricao", "Status"}, {7, "PRODUCAO", "0"});
        b.insertRow("FUNCOES", {"CodFuncao", "Descricao", "Status"}, {9, "OPERADOR", "0"});
        // An employee with two ended occupations and an open one with a sub-location and its history.
        b.insertRow("FUNCIONA",
                    {"CodCli", "CodFunc", "Nome", "NroRG", "Status", "DtaNasc", "CodSetor", "CodFuncao", "DtaInicio",
                     "Afastado", "Cobrar"},
                    {1, 100, "JOAO", "123", "0", QDate(1980, 5, 20), 7, 9, QDate(2025, 1, 1), "1", "0"});
        // FuncAd holds the companion row for employee 100, keyed the same way as FUNCIONA.
        b.insertRow("FuncAd", {"CodCli", "CodFunc", "Deficiencia"}, {1, 100, "0"});
        const std::tuple<QDate, QDate> ocupacoes[] = {{QDate(2024, 1, 1), QDate(2024, 6, 30)},
                                                      {QDate(2024, 7, 1), QDate(2024, 12, 31)},
                                                      {QDate(2025, 1, 1), QDate()}};
        for (const auto& [ini, fim] : ocupacoes)
            b.insertRow("FuncSTFC", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "DtaFinal"},
                        {1, 100, 0, 7, 9, ini, fim.isValid() ? QVariant(fim) : QVariant()});
        // Key of the open occupation: company 1, employee 100, workplace 0, sector 7, function 9,
        // start 01/01/2025. Every history row below starts with it or with `sub`.
        const QVariantList chave{1, 100, 0, 7, 9, QDate(2025, 1, 1)};
        const QStringList campos{"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio"};
        b.insertRow("FuncPos",
                    campos + QStringList{"CodPostoSub", "CodSetorSub", "CodFuncaoSub", "DtaInicioSub", "PPP"},
                    chave + QVariantList{3, 7, 9, QDate(2025, 2, 1), "0"});
        // Same shape as `chave`, but with workplace 3 and the stay's start 01/02/2025, so the
        // sub-location's history is keyed by its own stay.
        const QVariantList sub{1, 100, 3, 7, 9, QDate(2025, 2, 1)};
        // The occupation's exposure already ended on 30/06/2025; the sub-location's began a month after it.
        for (const auto& [k, inicioAg] : {std::pair{chave, QDate(2025, 1, 1)}, std::pair{sub, QDate(2025, 3, 1)}}) {
            // Risk 91, agent 1 and the shared end 30/06/2025 go to HFUNSTFC, and HEPIAG adds EPI
            // 5.
            b.insertRow("HFUNSTFC", campos + QStringList{"CodRisco", "CodAgRisco", "DtaInicioAg", "DtaFinal"},
                        k + QVariantList{91, 1, inicioAg, QDate(2025, 6, 30)});
            b.insertRow("HEPIAG", campos + QStringList{"CodRisco", "CodAgRisco", "DtaInicioAg", "DtaFinal", "CodEPI"},
                        k + QVariantList{91, 1, inicioAg, QDate(2025, 6, 30), 5});
        }
        b.insertRow("HRASTFC", campos + QStringList{"Atividades"}, chave + QVariantList{"OPERA"});
        // The planning.
        b.insertRow("SETORTRA", {"CodCli", "CodPosto", "CodSetor", "Status"}, {1, 0, 7, "0"});
        // Sector 8 is planned at the head office with no other name and no function, which gives
        // the planning a second sector.
        b.insertRow("SETORES", {"CodSetor", "Descricao", "Status"}, {8, "EXPEDICAO", "0"});
        b.insertRow("SETORTRA", {"CodCli", "CodPosto", "CodSetor", "Status"}, {1, 0, 8, "0"});
        b.insertRow("SetorTNo", {"CodCli", "CodPosto", "CodSetor", "Descricao"}, {1, 0, 7, "LINHA"});
        b.insertRow("FUNCAOST", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodCBO", "Status"},
                    {1, 0, 7, 9, "782510", "0"});
        b.insertRow("FuncaoNo", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "Descricao"}, {1, 0, 7, 9, "MAQUINISTA"});
        b.insertRow("STFCObs", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "AtividadeCBO"},
                    {1, 0, 7, 9, "OPERA MAQUINAS"});
        b.insertRow("CBO", {"CodCBO", "Nom_Ocup"}, {"782510", "Operador de maquinas"});
        // The two risks differ in the PPP flag: 91 has "0" and 92 has "1".
        b.insertRow("RISCOS", {"CodRisco", "Descricao", "PPP"}, {91, "FISICO", "0"});
        b.insertRow("RISCOS", {"CodRisco", "Descricao", "PPP"}, {92, "QUIMICO", "1"});
        b.insertRow("AGRISCOS", {"CodRisco", "CodAgRisco", "Descricao"}, {91, 1, "RUIDO"});
        b.insertRow("AGRISCOS", {"CodRisco", "CodAgRisco", "Descricao"}, {92, 2, "POEIRA"});
        b.insertRow("PostoTra", {"CodCli", "CodPosto", "Nome", "PPP"}, {1, 3, "FILIAL", "0"});
        // The same plan goes to workplace 0 and workplace 3: agent 91/1 with its survey data from
        // 01/03/2024, agent 92/2 with its keys only, and EPI 6 on 91/1.
        for (int posto : {0, 3}) {
            b.insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio",
                                     "TipoMedicao", "TipoExposicao", "Nocivo"},
                        {1, posto, 7, 9, 91, 1, QDate(2024, 3, 1), "0", "1", "0"});
            b.insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco"},
                        {1, posto, 7, 9, 92, 2});
            b.insertRow("EPIAG", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "CodEPI",
                                  "EficazEPI"},
                        {1, posto, 7, 9, 91, 1, 6, "0"});
        }
        // TbClientes must be positioned on company 1 before TbFunciona opens. If the Locate fails,
        // the ASSERT leaves SetUp early and the employee table stays closed.
        sessao->Cadastros().TbClientes.Open();
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {1}));
        sessao->Cadastros().TbFunciona.Open();
    }
    // The rows a statement reads, each its values joined by '|' ("-" for none).
    QStringList valores(const QString& sql) {
        QStringList r;
        for (const QVariantList& l : sessao->Banco().select(sql).rows) {
            QStringList c;
            for (const QVariant& v : l)
                c << (v.isNull() ? QStringLiteral("-") : v.toString());
            r << c.join('|');
        }
        return r;
    }
    // The argument is pasted after "SELECT count(*) FROM ", so callers pass a table, optionally
    // with a WHERE clause; linhas("CAT") counts every CAT row. The first column of the first row
    // is the count.
    int linhas(const QString& sql, const QVariantList& params = {}) {
        return sessao->Banco().select("SELECT count(*) FROM " + sql, params).rows.first().first().toInt();
    }
    // "Novo": the RG dialog, then the form given to `passo`.
    void novo(const QString& rg, const std::function<void(TFrmFunciona&)>& passo) {
        // The document dialog's handler copies rg; the employee form's handler uses passo by
        // reference, and passo lives only for the length of this call.
        modal.expect("FrmChecdoc", [=](ui::Form& f) {
            auto& d = static_cast<common::TFrmChecdoc&>(f);
            d.MaskEdNroDocto->SetText(rg);
            ui::press(d.BtnOk);
        });
        modal.expect("FrmFunciona", [&](ui::Form& f) { passo(static_cast<TFrmFunciona&>(f)); });
        // With CadastroNovo, the action brings up the dialogs that the two handlers above answer.
        common::CadastroAcao(*sessao, 24, common::CadastroNovo);
    }
    // "Editar" on an employee of the company shown.
    void edita(int codFunc, const std::function<void(TFrmFunciona&)>& passo) {
        // Locate searches the already open TbFunciona; if the employee isn't there, the test stops
        // before any form opens.
        ASSERT_TRUE(sessao->Cadastros().TbFunciona.Locate("CodFunc", {codFunc}));
        modal.expect("FrmFunciona", [&](ui::Form& f) { passo(static_cast<TFrmFunciona&>(f)); });
        common::CadastroAcao(*sessao, 24, common::CadastroEditar);
    }
    // Tests call Refresh on this table after writing rows directly, so that the form sees them.
    db::Table& fun() { return sessao->Cadastros().TbFunciona; }
};
