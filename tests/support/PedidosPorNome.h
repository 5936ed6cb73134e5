#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "common/FabricasFormularios.h"
#include "common/NovDtaPlanej.h"
#include "common/Sessao.h"
#include "common/SetorRi.h"
#include "platform/ui/Form.h"

// Stands in for the forms and reports of other subsystems that a form under test opens by name, in a session that
// registers only what the test needs. Each records that it was asked: a report with the caller's options, making
// nothing; a form is an empty window of that name (the test expects it modally and gives it up with `Desiste`), which
// also takes what the planning date dialog and the sector risks dialog are handed (the date dialog's rows are kept) and
// leaves them unconfirmed.
class PedidosPorNome {
public:
    PedidosPorNome& Relatorio(common::FabricasFormularios& fabricas, const QString& nome) {
        fabricas.RegistraDocumento(nome, [this, nome](common::Sessao&, const common::OpcoesRelatorio& o) {
            nomes_ << nome;
            opcoes_.push_back(o);
        });
        return *this;
    }
    PedidosPorNome& Relatorios(common::FabricasFormularios& fabricas, const QStringList& nomes) {
        for (const QString& nome : nomes)
            Relatorio(fabricas, nome);
        return *this;
    }
    PedidosPorNome& Formulario(common::FabricasFormularios& fabricas, const QString& nome) {
        fabricas.Registra(nome, [this, nome](common::Sessao& s) -> std::unique_ptr<ui::Form> {
            nomes_ << nome;
            return ui::Form::create<Vazio>(s.Contexto(), nome, datas_);
        });
        return *this;
    }
    // The modal step that closes a stand-in form as the user's cancel.
    static void Desiste(ui::Form& f) { f.SetModalResult(ui::Form::mrCancel); }

    // The names asked, in order; the options of the reports, in order; the date dialog's rows, as it took them.
    const QStringList& Nomes() const { return nomes_; }
    const std::vector<common::OpcoesRelatorio>& Opcoes() const { return opcoes_; }
    const std::vector<common::NovDtaPlanej>& Datas() const { return datas_; }
    void Limpa() {
        nomes_.clear();
        opcoes_.clear();
        datas_.clear();
    }

private:
    class Vazio : public ui::Form, public common::DialogoNovDtaPlanej, public common::DialogoSetorRi {
    public:
        Vazio(ui::Context& c, const QString& nome, std::vector<common::NovDtaPlanej>& datas)
            : ui::Form(c, nome), datas_(datas) {}
        void Configura(const common::NovDtaPlanej& dados) override { datas_.push_back(dados); }
        bool Confirmado() const override { return false; }
        void Configura(db::Table&, int) override {}

    private:
        std::vector<common::NovDtaPlanej>& datas_;
    };

    QStringList nomes_;
    std::vector<common::OpcoesRelatorio> opcoes_;
    std::vector<common::NovDtaPlanej> datas_;
};
