// A dimension graphic maker that makes plain lines and records, per graphic, every setting the
// DXF dimension builders give it and the order of the calls; a test hands it to the reads it makes
// (DXFReadOptions::dimensionMaker).
// Its annotation text starts as the measured value "10" and is only changed by the builders; the
// text's drawing size is the maker's textSize.
#pragma once

#include "attributes/CLVArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/dimensions/CLVDimension.h"
#include "model/hosts/DimensionGraphicMaker.h"
#include "model/line/CLVLine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velloran::test {

// One graphic's settings as the maker was last told them. A field keeps only the latest value,
// while calls keeps an entry for each logged call, so setting the size to 3 and then 5 leaves size
// 5 and two "size" entries. The -1 in precision, rangeLocation and rangeLength marks a setting not
// given yet.
struct RecordedDimension {
    DimensionGraphicKind kind = DimensionGraphicKind::Full;
    Point first, last;
    double size = 0, overhang = 0, standoff = 0;
    std::shared_ptr<const CLVArrow> arrow;
    std::int32_t format = 0;
    AttributedText text{QStringLiteral("10"), {}};
    double position = 50, slide = 0;
    std::int32_t form = kDimensionFormDecimal, units = kDimensionUnitsNothing;
    std::int64_t precision = -1;
    std::shared_ptr<const CLVGraphicStyle> box;
    Index rangeLocation = -1, rangeLength = -1;
    int rebuilds = 0;
    double externalArrowLength = 0;
    // Both pointers serve to compare identity and own nothing. The maker keeps the copiedFrom
    // graphic alive itself, but a snappedTo target may come from elsewhere and must outlive any
    // use of the pointer.
    const CLVGraphic *copiedFrom = nullptr;
    CLVGraphic *snappedTo = nullptr;
    std::vector<std::string> calls;
};

// Setters go through log(), which adds the call's name to the graphic's record and hands that
// record back for the new value. Getters read the record without logging, so calls shows changes
// only.
class RecordingDimensionMaker final : public DimensionGraphicMaker {
public:
    RecordingDimensionMaker() = default;
    RecordingDimensionMaker(const RecordingDimensionMaker &) = delete;
    RecordingDimensionMaker &operator=(const RecordingDimensionMaker &) = delete;

    Size textSize{20, 8};
    // Read when an external dimension is made, so a test sets it beforehand; records already made
    // keep the length they got.
    double newExternalArrowLength = 7;

    // Throws std::out_of_range for a graphic this maker did not make; ask made() first when
    // unsure. The reference stays valid as more graphics are made, because a std::map does not
    // move its entries.
    [[nodiscard]] RecordedDimension &of(const CLVGraphic &graphic) { return records_.at(&graphic); }
    [[nodiscard]] bool made(const CLVGraphic &graphic) const { return records_.count(&graphic) != 0; }
    [[nodiscard]] std::size_t madeCount() const { return records_.size(); }

