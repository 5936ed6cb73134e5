#include "finance/regras/PastasCnab.h"

#include <QDir>

#include "common/Sessao.h"
#include "platform/os/ProgramPath.h"

namespace finance {

namespace {

// The folder names the banks' files have always been kept under.
QString pastaDoBanco(const QString& codigo) {
    static const struct {
        const char* codigo;
        const char* nome;
    } nomes[] = {{"341", "ITAU"},      {"237", "BRADESCO"},  {"001", "BANCO DO BRASIL"}, {"275", "REAL"},
                 {"347", "SUDAMERIS"}, {"353", "SANTANDER"}, {"356", "ABNAMRO"}};
    for (const auto& n : nomes)
        if (codigo == QLatin1String(n.codigo))
            return QString::fromLatin1(n.nome);
    return codigo;
}

}  // namespace

QString NomeBanco(const QString& base, const QString& codigo, const QString& tipo) {
    // The code comes from the account's row: sanitised, it can never climb out of the CNAB tree.
    const QString banco = os::mapProgramPath(base, QStringLiteral("\\CNAB\\"), {pastaDoBanco(codigo.trimmed())});
    const QString pasta = banco + (tipo == QLatin1String("0") ? QStringLiteral("/REMESSA") : QStringLiteral("/RETORNO"));
    QDir().mkpath(pasta);
    return pasta;
}

QString NomeBanco(const common::Sessao& sessao, const QString& codigo, const QString& tipo) {
    const QString base = sessao.UnidadePrograma.isEmpty() ? sessao.Pastas().documentsFolder : sessao.UnidadePrograma;
    return NomeBanco(base, codigo, tipo);
}

}  // namespace finance
