// The stored names of the document's small window enumerations: cursor modes (0 "Nothing",
// 1 "Full Screen", 2 "Ruler Edge", 3 "To Ruler") and graphic specifiers (which identity of a
// graphic the details drawer shows: 0 "Index", 1 "Name", 2 "UUID"). Files hold the unlocalised
// names; menus show the localised ones.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace velloran {

// Any value outside 0 to 3 is named "Nothing", never localised.
[[nodiscard]] QString nameFromCursorMode(std::int32_t mode, bool localize);
// The first of modes 1 to 3 whose name (localised when asked) equals the text, else 0.
[[nodiscard]] std::int32_t cursorModeFromName(const QString &name, bool localize);
// The four localised names in mode order, made once. Main thread only.
[[nodiscard]] const QStringList &allCursorModeNames();

// Empty for a specifier outside 0 to 2.
[[nodiscard]] QString graphicSpecifierName(std::int32_t specifier, bool localize);
// 1 for "Name", 2 for "UUID" (localised when asked), 0 for anything else.
[[nodiscard]] std::int32_t graphicSpecifierFromString(const QString &text, bool localize);

} // namespace velloran
