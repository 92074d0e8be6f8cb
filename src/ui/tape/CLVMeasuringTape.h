// The measuring tape dragged with the tape tool and Option: a ruler-like band from the start to
// the end over the canvas, with the ruler style's ticks and numbers in the drawing's units, a
// copy of the cursor read-out kept at the start and a statistics read-out at the end (length and
// angle, or the x and y differences with Control). The tape view makes one per drag and draws it.
#pragma once

#include "canvas/tracking/CanvasMeasuringTape.h"
#include "ui/tape/CLVTapeCursorView.h"

#include <QImage>
#include <QLineF>
#include <QPointer>
#include <QTransform>

#include <vector>

namespace velloran {

class CLVTapeView;
class CLVTickPattern;

// What the tape's picture holds along its length L and height H (Qt's y downwards, the tape's
// line along the picture's bottom edge): the ticks, and the numbers with the x of the tick they
// stand left of. Nothing when a step is not above 1 point or the picture is shorter than one.
struct MeasuringTapeMarks {
    std::vector<QLineF> ticks;
    struct Number {
        double x = 0;
        double value = 0;
    };
    std::vector<Number> numbers;
};
[[nodiscard]] MeasuringTapeMarks measuringTapeMarks(double length, double height, double step, double shown,
                                                    const CLVTickPattern &pattern);

class CLVMeasuringTape final : public CanvasMeasuringTape {
public:
    explicit CLVMeasuringTape(CLVTapeView &tapeView);
    ~CLVMeasuringTape() override;
    CLVMeasuringTape(const CLVMeasuringTape &) = delete;
    CLVMeasuringTape &operator=(const CLVMeasuringTape &) = delete;

    void buildMeasuringTapeImage() override;
    void setStartTape(Point point) override { startTape_ = point; }
    void loadStartWithCursor() override;
    void setEndTape(Point point) override { endTape_ = point; }
    [[nodiscard]] Point startTape() const override { return startTape_; }
    [[nodiscard]] Point endTape() const { return endTape_; }
    [[nodiscard]] Rect graphicViewBounds() const override;
    void setTapeViewMousePoint(Point point, std::uint64_t modifierFlags) override;
    void hideStatsCursorWindow() override;
    void updateStatsCursorWindowWithModifierFlags(std::uint64_t modifierFlags) override;

    [[nodiscard]] double measuringTapeHeight() const { return height_; }
    [[nodiscard]] const QImage &measuringTapeImage() const { return image_; }
    // The band in the tape view's coordinates.
    [[nodiscard]] QRectF tapeViewBounds() const;
    void draw(QPainter &painter) const;
    [[nodiscard]] const CLVTapeCursorView *statsCursorView() const { return stats_; }
    [[nodiscard]] const CLVTapeCursorView *startCursorView() const { return start_; }

private:
    [[nodiscard]] QTransform fullTransform() const;

    CLVTapeView &tapeView_;
    Point startTape_;
    Point endTape_;
    double height_ = 32;
    double lineWidth_ = 1;
    QImage image_;
    QPointer<CLVTapeCursorView> start_;
    QPointer<CLVTapeCursorView> stats_;
};

} // namespace velloran
