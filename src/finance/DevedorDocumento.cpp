#include "finance/DevedorDocumento.h"

#include <QLineEdit>

#include "common/Sessao.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace finance {

db::Table* LocalizaDevedor(common::Sessao& sessao, const db::DataSet& documento) {
    const bool prestadora = documento[QStringLiteral("TipoCliente")].AsString() != QLatin1String("1");
    db::Table& devedor = prestadora ? sessao.TbPrestadoras : sessao.Compartilhada(QStringLiteral("TbClientes"));
    if (!devedor.Active())
        devedor.Open();
    if (!devedor.Locate(prestadora ? QStringLiteral("CodPrestadora") : QStringLiteral("CodCli"),
                        {documento[QStringLiteral("CodCli")].AsInteger()}))
        return nullptr;
    return &devedor;
}

void MostraDevedor(const db::DataSet& devedor, QLineEdit* nome, QLineEdit* nroDocto, QLineEdit* fone) {
    nome->setText(devedor[QStringLiteral("Nome")].AsString());
    nroDocto->setText(devedor[QStringLiteral("NroDocto")].DisplayText());
    fone->setText(devedor[QStringLiteral("Fone")].DisplayText());
}

}  // namespace finance
