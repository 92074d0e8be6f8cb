// The font panel follows the text a font choice would change, as the text palettes do: while it
// shows, and as it opens, it shows the font of the text being edited (its selected characters,
// or at the caret the typing font), else of the first selected graphic with text, else the font
// new text takes. A choice is always of the whole font shown, so a panel left on an earlier text's
// font would hand that font to the next text on any click; following the selection keeps every
// choice a change of what the user sees.
//
// Main thread only.
#pragma once

#include <QFont>

#include <vector>

class QFontDialog;

namespace velloran {

class CLVDocument;
class CLVEditTextView;
class CLVGraphic;

// The font the panel shows for the graphics selected in the drawing (in order), the text being
// edited among them read from its field editor.
[[nodiscard]] QFont fontPanelFontForSelection(const std::vector<CLVGraphic *> &graphics, CLVDocument *document);
// The font the panel shows for the text being edited in the field editor.
[[nodiscard]] QFont fontPanelFontForEditor(const CLVEditTextView &editor);

// Signs the panel on with the text palettes for its life (the panel owns what follows it).
void followSelectionWithFontPanel(QFontDialog &panel);
// Shows in the panel the font of the main drawing window's selection, or the font new text takes
// without one; called as the panel opens, before it follows changes.
void showSelectionFontInFontPanel();

} // namespace velloran
