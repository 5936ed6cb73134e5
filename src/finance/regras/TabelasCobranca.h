#pragma once

#include <QString>

#include "platform/db/Table.h"

namespace common {
class Sessao;
}

namespace finance {

// The three work tables of a billing run (documents "cb_", items "it_", notes "ob_"), this running copy's
// own, and the one of the documents its review deleted ("cx_", DocumentosExcluidos). Their datasets work on the receivables' connection, so what the acceptance changes in them commits or
// rolls back with the receivables. Made afresh by each run; dropped by `Apaga`, by the destructor, or with the
// session that made them when it ends or is recovered.
class TabelasCobranca {
public:
    explicit TabelasCobranca(common::Sessao& sessao);
    ~TabelasCobranca();
    TabelasCobranca(const TabelasCobranca&) = delete;
    TabelasCobranca& operator=(const TabelasCobranca&) = delete;

    // Drops the run's tables if any, makes the three afresh (closed).
    void Cria();
    // The review's datasets (the form links items and notes to the documents).
    void Abre();
    // The run's own writers on the same tables, with no link, opened for one run.
    void AbreGravacao();
    void Fecha();
    void Apaga();
    bool Existem() const { return !nomeCobr_.isEmpty(); }
    // The tables' names in the data folder, made by the program (never typed): statements over the run
    // name them.
    const QString& NomeCobr() const { return nomeCobr_; }
    const QString& NomeItCobr() const { return nomeItCobr_; }
    const QString& NomeCobrObs() const { return nomeCobrObs_; }
    const QString& NomeCobrExcluida() const { return nomeCobrExcluida_; }

    db::Table TbCobr;
    db::Table TbItCobr;
    db::Table TbCobrObs;
    db::Table TbCobrTmp;
    db::Table TbItCobrTmp;

private:
    common::Sessao& sessao_;
    db::Table excluidas_;  // never opened: written and read by statements
    QString nomeCobr_, nomeItCobr_, nomeCobrObs_, nomeCobrExcluida_;
};

}  // namespace finance
