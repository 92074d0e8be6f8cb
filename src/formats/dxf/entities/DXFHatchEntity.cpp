/*
 * Reads a HATCH record into boundaries and a solid, gradient or line pattern fill, builds a filled
 * graphic from them, and writes HATCH pairs for an entity made from a graphic. On import the
 * constructor parses the pairs, crosslink converts the boundaries and pattern lines and makes the
 * hatch or gradient object, clvGraphicWithZone builds and styles the graphic, and
 * establishAssociations may then move the fill onto the source entity's graphic. Each step uses
 * members the earlier ones filled, so their order matters. On export one of the two graphic
 * constructors fills the same members and loadEntityLinePairs writes them.
 */
#include "formats/dxf/entities/DXFHatchEntity.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/CLVPattern.h"
#include "attributes/ColorPropertyList.h"
#include "formats/dxf/DXFDrawing.h"
#include "formats/dxf/DXFHandles.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/HatchDrawing.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVJoin.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"

namespace velloran {

namespace {

// Hatch styles (code 75) as exported: 0 for the even-odd rule, 2 for the other one.
// importWindingRule turns them back into the same rules.
constexpr std::int64_t kDXFExportStyleEvenOdd = 0;
// The boundary path flag of a text box, and the hatch style that ignores islands.
constexpr std::int64_t kDXFBoundaryTextBoxFlag = 8;
constexpr std::int64_t kDXFHatchStyleIgnore = 2;
constexpr std::int64_t kDXFExportStyleNonZero = 2;

const DXFLinePair *hatchSubclassPair()
{
    // Pair lists hold plain pointers, so a pair that is the same for every hatch can be one static
    // object instead of a new one in each arena.
    static const DXFLinePair pair = DXFLinePair::string(100, QStringLiteral("AcDbHatch"));
    return &pair;
}

// The pixel size written after a boundary, in the digits drawing programs write it with.
const DXFLinePair *hatchPixelSizePair()
{
    static const QString text = QStringLiteral("0.0312328385957655");
    // The pair is made from the text itself, not from a double, which keeps its digits as they
    // stand. The size passed is the code's digits, the text and 2 more: 2 + 18 + 2 = 22.
    static const DXFLinePair pair = DXFLinePair::readPair(47, text, std::uint32_t(QString::number(47).size() + text.size() + 2));
    return &pair;
}

// Answers the index of the first pair with the code at or after from, or pairs.size() when there
// is none. Callers compare with the size, and a from at or past the end simply finds nothing.
std::size_t nextHatchPairWithCode(const DXFPairList &pairs, std::size_t from, std::int32_t code)
{
    for (std::size_t i = from; i < pairs.size(); ++i) {
        if (pairs[i]->codeLinePair() == code)
            return i;
    }
    return pairs.size();
}

// Styles are shared and const, so a change is made on a copy that the caller must set on the
// graphic again. A graphic without a style starts from the default one.
CLVMutableGraphicStyle mutableStyleOf(const CLVGraphic &graphic)
{
    const std::shared_ptr<const CLVGraphicStyle> given = graphic.graphicStyle();
    return given ? CLVMutableGraphicStyle(*given) : CLVMutableGraphicStyle();
}

} // namespace

// The scalar values are loaded by code, while boundaries, the source handle, pattern lines and
// gradient colours are found by position. The mark runs through the record for those and must pass
// the boundaries before the pattern or gradient part is looked for.
DXFHatchEntity::DXFHatchEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFEntity(pairs, index, arena)
{
    loadString(&hatchPatternName_, 2, true);
    loadFlag(&solidFill_, 0, 70, true);
    loadFlag(&associated_, 0, 71, true);
    loadSignedInteger(&hatchStyle_, 75, true);
    loadInteger(&hatchPatternType_, 76, true);
    // The gradient flag is read for solid hatches only, and the pattern angle, spacing and double
    // flag for the others only, so a record fills one group or the other.
    if (solidFill_) {
        std::int64_t gradient = 0;
        loadInteger(&gradient, 450, true);
        dxfGradientFillHatch_ = gradient != 0;
    } else {
        loadValue(&patternAngle_, 52, false);
        loadValue(&patternScaleOrSpacing_, 41, false);
        loadInteger(&patternDoubleFlag_, 77, true);
    }
    const DXFPairList &own = linePairsBase();
    const std::size_t countAt = nextHatchPairWithCode(own, 0, 91);
    // Without a boundary count the mark stays at the end: no source handle and no boundary is then
    // read, and the searches that start at the mark find nothing.
    std::size_t mark = own.size();
    if (countAt < own.size()) {
        const DXFLinePair *count = own[countAt];
        // A count that is no integer is taken as 0, which skips the boundaries.
        nBoundaryPaths_ = count->isIntegerPair() ? count->integerLinePair() : 0;
        mark = countAt + 1;
    }
    // The search starts behind the boundary count because a 330 earlier in the record can name the
    // entity's owner instead of a boundary source. One handle at most is kept, the first.
    if (const std::size_t sourceAt = nextHatchPairWithCode(own, mark, 330); sourceAt < own.size())
        referenceSourceBoundaryObjects_.push_back(own[sourceAt]->stringLinePair());
    if (countAt < own.size() && nBoundaryPaths_ > 0) {
        // Colour codes inside the boundaries and the gradient are their own: the entity's colour
        // is what stands before the boundary count.
        setDXFColor(DXFColor::fromLinePairs(own, 0, countAt, 62, 420, 0));
        // The count is only an upper limit. A record that claims 5 boundaries but holds 3 ends the
        // loop at the missing fourth 92. Every turn moves the mark past a 92, so the loop also
        // ends for a huge count.
        while (std::int64_t(boundaries_.size()) < nBoundaryPaths_ && mark < own.size()) {
            const std::size_t flagsAt = nextHatchPairWithCode(own, mark, 92);
            if (flagsAt >= own.size())
                break;
            // The boundary readers expect the mark just behind the flags pair and move it past
            // what they take, which is where the search for the next 92 goes on.
            mark = flagsAt + 1;
            const std::int64_t flags = own[flagsAt]->isIntegerPair() ? own[flagsAt]->integerLinePair() : 0;
            // Bit 2 says a polyline; without it the path is edges, whatever the other bits say of
            // it (external, derived, a text box, outermost), as each is still a boundary.
            // A text box's boundary (bit 8) is the hole a hatch leaves round a text.
            if ((flags & kDXFBoundaryTextBoxFlag) != 0 && boundaries_.size() > 0)
                hasTextBoxHole_ = true;
            std::unique_ptr<DXFBoundaryPath> boundary;
            // Flags 7 (1 + 2 + 4) contain bit 2 and give a polyline; flags 5 (1 + 4) do not and
            // give edges.
            if ((flags & 2) != 0)
                boundary = std::make_unique<DXFPolylineBoundaryPath>(own, &mark);
            else
                boundary = std::make_unique<DXFEdgeBoundaryPath>(own, &mark);
            boundaries_.push_back(std::move(boundary));
        }
    }
    // Solid hatches end here, so pattern lines are never read for them. The gradient search gets
    // the mark behind the boundaries as its start.
    if (solidFill_) {
        if (dxfGradientFillHatch_)
            initGradientWithStartingIndex(mark);
        return;
    }
    // The count of pattern lines is looked for behind the boundaries first. The second search,
    // from the start, still finds it when the mark already stands past it, as it does in a record
    // without a boundary count.
    std::size_t linesAt = nextHatchPairWithCode(own, mark, 78);
    if (linesAt >= own.size())
        linesAt = nextHatchPairWithCode(own, 0, 78);
    if (linesAt >= own.size())
        return;
    numberPatternDefinitionLines_ = own[linesAt]->isIntegerPair() ? own[linesAt]->integerLinePair() : 0;
    mark = linesAt + 1;
    // As with the boundaries, the count is an upper limit, and the end of the record stops the
    // reading early.
    while (std::int64_t(patternDefinitionLines_.size()) < numberPatternDefinitionLines_ && mark < own.size()) {
        const std::size_t before = mark;
        auto line = std::make_unique<DXFPatternDefinitionLine>(own, &mark);
        // A line that took nothing (left at a 49 its predecessor did not read) would be a family
        // of all zeros, whose spacing fails the hatch's walk and so hides every family; every
        // further line would start there too. The lines read so far make the pattern.
        if (mark == before)
            break;
        patternDefinitionLines_.push_back(std::move(line));
    }
}

// The angle, shift, tint, colour count and shape are loaded by code. The index matters only for
// the colours, whose 463 pairs are searched from there on.
void DXFHatchEntity::initGradientWithStartingIndex(std::size_t index)
{
    loadValue(&radiansHatchGradient_, 460, true);
    loadValue(&centeredValueHatchGradient_, 461, true);
    loadValue(&shadeTintValueHatchGradient_, 462, true);
    std::int64_t colorCount = 0;
    loadInteger(&colorCount, 452, true);
    // Code 452 is no plain count: 0 stands for two colours and any other value for one.
    nColorsHatchGradient_ = colorCount == 0 ? kDXFGradientTwoColors : kDXFGradientOneColor;
    QString shapeName;
    if (loadString(&shapeName, 470, true))
        shapeHatchGradient_ = dxfGradientShapeFromName(shapeName);
    const DXFPairList &own = linePairsBase();
    const std::size_t firstAt = nextHatchPairWithCode(own, index, 463);
    // A gradient needs at least one colour, so a record without any 463 is marked as incomplete.
    if (firstAt >= own.size()) {
        setInformationFound(false);
        return;
    }
    // The first 463 supplies the b colour and the second the a colour. Reading starts one pair
    // behind each 463, since that code also ends the reading of a colour.
    bHatchGradientDXFColor_ = DXFColor::fromLinePairs(own, firstAt + 1, kDXFToTheEnd, 63, 421, 463);
    // The first colour's reading ends at the next 463 at the latest, so that pair begins the second.
    const std::size_t secondAt = nextHatchPairWithCode(own, firstAt + 1, 463);
    // A single colour is accepted: the a colour then stays unset and crosslink hands the gradient
    // none for it.
    if (secondAt >= own.size())
        return;
    aHatchGradientDXFColor_ = DXFColor::fromLinePairs(own, secondAt + 1, kDXFToTheEnd, 63, 421, 463);
}

DXFHatchEntity::DXFHatchEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, const std::optional<Color> &color,
                               WindingRule windingRule, const QString &handleString)
    : DXFEntity(arena, std::move(graphic), 0, 0, handleString)
{
    hatchPatternName_ = QStringLiteral("SOLID");
    solidFill_ = true;
    associated_ = true;
    // Even-odd becomes style 0 and nonzero style 2. Style 1 is never written, though it is
    // understood on import.
    hatchStyle_ = windingRule == WindingRule::EvenOdd ? kDXFExportStyleEvenOdd : kDXFExportStyleNonZero;
    hatchPatternType_ = 1;
    // Remembers whether a colour was given, because the default DXFColor set below in its place
    // must not be written after the 463 pair on export.
    hasEntityColor_ = color.has_value();
    setDXFColor(color ? DXFColor::withColor(color) : DXFColor());
}

