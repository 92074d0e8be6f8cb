// The pages of free curves: "Bez" and "Quad" (one segment: its end point, its control points and
// its type, with the segment edits the type pop-up offers) and "continuousBezier" (one anchor of
// a smooth curve: the direction and lengths of its two handles and how far the anchor lies off
// the line through them). Each marks what it shows on the canvas and reads only the elements it
// shows, so a long path loads as fast as a short one. The fields, steppers and type items edit the
// curve (DetailsCurveActions.h).
#include "ui/details/DetailsDrawerPages.h"

#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathEditing.h"
#include "geometry/PathQueries.h"
#include "model/document/DrawingEditContext.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/paths/DetailsCurveActions.h"
#include "ui/details/DetailsFramePage.h"
#include "ui/details/DetailsReports.h"
#include "ui/details/paths/DetailsSegmentEdits.h"
#include "ui/details/paths/DetailsSegmentPage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <map>
#include <optional>

namespace velloran {

namespace {

// A closing curve that ends this near the start closes the curve smoothly.
constexpr double kSmoothClosure = 0.05;

// The pop-up's items: every segment type by its title, in code order.
QStringList segmentTypeTitles()
{
    QStringList titles;
    // The upper bound is inclusive, so the enumerators must stay contiguous with Start lowest and
    // ZeroCurve highest. A type numbered after ZeroCurve would be missing from the pop-ups of both
    // segment pages.
    for (int code = int(BezSegType::Start); code <= int(BezSegType::ZeroCurve); ++code)
        titles << bSegTypeName(code, true);
    return titles;
}

// Closed for the pages: the last subpath ends in a close (before the move-to that closing puts
// after it). Only the path's end is read.
bool endsClosed(const BezierPath &path)
{
    const Index count = path.elementCount();
    // A single element cannot be a closed curve, and the check keeps the count - 2 index below
    // from going negative.
    if (count < 2)
        return false;
    if (path.elementAt(count - 1) == PathElement::ClosePath)
        return true;
    // With M for move, L for line and Z for close, M L L Z M counts as closed, while M L L Z M L
    // does not, because its last subpath has begun to draw again.
    return path.elementAt(count - 1) == PathElement::MoveTo && path.elementAt(count - 2) == PathElement::ClosePath;
}

// The texts that tell the two segment pages apart: the page name and the names given to its
// widgets. A null xControl2 is also the switch for a page with one control point, so xControl2 and
// yControl2 must be both set or both null.
struct SegmentPageNames {
    const char *page;
    const char *stepper;
    const char *number;
    const char *count;
    const char *xEnd;
    const char *yEnd;
    const char *xControl1;
    const char *yControl1;
    const char *xControl2; // none on the quadratic page
    const char *yControl2;
    const char *popup;
};

constexpr SegmentPageNames kBezierNames{"Bez", "bSegIndexStepper", "bSegNumTextField", "bSegNumSegmentsTextField",
                                        "bSegXEndTextField", "bSegYEndTextField", "bSegXC1TextField",
                                        "bSegYC1TextField", "bSegXC2TextField", "bSegYC2TextField",
                                        "bSegSegTypePopup"};
// The initialisers are positional, so their order must match the struct. A swapped pair would
// still compile and put a name on the wrong field.
constexpr SegmentPageNames kQuadraticNames{"Quad", "qSegIndexStepper", "qSegNumTextField", "qSegNumSegmentsTextField",
                                           "qSegXEndTextField", "qSegYEndTextField", "qSegXCTextField",
                                           "qSegYCTextField", nullptr, nullptr, "qSegSegTypePopup"};

// One class serves both segment pages. The constructor builds the widgets and ties them to the
// edit actions, loadPage fills them from the selected graphic, and choose carries a pop-up choice
// back to the path and then has the drawer synchronised again.
class SegmentPage final : public DetailsSegmentPage {
public:
    SegmentPage(CLVGDetailsDrawer &drawer, const SegmentPageNames &names)
        : DetailsSegmentPage(drawer, QString::fromLatin1(names.page))
    {
        // The Quad page uses the same bSeg actions as the Bez page; only the widget names differ.
        stepper_ = addActionStepper(names.stepper, "Segment", bSegIndexStepperAction);
        number_ = addNumberField(names.number, "Segment Number", bSegNumTextFieldAction);
        count_ = addShownField(names.count, "Segments");
        popup_ = addShownPopup(names.popup, "Type", segmentTypeTitles());
        popup_->setEnabled(true);
        // The activated signal comes only from a choice by the user, so setting the pop-up's
        // current item from code while a page loads does not edit the path. Passing popup_ as the
        // context object ends the connection when the pop-up is destroyed.
        QObject::connect(popup_, &QComboBox::activated, popup_, [this](int item) { choose(item); });
        xEnd_ = addNumberField(names.xEnd, "X", bSegXEndTextFieldAction);
        yEnd_ = addNumberField(names.yEnd, "Y", bSegYEndTextFieldAction);
        xControl1_ = addNumberField(names.xControl1, names.xControl2 ? "Control 1 X" : "Control X", bSegXC1TextFieldAction);
        yControl1_ = addNumberField(names.yControl1, names.xControl2 ? "Control 1 Y" : "Control Y", bSegYC1TextFieldAction);
        if (names.xControl2) {
            xControl2_ = addNumberField(names.xControl2, "Control 2 X", bSegXC2TextFieldAction);
            yControl2_ = addNumberField(names.yControl2, "Control 2 Y", bSegYC2TextFieldAction);
        }
    }
    // Returns false before touching any widget or highlight when there is no path graphic, no
    // layer or an empty path. After that, a is the element whose end point is shown, and segment a
    // - 1 is the one ending there.
    bool loadPage(const DetailsPageLoad &load) override
    {
        auto *curve = pathGraphicOf(load.graphic);
        CLVLayer *layer = detailsReportLayer(load);
        if (!curve || !layer || curve->path().isEmpty())
            return false;
        const BezierPath &path = curve->path();
        title()->setText(curve->graphicClass().typeNameForMenu());
        const Index c = bezSegmentCount(path);
        const bool closed = endsClosed(path);
        // With c = 4, a last vertex of 9 becomes 4. A value of 0 or less becomes 4 on a closed
        // path, where the last segment leads back to the start, and 0 on an open one, where the
        // start point has no segment before it.
        Index a = std::min(curve->lastTickledVertex(), c);
        if (a < 1)
            a = closed ? c : 0;
        // The lower limit follows the same closed or open rule as the clamp above, so 0 can be
        // stepped to only on an open path.
        setStepper(*stepper_, closed ? 1 : 0, c, true, a);
        number_->setText(QString::number(a));
        count_->setText(QString::number(c));
        setFieldColor(*count_, load);

        curve->clearAllHighlighters();
        CLVHighlighter mark{.hIndex = a, .hVertex = true};
        // All control fields start as not applicable, and showControl enables again just those the
        // segment has. Without this reset, a line selected after a curve would keep the curve's
        // control values.
        for (QLineEdit *field : controlFields())
            showNotApplicable(*field);
        enableTypeBezPath(path, a, *popup_);

        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        if (a != 0) {
            // Segments count from 0 and elements from the initial move, so element 3 is the end of
            // segment 2.
            const CLVBezSegment segment(path, a - 1);
            report.across(*xEnd_, segment.end().x);
            report.down(*yEnd_, segment.end().y);
            // A close has no point of its own, so the mark moves to the vertex it returns to, or
            // stays on a if none is found. Its control fields stay not applicable.
            if (path.elementAt(a) == PathElement::ClosePath) {
                // The vertex the close returns to.
                const Index back = closeIndexBackFromIndex(path, a);
                if (back != kNotFound)
                    mark.hIndex = back;
            } else if (segment.curved()) {
                showControl(report, *xControl1_, *yControl1_, segment.control1());
                mark.hControl1 = true;
                mark.hControl2 = true;
                // xControl2_ is null on the Quad page. On the Bez page a quadratic segment leaves
                // the second pair not applicable, although both control marks are set on the
                // canvas.
                if (xControl2_ && !segment.quadSeg())
                    showControl(report, *xControl2_, *yControl2_, segment.control2());
            }
        } else {
            // Reached only with a = 0: no segment ends at the start point, so the X and Y fields
            // show where the first segment begins.
            const CLVBezSegment segment(path, 0);
            report.across(*xEnd_, segment.start().x);
            report.down(*yEnd_, segment.start().y);
        }
        setFieldColor(*xEnd_, load);
        setFieldColor(*yEnd_, load);
        for (QLineEdit *field : controlFields())
            setFieldColor(*field, load);
        curve->addHighlighter(mark);
        load.drawer.invalidateGraphic(*curve);
        return true;
    }

private:
    // Gives two fields on the Quad page and four on the Bez page, leaving out the null pointers,
    // so callers can dereference each entry without a check.
    std::vector<QLineEdit *> controlFields() const
    {
        std::vector<QLineEdit *> fields{xControl1_, yControl1_};
        if (xControl2_)
            fields.insert(fields.end(), {xControl2_, yControl2_});
        return fields;
    }
    // Enables the fields as well as filling them, which reverses the reset at the top of loadPage.
    static void showControl(const DetailsReporter &report, QLineEdit &x, QLineEdit &y, Point control)
    {
        x.setEnabled(true);
        y.setEnabled(true);
        report.across(x, control.x);
        report.down(y, control.y);
    }
    // An edit item edits the path; a type item retypes the segment (DetailsCurveActions.h). The
    // pop-up then shows the path as it is.
    void choose(int item)
    {
        SegmentEdit edit{};
        // The pop-up mixes edit items with type titles, so the item is tested as an edit first;
        // only an item that is not one is passed on by its text as a type.
        if (segmentEditOfItem(*popup_, item, edit))
            performSegmentEdit(drawer(), edit);
        else
            bSegSegTypePopupAction(drawer(), popup_->itemText(item));
        drawer().syncGDetailsDrawer();
    }

