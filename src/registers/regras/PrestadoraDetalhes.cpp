/*
 * Small rules of the provider register: a due-day check, the one-line text of a bank account, and
 * three database steps. These copy provider 1's attendance configuration, pick the next provider
 * code and move a provider's detail rows to another code, each write going through
 * common::ExecutaSQL on the connection of the dataset passed in.
 */
#include "registers/regras/PrestadoraDetalhes.h"

#include <QVariantMap>

#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"

namespace registers {

bool DiaVencimentoValido(const QString& digitado) {
    const QString texto = digitado.trimmed();
    // Only the exact text "0" passes as no day. "00" reaches toInt, gives 0 and fails the range,
    // as do "32" and any non-number.
    if (texto.isEmpty() || texto == QLatin1String("0"))
        return true;
    bool ok = false;
    const int dia = texto.toInt(&ok);
    return ok && dia >= 1 && dia <= 31;
}

QString LinhaContaBanco(const db::DataSet& conta) {
    const auto campo = [&](const char* nome) { return conta.FieldByName(QString::fromLatin1(nome)).AsString().trimmed(); };
    QString linha = QStringLiteral("Agência: ") + campo("AgenciaCodigo");
    if (!campo("AgenciaDigito").isEmpty())
        linha += QLatin1Char('-') + campo("AgenciaDigito");
    linha += QStringLiteral("    Conta: ") + campo("ContaNumero");
    if (!campo("ContaDigito").isEmpty())
        linha += QLatin1Char('-') + campo("ContaDigito");
    return linha;
}

int CopiaCfgAtendimento(common::Sessao& sessao, const db::DataSet& tabela, int codigo) {
    const int modelo = sessao.Banco()
                           .select(QStringLiteral("SELECT count(*) FROM Cfg_aten WHERE CodPrestadora = 1"))
                           .rows.first()
                           .first()
                           .toInt();
    // Copying to provider 1 itself is skipped, because the copied rows would repeat its own key.
    // The count taken before the single INSERT is the number of rows it copies.
    if (modelo == 0 || codigo == 1)
        return 0;
    // One statement: the engine takes every row or none.
    common::ExecutaSQL(sessao,
                       QStringLiteral("INSERT INTO Cfg_aten (CodPrestadora, TipoUso, Campo, Descricao, Status, Exame) "
                                      "SELECT :COD, TipoUso, Campo, Descricao, Status, Exame FROM Cfg_aten "
                                      "WHERE CodPrestadora = 1"),
                       tabela, QVariantMap{{QStringLiteral("COD"), codigo}});
    return modelo;
}

int ProximoCodigoPrestadora(common::Sessao& sessao) {
    const QVariant maior =
        sessao.Banco().select(QStringLiteral("SELECT max(CodPrestadora) FROM PRESTADO")).rows.first().first();
    // An empty PRESTADO gives a null max and so code 1, and a highest code of 7 gives 8. A
    // negative maximum is clamped to 0, so the result is never below 1.
    return std::max(maior.isNull() ? 0 : maior.toInt(), 0) + 1;
}

void RenumeraPrestadora(common::Sessao& sessao, const db::DataSet& tabela, int de, int para) {
    if (de == para)
        return;
    for (const char* nome : kDetalhesPrestadora)
        // The table names are this file's own; the codes are bound.
        common::ExecutaSQL(sessao,
                           QStringLiteral("UPDATE %1 SET CodPrestadora = :PARA WHERE CodPrestadora = :DE")
                               .arg(QString::fromLatin1(nome)),
                           tabela, QVariantMap{{QStringLiteral("PARA"), para}, {QStringLiteral("DE"), de}});
}

}  // namespace registers
