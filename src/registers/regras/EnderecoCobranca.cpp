/*
 * Fills an empty billing address from the invoicing one. SemEnderecoCobranca decides whether a
 * billing address is missing, and CopiaEnderecoFaturamento calls it before it copies anything.
 */
#include "registers/regras/EnderecoCobranca.h"

#include <QString>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace registers {

// Stops at the first street, district, city or CEP that is not blank after trimming. The state
// (UF) is never read, so a row holding only a state still counts as having no billing address.
bool SemEnderecoCobranca(const db::DataSet& cliAdAdm) {
    for (const char* c : {"Endereco_C", "Bairro_C", "Cidade_C", "Cep_C"})
        if (!cliAdAdm.FieldByName(QString::fromLatin1(c)).AsString().trimmed().isEmpty())
            return false;
    return true;
}

bool CopiaEnderecoFaturamento(const db::DataSet& clientes, db::DataSet& cliAdAdm) {
    if (clientes.FieldByName(QStringLiteral("Endereco_F")).AsString().trimmed().isEmpty() ||
        !SemEnderecoCobranca(cliAdAdm))
        return false;
    if (cliAdAdm.State() != db::dsEdit && cliAdAdm.State() != db::dsInsert)
        cliAdAdm.Edit();
    // All five fields are copied, UF included. A state typed alone on the billing side is
    // therefore replaced by the invoicing state.
    for (const char* c : {"Endereco", "Bairro", "Cidade", "Cep", "UF"})
        cliAdAdm.FieldByName(QString::fromLatin1(c) + QStringLiteral("_C"))
            .SetValue(clientes.FieldByName(QString::fromLatin1(c) + QStringLiteral("_F")).Value());
    return true;
}

}  // namespace registers
