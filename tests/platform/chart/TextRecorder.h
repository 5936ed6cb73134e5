/*
 * Gives layout tests a paint device that reports the size and dpi it is built with. Its engine
 * accepts every drawing call but keeps only text items. updateState remembers the latest painter
 * transform, and drawTextItem maps each text's box through that transform and scales the font's
 * pixel size by it. find then looks up a recorded text by its string.
 */
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <cmath>
#include <vector>

// A paint device that keeps the texts painted on it with their boxes in device units, so tests can check
// where labels go without reading pixels. Everything else painted is dropped.
class TextRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        QRectF box;     // from the ascent to the descent, from the start to the advance
        double height;  // the font's pixel size on the device
    };

    // The millimetre metrics come from size and dpi: 100 px at 300 dpi gives qRound(8.47) = 8 mm.
    explicit TextRecorder(QSize size, int dpi = 96) : size_(size), dpi_(dpi) {}
    // The engine is mutable because paintEngine is const, yet painting writes into the engine's
    // text list.
    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<Text>& texts() const { return engine_.texts; }
    // Returns the first text equal to the string. The pointer points into the vector, so painting
    // more text can move it.
    const Text* find(const QString& text) const {
        for (const Text& t : engine_.texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return qRound(size_.width() * 25.4 / dpi_);
        case PdmHeightMM: return qRound(size_.height() * 25.4 / dpi_);
        // Logical and physical dpi are the same value on both axes.
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return dpi_;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return QPaintEngine::User; }
        // Only the transform is tracked; the font travels with each text item, so other state is
        // not needed.
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & QPaintEngine::DirtyTransform)
                transform_ = state.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            // p is the baseline point: the box's top is the ascent above it and its height is
            // ascent plus descent.
            const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            // The square root of |determinant| is the transform's mean scale. After scale(0.5,
            // 0.5) the determinant is 0.25 and the scale is 0.5, so a 20 px font is recorded as
            // 10.
            const double scale = std::sqrt(std::abs(transform_.determinant()));
            texts.push_back({item.text(), transform_.mapRect(box), item.font().pixelSize() * scale});
        }
        std::vector<Text> texts;

    private:
        QTransform transform_;
    };

    QSize size_;
    int dpi_;
    mutable Engine engine_;
};
