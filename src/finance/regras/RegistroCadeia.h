#pragma once

#include <memory>

class QDate;

namespace db {
class Connection;
class Query;
}  // namespace db

namespace finance {

class LeituraCadeia;

// What the billing chain keeps of a company outside its titles (CtaCadeia), written once per company by one
// rule: at this program's first acceptance for the company, or, for a company an earlier version accepted, when
// a session opens the folder (GuardaCadeiasAnteriores). It keeps
//  - the end its registry extras (CliAdReg) held, unless titles of it speak for that end (with a period or, an
//    earlier version's, without): a company whose titles are all gone goes on from it, and an end written for a
//    title since deleted would skip the days that title gave back;
//  - its last billing date as the mark of a cycle billed on a title (CtaCiclo) when one has that date; else the
//    date is kept as a cycle without a title (CtaCicloAvulso, no month), with the period end CliAdReg kept for it.
class RegistroCadeia {
public:
    explicit RegistroCadeia(db::Connection& conexao);
    ~RegistroCadeia();
    RegistroCadeia(const RegistroCadeia&) = delete;
    RegistroCadeia& operator=(const RegistroCadeia&) = delete;

    // Writes the company's record unless it has one; `matriz` as LeituraCadeia takes it (the head office whose
    // documents may carry the company's lines; 0 for none). Answers whether it wrote.
    bool Guarda(int codCli, int matriz);
    // The same for a company known to have none, with its registry extras' last billing date and period ends.
    void Escreve(int codCli, int matriz, const QDate& ultima, const QDate& fimCobranca, const QDate& fimCiclo);

private:
    std::unique_ptr<LeituraCadeia> cadeia_;
    std::unique_ptr<db::Query> tem_, registro_, cicloNoTitulo_, cria_, avulso_;
};

// The record of every company an earlier version accepted (its registry extras keep a period end, which this
// program's acceptances write only after the record) that has none yet, then the months an earlier program's
// deletes gave back (GuardaDevolvidosAnteriores): one unit each on `conexao`, run when a session opens the folder,
// whichever version upgraded it. With nothing to write it is one statement each. Two
// workstations starting together: the second finds the rows the first committed; one that meets the other's
// rows still open (a key held, a lock) leaves its own undone, untouched, for the next start (or the company's
// next acceptance, which writes it by the same rule).
void GuardaCadeiasAnteriores(db::Connection& conexao);

}  // namespace finance
