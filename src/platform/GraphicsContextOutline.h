// An outline built straight in the form the painter takes, for the many small outlines drawn on
// every redraw (arrow heads): the calls mean what a BezierPath's calls of the same names mean, and
// the painter's path comes out exactly as that BezierPath's would once converted, without the
// BezierPath between. The stroke settings are kept in a BezierPath of their own, whose elements
// are never read. A drawing context keeps one, emptied by GraphicsContext::keptOutline.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QPainterPath>

namespace velloran {

class GraphicsOutline {
public:
    GraphicsOutline() = default;

    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point end, Point control1, Point control2);
    void quadraticCurveTo(Point end, Point control);
    void closePath();
    void appendPath(const BezierPath &other);
    // Drops the elements; the settings stay.
    void removeAllPoints();
    // No element at all, as BezierPath::isEmpty.
    [[nodiscard]] bool isEmpty() const { return empty_; }

    // Line width, cap, join, miter limit, winding rule and dashes of the outline.
    [[nodiscard]] BezierPath &settings() { return settings_; }
    [[nodiscard]] const BezierPath &settings() const { return settings_; }

    // The painter's path, under the settings' winding rule. Taking it ends the outline: it is
    // emptied before it is built again.
    [[nodiscard]] const QPainterPath &painterPath();

private:
    // Writes out the move-to a close leaves behind, before anything follows it.
    void settleClosingMove();
    // Before a line or a curve: the move-to it starts from, when there is none yet.
    void startDrawing();

    QPainterPath path_;
    BezierPath settings_;
    bool empty_ = true;
    // The last elements are a close and the move-to back to its subpath's start, which the next
    // move-to replaces; that move-to is not written yet.
    bool closedAndMoved_ = false;
    Point closingMove_;
    // The last element is a close copied from another path, with no move-to after it yet.
    bool lastIsClose_ = false;
    // The point of the last move-to, where a close goes back to.
    Point subpathStart_;
};

} // namespace velloran
