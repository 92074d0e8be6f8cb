// The attribute bar's segmented control, built in code: a row of segment cells (image buttons,
// check boxes, steppers; CLVSegmentedCellKinds.h) in a rounded group frame with dividers. An
// attribute view builds the cells, makes the control with its own frame, asks contentSize(),
// places it once with layoutWithFrame() and adds it as a child; it keeps the control while it
// lives.
//
// A click acts at the mouse press: the first cell whose frame holds the press's x (edges
// included; y is not tested) performs its action when it is enabled, and the control redraws.
// There is no tracking and no highlight while pressed: the receiver sets the new state, usually
// in the view's next sync. Each image cell shows its own tool tip.
#pragma once

#include "platform/Types.h"
#include "ui/attributebar/CLVSegmentedCell.h"

#include <QPainterPath>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

using SegmentedCells = std::vector<std::unique_ptr<CLVSegmentedCell>>;

class CLVSegmentedControl : public QWidget {
public:
    static constexpr double kCellSpacing = 3;
    static constexpr double kOuterMargin = 4;
    static constexpr double kFrameCornerRadius = 4;
    static constexpr double kFrameLineWidth = 1.1;

    // The control owns the cells; the window is taken as main until told otherwise.
    CLVSegmentedControl(const QRectF &frame, SegmentedCells cells, QWidget *parent = nullptr);
    // A control without any cell list: (0, 0) big and never drawn.
    explicit CLVSegmentedControl(const QRectF &frame, QWidget *parent = nullptr);

    [[nodiscard]] const SegmentedCells &segmentedCells() const { return cells_; }
    // No list (0, 0); an empty list (8, 2); else 4 + w0 + (3 + wi for each further cell) + 4 wide
    // and the tallest cell + 2 high.
    [[nodiscard]] QSizeF contentSize() const;
    // Takes the frame (in the parent's coordinates) and places the cells from x = 4, each centred
    // vertically, 3 apart; builds the group frame with its dividers.
    void layoutWithFrame(const QRectF &frame);

    // Out of range does nothing (or answers false).
    void setTargetForSegment(SegmentAction action, Index segment);
    void setSelectedForSegment(bool flag, Index segment);
    [[nodiscard]] bool isSelectedForSegment(Index segment) const;
    // Also sets every later segment.
    void setEnabledForSegment(bool flag, Index segment);
    [[nodiscard]] bool isEnabledForSegment(Index segment) const;
    void setWindowIsMain(bool flag);
    [[nodiscard]] bool windowIsMain() const { return windowIsMain_; }
    // Not main, every cell emptied, and out of its parent without a redraw: clicks do nothing.
    void cleanAndDeactivate();

    // The first cell whose frame spans the x; none in the gaps and margins.
    [[nodiscard]] CLVSegmentedCell *cellAtX(double x) const;
    [[nodiscard]] const QPainterPath &framePath() const { return framePath_; }
    [[nodiscard]] bool drawsGroupFrame() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] CLVSegmentedCell *cellAt(Index segment) const;

    SegmentedCells cells_;
    bool hasCellList_ = true;
    QPainterPath framePath_;
    bool windowIsMain_ = true;
};

} // namespace velloran
