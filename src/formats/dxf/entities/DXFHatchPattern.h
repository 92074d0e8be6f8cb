// The pattern of a DXF pattern HATCH. A pattern definition line stands for a family of parallel
// lines through a base point, repeated at an offset and optionally dashed (dashes positive,
// spaces negative, 0 a dot), all in the drawing's units. DXFHatch turns the lines
// of an imported HATCH into the program's hatch, one hatch path per line; for export each path of
// a graphic's hatch becomes a line again.
#pragma once

#include "formats/dxf/entities/DXFHatchBoundaries.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVHatch;
class CLVHatchPath;
class CLVLayer;
struct Color;

class DXFPatternDefinitionLine : public DXFHatchPart {
public:
    // Reads one line from the mark: 53 angle, 43 and 44 base point, 45 and 46 offset, 79 the dash
    // count, then that many 49 lengths (counts 1 to 199). A 0, a 49 or a second 53 ends the line.
    DXFPatternDefinitionLine(const DXFPairList &pairs, std::size_t *mark);
    // For export: the path's angle, base point (seed vector plus the reference point) and offset
    // through the layer's conversions, and its dashes.
    DXFPatternDefinitionLine(const CLVHatchPath &path, const CLVLayer *layer, Point referencePoint);

    void crosslink(const DXFCrosslinkContext &context);
    // 53, 43, 44, 45, 46, 79, then the lengths as 49, dashes positive and spaces negative.
    void loadPatternLineLinePairs(DXFPairList &pairs, DXFPairArena &arena) const;

    [[nodiscard]] double patternLineAngleDegrees() const { return patternLineAngleDegrees_; }
    [[nodiscard]] std::int64_t dxfNumberDashLengths() const { return dxfNumberDashLengths_; }
    [[nodiscard]] const std::vector<double> &dxfDashLengths() const { return dxfDashLengths_; }
    [[nodiscard]] Point dxfBasePoint() const { return {xPatternLineBasePoint_, yPatternLineBasePoint_}; }
    [[nodiscard]] Point dxfOffset() const { return {xPatternLineOffset_, yPatternLineOffset_}; }
    // The document values (after the crosslink).
    [[nodiscard]] double patternLineAngle() const { return patternLineAngle_; }
    [[nodiscard]] Point nsPatternLineBasePoint() const { return nsPatternLineBasePoint_; }
    [[nodiscard]] Point nsPatternLineOffset() const { return nsPatternLineOffset_; }
    [[nodiscard]] std::size_t nsNumberDashLengths() const { return nsDashLengths_.size(); }
    // An even count of positive lengths, dash first; none for a solid line.
    [[nodiscard]] std::optional<std::vector<double>> nsDashLengths() const;
    [[nodiscard]] double nsDashPhase() const { return nsDashPhase_; }

private:
    double patternLineAngleDegrees_ = 0;
    double xPatternLineBasePoint_ = 0;
    double yPatternLineBasePoint_ = 0;
    double xPatternLineOffset_ = 0;
    double yPatternLineOffset_ = 0;
    std::int64_t dxfNumberDashLengths_ = 0;
    std::vector<double> dxfDashLengths_;
    double patternLineAngle_ = 0;
    Point nsPatternLineBasePoint_;
    Point nsPatternLineOffset_;
    std::vector<double> nsDashLengths_;
    double nsDashPhase_ = 0;
};

// The DXF dashes (dashes positive, spaces negative, 0 a dot) as the program's dash lengths in
// points (pointsPerUnit to a drawing unit, 72 for inches) with their phase: a pattern that
// starts with a space is turned to start with a dash and the phase starts the drawing inside
// that space; an odd count folds the last value into the first; dots are widened so that they
// show.
struct DXFImportedDashes {
    std::vector<double> lengths;
    double phase = 0;
};
[[nodiscard]] DXFImportedDashes dxfImportDashes(const std::vector<double> &dxfLengths, double pointsPerUnit = 72.0);

class DXFHatch {
public:
    // The hatch of the lines: on, the name, angle (radians), scale and double flag; its anchor
    // from the first line's base point within the extents (DXF units); one path per line in the
    // colour (black when none), half a point wide.
    DXFHatch(const QString &name, double angle, double scale, std::int64_t doubleFlag,
             const std::vector<const DXFPatternDefinitionLine *> &lines, const std::optional<Color> &patternColor,
             const Rect &dxfBounds);
    [[nodiscard]] const std::shared_ptr<const CLVHatch> &clvHatch() const { return clvHatch_; }

private:
    std::shared_ptr<const CLVHatch> clvHatch_;
};

} // namespace velloran
