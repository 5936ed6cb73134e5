#pragma once

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

#include "banking/Enumeracoes.h"
#include "banking/RegistroFixo.h"
#include "banking/Tabelas.h"

namespace banking {

class TcbCobranca;
class TcbTitulo;

// The CNAB 240 remittance after the FEBRABAN standard (file version 030, batch version 020): file header, one
// batch of segments P and Q, batch and file trailers. The banks write the same records and differ only in the
// few places their table below names; everything else (commands, amounts, dates, counts, refusals) is one
// writer for all of them.
namespace cnab240 {

using Especie = tabela::Par<TEspecieDocumento, const char*>;

struct LeiauteRemessa {
    QString codigo;         // "104": the bank code of every record and the bank every título must belong to
    QString nomeNoArquivo;  // the bank's name in the file header, 103-132
    // File header 33-52 and batch header 34-53: the assignor as the bank knows it.
    std::vector<remessa::Campo> (*cedenteArquivo)(const TcbTitulo& primeiro);
    std::vector<remessa::Campo> (*cedenteLote)(const TcbTitulo& primeiro);
    // One character: file header 72, batch header 73 and segment P 37 (an account check digit, or a blank).
    QString (*digitoAgenciaConta)(const TcbTitulo& titulo);
    // File header 172-240.
    std::vector<remessa::Campo> (*finalArquivo)(const TcbCobranca& cobranca);
    // Batch header 200-207.
    QString (*lote200a207)(const TcbCobranca& cobranca);
    // Segment P 38-57 (the nosso número), 58-60 (the kind of collection) and 63-77 (the seu número).
    std::vector<remessa::Campo> (*nossoNumero)(const TcbTitulo& titulo);
    QString carteira;
    std::vector<remessa::Campo> (*seuNumero)(const TcbTitulo& titulo);
    QString segmentoP106;  // one character
    QString semJuros;      // segment P 118 without interest
    // Segment P 143-150 without a discount or its date: the due date (true) or eight zeros.
    bool descontoSemDataNoVencimento;
    std::span<const Especie> especies;  // segment P 107-108; any other species is "99"
};

// Clears `linhas` and writes the file of `cobranca`'s títulos. Refused: an empty list, a título of another bank,
// a command without a CNAB 240 code, a protest or write-off farther from the due date than the field holds, a
// number that does not fit its field.
bool GerarRemessa(const LeiauteRemessa& leiaute, const QString& nomeBanco, TcbCobranca& cobranca, QStringList& linhas);

// The inscription type as one digit: "1" a person, "2" a company, `outro` any other.
QString TipoInscricao1(TTipoInscricao tipo, const char* outro);
// An amount as 15 digits of cents.
QString Valor15(const TcbTitulo& titulo, db::Currency valor, const char* nome);

}  // namespace cnab240
}  // namespace banking
