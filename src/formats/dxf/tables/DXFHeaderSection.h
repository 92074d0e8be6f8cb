// The HEADER section: the drawing's variables as pairs 9 (the name) and their value pairs,
// written back unchanged. On import it reads the two variables that decide how the drawing is
// understood, $ACADVER (the version that wrote the file) and $INSUNITS (the drawing unit), and
// once the entities are read it holds their extent. Every DXF coordinate and length that becomes
// a document value passes its conversions: points of 1/72 inch, y pointing down, the top-left
// corner of the extent the origin.
#pragma once

#include "formats/dxf/DXFSection.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <span>

namespace velloran {

class DXFLinePairBase;

// The export revisions of the writer: R12, 2000, 2004, 2007, 2010 and 2013.
inline constexpr std::int32_t kDXFRevisionR12 = 98367;
inline constexpr std::int32_t kDXFRevision2000 = 98368;
inline constexpr std::int32_t kDXFRevision2004 = 98369;
inline constexpr std::int32_t kDXFRevision2007 = 98370;
inline constexpr std::int32_t kDXFRevision2010 = 98371;
inline constexpr std::int32_t kDXFRevision2013 = 98372;

// The unit code of inches, which unitless drawings and a header without $INSUNITS take.
inline constexpr std::int32_t kDXFUnitsInches = 44332;

// The version number of an $ACADVER text ("AC1006" 10 to "AC1027" 18, without regard to case),
// none for any other text.
[[nodiscard]] std::optional<std::int32_t> dxfVersionFromText(const QString &text);
// The export revision that a file of the version number implies.
[[nodiscard]] std::int32_t dxfExportRevisionForVersion(std::int32_t version);
// The unit code of an $INSUNITS value (0 and 1 inches, 21 and above, or below 0, inches too).
[[nodiscard]] std::int32_t dxfUnitCodeForInsUnits(std::int64_t insUnits);
// Points per DXF unit of a unit code; 1 for a code of no unit.
[[nodiscard]] double dxfPointsPerUnit(std::int32_t unitCode);
// The document unit index (CLVUnits) of a unit code, or none.
[[nodiscard]] std::optional<int> dxfDocumentUnitIndex(std::int32_t unitCode);

class DXFHeaderSection final : public DXFSection {
public:
    // The header of a drawing whose file had none: version 0, no unit code (1 point per unit, no
    // document unit), the zero extent.
    explicit DXFHeaderSection(DXFPairArena &arena);
    // Reads the section at its "SECTION" pair, then its version and units.
    DXFHeaderSection(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);

    [[nodiscard]] DXFSectionKind sectionKind() const override { return DXFSectionKind::Header; }
    [[nodiscard]] std::vector<DXFLinePair> exportPrefixLinePairs() const override
    {
        return {sharedSeparatorPair(DXFSeparator::Section), sharedSeparatorPair(DXFSeparator::HeaderName)};
    }

    // The index of the pair after the first pair 9 of the name (without regard to case); kDXF-
    // NotFound when there is none, or when that pair is the section's last.
    [[nodiscard]] std::int64_t findLinePairIndexForValue(const QString &variable) const;
    // Sets $HANDSEED, the handle above every handle of the file, where the header has it: CAD
    // programs repair or refuse a file whose records hold handles at or above its seed.
    void setHandleSeed(std::uint32_t seed);

    [[nodiscard]] std::int32_t autoCADVersion() const { return version_; }
    [[nodiscard]] std::int32_t autocadUnits() const { return units_; }
    // Points per DXF unit.
    [[nodiscard]] double autocadUnitScale() const { return dxfPointsPerUnit(units_); }
    // The document unit of the drawing's unit, or none.
    [[nodiscard]] std::optional<int> clvUnits() const { return dxfDocumentUnitIndex(units_); }
    // The drawing's line-type scale ($LTSCALE): every dash of every line type times it; 1 when
    // the header gives none or no positive finite one.
    [[nodiscard]] double lineTypeScale() const { return lineTypeScale_; }
    [[nodiscard]] std::int32_t impliedExportRevision() const { return dxfExportRevisionForVersion(version_); }

    [[nodiscard]] const Rect &dxfBounds() const { return bounds_; }
    // Document points of a DXF point: x from the extent's left edge, y from its top edge down.
    [[nodiscard]] Point clvPointWithDXF(double x, double y) const;
    [[nodiscard]] double clvLengthWithDXFLength(double length) const { return length * autocadUnitScale(); }
    // The axis flip alone, for directions.
    [[nodiscard]] static double clvYVectorWithDXFYVector(double y) { return -y; }

    // The extent of the entities: the union of their bounds, an all-zero rectangle ignored and a
    // line adding its corner points.
    void crosslinkHeaderWithEntities(std::span<const DXFLinePairBase *const> entities);
    // The same extent, gathered by the caller's own walk over the records in their order.
    void setEntitiesExtent(const Rect &extent) { bounds_ = extent; }

private:
    void loadVersion();
    // The variable's first pair of the code, before the next variable; none without one.
    [[nodiscard]] const DXFLinePair *variablePair(const QString &variable, std::int32_t code) const;
    void loadUnits();
    void loadLineTypeScale();

    Rect bounds_;
    double lineTypeScale_ = 1;
    std::int32_t version_ = 0;
    std::int32_t units_ = 0;
};

} // namespace velloran
