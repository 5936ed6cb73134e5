#include "finance/UnidadeTitulo.h"

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/os/SwallowedError.h"

namespace finance {

namespace {

bool pendenteUnidade(const db::DataSet& ds) {
    return ds.Active() && (ds.State() == db::dsInsert || ds.State() == db::dsEdit);
}

}  // namespace

UnidadeTitulo::UnidadeTitulo(common::Sessao& sessao, db::Table& titulo, std::function<void()> aoDesfazer)
    : sessao_(sessao), titulo_(titulo), conexao_(*common::ConexaoDe(titulo)), aoDesfazer_(std::move(aoDesfazer)) {
    if (sessao_.EmUnidade(conexao_))
        sessao_.Msg().MsgAbortaUsuario(QString::fromUtf8(
            "operação abortada. Antes é necessário salvar (Gravar) as informações do formulário anterior."));
    transacaoPropria_ = !conexao_.InTransaction();
    try {
        if (titulo_.State() == db::dsBrowse)
            titulo_.Edit();
        if (!conexao_.InTransaction())
            conexao_.StartTransaction();
        inicio_ = conexao_.SetMark();
        sessao_.AbreUnidade(conexao_);
        aberta_ = true;
    } catch (...) {
        Desfaz();
        throw;
    }
}

UnidadeTitulo::~UnidadeTitulo() {
    if (aberta_)
        Desfaz();
}

void UnidadeTitulo::Acompanha(std::initializer_list<db::DataSet*> linhas) {
    linhas_.insert(linhas_.end(), linhas.begin(), linhas.end());
}

void UnidadeTitulo::Executa(const std::function<void()>& trabalho) {
    try {
        trabalho();
        aberta_ = false;
        sessao_.FechaUnidade(conexao_);
        // The form's own transaction, started by its edit or its new row: committed with the button.
        if (conexao_.InTransaction())
            sessao_.ConfirmaTransacao(conexao_);
    } catch (...) {
        aberta_ = true;
        Desfaz();
        throw;
    }
}

void UnidadeTitulo::Desfaz() noexcept {
    try {
        for (db::DataSet* ds : linhas_)
            if (pendenteUnidade(*ds))
                ds->Cancel();
        if (pendenteUnidade(titulo_))
            titulo_.Cancel();
        if (aberta_) {
            aberta_ = false;
            sessao_.FechaUnidade(conexao_);
        }
        if (conexao_.InTransaction()) {
            if (transacaoPropria_)
                conexao_.Rollback();
            else
                conexao_.RollbackToMark(inicio_);
        }
        for (db::DataSet* ds : linhas_)
            if (ds->Active())
                ds->Refresh();
        if (titulo_.Active())
            titulo_.Refresh();
    } catch (...) {
        os::logSwallowed("undoing a title's unit");
    }
    if (aoDesfazer_)
        aoDesfazer_();
}

}  // namespace finance
