// The grid reference palette's picture: the lead graphic's shape fitted into a small rectangle
// (or the rectangle alone), a tick grid through the reference point, nine position buttons on
// the rectangle's corners, edge middles and centre, and the marker of the reference point. A
// click picks a position, or a user-defined point where the buttons do not apply.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QWidget>

#include <optional>

namespace velloran {

class CLVGridRefPanel;

class CLVGridRefView final : public QWidget {
public:
    CLVGridRefView(CLVGridRefPanel &panel, QWidget *parent);

    // The picture's geometry for the panel's target and lead graphic: the rectangle the
    // reference point is taken in, grown by 2 (what clicks hit), and the point.
    struct Picture {
        Rect displayRect;
        Rect hitRect;
        Point snapPosition;
        std::optional<BezierPath> graphicPath;
    };
    [[nodiscard]] Picture picture() const;

    // What a click at the point (view coordinates, y down) chooses; done by mousePressEvent.
    void clickAt(Point point);

    [[nodiscard]] QSize sizeHint() const override { return {146, 106}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    CLVGridRefPanel &panel_;
};

} // namespace velloran
