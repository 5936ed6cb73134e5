#pragma once

// The fixture company of PlanejamentoDados.h on a fresh data folder, with a supervisor logged in and a second
// one to confirm; the planning wizard is opened from the company form, as the user opens it.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

#include "PlanejamentoDados.h"
#include "PrincFixture.h"
#include "common/CadastroAcao.h"
#include "common/UConfirm.h"
#include "common/Utf8.h"
#include "planning/RegistraFormularios.h"
#include "planning/UPLPCMSO.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/ModalDriver.h"
#include "registers/RegistraFormularios.h"
#include "registers/UCliente.h"
#include "registers/regras/BlocoCadastros.h"

namespace planejamento_teste {

using common::u;
using construtores::Nivel;
using planning::TFrmPlanejPCMSO;

inline const QString PerguntaExcluir = QString::fromUtf8("SUPER, deseja realmente excluir ( Deletar ) este registro ?");

class PlanejamentoFixture : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        addUser(3, "CHEFE", "CHEFE1", "S");
        sessao->Banco().exec("UPDATE Usuarios SET Nome = Usuario");
        logAs("SUPER");
        registers::RegistraFormularios(sessao->Fabricas());
        planning::RegistraFormularios(sessao->Fabricas());
        PreencheEmpresa(sessao->Banco());
    }

protected:
    int conta(const QString& tabela, const QString& onde = {}, const QVariantList& valores = {}) {
        return sessao->Banco()
            .select("SELECT count(*) FROM " + tabela + (onde.isEmpty() ? QString() : " WHERE " + onde), valores)
            .rows.first()
            .first()
            .toInt();
    }
    QVariant valor(const QString& sql, const QVariantList& valores = {}) {
        const auto r = sessao->Banco().select(sql, valores).rows;
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    // The rows a statement reads, each its values joined by ':' ("-" for none).
    QStringList linhas(const QString& sql, const QVariantList& valores = {}) {
        QStringList r;
        for (const QVariantList& l : sessao->Banco().select(sql, valores).rows) {
            QStringList c;
            for (const QVariant& v : l)
                c << (v.isNull() ? QString("-") : v.toString());
            r << c.join(":");
        }
        return r;
    }
    // Rows of the planning under a key prefix, in every planning table.
    int linhasPlanejamento(int posto, int setor, int funcao = 0) {
        int n = 0;
        for (const char* t : {"SETORTRA", "STObs", "FUNCAOST", "STFCObs", "TRISCOP", "AGRISCOP", "CLIFONTG", "CLIMEIOP",
                              "CLIVIAPE", "EPIAG", "CLIACMET", "CliAcObs", "PEREXAMP"}) {
            if (funcao && (QString(t) == "SETORTRA" || QString(t) == "STObs"))
                continue;
            n += conta(t, "CodCli = ? AND CodPosto = ? AND CodSetor = ?" + QString(funcao ? " AND CodFuncao = ?" : ""),
                       funcao ? QVariantList{Empresa, posto, setor, funcao} : QVariantList{Empresa, posto, setor});
        }
        return n;
    }

    // The company form on company 1 with the wizard open, handed to `passo`; the test closes the wizard.
    void assistente(const std::function<void(TFrmPlanejPCMSO&)>& passo) {
        db::Table& cli = sessao->Cadastros().TbClientes;
        cli.Close();
        cli.Open();
        ASSERT_TRUE(cli.Locate("CodCli", {Empresa}));
        modal.expect("FrmClientes", [&](ui::Form& f) {
            auto& empresa = static_cast<registers::TFrmClientes&>(f);
            modal.expect("FrmPlanejPCMSO", [&](ui::Form& w) { passo(static_cast<TFrmPlanejPCMSO&>(w)); });
            ui::press(empresa.BtnAssistPlanej);
            ui::press(empresa.BtnCancelar);
        });
        common::CadastroAcao(*sessao, 22, common::CadastroEditar);
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
    }
    common::FormularioEmpresa::DadosPlanejamento planejamento(TFrmPlanejPCMSO& w) {
        return w.Contexto().Empresa().PlanejamentoEmpresa();
    }
    // The wizard on the sectors of the company (posto 0) or of a workplace.
    void vaiSetores(TFrmPlanejPCMSO& w, int posto) {
        ui::press(w.BtnProximo);
        ASSERT_EQ(w.PaginaAtiva(), TFrmPlanejPCMSO::PgPostoTra);
        if (posto) {
            w.RadioBtnPostoTra->click();
            ASSERT_TRUE(sessao->Cadastros().TbPostoTra.Locate("CodPosto", {posto}));
        }
        ui::press(w.BtnProximo);
        ASSERT_EQ(w.PaginaAtiva(), TFrmPlanejPCMSO::PgSetores);
        ASSERT_EQ(w.PostoPlanejado(), posto);
    }
    // Down to a level's page on the given rows (0: stop before that level).
    void vaiPara(TFrmPlanejPCMSO& w, int posto, int setor, int funcao = 0, int risco = 0, int agente = 0) {
        vaiSetores(w, posto);
        auto pl = planejamento(w);
        ASSERT_TRUE(pl.TbSetorTra.Locate("CodSetor", {setor}));
        if (!funcao)
            return;
        ui::press(w.BtnProximo);
        ASSERT_TRUE(pl.QryFuncaoST.Locate("CodFuncao", {funcao}));
        ui::press(w.BtnProximo);
        if (!risco)
            return;
        ASSERT_TRUE(pl.TbTRiscoP.Locate("CodRisco", {risco}));
        if (!agente)
            return;
        ui::press(w.BtnProximo);
        ASSERT_TRUE(pl.TbAgRiscoP.Locate("CodAgRisco", {agente}));
    }
    // The functions page of a sector of the place, with the function current in its grid ("&Editar" opens it).
    void vaiFuncoes(TFrmPlanejPCMSO& w, int posto, int setor, int funcao) {
        vaiPara(w, posto, setor);
        ui::press(w.BtnProximo);
        ASSERT_EQ(w.PaginaAtiva(), TFrmPlanejPCMSO::PgFuncao);
        ASSERT_TRUE(planejamento(w).QryFuncaoST.Locate("CodFuncao", {funcao}));
    }
    // A search the user confirms on the row of `tabela` whose `campo` is `valor`.
    void escolhe(db::Table& tabela, const QString& campo, const QVariant& valor) {
        modal.expect("FrmSearch", [&tabela, campo, valor](ui::Form& s) {
            EXPECT_TRUE(tabela.Locate(campo, {valor}));
            s.SetModalResult(ui::Form::mrOk);
        });
    }
    // Closes the wizard, cancelling: the leave question comes while the company has unsaved changes.
    void cancela(TFrmPlanejPCMSO& w, bool pendente) {
        if (pendente)
            messages.expectQuestion(true);
        ui::press(w.BtnCancela);
    }
    // Presses the page's "E&xcluir", answering its question.
    void exclui(TFrmPlanejPCMSO& w, int pagina, bool pergunta = true) {
        if (pergunta)
            messages.expectQuestion(true, PerguntaExcluir);
        ui::press(w.BtnExcluir[pagina]);
    }
    void confirma(const char* usuario = "CHEFE", const char* senha = "CHEFE1") {
        modal.expect("FrmConfirm", [=](ui::Form& form) {
            auto& c = static_cast<common::TFrmConfirm&>(form);
            c.EditUsuario->setText(usuario);
            c.EditSenha->setText(senha);
            ui::press(c.BtnConfirma);
            if (c.isVisible())
                ui::press(c.BtnCancelar);
        });
    }
};

}  // namespace planejamento_teste
