/*
 * Holds a drawing's two grids and its snap switches, and keeps the drawing's stored list in step
 * with them. A pair for a document starts from the shared default and lays the stored list over
 * it. The setters then change a field and call changed(), which rebuilds the list and hands it to
 * the document only when this pair is the document's own. Snapping and drawing both measure from
 * origin_, so it must be set before either; setting it, like the bracket that switches snapping
 * off for a moment, does not go through changed().
 */
#include "model/grids/CLVGridPair.h"

#include "attributes/ColorPropertyList.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGridRef.h"
#include "model/hosts/DocumentControllerHost.h"
#include "platform/SoundPlayer.h"
#include "platform/UserDefaults.h"

#include <cmath>

namespace velloran {

namespace {

constexpr double kMatchRadiusFactor = 0.02;
constexpr double kGridPointsPerInch = 72.0;
constexpr double kFactorySnapRadius = 3.0;

// Adding 0.4999 rounds to the nearest whole number with an exact half going down: 72 / 18 gives 4,
// and a ratio of 3.5 gives 3. Ratios that round below 3 give 2, as do the infinity or NaN of a
// zero minor spacing. The limit of a million keeps the conversion to int in range.
int minorPerMajor(double major, double minor)
{
    const double n = std::floor(major / minor + 0.4999);
    return std::isfinite(n) && n >= 3 ? int(std::min(n, 1e6)) : 2;
}

} // namespace

// The layer inspector converts each grid's colour alone.
class CLVGridPair::GridColorTarget final : public ColorSpaceTarget {
public:
    // The target points back at the pair that owns it. Copying a pair must therefore not copy its
    // targets, or the copy's target would recolour the source.
    GridColorTarget(CLVGridPair &pair, GridPairGrid which) : pair_(pair), which_(which) {}

    [[nodiscard]] PlistArray unmappedColorDictionaries() const override
    {
        PlistArray list;
        if (std::optional<PlistDictionary> dictionary = propertyListFromColor(pair_.grid(which_).gridColor()))
            list.append(*dictionary);
        return list;
    }
    [[nodiscard]] PlistArray mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace space) const override
    {
        PlistArray list;
        const std::optional<Color> &color = pair_.grid(which_).gridColor();
        if (color) {
            if (std::optional<PlistDictionary> dictionary = propertyListFromColorInSupportedColorSpace(*color, space))
                list.append(*dictionary);
        }
        return list;
    }
    void mapWithColorDictionaries(const PlistArray &dictionaries) override
    {
        // Only the first entry is used, matching the lists above, which hold one colour at most.
        // An entry that does not decode changes nothing and stores nothing.
        if (dictionaries.isEmpty())
            return;
        if (std::optional<Color> color = colorFromPropertyList(dictionaries.at(0))) {
            pair_.gridOf(which_).setGridColor(color);
            pair_.changed();
        }
    }

private:
    CLVGridPair &pair_;
    GridPairGrid which_;
};

CLVGridPair CLVGridPair::makeDefaultDefault()
{
    // Uses the private default constructor on purpose: the public one copies the shared default,
    // which is itself built from this function, so its initialisation would enter itself again.
    CLVGridPair pair;
    const Size major{kGridPointsPerInch, kGridPointsPerInch};
    pair.major_ = CLVGrid(Color::rgb(CLVSupportedColorSpace::DisplayP3, 140.0 / 255, 182.0 / 255, 1.0, 0.6), major, 1.0);
    pair.minor_ = CLVGrid(Color::rgb(CLVSupportedColorSpace::DisplayP3, 190.0 / 255, 218.0 / 255, 223.0 / 255, 1.0),
                          Size{major.width / 4, major.height / 4}, 0.5);
    pair.softSnap_ = true;
    pair.dynamicSnapGrid_ = true;
    pair.snapRadiusGrid_ = kFactorySnapRadius;
    pair.snapSound_ = clvLocalizedString(QStringLiteral("None"));
    // Comes last because the list is built from the fields set above.
    pair.representation_ = pair.propertyListRepresentation();
    return pair;
}