DXFHatchEntity::DXFHatchEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, const CLVHatch &hatch,
                               WindingRule windingRule, const QString &handleString)
    : DXFEntity(arena, std::move(graphic), 0, 0, handleString)
{
    CLVMutableHatch scaled(hatch);
    // The scale is worked into the paths and then set to 1, so that it is not applied twice. For
    // the same reason the spacing written for the whole pattern is 1 and its angle 0.
    scaled.setPathsHatch(hatch.scaleHatchToDraw());
    scaled.setScaleHatch(1.0);
    scaled.normalizeAngleForExport();
    // The graphic parameter was moved into the base class, so from here on it has to be reached
    // through clvGraphic(), which may be null.
    const Point reference = seedPointWithGraphic(hatch, clvGraphic().get());
    const CLVLayer *layer = clvGraphic() ? clvGraphic()->graphicLayer() : nullptr;
    hatchPatternName_ = hatch.nameHatch();
    solidFill_ = false;
    associated_ = true;
    patternDoubleFlag_ = hatch.doubleHatch() ? 1 : 0;
    patternScaleOrSpacing_ = 1.0;
    patternAngle_ = 0;
    hatchStyle_ = windingRule == WindingRule::EvenOdd ? kDXFExportStyleEvenOdd : kDXFExportStyleNonZero;
    hatchPatternType_ = 0;
    // Null paths are skipped and the count is taken afterwards from the lines made, so three paths
    // of which one is null give a count of 2.
    for (const std::shared_ptr<const CLVHatchPath> &path : scaled.pathsHatch()) {
        if (path)
            patternDefinitionLines_.push_back(std::make_unique<DXFPatternDefinitionLine>(*path, layer, reference));
    }
    numberPatternDefinitionLines_ = std::int64_t(patternDefinitionLines_.size());
    const HatchPaths &paths = scaled.pathsHatch();
    // A hatch has one entity colour here but a possible colour per path; the first path's colour
    // stands for all of them.
    hasEntityColor_ = !paths.empty() && paths.front() && paths.front()->colorHatchPath();
    setDXFColor(hasEntityColor_ ? DXFColor::withColor(paths.front()->colorHatchPath()) : DXFColor());
    // Selects the pattern branch in loadEntityLinePairs, which ends before the gradient pairs.
    dxfHatchFillHatch_ = true;
}

