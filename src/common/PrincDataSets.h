#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "common/BlocoSessao.h"
#include "common/Registros.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace db {
class Connection;
class Database;
class EngineError;
}  // namespace db
namespace ui {
class OpenForms;
}
// The subsystems' blocks of shared datasets, each defined by its rules.
namespace catalogs {
class BlocoCatalogos;
}
namespace registers {
class BlocoCadastros;
}
namespace planning {
class BlocoPlanejamento;
}
namespace care {
class BlocoAtendimento;
}
namespace finance {
class BlocoFinanceiro;
}

namespace common {

class Mensagens;

// The main window's shared datasets and their event handlers. Every register form edits the table of its
// register here, and the current rows of the company -> workplace / employee -> attendance chain are the
// context the other forms work on. The handlers carry the system's transaction pattern: rights, transaction
// start and editing caption when a row goes into edit while its form is open; flush and commit after a post;
// rollback after a cancel; a master row put into edit before its detail changes.
//
// The session (Sessao) inherits this. Its own datasets (start-up, users, parameters, providers, the CID-10) are
// members, reached as `sessao.TbNroSeq`; each subsystem's are in that subsystem's block, reached as
// `sessao.Cadastros().TbClientes`. Every shared table is declared once (Registros.h), by its subsystem.
class PrincDataSets {
public:
    PrincDataSets(db::Database& database, const Mensagens& mensagens, ui::OpenForms& formularios);
    ~PrincDataSets();
    PrincDataSets(const PrincDataSets&) = delete;
    PrincDataSets& operator=(const PrincDataSets&) = delete;

    // How the declarations reach the session's own datasets (Ref<&PrincDataSets::TbNroSeq>).
    static PrincDataSets& De(PrincDataSets& sessao) { return sessao; }

    // Connections: V, V2 (each with its own transaction) and the bare alias (none).
    db::Connection& DBConecDBVesk;
    db::Connection& DBConecDBVesk2;
    db::Connection& DBVesk2008;

    // Start-up, users and parameters.
    db::Table TbNroSeq;
    db::Table TbUsuarioConect;
    db::Table TabUsuariosAux;
    db::Table TbUsuarios;
    db::Table TbPrestadoraP;  // the current company's provider: its letterhead heads the reports
    db::Table TbPrestadoras;
    db::Table TbPrestadorasAux;
    db::Table TbPSystem;  // read through ParametrosSistema()
    db::Table TbParriemp;
    db::Table TbTcontato;
    db::Table TbAux;
    db::Query QryAux;
    // The CID-10, whose lookup (common/CID10.h) every subsystem opens.
    db::Table TbCID10;

    // Data sources.
    db::DataSource DSBrow;  // the browse grid's; the tree points it at the chosen register
    db::DataSource DatEmpresap;
    db::DataSource DtsPSystem;
    db::DataSource DtsCID10;

    // The system parameters ("Personalização", TbPSystem) with their one row as stored now. Whatever decides from
    // a parameter (a rate, the least income tax, a number, a switch, a picture) asks here when it decides and
    // keeps nothing from an earlier call: workstations stay open all day while another one changes them. A run
    // asks once at its start for all its documents, a print once when it is made, never row by row. The row this
    // workstation has in edit (its "Personalização" open) is left as typed, inside that form's unit of work.
    db::Table& ParametrosSistema();

    // The subsystems' blocks: the catalogs (TbExames, TbRiscos, ...), the companies, workplaces and employees
    // (TbClientes, TbPostoTra, TbFunciona, ...), the planning's work views, the attendances and the finance.
    catalogs::BlocoCatalogos& Catalogos() const { return *requer(catalogos_); }
    registers::BlocoCadastros& Cadastros() const { return *requer(cadastros_); }
    planning::BlocoPlanejamento& Planejamento() const { return *requer(planejamento_); }
    care::BlocoAtendimento& Atendimento() const { return *requer(atendimento_); }
    finance::BlocoFinanceiro& Financeiro() const { return *requer(financeiro_); }

    // A subsystem's rules install their block at start-up (Subsistema::instalaBloco); the session owns it.
    template <class Bloco>
    Bloco& Instala(std::unique_ptr<Bloco> bloco) {
        Bloco& b = *bloco;
        vaga(&b) = &b;
        blocos_.push_back(std::move(bloco));
        return b;
    }

    // Every subsystem's shared tables and registers, as the program assembled them.
    const std::vector<TabelaCompartilhada>& TabelasCompartilhadas() const { return tabelas_; }
    const std::vector<Registro>& Registros() const { return registros_; }
    // The register of an entry number, or null: such entries do nothing.
    const Registro* RegistroDaEntrada(int entrada) const;
    // The declaration of a shared table.
    const TabelaCompartilhada& DeclaracaoDaTabela(const db::Table& tabela);
    // A subsystem's shared table by its component name ("TbClientes"): common's own code reaches a subsystem's
    // table this way, as it opens a subsystem's form by its registered name.
    db::Table& Compartilhada(const QString& nome);

