// The colours a context menu offers, gathered from the graphics nearest the clicked point: each
// colour once, keyed by its hexadecimal sRGB form ("#rrggbb", "#aarrggbb" when translucent), in
// the order the graphics gave them. Gradients are kept as pairs of their two colours.
//
// Implements ColorCollector (src/model/hosts/ColorCollector.h): graphics add their colours
// through addColorsToColorList and addColorsToPairColorList.
#pragma once

#include "attributes/CLVGradientFill.h"
#include "attributes/Color.h"
#include "model/hosts/ColorCollector.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QString>

#include <optional>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVGraphic;

// A colour's key in these lists: its hexadecimal sRGB form.
[[nodiscard]] QString colorListKeyOfColor(const Color &color);

class ContextColorList final : public ColorCollector {
public:
    struct Entry {
        QString key;
        Color color;
    };
    struct Pair {
        Color start;
        Color end;
        GradientFillType type = GradientFillType::None;
    };

    // Adds the colour unless an equal one is listed.
    void addColor(const Color &color) override;
    // Adds the gradient's start and end as one pair unless an equal pair is listed.
    void addGradientFill(const std::shared_ptr<const CLVGradientFill> &gradientFill) override;
    // Removes every entry equal to the colour.
    void dropColor(const Color &color);

    [[nodiscard]] const std::vector<Entry> &entries() const { return entries_; }
    [[nodiscard]] const std::vector<Pair> &pairs() const { return pairs_; }
    [[nodiscard]] Index count() const { return Index(entries_.size()); }
    [[nodiscard]] std::optional<Color> colorWithKey(const QString &key) const;

private:
    std::vector<Entry> entries_;
    std::vector<Pair> pairs_;
};

// The colours of the drawing's graphics (guides left out), nearest the point first, until the
// list holds at least `wanted` colours or the graphics run out; nothing for a count of 0.
[[nodiscard]] ContextColorList gatherNearbyColors(const CLVDocument &document, Point point, Index wanted);

// The gradients of the drawing's graphics but the excluded one, nearest the point first, until
// the list holds at least `wanted` pairs.
[[nodiscard]] ContextColorList gatherNearbyGradients(const CLVDocument &document, Point point, Index wanted,
                                                     const CLVGraphic *excluded);

// The listed counts after "List More" and "List Fewer": N + N / 2, and N - N / 2 but at least 4.
[[nodiscard]] std::uint64_t moreListedColors(std::uint64_t count);
[[nodiscard]] std::uint64_t fewerListedColors(std::uint64_t count);

} // namespace velloran