    QSpinBox *stepper_ = nullptr;
    QLineEdit *number_ = nullptr;
    QLineEdit *count_ = nullptr;
    QComboBox *popup_ = nullptr;
    QLineEdit *xEnd_ = nullptr;
    QLineEdit *yEnd_ = nullptr;
    QLineEdit *xControl1_ = nullptr;
    QLineEdit *yControl1_ = nullptr;
    // These two stay null on the Quad page, and the code tests xControl2_ on behalf of both.
    QLineEdit *xControl2_ = nullptr;
    QLineEdit *yControl2_ = nullptr;
};

// One anchor of a smooth curve and the handles on either side of it.
struct Anchor {
    // True when the element itself is a close. The point is then left at its default and must not
    // be shown.
    bool closing = false;
    Point point;
    // The second control of the curve that arrives at the anchor. incomingElement names the
    // element holding it, which at the start of the path is the last drawing element and not the
    // anchor's own.
    std::optional<Point> incoming;
    Index incomingElement = kNotFound;
    std::optional<Point> outgoing;
    Index outgoingElement = kNotFound;
    // Lets the last anchor before a close look to the first curve for its outgoing handle, and
    // keeps the angle from being taken from the incoming handle alone.
    bool nextCloses = false;
    bool nextIsCurve = false;
};

std::optional<Point> secondControlOf(const BezierPath &path, Index element)
{
    Point points[3];
    if (element < 0 || element >= path.elementCount() || path.elementAt(element, points) != PathElement::CurveTo)
        return std::nullopt;
    return points[1];
}

// Gives nothing for an index outside the path or an element that is not a curve, so callers need
// not check first. A curve's points are stored as first control, second control, end.
std::optional<Point> firstControlOf(const BezierPath &path, Index element)
{
    Point points[3];
    if (element < 0 || element >= path.elementCount() || path.elementAt(element, points) != PathElement::CurveTo)
        return std::nullopt;
    return points[0];
}

// The last element that draws: the path's end without the close and the move-to after it.
Index lastDrawingElement(const BezierPath &path)
{
    // For M C C Z M the index goes from 4 to 3 to 2, the second curve. At most two elements are
    // skipped, and the index never steps back past element 0.
    Index last = path.elementCount() - 1;
    for (int skipped = 0; skipped < 2 && last > 0; ++skipped) {
        const PathElement kind = path.elementAt(last);
        if (kind != PathElement::MoveTo && kind != PathElement::ClosePath)
            break;
        --last;
    }
    return last;
}

// Needs k inside the path, which loadPage checks first. The anchor's own element and the next one
// are read before the two closure cases, which fill only a handle that is still unset.
Anchor anchorAt(const BezierPath &path, Index k)
{
    const Index n = path.elementCount();
    Anchor anchor;
    Point points[3];
    const PathElement kind = path.elementAt(k, points);
    anchor.closing = kind == PathElement::ClosePath;
    if (!anchor.closing)
        anchor.point = pointAtBezierIndex(path, k);
    if (kind == PathElement::CurveTo) {
        anchor.incoming = points[1];
        anchor.incomingElement = k;
    }
    if (k + 1 < n) {
        const PathElement next = path.elementAt(k + 1);
        anchor.nextCloses = next == PathElement::ClosePath;
        anchor.nextIsCurve = next == PathElement::CurveTo;
        if (anchor.nextIsCurve) {
            anchor.outgoing = firstControlOf(path, k + 1);
            anchor.outgoingElement = k + 1;
        }
    }
    // The point of the path's first element, against which both closure cases below measure.
    const Point start = path.elementPoints(0).empty() ? Point{} : path.elementPoints(0)[0];
    // At the start of a curve whose closing curve returns onto it, that curve's handle comes in.
    if (k == 0 && !anchor.incoming) {
        const Index last = lastDrawingElement(path);
        Point closing[3];
        // Only the distance counts here, not a close element: a last curve ending at (10.03, 20)
        // meets a start at (10, 20), being 0.03 away, while one exactly 0.05 away does not.
        if (last > 0 && path.elementAt(last, closing) == PathElement::CurveTo
            && distanceBetweenPoints(closing[2], start) < kSmoothClosure) {
            anchor.incoming = closing[1];
            anchor.incomingElement = last;
        }
    }
    // Where the next element closes the curve back onto this anchor, the first curve goes out.
    if (anchor.nextCloses && !anchor.closing && !anchor.outgoing && n > 1
        && distanceBetweenPoints(start, anchor.point) < kSmoothClosure) {
        // Element 1 is the first to draw after the initial move. If it is a line there is no
        // outgoing handle, and the leading length stays not applicable.
        if (const std::optional<Point> first = firstControlOf(path, 1)) {
            anchor.outgoing = first;
            anchor.outgoingElement = 1;
        }
    }
    return anchor;
}

// The distance of p from the line through a and b, positive on the line's +90-degree side
// (from +x towards +y) wherever the foot of the perpendicular falls.
double signedOffLine(Point p, Point a, Point b)
{
    // When both controls coincide there is no line to measure from, so the plain distance to that
    // point is used; the cross product is then 0 and the result is not negative.
    const double distance = distanceBetweenPoints(a, b) > 0 ? distanceFromPointToLine(p, a, b) : distanceBetweenPoints(p, a);
    // With a = (0, 0), b = (10, 0) and p = (3, 4) the cross product is 40 and the result 4; with p
    // = (3, -4) it is -40 and the result -4. Swapping a and b flips the sign, so callers must pass
    // the incoming control first.
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    return cross < 0 ? -distance : distance;
}

// Each load builds one Anchor, and both the fields and the canvas marks are taken from it, so the
// numbers and the highlighted handles always concern the same elements.
class ContinuousBezierPage final : public DetailsSegmentPage {
public:
    explicit ContinuousBezierPage(CLVGDetailsDrawer &drawer)
        : DetailsSegmentPage(drawer, QStringLiteral("continuousBezier"))
    {
        stepper_ = addActionStepper("cbPointNumberStepper", "Point", cbPointNumberStepperAction);
        pointNumber_ = addNumberField("cbPointNumberTextField", "Point Number", cbPointNumberTextFieldAction);
        points_ = addShownField("cbNumberOfPointsTextField", "Points");
        x_ = addNumberField("cbXPointTextField", "X", cbXPointTextFieldAction);
        y_ = addNumberField("cbYPointTextField", "Y", cbYPointTextFieldAction);
        angle_ = addNumberField("cbControlAngleTextField", "Control Angle", cbControlAngleTextFieldAction);
        // Leading is the outgoing handle, after the anchor in path order, and trailing is the
        // incoming one before it.
        leading_ = addNumberField("cbLeadingControlLengthTextField", "Leading Length", cbLeadingControlLengthTextFieldAction);
        trailing_ = addNumberField("cbTrailingControlLengthTextField", "Trailing Length",
                                   cbTrailingControlLengthTextFieldAction);
        error_ = addNumberField("cbErrorTextField", "Error", cbErrorTextFieldAction);
    }
    bool loadPage(const DetailsPageLoad &load) override
    {
        auto *curve = pathGraphicOf(load.graphic);
        CLVLayer *layer = detailsReportLayer(load);
        if (!curve || !layer)
            return false;
        const BezierPath &path = curve->path();
        const Index n = path.elementCount();
        const Index k = curve->lastTickledVertex();
        // Unlike the segment page, an index outside the path is refused, not clamped. The check
        // comes before any widget or highlight changes.
        if (n <= 1 || k < 0 || k >= n)
            return false;
        title()->setText(curve->graphicClass().typeNameForMenu());
        curve->clearAllHighlighters();
        // showAnchor can mark the angle not applicable but never enables it, so it has to be
        // enabled here on each load.
        angle_->setEnabled(true);
        setFieldColor(*points_, load);
        // Points are numbered from 1, so element 0 shows as point 1. The count is of elements, so
        // M C C Z gives 4, with the close as a point of its own.
        setStepper(*stepper_, 1, n, true, k + 1);
        points_->setText(QString::number(n));
        pointNumber_->setText(QString::number(k + 1));
        // Reset here because showAnchor enables the error only when both handles exist, and the
        // closing branch does not list it.
        showNotApplicable(*error_);

        const Anchor anchor = anchorAt(path, k);
        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        if (anchor.closing) {
            for (QLineEdit *field : {x_, y_, angle_, trailing_, leading_})
                showNotApplicable(*field);
            if (anchor.nextIsCurve) {
                report.length(*leading_, 0);
                leading_->setEnabled(true);
            }
        } else {
            showAnchor(report, anchor);
        }
        // Keyed by element so that marks falling on one element merge into a single highlighter.
        // For a curve at k = 2 followed by another, element 2 gets its vertex and second control,
        // and element 3 its first control. In a path of one curve returning to its start, element
        // 1 carries both controls.
        std::map<Index, CLVHighlighter> marks;
        marks[k] = {.hIndex = k, .hVertex = true};
        if (anchor.incoming) {
            CLVHighlighter &mark = marks[anchor.incomingElement];
            mark.hIndex = anchor.incomingElement;
            mark.hControl2 = true;
        }
        if (anchor.outgoing) {
            CLVHighlighter &mark = marks[anchor.outgoingElement];
            mark.hIndex = anchor.outgoingElement;
            mark.hControl1 = true;
        }
        for (const auto &[element, mark] : marks)
            curve->addHighlighter(mark);
        for (QLineEdit *field : {angle_, leading_, trailing_, error_, x_, y_})
            setFieldColor(*field, load);
        load.drawer.invalidateGraphic(*curve);
        return true;
    }

private:
    // Expects an anchor that is not a close, since only then is its point filled in.
    void showAnchor(const DetailsReporter &report, const Anchor &anchor)
    {
        const Point p = anchor.point;
        x_->setEnabled(true);
        y_->setEnabled(true);
        report.across(*x_, p.x);
        report.down(*y_, p.y);
        // The direction always runs along the path: from incoming to outgoing control when both
        // exist, otherwise from the one control to the anchor or from the anchor to the control.
        // An incoming handle alone before a close matches no case, and the angle is not
        // applicable.
        if (anchor.incoming && anchor.outgoing)
            report.angle(*angle_, angleBetweenPoints(*anchor.incoming, *anchor.outgoing));
        else if (anchor.incoming && !anchor.nextCloses)
            report.angle(*angle_, angleBetweenPoints(*anchor.incoming, p));
        else if (anchor.outgoing)
            report.angle(*angle_, angleBetweenPoints(p, *anchor.outgoing));
        else
            showNotApplicable(*angle_);
        if (anchor.outgoing) {
            leading_->setEnabled(true);
            report.length(*leading_, distanceBetweenPoints(p, *anchor.outgoing));
        } else {
            showNotApplicable(*leading_);
        }
        if (anchor.incoming) {
            trailing_->setEnabled(true);
            report.length(*trailing_, distanceBetweenPoints(*anchor.incoming, p));
        } else {
            showNotApplicable(*trailing_);
        }
        // The offset needs a line through two controls, so with one handle the field keeps the
        // reset made in loadPage.
        if (anchor.incoming && anchor.outgoing) {
            error_->setEnabled(true);
            report.length(*error_, signedOffLine(p, *anchor.incoming, *anchor.outgoing));
        }
    }

    QSpinBox *stepper_ = nullptr;
    QLineEdit *pointNumber_ = nullptr;
    QLineEdit *points_ = nullptr;
    QLineEdit *x_ = nullptr;
    QLineEdit *y_ = nullptr;
    QLineEdit *angle_ = nullptr;
    QLineEdit *leading_ = nullptr;
    QLineEdit *trailing_ = nullptr;
    QLineEdit *error_ = nullptr;
};

} // namespace

// Appends to the list, leaving pages already in it in place. The two segment pages differ only in
// the name table they are given.
void addCurveDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    pages.push_back(std::make_unique<SegmentPage>(drawer, kBezierNames));
    pages.push_back(std::make_unique<SegmentPage>(drawer, kQuadraticNames));
    pages.push_back(std::make_unique<ContinuousBezierPage>(drawer));
}

} // namespace velloran
