/*
 * A modal preview of prepared Pages: a toolbar for zoom, page navigation, printing and PDF export,
 * above a scroll area holding a PageView, with a status line for the page and the zoom percentage
 * below. The zoom mode decides the scale. FitPage and FitWidth derive it from the viewport and the
 * current page's size, and are recomputed on resize and on page change. Scale keeps the value set
 * by 100% or by the zoom buttons. Every scale change passes through setScale, which clamps the
 * value, hands it to the view and refreshes the status.
 */
#include "platform/report/PreviewForm.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/os/ProgramPath.h"
#include "platform/report/Outputs.h"
#include "platform/report/PageView.h"
#include "platform/report/Pages.h"
#include "platform/report/Printing.h"
#include "platform/ui/Messages.h"

namespace report {

namespace {

// Zooming in or out multiplies or divides pixels per millimetre by this: 4 becomes 5 or 3.2.
constexpr double kZoomStep = 1.25;
// Bounds for setScale in pixels per millimetre; at 96 dpi they are about 8% and 1058%.
constexpr double kMinPixelsPerMm = 0.3;
constexpr double kMaxPixelsPerMm = 40;

// A toolbar button as wide as its caption and the style's margins: the style's least button width (80 pixels)
// would put the bar's last buttons past a 1024-pixel screen.
QPushButton* button(const QString& text, const QString& name, QWidget* parent, QLayout* layout) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Not auto-default, so a button that has focus does not take the dialog's Enter key.
    b->setAutoDefault(false);
    QStyleOptionButton option;
    option.initFrom(b);
    const QStyle* style = b->style();
    const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, &option, b)
                             + style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, b));
    const int width = b->fontMetrics().size(Qt::TextShowMnemonic, text).width() + margins;
    // At least as wide as the button is tall, so one-character captions such as "<" keep a usable
    // square.
    b->setMaximumWidth(std::max(width, b->sizeHint().height()));
    layout->addWidget(b);
    return b;
}

}  // namespace

PreviewForm::PreviewForm(ui::Context& context, const Pages& pages, Printing* printing, QString documentsFolder,
                         QWidget* parent)
    : Form(context, QStringLiteral("FrmPreview"), parent), pages_(pages), printing_(printing),
      documentsFolder_(std::move(documentsFolder)) {
    SetCaption(pages.title);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    BtnFitPage = button(QStringLiteral("Página inteira"), QStringLiteral("BtnFitPage"), this, bar);
    BtnFitWidth = button(QStringLiteral("Largura da página"), QStringLiteral("BtnFitWidth"), this, bar);
    Btn100 = button(QStringLiteral("100%"), QStringLiteral("Btn100"), this, bar);
    BtnZoomIn = button(QStringLiteral("Ampliar"), QStringLiteral("BtnZoomIn"), this, bar);
    BtnZoomOut = button(QStringLiteral("Reduzir"), QStringLiteral("BtnZoomOut"), this, bar);
    bar->addSpacing(12);
    BtnFirst = button(QStringLiteral("|<"), QStringLiteral("BtnFirst"), this, bar);
    BtnPrior = button(QStringLiteral("<"), QStringLiteral("BtnPrior"), this, bar);
    EdPage = new QSpinBox(this);
    EdPage->setObjectName(QStringLiteral("EdPage"));
    // The range needs at least one value, so a job without pages still shows 1.
    EdPage->setRange(1, std::max(1, pages.count()));
    // valueChanged fires on Enter or on leaving the box, not on every keystroke, so typing 12 does
    // not first jump to page 1.
    EdPage->setKeyboardTracking(false);
    bar->addWidget(EdPage);
    BtnNext = button(QStringLiteral(">"), QStringLiteral("BtnNext"), this, bar);
    BtnLast = button(QStringLiteral(">|"), QStringLiteral("BtnLast"), this, bar);
    bar->addSpacing(12);
    BtnPrint = button(QStringLiteral("&Imprimir"), QStringLiteral("BtnPrint"), this, bar);
    BtnPrint->setEnabled(printing_ != nullptr);
    BtnSavePdf = button(QStringLiteral("Salvar em PDF"), QStringLiteral("BtnSavePdf"), this, bar);
    BtnClose = button(QStringLiteral("&Fechar"), QStringLiteral("BtnClose"), this, bar);
    bar->addStretch();

    ScrollBox = new QScrollArea(this);
    ScrollBox->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ScrollBox->setBackgroundRole(QPalette::Dark);
    View = new PageView(pages_, ScrollBox);
    ScrollBox->setWidget(View);
    // The view keeps the size set by its own adjustSize, so a page larger than the viewport
    // scrolls instead of shrinking.
    ScrollBox->setWidgetResizable(false);
    layout->addWidget(ScrollBox, 1);
    LbStatus = new QLabel(this);
    LbStatus->setObjectName(QStringLiteral("LbStatus"));
    LbZoom = new QLabel(this);
    LbZoom->setObjectName(QStringLiteral("LbZoom"));
    auto* status = new QHBoxLayout;
    status->addWidget(LbStatus, 1);
    status->addWidget(LbZoom);
    layout->addLayout(status);

    on(BtnFitPage, &QPushButton::clicked, [this] { zoom_ = Zoom::FitPage; applyZoom(); });
    on(BtnFitWidth, &QPushButton::clicked, [this] { zoom_ = Zoom::FitWidth; applyZoom(); });
    on(Btn100, &QPushButton::clicked, [this] {
        zoom_ = Zoom::Scale;
        // 100% is the screen's logical dots per millimetre: at 96 dpi, 3.78 pixels per millimetre.
        setScale(logicalDpiX() / 25.4);
    });
    on(BtnZoomIn, &QPushButton::clicked, [this] { zoom_ = Zoom::Scale; setScale(scale_ * kZoomStep); });
    on(BtnZoomOut, &QPushButton::clicked, [this] { zoom_ = Zoom::Scale; setScale(scale_ / kZoomStep); });
    on(BtnFirst, &QPushButton::clicked, [this] { GoToPage(1); });
    on(BtnPrior, &QPushButton::clicked, [this] { GoToPage(CurrentPage() - 1); });
    on(BtnNext, &QPushButton::clicked, [this] { GoToPage(CurrentPage() + 1); });
    on(BtnLast, &QPushButton::clicked, [this] { GoToPage(pages_.count()); });
    on(EdPage, &QSpinBox::valueChanged, [this](int page) { GoToPage(page); });
    on(BtnPrint, &QPushButton::clicked, &PreviewForm::BtnPrintClick);
    on(BtnSavePdf, &QPushButton::clicked, &PreviewForm::BtnSavePdfClick);
    SetButtonModalResult(BtnClose, mrCancel);
    BindEsc(BtnClose);
    updateStatus();
}

