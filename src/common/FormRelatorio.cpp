#include "common/FormRelatorio.h"

#include "common/EngineHelpers.h"
#include "common/Sessao.h"
#include "platform/os/SwallowedError.h"

namespace common {

FormRelatorio::FormRelatorio(common::Sessao& sessao) : Report(sessao.Relogio()), sessao_(sessao) {}

FormRelatorio::~FormRelatorio() {
    for (db::DataSet* ds : usados_) {
        try {
            ds->Close();
        } catch (...) {
            // going away: nothing else to do with a dataset that fails to close
            os::logSwallowed("closing a report's borrowed dataset");
        }
    }
    for (auto& ds : dataSets_) {
        try {
            ds->Close();
        } catch (...) {
            os::logSwallowed("closing a report's own dataset");
        }
    }
    for (TabelaTrabalho& t : tabelas_) {
        try {
            common::ApagaTabelaTemporaria(*t.tabela, t.nome);
        } catch (...) {
            // a table another process still holds is replaced the next time it is made
            os::logSwallowed("dropping a report's work table");
        }
    }
}

db::Table& FormRelatorio::CriaTabelaTrabalho(const QString& prefixo) {
    db::Table& tabela = Possui<db::Table>();
    tabelas_.push_back({&tabela, {}});
    tabelas_.back().nome = common::CriaTabelaTemporaria(sessao_, tabela, prefixo);
    return tabela;
}

QString FormRelatorio::NomeTabelaTrabalho(const db::Table& tabela) const {
    for (const TabelaTrabalho& t : tabelas_)
        if (t.tabela == &tabela)
            return t.nome;
    return {};
}

}  // namespace common
