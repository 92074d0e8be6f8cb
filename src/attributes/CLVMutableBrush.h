// The brush a palette edits: a CLVBrush whose setters store their values unchanged (no
// clamping). It holds no dictionary; the immutable brush made from it (brush(), the copy of
// CLVBrush) builds its own when asked.
#pragma once

#include "attributes/CLVBrush.h"

#include <memory>

namespace velloran {

class CLVMutableBrush : public CLVBrush {
public:
    // The defaults of CLVBrush().
    CLVMutableBrush();
    // Every field of the source, unless its type is "None" (then only the type); a "Cycle"
    // brush's paths then run left to right.
    explicit CLVMutableBrush(const CLVBrush &source);
    CLVMutableBrush(const CLVMutableBrush &other);
    // Another type: nothing else for "None"; otherwise every field but, for "Interval", the
    // count. An interval or repeating sequence below 0.1 apart gets three times the larger
    // side of the brush paths; a sequence without a count gets 5.
    CLVMutableBrush(const CLVBrush &source, BrushType type);
    // As above with another set and without the interval and count defaults.
    CLVMutableBrush(const CLVBrush &source, BrushType type, CLVBrushPathsPtr paths);
    // The keys each type writes (type, set, brush transform and style for every type), with the
    // reader's value rules and guide corrections; the cycle fractions: a start below 0 or above
    // 1 becomes 0, an end above 1 becomes 1, and an end below the start becomes 1.
    explicit CLVMutableBrush(const PlistDictionary &propertyList, const CLVArchiveStore *store = nullptr);
    CLVMutableBrush &operator=(const CLVMutableBrush &other);

    void setBrushType(BrushType type) { brushType_ = type; }
    void setPathBrushs(CLVBrushPathsPtr paths) { brushPaths_ = std::move(paths); }
    void setStartGuideFraction(double fraction) { startGuideFraction_ = fraction; }
    void setEndGuideFraction(double fraction) { endGuideFraction_ = fraction; }
    // Replaces the set by a copy of it under the name (nothing without a set).
    void setNameBrush(const QString &name);
    void setBrushTransform(std::optional<AffineTransform> transform) { brushTransform_ = std::move(transform); }
    void setSequenceBrushTransform(std::optional<AffineTransform> transform) { sequenceBrushTransform_ = std::move(transform); }
    void setAlongReferenceMethod(std::int32_t method) { alongReferenceMethod_ = method; }
    void setIntervalSequenceBrush(double interval) { intervalSequenceBrush_ = interval; }
    void setCountSequenceBrush(std::uint64_t count) { countSequenceBrush_ = double(count); }
    void setCurveLinear(bool linear) { curveLinear_ = linear; }
    void setPhaseFractionBrush(double fraction) { phaseFractionBrush_ = fraction; }
    void setStartCycleFraction(double fraction) { startCycleFraction_ = fraction; }
    void setEndCycleFraction(double fraction) { endCycleFraction_ = fraction; }
    void setXScaleCycle(double scale) { xScaleCycle_ = scale; }
    void setYScaleCycle(double scale) { yScaleCycle_ = scale; }
    void setSyncCycle(bool flag) { syncCycle_ = flag; }
    void setBrushStyle(BrushStyle style) { brushStyle_ = style; }

    // The immutable brush the settings make (the copy of CLVBrush).
    [[nodiscard]] std::shared_ptr<const CLVBrush> brush() const;
};

} // namespace velloran
