#pragma once

#include <QDate>
#include <QString>

namespace common {
class Sessao;
}

namespace reports {

// A programme's dates as its documents print them.
// The cover's year: the start's, or "2008 / 2009" when the end falls in another year.
QString AnoPrograma(const QDate& inicio, const QDate& fim);
// "01 de MARÇO de 2008".
QString DataPrograma(const QDate& data);
// "01 de MARÇO de 2008 a 28 de FEVEREIRO de 2009".
QString VigenciaPrograma(const QDate& inicio, const QDate& fim);
// The city of the current company's provider, else of the first provider.
QString CidadePrestadora(common::Sessao& sessao);

}  // namespace reports
