/*
 * Turns the drawing variables in the HEADER pairs into a version number, a unit code and a
 * line-type scale, and maps DXF coordinates to document points. The reading constructor lets the
 * base class collect the pairs, then each load step looks its variable up by name and falls back
 * to a default when it is missing or unusable. The unit code is the key to all scaling: the free
 * functions turn it into points per unit or a document unit. Point conversion also depends on the
 * extent, so that has to be set before any coordinate is converted.
 */
#include "formats/dxf/tables/DXFHeaderSection.h"

#include "formats/dxf/DXFLinePairBase.h"
#include "formats/dxf/DXFPairArena.h"
#include "foundation/CLVUnits.h"
#include "foundation/PlaneGeometry.h"

#include <cmath>

namespace velloran {

namespace {

// The version number of a file whose $ACADVER is absent or unknown.
constexpr std::int32_t kUnknownDXFVersion = 19;

constexpr double kMetresPerLightYear = 9.4607304725808e15;

double pointsPerMetre()
{
    return CLVUnits::unitToPointsConversionFactorForIndex(kUnitsMeters);
}

} // namespace

std::optional<std::int32_t> dxfVersionFromText(const QString &text)
{
    static constexpr const char *versions[] = {"AC1006", "AC1009", "AC1012", "AC1014", "AC1015",
                                               "AC1018", "AC1021", "AC1024", "AC1027"};
    for (std::int32_t i = 0; i < std::int32_t(std::size(versions)); ++i) {
        // The number follows the position in the list, so the order matters: "AC1015" is at index
        // 4 and gives 14, which maps to the 2000 revision.
        if (text.compare(QLatin1StringView(versions[i]), Qt::CaseInsensitive) == 0)
            return 10 + i;
    }
    return std::nullopt;
}

std::int32_t dxfExportRevisionForVersion(std::int32_t version)
{
    switch (version) {
    case 10:
    case 11:
    case 12:
    case 13: return kDXFRevisionR12;
    case 14: return kDXFRevision2000;
    case 15: return kDXFRevision2004;
    case 16: return kDXFRevision2007;
    case 17: return kDXFRevision2010;
    case 18: return kDXFRevision2013;
    // Reached by 19, the number for an unrecognised $ACADVER, and by 0, that of a header built
    // without pairs.
    default: return kDXFRevision2010;
    }
}

std::int32_t dxfUnitCodeForInsUnits(std::int64_t insUnits)
{
    if (insUnits <= 1 || insUnits > 20)
        return kDXFUnitsInches;
    // Codes run on from inches in $INSUNITS order: 4 (millimetres) becomes 44332 + 4 - 1 = 44335,
    // and the switches below undo this to get 4 back.
    return kDXFUnitsInches + std::int32_t(insUnits) - 1;
}

double dxfPointsPerUnit(std::int32_t unitCode)
{
    const auto factor = [](int index) { return CLVUnits::unitToPointsConversionFactorForIndex(index); };
    switch (unitCode - kDXFUnitsInches + 1) {
    case 1: return factor(kUnitsInches);
    case 2: return factor(kUnitsFeet);
    case 3: return factor(kUnitsMiles);
    case 4: return factor(kUnitsMillimeters);
    case 5: return factor(kUnitsCentimeters);
    case 6: return factor(kUnitsMeters);
    case 7: return factor(kUnitsKilometers);
    case 8: return factor(kUnitsInches) * 1e-6;
    case 9: return factor(kUnitsMils);
    case 10: return factor(kUnitsYards);
    case 11: return pointsPerMetre() * 1e-10;
    case 12: return factor(kUnitsNanometers);
    case 13: return factor(kUnitsMicrons);
    case 14: return pointsPerMetre() * 0.1;
    case 15: return pointsPerMetre() * 10;
    case 16: return pointsPerMetre() * 100;
    case 17: return pointsPerMetre() * 1e9;
    case 18: return pointsPerMetre() * 1.495979e11;
    // One light year in points: the document has no unit of that size.
    case 19: return pointsPerMetre() * kMetresPerLightYear;
    case 20: return pointsPerMetre() * 3.085678e16;
    default: return 1;
    }
}

// Units 8, 11 and 14 to 20 have a scale in dxfPointsPerUnit but no document unit, so a drawing in
// them can be converted while this gives none.
std::optional<int> dxfDocumentUnitIndex(std::int32_t unitCode)
{
    switch (unitCode - kDXFUnitsInches + 1) {
    case 1: return kUnitsInches;
    case 2: return kUnitsFeet;
    case 3: return kUnitsMiles;
    case 4: return kUnitsMillimeters;
    case 5: return kUnitsCentimeters;
    case 6: return kUnitsMeters;
    case 7: return kUnitsKilometers;
    case 9: return kUnitsMils;
    case 10: return kUnitsYards;
    case 12: return kUnitsNanometers;
    case 13: return kUnitsMicrons;
    default: return std::nullopt;
    }
}

// No load step runs here, so the unit code stays 0 and the scale is 1 point per unit, unlike a
// header that was read without $INSUNITS, which counts as inches.
DXFHeaderSection::DXFHeaderSection(DXFPairArena &arena) : DXFSection(DXFPairList{}, nullptr, arena) {}

DXFHeaderSection::DXFHeaderSection(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFSection(pairs, index, arena)
{
    setNameSection(QStringLiteral("HeaderSection"));
    loadVersion();
    loadUnits();
    loadLineTypeScale();
}

std::int64_t DXFHeaderSection::findLinePairIndexForValue(const QString &variable) const
{
    const DXFPairList &pairs = linePairsSection();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // The search ends at the first match, and an index is given only if a pair exists there,
        // so callers may use it without a bounds check.
        if (pairs[i]->codeLinePair() == 9 && pairs[i]->stringLinePair().compare(variable, Qt::CaseInsensitive) == 0)
            return i + 1 < pairs.size() ? std::int64_t(i + 1) : kDXFNotFound;
    }
    return kDXFNotFound;
}

void DXFHeaderSection::setHandleSeed(std::uint32_t seed)
{
    const std::int64_t at = findLinePairIndexForValue(QStringLiteral("$HANDSEED"));
    if (at == kDXFNotFound)
        return;
    DXFPairList &pairs = mutableLinePairsSection();
    const std::int32_t code = pairs[std::size_t(at)]->codeLinePair();
    // The pair is replaced by a new one from the arena under the same group code. The handle is
    // written in upper-case hexadecimal, so 255 becomes "FF".
    pairs[std::size_t(at)] = arena().add(DXFLinePair::plain(code, QString::number(seed, 16).toUpper()));
}

void DXFHeaderSection::loadVersion()
{
    version_ = kUnknownDXFVersion;
    const std::int64_t at = findLinePairIndexForValue(QStringLiteral("$ACADVER"));
    if (at == kDXFNotFound)
        return;
    if (const std::optional<std::int32_t> version = dxfVersionFromText(linePairsSection()[std::size_t(at)]->stringLinePair()))
        version_ = *version;
}

const DXFLinePair *DXFHeaderSection::variablePair(const QString &variable, std::int32_t code) const
{
    const std::int64_t at = findLinePairIndexForValue(variable);
    if (at == kDXFNotFound)
        return nullptr;
    const DXFPairList &pairs = linePairsSection();
    for (std::size_t i = std::size_t(at); i < pairs.size(); ++i) {
        const std::int32_t found = pairs[i]->codeLinePair();
        // Stopping at the next variable keeps a missing code from being answered by a later
        // variable's value.
        if (found == 0 || found == 9)
            return nullptr;
        if (found == code)
            return pairs[i];
    }
    return nullptr;
}

void DXFHeaderSection::loadUnits()
{
    units_ = kDXFUnitsInches;
    const DXFLinePair *pair = variablePair(QStringLiteral("$INSUNITS"), 70);
    if (pair && pair->isIntegerPair()) {
        const std::int64_t value = pair->integerLinePair();
        if (value >= 0 && value <= 20)
            units_ = dxfUnitCodeForInsUnits(value);
    }
}

void DXFHeaderSection::loadLineTypeScale()
{
    lineTypeScale_ = 1;
    const DXFLinePair *pair = variablePair(QStringLiteral("$LTSCALE"), 40);
    // A missing or non-float pair gives 0, which the test below rejects together with negative,
    // infinite and NaN values, leaving 1.
    const double scale = pair && pair->isFloatPair() ? pair->floatLinePair() : 0;
    if (std::isfinite(scale) && scale > 0)
        lineTypeScale_ = scale;
}

Point DXFHeaderSection::clvPointWithDXF(double x, double y) const
{
    const double scale = autocadUnitScale();
    // DXF y points up, so y is measured down from the extent's top. In inches, with the origin at
    // (10, 20) and height 50, the point (11, 70) becomes (72, 0).
    return {(x - bounds_.origin.x) * scale, (bounds_.size.height - (y - bounds_.origin.y)) * scale};
}

void DXFHeaderSection::crosslinkHeaderWithEntities(std::span<const DXFLinePairBase *const> entities)
{
    // Starting from an empty extent keeps a repeated call from adding to the earlier result.
    bounds_ = Rect();
    for (const DXFLinePairBase *entity : entities)
        bounds_ = unionRectWithLines(bounds_, entity->dxfBounds());
}

} // namespace velloran
