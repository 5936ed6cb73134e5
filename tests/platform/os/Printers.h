#pragma once

#include <QDateTime>
#include <QString>

#include <ostream>

// Readable GoogleTest failure messages for the Qt values these tests compare.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDateTime& d, std::ostream* os) { *os << d.toString(Qt::ISODateWithMs).toStdString(); }
