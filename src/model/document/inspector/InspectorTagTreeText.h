// The graphic inspector's drag text: the tag trees of dragged rows as an XML property list
// holding one dictionary whose "TagTree" is an array of paths, each path an array of tag strings
// from the drawing down to the row. The text travels as plain text, so any program can offer
// something that looks like it; the reader refuses all that is not exactly this form and every
// size beyond what a drawing can hold (a drawing, a layer and the model's group nesting).
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace velloran {

using InspectorTagPath = std::vector<QString>;
using InspectorTagPaths = std::vector<InspectorTagPath>;

inline constexpr char kInspectorTagTreeKey[] = "TagTree";
// Larger drag texts are refused before they are parsed.
inline constexpr qsizetype kInspectorTagTreeMaxBytes = qsizetype(1) << 20;
// The drawing, the layer and 500 levels of groups.
inline constexpr std::size_t kInspectorTagPathMaxEntries = 502;

// The XML property list of the paths.
[[nodiscard]] QByteArray inspectorTagTreeText(const InspectorTagPaths &paths);
// The paths of a drag text; none, with the reason in *reason, for text above the size limit, text
// that is not an XML property list, a missing or non-array "TagTree", a path that is not an array
// of strings or one longer than the entry limit. An empty "TagTree" array gives no paths.
[[nodiscard]] std::optional<InspectorTagPaths> inspectorTagPathsFromText(const QByteArray &text,
                                                                         QString *reason = nullptr);

} // namespace velloran
