/*
 * Shows decoded picture bytes in a label, scaled to fit when Stretch is set. DBImage reads the
 * picture from a dataset field through its link and writes loaded files into that field.
 */
#include "platform/ui/Image.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "platform/db/Field.h"

namespace ui {

namespace {

bool isMetafile(const QByteArray& b) {
    // EMF: record type 1 and " EMF" at offset 40; placeable WMF: 0x9AC6CDD7; plain WMF: type 1 or 2, header 9.
    if (b.size() >= 44 && b.mid(40, 4) == QByteArray(" EMF"))
        return true;
    if (b.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4)))
        return true;
    return b.size() >= 4 && (b[0] == 1 || b[0] == 2) && b[1] == 0 && b[2] == 9 && b[3] == 0;
}

}  // namespace

QImage decodePicture(const QByteArray& bytes) {
    // Empty input and metafiles give a null image, which shows as nothing.
    if (bytes.isEmpty() || isMetafile(bytes))
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format comes from the bytes themselves, since a buffer has no file name to go by.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    return image;
}

Image::Image(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setMinimumSize(1, 1);
    // With an Ignored size policy the picture never drives the layout's size; it is fitted to
    // whatever size the label gets.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

bool Image::LoadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Clear();
        return false;
    }
    SetPicture(file.readAll());
    return !Empty();
}

void Image::SetPicture(const QByteArray& bytes) {
    picture_ = decodePicture(bytes);
    showPicture();
}

void Image::Clear() {
    picture_ = QImage();
    showPicture();
}

void Image::showPicture() {
    if (picture_.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(picture_);
    // Scaling always starts from picture_, so repeated resizes lose nothing; a label not yet
    // larger than one pixel keeps the picture's natural size.
    if (Stretch && width() > 1 && height() > 1)
        pixmap = pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(pixmap);
}

void Image::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (Stretch)
        showPicture();
}

DBImage::DBImage(QWidget* parent) : Image(parent), link_(this) {
    link_.load = [this] {
        db::Field* f = link_.Field();
        // A missing field shows nothing, because empty bytes decode to a null image.
        SetPicture(f ? f->AsBytes() : QByteArray());
    };
}

DBImage::DBImage(db::DataSource* source, const QString& field, QWidget* parent) : DBImage(parent) {
    link_.SetDataSource(source);
    link_.SetDataField(field);
}

bool DBImage::LoadPictureFile(const QString& path) {
    QFile file(path);
    // Nothing changes unless the file opens and the link enters edit mode.
    if (!file.open(QIODevice::ReadOnly) || !link_.BeginEdit())
        return false;
    const QByteArray bytes = file.readAll();
    link_.run([&] { link_.Field()->SetAsBytes(bytes); });
    link_.Reload();
    return !Empty();
}

}  // namespace ui
