#pragma once
// A month generated on workstation A while workstation B's clerk changes a company through B's own company form:
// B's session with the register forms (and the CNAE the form's save requires of a company in use), B's company
// form driven as the clerk does, and A's acceptance refused for what B changed.
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <functional>

#include "CobrancaFormFixture.h"
#include "SegundaEstacao.h"

#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/ui/PageControl.h"
#include "registers/RegistraFormularios.h"
#include "registers/UCliente.h"
#include "registers/regras/BlocoCadastros.h"

class ContratoEmDuasEstacoes : public ComSegundaEstacao<CobrancaFormFixture> {
public:
    using ComSegundaEstacao<CobrancaFormFixture>::b;
    using ComSegundaEstacao<CobrancaFormFixture>::mensagensB;
    using ComSegundaEstacao<CobrancaFormFixture>::modalB;

    void SetUp() override {
        ComSegundaEstacao<CobrancaFormFixture>::SetUp();
        if (HasFatalFailure())
            return;
        registers::RegistraFormularios(b->Fabricas());
        // What the company form's save requires of a company in use.
        insere("CNAE", {{"CodCNAE", "86305"}, {"Descricao", "ATIVIDADE MEDICA"}});
    }

    // What an acceptance writes, as B reads it (the counters it moves among it).
    virtual QStringList escrito() = 0;

    // B's clerk: Empresas > the company `codCli` > "Editar", `passos` on page `pagina`, then "&Confirma".
    void naEmpresaB(int codCli, int pagina, const std::function<void(registers::TFrmClientes&)>& passos) {
        abreRegistroEm<registers::TFrmClientes>(*b, modalB, 22, "FrmClientes", b->Cadastros().TbClientes, "CodCli",
                                                codCli, [&](registers::TFrmClientes& f) {
                                                    f.PageCCliente->SetActivePageIndex(pagina);
                                                    passos(f);
                                                    ui::press(f.BtnOk);
                                                });
        EXPECT_EQ(modalB.pending(), 0);
        EXPECT_FALSE(b->DBConecDBVesk2.InTransaction());
    }

    // A's "&Aceitar Cobrança", Yes to its question, refused with `recusa`: the run stays to be generated again,
    // nothing written, no counter moved, no transaction left open.
    void aceiteRecusado(finance::TFrmGerCobr& f, const QString& recusa) {
        const QStringList antes = escrito();
        messages.expectQuestion(true, common::u("SUPER, esta operação irá gravar os Lançamentos no contas a receber. "
                                                "Aceita realmente essa cobrança ?"));
        messages.expectInfo(recusa);
        ui::press(f.BtnAceita);
        EXPECT_EQ(f.EstadoCobranca(), finance::TFrmGerCobr::Estado::Gerada) << "the run stays to be generated again";
        EXPECT_EQ(escrito(), antes) << "nothing written, no counter moved";
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    }
};