const CLVGridPair &sharedDefaultGridPair() { return editableSharedDefaultGridPair(); }

CLVGridPair &editableSharedDefaultGridPair()
{
    // The user defaults are read once, on first use; later changes to them do not reach this pair.
    // A stored value that is not a dictionary leaves the factory settings.
    static CLVGridPair pair = [] {
        CLVGridPair made = CLVGridPair::makeDefaultDefault();
        const PlistValue &stored = UserDefaults::standard().value(QString::fromLatin1(kGridPairDefaultsKey));
        if (stored.isDictionary())
            made.loadPropertyListRepresentation(stored.toDictionary());
        return made;
    }();
    return pair;
}

CLVGridPair::CLVGridPair(CLVDocument *document) : document_(document)
{
    readStoredPropertyList(document ? document->storedDocumentValue(QString::fromLatin1(kGridsKey)) : PlistValue());
}

CLVGridPair::CLVGridPair(const CLVGridPair &other)
    : DocumentGridPair(), GridPairHost(), GridDisplayRole(), GridPairMoveRole(), GuideWatchRole(), GridPairTangentRole(),
      RulerLinkedGrid(), GridPairColorTargets(), document_(other.document_), soundPlayer_(other.soundPlayer_)
{
    copySettings(other);
}

CLVGridPair &CLVGridPair::operator=(const CLVGridPair &other)
{
    if (this != &other) {
        // The document pointer comes along too, so assigning a pair of no document leaves this one
        // unable to store until setGraphicDocument() is called. changed() is not called here.
        document_ = other.document_;
        soundPlayer_ = other.soundPlayer_;
        copySettings(other);
    }
    return *this;
}

CLVGridPair::~CLVGridPair() = default;

void CLVGridPair::copySettings(const CLVGridPair &source)
{
    // A new setting must be added here as well, or copies and pairs started from the shared
    // default lose it. The last read list travels along, so a copy put back still recognises when
    // it is unchanged.
    major_ = source.major_;
    minor_ = source.minor_;
    origin_ = source.origin_;
    snapGuidelines_ = source.snapGuidelines_;
    snapEnds_ = source.snapEnds_;
    softSnap_ = source.softSnap_;
    snapRadiusGrid_ = source.snapRadiusGrid_;
    dynamicSnapGrid_ = source.dynamicSnapGrid_;
    snapSound_ = source.snapSound_;
    guidesLayer_ = source.guidesLayer_;
    snapDrawing_ = source.snapDrawing_;
    carried_ = source.carried_;
    representation_ = source.representation_;
    pristine_ = source.pristine_;
    readStored_ = source.readStored_;
    loadSnapSound();
}

void CLVGridPair::readStoredPropertyList(const PlistValue &stored)
{
    // Must come first: it also overwrites carried_ and readStored_ with those of the shared
    // default, which the next lines replace.
    copySettings(sharedDefaultGridPair());
    carried_ = {};
    readStored_ = stored;
    // A damaged list opens with the defaults; the drawing keeps what it stored.
    if (stored.isDictionary()) {
        const PlistDictionary dictionary = stored.toDictionary();
        carried_ = dictionary;
        readKeys(dictionary);
    }
    representation_ = propertyListRepresentation();
    pristine_ = representation_;
}

void CLVGridPair::changed()
{
    representation_ = propertyListRepresentation();
    // A copy holds the same document pointer, so the pointer alone does not show ownership; only
    // the pair the document answers with may write.
    if (!document_ || document_->gridPair() != this)
        return;
    // A setting changed and changed back (a command that snaps for a moment, an export that
    // hides the grids) leaves the drawing's bytes as they were read.
    document_->storeGridPairList(representation_ == pristine_ ? readStored_ : PlistValue(representation_));
}

