#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "banking/Manipulador.h"

namespace banking {

using FabricaManipulador = std::function<std::unique_ptr<TcbManipulador>()>;

struct EntradaRegistro {
    QString classe;  // "TcbBanco" + three digits
    FabricaManipulador fabrica;
};

// The banks the program knows, one line per bank unit (BancosDoSistema.cpp).
std::vector<EntradaRegistro> BancosDoSistema();

// Handlers by class name. The program's registry is built once, on first use, from the list above (and, in
// test programs only, from the stand-ins of RegistroTestes.h) and never changes afterwards.
class Registro {
public:
    explicit Registro(std::vector<EntradaRegistro> entradas);
    static const Registro& Sistema();

    // The code as looked up: three characters, zero-filled on the left; an empty code is "000".
    static QString CodigoDaBusca(const QString& codigoBanco);
    static QString ClasseDoBanco(const QString& codigoBanco) { return QStringLiteral("TcbBanco") + CodigoDaBusca(codigoBanco); }

    bool Contem(const QString& classe) const;
    QStringList Classes() const;
    // A new handler of the bank that offers the operation; none when the bank or the operation is missing.
    std::unique_ptr<TcbManipulador> Procurar(const QString& codigoBanco, Operacao operacao) const;
    // The same, raising `semBanco` or `semOperacao` (with the looked-up code in place of %s) when missing.
    std::unique_ptr<TcbManipulador> Exigir(const QString& codigoBanco, Operacao operacao, std::u16string_view semBanco,
                                           std::u16string_view semOperacao) const;

private:
    const EntradaRegistro* entrada(const QString& classe) const;
    std::vector<EntradaRegistro> entradas_;
};

}  // namespace banking
