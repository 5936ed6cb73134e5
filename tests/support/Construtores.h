#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "platform/db/Database.h"

// Test data in a data folder. Each builder writes one row with every field the program needs already filled
// (the key drawn as the next free code, a name, an active status) and returns its key, so a test names only
// what it is about:
//   const int empresa = criaEmpresa(b, {{"Nome", "ACME"}, {"PPRA", "1"}});
//   criaFuncionario(b, empresa, {{"NroRG", "MG123"}});
// A field given (spelled as declared) overrides the default, the key included ({"CodCli", 7}).
namespace construtores {

using Campos = QVariantMap;

// One row exactly as given.
inline void insere(db::Database& b, const QString& tabela, const Campos& campos) {
    b.insertRow(tabela, campos.keys(), campos.values());
}

// Any other row by the same rule: `chave` is numbered as the next free code among the rows whose `escopo`
// fields hold the values given for them; `padrao` fills what `campos` leaves out.
inline int criaLinha(db::Database& b, const QString& tabela, const QString& chave, const QStringList& escopo,
                     const Campos& padrao, const Campos& campos) {
    Campos linha = padrao;
    linha.insert(campos);
    if (!linha.contains(chave)) {
        QStringList onde;
        QVariantList valores;
        for (const QString& campo : escopo) {
            onde << campo + " = ?";
            valores << linha.value(campo);
        }
        const QString sql = "SELECT COALESCE(MAX(" + chave + "), 0) + 1 FROM " + tabela +
                            (onde.isEmpty() ? QString() : " WHERE " + onde.join(" AND "));
        linha.insert(chave, b.select(sql, valores).rows.at(0).at(0).toInt());
    }
    insere(b, tabela, linha);
    return linha.value(chave).toInt();
}

inline int criaPrestadora(db::Database& b, const Campos& campos = {}) {
    return criaLinha(b, "PRESTADO", "CodPrestadora", {}, {{"Nome", "PRESTADORA"}, {"Status", "0"}}, campos);
}

// Of provider 1, the installation's own.
inline int criaEmpresa(db::Database& b, const Campos& campos = {}) {
    return criaLinha(b, "CLIENTES", "CodCli", {}, {{"Nome", "EMPRESA"}, {"Status", "0"}, {"CodPrestadora", 1}},
                     campos);
}

// Numbered within its company.
inline int criaPosto(db::Database& b, int codCli, const Campos& campos = {}) {
    return criaLinha(b, "PostoTra", "CodPosto", {"CodCli"}, {{"CodCli", codCli}, {"Nome", "POSTO"}, {"Status", "0"}},
                     campos);
}

// Numbered within its company; active, of the company's own bond.
inline int criaFuncionario(db::Database& b, int codCli, const Campos& campos = {}) {
    return criaLinha(b, "FUNCIONA", "CodFunc", {"CodCli"},
                     {{"CodCli", codCli}, {"Nome", "FUNCIONARIO"}, {"Status", "0"}, {"Vinculo", "0"}}, campos);
}

// An exam, not a billing service.
inline int criaExame(db::Database& b, const Campos& campos = {}) {
    return criaLinha(b, "EXAMES", "CodExame", {}, {{"Descricao", "EXAME"}, {"TipoCadastro", "0"}}, campos);
}

inline int criaFornecedor(db::Database& b, const Campos& campos = {}) {
    return criaLinha(b, "FORNECED", "CodFor", {}, {{"Nome", "FORNECEDOR"}, {"Status", "0"}}, campos);
}

}  // namespace construtores

using construtores::criaEmpresa;
using construtores::criaExame;
using construtores::criaFornecedor;
using construtores::criaFuncionario;
using construtores::criaPosto;
using construtores::criaPrestadora;
