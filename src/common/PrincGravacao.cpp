// After-post, after-cancel and after-delete handlers of the main window's tables: the flush after a post,
// the commit of the register's transaction, the rollback after a cancel; inside a unit of work nested in
// another form's transaction, the unit's own end instead; and the other views of the same table read again.
#include <QString>

#include <vector>

#include "common/EngineHelpers.h"
#include "common/PrincDataSets.h"
#include "common/Registros.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/os/SwallowedError.h"

namespace common {

namespace {

// After a rollback the table shows the rows as they are again. The rollback's own message matters more
// than a failed re-read, and the next move reads the rows anyway.
void releSemFalhar(db::DataSet& ds) {
    try {
        ds.Refresh();
    } catch (const db::EngineError&) {
        os::logSwallowed("re-reading a table after a rollback");
    }
}

// The session's other views of a table after a row was saved or deleted through one of them. A failed re-read
// leaves a list as it was; the save itself stands.
void releVistas(const QList<db::Table*>& vistas) {
    for (db::Table* t : vistas) {
        if (!t->Active() || t->State() != db::dsBrowse)
            continue;
        try {
            t->Refresh();
        } catch (const db::EngineError&) {
            os::logSwallowed("re-reading a shared view after a save through another");
        }
    }
}

}  // namespace

void PrincDataSets::ligaGravacao() {
    using P = AposGravar;
    using C = AposCancelar;
    using D = AposExcluir;
    for (const TabelaCompartilhada& d : tabelas_) {
        db::Table* tabela = &d.tabela(*this);
        db::Connection* conexao = &ConexaoDeclarada(d.conexao);
        const Gravacao& g = d.gravacao;
        switch (g.post) {
        case P::Salva:
            tabela->AfterPost = [this](db::DataSet& ds) { SalvaAlteracoes(ds); };
            break;
        case P::SalvaConfirma:
            tabela->AfterPost = [this, conexao](db::DataSet& ds) { salvaEConfirma(ds, conexao); };
            break;
        case P::Nada:
            break;
        }
        switch (g.cancel) {
        case C::Rele:
            tabela->AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
            break;
        case C::Desfaz:
            tabela->AfterCancel = [this, conexao](db::DataSet&) { cancela(*conexao); };
            break;
        case C::Nada:
            break;
        }
        switch (g.del) {
        case D::Confirma:
            tabela->AfterDelete = [this, conexao](db::DataSet& ds) { confirma(ds, *conexao); };
            break;
        case D::SalvaConfirma:
            tabela->AfterDelete = [this, conexao](db::DataSet& ds) { salvaEConfirma(ds, conexao); };
            break;
        case D::Nada:
            break;
        }
    }

    // The provider of the current company shows the provider just saved.
    TbPrestadoras.AfterPost = [this](db::DataSet& ds) {
        salvaEConfirma(ds, &DBConecDBVesk);
        if (TbPrestadoraP.Active())
            TbPrestadoraP.Refresh();
    };
    ligaVistas();
}

void PrincDataSets::ligaVistas() {
    // A row saved or deleted through one shared table shows at once in the other shared tables over the same
    // table (the lookups' views: TbCtaBancoAux beside TbCtaBanco's register), the first row of a table that was
    // empty when they opened included: their cursors would go on showing the table as they last read it.
    for (const TabelaCompartilhada& d : tabelas_) {
        if (!d.arquivo)
            continue;
        QList<db::Table*> vistas;
        for (const TabelaCompartilhada& o : tabelas_)
            if (&o != &d && o.arquivo &&
                QString::fromLatin1(o.arquivo).compare(QString::fromLatin1(d.arquivo), Qt::CaseInsensitive) == 0)
                vistas << &o.tabela(*this);
        if (vistas.isEmpty())
            continue;
        db::Table& tabela = d.tabela(*this);
        for (db::DataSet::Event* evento : {&tabela.AfterPost, &tabela.AfterDelete})
            *evento = [antes = *evento, vistas](db::DataSet& ds) {
                if (antes)
                    antes(ds);
                releVistas(vistas);
            };
    }
}

void PrincDataSets::salvaEConfirma(db::DataSet& dataSet, db::Connection* conexao) {
    try {
        SalvaAlteracoes(dataSet);
    } catch (const db::EngineError& e) {
        if (!conexao || !conexao->InTransaction())
            throw;
        // A transaction left open after a failed flush would be committed by the next post on the
        // connection, half-done: it is undone now and the user told so.
        descarta(dataSet, *conexao, e);
    }
    if (conexao)
        confirma(dataSet, *conexao);
}

void PrincDataSets::confirma(db::DataSet& dataSet, db::Connection& conexao) {
    if (!conexao.InTransaction())
        return;
    try {
        // Inside a unit the transaction is the outer form's: the unit's work so far is kept for it.
        if (Unidade* u = unidadeAberta(conexao)) {
            u->marca = conexao.SetMark();
            return;
        }
        ConfirmaTransacao(conexao);
    } catch (const db::EngineError& e) {
        descarta(dataSet, conexao, e);
    }
}

// The user hears once, in the words of the refusal itself (a full disk says to free it), that nothing of the
// work was saved. Its undo, when the engine refuses that too, is owed by the connection (Connection.h), which
// makes it before anything else is written: that second refusal adds nothing for the user to do.
void PrincDataSets::descarta(db::DataSet& dataSet, db::Connection& conexao, const db::EngineError& e) {
    try {
        desfaz(conexao);
    } catch (const db::EngineError&) {
        os::logSwallowed("undoing the work of a refused save");
    }
    releSemFalhar(dataSet);
    throw AlteracoesDescartadas(e);
}

void PrincDataSets::cancela(db::Connection& conexao) {
    try {
        desfaz(conexao);
    } catch (const db::EngineError& e) {
        // Owed (above): the cancel stands, and the rows go once the disk has room.
        throw AlteracoesDescartadas(e);
    }
}

void PrincDataSets::desfaz(db::Connection& conexao) {
    if (!conexao.InTransaction())
        return;
    if (const Unidade* u = unidadeAberta(conexao))
        conexao.RollbackToMark(u->marca);
    else
        conexao.Rollback();
    releEmRepouso(conexao);
}

void PrincDataSets::releEmRepouso(const db::Connection& conexao) {
    // The rollback undid the pending rows of every table on the connection (the workplaces added under a
    // cancelled company, say): the tables at rest show the rows as they are again.
    for (db::Table* t : Tabelas())
        if (t->DatabaseName() == &conexao && t->Active() && t->State() == db::dsBrowse)
            releSemFalhar(*t);
}

PrincDataSets::Unidade* PrincDataSets::unidadeAberta(const db::Connection& conexao) {
    for (auto it = unidades_.rbegin(); it != unidades_.rend(); ++it)
        if (it->conexao == &conexao)
            return conexao.transaction() == it->transacao ? &*it : nullptr;
    return nullptr;
}

bool PrincDataSets::EmUnidade(const db::Connection& conexao) const {
    for (auto it = unidades_.rbegin(); it != unidades_.rend(); ++it)
        if (it->conexao == &conexao)
            return conexao.InTransaction() && conexao.transaction() == it->transacao;
    return false;
}

void PrincDataSets::AbreUnidade(db::Connection& conexao) {
    unidades_.push_back({&conexao, conexao.transaction(), conexao.SetMark()});
}

void PrincDataSets::FechaUnidade(db::Connection& conexao) {
    for (auto it = unidades_.rbegin(); it != unidades_.rend(); ++it) {
        if (it->conexao != &conexao)
            continue;
        const Unidade u = *it;
        unidades_.erase(std::next(it).base());
        // What the unit wrote after its last commit (a row left pending, a failure half-way) goes. Where even the
        // look at the journal is refused (an undo owed before it), the undo is asked anyway, to be owed with it.
        if (!conexao.InTransaction() || conexao.transaction() != u.transacao)
            return;
        bool escreveu = true;
        try {
            escreveu = conexao.SetMark() != u.marca;
        } catch (const db::EngineError&) {
            os::logSwallowed("reading where a unit of work ends");
        }
        if (escreveu) {
            conexao.RollbackToMark(u.marca);
            releEmRepouso(conexao);
        }
        return;
    }
}

}  // namespace common