DXFHatchEntity::~DXFHatchEntity() = default;

void DXFHatchEntity::crosslink(const DXFCrosslinkContext &context)
{
    // Cleared and decided anew from what was read, as are the hatch and gradient objects below, so
    // a repeated crosslink leaves no result of the previous one.
    dxfHatchFillHatch_ = false;
    DXFEntity::crosslink(context);
    for (const std::unique_ptr<DXFBoundaryPath> &boundary : boundaries_)
        boundary->crosslink(context);
    // The extent has to be known before the DXFHatch is made, which takes it as an argument.
    boundariesBounds_ = dxfBounds();
    for (const std::unique_ptr<DXFPatternDefinitionLine> &line : patternDefinitionLines_)
        line->crosslink(context);
    dxfHatch_.reset();
    dxfGradient_.reset();
    // A pattern hatch without any definition line gets no DXFHatch; the code that applies fills
    // tests the pointer for this reason.
    if (!solidFill_ && !patternDefinitionLines_.empty()) {
        std::vector<const DXFPatternDefinitionLine *> lines;
        lines.reserve(patternDefinitionLines_.size());
        for (const std::unique_ptr<DXFPatternDefinitionLine> &line : patternDefinitionLines_)
            lines.push_back(line.get());
        // The pattern angle is stored in degrees and converted before it is reversed. The gradient
        // angle below is already in radians and is only reversed.
        dxfHatch_ = std::make_unique<DXFHatch>(hatchPatternName_, reverseAngle(radiansFromDegrees(patternAngle_)),
                                               patternScaleOrSpacing_, patternDoubleFlag_, lines,
                                               dxfColor().color(false, trueColorSpace()), boundariesBounds_);
        dxfHatchFillHatch_ = true;
    } else if (dxfGradientFillHatch_) {
        const auto colorOf = [this](const std::optional<DXFColor> &color) -> std::optional<Color> {
            if (!color)
                return std::nullopt;
            return color->color(true, trueColorSpace());
        };
        dxfGradient_ = std::make_unique<DXFGradient>(nColorsHatchGradient_, shapeHatchGradient_,
                                                     colorOf(aHatchGradientDXFColor_), colorOf(bHatchGradientDXFColor_),
                                                     reverseAngle(radiansHatchGradient_), centeredValueHatchGradient_,
                                                     shadeTintValueHatchGradient_, trueColorSpace());
    }
}

