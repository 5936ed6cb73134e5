#pragma once

namespace db {
class DataSet;
}

namespace registers {

// A company's billing address ("Cobrança", CliAdAdm's "_C" fields) left empty takes its invoicing one
// ("Faturamento", CLIENTES' "_F" fields) when it is saved: the slips, receipts and remittances print the billing
// address, and a company typed with only the address the form shows first must not go to the bank without one.
// Only when the invoicing street is filled and the billing street, district, city and CEP are all empty; a billing
// address typed, even in part, is the clerk's and stays. `cliAdAdm` is put into edit when it copies (its before-edit
// puts the company in edit). Answers whether it copied.
bool CopiaEnderecoFaturamento(const db::DataSet& clientes, db::DataSet& cliAdAdm);

// Whether a company's row of CliAdAdm (or a row holding its fields) gives no billing address: its street, district,
// city and CEP all blank (a state alone makes none). Such a company is billed at its invoicing address.
bool SemEnderecoCobranca(const db::DataSet& cliAdAdm);

}  // namespace registers
