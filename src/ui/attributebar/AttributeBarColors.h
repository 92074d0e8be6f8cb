// The colours the attribute bar and its controls draw with, for a main window or another one:
// the interface theme's the bar's window was handed (ui/WidgetTheme.h; the factory theme answers
// the named colours), the application's named colours ("CLV_Attribute_…") and
// the desktop palette's accent (Highlight) and control text (ButtonText).
#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

class QPalette;

namespace velloran {

class UserInterfaceTheme;

// The face of the bar's buttons and group frames: theme colour 58, or
// "CLV_Attribute_Buttons_Not_Main" outside the main window.
[[nodiscard]] QColor attributeButtonFaceColor(const UserInterfaceTheme &theme, bool windowIsMain);
// A check box's face keeps theme colour 58 in its own not-main form.
[[nodiscard]] QColor attributeCheckBoxFaceColor(const UserInterfaceTheme &theme, bool windowIsMain);
[[nodiscard]] QColor attributeButtonOutlineColor(const UserInterfaceTheme &theme, bool windowIsMain);
[[nodiscard]] QColor attributeCheckMarkColor(const UserInterfaceTheme &theme, bool windowIsMain);
// An image segment's background for its selected state.
[[nodiscard]] QColor attributeImageSegmentColor(const UserInterfaceTheme &theme, bool selected, bool windowIsMain);
// Chevrons and pop-up arrows: the control text colour in the main window, grey elsewhere.
[[nodiscard]] QColor attributeControlMarkColor(const QPalette &palette, bool windowIsMain);
// The theme's named colour (the application's table for the factory theme); a mid grey when
// neither has it.
[[nodiscard]] QColor attributeNamedColor(const UserInterfaceTheme &theme, const char *name);

// The icon of the name for the button's state: the theme's image when it has one, else our own
// outline of that name ("CLVIconPaths") filled in the control text colour (the highlighted text
// colour when selected), at the size; a null image when neither exists.
[[nodiscard]] QImage attributeIconImage(const UserInterfaceTheme &theme, const QString &imageName, bool selected, QSizeF size,
                                        const QPalette &palette);

} // namespace velloran