    // Every shared table (not the queries), in their declarations' order.
    QList<db::Table*> Tabelas();
    // The connection a declaration names.
    db::Connection& ConexaoDeclarada(common::Conexao conexao);

    // The flush that follows every post and the commit of the after-post and after-delete handlers. When
    // either fails in a handler that commits, the connection's transaction is rolled back and the error
    // says that the pending changes were discarded; a failed flush of a detail is left to its master's form.
    std::function<void(db::DataSet&)> SalvaAlteracoes;
    std::function<void(db::Connection&)> ConfirmaTransacao;

    // A register's work inside the transaction another form holds open on `conexao` (a register opened from a
    // search dialog under a form that is editing). Until it is closed, what would commit that transaction (the
    // after-post and after-delete of the connection's tables) only closes the unit's work so far, and what
    // would roll it back (an after-cancel, a failed flush or commit) undoes the unit's work since then, never
    // what was pending before the unit: the outer form's own confirmation commits all of it, its cancel undoes
    // all of it, and the rows the unit wrote stay locked until then. FechaUnidade undoes what the unit wrote
    // after its last commit and closes it. Units nest; AbreUnidade needs a transaction open on `conexao`.
    void AbreUnidade(db::Connection& conexao);
    void FechaUnidade(db::Connection& conexao);
    // Whether a unit is open on the connection's current transaction: whatever works there now is inside
    // another form's transaction, which that form commits or undoes.
    bool EmUnidade(const db::Connection& conexao) const;

    // Before-edit handlers with their own rules (the registers' common rule is their declaration's).
    void TbUsuariosBeforeEdit(db::DataSet& dataSet);
    void TbNroSeqBeforeDelete(db::DataSet& dataSet);
    void TbCID10CalcFields(db::DataSet& dataSet);

protected:
    // Once the blocks are installed: every declared table named, pointed at its connection, master and order,
    // and given its declared handlers; then each block's own handlers.
    void Declara(std::vector<TabelaCompartilhada> tabelas, std::vector<Registro> registros);
    // After the main connection opened.
    void Conectado();

private:
    void preparaTabelas();
    void preparaCampos();
    // Each wires one kind of handler; the tables' AfterOpen is taken by the date and time setters.
    void ligaEdicao();
    void ligaGravacao();
    void ligaVistas();
    void ligaCampos();

    // Post, cancel and delete sets.
    void salvaEConfirma(db::DataSet& dataSet, db::Connection* conexao);
    void confirma(db::DataSet& dataSet, db::Connection& conexao);
    // A refused flush or commit: the work undone (or owed its undo) and the refusal thrown, saying so.
    [[noreturn]] void descarta(db::DataSet& dataSet, db::Connection& conexao, const db::EngineError& e);
    // The after-cancel's rollback; refused, it says the work was discarded, in the refusal's words.
    void cancela(db::Connection& conexao);
    void desfaz(db::Connection& conexao);
    void releEmRepouso(const db::Connection& conexao);

    // The open units, innermost last: the connection, its transaction and the point the unit undoes to.
    struct Unidade {
        db::Connection* conexao;
        qint64 transacao;
        qint64 marca;
    };
    Unidade* unidadeAberta(const db::Connection& conexao);
    std::vector<Unidade> unidades_;

    template <class Bloco>
    static Bloco* requer(Bloco* bloco) {
        if (!bloco)
            throw std::logic_error("a subsystem's block of the session is not installed");
        return bloco;
    }
    catalogs::BlocoCatalogos*& vaga(catalogs::BlocoCatalogos*) { return catalogos_; }
    registers::BlocoCadastros*& vaga(registers::BlocoCadastros*) { return cadastros_; }
    planning::BlocoPlanejamento*& vaga(planning::BlocoPlanejamento*) { return planejamento_; }
    care::BlocoAtendimento*& vaga(care::BlocoAtendimento*) { return atendimento_; }
    finance::BlocoFinanceiro*& vaga(finance::BlocoFinanceiro*) { return financeiro_; }

    catalogs::BlocoCatalogos* catalogos_ = nullptr;
    registers::BlocoCadastros* cadastros_ = nullptr;
    planning::BlocoPlanejamento* planejamento_ = nullptr;
    care::BlocoAtendimento* atendimento_ = nullptr;
    finance::BlocoFinanceiro* financeiro_ = nullptr;
    // In installation order; destroyed in reverse, so a block goes before the blocks its tables read.
    std::vector<std::unique_ptr<BlocoSessao>> blocos_;

    std::vector<TabelaCompartilhada> tabelas_;
    std::vector<Registro> registros_;

    const Mensagens& msg_;
    ui::OpenForms& formularios_;
};

// A master already in edit or insert stays as it is; one in browse goes into edit (its own before-edit handler
// runs); a closed master refuses, as any edit of a closed dataset does. The shared tables' details call it
// before they change, so the master's form and transaction govern them.
void MestreEmEdicao(db::DataSet& mestre);
// The text setters of a table's time fields, run after its AfterOpen so far (the date setters).
void HorasCampos(const Mensagens& mensagens, db::Table& tabela, std::initializer_list<const char*> campos);

}  // namespace common
