#pragma once

#include <QDate>
#include <QList>
#include <QPair>

#include <algorithm>

#include "Construtores.h"

// Finance test data: bank accounts, account groups with their sub-accounts, payables, receivables with items
// and note, cheques. Same rule as Construtores.h: every field the program needs is filled, a test names only
// what it is about, and the builder returns the key.
namespace construtores {

inline int criaContaBancaria(db::Database& b, const Campos& campos = {}) {
    return criaLinha(b, "CtaBanco", "CodCtaInt", {},
                     {{"BancoCodigo", "341"}, {"BancoNome", "BANCO ITAU"}, {"AgenciaCodigo", "0057"},
                      {"ContaNumero", "12345"}, {"ContaDigito", "6"}, {"NroCheque", 100.0}, {"NossoNumero", 0.0},
                      {"RemessaNumero", 0}, {"TipoBoleto", "1"}, {"Status", "0"}},
                     campos);
}

// A group ("01", debit unless told) and, when `sub` is given, one sub-account of it ("0101").
inline QString criaGrupoConta(db::Database& b, const QString& grupo = "01", const QString& sub = {},
                              const Campos& campos = {}) {
    Campos g{{"CodContaGrupo", grupo}, {"Descricao", "DESPESAS"}, {"TipoConta", "1"}, {"Status", "0"}};
    g.insert(campos);
    insere(b, "ContaGru", g);
    if (!sub.isEmpty())
        insere(b, "ContaSub", {{"CodContaGrupo", grupo}, {"CodContaSub", sub}, {"Descricao", "SUBCONTA"},
                               {"Status", "0"}});
    return grupo;
}

inline int proximoDocto(db::Database& b) {
    int maior = 0;
    for (const char* t : {"CTAPAG", "CTAREC", "CTAMOV"})
        maior = std::max(maior, b.select(QString("SELECT COALESCE(MAX(CodDoctoInt), 0) FROM ") + t).rows.at(0).at(0).toInt());
    return maior + 1;
}

inline int criaPagar(db::Database& b, const Campos& campos = {}) {
    Campos c{{"CodDoctoInt", proximoDocto(b)}, {"CodDocto", 10}, {"CodFor", 1}, {"CodCtaInt", 1}, {"CodPgto", 1},
             {"DtaEmissao", QDate(2026, 3, 1)}, {"DtaVencimento", QDate(2026, 3, 20)}, {"VlrTotal", 100.0},
             {"Status", "0"}, {"CodUsuario", 1}, {"DtaCad", QDate(2026, 3, 1)}};
    c.insert(campos);
    insere(b, "CTAPAG", c);
    return c.value("CodDoctoInt").toInt();
}

// A receivable with `itens` items of the same exam (1, 2, ...) and, when `obs` is given, its note.
inline int criaReceber(db::Database& b, const Campos& campos = {}, int itens = 0, const QString& obs = {}) {
    Campos c{{"CodDoctoInt", proximoDocto(b)}, {"CodDocto", 20}, {"CodCli", 1}, {"CodCtaInt", 1},
             {"DtaEmissao", QDate(2026, 3, 1)}, {"DtaVencimento", QDate(2026, 3, 25)}, {"VlrTotal", 50.0 * itens},
             {"RetemContrib", "1"}, {"RetemISS", "1"}, {"RetemIR", "1"}, {"TipoCliente", "1"}, {"TipoOrigem", "2"},
             {"Status", "0"}, {"CodUsuario", 1}, {"DtaCad", QDate(2026, 3, 1)}};
    c.insert(campos);
    insere(b, "CTAREC", c);
    const int cod = c.value("CodDoctoInt").toInt();
    for (int i = 1; i <= itens; ++i)
        insere(b, "CtaRecMv", {{"CodDoctoInt", cod}, {"CodCli", c.value("CodCli")}, {"CodPosto", 0}, {"CodExame", i},
                               {"VlrUnitario", 50.0}, {"Qtde", 1}, {"Parcela", 0}, {"TipoOrigem", "5"},
                               {"Calcula", "0"}});
    if (!obs.isEmpty())
        insere(b, "CtaRecOb", {{"CodDoctoInt", cod}, {"Obs", obs}});
    return cod;
}

// A receivable a billing acceptance wrote for company `codCli`: its billing month `anoMes` and its period (none
// when `inicio` is empty, as an earlier version kept it), with `linhas` (code, quantity): the contract (-10) at
// 100,00, anything else at 10,00. Numbered far above the record counter, which the program's own titles take.
inline int criaTituloCobrado(db::Database& b, int codCli, int anoMes, const QDate& vencimento, const QDate& inicio,
                             const QDate& fim, const QList<QPair<int, int>>& linhas = {{-10, 1}}) {
    const int cod = std::max(proximoDocto(b), 8000001);
    double total = 0;
    for (const auto& [exame, qtde] : linhas)
        total += qtde * (exame == -10 ? 100.0 : 10.0);
    Campos c{{"CodDoctoInt", cod}, {"CodDocto", codCli}, {"Parcela", QString::number(anoMes % 100).rightJustified(2, '0')},
             {"CodCli", codCli}, {"CodCtaInt", 1}, {"DtaEmissao", vencimento}, {"DtaVencimento", vencimento},
             {"VlrTotal", total}, {"RetemContrib", "1"}, {"RetemISS", "1"}, {"RetemIR", "1"}, {"TipoCliente", "1"},
             {"TipoOrigem", "0"}, {"Status", "0"}, {"CodUsuario", 1}, {"DtaCad", vencimento}, {"AnoMesCobranca", anoMes}};
    if (inicio.isValid()) {
        c.insert("DtaIniPeriodo", inicio);
        c.insert("DtaFimPeriodo", fim);
    }
    insere(b, "CTAREC", c);
    for (const auto& [exame, qtde] : linhas)
        insere(b, "CtaRecMv", {{"CodDoctoInt", cod}, {"CodCli", codCli}, {"CodPosto", 0}, {"CodExame", exame},
                               {"VlrUnitario", exame == -10 ? 100.0 : 10.0}, {"Qtde", qtde}, {"Parcela", 0},
                               {"TipoOrigem", "0"}, {"Calcula", "0"}});
    return cod;
}

// A settled title of `CTAMOV.DB`: a paid payable (Status "1", TipoOrigem "2") unless told, with its note when
// `obs` is given.
inline int criaMovimento(db::Database& b, const Campos& campos = {}, const QString& obs = {}) {
    Campos c{{"CodDoctoInt", proximoDocto(b)}, {"CodDocto", 30}, {"CodCliFor", 1}, {"CodCtaInt", 1}, {"CodPgto", 1},
             {"DtaEmissao", QDate(2026, 3, 1)}, {"DtaVencimento", QDate(2026, 3, 20)}, {"VlrTotal", 100.0},
             {"VlrDesconto", 0.0}, {"VlrJuros", 0.0}, {"DtaEfetiva", QDate(2026, 3, 21)}, {"VlrEfetivo", 100.0},
             {"RetemContrib", "1"}, {"RetemISS", "1"}, {"RetemIR", "1"}, {"TipoCliente", "1"}, {"TipoOrigem", "2"},
             {"Status", "1"}, {"CodUsuario", 1}, {"DtaCad", QDate(2026, 3, 1)}};
    c.insert(campos);
    insere(b, "CTAMOV", c);
    const int cod = c.value("CodDoctoInt").toInt();
    if (!obs.isEmpty())
        insere(b, "CtaMovOb", {{"CodDoctoInt", cod}, {"Obs", obs}});
    return cod;
}

inline int criaCheque(db::Database& b, int codCtaInt, const Campos& campos = {}) {
    return criaLinha(b, "Cheques", "CodChequeInt", {},
                     {{"CodCtaInt", codCtaInt}, {"NroCheque", "101"}, {"DtaEmissao", QDate(2026, 3, 10)},
                      {"DtaVencimento", QDate(2026, 3, 10)}, {"VlrCheque", 0.0}, {"OrigemPgto", "0"},
                      {"Baixa", "0"}, {"TipoNominal", "0"}, {"Impresso", "0"}, {"Status", "0"},
                      {"DtaCad", QDate(2026, 3, 10)}, {"CodUsuario", 1}},
                     campos);
}

}  // namespace construtores

using construtores::criaCheque;
using construtores::criaContaBancaria;
using construtores::criaGrupoConta;
using construtores::criaMovimento;
using construtores::criaPagar;
using construtores::criaReceber;
using construtores::criaTituloCobrado;
