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
// Counter, marks and file are one unit: each receivable's mark (Status "1", DtaRemessa the working date; only a
// receivable still open, under its lock) and the 237 counter are written first on ConecDBVesk2 without a
// commit, then the file (atomically), then the commit. The file carries the work rows as the clerk chose and
// reviewed them: once marked, each receivable is compared with its work row, and one changed, sent, settled or
// removed since it was chosen refuses the file, the message naming each such receivable with what it was and
// what it is now (a nosso número it got meanwhile is never replaced). A payer the bank would reject for its address
// (`FaltaNoEndereco`) refuses the file before any counter or nosso número is taken, naming each such título. A refusal or failure anywhere (that, a
// receivable another workstation holds, the folder cannot be written, the bank refuses a título) undoes counter
// and marks, leaves no new file and ends with the user's message and the silent abort. A file of that name
// written on the working date is never replaced.
Remessa GeraRemessaCnab(common::Sessao& sessao, int codCtaInt, const QString& tabelaTrabalho);

}  // namespace finance