    std::shared_ptr<CLVGraphic> makeDimension(DimensionGraphicKind kind) override
    {
        auto graphic = std::make_shared<CLVLine>();
        // Records are found by address. Without this reference a graphic the caller drops could be
        // freed and its address reused, and the next graphic would then take over the old record
        // and its calls.
        keep_.push_back(graphic);
        RecordedDimension &record = records_[graphic.get()];
        record.kind = kind;
        // A fresh record has a null box; giving it a default style means dimensionBoxStyle()
        // returns a style even before one is set.
        record.box = std::make_shared<const CLVGraphicStyle>(CLVMutableGraphicStyle());
        return graphic;
    }
    std::optional<DimensionGraphicKind> dimensionKind(const CLVGraphic &graphic) const override
    {
        // A foreign graphic is an ordinary question here and gets nullopt, whereas the other
        // getters that look up a record throw for one.
        const auto found = records_.find(&graphic);
        return found == records_.end() ? std::nullopt : std::optional(found->second.kind);
    }
    std::shared_ptr<CLVGraphic> makeExternalDimension(DimensionGraphicKind externalKind, const CLVGraphic &from) override
    {
        // Taken by value, so the edits below leave the source's record as it was. An unknown
        // source throws here, before a new graphic is made.
        RecordedDimension copy = of(from);
        std::shared_ptr<CLVGraphic> graphic = makeDimension(externalKind);
        graphic->setGraphicStyle(from.graphicStyle());
        copy.kind = externalKind;
        copy.copiedFrom = &from;
        copy.externalArrowLength = newExternalArrowLength;
        // The new graphic starts with an empty call list, but its other settings carry over, the
        // rebuild count included: a source rebuilt twice gives a copy whose rebuilds starts at 2.
        copy.calls.clear();
        // Replaces the whole record makeDimension() just filled in, its kind and box too, which is
        // why the kind had to be set on the copy.
        of(*graphic) = copy;
        return graphic;
    }
    double externalArrowLength(DimensionGraphicKind) const override { return newExternalArrowLength; }
    void setDimensionPoints(CLVGraphic &g, Point first, Point last) override
    {
        log(g, "points").first = first;
        // Uses of() rather than log(), so that one call leaves one "points" entry.
        of(g).last = last;
    }
    // Only the call's name is kept for angle arcs and leaders; their arguments are not recorded.
    void setAngleArc(CLVGraphic &g, double, double, double, bool) override { log(g, "angle arc"); }
    void setLeader(CLVGraphic &g, double, double) override { log(g, "leader"); }
    void setDimensionSize(CLVGraphic &g, double size) override { log(g, "size").size = size; }
    void setDimensionOverhang(CLVGraphic &g, double overhang) override { log(g, "overhang").overhang = overhang; }
    void setDimensionStandoff(CLVGraphic &g, double standoff) override { log(g, "standoff").standoff = standoff; }
    std::shared_ptr<const CLVArrow> dimensionArrow(const CLVGraphic &g) const override { return records_.at(&g).arrow; }
    void setDimensionArrow(CLVGraphic &g, std::shared_ptr<const CLVArrow> arrow) override
    {
        log(g, "arrow").arrow = std::move(arrow);
    }
    std::int32_t annotationFormat(const CLVGraphic &g) const override { return records_.at(&g).format; }
    void setAnnotationFormat(CLVGraphic &g, std::int32_t format) override { log(g, "format").format = format; }
    AttributedText annotationText(const CLVGraphic &g) const override { return records_.at(&g).text; }
    void setAnnotationText(CLVGraphic &g, AttributedText text) override { log(g, "text").text = std::move(text); }
    double annotationPosition(const CLVGraphic &g) const override { return records_.at(&g).position; }
    void setAnnotationPosition(CLVGraphic &g, double percent) override { log(g, "position").position = percent; }
    void setAnnotationSlide(CLVGraphic &g, double points) override { log(g, "slide").slide = points; }
    void setDimensionForm(CLVGraphic &g, std::int32_t form) override { log(g, "form").form = form; }
    void setDimensionUnits(CLVGraphic &g, std::int32_t units) override { log(g, "units").units = units; }
    void setDimensionPrecision(CLVGraphic &g, std::int64_t decimals) override
    {
        log(g, "precision").precision = decimals;
    }
    std::shared_ptr<const CLVGraphicStyle> dimensionBoxStyle(const CLVGraphic &g) const override
    {
        return records_.at(&g).box;
    }
    void setDimensionBoxStyle(CLVGraphic &g, std::shared_ptr<const CLVGraphicStyle> style) override
    {
        log(g, "box").box = std::move(style);
    }
    void setDimensionRange(CLVGraphic &g, Index location, Index length) override
    {
        log(g, "range").rangeLocation = location;
        of(g).rangeLength = length;
    }
    // Counts the request and leaves the text alone, so annotationText() answers the same before
    // and after.
    void rebuildAnnotation(CLVGraphic &g) override { ++log(g, "rebuild").rebuilds; }
    Size annotationTextSize(const CLVGraphic &) const override { return textSize; }
    std::int32_t dimensionForm(const CLVGraphic &g) const override { return records_.at(&g).form; }
    std::pair<Index, Index> dimensionRange(const CLVGraphic &g) const override
    {
        return {records_.at(&g).rangeLocation, records_.at(&g).rangeLength};
    }
    // Reports success for any target and moves neither graphic; only the dimension must be one of
    // this maker's.
    bool snapDimensionToGraphic(CLVGraphic &dimension, CLVGraphic &target) override
    {
        log(dimension, "snap").snappedTo = &target;
        return true;
    }

private:
    // Looks the record up first, so a call on a foreign graphic throws and records nothing.
    RecordedDimension &log(CLVGraphic &g, const char *call)
    {
        RecordedDimension &record = of(g);
        record.calls.emplace_back(call);
        return record;
    }

    std::map<const CLVGraphic *, RecordedDimension> records_;
    std::vector<std::shared_ptr<CLVGraphic>> keep_;
};

} // namespace velloran::test
