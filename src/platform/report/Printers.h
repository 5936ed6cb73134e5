#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace report {

class Pages;

// One print job: the printer by name (or a file, when the printer setup chose "print to file"), copies,
// the range of pages (1-based, inclusive; 0 for the last page) and the job's name.
struct PrintRequest {
    QString printer;
    QString outputFile;
    int copies = 1;
    int fromPage = 1;
    int toPage = 0;
    QString jobName;
};

// No printer, a printer gone, a job that failed: the message names the printer. Never a silent success.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

QString noPrinterMessage();
QString printerGoneMessage(const QString& printer);
QString printFailedMessage(const QString& printer);

// The printers of the machine, by name. Programs use SystemPrinters; tests use FakePrinters.
class Printers {
public:
    virtual ~Printers() = default;
    virtual QStringList names() const = 0;
    virtual QString defaultName() const = 0;  // empty when none is installed
    // Prints the pages at 100%, full page, each on its own paper size and orientation. Throws PrintError.
    virtual void print(const Pages& pages, const PrintRequest& request) = 0;
};

// The real printers (CUPS through Qt's print support).
class SystemPrinters : public Printers {
public:
    QStringList names() const override;
    QString defaultName() const override;
    void print(const Pages& pages, const PrintRequest& request) override;
};

// Named printers for tests and scripted runs: each job lands in a PDF file of the folder
// ("<printer>-<n>.pdf") holding every copy, and is recorded.
class FakePrinters : public Printers {
public:
    struct Job {
        QString printer;
        QString jobName;
        int copies = 0;
        int fromPage = 0;
        int toPage = 0;
        QString file;
    };
    FakePrinters(QString folder, QStringList names, QString defaultName = {});
    QStringList names() const override { return names_; }
    QString defaultName() const override;
    void print(const Pages& pages, const PrintRequest& request) override;

    const std::vector<Job>& jobs() const { return jobs_; }
    void removePrinter(const QString& name) { names_.removeAll(name); }
    bool failNextJob = false;  // the next job fails as a printer error would

private:
    QString folder_;
    QStringList names_;
    QString default_;
    std::vector<Job> jobs_;
};

// Paints the request's pages on a paged device, `repeat` times over (copies a device cannot make), each
// page on its own paper: the device must be set to full page. Returns false when the device refused.
bool paintJob(QPagedPaintDevice& device, int dotsPerInch, const Pages& pages, int fromPage, int toPage,
              int repeat);

}  // namespace report
