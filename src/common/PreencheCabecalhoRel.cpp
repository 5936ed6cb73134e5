/*
 * Builds the provider letterhead lines (name, address, contact) from a provider dataset, and sets
 * the CEP mask and phone display on its fields. PreencheCabecalhoRel prefers the session's open
 * provider table. Otherwise it opens the first provider by code and sets the masks itself, since
 * the letterhead reads CEP and phones by display text.
 */
#include "common/PreencheCabecalhoRel.h"

#include "common/Sessao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/PhoneNumber.h"

namespace common {

void MostraTelefone(db::Field& campo) {
    // Only the displayed text changes; the stored value stays as typed.
    campo.OnGetText = [](db::Field& f, QString& texto, bool) { texto = ui::formatPhone(f.AsString()); };
}

void MascarasPrestadora(db::DataSet& prestadora) {
    prestadora[QStringLiteral("CEP")].SetEditMask(QString::fromLatin1(MascaraCEPPrestadora));
    for (const QString& campo : {QStringLiteral("Fone"), QStringLiteral("Fax")})
        MostraTelefone(prestadora[campo]);
}

QString EnderecoDaPrestadora(const db::DataSet& p) {
    const auto texto = [&p](const char* campo) { return p[QString::fromLatin1(campo)].AsString(); };
    QString endereco = texto("Endereco");
    // Empty parts are skipped with their separator. Street "Rua A", empty district, city "X", CEP,
    // and "SP" give "Rua A - X - 13000-000 - SP".
    for (const QString& parte : {texto("Bairro"), texto("Cidade"), p[QStringLiteral("CEP")].DisplayText(), texto("UF")})
        if (!parte.isEmpty())
            endereco += QStringLiteral(" - ") + parte;
    return endereco;
}

CabecalhoRel CabecalhoDaPrestadora(const db::DataSet& p) {
    const auto texto = [&p](const char* campo) { return p[QString::fromLatin1(campo)].AsString(); };
    const auto exibido = [&p](const char* campo) { return p[QString::fromLatin1(campo)].DisplayText(); };
    CabecalhoRel c;
    c.Nome = texto("Nome");
    c.Endereco = EnderecoDaPrestadora(p);
    // The raw value decides whether a label is printed, so an empty phone prints no "Tel.:". With
    // no phone but a fax, Contato starts with " Fax.:".
    if (!texto("Fone").isEmpty())
        c.Contato = QStringLiteral("Tel.:") + exibido("Fone");
    if (!texto("Fax").isEmpty())
        c.Contato += QStringLiteral(" Fax.:") + exibido("Fax");
    if (!texto("HomePage").isEmpty())
        c.Contato += QStringLiteral("  ") + texto("HomePage");
    return c;
}

CabecalhoRel PreencheCabecalhoRel(Sessao& sessao) {
    db::Table& atual = sessao.TbPrestadoraP;
    if (atual.Active() && !atual.IsEmpty())
        return CabecalhoDaPrestadora(atual);  // its masks were set when it opened
    // A fresh query has no masks of its own, which is why MascarasPrestadora runs before the lines
    // are read.
    db::Query primeira(&sessao.DBConecDBVesk);
    primeira.SQL = {QStringLiteral("select * from Prestado order by CodPrestadora")};
    primeira.Open();
    if (primeira.IsEmpty())
        return {};
    MascarasPrestadora(primeira);
    return CabecalhoDaPrestadora(primeira);
}

}  // namespace common
