#pragma once

#include <QImage>
#include <QPageLayout>
#include <QString>

#include <memory>
#include <vector>

#include "platform/report/PageModel.h"

class QTemporaryFile;

namespace report {

// A prepared report: the laid-out pages of one request, kept compactly. Fonts and pictures are stored
// once for the whole job (a logo on every page is one picture); pages are serialized, and once their
// bytes pass the spool limit they go to a temporary file, so memory does not grow with the page count.
// Preview, printing, PDF and the text dump all read these same pages.
class Pages {
public:
    explicit Pages(qint64 spoolLimitBytes = 4 * 1024 * 1024);
    ~Pages();
    Pages(Pages&&) noexcept;
    Pages& operator=(Pages&&) noexcept;
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;

    QString title;  // preview caption, print job name, PDF title
    QPageLayout::Orientation orientation = QPageLayout::Portrait;

    int count() const { return static_cast<int>(index_.size()); }
    Page page(int index) const;  // 0-based; throws std::out_of_range
    void append(const Page& page);
    // Appends every page of another job (composite reports), remapping its fonts and pictures.
    void appendAll(const Pages& other);

    quint16 fontId(const TextFont& font);
    const TextFont& font(quint16 id) const { return fonts_.at(id); }
    int fontCount() const { return static_cast<int>(fonts_.size()); }

    // A decoded picture, stored once per distinct content; `key` identifies the content (a hash of its
    // bytes, or a control's own key for a fixed picture).
    qint32 pictureId(const QImage& image, const QByteArray& key);
    const QImage& picture(qint32 id) const { return pictures_.at(id); }
    int pictureCount() const { return static_cast<int>(pictures_.size()); }

    bool spooled() const { return spool_ != nullptr; }
    qint64 memoryBytes() const { return memoryBytes_; }

private:
    struct Stored {
        qint64 offset = -1;  // in the spool file; -1: in memory
        qint64 size = 0;
        QByteArray bytes;
    };
    void spoolAll();

    qint64 spoolLimit_;
    qint64 memoryBytes_ = 0;
    std::vector<Stored> index_;
    std::vector<TextFont> fonts_;
    std::vector<QImage> pictures_;
    std::vector<QByteArray> pictureKeys_;
    std::unique_ptr<QTemporaryFile> spool_;
    mutable int cachedIndex_ = -1;
    mutable std::shared_ptr<Page> cached_;
};

}  // namespace report
