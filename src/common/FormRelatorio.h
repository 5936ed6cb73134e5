#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

#include "platform/report/Report.h"

#include "platform/db/DataSet.h"
#include "platform/db/Table.h"

namespace common {
class Sessao;
}

namespace common {

// The base of every report form: one report with the datasets and work tables it owns. Its constructor is
// the creation handler (letterhead, fixed labels, statements); hints are public members the caller sets before
// the form prints. Going away closes its datasets and drops its work tables, whatever ended its use.
class FormRelatorio : public report::Report {
public:
    explicit FormRelatorio(common::Sessao& sessao);
    ~FormRelatorio() override;

    common::Sessao& Sessao() const { return sessao_; }
    int Copias = 0;  // copies preset in the printer setup; 0 leaves one

protected:
    // A dataset of this form, kept by the form (so it outlives every control that reads it) and closed
    // when the form goes.
    template <class D, class... Args>
    D& Possui(Args&&... args) {
        auto ds = std::make_unique<D>(std::forward<Args>(args)...);
        D& ref = *ds;
        dataSets_.push_back(std::move(ds));
        return ref;
    }
    // A main-window dataset this form opened or ranged: closed when the form goes.
    void Usa(db::DataSet& dataSet) { usados_.push_back(&dataSet); }
    // A per-user work table (prefix + user code + workstation), replacing one of that name, closed and kept
    // by the form; dropped when the form goes.
    db::Table& CriaTabelaTrabalho(const QString& prefixo);
    QString NomeTabelaTrabalho(const db::Table& tabela) const;

private:
    struct TabelaTrabalho {
        db::Table* tabela;
        QString nome;
    };
    common::Sessao& sessao_;
    std::vector<std::unique_ptr<db::DataSet>> dataSets_;
    std::vector<db::DataSet*> usados_;
    std::vector<TabelaTrabalho> tabelas_;
};

}  // namespace common
