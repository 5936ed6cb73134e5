#pragma once

#include <QByteArray>
#include <QImage>
#include <QLabel>

#include "platform/ui/FieldLink.h"

namespace ui {

// Decodes a picture: JPEG, PNG, BMP, ICO (and whatever else Qt reads) by content. Metafiles
// (EMF/WMF) and anything undecodable give a null image: such pictures show nothing, silently.
QImage decodePicture(const QByteArray& bytes);

// Picture box: shows a picture scaled to fit (Stretch, keeping proportions) or at its own size.
class Image : public QLabel {
    Q_OBJECT
public:
    explicit Image(QWidget* parent = nullptr);
    // False (and nothing shown) when the file is missing or not a picture.
    bool LoadFromFile(const QString& path);
    void SetPicture(const QByteArray& bytes);
    void Clear();
    bool Empty() const { return picture_.isNull(); }
    const QImage& Picture() const { return picture_; }
    bool Stretch = true;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture();
    QImage picture_;
};

// Picture box bound to a blob field. LoadFromFile puts the dataset in edit and stores the file.
class DBImage : public Image {
    Q_OBJECT
public:
    explicit DBImage(QWidget* parent = nullptr);
    DBImage(db::DataSource* source, const QString& field, QWidget* parent = nullptr);
    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const QString& field) { link_.SetDataField(field); }
    bool LoadPictureFile(const QString& path);

private:
    FieldLink link_;
};

}  // namespace ui
