/*
 * Collects the colours and gradients of the graphics nearest a point, and works out how many a
 * menu lists next. The gather functions sort the document's graphics by distance, then hand one
 * list to the graphics in turn; a graphic reports back through addColor or addGradientFill, which
 * pass over what is already listed. Single colours and gradient pairs sit in separate vectors, so
 * the length of one never stops the gathering of the other.
 */
#include "ui/window/canvasmenus/ContextColorList.h"

#include "attributes/CLVGradientFill.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/GraphicsContextColor.h"

#include <QColor>

#include <algorithm>

namespace velloran {

namespace {

// "List Fewer" never leaves fewer than this.
constexpr std::uint64_t kContextListFewest = 4;
constexpr std::uint64_t kContextListFewerFloor = 5;

// The graphics by distance from the point, nearest first; each distance is measured once.
std::vector<CLVGraphic *> contextListNearestFirst(Point point, const CLVDocument::GraphicList &graphics)
{
    // Plain pointers that own nothing: something else must keep the graphics alive while the
    // result is walked.
    std::vector<std::pair<double, CLVGraphic *>> byDistance;
    byDistance.reserve(graphics.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic)
            byDistance.emplace_back(graphic->nearestDistanceToPoint(point), graphic.get());
    }
    // Stable, so two graphics at the same distance keep the order the document gave them.
    std::stable_sort(byDistance.begin(), byDistance.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<CLVGraphic *> ordered;
    ordered.reserve(byDistance.size());
    for (const auto &entry : byDistance)
        ordered.push_back(entry.second);
    return ordered;
}

} // namespace

QString colorListKeyOfColor(const Color &color)
{
    const QColor shown = toQColor(graphicsColorFromColor(color));
    // Alpha is compared in 8 bits, so a colour whose alpha rounds to 255 gets the short form.
    return shown.alpha() == 255 ? shown.name(QColor::HexRgb) : shown.name(QColor::HexArgb);
}

void ContextColorList::addColor(const Color &color)
{
    const bool listed = std::any_of(entries_.begin(), entries_.end(),
                                    [&](const Entry &entry) { return colorsAreEqual(entry.color, color); });
    if (listed)
        return;
    // Two colours of different spaces can show the same sRGB form; the later one is numbered.
    QString key = colorListKeyOfColor(color);
    // Numbers go on the bare form each time: a third clash on "#ff0000" gives "#ff0000 3", not
    // "#ff0000 2 3".
    const QString base = key;
    for (int number = 2; std::any_of(entries_.begin(), entries_.end(), [&](const Entry &entry) { return entry.key == key; });
         ++number)
        key = base + QLatin1Char(' ') + QString::number(number);
    entries_.push_back({std::move(key), color});
}

void ContextColorList::addGradientFill(const std::shared_ptr<const CLVGradientFill> &gradientFill)
{
    if (!gradientFill || !gradientFill->startGradientColor() || !gradientFill->endGradientColor())
        return;
    // Direction and type both count: red to blue and blue to red are two pairs, as are equal
    // colours under two fill types.
    const Pair pair{*gradientFill->startGradientColor(), *gradientFill->endGradientColor(), gradientFill->gradientFillType()};
    const bool listed = std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair &other) {
        return other.type == pair.type && colorsAreEqual(other.start, pair.start) && colorsAreEqual(other.end, pair.end);
    });
    if (!listed)
        pairs_.push_back(pair);
}

void ContextColorList::dropColor(const Color &color)
{
    // The keys left are not renumbered: with "#ff0000" gone, "#ff0000 2" keeps its name.
    std::erase_if(entries_, [&](const Entry &entry) { return colorsAreEqual(entry.color, color); });
}

std::optional<Color> ContextColorList::colorWithKey(const QString &key) const
{
    for (const Entry &entry : entries_) {
        if (entry.key == key)
            return entry.color;
    }
    return std::nullopt;
}

ContextColorList gatherNearbyColors(const CLVDocument &document, Point point, Index wanted)
{
    ContextColorList list;
    if (wanted <= 0)
        return list;
    for (CLVGraphic *graphic : contextListNearestFirst(point, document.graphicsForSelectionCheckIncludeGuides(false))) {
        // Tested between graphics, not between colours, so the list can overshoot: with 4 wanted
        // and 3 listed, a graphic bringing 3 new colours makes it 6.
        if (list.count() >= wanted)
            break;
        graphic->addColorsToColorList(list);
    }
    return list;
}

ContextColorList gatherNearbyGradients(const CLVDocument &document, Point point, Index wanted, const CLVGraphic *excluded)
{
    ContextColorList list;
    if (wanted <= 0)
        return list;
    for (CLVGraphic *graphic : contextListNearestFirst(point, document.graphicsForSelectionCheckIncludeGuides(false))) {
        if (Index(list.pairs().size()) >= wanted)
            break;
        if (graphic != excluded)
            graphic->addColorsToPairColorList(list);
    }
    return list;
}

std::uint64_t moreListedColors(std::uint64_t count)
{
    // From 4 the steps are 6, 9, 13; the halves round down.
    return count + count / 2;
}

std::uint64_t fewerListedColors(std::uint64_t count)
{
    // Not the inverse of moreListedColors: 9 grows to 13, but 13 shrinks to 13 - 6 = 7. From 7 the
    // result is 4, and from 4 the plain result 2 is raised to 4.
    const std::uint64_t fewer = count - count / 2;
    return fewer < kContextListFewerFloor ? kContextListFewest : fewer;
}

} // namespace velloran
