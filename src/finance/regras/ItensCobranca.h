#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "finance/regras/ContratoLido.h"
#include "platform/db/Currency.h"

namespace finance {

// Reserved catalog codes of the computed lines of a billing document.
namespace codigo_cobranca {
constexpr int Admissional = -1;  // -1 .. -5: the occupational exam types "1" .. "5"
constexpr int Avaliacao = -6;
constexpr int Contrato = -10;
constexpr int ContratoComPPRA = -11;
constexpr int PPRA = -20;
constexpr int PPP = -30;
}  // namespace codigo_cobranca

// The amount of an item of any title or billing document: `calcula` "0" totals quantity x unit value; any
// other value (a whole amount) is the unit value alone.
db::Currency ValorItem(int qtde, db::Currency vlrUnitario, const QString& calcula);

// One billed line of a document, its total by the rule above.
struct LinhaCobranca {
    int CodCli = 0;
    int CodPosto = 0;
    int CodExame = 0;
    int Qtde = 0;
    db::Currency VlrUnitario;
    int Parcela = 0;
    QString PgtoPPRA = QStringLiteral("0");
    QString TipoOrigem = QStringLiteral("0");
    QString Calcula = QStringLiteral("0");
    QDate DtaCortePPRA;  // with PgtoPPRA "1": the due date up to which the summed instalments run
    ParcelasPPRALidas ParcelasPPRA;  // and those instalments, as read
    std::optional<CobrancaAdicionalLida> Adicional;  // the additional charge the line bills, as read

    db::Currency Total() const;
};

// The lines of one document while the run works it out, and the total they add up to. Every line and every
// merge keeps the document total equal to the sum of the line totals.
class ItensDocumento {
public:
    // Writes a line. With `junta` and a line already there for the same company, workplace and code, the two
    // become one: the quantities add up when both count units of one price; otherwise the line turns into a
    // whole amount of both totals. Its origin and instalment are the new line's; a PPRA mark of either stays, and
    // so does the charge either read.
    void Grava(const LinhaCobranca& linha, bool junta);
    // A complementary exam charged apart: one unit more on the company's line of that exam, which turns into a
    // whole amount when the price differs from the line's.
    void SomaExame(int codCli, int codExame, db::Currency valor);

    const std::vector<LinhaCobranca>& Linhas() const { return linhas_; }
    db::Currency Total() const { return total_; }
    bool Vazio() const { return linhas_.empty(); }
    void Limpa();

private:
    LinhaCobranca* procura(int codCli, int codPosto, int codExame);

    std::vector<LinhaCobranca> linhas_;
    db::Currency total_;
};

}  // namespace finance