Rect DXFHatchEntity::dxfBounds() const
{
    // Asked for before the crosslink (the header unites the entities' extents first), so taken
    // from the boundaries' DXF values each time.
    Rect bounds;
    for (const std::unique_ptr<DXFBoundaryPath> &boundary : boundaries_)
        bounds = unionRectWithLines(bounds, boundary->dxfBounds());
    return bounds;
}

// Style 1 with a text box hole gives even-odd and without one nonzero; style 2 gives nonzero in
// both cases, and style 0 even-odd in both.
WindingRule DXFHatchEntity::importWindingRule() const
{
    // The odd style (0) leaves every island; the others (outer, 1, and ignore, 2) fill over
    // islands, but a text box's hole stays unless islands are ignored, as CAD programs draw it.
    if (hatchStyle_ == 0 || (hasTextBoxHole_ && hatchStyle_ != kDXFHatchStyleIgnore))
        return WindingRule::EvenOdd;
    return WindingRule::NonZero;
}

// Puts gradient and hatch on the graphic directly, but fill colour and fill flag only into the
// given style, so the caller must set that style on the graphic afterwards. A pattern hatch the
// graphic does not accept changes nothing.
void DXFHatchEntity::applyFill(CLVGraphic &graphic, CLVMutableGraphicStyle &style) const
{
    if (solidFill_ && dxfGradientFillHatch_) {
        graphic.setGraphicPattern(CLVPattern::sharedDefaultDefault());
        style.setDrawsFill(false);
        graphic.setGradientFill(dxfGradient_ ? dxfGradient_->clvGradientFill() : nullptr);
    } else if (solidFill_) {
        // The colour passes once through its stored form, as every fill colour a file keeps does.
        const std::optional<PlistDictionary> stored = propertyListFromColor(dxfColor().color(true, trueColorSpace()));
        style.setDrawsFill(true);
        style.setFillColor(stored ? colorFromPropertyList(PlistValue(*stored)) : std::nullopt);
    } else if (dxfHatch_ && graphic.acceptsHatch()) {
        style.setDrawsFill(false);
        graphic.setGraphicHatch(dxfHatch_->clvHatch());
    }
}

