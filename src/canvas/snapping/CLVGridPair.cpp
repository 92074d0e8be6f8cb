/*
 * Keeps the settings of a drawing's major and minor grids and its other snapping switches, and
 * moves points onto those grids. The settings exist twice: stored_ holds the property list as it
 * came, with keys this code doesn't read, and the plain fields hold what the snapping code tests.
 * readFields() fills the fields from stored_, and the setters change both and then hand the whole
 * list to the document through writeBack(). The snapping methods read the fields alone, so the
 * pair of returnAndClearSnapState() and restoreSnapState() can switch snapping off for a while
 * without touching the drawing.
 */
#include "canvas/snapping/CLVGridPair.h"

#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGridRef.h"
#include "model/page/CLVPrintInfoStoredValues_p.h"
#include "model/page/GridPairPropertyList.h"
#include "foundation/LocalizedStrings.h"

#include <cmath>

namespace velloran {

namespace {

constexpr char kSnapSoundKey[] = "SnapSound";

const char *gridKey(GridPairGrid which) { return which == GridPairGrid::Major ? "MajorGrid" : "MinorGrid"; }

bool flagIn(const PlistDictionary &dictionary, const char *key, bool fallback)
{
    return storedFlagValue(dictionary, QString::fromLatin1(key)).value_or(fallback);
}

// A missing spacing reads as 0, which nearestOnAxis() takes as no grid on that axis, and a missing
// flag reads as off.
CLVGridPair::Grid gridFrom(const PlistDictionary &pair, GridPairGrid which)
{
    const PlistDictionary grid = pair.value(QString::fromLatin1(gridKey(which))).toDictionary();
    CLVGridPair::Grid read;
    read.spacing = Size{storedNumberValue(grid, u"GridSpacingX").value_or(0), storedNumberValue(grid, u"GridSpacingY").value_or(0)};
    read.snaps = flagIn(grid, "SnapsToGrid", false);
    read.shows = flagIn(grid, "ShowsGrid", false);
    read.prints = flagIn(grid, "PrintsGrid", false);
    read.above = flagIn(grid, "GridAboveGraphics", false);
    read.linked = flagIn(grid, "LinkGridToRulers", false);
    return read;
}

// The nearest multiple of the spacing from the origin along one axis; none for no spacing.
double nearestOnAxis(double value, double origin, double spacing)
{
    // Written as a negated test so that NaN is turned away along with zero and negative spacing.
    // An infinite spacing would give 0 times infinity below, which is NaN.
    if (!(spacing > 0) || !std::isfinite(spacing))
        return value;
    // With origin 10 and spacing 18, the value 40 lies 1.67 steps out, rounds to 2 and gives 46. A
    // value exactly halfway moves away from the origin, on either side of it.
    return origin + std::round((value - origin) / spacing) * spacing;
}

// A pasted value replaces a stored one only when it is of the same kind (integers and reals
// both being numbers); a key the pair does not store yet is carried as it comes.
bool readableLike(const PlistValue &current, const PlistValue &value)
{
    if (current.isNone())
        return !value.isNone();
    // Integers count as reals here, so a stored spacing of 18 can be replaced by 18.5, while a
    // string in its place is refused.
    const auto kind = [](const PlistValue &v) {
        return v.type() == PlistValue::Type::Integer ? PlistValue::Type::Real : v.type();
    };
    return kind(current) == kind(value);
}

double squaredDistance(Point a, Point b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

} // namespace

// Without a document the factory settings apply, and later changes stay in this object because
// writeBack() then does nothing.
CLVGridPair::CLVGridPair(CLVDocument *document)
    : document_(document), stored_(document ? gridPairPropertyList(*document) : factoryGridPairPropertyList())
{
    readFields();
}

void CLVGridPair::readFields()
{
    major_ = gridFrom(stored_, GridPairGrid::Major);
    minor_ = gridFrom(stored_, GridPairGrid::Minor);
    snapDrawing_ = flagIn(stored_, "SnapDrawing", false);
    snapGuidelines_ = flagIn(stored_, "SnapGuidelines", false);
    snapEnds_ = flagIn(stored_, "SnapEnds", false);
    softSnap_ = flagIn(stored_, "SoftSnap", true);
    guidesLayer_ = flagIn(stored_, "GuidesLayer", false);
    snapSound_ = stored_.value(QString::fromLatin1(kSnapSoundKey)).toString();
}

// Merges the given list into the stored one: keys it doesn't mention keep their values, and values
// of another kind are skipped one by one without rejecting the rest. The fields are read again and
// the document written once, after the whole merge.
void CLVGridPair::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    for (const auto &[key, value] : dictionary) {
        const PlistValue &current = stored_.value(key);
        if (current.isDictionary()) {
            // A grid: each of its readable values.
            if (!value.isDictionary())
                continue;
            PlistDictionary grid = current.toDictionary();
            for (const auto &[gridKey, gridValue] : value.toDictionary()) {
                if (readableLike(grid.value(gridKey), gridValue))
                    grid.insert(gridKey, gridValue);
            }
            stored_.insert(key, PlistValue(grid));
        } else if (readableLike(current, value)) {
            stored_.insert(key, value);
        }
    }
    readFields();
    writeBack();
}

// Compares the fields, not stored_, so carried keys that readFields() doesn't read make no
// difference, nor does the origin. Spacings of 18 and 18.0004 match; 18 and 18.001 don't.
bool CLVGridPair::targetMatches(const CLVGridPair &other) const
{
    constexpr double kSpacingTolerance = 0.0005;
    const auto sameGrid = [](const Grid &a, const Grid &b) {
        return std::abs(a.spacing.width - b.spacing.width) <= kSpacingTolerance
               && std::abs(a.spacing.height - b.spacing.height) <= kSpacingTolerance && a.snaps == b.snaps
               && a.shows == b.shows && a.prints == b.prints && a.above == b.above && a.linked == b.linked;
    };
    return sameGrid(major_, other.major_) && sameGrid(minor_, other.minor_) && snapDrawing_ == other.snapDrawing_
           && snapGuidelines_ == other.snapGuidelines_ && snapEnds_ == other.snapEnds_ && softSnap_ == other.softSnap_
           && guidesLayer_ == other.guidesLayer_ && snapSound_ == other.snapSound_;
}

void CLVGridPair::writeBack()
{
    if (document_)
        document_->setStoredDocumentValue(QString::fromLatin1(kGridsKey), PlistValue(stored_));
}

// The field and the key must belong to the same setting, as readFields() pairs them; otherwise the
// next read would bring back another value.
void CLVGridPair::setSwitch(bool &field, const char *key, bool value)
{
    field = value;
    stored_.insert(QString::fromLatin1(key), storedFlag(value));
    writeBack();
}

void CLVGridPair::setGridFlag(GridPairGrid which, bool &field, const char *key, bool value)
{
    field = value;
    const QString name = QString::fromLatin1(gridKey(which));
    // The flag sits one level down, so the grid's dictionary is taken out, changed and put back
    // whole, which keeps its spacing and other flags.
    PlistDictionary grid = stored_.value(name).toDictionary();
    grid.insert(QString::fromLatin1(key), storedFlag(value));
    stored_.insert(name, PlistValue(grid));
    writeBack();
}

void CLVGridPair::setSoftSnap(bool flag)
{
    setSwitch(softSnap_, "SoftSnap", flag);
}

void CLVGridPair::setSnapDrawing(bool flag)
{
    setSwitch(snapDrawing_, "SnapDrawing", flag);
}

void CLVGridPair::setSnapEnds(bool flag)
{
    setSwitch(snapEnds_, "SnapEnds", flag);
}

void CLVGridPair::setSnapGuidelines(bool flag)
{
    setSwitch(snapGuidelines_, "SnapGuidelines", flag);
}

void CLVGridPair::setGuidesLayer(bool flag)
{
    setSwitch(guidesLayer_, "GuidesLayer", flag);
}

void CLVGridPair::setShowsGrid(GridPairGrid which, bool flag)
{
    setGridFlag(which, gridRef(which).shows, "ShowsGrid", flag);
}

void CLVGridPair::setPrintsMajorGrid(bool flag)
{
    setGridFlag(GridPairGrid::Major, major_.prints, "PrintsGrid", flag);
}

void CLVGridPair::setPrintsMinorGrid(bool flag)
{
    setGridFlag(GridPairGrid::Minor, minor_.prints, "PrintsGrid", flag);
}

void CLVGridPair::setGridAboveGraphics(GridPairGrid which, bool flag)
{
    setGridFlag(which, gridRef(which).above, "GridAboveGraphics", flag);
}

void CLVGridPair::setLinkGridToRulers(GridPairGrid which, bool flag)
{
    setGridFlag(which, gridRef(which).linked, "LinkGridToRulers", flag);
}

// Stores the name without loading the sound; the player gets it in loadSnapSound().
void CLVGridPair::setSnapSound(const QString &name)
{
    snapSound_ = name;
    stored_.insert(QString::fromLatin1(kSnapSoundKey), PlistValue::string(name));
    writeBack();
}

void CLVGridPair::loadSnapSound()
{
    if (!soundPlayer_)
        return;
    // "None" is no sound; a sound that has gone loads nothing.
    const bool none = snapSound_.isEmpty() || snapSound_ == clvLocalizedString(QStringLiteral("None"));
    (void)soundPlayer_->loadSound(none ? QString() : snapSound_);
}

void CLVGridPair::playSnapSound()
{
    if (soundPlayer_)
        soundPlayer_->playSound();
}

void CLVGridPair::setSnapsToGrid(GridPairGrid which, bool flag)
{
    setGridFlag(which, gridRef(which).snaps, "SnapsToGrid", flag);
}

// Each snapping grid offers one whole point and the nearer wins, so x and y never come from
// different grids. With origin 0 and spacings 72 and 10, the point (70, 33) gets (72, 0) and (70,
// 30), and the second is taken. On a tie the major grid wins, being tried first. With no grid
// snapping the point comes back unchanged.
Point CLVGridPair::snappedToGrids(Point point) const
{
    std::optional<Point> best;
    for (const Grid *grid : {&major_, &minor_}) {
        if (!grid->snaps)
            continue;
        const Point onGrid{nearestOnAxis(point.x, origin_.x, grid->spacing.width),
                           nearestOnAxis(point.y, origin_.y, grid->spacing.height)};
        if (!best || squaredDistance(onGrid, point) < squaredDistance(*best, point))
            best = onGrid;
    }
    return best.value_or(point);
}

// Gives the point of the rectangle that the graphic wants on the grid. The smaller y is the top. A
// graphic without a grid reference uses the top left corner.
Point CLVGridPair::gridReferencePoint(const Rect &rect, const CLVGraphic &graphic, Point mousePoint)
{
    const GridRefPosition position = graphic.gridRef() ? graphic.gridRef()->gridRefPosition() : GridRefPosition::None;
    const double left = rect.minX(), right = rect.maxX(), midX = rect.midX();
    const double top = rect.minY(), bottom = rect.maxY(), midY = rect.midY();
    switch (position) {
    case GridRefPosition::TopCenter: return {midX, top};
    case GridRefPosition::TopRight: return {right, top};
    case GridRefPosition::LeftCenter: return {left, midY};
    case GridRefPosition::Center: return {midX, midY};
    case GridRefPosition::RightCenter: return {right, midY};
    case GridRefPosition::BottomLeft: return {left, bottom};
    case GridRefPosition::BottomCenter: return {midX, bottom};
    case GridRefPosition::BottomRight: return {right, bottom};
    case GridRefPosition::MouseDown: return mousePoint;
    // The stored point is a fraction of the rectangle: 0.25 across one that starts at 100 and is
    // 40 wide gives 110. The position comes out as UserDefined only if gridRef() was there above,
    // so it isn't tested again.
    case GridRefPosition::UserDefined: {
        const Point f = graphic.gridRef()->gridRefPoint();
        return {left + f.x * rect.width(), top + f.y * rect.height()};
    }
    default: return {left, top};
    }
}

// Snaps the end point, not the length of the vector: from x 3 with a vector of 6 and a spacing of
// 10 from 0, the end 9 goes to 10 and the vector becomes 7.
void CLVGridPair::snapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &, std::uint64_t)
{
    if (!vector || !snapsToGrid())
        return;
    const Point target{fromPoint.x + vector->x, fromPoint.y + vector->y};
    const Point snapped = snappedToGrids(target);
    *vector = Point{snapped.x - fromPoint.x, snapped.y - fromPoint.y};
}

