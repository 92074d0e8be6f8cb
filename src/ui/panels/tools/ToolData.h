// Tool data: what a tool dragged out of a palette carries, for the user tools, the quick keys and
// the libraries. One dictionary written as a binary property list under the drag type
// "com.calvorn.tool"; a key is present only when it has a value:
//   "ToolClass"  the class name a creation tool makes
//   "Name"       the display name of an action tool (toolNameWithIdentifier)
//   "ToolAction" the action identifier of an action tool
//   "ToolIcon"   the icon as PNG bytes (readers also accept an archived image, toolIconFromData)
//   "ToolTip"    the tool tip
// Also here: the action identifiers' display names and icon fallbacks, and the icon of a user
// tool found through the palette that holds it.
#pragma once

#include "canvas/clipboard/PasteboardTypes.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace velloran {

struct CLVGraphicClass;
class UserInterfaceTheme;

inline constexpr auto &kToolDataPasteboardType = kToolPasteboardType;
inline constexpr char kToolDataClassKey[] = "ToolClass";
inline constexpr char kToolDataNameKey[] = "Name";
inline constexpr char kToolDataActionKey[] = "ToolAction";
inline constexpr char kToolDataIconKey[] = "ToolIcon";
inline constexpr char kToolDataToolTipKey[] = "ToolTip";

// A null icon or an empty tool tip leaves its key out; none when the data cannot be written.
[[nodiscard]] std::optional<QByteArray> toolDataWithClass(const CLVGraphicClass &graphicClass, const QImage &icon,
                                                          const QString &toolTip);
[[nodiscard]] std::optional<QByteArray> toolDataWithIdentifier(const QString &identifier, const QImage &icon,
                                                               const QString &toolTip);

// The localised display name of an action identifier ("KnifeActionTool" → "Knife"); none for
// any other string. Identifiers are stored verbatim, misspellings included.
[[nodiscard]] std::optional<QString> toolNameWithIdentifier(QStringView identifier);

// The tool data of the command tools the user-tools and quick-key windows offer.
[[nodiscard]] std::optional<QByteArray> abstractFillUserToolDictionaryData();
[[nodiscard]] std::optional<QByteArray> clearColorUserToolDictionaryData();
[[nodiscard]] std::optional<QByteArray> numerateUserToolDictionaryData();
[[nodiscard]] std::optional<QByteArray> unionUserToolDictionaryData();
[[nodiscard]] std::optional<QByteArray> differenceUserToolDictionaryData();
[[nodiscard]] std::optional<QByteArray> intersectionUserToolDictionaryData();
[[nodiscard]] std::optional<QByteArray> filletUserToolDictionaryData();
[[nodiscard]] std::optional<QByteArray> chamferUserToolDictionaryData();
[[nodiscard]] std::optional<QByteArray> weldUserToolDictionaryData();
[[nodiscard]] std::optional<QByteArray> joinUserToolDictionaryData();
[[nodiscard]] std::optional<QByteArray> unjoinUserToolDictionaryData();
[[nodiscard]] std::optional<QByteArray> filledShapeUserToolDictionaryData();
[[nodiscard]] std::optional<QByteArray> bezierUserToolDictionaryData();

// The icon name of the cell of the palette holding the tool (class name or identifier, either
// may be empty); when no palette holds it, the identifier's fallback name; empty otherwise.
[[nodiscard]] QString userToolIconName(const QString &className, const QString &identifier);
// A tool's picture and the name it is known by (empty for an anonymous one, such as a user's own
// picture).
struct ToolIconImage {
    QImage image;
    QString name;
};
// The same search for the cell's picture, with the cell's name for it (CLVToolButton::pictureName);
// when no palette holds the tool, the identifier's fallback image under its name; a null image
// when there is none.
[[nodiscard]] ToolIconImage userToolIconImage(const UserInterfaceTheme &theme, const QString &className,
                                              const QString &identifier);

} // namespace velloran
