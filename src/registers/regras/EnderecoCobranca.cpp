#include "registers/regras/EnderecoCobranca.h"

#include <QString>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace registers {

bool CopiaEnderecoFaturamento(const db::DataSet& clientes, db::DataSet& cliAdAdm) {
    const auto vazio = [](const db::Field& f) { return f.AsString().trimmed().isEmpty(); };
    if (vazio(clientes.FieldByName(QStringLiteral("Endereco_F"))))
        return false;
    for (const char* c : {"Endereco_C", "Bairro_C", "Cidade_C", "Cep_C"})
        if (!vazio(cliAdAdm.FieldByName(QString::fromLatin1(c))))
            return false;
    if (cliAdAdm.State() != db::dsEdit && cliAdAdm.State() != db::dsInsert)
        cliAdAdm.Edit();
    for (const char* c : {"Endereco", "Bairro", "Cidade", "Cep", "UF"})
        cliAdAdm.FieldByName(QString::fromLatin1(c) + QStringLiteral("_C"))
            .SetValue(clientes.FieldByName(QString::fromLatin1(c) + QStringLiteral("_F")).Value());
    return true;
}

}  // namespace registers
