#pragma once

#include <QString>

#include <vector>

namespace banking {
class TcbCobranca;
}
namespace common {
class Sessao;
}
namespace db {
class Table;
}

namespace finance {

// The return status of a título, also the item of the result's filter list.
enum StatusRetorno {
    RetornoTodos = 0,
    RetornoEntradaConfirmada = 1,
    RetornoEntradaRejeitada = 2,
    RetornoAlterado = 3,
    RetornoLiquidado = 4,
    RetornoBaixaSolicitada = 5,
    RetornoBaixaOutroMotivo = 6,
    RetornoOutrasOcorrencias = 7,
    RetornoNaoEncontrado = 8,
    RetornoOcorrenciaNaoEncontrada = 9,
    RetornoLiquidacaoSemValor = 10,
};

// The filter list's items, index = status.
QStringList ItensFiltroRetorno();
// Statuses that are errors of the run.
bool StatusDeErro(int status);

// The text from its first character that is not "0" when it begins with "0"; zeros only, or a text that does
// not begin with "0", come back unchanged.
QString RetiraZerosEsquerda(const QString& texto);

// A título of the file that got an error status.
struct RecusadoRetorno {
    int ordem = 0;  // 1-based, in the file's order
    QString seuNumero;
    QString nossoNumero;
    int status = 0;
    QString motivo;  // the bank's rejection reason, as its handler words it
};

struct ResultadoRetorno {
    int titulos = 0;
    int liquidados = 0;
    bool erros = false;            // a título got an error status
    bool tabelaCriada = false;     // the work table exists (the file had títulos)
    std::vector<RecusadoRetorno> recusados;
};

// What the run's closing box says of file `arquivo`: "processado com sucesso" only when it settled títulos and
// refused none; else how many it settled, and each título refused with its status (the first 20, then a count).
QString MensagemRetorno(const QString& arquivo, const ResultadoRetorno& resultado);

// Settles the return read into `cobranca` for bank account `codCtaInt`. Before anything is written: every
// título's seu número must be blank or a whole number, the file's bank must be the account's, and the first
// título's agency, account and digit, where the file carries them, must end as the account's; a file with no
// título is checked the same way by its header's account (bank 237's: its company code against the account's
// payee code and digit). Then the work
// table ("rt_", through `trabalho`, its name kept in `nomeTrabalho`) is made and each título gets its row and
// status; a settlement moves the receivable with its items and note into the movements as one unit. A failing
// statement undoes its título alone and ends the run with its message; the títulos before it stay processed. A
// commit the engine refuses (a full disk) undoes the whole run: `common::ErroDescarte`, no título processed,
// whatever rows the work table holds.
ResultadoRetorno ProcessaRetornoCnab(common::Sessao& sessao, int codCtaInt, const banking::TcbCobranca& cobranca,
                                     db::Table& trabalho, QString& nomeTrabalho);

}  // namespace finance