int PreviewForm::CurrentPage() const { return View->page() + 1; }

void PreviewForm::GoToPage(int page) {
    if (pages_.count() == 0)
        return;
    // Requests from the buttons are clamped, so Prior on page 1 stays on 1 and Next on the last
    // page stays there.
    page = std::clamp(page, 1, pages_.count());
    View->setPage(page - 1);
    if (EdPage->value() != page) {
        // Blocked so that setting the box does not emit valueChanged and call GoToPage again.
        const QSignalBlocker block(EdPage);
        EdPage->setValue(page);
    }
    // The new page may have a different size, so the fit modes are recomputed.
    applyZoom();
    ScrollBox->verticalScrollBar()->setValue(0);
    updateStatus();
}

// The scale relative to the screen's real size: 7.56 pixels per millimetre at 96 dpi is 200%.
double PreviewForm::ZoomPercent() const { return scale_ / (logicalDpiX() / 25.4) * 100.0; }

QString PreviewForm::PdfFileName() const {
    const QString name = os::sanitizeComponent(pages_.title.isEmpty() ? QStringLiteral("Relatório") : pages_.title);
    return os::freeFileName(documentsFolder_, name, QStringLiteral(".pdf"));
}

void PreviewForm::FormShow() {
    // Without a window manager the maximised state is ignored, so the form also takes the screen's room.
    if (QScreen* s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // Each time the form is shown it opens in FitPage mode.
    zoom_ = Zoom::FitPage;
    applyZoom();
}

void PreviewForm::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // Only the fit modes follow the window size; a chosen scale stays as it is.
    if (zoom_ != Zoom::Scale)
        applyZoom();
}

void PreviewForm::applyZoom() {
    if (pages_.count() == 0 || zoom_ == Zoom::Scale) {
        // In Scale mode, or with no pages, the current scale is applied again so the view and the
        // status stay in step.
        setScale(scale_);
        return;
    }
    const QSizeF mm = pages_.page(View->page()).sizeMm;
    // The room for the paper is the viewport minus the grey margin on each side.
    const QSize room = ScrollBox->maximumViewportSize() - QSize(2 * PageView::kMargin, 2 * PageView::kMargin);
    const double byWidth = room.width() / mm.width();
    const double byHeight = room.height() / mm.height();
    // FitPage takes the smaller ratio: with 800 x 600 pixels of room and an A4 page, 800/210 =
    // 3.81 and 600/297 = 2.02, so 2.02.
    if (zoom_ == Zoom::FitPage) {
        setScale(std::min(byWidth, byHeight));
    } else {
        // FitWidth leaves space for the vertical scroll bar, which appears when a page fitted to
        // the width is taller than the viewport.
        const int bar = ScrollBox->verticalScrollBar()->sizeHint().width();
        setScale((room.width() - bar) / mm.width());
    }
}

void PreviewForm::setScale(double pixelsPerMm) {
    scale_ = std::clamp(pixelsPerMm, kMinPixelsPerMm, kMaxPixelsPerMm);
    View->setPixelsPerMm(scale_);
    updateStatus();
}

void PreviewForm::updateStatus() {
    // With no pages the status reads page 0 of 0.
    LbStatus->setText(QStringLiteral("Página %1 de %2").arg(pages_.count() == 0 ? 0 : CurrentPage()).arg(pages_.count()));
    LbZoom->setText(QStringLiteral("%1%").arg(qRound(ZoomPercent())));
}

void PreviewForm::BtnPrintClick() {
    // An OnPrint supplied by the caller takes precedence over printing_.
    if (OnPrint)
        OnPrint();
    else if (printing_)
        printing_->print(pages_);
}

void PreviewForm::BtnSavePdfClick() {
    const QString file = PdfFileName();
    // savePdf throws OutputError on failure, so the message below appears only after a complete
    // write.
    savePdf(pages_, file);
    messages().info(pages_.title, QStringLiteral("Relatório gravado em \"%1\".").arg(QDir::toNativeSeparators(file)));
}

void preview(ui::Context& context, const Pages& pages, Printing* printing, const QString& documentsFolder,
             std::function<void()> onPrint) {
    // OnPrint is set after construction and before ShowModal, so it is in place before any click.
    auto form = ui::Form::create<PreviewForm>(context, pages, printing, documentsFolder);
    form->OnPrint = std::move(onPrint);
    form->ShowModal();
}

}  // namespace report
