#pragma once

#include <QString>
#include <QStringList>

// The words the care forms show for an attendance's coded results.
namespace care {

// ASO results by `Apto` "0" to "3".
const QStringList& ResultadosASO();
// An exam's result by `ResultExame`: "O" "Normal", "A" "Alterado", "N" "Não Realizado".
const QStringList& CodigosResultadoExame();
const QStringList& ResultadosExame();

// The name of an attendance's ASO result once the ASO is released; before the release `Apto` holds only the
// "0" every attendance starts with, so nothing. A stray code shows nothing either.
QString NomeResultadoASO(const QString& apto, bool liberado);
// The name of an exam's result code; empty for an empty or unknown code.
QString NomeResultadoExame(const QString& resultado);

}  // namespace care
