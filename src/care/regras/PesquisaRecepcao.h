#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Query;
}

// The reception desk's searches without windows: the employee search by part of a name or R.G. and the
// exam-result search. Every typed value reaches the statement as a bound parameter.
namespace care {

// A company code as typed or pasted: a whole number (blanks around it allowed); nullopt for anything else.
std::optional<int> CodigoEmpresaDigitado(const QString& texto);

// Which column the partial search looks in.
enum class ColunaBusca { Nome, NroRG };

// Sets the partial employee search: the employees whose column holds the trimmed text anywhere, case
// ignored, of one company or (codCli empty) of all. The caller opens it; an empty text is not searched.
void MontaBuscaParcial(db::Query& query, ColunaBusca coluna, const QString& texto, std::optional<int> codCli);

// The result radio group, in its order.
enum class EscolhaResultado { Normal, Alterado, SemResultado, Todos };

struct FiltroExames {
    EscolhaResultado escolha = EscolhaResultado::SemResultado;
    // Both dates or none: a period with one date alone is no period.
    std::optional<QDate> inicio, fim;
    bool devendoLaudo = false;  // "Devendo laudo"
    bool cobradoParte = false;  // "Cobrado a parte"
    std::optional<int> codCli;  // one company, or every company
};

// Sets the exam-result search (the exam rows with their attendance date and employee): by result, period
// (exam date for a result, attendance date otherwise), pending report, billing apart and company; ordered by
// the date the period applies to. The caller opens it.
void MontaFiltroExames(db::Query& query, const FiltroExames& filtro);

}  // namespace care
