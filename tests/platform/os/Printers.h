#pragma once

#include <QDateTime>
#include <QString>

#include <ostream>

#include "QStringPrinter.h"

// Readable GoogleTest failure messages for the Qt values these tests compare.
inline void PrintTo(const QDateTime& d, std::ostream* os) { *os << d.toString(Qt::ISODateWithMs).toStdString(); }