bool CLVGridPair::targetMatches(const CLVGridPair &other) const
{
    if (this == &other)
        return true;
    constexpr double kRadiusTolerance = 0.002;
    // Vertices and guidelines are compared as they take effect, not as stored: while a grid snaps
    // in both pairs, a difference in those two switches does not count. The origin and the carried
    // keys are not compared.
    return snappingEnds() == other.snappingEnds() && snappingGuidelines() == other.snappingGuidelines()
           && softSnap_ == other.softSnap_ && snapDrawing_ == other.snapDrawing_ && dynamicSnapGrid_ == other.dynamicSnapGrid_
           && major_.targetMatches(other.major_) && minor_.targetMatches(other.minor_)
           && std::abs(snapRadiusGrid_ - other.snapRadiusGrid_) < kRadiusTolerance && snapSound_ == other.snapSound_;
}

// --- switches -----------------------------------------------------------------------------------

void CLVGridPair::setMajorGrid(const CLVGrid &grid)
{
    major_ = grid;
    changed();
}

void CLVGridPair::setMinorGrid(const CLVGrid &grid)
{
    minor_ = grid;
    changed();
}

void CLVGridPair::setShowsGrid(GridPairGrid which, bool flag)
{
    gridOf(which).setShowsGrid(flag);
    changed();
}

void CLVGridPair::setPrintsGrid(GridPairGrid which, bool flag)
{
    gridOf(which).setPrintsGrid(flag);
    changed();
}

void CLVGridPair::setSnapsToGrid(GridPairGrid which, bool flag)
{
    gridOf(which).setSnapsToGrid(flag);
    changed();
}

void CLVGridPair::setGridAboveGraphics(GridPairGrid which, bool flag)
{
    gridOf(which).setGridAboveGraphics(flag);
    changed();
}

void CLVGridPair::setLinkGridToRulers(GridPairGrid which, bool flag)
{
    gridOf(which).setLinkGridToRulers(flag);
    changed();
}

void CLVGridPair::setMajorGridSpacing(Size spacing)
{
    // The spacing is taken unchecked; one of 0.019 or less makes this grid neither draw nor snap.
    major_.setGridSpacing(spacing);
    changed();
}

void CLVGridPair::setMinorGridSpacing(Size spacing)
{
    minor_.setGridSpacing(spacing);
    changed();
}

void CLVGridPair::setGuidesLayer(bool flag)
{
    guidesLayer_ = flag;
    changed();
}

void CLVGridPair::setSnapGuidelines(bool flag)
{
    snapGuidelines_ = flag;
    changed();
}

void CLVGridPair::setSnapEnds(bool flag)
{
    snapEnds_ = flag;
    changed();
}

void CLVGridPair::setSnapDrawing(bool flag)
{
    snapDrawing_ = flag;
    changed();
}

void CLVGridPair::setSoftSnap(bool flag)
{
    softSnap_ = flag;
    changed();
}

void CLVGridPair::setDynamicSnapGrid(bool flag)
{
    dynamicSnapGrid_ = flag;
    changed();
}

void CLVGridPair::setSnapRadiusGrid(double radius)
{
    // Zero is accepted, and with soft snap on it stops grid snapping, since no distance is below
    // it.
    if (!std::isfinite(radius) || radius < 0)
        return;
    snapRadiusGrid_ = radius;
    changed();
}

int CLVGridPair::numberXMinorPerMajor() const
{
    return minorPerMajor(major_.gridSpacing().width, minor_.gridSpacing().width);
}

int CLVGridPair::numberYMinorPerMajor() const
{
    return minorPerMajor(major_.gridSpacing().height, minor_.gridSpacing().height);
}

std::uint32_t CLVGridPair::returnAndClearSnapState()
{
    // One byte per switch, from the lowest: major grid, minor grid, ends, guidelines. Major grid
    // and ends on give 0x00010001. Setters must not be called before restoreSnapState(), because
    // changed() would rebuild the list while the switches are off.
    const std::uint32_t state = std::uint32_t(major_.snapsToGrid()) | std::uint32_t(minor_.snapsToGrid()) << 8
                                | std::uint32_t(snapEnds_) << 16 | std::uint32_t(snapGuidelines_) << 24;
    // A bracket around placing points without snapping: nothing the drawing stores changes.
    major_.setSnapsToGrid(false);
    minor_.setSnapsToGrid(false);
    snapEnds_ = snapGuidelines_ = false;
    return state;
}

