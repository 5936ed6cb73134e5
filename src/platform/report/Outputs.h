#pragma once

#include <QString>

#include <stdexcept>

namespace report {

class Pages;

// A file that could not be written; the message names the file and says why.
class OutputError : public std::runtime_error {
public:
    explicit OutputError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Writes the pages as a PDF (its title the report's), headless, whole or not at all: on any failure (a full disk
// included) the previous file stays as it was, no temporary file is left and OutputError is thrown naming the
// file, or on a full disk its folder. A job without pages is refused so.
void savePdf(const Pages& pages, const QString& fileName);

// Writes one page (0-based) as a PNG at `dpi`, the same way.
void savePng(const Pages& pages, int index, const QString& fileName, double dpi = 96);

// A text dump of the pages for tests, one line per item: page, kind, box in 0.1 mm (x y w h), font,
// colour, then the text (a picture's id and pixel size, a frame's sides).
QString dumpPages(const Pages& pages);

}  // namespace report
