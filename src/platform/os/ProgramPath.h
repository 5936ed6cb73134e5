#pragma once

#include <QString>
#include <QStringList>

namespace os {

// A path component taken from stored data (a company's trade name, an employee's name, a bank code)
// made safe to join to a folder: separators and control characters become '_', surrounding blanks are
// dropped, and a component that is empty or only dots ("..") becomes "_". It can never leave the folder.
QString sanitizeComponent(const QString& component);

// The file `name` + `extension` in `folder`, or, when that file exists, the first free "name (2)", "name (3)" ...:
// a file saved before under the same name may hold the user's work. `name` is a safe component already.
QString freeFileName(const QString& folder, const QString& name, const QString& extension);

// Joins a subpath written the program's way, with backslashes and maybe a leading drive or backslash
// ("PPRA(s)\", "\CNAB\ITAU\REMESSA", "img\img_entr.jpg"), to a base folder, then appends each data-driven
// component sanitised. Empty, "." and ".." parts of the fixed subpath are dropped. The result uses '/'
// and ends with '/' when the last part given ends with a separator.
QString mapProgramPath(const QString& baseFolder, const QString& fixedSubpath,
                       const QStringList& dataComponents = {});

} // namespace os