Point CLVGridPair::pointSnap(Point point, CLVGraphic &)
{
    return snappedToGrids(point);
}

void CLVGridPair::moveSnapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &keyGraphic, bool, std::uint64_t modifierFlags)
{
    snapVectorPointer(vector, fromPoint, keyGraphic, modifierFlags);
}

// Packs four switches into one byte each, lowest first: major, minor, ends, guidelines. Major and
// ends on give 0x00010001. Only the fields are cleared; stored_ and the document keep the flags,
// so a readFields() before the restore would turn snapping on again.
std::uint32_t CLVGridPair::returnAndClearSnapState()
{
    const std::uint32_t state = std::uint32_t(major_.snaps) | std::uint32_t(minor_.snaps) << 8 | std::uint32_t(snapEnds_) << 16
        | std::uint32_t(snapGuidelines_) << 24;
    major_.snaps = minor_.snaps = snapEnds_ = snapGuidelines_ = false;
    return state;
}

// Takes the value returnAndClearSnapState() gave and overwrites all four switches with it,
// including one set in between.
void CLVGridPair::restoreSnapState(std::uint32_t state)
{
    major_.snaps = (state & 0xFF) != 0;
    minor_.snaps = (state >> 8 & 0xFF) != 0;
    snapEnds_ = (state >> 16 & 0xFF) != 0;
    snapGuidelines_ = (state >> 24 & 0xFF) != 0;
}

} // namespace velloran
