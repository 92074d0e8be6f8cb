// The pages of straight-edged paths: "Polygon" (one side of a polygon, the one ending at the
// vertex last touched on the canvas, or an open polygon's last side), "GridTicker" (a pattern
// ticker's line and its ticks) and "Line" (a line, a guide or a one-segment path, in the report
// mode chosen for the whole application). The polygon's side number, stepper, ends, length and
// angle edit it (DetailsPathActions.h); the ticker's numbers
// and pattern (DetailsTickerActions.h) and the line's fields, report pop-up and swap button
// (DetailsLineActions.h) edit them.
#include "ui/details/DetailsDrawerPages.h"

#include "application/AppSettingNames.h"
#include "attributes/CLVLock.h"
#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathQueries.h"
#include "model/document/DrawingEditContext.h"
#include "model/guides/CLVTicker.h"
#include "model/guides/GuideLineRole.h"
#include "model/guides/PatternTickerRole.h"
#include "model/guides/TickerNumbersRole.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "model/ruler/CLVTickPattern.h"
#include "model/shapes/ShapeApplicationSettings.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/DetailsFramePage.h"
#include "ui/details/DetailsPageRoles.h"
#include "ui/details/paths/DetailsLineActions.h"
#include "ui/details/paths/DetailsPathActions.h"
#include "ui/details/paths/DetailsTickerActions.h"
#include "ui/details/DetailsReports.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <array>

