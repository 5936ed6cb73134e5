#pragma once

#include <QString>

namespace db {
class DataSet;
class Field;
}

namespace common {

class Sessao;

// The display masks of the provider's zip code and phones, set once on the provider's fields so every
// letterhead shows the same text.
inline constexpr const char* MascaraCEPPrestadora = "99999-999;0; ";
// A stored telephone (ten digits, or a mobile's eleven) shown as every screen and report shows it.
void MostraTelefone(db::Field& campo);
// Sets the CEP mask on `CEP` and the telephone form (ten or eleven digits) on `Fone` and `Fax` of an open
// provider dataset (`Prestado`).
void MascarasPrestadora(db::DataSet& prestadora);

// The two letterhead lines printed at the foot of reports.
struct CabecalhoRel {
    QString Endereco;  // "Rua - Bairro - Cidade - 13000-000 - SP"
    QString Contato;   // "Tel.:(19)3232-0000 Fax.:(19)3232-0001  www..."
    QString Nome;      // the provider's name, printed beside them
};

// The lines of the provider row the dataset is on (`CEP`, `Fone`, `Fax` by their display text).
CabecalhoRel CabecalhoDaPrestadora(const db::DataSet& prestadora);
// The provider's address line as both letterheads print it: street, district, city, CEP (by its mask), state,
// the parts that are filled joined by " - ".
QString EnderecoDaPrestadora(const db::DataSet& prestadora);

// The lines of the current company's provider (`TbPrestadoraP`), else of the first provider by code; both
// empty when there is no provider.
CabecalhoRel PreencheCabecalhoRel(Sessao& sessao);

}  // namespace common
