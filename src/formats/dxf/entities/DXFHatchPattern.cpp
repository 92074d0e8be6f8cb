/*
 * Carries the line families of a pattern HATCH between DXF pairs and the program's hatch paths, in
 * both directions. On import a definition line is parsed from the pair list at a shared mark,
 * crosslink turns its drawing units into points, and DXFHatch gathers the lines into one immutable
 * CLVHatch. The order matters: the converted values are zero or empty until crosslink has run, and
 * DXFHatch reads them. On export a line is made from a hatch path and written as pairs without a
 * crosslink.
 */
#include "formats/dxf/entities/DXFHatchPattern.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVHatchPath.h"
#include "attributes/Color.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/tables/DXFHeaderSection.h"
#include "foundation/Angles.h"
#include "model/layer/CLVLayer.h"

#include <cmath>

namespace velloran {

namespace {

// DXF pattern units are inches.
constexpr double kDXFPatternPointsPerUnit = 72.0;
constexpr std::int64_t kDXFMaximumDashCount = 199;
// Lengths below this are DXF dots.
constexpr double kDXFDotLength = 0.01;
constexpr double kDXFImportedLineWidth = 0.5;

} // namespace

// Scales the absolute lengths to points, widens the dots, then swaps each pair if the pattern
// began with a space. Fewer than two values give no lengths, which ends up as a solid line. The
// result has an even count, since an odd last value is folded away, and the pairwise swap relies
// on that.
DXFImportedDashes dxfImportDashes(const std::vector<double> &d, double pointsPerUnit)
{
    DXFImportedDashes result;
    std::size_t n = d.size();
    if (n < 2)
        return result;
    const bool startsWithSpace = d[0] < 0;
    // The swap puts the first dash ahead of the leading space, so the phase has to skip that dash.
    // For -3, 6 at one point per unit the lengths become 6, 3 and the phase 6, which starts the
    // drawing at the space.
    result.phase = startsWithSpace ? std::abs(d[1]) * pointsPerUnit : 0.0;
    std::vector<double> &lengths = result.lengths;
    lengths.push_back(std::abs(d[0]) * pointsPerUnit);
    if (n % 2 == 1) {
        // The first and the last value are of one kind: they are one dash (or space) that the
        // repetition joins.
        const double last = std::abs(d[n - 1]) * pointsPerUnit;
        lengths[0] += last;
        // The joined length now begins with the last value, so the phase moves past it too. For
        // -1, 2, -3 at one point per unit the lengths end as 2, 4 and the phase as 2 + 3 = 5,
        // which leaves 1 of the space to draw, the file's first value.
        result.phase += last;
        --n;
    }
    for (std::size_t i = 1; i < n; ++i)
        lengths.push_back(std::abs(d[i]) * pointsPerUnit);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (lengths[i] >= kDXFDotLength)
            continue;
        // An end length has a neighbour on one side only, so it grows to one point without taking
        // from it and the repeat gets slightly longer.
        if (i == 0 || i + 1 == lengths.size()) {
            lengths[i] = 1;
        } else if (lengths[i - 1] > 2 && lengths[i + 1] > 2) {
            // The width comes out of both neighbours, so the repeat keeps its length: 12, 6, 0, 6
            // becomes 12, 5, 2, 5, still 24. Both were above 2, so neither becomes a dot itself.
            lengths[i] = 2;
            lengths[i - 1] -= 1;
            lengths[i + 1] -= 1;
        } else if (lengths[i - 1] > 1 && lengths[i + 1] > 1) {
            lengths[i] = 1;
            lengths[i - 1] -= 0.5;
            lengths[i + 1] -= 0.5;
        } else {
            lengths[i] = 1;
        }
    }
    if (startsWithSpace) {
        for (std::size_t i = 0; i + 1 < lengths.size(); i += 2)
            std::swap(lengths[i], lengths[i + 1]);
    }
    return result;
}

