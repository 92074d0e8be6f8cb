// The text style the text palettes start a change from: the style of the text a command would
// change in the main drawing window, with that drawing's font scope; without a drawing window,
// the application style with scope App.
//
// Also the font new text takes, which the font panel shows and changes while nothing is selected.
#pragma once

#include "model/document/textstyle/CLVTextStyle.h"

#include <QFont>

#include <cstdint>
#include <memory>

namespace velloran {

class ApplicationTextStyle;
class CLVDocument;
class MainWindows;

// A working copy of that style (made from its stored form), the main window's of the windows,
// else the application style (the factory style without one); the scope goes to *scope when
// given.
[[nodiscard]] std::shared_ptr<CLVMutableTextStyle> currentTextStyleCopy(const MainWindows *windows,
                                                                        const ApplicationTextStyle *application,
                                                                        std::int32_t *scope = nullptr);

// The font text typed next takes in the drawing: its font scope's style's, the fall-back font
// when that style has none; the application style's without a drawing.
[[nodiscard]] QFont newTextFont(CLVDocument *document);
// The style new text takes in the drawing takes the font: its family, style and size, and its
// underline and strike-out turned on or off (a line that stays on keeps the style's kind of line).
// The style changed is the one the drawing's scope gives new text: the drawing's or the active
// layer's own when it has one, else the application's, which is recorded as Bold and Italic
// record it with nothing selected (nothing is recorded without an application style). No undo
// step: it is no change to any graphic.
void setNewTextFont(CLVDocument *document, ApplicationTextStyle *application, const QFont &font);

} // namespace velloran
