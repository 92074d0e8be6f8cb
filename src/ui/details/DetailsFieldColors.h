// The colours of the details drawer's fields: the position and size fields follow the focus
// graphic's move lock, and every colour is paler while the window is not the main window.
#pragma once

#include <QColor>

class QWidget;

namespace velloran {

// "CLV_GDetails_Lock_Text" for a move-locked graphic, "CLV_GDetails_Not_Lock_Text" otherwise;
// the "_Not_Main" twins while the window is not main.
[[nodiscard]] QColor detailsLockTextColor(bool windowIsMain, bool moveLock);
// "CLV_Popup_Warning_Color", or its "_Not_Main" twin: a field that refuses edits.
[[nodiscard]] QColor detailsWarningColor(bool windowIsMain);
// The widget palette's text colour for a field.
void setDetailsFieldTextColor(QWidget &field, const QColor &color);
// The system's text colour (the palette's own).
void resetDetailsFieldTextColor(QWidget &field);

} // namespace velloran
