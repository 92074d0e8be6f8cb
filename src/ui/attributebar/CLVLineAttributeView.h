// The attribute bar's view for one straight line: a line or its descendants, a plain path of one
// segment, a free wall. It is the Bezier view with three pin buttons (length, centre, angle
// locks) in place of the interaction level, no round, shape and smooth buttons, and a snap menu
// that offers the line's start, centre and end as the point that snaps to the grid.
#pragma once

#include "ui/attributebar/CLVBezierAttributeView.h"

#include <QStringList>

namespace velloran {

// The points of a line the snap menu names, and the grid-reference positions they apply.
enum SnapLinePosition : int {
    kSnapLineStart = 77991,  // the first point
    kSnapLineCenter = 77992, // the centre
    kSnapLineEnd = 77993,    // the last point
};

class CLVLineAttributeView : public CLVBezierAttributeView {
public:
    using CLVBezierAttributeView::CLVBezierAttributeView;
    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVLineAttributeView"); }

    // "Start", "Center", "End", localised with the flag; a null string for any other code.
    [[nodiscard]] static QString nameFromSnapLinePosition(int code, bool localize);
    // The code of the name (compared in the same localisation); the centre for any other name.
    [[nodiscard]] static int snapLinePositionFromName(const QString &name, bool localize);
    // The three localised names in order, made once.
    [[nodiscard]] static const QStringList &snapLinePositionsAttributeView();

    void buildSnapBezActionMenu() override;
    void snapMenuPoppingUp() override;
    void snapAVBezierAction(const QAction &item) override;

protected:
    [[nodiscard]] std::optional<AttributeGroups> buildAttributeGroupViews() override;
    void installConvertAndSnap(AttributeBarRow &row) override;
    // The line's length, centre and angle locks on the pins.
    void loadInteractionLevel() override;
};

} // namespace velloran
