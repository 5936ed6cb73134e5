#include "finance/UnidadeTitulo.h"

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/os/SwallowedError.h"

namespace finance {

namespace {

bool pendenteUnidade(const db::DataSet& ds) {
    return ds.Active() && (ds.State() == db::dsInsert || ds.State() == db::dsEdit);
}

void releUnidade(db::DataSet& ds) noexcept {
    try {
        if (ds.Active() && ds.State() == db::dsBrowse)
            ds.Refresh();
    } catch (...) {
        os::logSwallowed("reading a table again after a title's button was undone");
    }
}

}  // namespace

UnidadeTitulo::UnidadeTitulo(common::Sessao& sessao, db::Table& titulo, Premissa premissa,
                             std::function<void()> aoDesfazer)
    : sessao_(sessao), titulo_(titulo), conexao_(*common::ConexaoDe(titulo)), premissa_(std::move(premissa)),
      aoDesfazer_(std::move(aoDesfazer)), passo_(titulo) {
    if (sessao_.EmUnidade(conexao_))
        sessao_.Msg().MsgAbortaUsuario(QString::fromUtf8(
            "operação abortada. Antes é necessário salvar (Gravar) as informações do formulário anterior."));
    comecou_ = !pendenteUnidade(titulo_);
    // A table left with no row (its last one gone): an edit there would start a new row, not hold this one.
    if (comecou_ && titulo_.IsEmpty())
        premissa_.Sumiu(sessao_);
    bool sumiu = false;
    try {
        try {
            passo_.AntesDeGravar();
        } catch (const db::EngineError& e) {
            // The edit read the row again and found none: settled, reversed or removed on another workstation.
            sumiu = e.kind() == db::EngineError::Kind::NotFound;
            throw;
        }
        sessao_.AbreUnidade(conexao_);
        aberta_ = true;
        // Held and read again: what the button decided on must still be so.
        premissa_.Confere(sessao_, titulo_);
    } catch (...) {
        // A title gone stays shown as it was until its form closes: read again, the table would show a neighbour
        // title in its place, and the form's next button would act on that one.
        sumiu_ = sumiu;
        Desfaz();
        if (sumiu)
            premissa_.Sumiu(sessao_);
        throw;
    }
}

UnidadeTitulo::~UnidadeTitulo() {
    if (aberta_)
        Desfaz();
}

void UnidadeTitulo::Acompanha(std::initializer_list<db::DataSet*> linhas) {
    for (db::DataSet* ds : linhas)
        linhas_.push_back({ds, pendenteUnidade(*ds)});
}

void UnidadeTitulo::Executa(const std::function<void()>& trabalho) {
    try {
        trabalho();
        aberta_ = false;
        sessao_.FechaUnidade(conexao_);
        // The form's transaction (its edit, its new row, or this button's edit began it): committed with the button.
        if (conexao_.InTransaction())
            sessao_.ConfirmaTransacao(conexao_);
    } catch (...) {
        Desfaz();
        throw;
    }
}

void UnidadeTitulo::Desfaz() noexcept {
    // The work's own rows first, while the session's unit is open: their cancel goes back to its mark only.
    for (auto l = linhas_.rbegin(); l != linhas_.rend(); ++l) {
        if (l->digitada || !pendenteUnidade(*l->ds))
            continue;
        try {
            l->ds->Cancel();
        } catch (...) {
            os::logSwallowed("cancelling a row a title's button left pending");
        }
    }
    if (aberta_) {
        aberta_ = false;
        try {
            sessao_.FechaUnidade(conexao_);
        } catch (...) {
            os::logSwallowed("closing a title's unit");
        }
    }
    // The values the button set go back and its writes to its mark; a title it put into edit is cancelled.
    passo_.Desfaz();
    // Begun by the button, the form's unit held nothing but the button's work: none of it stays open.
    if (comecou_) {
        try {
            if (conexao_.InTransaction())
                conexao_.Rollback();
        } catch (...) {
            os::logSwallowed("rolling back a title's unit");
        }
    }
    for (const Linha& l : linhas_)
        releUnidade(*l.ds);
    if (!sumiu_)
        releUnidade(titulo_);
    if (aoDesfazer_) {
        try {
            aoDesfazer_();
        } catch (...) {
            os::logSwallowed("showing a title's form again after its button was undone");
        }
    }
}

}  // namespace finance
