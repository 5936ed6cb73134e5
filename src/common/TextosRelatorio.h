#pragma once

#include <QDate>
#include <QString>

#include "common/PreencheCabecalhoRel.h"
#include "platform/db/Currency.h"

namespace db {
class DataSet;
}
namespace common {
class Sessao;
}

namespace common {

class FormRelatorio;

// The letterhead of certificates: "Fone: ...", " - Fax: ...", " - home page", "    -    e-mail: ...".
common::CabecalhoRel TimbradoAtestado(const db::DataSet& prestadora);

// "Campinas, 05 de MARÇO de 2008".
QString DataPorExtenso(const QString& cidade, const QDate& data);
// The same in the current company's provider city (else the first provider's) on the working date.
QString DataPorExtenso(common::Sessao& sessao);

// The mark of box `caixa` (0 Admissional .. 4 Retorno ao Trabalho) for the exam type `indice`: "X" in its
// own box only; any other index marks none.
QString MarcaTipoExame(int indice, int caixa);

// Money as the reports print it, in pt_BR currency whatever the machine's locale: "R$ 1.234,56".
QString FormataMoeda(db::Currency valor);

// The footer letterhead of lists: the provider's name and, right-aligned, its address and contact lines
// (QRLbEndereco, QRLbContato), in a page footer across `larguraMm`.
void AdicionaRodapeTimbrado(FormRelatorio& form, double larguraMm);

}  // namespace common
