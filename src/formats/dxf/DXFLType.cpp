/*
 * Turns LTYPE records into dash patterns, and dash patterns into LTYPE records for output. On
 * import the constructor reads the elements, the crosslink step multiplies them by the unit scale,
 * and patterns are then built on request and kept for later requests. On export the elements are
 * computed from a pattern at construction and appended as pairs later. Both paths share one list
 * of signed lengths, and a record stays solid until a constructor finds dashes.
 */
#include "formats/dxf/DXFLType.h"

#include "attributes/CLVDashPattern.h"
#include "formats/dxf/DXFLTypeDashes.h"
#include "formats/dxf/DXFPairArena.h"
#include "model/layer/CLVLayer.h"

#include <cmath>

namespace velloran {

DXFLType::DXFLType(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFLinePairBase(pairs, index, arena)
{
    loadString(&name_, 2, false);
    loadString(&description_, 3, false);
    if (!loadValue(&totalLength_, 40, false))
        return;
    std::int64_t count = 0;
    loadInteger(&count, 73, true);
    // A negative count becomes 0, which leaves the record solid with its elements unread.
    nDashes_ = std::uint32_t(std::max<std::int64_t>(count, 0));
    if (nDashes_ == 0)
        return;
    solid_ = false;
    std::vector<DXFArrayValue> values;
    loadArray(&values, 49, false);
    // A value that is neither real nor integer still takes its place as 0, so the elements after
    // it keep their positions.
    for (const DXFArrayValue &value : values) {
        if (const double *real = std::get_if<double>(&value))
            dashLengths_.push_back(*real);
        else if (const std::int64_t *integer = std::get_if<std::int64_t>(&value))
            dashLengths_.push_back(double(*integer));
        else
            dashLengths_.push_back(0);
    }
}

DXFLType::DXFLType(DXFPairArena &arena, std::shared_ptr<const CLVDashPattern> pattern, const CLVLayer *masterLayer)
    : DXFLinePairBase(arena, std::nullopt)
    , clvDashPattern_(std::move(pattern))
    , loadOnExport_(true)
{
    if (!clvDashPattern_)
        return;
    const DXFLTypeElements written = dxfElementsFromDashPattern(*clvDashPattern_, [masterLayer](double points) {
        return masterLayer ? masterLayer->docLengthFromNativeLength(points) : points;
    });
    if (written.solid)
        return;
    solid_ = false;
    description_ = clvDashPattern_->nameDash();
    dashLengths_ = written.elements;
    totalLength_ = written.total;
    nDashes_ = std::uint32_t(dashLengths_.size());
}

// The lengths are multiplied in place, so a second call would scale them twice.
void DXFLType::crosslinkLineTypeWithUnitScale(double pointsPerUnit)
{
    if (solid_ && dashLengths_.size() < 2)
        return;
    nDashes_ = std::uint32_t(dashLengths_.size());
    for (double &length : dashLengths_)
        length *= pointsPerUnit;
    // A pattern built earlier holds the unscaled lengths; dropping it makes the next request build
    // a new one.
    importedPattern_.reset();
}

std::shared_ptr<const CLVDashPattern> DXFLType::rtnDashPatternLType(double scale) const
{
    if (solid_ || dashLengths_.size() < 2)
        return CLVDashPattern::sharedDefaultDefault();
    if (!importedPattern_)
        importedPattern_ = dashPatternFromDXFElements(name_, dashLengths_);
    // A NaN, infinite, zero or negative scale gives the unscaled pattern.
    if (scale == 1 || !(std::isfinite(scale) && scale > 0))
        return importedPattern_;
    // Scales are compared exactly: asking twice for 0.5 returns the same object.
    for (const auto &[kept, pattern] : scaledPatterns_) {
        if (kept == scale)
            return pattern;
    }
    // The scaling works on a copy, because importedPattern_ is shared by the entities of scale 1.
    auto scaled = std::make_shared<CLVMutableDashPattern>(*importedPattern_);
    scaled->applyScale(scale);
    scaledPatterns_.emplace_back(scale, scaled);
    return scaled;
}

bool DXFLType::matchesCLVDash(const CLVDashPattern &pattern) const
{
    return clvDashPattern_ && clvDashPattern_->matchesPattern(pattern, true);
}

void DXFLType::loadLineTypeLinePairs(DXFPairList &pairs, std::uint32_t tableHandle) const
{
    if (name_.isEmpty())
        return;
    DXFPairArena &store = arena();
    const auto add = [&](DXFLinePair pair) { pairs.push_back(store.add(std::move(pair))); };
    add(DXFLinePair::codeZero(QStringLiteral("LTYPE")));
    // Output dereferences each pointer of the list untested, so a missing handle must not be
    // added.
    if (handleEntity())
        pairs.push_back(handleEntity());
    add(DXFLinePair::hex(330, tableHandle));
    add(DXFLinePair::string(100, QStringLiteral("AcDbSymbolTableRecord")));
    add(DXFLinePair::string(100, QStringLiteral("AcDbLinetypeTableRecord")));
    add(DXFLinePair::string(2, name_));
    add(DXFLinePair::integer(70, 0));
    QString description = description_;
    // Elements 12.5 and -6.25 without a description give "Dash_12.50_6.25".
    if (description.isEmpty()) {
        description = dashLengths_.size() < 2 ? name_
                                              : QString::asprintf("Dash_%.2f_%.2f", std::fabs(dashLengths_[0]),
                                                                  std::fabs(dashLengths_[1]));
    }
    add(DXFLinePair::string(3, description));
    add(DXFLinePair::integer(72, 65));
    // Counted from the list itself, so that it agrees with the 49 pairs written below.
    add(DXFLinePair::integer(73, std::int64_t(dashLengths_.size())));
    add(DXFLinePair::real(40, totalLength_));
    for (const double length : dashLengths_) {
        // Any text that reads back as the same number serves here.
        add(DXFLinePair::string(49, QString::number(length, 'g', 15)));
        add(DXFLinePair::integer(74, 0));
    }
}

} // namespace velloran