void CLVGridPair::restoreSnapState(std::uint32_t state)
{
    // Writes the fields directly, so that the bracket ends as it began, without storing.
    major_.setSnapsToGrid((state & 0xFF) != 0);
    minor_.setSnapsToGrid((state >> 8 & 0xFF) != 0);
    snapEnds_ = (state >> 16 & 0xFF) != 0;
    snapGuidelines_ = (state >> 24 & 0xFF) != 0;
}

// --- snapping -----------------------------------------------------------------------------------

double CLVGridPair::snapRadius() const
{
    if (!dynamicSnapGrid_)
        return snapRadiusGrid_;
    const DocumentControllerHost *controller = document_ ? document_->graphicController() : nullptr;
    // With a setting of 3 and a half-width of 2 the radius is 6; without a window the setting is
    // used as it is.
    return controller ? snapRadiusGrid_ * controller->graphicHalfHandleWidth() : snapRadiusGrid_;
}

double CLVGridPair::matchRadius() const
{
    const DocumentControllerHost *controller = document_ ? document_->graphicController() : nullptr;
    return kMatchRadiusFactor * (controller ? controller->graphicHalfHandleWidth() : 1.0);
}

Point CLVGridPair::snappedToGrids(Point point) const
{
    // When neither grid snaps, snapGrid() answers the major grid, whose own flag then leaves the
    // point unchanged.
    return snapGrid().snapPoint(point, origin_, softSnap_, snapRadius());
}


Point CLVGridPair::gridReferencePoint(const Rect &rect, CLVGraphic &graphic, Point mousePoint)
{
    const std::shared_ptr<const CLVGridRef> &gridRef = graphic.gridRef();
    return gridRef ? gridRef->gridRefPointWithRect(&rect, &graphic, &mousePoint)
                   : CLVGridRef::sharedDefaultDefault()->gridRefPointWithRect(&rect, &graphic, &mousePoint);
}

// --- drawing ------------------------------------------------------------------------------------

GridDrawingTarget CLVGridPair::drawingTarget(bool printing) const
{
    // Three cases: on a window's canvas the zoom and half its thinnest line apply; printing with a
    // window has no lower limit, so thin lines stay thin; without a window the limit is 0.5. Only
    // the first sets canvas, so strokeWidth() ignores the zoom in the others.
    const DocumentControllerHost *controller = document_ ? document_->graphicController() : nullptr;
    GridDrawingTarget target;
    target.canvas = !printing && controller;
    target.zoomPercent = controller ? controller->zoomPercent() : (document_ ? document_->zoomPercent() : 100);
    target.lineWidthFloor = controller ? (target.canvas ? controller->minLineWidth() / 2 : 0) : 0.5;
    return target;
}

void CLVGridPair::drawGridPairInRect(const Rect &rect, bool printing)
{
    const GridDrawingTarget target = drawingTarget(printing);
    // Each grid tests its own flag, so either may draw alone.
    minor_.drawGridInRect(rect, origin_, printing, target);
    major_.drawGridInRect(rect, origin_, printing, target);
}

ColorSpaceTarget *CLVGridPair::majorGridColorTarget()
{
    // Made on first request and kept, so the pointer stays valid for as long as the pair lives.
    if (!majorColorTarget_)
        majorColorTarget_ = std::make_unique<GridColorTarget>(*this, GridPairGrid::Major);
    return majorColorTarget_.get();
}

ColorSpaceTarget *CLVGridPair::minorGridColorTarget()
{
    if (!minorColorTarget_)
        minorColorTarget_ = std::make_unique<GridColorTarget>(*this, GridPairGrid::Minor);
    return minorColorTarget_.get();
}

} // namespace velloran
