#pragma once

#include <QString>

class QLineEdit;

namespace common {
class Sessao;
}
namespace db {
class Table;
}
namespace ui {
class DBEdit;
}

namespace registers {

// The texts a company or workplace shows beside its CNAE code, read from the CNAE register.
struct TextosCNAE {
    QLineEdit* descricao = nullptr;
    QLineEdit* pctSat = nullptr;
    QLineEdit* grauRisco = nullptr;
};

// Shows the description, SAT percentage and risk grade of `cnae` (nothing for an empty or unknown code).
void MostraTextosCNAE(common::Sessao& s, const TextosCNAE& textos, const QString& cnae);

// The CNAE code edit left: an empty code clears the texts and, on a row being edited, the subclass; an unknown
// code is refused with `naoEncontrado`; a code other than `abertura` (the one whose subclass the row holds)
// clears the subclass and becomes it. Returns the code typed (empty when none).
QString SaidaCodigoCNAE(common::Sessao& s, db::Table& linha, ui::DBEdit* edit, const TextosCNAE& textos,
                        QString& abertura, const QString& naoEncontrado);

// "Busca": the CNAE chosen in the search goes into the row, without subclass; false when none was chosen.
bool BuscaCNAE(common::Sessao& s, db::Table& linha, QString& abertura, const QString& titulo);

}  // namespace registers