std::shared_ptr<CLVGraphic> DXFHatchEntity::clvGraphicWithZone()
{
    std::shared_ptr<CLVGraphic> graphic;
    // A single boundary becomes the graphic itself. Several are gathered in a join, so that the
    // winding rule set on it can leave islands open.
    if (boundaries_.size() == 1) {
        graphic = boundaries_.front()->clvGraphicWithZone();
    } else if (boundaries_.size() > 1) {
        auto join = std::make_shared<CLVJoin>();
        DXFGraphicBuild &build = DXFGraphicBuild::current();
        for (const std::unique_ptr<DXFBoundaryPath> &boundary : boundaries_) {
            // Each member counts against the read's bound on graphics, as an entity's graphic does.
            if (!build.chargeGraphics(1))
                break;
            std::shared_ptr<CLVGraphic> member = boundary->clvGraphicWithZone();
            if (!member)
                continue;
            build.tagGraphic(*member);
            join->groupAddGraphic(member);
        }
        // A join that none of the boundaries made a member of would stand empty in the drawing.
        if (!join->groupArray().empty())
            graphic = join;
    }
    // Reached without boundaries or when none of them gave a graphic; the empty result is recorded
    // the same way as a built one.
    if (!graphic)
        return keepBuiltGraphic(nullptr);
    if (auto *group = CLVGroup::asGroup(graphic.get())) {
        CLVMutableGraphicStyle style = mutableStyleOf(*group);
        style.setDrawsLine(false);
        style.setCLVWindingRule(importWindingRule());
        // Members of a join each get the fill and lose their outline, and then the join itself
        // gets the same treatment. The winding rule is set on the join alone.
        if (auto *join = dynamic_cast<CLVJoin *>(group)) {
            for (const std::shared_ptr<CLVGraphic> &member : join->groupArray()) {
                CLVMutableGraphicStyle own = mutableStyleOf(*member);
                own.setDrawsLine(false);
                applyFill(*member, own);
                member->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(own));
            }
        }
        applyFill(*group, style);
        group->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    } else if (auto *bezier = pathGraphicOf(graphic.get())) {
        // A hatch has no outline of its own, so everything a new path might bring with it is
        // switched off: arrowheads, dashes, annotation and stroke.
        CLVMutableArrow arrow;
        arrow.setArrowAtFrontEnd(false);
        arrow.setArrowAtBackEnd(false);
        bezier->setArrow(std::make_shared<const CLVArrow>(static_cast<const CLVArrow &>(arrow)));
        const std::shared_ptr<const CLVDashPattern> given = bezier->dashPattern();
        CLVMutableDashPattern dashes = given ? CLVMutableDashPattern(*given) : CLVMutableDashPattern();
        dashes.setDash(false);
        bezier->setDashPattern(std::make_shared<const CLVDashPattern>(dashes));
        if (CLVAnnotation *annotation = bezier->annotation())
            annotation->setAnnotationShow(false);
        CLVMutableGraphicStyle style = mutableStyleOf(*bezier);
        style.setDrawsLine(false);
        style.setCLVWindingRule(importWindingRule());
        if (!solidFill_ && dxfHatch_) {
            if (bezier->acceptsHatch()) {
                style.setDrawsFill(false);
                bezier->setGraphicHatch(dxfHatch_->clvHatch());
            }
        } else if (dxfGradientFillHatch_) {
            bezier->setGraphicPattern(CLVPattern::sharedDefaultDefault());
            style.setDrawsFill(false);
            bezier->setGradientFill(dxfGradient_ ? dxfGradient_->clvGradientFill() : nullptr);
        } else {
            // Taken by plain solid hatches, and also by pattern hatches without definition lines,
            // which are thus filled with the entity's colour.
            style.setDrawsFill(true);
            style.setFillColor(dxfColor().color(true, trueColorSpace()));
        }
        bezier->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    }
    graphic->invalidateBounds();
    return keepBuiltGraphic(std::move(graphic));
}

