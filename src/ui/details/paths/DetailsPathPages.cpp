// The pages of polylines and orthogonal paths: "Path" (the segment ending at the vertex last
// touched on the canvas, both its ends marked) and "OrthogonalPath" (one corner, its position and
// the radius its join gives it). Only the shown elements are read, so a long path loads as fast
// as a short one. The path page's fields edit the segment (DetailsPathActions.h).
#include "ui/details/DetailsDrawerPages.h"

#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathQueries.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFramePage.h"
#include "ui/details/DetailsPageRoles.h"
#include "ui/details/paths/DetailsPathActions.h"
#include "ui/details/paths/DetailsShapeRoleActions.h"
#include "ui/details/DetailsReports.h"
#include "ui/details/paths/DetailsSegmentPage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace velloran {

namespace {

// Ends closer than this make a segment of nothing.
constexpr double kCoincidentEnds = 0.05;

// The path's last vertex: the last element, or the close before the move-to that closing a path
// puts after it.
Index lastVertexElement(const BezierPath &path)
{
    // A closed triangle kept as move, line, line, close, move has five elements. The last is a
    // move after a close, so the result is 3 and not 4. An empty path gives -1, so a caller must
    // know the path has elements before it uses the result as an index.
    const Index count = path.elementCount();
    if (count >= 2 && path.elementAt(count - 1) == PathElement::MoveTo
        && path.elementAt(count - 2) == PathElement::ClosePath)
        return count - 2;
    return count - 1;
}

// The constructor makes the widgets once and loadPage refills them for each graphic shown. A field
// that a load does not write keeps the text of the load before, so a load that succeeds has to set
// them all.
class PathPage final : public DetailsSegmentPage {
public:
    explicit PathPage(CLVGDetailsDrawer &drawer)
        : DetailsSegmentPage(drawer, QStringLiteral("Path"))
    {
        stepper_ = addActionStepper("pathIndexStepper", "Segment", pathIndexStepperAction);
        // The first string is a look-up name, not a caption: detailsSelectionNumber finds a page's
        // selection field by such a name, so renaming a field means changing its look-ups as well.
        number_ = addNumberField("pSegNumTextField", "Segment Number", pSegNumTextFieldAction);
        segments_ = addShownField("pSegNumSegmentsTextField", "Segments");
        xStart_ = addNumberField("pSegXStartTextField", "Start X", pSegXStartTextFieldAction);
        yStart_ = addNumberField("pSegYStartTextField", "Start Y", pSegYStartTextFieldAction);
        xEnd_ = addNumberField("pSegXEndTextField", "End X", pSegXEndTextFieldAction);
        yEnd_ = addNumberField("pSegYEndTextField", "End Y", pSegYEndTextFieldAction);
        length_ = addNumberField("pSegLengthTextField", "Length", pSegLengthTextFieldAction);
        angle_ = addNumberField("pSegAngleTextField", "Angle", pSegAngleTextFieldAction);
    }
    bool loadPage(const DetailsPageLoad &load) override
    {
        auto *path = pathGraphicOf(load.graphic);
        CLVLayer *layer = detailsReportLayer(load);
        if (!path || !layer)
            return false;
        const BezierPath &outline = path->path();
        const Index n = outline.elementCount();
        // Two elements make one segment, which is the Line page's case. Refusing them here also
        // keeps n - 3 below from going negative.
        if (n < 3) {
            load.drawer.invalidateGraphic(*path);
            return false;
        }
        title()->setText(path->graphicClass().typeNameForMenu());
        const Index k = path->lastTickledVertex();
        Index segments = path->numSegments();
        // The tickled vertex is the element the segment ends at, and i the element it starts from.
        // With n = 5, a vertex of 3 gives i = 2; a vertex below 2, or of 5 and more, gives i = 0,
        // the first segment.
        const Index d = k >= 2 ? k : 1;
        Index i = d < n ? d - 1 : 0;
        // The move-to after a close is a jump, not a segment: the segment ending at the close
        // stands for it.
        if (i + 1 == n - 1 && lastVertexElement(outline) == n - 2)
            i = n - 3;
        Point start = pointAtBezierIndex(outline, i);
        Point end = pointAtBezierIndex(outline, i + 1);
        // A last segment that returns onto its start has nothing to show: the one before it does,
        // and it is not counted.
        if (i + 1 == lastVertexElement(outline) && i >= 1 && distanceBetweenPoints(start, end) < kCoincidentEnds) {
            --i;
            start = pointAtBezierIndex(outline, i);
            end = pointAtBezierIndex(outline, i + 1);
            --segments;
        }
        // Segment numbers run from 1 to n - 1. The limits 0 and n lie one past each end, so a step
        // beyond the first or last segment still yields a number that the selection rule turns
        // into the segment at the other end.
        setStepper(*stepper_, 0, n, true, i + 1);
        number_->setText(QString::number(i + 1));
        segments_->setText(QString::number(segments));

        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        report.across(*xStart_, start.x);
        report.down(*yStart_, start.y);
        // Tested again because the ends may have been read anew above, and because a segment in
        // the middle of the path can be empty too. Only its start is shown then.
        if (distanceBetweenPoints(start, end) < kCoincidentEnds) {
            for (QLineEdit *field : {xEnd_, yEnd_, length_, angle_})
                field->setText(clvLocalizedString(QStringLiteral("NA")));
        } else {
            report.across(*xEnd_, end.x);
            report.down(*yEnd_, end.y);
            report.length(*length_, distanceBetweenPoints(start, end));
            report.angle(*angle_, angleBetweenPoints(start, end));
        }
        for (QLineEdit *field : {xStart_, yStart_, xEnd_, yEnd_, length_, angle_})
            setFieldColor(*field, load);
        // Highlighters add up on the path, so those of the segment shown before are removed first.
        // The redraw comes after both new ones are in place.
        path->clearAllHighlighters();
        path->addHighlighter({.hIndex = i, .hVertex = true});
        path->addHighlighter({.hIndex = i + 1, .hVertex = true});
        load.drawer.invalidateGraphic(*path);
        return true;
    }

private:
    // Set in the constructor and used by loadPage without a null test, so a new field must be
    // created there before a load refers to it.
    QSpinBox *stepper_ = nullptr;
    QLineEdit *number_ = nullptr;
    QLineEdit *segments_ = nullptr;
    QLineEdit *xStart_ = nullptr;
    QLineEdit *yStart_ = nullptr;
    QLineEdit *xEnd_ = nullptr;
    QLineEdit *yEnd_ = nullptr;
    QLineEdit *length_ = nullptr;
    QLineEdit *angle_ = nullptr;
};

// The popup's entries are the localized names of consecutive join values. loadPage finds the
// current entry by its text, so both places must build the name in the same way, with the same
// second argument.
QStringList orthogonalJoinTitles()
{
    QStringList titles;
    for (std::int32_t join = CLVConnectorSpec::kOrthogonalJoinSquare;
         join <= CLVConnectorSpec::kOrthogonalJoinMiter; ++join)
        titles << clvLocalizedString(CLVConnectorSpec::nameFromOrthogonalJoin(join, false).value_or(QString()));
    return titles;
}

// The corner number is the path's tickled vertex itself, counted from 0, where the Path page
// counts segments from 1.
class OrthogonalPathPage final : public DetailsSegmentPage {
public:
    explicit OrthogonalPathPage(CLVGDetailsDrawer &drawer)
        : DetailsSegmentPage(drawer, QStringLiteral("OrthogonalPath"))
    {
        shape_ = addPopup("orthPathShapePopup", "Corners", orthogonalJoinTitles(),
                          [&drawer](const QString &title) { callOrthogonalShapeAction(drawer, title); });
        stepper_ = addActionStepper("orthPathCornerStepper", "Corner", orthPathCornerStepperAction);
        corner_ = addNumberField("orthPathCornerTextField", "Corner Number", orthPathCornerAction);
        x_ = addNumberField("orthPathXTextField", "X", orthPathXTextFieldAction);
        y_ = addNumberField("orthPathYTextField", "Y", orthPathYTextFieldAction);
        radius_ = addNumberField("orthPathRadiusTextField", "Radius", orthPathRadiusTextFieldAction);
    }
    bool loadPage(const DetailsPageLoad &load) override
    {
        auto *path = pathGraphicOf(load.graphic);
        // A path without this role is not an orthogonal path, and the load fails before any widget
        // is touched.
        const auto *corners = path ? path->role<OrthogonalPathDetailsRole>() : nullptr;
        CLVLayer *layer = detailsReportLayer(load);
        if (!path || !corners || !layer)
            return false;
        title()->setText(path->graphicClass().typeNameForMenu());
        const BezierPath &outline = path->path();
        const Index m = outline.elementCount();
        const Index t = path->lastTickledVertex();
        const std::int32_t join = corners->orthogonalJoin();
        shape_->setCurrentIndex(shape_->findText(clvLocalizedString(CLVConnectorSpec::nameFromOrthogonalJoin(join, false).value_or(QString()))));
        // A vertex outside the path is not read: with m = 5 only 0 to 4 reach the outline, and any
        // other number shows a default point.
        const Point corner = (0 < m && t >= 0 && t < m) ? pointAtBezierIndex(outline, t) : Point{};
        // The limits again lie one past each end, here of the corner numbers 0 to m - 1.
        setStepper(*stepper_, -1, m, false, t);
        corner_->setText(QString::number(t));
        path->clearAllHighlighters();
        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        x_->setEnabled(true);
        y_->setEnabled(true);
        report.across(*x_, corner.x);
        report.down(*y_, corner.y);
        // Only a corner inside the path is rounded, and never by a square join.
        const bool rounded = t > 0 && t < m - 1 && join != CLVConnectorSpec::kOrthogonalJoinSquare;
        // With m = 5, corners 1 to 3 can have a radius. The two ends show 0 without asking the
        // role, and their field is disabled so that no radius can be typed.
        report.length(*radius_, rounded ? corners->radiusForPoint(t) : 0);
        radius_->setEnabled(rounded);
        setFieldColor(*x_, load);
        setFieldColor(*y_, load);
        path->addHighlighter({.hIndex = t, .hVertex = true});
        load.drawer.invalidateGraphic(*path);
        return true;
    }

private:
    QComboBox *shape_ = nullptr;
    QSpinBox *stepper_ = nullptr;
    QLineEdit *corner_ = nullptr;
    QLineEdit *x_ = nullptr;
    QLineEdit *y_ = nullptr;
    QLineEdit *radius_ = nullptr;
};

} // namespace

// The vector takes ownership of the pages, which are built against the drawer and keep referring
// to it through their callbacks, so the drawer must outlive them.
void addPathDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    pages.push_back(std::make_unique<PathPage>(drawer));
    pages.push_back(std::make_unique<OrthogonalPathPage>(drawer));
}

} // namespace velloran
