/*
 * Picks which stored row and field set hold a payer's address, judges whether a bank would take
 * it, and builds the refusal text. All of it is string work over values as stored. A caller turns
 * each título whose FaltaNoEndereco is not empty into one PagadorSemEndereco line, then wraps the
 * lines in MensagemSemEndereco.
 */
#include "finance/regras/EnderecoPagador.h"

#include "common/Utf8.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "registers/regras/EnderecoCobranca.h"

namespace finance {

namespace {

// Field names are ASCII literals, so fromLatin1 keeps them as written; the value comes back
// without any trimming here.
QString campoEndereco(const db::DataSet& ds, const char* campo) { return ds[QString::fromLatin1(campo)].AsString(); }

EnderecoPagador leEndereco(const db::DataSet& ds, const char* rua, const char* bairro, const char* cidade,
                           const char* uf, const char* cep) {
    return {campoEndereco(ds, rua), campoEndereco(ds, bairro), campoEndereco(ds, cidade), campoEndereco(ds, uf),
            campoEndereco(ds, cep)};
}

// The banks take the CEP as its eight digits; zeros name no place.
bool cepValido(const QString& cep) {
    // Length is tested first, so a CEP with a dash ("01234-567", nine characters) fails before the
    // digit loop. "00000000" has eight digits yet is still refused.
    if (cep.size() != 8 || cep == QLatin1String("00000000"))
        return false;
    // Each character is compared with the ASCII digit range, so any letter, space or punctuation
    // refuses.
    for (const QChar c : cep)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

}  // namespace

EnderecoPagador EnderecoDoPagador(const db::DataSet& pagador, const db::DataSet& cobranca, bool prestadora) {
    if (prestadora)
        return leEndereco(pagador, "Endereco", "Bairro", "Cidade", "UF", "Cep");
    if (!registers::SemEnderecoCobranca(cobranca))
        return leEndereco(cobranca, "Endereco_C", "Bairro_C", "Cidade_C", "UF_C", "Cep_C");
    return leEndereco(pagador, "Endereco_F", "Bairro_F", "Cidade_F", "UF_F", "Cep_F");
}

QString FaltaNoEndereco(const EnderecoPagador& e) {
    QStringList falta;
    // Only street and CEP are judged; a blank district, city or UF passes.
    if (e.Rua.trimmed().isEmpty())
        falta << common::u("sem Endereço");
    // Trimmed before the tests, so "01234567 " passes while the record keeps its spaces; the
    // message shows the trimmed value.
    const QString cep = e.Cep.trimmed();
    if (cep.isEmpty())
        falta << common::u("sem CEP");
    else if (!cepValido(cep))
        falta << common::u("CEP %1 inválido").arg(cep);
    // With both faults this gives "sem Endereço e sem CEP". With none the list is empty and so is
    // the joined text, which means the address can go.
    return falta.join(QStringLiteral(" e "));
}

QString NomeDoTitulo(const QString& codDocto, const QString& parcela) {
    const QString p = parcela.trimmed();
    // For example "1001 " and " 2" give "1001/2"; a blank instalment gives "1001", with no
    // trailing slash.
    return codDocto.trimmed() + (p.isEmpty() ? QString() : QLatin1Char('/') + p);
}

QString PagadorSemEndereco(const QString& titulo, bool prestadora, int codigo, const QString& nome,
                           const QString& falta) {
    // A single arg() with several strings fills every marker in one pass, so a name containing
    // "%3" is not filled again.
    return common::u("Título %1 - %2 %3 %4: %5")
        .arg(titulo, prestadora ? QStringLiteral("Prestadora") : QStringLiteral("Empresa"), QString::number(codigo),
             nome.trimmed(), falta);
}

QString MensagemSemEndereco(const QStringList& linhas, const QString& consequencia) {
    // The lines sit between the header and the instruction, one per line; `consequencia` follows
    // after a space.
    return common::u("operação abortada. Endereço do sacado incompleto:\n") + linhas.join(QLatin1Char('\n')) +
           common::u("\nComplete o endereço no cadastro do sacado. ") + consequencia;
}

}  // namespace finance
