/*
 * Keeps one shared, immutable copy of each distinct style, so that equal styles given to the pool
 * come back as the same object. The entries hold the styles with their hashes, and the slot table
 * finds an entry's index from a hash. A hash only narrows the search: the full comparison decides
 * whether two styles are the same.
 */
#include "formats/svg/in/SvgStylePool.h"

#include <functional>

namespace velloran {

namespace {

// The running hash is shifted both ways and fed back in, so the order of the calls matters. A hash
// of 8 adds 512 from the left shift and 2 from the right.
void mixSvgStyleHash(std::size_t &hash, std::size_t value)
{
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
}

std::size_t svgColorHash(const std::optional<Color> &color)
{
    if (!color)
        return 0;
    // Adding 1 starts a colour space numbered 0 at 1, apart from the 0 that stands for no colour.
    std::size_t hash = std::size_t(color->space) + 1;
    for (const double component : color->components)
        mixSvgStyleHash(hash, std::hash<double>()(component));
    mixSvgStyleHash(hash, std::hash<double>()(color->alpha));
    return hash;
}

// Covers only some of the values. Styles differing just in miter limit or a URI share a hash and
// are told apart by sameSvgStyle. A value hashed here must also be compared there, or equal styles
// could get different hashes.
std::size_t svgStyleHash(const CLVSVGGraphicStyle &style)
{
    std::size_t hash = std::hash<double>()(style.lineWidth());
    mixSvgStyleHash(hash, svgColorHash(style.fillColor()));
    mixSvgStyleHash(hash, svgColorHash(style.lineColor()));
    mixSvgStyleHash(hash, std::hash<double>()(style.fillOpacity()));
    // Small values are packed into one number before mixing. Fill and line both on, cap 1, join 2
    // and rule 0 give 1 + 2 + 4 + 128 = 135.
    mixSvgStyleHash(hash, std::size_t(style.drawsFill()) | std::size_t(style.drawsLine()) << 1 |
                              std::size_t(style.lineCapStyle()) << 2 | std::size_t(style.lineJoinStyle()) << 6 |
                              std::size_t(style.clvWindingRule()) << 10);
    mixSvgStyleHash(hash, style.svgStyleInheritance());
    return hash;
}

// Equal in every value either style holds, the SVG state included.
bool sameSvgStyle(const CLVSVGGraphicStyle &a, const CLVSVGGraphicStyle &b)
{
    // A value left out here would let the pool answer with a style that differs in it.
    return a.fillColor() == b.fillColor() && a.lineColor() == b.lineColor() && a.drawsFill() == b.drawsFill() &&
           a.drawsLine() == b.drawsLine() && a.lineWidth() == b.lineWidth() && a.miterLimit() == b.miterLimit() &&
           a.lineCapStyle() == b.lineCapStyle() && a.lineJoinStyle() == b.lineJoinStyle() &&
           a.clvWindingRule() == b.clvWindingRule() && a.strokePosition() == b.strokePosition() &&
           a.alwaysAcceptLineStyle() == b.alwaysAcceptLineStyle() &&
           a.hasImmutablePropertyList() == b.hasImmutablePropertyList() && a.fillOpacity() == b.fillOpacity() &&
           a.svgStyleInheritance() == b.svgStyleInheritance() && a.svgStyleURI() == b.svgStyleURI() &&
           a.svgStrokeURI() == b.svgStrokeURI() && a.svgFillHasFallback() == b.svgFillHasFallback() &&
           a.svgStrokeHasFallback() == b.svgStrokeHasFallback() &&
           a.svgStyleClipURI() == b.svgStyleClipURI() && a.svgCurrentColor() == b.svgCurrentColor() &&
           a.svgBackgroundColor() == b.svgBackgroundColor() && a.viewBoxRect() == b.viewBoxRect() &&
           a.svgHidden() == b.svgHidden() && a.svgStrokeBelowFill() == b.svgStrokeBelowFill() &&
           a.svgFillContextPaint() == b.svgFillContextPaint() && a.svgStrokeContextPaint() == b.svgStrokeContextPaint();
}

} // namespace

std::shared_ptr<const CLVSVGGraphicStyle> SvgStylePool::shared(const CLVSVGGraphicStyle &style)
{
    // A style that keeps a stored dictionary writes that dictionary: never merged.
    if (style.hasImmutablePropertyList())
        return std::make_shared<const CLVSVGGraphicStyle>(style);
    // Room is made before the probe because the free slot it finds is used further down, and
    // growing the table in between could make that slot stale.
    slots_.makeRoomForOneMore(entries_.size(), [this](std::size_t i) { return entries_[i].hash; });
    const std::size_t hash = svgStyleHash(style);
    const OpenSlotTable::Probe probe = slots_.probe(hash, [&](std::size_t i) {
        return entries_[i].hash == hash && sameSvgStyle(*entries_[i].style, style);
    });
    if (probe.found)
        return entries_[*probe.found].style;
    entries_.push_back({hash, std::make_shared<const CLVSVGGraphicStyle>(style)});
    // The entry is appended first, so its index is the new size less one: the fourth entry is
    // placed as 3.
    slots_.place(probe.freeSlot, entries_.size() - 1);
    return entries_.back().style;
}

} // namespace velloran
