#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace db {
class Connection;
class Database;
}  // namespace db
namespace ui {
class OpenForms;
}

namespace common {

class Mensagens;
enum class Conexao;

// The main window's shared datasets and their event handlers. Every register form edits the table of its
// register here, and the current rows of the company -> workplace / employee -> attendance chain are the
// context the other forms work on. The handlers carry the system's transaction pattern: rights, transaction
// start and editing caption when a row goes into edit while its form is open; flush and commit after a post;
// rollback after a cancel; a master row put into edit before its detail changes.
//
// The session (Sessao) inherits this, so the datasets are reached as `sessao.TbClientes`.
class PrincDataSets {
public:
    PrincDataSets(db::Database& database, const Mensagens& mensagens, ui::OpenForms& formularios);
    ~PrincDataSets();
    PrincDataSets(const PrincDataSets&) = delete;
    PrincDataSets& operator=(const PrincDataSets&) = delete;

    // Connections: V, V2 (each with its own transaction) and the bare alias (none).
    db::Connection& DBConecDBVesk;
    db::Connection& DBConecDBVesk2;
    db::Connection& DBVesk2008;

    // Start-up, users and parameters.
    db::Table TbNroSeq;
    db::Table TbUsuarioConect;
    db::Table TabUsuariosAux;
    db::Table TbUsuarios;
    db::Table TbPrestadoraP;
    db::Table TbPrestadoras;
    db::Table TbPrestadorasAux;
    db::Table TbPSystem;
    db::Table TbParriemp;
    db::Table TbTcontato;
    db::Table TbAux;
    db::Query QryAux;

    // Catalogs of the tree.
    db::Table TbCBO;
    db::Table TbCNAE;
    db::Table TbEPI;
    db::Table TbEPC;
    db::Table TbFabriEPI;
    db::Table TbTipoEPI;
    db::Table TbMatBiolo;
    db::Table TbUnidades;
    db::Table TbTecnicas;
    db::Table TbAmostrag;
    db::Table TbInterpre;
    db::Table TbVigencia;
    db::Table TbFuncoes;
    db::Table TbFuncoesAux;
    db::Table TbEquipame;
    db::Table TbExames;
    db::Table TbExamesAux;
    db::Table TbRiscos;
    db::Table TbRiscosAux;
    db::Table TbAgRiscos;
    db::Table TbAgRiscosAux;
    db::Table TbExamAgRi;
    db::Table TbSetores;
    db::Table TbSetoresAux;
    db::Table TbForneced;
    db::Table TbCtaBanco;
    db::Table TbCtaBancoAux;
    db::Table TbCentCust;
    db::Table TbHistCheq;
    db::Table TbFormPgto;
    db::Table TbContaGru;
    db::Table TbContaSub;

    // The current company, workplace, employee and attendance.
    db::Table TbClientes;
    db::Table TbClientesAux;
    db::Table TbCliCobExAux;
    db::Table TbPostoTra;
    db::Table TbFunciona;
    db::Table TbHFunSTFCAux;
    db::Table TbHEPIAgAux;
    db::Table TbAgRiscoPAux;
    db::Table TbPerExamPAux;
    db::Query QryAgRiscoPAux;
    db::Query QryPlanejAux;
    db::Table TbEPIAgAux;
    db::Table TbExameCli;
    db::Table TbExameAso;
    db::Table TbExClinAd;
    db::Table TbRiscoASO;
    db::Table TbAbsentei;
    db::Table TbCat;

    // Code tables of care and planning.
    db::Table TbCID10;
    db::Table TbCIDCAP;
    db::Table TbMotivCan;
    db::Table TbRamoAtiv;
    db::Table TbAbseTipo;
    db::Table TbCatEAcid;
    db::Table TbCatPCorp;
    db::Table TbCatTAB;
    db::Table TbCtaNLesa;
    db::Table TbTexRecei;
    db::Table TbEspecial;
    db::Table TbFontGera;
    db::Table TbMeioProp;
    db::Table TbViaPenet;
    db::Table TbAcoesMet;

    // Finance.
    db::Table TbArOcorre;
    db::Table TbCtaRec;
    db::Table TbCtaMov;
    db::Table TbCtaPag;
    db::Table TbNF;
    db::Table TbCheques;

    // Data sources.
    db::DataSource DSBrow;  // the browse grid's; the tree points it at the chosen register
    db::DataSource DtsClientes;
    db::DataSource DtsFunciona;
    db::DataSource DtsExameCli;
    db::DataSource DtsAgRiscoPAux;
    db::DataSource DatEmpresap;
    db::DataSource DtsPSystem;
    db::DataSource DtsCID10;
    db::DataSource DataSource1;

    // Every table above (not the queries), in their declarations' order.
    QList<db::Table*> Tabelas();
    // The connection a declaration names.
    db::Connection& ConexaoDeclarada(common::Conexao conexao);

    // The second views that the window opens when it loads (exams, risks, agents).
    void AbreSegundasVisoes();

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

    // Handlers other forms call directly: the planning wizard after it switches pages.
    void TbPostoTraAfterScroll(db::DataSet& dataSet);
    void TbFuncionaAfterScroll(db::DataSet& dataSet);

    // Before-edit handlers with their own rules (the registers' common rule is a table in PrincEdicao.cpp).
    void TbUsuariosBeforeEdit(db::DataSet& dataSet);
    void TbMotivCanBeforeEdit(db::DataSet& dataSet);
    void TbExameCliBeforeEdit(db::DataSet& dataSet);
    void TbExameAsoBeforeEdit(db::DataSet& dataSet);
    void TbAbsenteiBeforeEdit(db::DataSet& dataSet);
    void TbCatBeforeEdit(db::DataSet& dataSet);
    // A detail change puts its master in edit, so the master's form and transaction govern it.
    void TbPostoTraBeforeEdit(db::DataSet& dataSet);
    void TbExameCliBeforeInsert(db::DataSet& dataSet);
    void TbExClinAdBeforeEdit(db::DataSet& dataSet);
    void TbNroSeqBeforeDelete(db::DataSet& dataSet);
    void TbCtaMovBeforeDelete(db::DataSet& dataSet);

    void TbExameAsoNewRecord(db::DataSet& dataSet);
    void TbCatPCorpNewRecord(db::DataSet& dataSet);
    void TbCentCustNewRecord(db::DataSet& dataSet);

    void TbCtaRecCalcFields(db::DataSet& dataSet);
    void TbCtaMovCalcFields(db::DataSet& dataSet);
    void TbCtaPagCalcFields(db::DataSet& dataSet);
    void TbCtaBancoAuxCalcFields(db::DataSet& dataSet);
    void TbChequesCalcFields(db::DataSet& dataSet);
    void TbExameCliCalcFields(db::DataSet& dataSet);
    void TbCID10CalcFields(db::DataSet& dataSet);
    void TbAbsenteiCalcFields(db::DataSet& dataSet);

private:
    void preparaTabelas();
    void preparaCampos();
    // Each wires one kind of handler; the tables' AfterOpen is taken by the date and time setters.
    void ligaEdicao();
    void ligaGravacao();
    void ligaCampos();

    // Post, cancel and delete sets.
    void salvaEConfirma(db::DataSet& dataSet, db::Connection* conexao);
    void confirma(db::DataSet& dataSet, db::Connection& conexao);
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

    const Mensagens& msg_;
    ui::OpenForms& formularios_;
};

}  // namespace common
