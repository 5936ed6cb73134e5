#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

#include "platform/report/PageModel.h"

class QPainter;

namespace db {
class DataSet;
class Field;
}

namespace report {

class Pages;
class Report;
class TextMetrics;

// What a control puts into its band while the band is laid out; positions relative to the band's
// top-left corner. `followsBand` marks lines and boxes that stretch with the band's final height; `grows`
// marks the lines of a stretching text, which make the band taller.
struct Emitted {
    Item item;
    QString text;
    QByteArray vector;
    bool followsBand = false;
    bool grows = false;
};

struct EmitContext {
    Pages& pages;
    const Report& report;
    TextMetrics& metrics;
    std::vector<Emitted>& out;
};

// Base of every report control: a name (callers set hints on named controls), a box in mm within its
// band, visibility and a tag. Controls paint in declared order: one declared first lies behind the others.
class Control {
public:
    Control(QString name, QRectF boxMm) : Name(std::move(name)), Box(boxMm) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QString Name;
    QRectF Box;
    bool Enabled = true;  // false: prints nothing
    int Tag = 0;

    virtual void produce(EmitContext& context) = 0;
};

// Sides of a frame around a text control.
struct Frame {
    bool Left = false, Top = false, Right = false, Bottom = false;
    double WidthMm = 0.2;
    QColor Color = Qt::black;
    void all(bool on = true) { Left = Top = Right = Bottom = on; }
    bool any() const { return Left || Top || Right || Bottom; }
};

// A control that prints text: font, colour, background, frame, alignment; one line clipped to its box,
// or wrapped (WordWrap) within the box's height, or wrapped and growing its band (AutoStretch).
// OnPrint may replace the text just before it prints.
class TextControl : public Control {
public:
    using Control::Control;
    TextFont Font;
    QColor Color = Qt::black;
    QColor Background;  // invalid: transparent
    Qt::Alignment Alignment = Qt::AlignLeft;
    report::Frame Frame;
    bool WordWrap = false;
    bool AutoStretch = false;
    // A one-line text wider than its box prints at the largest smaller size that fits (down to a floor),
    // so a caption is read whole where the printed family runs wider than the form was drawn for.
    bool ShrinkToFit = false;
    // With AutoStretch: a one-line text wider than its box prints at a smaller size that fits, but not at the
    // smallest: a text that would need it wraps at its own size, level with its caption.
    // With WordWrap and a fixed box (a label on a sheet of labels): the text shrinks down to the smallest
    // size, then wraps within the box at the largest size whose lines it holds (never below 6 pt); what the
    // box cannot hold even so keeps the lines that fit, the last one cut at the box's edge.
    bool ShrinkBeforeWrap = false;
    std::function<void(TextControl&, QString& text)> OnPrint;

    // Colours given as stored texts ("clSilver", "$00C0C0C0", "#C0C0C0"); an unknown text is ignored.
    void SetColorText(const QString& text);
    void SetBackgroundText(const QString& text);

    void produce(EmitContext& context) final;

protected:
    virtual QString value(const EmitContext& context) const = 0;

private:
    // The printed font and its metrics, worked out again only when Font changes.
    TextFont fontOf_;
    TextFont printed_;
    double lineHeight_ = 0;
    quint16 fontId_ = 0;
    bool fontKnown_ = false;
};

class Label : public TextControl {
public:
    Label(QString name, QRectF boxMm, QString caption = {})
        : TextControl(std::move(name), boxMm), Caption(std::move(caption)) {
        ShrinkToFit = true;
    }
    QString Caption;

protected:
    QString value(const EmitContext&) const override { return Caption; }
};

// A field of a dataset, as the dataset layer displays it (masks, pt_BR formats).
class DBText : public TextControl {
public:
    DBText(QString name, QRectF boxMm, db::DataSet* dataSet, QString dataField)
        : TextControl(std::move(name), boxMm), DataSet(dataSet), DataField(std::move(dataField)) {}
    db::DataSet* DataSet;
    QString DataField;

protected:
    QString value(const EmitContext&) const override;
};

// Several lines of text (its own Lines, or a memo field when DataSet is set); wraps and grows its band.
class Memo : public TextControl {
public:
    Memo(QString name, QRectF boxMm, QString lines = {});
    Memo(QString name, QRectF boxMm, db::DataSet* dataSet, QString dataField);
    QString Lines;
    db::DataSet* DataSet = nullptr;
    QString DataField;

protected:
    QString value(const EmitContext&) const override;
};

// Rich text over a memo: the stored memos are plain text, so the text is given to the document as plain
// text (no markup from data, nothing loaded from outside) and printed as the memo prints it.
class RichText : public Memo {
public:
    using Memo::Memo;

protected:
    QString value(const EmitContext& context) const override;
};

// Date, time or page number. Date and time come from the working clock; Text is printed before the value;
// a page number is padded with zeros to Digits ("Pag. " with 2 digits prints "Pag. 02").
class SysData : public TextControl {
public:
    enum Kind { Date, Time, DateTime, PageNumber };
    SysData(QString name, QRectF boxMm, Kind kind, QString text = {})
        : TextControl(std::move(name), boxMm), Data(kind), Text(std::move(text)) {}
    Kind Data;
    QString Text;
    int Digits = 0;

protected:
    QString value(const EmitContext& context) const override;
};

// Line or box. A vertical line or a box with StretchWithBand follows the band when a memo makes it grow.
class Shape : public Control {
public:
    enum Kind { HorizontalLine, VerticalLine, Rectangle };
    Shape(QString name, QRectF boxMm, Kind kind) : Control(std::move(name), boxMm), ShapeKind(kind) {}
    Kind ShapeKind;
    double PenWidthMm = 0.2;
    QColor PenColor = Qt::black;
    QColor BrushColor;  // invalid: not filled
    bool StretchWithBand = false;
    void SetPenColorText(const QString& text);
    void SetBrushColorText(const QString& text);

    void produce(EmitContext& context) override;
};

// A picture from a blob field, a file or an image of the program; stretched to its box, or kept in
// proportion (centred). Metafiles and undecodable contents print nothing. Each distinct picture is stored
// once per job.
class Picture : public Control {
public:
    Picture(QString name, QRectF boxMm) : Control(std::move(name), boxMm) {}
    bool Stretch = true;
    db::DataSet* DataSet = nullptr;  // with DataField: the blob of the current row
    QString DataField;
    QString FileName;  // when no field
    QImage Image;      // when neither field nor file

    void produce(EmitContext& context) override;

private:
    QByteArray lastBytes_;
    QByteArray lastKey_;
    QImage lastImage_;
};

// A control that paints vectors into its box when the band is laid out (barcodes, charts). The painter's
// units are millimetres, the origin the box's top-left corner; `box` is (0, 0, width, height).
class Painted : public Control {
public:
    Painted(QString name, QRectF boxMm) : Control(std::move(name), boxMm) {}
    std::function<void(QPainter& painter, const QRectF& box)> OnPaint;

    void produce(EmitContext& context) override;
};

}  // namespace report