namespace velloran {

namespace {

// Ends closer than this make a side of nothing: it has no length or angle to show.
constexpr double kDegenerateSide = 0.05;

// A value the line's lock holds fixed.
QColor lockedValueColor()
{
    // The channels are divided by 255.0 because fromRgbF takes fractions from 0 to 1: 44 becomes
    // about 0.173. With an integer divisor each of them would come out as 0.
    return QColor::fromRgbF(44 / 255.0, 163 / 255.0, 190 / 255.0, 1);
}

// The system text colour, or the warning colour while the graphic may not move.
void setFieldColor(QLineEdit &field, const DetailsPageLoad &load)
{
    // The fields are reused from one graphic to the next, so the unlocked case has to reset the
    // colour actively, or a warning colour from a locked graphic would stay.
    if (load.graphic && load.graphic->moveLock())
        setDetailsFieldTextColor(field, detailsWarningColor(load.windowIsMain));
    else
        resetDetailsFieldTextColor(field);
}

// A curve fills all three points, with its two controls first and its end in the third. A move or
// line has its point in the first slot. The index must lie inside the path, which the callers
// ensure by checking the element count.
Point elementPoint(const BezierPath &path, Index index)
{
    Point points[3];
    const PathElement element = path.elementAt(index, points);
    return element == PathElement::CurveTo ? points[2] : points[0];
}

// The start, end, length and angle of one side, which the polygon and ticker pages share; the
// fields are named after the page ("polygonSideXStartTextField", "gridTickerXStartTextField").
class SidePage : public DetailsFormPage {
protected:
    SidePage(CLVGDetailsDrawer &drawer, const QString &identifier) : DetailsFormPage(drawer, identifier) {}
    // The actions of start x, start y, end x, end y, length and angle; a field without one only
    // shows its value.
    using SideActions = std::array<DetailsFieldActionFunction, 6>;
    // The actions are matched to the fields by position, so the order of the add calls below must
    // stay that of SideActions. Called without actions, the array holds six null pointers and all
    // six fields only show values.
    void addSideFields(const char *prefix, const SideActions &actions = {})
    {
        int next = 0;
        // The counter is captured by reference and moves on with each call: the third call, for
        // "XEndTextField", takes actions[2] and with the prefix "polygonSide" makes
        // "polygonSideXEndTextField".
        const auto add = [this, prefix, &actions, &next](const char *name, const char *label) {
            const QByteArray field = QByteArray(prefix) + name;
            DetailsFieldActionFunction action = actions[std::size_t(next++)];
            return action ? addNumberField(field.constData(), label, action) : addShownField(field.constData(), label);
        };
        xStart_ = add("XStartTextField", "Start X");
        yStart_ = add("YStartTextField", "Start Y");
        xEnd_ = add("XEndTextField", "End X");
        yEnd_ = add("YEndTextField", "End Y");
        length_ = add("LengthTextField", "Length");
        angle_ = add("AngleTextField", "Angle");
    }
    // Needs addSideFields to have run, since the six pointers are null until then. The same holds
    // for showStart and showEnd.
    void colorSide(const DetailsPageLoad &load)
    {
        for (QLineEdit *field : {xStart_, yStart_, xEnd_, yEnd_, length_, angle_})
            setFieldColor(*field, load);
    }
    // Kept apart from showEnd so that a page can show a start even when the element after it is
    // not a line with an end to show.
    void showStart(const DetailsReporter &report, Point start)
    {
        report.across(*xStart_, start.x);
        report.down(*yStart_, start.y);
    }
    // A degenerate side has no length or angle to show.
    void showEnd(const DetailsReporter &report, Point start, Point end, bool degenerate)
    {
        report.across(*xEnd_, end.x);
        report.down(*yEnd_, end.y);
        // The end's coordinates are already written and stay visible; only the two values that
        // need a direction and a distance give way to the text.
        if (degenerate) {
            length_->setText(clvLocalizedString(QStringLiteral("NA")));
            angle_->setText(clvLocalizedString(QStringLiteral("NA")));
            return;
        }
        report.length(*length_, distanceBetweenPoints(start, end));
        report.angle(*angle_, angleBetweenPoints(start, end));
    }

private:
    QLineEdit *xStart_ = nullptr;
    QLineEdit *yStart_ = nullptr;
    QLineEdit *xEnd_ = nullptr;
    QLineEdit *yEnd_ = nullptr;
    QLineEdit *length_ = nullptr;
    QLineEdit *angle_ = nullptr;
};

// A closed polygon shows the side that starts at its tickled vertex, with both ends marked. An
// open one shows its last side whatever the vertex is, with no marks.
class PolygonPage final : public SidePage {
public:
    explicit PolygonPage(CLVGDetailsDrawer &drawer)
        : SidePage(drawer, QStringLiteral("Polygon"))
    {
        sideStepper_ = addStepper("polygonSideStepper", "Side");
        // A step chooses the side through the side number's action, as one undoable step.
        sideStepper_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        // Without keyboard tracking, valueChanged waits until typing is finished. With it, typing
        // 12 would first choose side 1 and then side 12, each as an undo step of its own.
        sideStepper_->setKeyboardTracking(false);
        // valueChanged is also emitted when code changes the value, so whatever sets this stepper
        // while loading must block its signals first.
        QObject::connect(sideStepper_, &QSpinBox::valueChanged, sideStepper_,
                         [&drawer](int value) { polygonSideStepperAction(drawer, value); });
        sideNumber_ = addNumberField("polygonSideNumTextField", "Side Number", polygonSideNumTextFieldAction);
        sides_ = addShownField("polygonNumSidesTextField", "Sides");
        addSideFields("polygonSide", {polygonSideXStartTextFieldAction, polygonSideYStartTextFieldAction,
                                      polygonSideXEndTextFieldAction, polygonSideYEndTextFieldAction,
                                      polygonSideLengthTextFieldAction, polygonSideAngleTextFieldAction});
    }
    bool loadPage(const DetailsPageLoad &load) override
    {
        auto *polygon = pathGraphicOf(load.graphic);
        CLVLayer *layer = detailsReportLayer(load);
        if (!polygon || !layer)
            return false;
        const BezierPath &path = polygon->path();
        const Index elements = path.elementCount();
        const Index segments = polygon->numSegments();
        // Past this point there are at least two elements, which loadLastSide relies on when it
        // reads elements - 2.
        if (segments <= 0 || elements <= 1) {
            load.drawer.invalidateGraphic(*polygon);
            return false;
        }
        title()->setText(clvLocalizedString(QStringLiteral("Polygon")));
        sideStepper_->setReadOnly(false);
        // Changing the range can clamp the old value and emit valueChanged, which would run the
        // side action and edit the selection during a mere load. The blocker holds until loadPage
        // returns.
        const QSignalBlocker quiet(sideStepper_);
        // A closed triangle of five elements gets the range 1 to 3. The lower bound of 1 on the
        // maximum keeps the range valid for a path of two elements, where elements - 2 is 0.
        sideStepper_->setRange(1, int(std::max<Index>(1, elements - 2)));
        // A step up from the last side goes to side 1, and a step down from side 1 to the last.
        sideStepper_->setWrapping(true);
        sideStepper_->setEnabled(true);
        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        if (pathIsExplicitlyClosed(path))
            loadClosedSide(*polygon, report, elements, segments);
        else
            loadLastSide(*polygon, report, elements);
        colorSide(load);
        load.drawer.invalidateGraphic(*polygon);
        return true;
    }

private:
    void loadClosedSide(CLVBezier &polygon, const DetailsReporter &report, Index elements, Index segments)
    {
        Index last = polygon.lastTickledVertex();
        // A vertex that starts no side falls back to the last one: with 3 segments, 0 to 2 are
        // kept, while -1 or 3 becomes 2.
        if (last < 0 || segments < last + 1)
            last = segments - 1;
        // With five elements and last = 0, the side ends at element 1. With last = 2, end is 3,
        // which reaches elements - 2, so the side ends at element 0, the first vertex.
        Index end = last + 1;
        // The closing element returns to the start.
        if (end >= elements - 2)
            end = 0;
        // A closed side is passed as not degenerate whatever its length, so its length and angle
        // are always reported.
        showSide(report, elementPoint(polygon.path(), last), elementPoint(polygon.path(), end), false);
        // The index counts from 0 and the side number from 1, so a side starting at element 2 is
        // shown as side 3.
        showCount(last + 1, segments);
        polygon.clearAllHighlighters();
        polygon.addHighlighter({.hIndex = last, .hVertex = true});
        polygon.addHighlighter({.hIndex = end, .hVertex = true});
    }
    void loadLastSide(CLVBezier &polygon, const DetailsReporter &report, Index elements)
    {
        const Point start = elementPoint(polygon.path(), elements - 2);
        const Point end = elementPoint(polygon.path(), elements - 1);
        const bool degenerate = distanceBetweenPoints(start, end) < kDegenerateSide;
        showSide(report, start, end, degenerate);
        // Four elements make three sides. When the last two points coincide, that side is left out
        // of the count and the result is 2. The same number serves as side number and total,
        // because the side shown is the last.
        const Index sides = degenerate ? elements - 2 : elements - 1;
        showCount(sides, sides);
        // Marks left from a time when the polygon was closed, or from another page, are removed
        // and none are added.
        polygon.clearAllHighlighters();
    }
    void showSide(const DetailsReporter &report, Point start, Point end, bool degenerate)
    {
        showStart(report, start);
        showEnd(report, start, end, degenerate);
    }
    void showCount(Index side, Index sides)
    {
        // This blocker sits inside the one in loadPage. On leaving, it restores the state it
        // found, so the signals stay blocked for the rest of the load.
        const QSignalBlocker quiet(sideStepper_);
        sideStepper_->setValue(int(side));
        sideNumber_->setText(QString::number(side));
        sides_->setText(QString::number(sides));
    }
    QSpinBox *sideStepper_ = nullptr;
    QLineEdit *sideNumber_ = nullptr;
    QLineEdit *sides_ = nullptr;
};

// The line's ends, length and angle are for reading only here, while the numbers and the pattern
// of its ticks can be edited.
class GridTickerPage final : public SidePage {
public:
    explicit GridTickerPage(CLVGDetailsDrawer &drawer)
        : SidePage(drawer, QStringLiteral("GridTicker"))
    {
        addSideFields("gridTicker");
        interval_ = addNumberField("gridTickerIntervalTextField", "Interval", gridTickerIntervalTextFieldAction);
        height_ = addNumberField("gridTickerHeightTextField", "Height", gridTickerHeightTextFieldAction);
        offset_ = addNumberField("gridTickerOffsetextField", "Offset", gridTickerOffsetTextFieldAction);
        phase_ = addNumberField("gridTickerPhaseTextField", "Phase", gridTickerPhaseTextFieldAction);
        pattern_ = addPopup("gridTickerPatternPopUpButton", "Pattern", CLVTickPattern::tickPatternNameStrings(),
                            [&drawer](const QString &title) { setTickerPatternFromString(drawer, title); });
    }
    bool loadPage(const DetailsPageLoad &load) override
    {
        CLVGraphic *ticker = load.graphic;
        const auto *numbers = roleOf<TickerNumbersRole>(ticker);
        const CLVBezier *line = pathGraphicOf(ticker);
        CLVLayer *layer = detailsReportLayer(load);
        if (!numbers || !line || !layer)
            return false;
        const BezierPath &path = line->path();
        // The load still counts as done, but no field is written: there is no second element to
        // read.
        if (path.elementCount() < 2)
            return true;
        title()->setText(ticker->graphicClass().typeNameForMenu());
        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        colorSide(load);
        Point points[3];
        // The buffer is filled anew by the next elementAt call, so the start is copied out before
        // the second element overwrites points[0].
        if (path.elementAt(0, points) == PathElement::MoveTo) {
            const Point start = points[0];
            showStart(report, start);
            // Only a line has its end in points[0]; for a curve that slot holds a control point,
            // so the end, length and angle are left alone.
            if (path.elementAt(1, points) == PathElement::LineTo)
                showEnd(report, start, points[0], false);
        }
        using Number = TickerNumbersRole::Number;
        report.length(*interval_, numbers->tickerNumber(Number::Interval));
        report.length(*height_, numbers->tickerNumber(Number::Height));
        // The sign is dropped: offsets of 4 and -4 both show as 4.
        report.length(*offset_, std::abs(numbers->tickerNumber(Number::Offset)));
        report.ratio(*phase_, numbers->tickerNumber(Number::Phase));
        // A ticker without this role has no pattern, and the popup keeps its entry.
        if (const auto *patterned = ticker->role<PatternTickerRole>()) {
            const std::optional<QString> name = CLVTickPattern::tickPatternName(patterned->tickPatternStyle(), true);
            // A style without a name clears the popup with -1. findText also returns -1 when no
            // entry has the name.
            pattern_->setCurrentIndex(name ? pattern_->findText(*name) : -1);
        }
        return true;
    }

private:
    QLineEdit *interval_ = nullptr;
    QLineEdit *height_ = nullptr;
    QLineEdit *offset_ = nullptr;
    QLineEdit *phase_ = nullptr;
    QComboBox *pattern_ = nullptr;
};

// Two of the fields, length_ and angle_, change their meaning with the report mode, so their
// captions are labels filled in by each load rather than fixed text.
class LinePage final : public DetailsFormPage {
public:
    explicit LinePage(CLVGDetailsDrawer &drawer)
        : DetailsFormPage(drawer, QStringLiteral("Line"))
    {
        reportPopup_ = addPopup("lineReportPopup", "Report", lineReportNames(),
                                [&drawer](const QString &title) { lineReportPopupAction(drawer, title); });
        startLabel_ = addValueLabel("lineTopLeftOrCenterLabel", "");
        xStart_ = addNumberField("lineXStartTextField", "X", lineXStartTextFieldAction);
        yStart_ = addNumberField("lineYStartTextField", "Y", lineYStartTextFieldAction);
        xEnd_ = addNumberField("lineXEndTextField", "End X", lineXEndTextFieldAction);
        yEnd_ = addNumberField("lineYEndTextField", "End Y", lineYEndTextFieldAction);
        lengthLabel_ = addValueLabel("lineLengthLabelTextField", "");
        length_ = addNumberField("lineLengthTextField", "", lineLengthTextFieldAction);
        angleLabel_ = addValueLabel("lineAngleLabelTextField", "");
        angle_ = addNumberField("lineAngleTextField", "", lineAngleTextFieldAction);
        addButton("lineSwapEndsButton", "Swap Ends", lineSwapEndsButtonAction);
    }
    bool loadPage(const DetailsPageLoad &load) override
    {
        auto *line = pathGraphicOf(load.graphic);
        CLVLayer *layer = detailsReportLayer(load);
        // The order of the tests matters: the path is only asked for its elements once the line is
        // known not to be null. Two elements are needed because elements 0 and 1 are both read
        // below.
        if (!line || !layer || line->path().elementCount() < 2)
            return false;
        title()->setText(line->graphicClass().typeNameForMenu());
        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        Point points[3];
        const BezierPath &path = line->path();
        const PathElement first = path.elementAt(0, points);
        // Copied now, because reading the second element reuses the buffer.
        const Point p0 = points[0];
        // A guide is handled first and leaves the report mode aside, since it has a position but
        // no ends, length or angle to report.
        if (line->role<GuideLineRole>()) {
            loadGuide(load, report, *line, p0);
            return true;
        }
        // The mode comes from the application's settings and not from the line, so choosing
        // another one changes what this page shows for other lines as well.
        const std::int32_t mode = shapeLineReport(documentContextOf(load.document).services());
        reportPopup_->setCurrentIndex(reportPopup_->findText(nameFromLineReport(mode, true)));
        for (QLineEdit *field : {xStart_, yStart_, xEnd_, yEnd_})
            setFieldColor(*field, load);
        if (first != PathElement::MoveTo)
            return true;
        const PathElement second = path.elementAt(1, points);
        const Point p1 = points[0];
        const std::shared_ptr<const CLVLock> &lock = line->clvLock();
        // The lock may be null, which counts as nothing locked.
        const bool centerLock = lock && lock->centerLock();
        // For a line from (10, 20) to (30, 60) this is (20, 40). With a centre lock the first two
        // fields show it in place of the start, under the label "Center".
        const Point middle{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
        startLabel_->setText(clvLocalizedString(centerLock ? QStringLiteral("Center") : QStringLiteral("Start")));
        report.across(*xStart_, centerLock ? middle.x : p0.x);
        report.down(*yStart_, centerLock ? middle.y : p0.y);
        if (second != PathElement::LineTo)
            return true;
        report.across(*xEnd_, p1.x);
        report.down(*yEnd_, p1.y);
        // The lock is lent as a plain pointer that may be null; showValues uses it during the call
        // and must not keep it.
        showValues(load, report, *layer, mode, p0, p1, lock.get());
        return true;
    }

private:
    void showValues(const DetailsPageLoad &load, const DetailsReporter &report, const CLVLayer &layer,
                    std::int32_t mode, Point p0, Point p1, const CLVLock *lock)
    {
        const auto colorFor = [&](bool locked) {
            if (locked)
                setDetailsFieldTextColor(*length_, lockedValueColor());
            else
                setFieldColor(*length_, load);
            return locked;
        };
        // Both fields are coloured on every load, locked or not, so the lock colour of an earlier
        // line or mode does not remain.
        const auto colorBoth = [&](bool lengthLocked, bool angleLocked) {
            colorFor(lengthLocked);
            if (angleLocked)
                setDetailsFieldTextColor(*angle_, lockedValueColor());
            else
                setFieldColor(*angle_, load);
        };
        switch (CLVLineReport(mode)) {
        // Length and angle have separate locks here, so one field can show the lock colour without
        // the other. The two other modes colour both fields by a single lock.
        case CLVLineReport::Polar:
            setLabels("Length", "Angle");
            report.length(*length_, distanceBetweenPoints(p0, p1));
            report.angle(*angle_, angleBetweenPoints(p0, p1));
            colorBoth(lock && lock->lengthLock(), lock && lock->angleLock());
            return;
        // The centre's x goes into the length field and its y into the angle field. The values are
        // positions, hence across and down instead of length and angle.
        case CLVLineReport::Center: {
            setLabels("Across", "Down");
            report.across(*length_, (p0.x + p1.x) / 2);
            report.down(*angle_, (p0.y + p1.y) / 2);
            const bool locked = lock && lock->centerLock();
            colorBoth(locked, locked);
            return;
        }
        // The differences are signed by the scale's directions. From y = 20 to y = 60 the field
        // gets 40 when the scale counts downward and -40 when it counts upward. They go through
        // length because a difference is a distance, not a position on the scale.
        case CLVLineReport::Delta: {
            setLabels("Delta X", "Delta Y");
            const CLVScale &scale = layer.clvScale();
            report.length(*length_, scale.plusToRight() ? p1.x - p0.x : p0.x - p1.x);
            report.length(*angle_, scale.plusDown() ? p1.y - p0.y : p0.y - p1.y);
            const bool locked = lock && lock->lengthLock();
            colorBoth(locked, locked);
            return;
        }
        }
        // Another mode leaves the two values as they were.
    }
    void setLabels(const char *length, const char *angle)
    {
        // The arguments are the untranslated captions and serve as keys for the localized strings.
        lengthLabel_->setText(clvLocalizedString(QString::fromLatin1(length)));
        angleLabel_->setText(clvLocalizedString(QString::fromLatin1(angle)));
    }
    // A guide has one position: a horizontal guide its height, the others their x.
    void loadGuide(const DetailsPageLoad &load, const DetailsReporter &report, const CLVBezier &guide, Point start)
    {
        const QColor warning = detailsWarningColor(load.windowIsMain);
        const QString none = QStringLiteral("---");
        // The fields may still hold the values of an ordinary line, so they are overwritten with
        // dashes instead of being skipped.
        for (QLineEdit *field : {length_, angle_}) {
            setDetailsFieldTextColor(*field, warning);
            field->setText(none);
        }
        const auto *guideRole = guide.role<GuideLineRole>();
        // A guide whose direction is not horizontal is shown by its x, so a vertical guide needs
        // no test of its own.
        const bool horizontal = guideRole && guideRole->guideDirection() == GuideDirection::Horizontal;
        for (QLineEdit *field : {xStart_, yStart_, xEnd_, yEnd_})
            setDetailsFieldTextColor(*field, warning);
        if (horizontal) {
            xStart_->setText(none);
            report.down(*yStart_, start.y);
        } else {
            // This has to come after the loop that gave all four fields the warning colour, or the
            // loop would undo it.
            resetDetailsFieldTextColor(*xStart_);
            report.across(*xStart_, start.x);
            yStart_->setText(none);
        }
        xEnd_->setText(none);
        yEnd_->setText(none);
    }
    // length_ and angle_ are named for the polar mode; in the others they hold the centre's
    // coordinates or the two differences.
    QComboBox *reportPopup_ = nullptr;
    QLabel *startLabel_ = nullptr;
    QLineEdit *xStart_ = nullptr;
    QLineEdit *yStart_ = nullptr;
    QLineEdit *xEnd_ = nullptr;
    QLineEdit *yEnd_ = nullptr;
    QLabel *lengthLabel_ = nullptr;
    QLineEdit *length_ = nullptr;
    QLabel *angleLabel_ = nullptr;
    QLineEdit *angle_ = nullptr;
};

} // namespace

// Appends to the caller's list and leaves the entries already in it alone. Each page goes in fully
// built, so its fields exist before the first load.
void addPolygonDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    pages.push_back(std::make_unique<PolygonPage>(drawer));
    pages.push_back(std::make_unique<GridTickerPage>(drawer));
    pages.push_back(std::make_unique<LinePage>(drawer));
}

} // namespace velloran
