#pragma once

#include <functional>

#include <QString>

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace report {

class Pages;
class PageView;
class Printing;

// The preview of a prepared report: a maximised form, fitted to the page; zoom in, out, 100%, fit width,
// fit page; first, prior, next, last and go-to page; "Página n de N" in its status line; print (the
// printer setup, then these same pages) and save as PDF in the documents folder, named after the title.
// Esc closes it.
class PreviewForm : public ui::Form {
    Q_OBJECT
public:
    enum class Zoom { FitPage, FitWidth, Scale };

    // `printing` may be null (no print button); the pages must outlive the form.
    PreviewForm(ui::Context& context, const Pages& pages, Printing* printing, QString documentsFolder,
                QWidget* parent = nullptr);

    QPushButton *BtnFitPage, *BtnFitWidth, *Btn100, *BtnZoomIn, *BtnZoomOut;
    QPushButton *BtnFirst, *BtnPrior, *BtnNext, *BtnLast;
    QSpinBox* EdPage;
    QPushButton *BtnPrint, *BtnSavePdf, *BtnClose;
    QLabel* LbStatus;  // "Página n de N"
    QLabel* LbZoom;
    QScrollArea* ScrollBox;
    PageView* View;

    int CurrentPage() const;  // 1-based
    void GoToPage(int page);
    double ZoomPercent() const;  // of the real size
    // What "Imprimir" runs instead of the printer setup and the print, so the preview prints as the program's
    // own print buttons do (their questions included).
    std::function<void()> OnPrint;
    // The PDF file "save as PDF" writes: the title made safe as a file name, in the documents folder; when
    // that file exists, the first free "<title> (n).pdf".
    QString PdfFileName() const;

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyZoom();
    void setScale(double pixelsPerMm);
    void updateStatus();
    void BtnPrintClick();
    void BtnSavePdfClick();

    const Pages& pages_;
    Printing* printing_;
    QString documentsFolder_;
    Zoom zoom_ = Zoom::FitPage;
    double scale_ = 1;
};

// Shows the preview modally (through the context's modal driver in tests).
void preview(ui::Context& context, const Pages& pages, Printing* printing, const QString& documentsFolder,
             std::function<void()> onPrint = {});

}  // namespace report