DXFPatternDefinitionLine::DXFPatternDefinitionLine(const DXFPairList &pairs, std::size_t *mark)
{
    std::size_t &i = *mark;
    bool angleSeen = false;
    while (i < pairs.size()) {
        const DXFLinePair *pair = pairs[i];
        const std::int32_t code = pair->codeLinePair();
        // The first 53 belongs to this line and a second one opens the next, hence the flag. The
        // mark is left on the pair that ended the line, so reading can go on from there.
        if (code == 0 || code == 49 || (code == 53 && angleSeen))
            break;
        if (code == 53)
            angleSeen = true;
        takePair(pair);
        ++i;
    }
    loadValue(&patternLineAngleDegrees_, 53, false);
    loadValue(&xPatternLineBasePoint_, 43, false);
    loadValue(&yPatternLineBasePoint_, 44, false);
    loadValue(&xPatternLineOffset_, 45, false);
    loadValue(&yPatternLineOffset_, 46, false);
    loadInteger(&dxfNumberDashLengths_, 79, false);
    // The count has to be loaded before the 49 values are taken, because it says how many belong
    // to this line. Its upper bound also limits the resize below, whose size comes from the file.
    // Outside the range no length is stored and the line turns out solid.
    if (dxfNumberDashLengths_ >= 1 && dxfNumberDashLengths_ <= kDXFMaximumDashCount) {
        while (i < pairs.size() && pairs[i]->codeLinePair() == 49
               && std::int64_t(dxfDashLengths_.size()) < dxfNumberDashLengths_) {
            const DXFLinePair *pair = pairs[i++];
            takePair(pair);
            // A value that is not a float pair still takes its place as a dot, so the values after
            // it keep their positions in the pattern.
            dxfDashLengths_.push_back(pair->isFloatPair() ? pair->floatLinePair() : 0.0);
        }
        // Values the count announces but the file leaves out are dots.
        dxfDashLengths_.resize(std::size_t(dxfNumberDashLengths_), 0.0);
    }
}

DXFPatternDefinitionLine::DXFPatternDefinitionLine(const CLVHatchPath &path, const CLVLayer *layer, Point referencePoint)
{
    const double angle = layer ? layer->docAngleFromNativeAngle(path.angleHatchPath()) : path.angleHatchPath();
    patternLineAngleDegrees_ = degreesFromRadians(angle);
    // The seed vector is relative to the hatch's reference point, so the two are added before the
    // layer converts the result as a position. The offset is a distance between lines and goes
    // through the length conversions instead.
    const Point base{path.seedVectorHatchPath().x + referencePoint.x, path.seedVectorHatchPath().y + referencePoint.y};
    if (layer) {
        xPatternLineBasePoint_ = layer->docLengthFromNativeLength(layer->xNativePositionFromXScreenPosition(base.x));
        yPatternLineBasePoint_ = layer->docLengthFromNativeLength(layer->yNativePositionFromYScreenPosition(base.y));
        xPatternLineOffset_ = layer->xDocLengthFromNativeLength(path.offsetVectorHatchPath().x);
        yPatternLineOffset_ = layer->yDocLengthFromNativeLength(path.offsetVectorHatchPath().y);
    } else {
        xPatternLineBasePoint_ = base.x;
        yPatternLineBasePoint_ = base.y;
        xPatternLineOffset_ = path.offsetVectorHatchPath().x;
        yPatternLineOffset_ = path.offsetVectorHatchPath().y;
    }
    const std::shared_ptr<const CLVDashPattern> &dashes = path.dashPatternHatchPath();
    if (dashes && dashes->dash() && dashes->countDash() > 0) {
        // The stated count may exceed the stored lengths; the smaller one keeps the index within
        // the vector.
        const std::size_t count = std::min<std::size_t>(std::size_t(dashes->countDash()), dashes->patternDash().size());
        for (std::size_t i = 0; i < count; ++i) {
            const double length = dashes->patternDash()[i];
            dxfDashLengths_.push_back(layer ? layer->docLengthFromNativeLength(length) : length);
        }
        dxfNumberDashLengths_ = std::int64_t(dxfDashLengths_.size());
        nsDashPhase_ = dashes->phaseDash();
    }
}

void DXFPatternDefinitionLine::crosslink(const DXFCrosslinkContext &context)
{
    // Pattern lines are measured in the drawing's units, as its boundaries are: an inch drawing
    // gives 72 points a unit, a millimetre drawing 72 / 25.4, so that a pattern keeps its spacing
    // against the shape it fills. Without the header's conversion the units are inches.
    const double perUnit = context.documentLength ? context.clvLength(1.0) : kDXFPatternPointsPerUnit;
    nsPatternLineBasePoint_ = Point{xPatternLineBasePoint_ * perUnit,
                                    DXFHeaderSection::clvYVectorWithDXFYVector(yPatternLineBasePoint_ * perUnit)};
    // The offset's y keeps its DXF sign here. DXFHatch negates it when it makes the path, so
    // turning it here as well would cancel that.
    nsPatternLineOffset_ = Point{xPatternLineOffset_ * perUnit, yPatternLineOffset_ * perUnit};
    patternLineAngle_ = reverseAngle(radiansFromDegrees(patternLineAngleDegrees_));
    nsDashLengths_.clear();
    nsDashPhase_ = 0;
    // Both tests are needed: a count above the accepted range stays in the number while the vector
    // is empty. The lengths were cleared first, so returning here leaves a solid line with phase
    // 0.
    if (dxfNumberDashLengths_ < 2 || dxfDashLengths_.size() < 2)
        return;
    DXFImportedDashes dashes = dxfImportDashes(dxfDashLengths_, perUnit);
    nsDashLengths_ = std::move(dashes.lengths);
    nsDashPhase_ = dashes.phase;
}

