/*
 * Builds the program-wide handler registry once and looks handlers up by bank code. Test
 * registrations gather in a mutex-guarded list; the first call to Sistema appends them after
 * BancosDoSistema's entries and sets a flag after which RegistrarBancoDeTeste throws. Lookup is a
 * linear scan by class name where the first match wins, so an added entry whose name is already in
 * the system list is never found. Each successful lookup calls the entry's factory for a new
 * handler that the caller owns.
 */
#include "banking/Registro.h"

#include <mutex>
#include <stdexcept>

#include "banking/Erro.h"
#include "banking/Formatacao.h"
#include "banking/RegistroTestes.h"

namespace banking {

namespace {

// The test programs' stand-ins, read once when the program's registry is built.
struct BancosDeTeste {
    std::mutex mutex;
    std::vector<EntradaRegistro> entradas;
    // Set only by Sistema and never cleared.
    bool congelado = false;
};

BancosDeTeste& bancosDeTeste() {
    // Function-local static, constructed on first call with thread-safe initialisation.
    static BancosDeTeste b;
    return b;
}

QString mensagem(std::u16string_view modelo, const QString& codigo) {
    // Replaces every "%s", e.g. "O banco %s não está disponível" with "041" gives "O banco 041 não
    // está disponível".
    return QString::fromUtf16(modelo.data(), qsizetype(modelo.size())).replace(QStringLiteral("%s"), codigo);
}

}  // namespace

void testes::RegistrarBancoDeTeste(const QString& classe, FabricaManipulador fabrica) {
    auto& b = bancosDeTeste();
    std::lock_guard lock(b.mutex);
    // Refused after the first lookup because the registry has already copied the list.
    if (b.congelado)
        throw std::logic_error("bank registry already in use: register test banks before the first lookup");
    b.entradas.push_back({classe, std::move(fabrica)});
}

Registro::Registro(std::vector<EntradaRegistro> entradas) : entradas_(std::move(entradas)) {}

const Registro& Registro::Sistema() {
    // Runs once under static initialisation; setting the flag and copying under the same lock
    // means a concurrent registration either lands before the copy or sees the flag and throws.
    static const Registro registro = [] {
        std::vector<EntradaRegistro> todas = BancosDoSistema();
        auto& b = bancosDeTeste();
        std::lock_guard lock(b.mutex);
        b.congelado = true;
        for (auto& e : b.entradas)
            todas.push_back(e);
        return Registro(std::move(todas));
    }();
    return registro;
}

// "1" becomes "001"; an empty code becomes "000", which matches a class only if one is registered
// under that name.
QString Registro::CodigoDaBusca(const QString& codigoBanco) { return FormatarCampo(codigoBanco, 3, false, u'0'); }

const EntradaRegistro* Registro::entrada(const QString& classe) const {
    for (const auto& e : entradas_) {
        if (e.classe == classe)
            return &e;
    }
    return nullptr;
}

bool Registro::Contem(const QString& classe) const { return entrada(classe) != nullptr; }

QStringList Registro::Classes() const {
    QStringList classes;
    for (const auto& e : entradas_)
        classes << e.classe;
    return classes;
}

std::unique_ptr<TcbManipulador> Registro::Procurar(const QString& codigoBanco, Operacao operacao) const {
    const EntradaRegistro* e = entrada(ClasseDoBanco(codigoBanco));
    if (!e)
        return nullptr;
    // A new handler per lookup, so no handler state outlives the caller's use.
    auto manipulador = e->fabrica();
    // A null factory result counts the same as a bank that lacks the operation.
    if (!manipulador || !manipulador->Oferece(operacao))
        return nullptr;
    return manipulador;
}

std::unique_ptr<TcbManipulador> Registro::Exigir(const QString& codigoBanco, Operacao operacao,
                                                 std::u16string_view semBanco, std::u16string_view semOperacao) const {
    const QString codigo = CodigoDaBusca(codigoBanco);
    // Built from the same code the messages show, matching ClasseDoBanco.
    const EntradaRegistro* e = entrada(QStringLiteral("TcbBanco") + codigo);
    if (!e)
        throw Erro(mensagem(semBanco, codigo));
    auto manipulador = e->fabrica();
    // A null handler is reported with semOperacao, since the bank itself was found.
    if (!manipulador || !manipulador->Oferece(operacao))
        throw Erro(mensagem(semOperacao, codigo));
    return manipulador;
}

}  // namespace banking
