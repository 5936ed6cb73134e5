#pragma once

#include <QString>

#include <ostream>
#include <string>

// Readable failures: GoogleTest shows a text itself instead of its bytes. One definition for every test file, so
// the files of a test program built together share it.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