// The dimension associations passed in play no part; the record's own flag (code 71) decides.
bool DXFHatchEntity::hasAssociation(const std::vector<DXFDimAssocObject *> &) const
{
    return associated_;
}

void DXFHatchEntity::establishAssociations(DXFDrawing &drawing)
{
    // Most hatches follow no source: they are passed over before the drawing's entities are
    // gathered, which would make opening a drawing of many hatches quadratic.
    if (!associated_ || boundaries_.size() != 1 || referenceSourceBoundaryObjects_.size() != 1)
        return;
    // The order of the records is kept, because the search for the source runs from the back.
    // Records that are no entities are left out.
    std::vector<DXFEntity *> entities;
    if (const auto *records = drawing.dxfEntities()) {
        entities.reserve(records->size());
        for (const std::unique_ptr<DXFLinePairBase> &record : *records) {
            if (auto *entity = dynamic_cast<DXFEntity *>(record.get()))
                entities.push_back(entity);
        }
    }
    establishAssociationsWithEntities(entities);
}

// Needs crosslink to have made the fill objects and the source's graphic to be built. If any test
// fails, the hatch keeps its own graphic and the source stays as it is.
void DXFHatchEntity::establishAssociationsWithEntities(const std::vector<DXFEntity *> &entities)
{
    if (!associated_ || boundaries_.size() != 1 || referenceSourceBoundaryObjects_.size() != 1)
        return;
    std::uint32_t handle = 0;
    if (!dxfHandleFromString(&handle, referenceSourceBoundaryObjects_.front()))
        return;
    DXFEntity *source = nullptr;
    // Searches backwards, so if two entities answer to the same handle, the later one is the
    // source. The hatch itself and null entries are passed over.
    for (auto it = entities.rbegin(); it != entities.rend() && !source; ++it) {
        if (*it && *it != this)
            source = (*it)->entityWithHandle(handle);
    }
    if (!source || !source->clvGraphic())
        return;
    auto *bezier = pathGraphicOf(source->clvGraphic().get());
    if (!bezier)
        return;
    CLVMutableGraphicStyle style = mutableStyleOf(*bezier);
    // The fill now belongs to the same graphic as the outline, so the stroke's position is set
    // along with the fill. The outline itself stays drawn as the source had it.
    style.setStrokePosition(StrokePosition::Back);
    style.setCLVWindingRule(importWindingRule());
    if (solidFill_ && dxfGradientFillHatch_) {
        bezier->setGraphicPattern(CLVPattern::sharedDefaultDefault());
        style.setDrawsFill(false);
        bezier->setGradientFill(dxfGradient_ ? dxfGradient_->clvGradientFill() : nullptr);
    } else if (solidFill_) {
        style.setDrawsFill(true);
        style.setFillColor(dxfColor().color(true, trueColorSpace()));
    } else if (dxfHatch_) {
        style.setDrawsFill(false);
        bezier->setGraphicHatch(dxfHatch_->clvHatch());
    }
    bezier->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    // The source alone shows the fill now.
    if (const std::shared_ptr<CLVGraphic> &own = clvGraphic()) {
        if (CLVLayer *layer = own->graphicLayer())
            layer->removeGraphic(*own);
    }
}

