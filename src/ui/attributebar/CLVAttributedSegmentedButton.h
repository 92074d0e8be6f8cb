// A row of momentary segments in the attribute bar's look, each 20 points wide with a label or an
// icon: a segment shows pressed while the mouse holds it and acts when released over it. The
// views remember each segment's on or off state with setSelected (shown in the accent colour in
// the main window), so that a toggle such as bold reads as on between clicks.
#pragma once

#include <QPainterPath>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace velloran {

class CLVAttributedSegmentedButton : public QWidget {
public:
    static constexpr double kSegmentWidth = 20;
    static constexpr double kCornerRadius = 3;

    CLVAttributedSegmentedButton(int segmentCount, QWidget *parent = nullptr);

    [[nodiscard]] int segmentCount() const { return int(labels_.size()); }
    void setLabel(const QString &label, int segment);
    // The icon of the segment, by the theme's or our outline's name.
    void setImageName(const QString &imageName, int segment);
    // Sent with the segment released over.
    void setSegmentAction(std::function<void(int)> action) { action_ = std::move(action); }

    // Records the segment's remembered state and redraws.
    void setSelected(bool flag, int segment);
    [[nodiscard]] bool isSelectedForSegment(int segment) const;
    [[nodiscard]] int pressedSegment() const { return pressed_; }

    void setWindowIsMain(bool flag);
    [[nodiscard]] bool windowIsMain() const { return windowIsMain_; }
    // Drops the outlines and the remembered states.
    void cleanAndDeactivate();

    // The outlines, made on the first draw from the widget's size.
    [[nodiscard]] const std::vector<QPainterPath> &segmentPaths() const { return segmentPaths_; }
    [[nodiscard]] const QPainterPath &framePath() const { return framePath_; }
    // The segment under the x; -1 for none.
    [[nodiscard]] int segmentAtX(double x) const;
    // The fill of a segment as it shows now.
    [[nodiscard]] QColor segmentColor(int segment) const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void initializeWithView();

    QStringList labels_;
    QStringList imageNames_;
    // One entry per segment once a state has been recorded; empty before.
    std::vector<unsigned char> segmentStates_;
    std::vector<QPainterPath> segmentPaths_;
    std::vector<QRectF> segmentRects_;
    QPainterPath framePath_;
    std::function<void(int)> action_;
    int pressed_ = -1;
    int pressStarted_ = -1;
    bool windowIsMain_ = true;
};

} // namespace velloran
