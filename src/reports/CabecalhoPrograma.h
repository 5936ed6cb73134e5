#pragma once

#include <QString>

namespace common {
class Sessao;
}
namespace report {
class Band;
class Label;
class Report;
}  // namespace report

namespace reports {

// The page header of the programme documents and their annexes: the provider's logo, the annex's or page's
// label on the right, the programme's acronym ("PPRA", "PCMSO") and its name; the page number ("Pag." and the
// job's page) unless a fixed label is given.
report::Band& AdicionaCabecalhoPrograma(common::Sessao& sessao, report::Report& rel, const QString& sigla,
                                        const QString& nome, const QString& rotulo, double larguraMm,
                                        const QString& paginaFixa = {});

// The footer of every page: a line, the provider's name and the two letterhead lines (address, contact).
void AdicionaRodapePrograma(common::Sessao& sessao, report::Report& rel, double larguraMm);

}  // namespace reports