// Pairs are appended in the order they are to stand in the record: subclass marker, position,
// extrusion, name and flags, boundaries, source handle, style, and last the pattern or the
// gradient part.
void DXFHatchEntity::loadEntityLinePairs()
{
    DXFEntity::loadEntityLinePairs();
    DXFPairList &pairs = mutablePairs();
    DXFPairArena &store = arena();
    // The list keeps pointers only, so new pairs are placed in the arena, which has to outlive the
    // list.
    const auto real = [&](std::int32_t code, double value) { pairs.push_back(store.add(DXFLinePair::real(code, value))); };
    const auto integer = [&](std::int32_t code, std::int64_t value) {
        pairs.push_back(store.add(DXFLinePair::integer(code, value)));
    };
    pairs.push_back(hatchSubclassPair());
    loadEntityPositionLinePairs();
    // The extrusion direction is fixed at (0, 0, 1), the plain drawing plane.
    real(210, 0.0);
    real(220, 0.0);
    real(230, 1.0);
    pairs.push_back(store.add(DXFLinePair::string(2, hatchPatternName_)));
    integer(70, solidFill_ ? 1 : 0);
    integer(71, associated_ ? 1 : 0);
    for (const std::unique_ptr<DXFBoundaryPath> &boundary : boundaries_)
        boundary->loadBoundaryLinePairs(pairs, store);
    // The count of source handles that follow: none for a hatch of no source.
    integer(97, associatedTagString_.isEmpty() ? 0 : 1);
    if (!associatedTagString_.isEmpty())
        pairs.push_back(store.add(DXFLinePair::handle(330, associatedTagString_)));
    integer(75, hatchStyle_);
    integer(76, hatchPatternType_);
    if (dxfHatchFillHatch_) {
        real(52, patternAngle_);
        real(41, patternScaleOrSpacing_);
        integer(77, patternDoubleFlag_);
        // The line count and the lines go together and are left out when there is no boundary; the
        // pairs after them are written in either case.
        if (!boundaries_.empty()) {
            integer(78, std::int64_t(patternDefinitionLines_.size()));
            for (const std::unique_ptr<DXFPatternDefinitionLine> &line : patternDefinitionLines_)
                line->loadPatternLineLinePairs(pairs, store);
        }
        pairs.push_back(hatchPixelSizePair());
        // One seed point follows, so the count is 1; a pattern hatch uses the entity's position
        // for it, a solid or gradient one 0, 0.
        integer(98, 1);
        real(10, xPosition());
        real(20, yPosition());
        return;
    }
    // The last boundary decides whether the pixel size is written; without boundaries it is
    // written too.
    if (boundaries_.empty() || boundaries_.back()->shouldDo47())
        pairs.push_back(hatchPixelSizePair());
    integer(98, 1);
    real(10, 0.0);
    real(20, 0.0);
    // The gradient pairs are also written for plain solid hatches, with 450 at 0 to say that no
    // gradient applies.
    integer(450, dxfGradientFillHatch_ ? 1 : 0);
    integer(451, 0);
    real(460, radiansHatchGradient_);
    real(461, centeredValueHatchGradient_);
    integer(452, 0);
    real(462, 1.0);
    // The number matches the 463 pairs that follow: two at 0 and 1 for a gradient, one at 0 for a
    // solid fill. A 463 is written even when its colour is unset, which keeps that match.
    integer(453, dxfGradientFillHatch_ ? 2 : 1);
    if (dxfGradientFillHatch_) {
        real(463, 0.0);
        if (aHatchGradientDXFColor_)
            aHatchGradientDXFColor_->loadEntityLinePairs(pairs, store, 63, 421);
        real(463, 1.0);
        if (bHatchGradientDXFColor_)
            bHatchGradientDXFColor_->loadEntityLinePairs(pairs, store, 63, 421);
    } else {
        real(463, 0.0);
        if (hasEntityColor_)
            dxfColor().loadEntityLinePairs(pairs, store, 63, 421);
    }
    pairs.push_back(store.add(DXFLinePair::string(470, dxfGradientNameFromShape(shapeHatchGradient_))));
}

} // namespace velloran
