#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace common {
class Sessao;
}
namespace db {
class Connection;
class DataSet;
}  // namespace db

namespace finance {

struct ContratoCobranca;

// What a billing run read of the terms of each company a document bills (the document's own and each branch billed
// on it): the contract and billing fields its rules use and the discount bands, kept in a work table of the run
// ("cl_", this running copy's) before the company's lines are worked out. The acceptance reads them again the same
// way, inside its unit, and refuses a document whose companies changed since: its bill is no longer the one the
// contract makes. What the acceptance writes itself (the last billing date, the account's nosso número) is not among
// them; nor are the lines, which the clerk edits on the review page.

// One field as read: its column and its value in a fixed text form (money in ten-thousandths, dates yyyy-mm-dd,
// empty when null), the same on both engines.
struct CondicaoLida {
    QString campo;
    QString valor;
};
using CondicoesLidas = std::vector<CondicaoLida>;

// The fields of the company at the current row of a statement made with ColunasContratoCobranca (the discount
// bands are read apart: CondicoesLidas' record and check read them).
CondicoesLidas CondicoesDaEmpresa(const db::DataSet& empresa);
// The field as the company form names it ("Valor do contrato", "Retenções e cobrança - ISS", "Tabela de quantidade").
QString LegendaCondicao(const QString& campo);

// What a run reads of its documents' companies, kept as it goes and written into this copy's table with its documents,
// in one write: the table is made, or emptied of an earlier run's (a new run records its own), when the record starts.
class RegistroCondicoes {
public:
    RegistroCondicoes(common::Sessao& sessao, db::Connection& conexao);
    ~RegistroCondicoes();
    RegistroCondicoes(const RegistroCondicoes&) = delete;
    RegistroCondicoes& operator=(const RegistroCondicoes&) = delete;

    // For document `documento`: `empresa` and `filiais` as the run read them, each with its discount bands read now
    // (before its lines read them), in that order.
    void Registra(int documento, const ContratoCobranca& empresa, const std::vector<ContratoCobranca>& filiais);
    // Writes what was kept since the last write.
    void Grava();

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};
// Drops this copy's table of what its runs read (a new run, or the billing form closed).
void ApagaCondicoesLidas(common::Sessao& sessao);

// The acceptance's check, inside its unit on `conexao`: each company kept for a document is read again and compared
// with what the run read. Nothing of the company is held for it: a company form or the planning open on the company
// elsewhere, its terms as they were, does not stop the bill. What that form saves later is a change after the
// acceptance, as one saved a minute later would be; what it saved before is read here and refuses the document.
class ConferenciaCondicoes {
public:
    ConferenciaCondicoes(common::Sessao& sessao, db::Connection& conexao);
    ~ConferenciaCondicoes();
    ConferenciaCondicoes(const ConferenciaCondicoes&) = delete;
    ConferenciaCondicoes& operator=(const ConferenciaCondicoes&) = delete;

    // The first company of the document, in the order kept, that is not as the run read it: the company and the
    // first field that differs in the order of CondicoesDaEmpresa (the bands last); `campo` empty when the company
    // is gone. None when every one is as read, or when the run kept nothing for the document (added by hand).
    struct Diferenca {
        int codCli = 0;
        QString campo;
    };
    std::optional<Diferenca> Confere(int documento);

private:
    struct Comandos;
    std::unique_ptr<Comandos> c_;
};

}  // namespace finance
