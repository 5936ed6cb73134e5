// After-post, after-cancel and after-delete handlers of the main window's tables: the flush after a post,
// the commit of the register's transaction, the rollback after a cancel.
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "common/PrincDataSets.h"

namespace common {

namespace {

enum class AposGravar { Nada, Salva, SalvaConfirma };
enum class AposCancelar { Nada, Rele, Desfaz };
enum class AposExcluir { Nada, Confirma, SalvaConfirma };

struct Conjunto {
    db::Table* tabela;
    AposGravar post;
    AposCancelar cancel;
    AposExcluir del;
    db::Connection* conexao;  // of the commit and the rollback
};

const QString kDescartadas = QString::fromUtf8(" As alterações pendentes foram descartadas.");

// After a rollback the table shows the rows as they are again. The rollback's own message matters more
// than a failed re-read, and the next move reads the rows anyway.
void releSemFalhar(db::DataSet& ds) {
    try {
        ds.Refresh();
    } catch (const db::EngineError&) {
    }
}

}  // namespace

void PrincDataSets::ligaGravacao() {
    db::Connection* V = &DBConecDBVesk;
    db::Connection* V2 = &DBConecDBVesk2;
    using P = AposGravar;
    using C = AposCancelar;
    using D = AposExcluir;

    std::vector<Conjunto> conjuntos = {
        {&TbNroSeq, P::Salva, C::Rele, D::Nada, nullptr},
        {&TbAux, P::Salva, C::Nada, D::Nada, nullptr},
        {&TbTexRecei, P::Salva, C::Nada, D::Nada, nullptr},
        {&TbEspecial, P::Salva, C::Nada, D::Nada, nullptr},
        {&TbArOcorre, P::Salva, C::Nada, D::Nada, nullptr},
        {&TbPrestadoras, P::SalvaConfirma, C::Desfaz, D::Confirma, V},
        {&TbCBO, P::SalvaConfirma, C::Desfaz, D::SalvaConfirma, V},
    };
    // Registers of their own: their form's transaction ends with the post or the cancel.
    for (db::Table* t : {&TbCNAE, &TbEquipame, &TbSetores, &TbForneced, &TbCtaBanco, &TbContaGru, &TbFunciona,
                         &TbNF, &TbCheques})
        conjuntos.push_back({t, P::SalvaConfirma, C::Desfaz, D::Confirma, V});
    for (db::Table* t : {&TbClientes, &TbCtaRec, &TbCtaMov, &TbCtaPag})
        conjuntos.push_back({t, P::SalvaConfirma, C::Desfaz, D::Confirma, V2});
    // Catalogs edited without a transaction of their own, and details whose master's form commits.
    for (db::Table* t :
         {&TbUsuarios,    &TbPrestadoraP, &TbPSystem,     &TbParriemp,    &TbTcontato,    &TbEPI,
          &TbEPC,         &TbFabriEPI,    &TbTipoEPI,     &TbMatBiolo,    &TbUnidades,    &TbTecnicas,
          &TbAmostrag,    &TbInterpre,    &TbVigencia,    &TbFuncoes,     &TbExames,      &TbRiscos,
          &TbRiscosAux,   &TbAgRiscos,    &TbAgRiscosAux, &TbExamAgRi,    &TbCentCust,    &TbHistCheq,
          &TbFormPgto,    &TbContaSub,    &TbPostoTra,    &TbHFunSTFCAux, &TbHEPIAgAux,   &TbAgRiscoPAux,
          &TbPerExamPAux, &TbExameCli,    &TbExameAso,    &TbExClinAd,    &TbRiscoASO,    &TbAbsentei,
          &TbCat,         &TbCID10,       &TbCIDCAP,      &TbMotivCan,    &TbRamoAtiv,    &TbAbseTipo,
          &TbCatEAcid,    &TbCatPCorp,    &TbCatTAB,      &TbCtaNLesa,    &TbFontGera,    &TbMeioProp,
          &TbViaPenet,    &TbAcoesMet})
        conjuntos.push_back({t, P::Salva, C::Rele, D::Nada, nullptr});

    for (const Conjunto& c : conjuntos) {
        switch (c.post) {
        case P::Salva:
            c.tabela->AfterPost = [this](db::DataSet& ds) { SalvaAlteracoes(ds); };
            break;
        case P::SalvaConfirma:
            c.tabela->AfterPost = [this, c](db::DataSet& ds) { salvaEConfirma(ds, c.conexao); };
            break;
        case P::Nada:
            break;
        }
        switch (c.cancel) {
        case C::Rele:
            c.tabela->AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
            break;
        case C::Desfaz:
            c.tabela->AfterCancel = [this, c](db::DataSet&) { desfaz(*c.conexao); };
            break;
        case C::Nada:
            break;
        }
        switch (c.del) {
        case D::Confirma:
            c.tabela->AfterDelete = [this, c](db::DataSet& ds) { confirma(ds, *c.conexao); };
            break;
        case D::SalvaConfirma:
            c.tabela->AfterDelete = [this, c](db::DataSet& ds) { salvaEConfirma(ds, c.conexao); };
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
}

void PrincDataSets::salvaEConfirma(db::DataSet& dataSet, db::Connection* conexao) {
    try {
        SalvaAlteracoes(dataSet);
    } catch (const db::EngineError& e) {
        if (!conexao || !conexao->InTransaction())
            throw;
        // A transaction left open after a failed flush would be committed by the next post on the
        // connection, half-done: it is undone now and the user told so.
        desfaz(*conexao);
        releSemFalhar(dataSet);
        throw db::EngineError(e.message() + kDescartadas, e.kind());
    }
    if (conexao)
        confirma(dataSet, *conexao);
}

void PrincDataSets::confirma(db::DataSet& dataSet, db::Connection& conexao) {
    if (!conexao.InTransaction())
        return;
    try {
        ConfirmaTransacao(conexao);
    } catch (const db::EngineError& e) {
        desfaz(conexao);
        releSemFalhar(dataSet);
        throw db::EngineError(e.message() + kDescartadas, e.kind());
    }
}

void PrincDataSets::desfaz(db::Connection& conexao) {
    if (!conexao.InTransaction())
        return;
    conexao.Rollback();
    // The rollback undid the pending rows of every table on the connection (the workplaces added under a
    // cancelled company, say): the tables at rest show the rows as they are again.
    for (db::Table* t : Tabelas())
        if (t->DatabaseName() == &conexao && t->Active() && t->State() == db::dsBrowse)
            releSemFalhar(*t);
}

}  // namespace common
