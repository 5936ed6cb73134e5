/*
 * Holds a company's FUNCIONA employee rows with database row locks while an agent's removal runs,
 * and refuses, naming the employees, when another workstation holds them. FuncionariosSeguros
 * collects lock handles in linhas_ through Segura and releases each one in its destructor. Its
 * checks and RecusaHistoricoEmOutraEstacao query rowsHeldElsewhere on FUNCIONA, FuncSTFC or
 * HFUNSTFC. Segura checks for holders first, then locks in batches, and on a RecordLocked error
 * checks again so the refusal can name who holds the rows.
 */
#include "planning/regras/ExpostosSeguros.h"

#include <QSet>
#include <QVariantList>

#include <algorithm>

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "planning/regras/ExclusaoPlanejamento.h"
#include "planning/regras/ExpostosAgente.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/os/SwallowedError.h"

namespace planning {

namespace {

using common::u;

// Locking, releasing and checking all use this one table name, so each release targets the table
// its lock was taken on.
const QString TabelaFuncionarios = QStringLiteral("FUNCIONA");

// Bound values in one statement, as every engine takes them.
constexpr qsizetype FuncionariosPorComando = 500;

// The employees of the company another workstation holds, those of `codFuncs` only when given: their names.
QStringList seguradosEmOutraEstacao(db::Database& banco, int codCli, const QSet<int>* codFuncs) {
    // A null codFuncs takes every held employee of the company. Names come from the held row
    // itself, with no extra query, falling back to the number. The list is sorted for the message.
    QStringList nomes;
    for (const db::Database::HeldRow& linha :
         banco.rowsHeldElsewhere(TabelaFuncionarios, {QStringLiteral("CodFunc"), QStringLiteral("Nome")},
                                 QStringLiteral("CodCli = ?"), {codCli})) {
        const int codFunc = linha.values.value(0).toInt();
        if (codFuncs && !codFuncs->contains(codFunc))
            continue;
        const QString nome = linha.values.value(1).toString().trimmed();
        nomes << (nome.isEmpty() ? u("Funcionário %1").arg(codFunc) : nome);
    }
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// The refusal naming the employees `codFuncs` of the company, when there are any.
void recusaNomeados(common::Sessao& sessao, int codCli, const QSet<int>& codFuncs) {
    // An empty set does nothing, so callers can pass a lookup result straight in.
    if (codFuncs.isEmpty())
        return;
    QStringList nomes;
    for (const int codFunc : codFuncs)
        nomes << NomeFuncionario(sessao.Banco(), codCli, codFunc);
    std::sort(nomes.begin(), nomes.end());
    sessao.Msg().MsgAbortaUsuario(RecusaFuncionariosEmOutraEstacao(nomes));
}

// The employees (their numbers) of the rows of `tabela` that `onde` selects and another workstation holds.
QSet<int> codFuncsEmOutraEstacao(db::Database& banco, const QString& tabela, const QString& onde,
                                 const QVariantList& valores) {
    // A set, so an employee with several held rows is named only once.
    QSet<int> codFuncs;
    for (const db::Database::HeldRow& linha :
         banco.rowsHeldElsewhere(tabela, {QStringLiteral("CodFunc")}, onde, valores))
        codFuncs.insert(linha.values.value(0).toInt());
    return codFuncs;
}

}  // namespace

QString RecusaFuncionariosEmOutraEstacao(const QStringList& nomes) {
    // The singular or plural wording is chosen by the number of names.
    const QString texto = nomes.size() == 1
                              ? u("operação abortada. O Funcionário %1 está sendo alterado em outra estação. Aguarde e tente "
                                  "novamente.")
                              : u("operação abortada. Os Funcionários %1 estão sendo alterados em outra estação. Aguarde e "
                                  "tente novamente.");
    return texto.arg(nomes.join(QStringLiteral(", ")));
}

// Keeps a reference to the session, which the destructor uses, so the session must outlive this
// object.
FuncionariosSeguros::FuncionariosSeguros(common::Sessao& sessao, int codCli) : sessao_(sessao), codCli_(codCli) {}

FuncionariosSeguros::~FuncionariosSeguros() {
    // Each handle is released on its own. A failure is logged and swallowed, so the destructor
    // does not throw and the remaining handles are still released.
    for (const qint64 linha : std::as_const(linhas_)) {
        try {
            sessao_.Banco().releaseRow(TabelaFuncionarios, linha);
        } catch (...) {
            os::logSwallowed("giving back an employee an agent's removal held");
        }
    }
}

void FuncionariosSeguros::RecusaSeEmpresaEmOutraEstacao() const {
    const QStringList nomes = seguradosEmOutraEstacao(sessao_.Banco(), codCli_, nullptr);
    if (!nomes.isEmpty())
        sessao_.Msg().MsgAbortaUsuario(RecusaFuncionariosEmOutraEstacao(nomes));
}

void FuncionariosSeguros::RecusaSeFuncaoEmOutraEstacao(const ChavePlanejamento& chave) const {
    db::Database& banco = sessao_.Banco();
    // The same three values are bound for both tables. FuncSTFC is limited to CodPosto 0 whatever
    // chave.CodPosto is. The two sets are merged so a single refusal names everyone.
    const QVariantList funcao{codCli_, chave.CodSetor, chave.CodFuncao};
    QSet<int> codFuncs = codFuncsEmOutraEstacao(
        banco, TabelaFuncionarios, QStringLiteral("CodCli = ? AND CodSetor = ? AND CodFuncao = ?"), funcao);
    codFuncs.unite(codFuncsEmOutraEstacao(
        banco, QStringLiteral("FuncSTFC"), QStringLiteral("CodCli = ? AND CodPosto = 0 AND CodSetor = ? AND CodFuncao = ?"),
        funcao));
    recusaNomeados(sessao_, codCli_, codFuncs);
}

void FuncionariosSeguros::Segura(const QList<int>& codFuncs) {
    // Duplicates are dropped, and an empty list locks nothing.
    const QSet<int> unicos(codFuncs.cbegin(), codFuncs.cend());
    if (unicos.isEmpty())
        return;
    db::Database& banco = sessao_.Banco();
    const auto recusaSegurados = [&] {
        const QStringList nomes = seguradosEmOutraEstacao(banco, codCli_, &unicos);
        if (!nomes.isEmpty())
            sessao_.Msg().MsgAbortaUsuario(RecusaFuncionariosEmOutraEstacao(nomes));
    };
    // Checking before locking lets a refusal name the holders instead of surfacing a lock error.
    recusaSegurados();
    QList<int> lista = unicos.values();
    std::sort(lista.begin(), lista.end());
    try {
        // Example: 1200 employees give three statements of 500, 500 and 200 numbers, each binding
        // codCli first and then its batch.
        for (qsizetype i = 0; i < lista.size(); i += FuncionariosPorComando) {
            const QList<int> parte = lista.mid(i, FuncionariosPorComando);
            QVariantList valores{codCli_};
            for (const int f : parte)
                valores << f;
            // Handles from earlier batches are already in linhas_ when a later batch throws, and
            // the destructor releases them.
            linhas_ << banco.lockRows(TabelaFuncionarios,
                                      QStringLiteral("CodCli = ? AND CodFunc IN (%1)")
                                          .arg(QStringList(parte.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                                      valores);
        }
    } catch (const db::EngineError& e) {
        // Taken by another workstation since it was asked: named as such.
        if (e.kind() == db::EngineError::Kind::RecordLocked)
            recusaSegurados();
        // Any other engine error, or a RecordLocked error when no holder is found any more,
        // reaches the caller.
        throw;
    }
}

void RecusaHistoricoEmOutraEstacao(common::Sessao& sessao, const ChavePlanejamento& chave) {
    // Takes the HFUNSTFC rows of the full six-field key that another workstation holds and names
    // their employees.
    recusaNomeados(
        sessao, chave.CodCli,
        codFuncsEmOutraEstacao(
            sessao.Banco(), QStringLiteral("HFUNSTFC"),
            QStringLiteral("CodCli = ? AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ? AND CodRisco = ? AND CodAgRisco = ?"),
            {chave.CodCli, chave.CodPosto, chave.CodSetor, chave.CodFuncao, chave.CodRisco, chave.CodAgRisco}));
}

}  // namespace planning