std::optional<std::vector<double>> DXFPatternDefinitionLine::nsDashLengths() const
{
    if (nsDashLengths_.empty())
        return std::nullopt;
    return nsDashLengths_;
}

// The 53 has to come first and the 79 before the lengths, because the reading constructor ends a
// line at a 49 or a second 53.
void DXFPatternDefinitionLine::loadPatternLineLinePairs(DXFPairList &pairs, DXFPairArena &arena) const
{
    pairs.push_back(arena.add(DXFLinePair::real(53, patternLineAngleDegrees_)));
    pairs.push_back(arena.add(DXFLinePair::real(43, xPatternLineBasePoint_)));
    pairs.push_back(arena.add(DXFLinePair::real(44, yPatternLineBasePoint_)));
    pairs.push_back(arena.add(DXFLinePair::real(45, xPatternLineOffset_)));
    pairs.push_back(arena.add(DXFLinePair::real(46, yPatternLineOffset_)));
    // Counted from the vector, so that the 79 agrees with the number of 49 pairs that follow.
    pairs.push_back(arena.add(DXFLinePair::integer(79, std::int64_t(dxfDashLengths_.size()))));
    for (std::size_t i = 0; i < dxfDashLengths_.size(); ++i) {
        const double length = std::abs(dxfDashLengths_[i]);
        // The sign follows from the position alone: stored lengths 6, 3 are written as 6, -3.
        pairs.push_back(arena.add(DXFLinePair::real(49, i % 2 == 0 ? length : -length)));
    }
}

// The lines must be crosslinked already and none may be null. Without lines the hatch still gets
// its name, angle and scale, but an empty list of paths and no anchor.
DXFHatch::DXFHatch(const QString &name, double angle, double scale, std::int64_t doubleFlag,
                   const std::vector<const DXFPatternDefinitionLine *> &lines, const std::optional<Color> &patternColor,
                   const Rect &dxfBounds)
{
    CLVMutableHatch hatch;
    hatch.setOnHatch(true);
    hatch.setNameHatch(name);
    hatch.setAngleHatch(angle);
    hatch.setScaleHatch(scale);
    if (doubleFlag != 0)
        hatch.setDoubleHatch(true);
    std::vector<CLVMutableHatchPath> paths;
    if (!lines.empty()) {
        // The base point and the extents are both in DXF units here, so the anchor is set from
        // them before its y is fixed for the program's direction.
        hatch.setSeedRefWithRefPoint(lines.front()->dxfBasePoint(), dxfBounds);
        hatch.dxfYFlipFixRefPoint();
        const Point b0 = lines.front()->nsPatternLineBasePoint();
        for (const DXFPatternDefinitionLine *line : lines) {
            CLVMutableHatchPath path;
            path.setColorHatchPath(patternColor ? *patternColor : Color::srgb(0, 0, 0));
            path.setLinewidthHatchPath(kDXFImportedLineWidth);
            // A path's angle is relative to the hatch's own: a line at 90 degrees in a hatch
            // turned by 30 is stored as 60, in radians.
            path.setAngleHatchPath(normalizeAngle(line->patternLineAngle() - angle));
            const std::shared_ptr<const CLVDashPattern> &given = path.dashPatternHatchPath();
            CLVMutableDashPattern dashes = given ? CLVMutableDashPattern(*given) : CLVMutableDashPattern();
            if (const std::optional<std::vector<double>> lengths = line->nsDashLengths()) {
                dashes.setDash(true);
                dashes.setCountDash(Index(lengths->size()));
                dashes.setPatternDash(*lengths);
                dashes.setPhaseDashWithLength(line->nsDashPhase());
            } else {
                dashes.setDash(false);
            }
            path.setDashPatternHatchPath(std::make_shared<const CLVDashPattern>(dashes));
            const Point base = line->nsPatternLineBasePoint();
            // Seeds are relative to the first line's base point, which the anchor stands for.
            // Bases (10, 20) and (13, 24) give seeds (0, 0) and (3, 4).
            path.setSeedVectorHatchPath(Point{base.x - b0.x, base.y - b0.y});
            const Point offset = line->nsPatternLineOffset();
            path.setOffsetVectorHatchPath(Point{offset.x, -offset.y});
            paths.push_back(std::move(path));
        }
        // Both calls take the complete set of paths, so they follow the loop, and they come before
        // the paths are copied into const objects for the hatch.
        hatch.dxfImportTransformVectors(paths);
        hatch.dxfImportHatchScale(paths);
    }
    HatchPaths kept;
    kept.reserve(paths.size());
    for (const CLVMutableHatchPath &path : paths)
        kept.push_back(std::make_shared<const CLVHatchPath>(path));
    hatch.setPathsHatch(std::move(kept));
    clvHatch_ = std::make_shared<const CLVHatch>(hatch);
}

} // namespace velloran
