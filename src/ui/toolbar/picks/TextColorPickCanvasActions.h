// What the canvas does with the text colour picks' actions: "textColorAction:" and
// "textBackgroundColorAction:" give the text of every selected graphic that holds text the
// pick's colour or highlight colour, each graphic with its own undo, named "Text Color" or "Text
// Highlight Color"; then "ColorSpaceChange" is posted with the drawing and the deferred syncs
// flushed. A pick without a colour gives transparent black text or a transparent white highlight;
// sent by anything but a pick the actions carry no colour and change nothing.
#pragma once

#include "attributes/Color.h"

#include <QString>

#include <optional>

namespace velloran {

class CanvasContext;
class CLVToolbarItem;

// True when the action is one of these and was handled (with or without a selection).
bool performTextColorPickCanvasAction(CanvasContext &canvas, const QString &action, const CLVToolbarItem *sender);

// The text colour commands with a given colour (the colour menus' items, the main menu): the two
// above and "textStrokeColorAction:", "textUnderlineColorAction:" and "textStrikeColorAction:",
// named "Stroke Color", "Underline Color" and "Strikethrough Color", for which no colour removes
// the text's own (it then draws in its text colour). False for any other command.
bool applyTextColorCommandToSelection(CanvasContext &canvas, const QString &command, const std::optional<Color> &color);
[[nodiscard]] bool isTextColorCommand(const QString &command);

} // namespace velloran
