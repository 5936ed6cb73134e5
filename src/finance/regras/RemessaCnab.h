#pragma once

#include <QDateTime>
#include <QString>

namespace common {
class Sessao;
}

namespace finance {

// The name of a remittance file of `banco`: 341 "ddmmhhmm.TXT" from `agora`; 237 "CB" + "ddmm" + the day's
// sequence (two digits at least) + ".REM". Empty for a bank that makes no remittance here.
QString NomeArquivoRemessa(const QString& banco, const QDateTime& agora, int remessaDia);

struct Remessa {
    QString nome;      // the file's name
    QString caminho;   // the folder + "/" + the name
    int numero = 1;    // the file's number (NumeroArquivo)
    int titulos = 0;
};

// Writes the remittance of the receivables listed in the work table `tabelaTrabalho` (a "rm_" table, in due
// date order) for bank account `codCtaInt`, through the session's cbTitulo1 and cbCobranca1.
//
// Counter, marks and file are one unit: the 237 counter and each receivable's mark (Status "1", DtaRemessa the
// working date; only a receivable still open, under its lock) are written first on ConecDBVesk2 without a
// commit, then the file (atomically), then the commit. A refusal or failure anywhere (another workstation sent
// or holds a receivable, the folder cannot be written, the bank refuses a título) undoes counter and marks,
// leaves no new file and ends with the user's message and the silent abort. A file of that name written on the
// working date is never replaced.
Remessa GeraRemessaCnab(common::Sessao& sessao, int codCtaInt, const QString& tabelaTrabalho);

}  // namespace finance
