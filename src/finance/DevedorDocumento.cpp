/*
 * Finds, fills in and shows a financial document's debtor, which is either a provider (the
 * session's TbPrestadoras) or a client company (the shared TbClientes). LocalizaDevedor moves the
 * chosen table's cursor onto the debtor, so the returned table is read at that row.
 * PreencheDevedorNovo does not search: it copies from whatever row the table is already on.
 * MostraDevedor fills three edits from a debtor row, masking its document number through
 * MascaraDocumento.
 */
#include "finance/DevedorDocumento.h"

#include <QLineEdit>

#include "common/Sessao.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Table.h"
#include "platform/ui/PhoneNumber.h"

namespace finance {

db::Table* LocalizaDevedor(common::Sessao& sessao, const db::DataSet& documento, const QString& campoCodigo) {
    // Any value other than "1", an empty field included, is taken as a provider.
    const bool prestadora = documento[QStringLiteral("TipoCliente")].AsString() != QLatin1String("1");
    db::Table& devedor = prestadora ? sessao.TbPrestadoras : sessao.Compartilhada(QStringLiteral("TbClientes"));
    // Opened on demand; Locate then moves the shared table's current row, and every other reader
    // of that table sees the move.
    if (!devedor.Active())
        devedor.Open();
    // Keyed by the code read from campoCodigo; a code with no row gives null instead of leaving
    // the caller on an unrelated current row.
    if (!devedor.Locate(prestadora ? QStringLiteral("CodPrestadora") : QStringLiteral("CodCli"),
                        {documento[campoCodigo].AsInteger()}))
        return nullptr;
    return &devedor;
}

const db::Table& PreencheDevedorNovo(common::Sessao& sessao, db::DataSet& titulo, const QString& campoCodigo) {
    // Here the kind comes from the session, not from the title. It is written into the title as
    // text (1 becomes "1"), so LocalizaDevedor later reads the same choice back.
    const bool prestadora = sessao.TipoClienteDocto != 1;
    titulo[QStringLiteral("TipoCliente")].SetAsString(QString::number(sessao.TipoClienteDocto));
    const db::Table& devedor = prestadora ? sessao.TbPrestadoras : sessao.Compartilhada(QStringLiteral("TbClientes"));
    if (prestadora) {
        // A provider's retentions are forced to "1" below rather than copied; a client's are
        // copied from its row, together with BoletoImpressao.
        titulo[campoCodigo].SetAsInteger(devedor[QStringLiteral("CodPrestadora")].AsInteger());
        titulo[QStringLiteral("CodCtaInt")].SetValue(devedor[QStringLiteral("CodCtaInt")].Value());
        for (const char* f : {"RetemContrib", "RetemISS", "RetemIR"})
            titulo[QString::fromLatin1(f)].SetAsString(QStringLiteral("1"));
    } else {
        titulo[campoCodigo].SetAsInteger(devedor[QStringLiteral("CodCli")].AsInteger());
        for (const char* f : {"CodCtaInt", "RetemContrib", "RetemISS", "RetemIR", "BoletoImpressao"})
            titulo[QString::fromLatin1(f)].SetValue(devedor[QString::fromLatin1(f)].Value());
    }
    return devedor;
}

QString MascaraDocumento(const QString& tipoDocto) {
    if (tipoDocto == QLatin1String("0"))
        return QStringLiteral("999.999.999-99;0; ");
    if (tipoDocto == QLatin1String("2"))
        return QStringLiteral("99.999.99999/9-9;0; ");
    return QStringLiteral("99.999.999/9999-99;0; ");
}

void MostraDevedor(const db::DataSet& devedor, QLineEdit* nome, QLineEdit* nroDocto, QLineEdit* fone) {
    nome->setText(devedor[QStringLiteral("Nome")].AsString());
    const db::Field* tipo = devedor.FindField(QStringLiteral("TipoDocto"));
    const QString digitos = devedor[QStringLiteral("NroDocto")].AsString();
    // A blank or all-space number shows as empty rather than as a mask with no digits. A row
    // without a TipoDocto field gets the CNPJ mask, because an empty kind matches neither "0" nor
    // "2".
    nroDocto->setText(digitos.trimmed().isEmpty()
                          ? QString()
                          : db::formatMaskText(MascaraDocumento(tipo ? tipo->AsString() : QString()), digitos));
    fone->setText(ui::formatPhone(devedor[QStringLiteral("Fone")].AsString()));
}

}  // namespace finance
