// The main tools palette's cursors (hand, insert, knife): each read once from the program's
// cursor images ("cursors/<name>.png") with its hot spot and kept for the life of the process;
// a missing image gives none and is looked for again on the next call.
#pragma once

#include <QCursor>
#include <QString>

#include <optional>

namespace velloran {

enum class ToolPanelCursor { Hand, BezInsert, Knife };

[[nodiscard]] std::optional<QCursor> toolPanelCursor(ToolPanelCursor which);
// The standard cursor nearest to it, for callers that need one while the image is missing.
[[nodiscard]] Qt::CursorShape toolPanelCursorFallback(ToolPanelCursor which);

} // namespace velloran
