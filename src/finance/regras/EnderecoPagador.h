#pragma once

#include <QString>
#include <QStringList>

namespace db {
class DataSet;
}

namespace finance {

// A payer's postal address as its slip, its receipt and a remittance carry it.
struct EnderecoPagador {
    QString Rua;
    QString Bairro;
    QString Cidade;
    QString UF;
    QString Cep;
};

// The address of a título's payer, read from the current rows. A provider debtor (`prestadora`): the provider's own
// `Endereco`, `Bairro`, `Cidade`, `UF`, `Cep` (of `pagador`). A client company: its billing address (`Endereco_C`,
// `Bairro_C`, `Cidade_C`, `UF_C`, `Cep_C` of `cobranca`, its CliAdAdm row, which may be empty), or, when the four
// fields that make one (street, district, city, CEP) are all blank, its invoicing address (`Endereco_F` ... of
// `pagador`, its CLIENTES row): a company saved before the form began copying the one into the other still bills to
// the address it has, and no stored row is changed for it. One query's row holding every field may stand for both.
// Values are as stored: bank files keep their bytes.
EnderecoPagador EnderecoDoPagador(const db::DataSet& pagador, const db::DataSet& cobranca, bool prestadora);

// Why a bank would refuse to register a título of this address, in the clerk's words: "sem Endereço" (no street:
// 237's reason 47, 341's 10), "sem CEP" or "CEP <as stored> inválido" (not 8 digits, or all zeros: 237's 48, 341's
// 11), joined by " e "; empty when the address can go.
QString FaltaNoEndereco(const EnderecoPagador& endereco);

// A título as the finance forms name it: its number, with "/" and its instalment when it has one.
QString NomeDoTitulo(const QString& codDocto, const QString& parcela);

// One line of a refusal: the título, its payer and what is missing, e.g.
// "Título 1001/2 - Empresa 7 JOSE DA CONCEICAO: sem Endereço e sem CEP".
QString PagadorSemEndereco(const QString& titulo, bool prestadora, int codigo, const QString& nome,
                           const QString& falta);

// The refusal of slips or of a remittance over those lines, ending with what was not done (`consequencia`, e.g.
// "O boleto não foi emitido.").
QString MensagemSemEndereco(const QStringList& linhas, const QString& consequencia);

}  // namespace finance
