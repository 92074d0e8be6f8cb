// The Bezier path data of a selection, for the drag type "com.calvorn.dragndrop.bezierpath":
// the first path graphic's drawing path, stroked as the graphic strokes it, with its line colour.
// Only this program reads it back, so its inner form is the program's own: a binary property
// list of a dictionary holding, under "com.calvorn.dragndrop.bezierpath.data", the path
// dictionary (the archived path with "LineWidth", "LineCap", "LineJoin", "MiterLimit",
// "WindingRule", "DashPattern" and "DashPhase"), and under "com.calvorn.dragndrop.color.data"
// the line colour's dictionary when the style has a line colour. A path that keeps its own look
// (a saved brush outline put on the canvas) also carries its graphic style's dictionary under
// "com.calvorn.dragndrop.graphicstyle.data" and its name under
// "com.calvorn.dragndrop.bezierpath.name.data".
#pragma once

#include "platform/BezierPath.h"
#include "platform/PropertyList.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVGraphic;

inline constexpr char kBezierPasteboardPathKey[] = "com.calvorn.dragndrop.bezierpath.data";
inline constexpr char kBezierPasteboardColorKey[] = "com.calvorn.dragndrop.color.data";
inline constexpr char kBezierPasteboardGraphicStyleKey[] = "com.calvorn.dragndrop.graphicstyle.data";
inline constexpr char kBezierPasteboardNameKey[] = "com.calvorn.dragndrop.bezierpath.name.data";
// Lines drawn thinner than this are dragged at this width.
inline constexpr double kBezierPasteboardMinLineWidth = 0.25;

// The data of the first path graphic whose drawing path has two or more elements; none when no
// graphic qualifies or the data cannot be written.
[[nodiscard]] std::optional<QByteArray> bezierPasteboardDataForGraphics(
    const std::vector<std::shared_ptr<CLVGraphic>> &graphics);

// The data of a lone path with its stroke settings, without a colour (the arrow shape editor's
// outlines); none for a path of fewer than two elements or when the data cannot be written.
[[nodiscard]] std::optional<QByteArray> bezierPasteboardDataForPath(const BezierPath &path);

// A path with the style dictionary and the name it is to keep (each left out when none or empty);
// none for a path of fewer than two elements or when the data cannot be written.
[[nodiscard]] std::optional<QByteArray> bezierPasteboardDataForStyledPath(const BezierPath &path,
                                                                          const std::optional<PlistDictionary> &style,
                                                                          const QString &name);

// The path (with its stroke settings) of such data; none for data that holds no path.
[[nodiscard]] std::optional<BezierPath> bezierPathFromPasteboardData(const QByteArray &data);
// The style dictionary and the name such data carries; none and a null string when it has none.
struct BezierPasteboardLook {
    std::optional<PlistDictionary> style;
    QString name;
};
[[nodiscard]] BezierPasteboardLook bezierLookFromPasteboardData(const QByteArray &data);

} // namespace velloran
