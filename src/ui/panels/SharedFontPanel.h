// The application's one font panel: Qt's font dialog kept open beside the drawings. Text > Font >
// Show Fonts toggles it; it shows the font of the selected text (FontPanelFollower.h), and each
// font chosen goes to the front drawing as "changeFont:", to the style for new text when nothing
// is selected. A choice
// that only turns the underline or strike-out on or off is an attribute change, which selected
// text graphics take over all their runs keeping each run's own font; another family, style or
// size is a font change, which every run of the selected text graphics takes.
//
// Main thread only.
#pragma once

#include <QFont>

#include <functional>
#include <optional>

class QFontDialog;

namespace velloran {

struct TextRunAttributes;
using FontPanelAttributeChange = std::function<TextRunAttributes(const TextRunAttributes &)>;

// The panel, made hidden on first use and kept for the run.
[[nodiscard]] QFontDialog &sharedFontPanel();
// The panel when it was made; none before its first use (asking does not make it).
[[nodiscard]] QFontDialog *existingFontPanel();

// The font the panel showed before its latest choice; while a choice goes to the drawing this
// is the font it was chosen over.
[[nodiscard]] QFont fontPanelPreviousFont();
// Shows the font in the panel without sending it anywhere (not a choice of the user's).
void showFontQuietly(QFontDialog &panel, const QFont &font);
// What a choice of `after` over `before` changes besides the font: the underline and the
// strike-out that were turned on (line style 1) or off, the rest of each run kept. None when
// the font itself (family, style, size) changed, or nothing did.
[[nodiscard]] std::optional<FontPanelAttributeChange> fontPanelAttributeChange(const QFont &before, const QFont &after);
// What a choice of another family, style or size changes: every run takes the chosen font, its
// own underline and strike-out kept (they are the run's attributes). None when the font itself
// did not change.
[[nodiscard]] std::optional<FontPanelAttributeChange> fontPanelFontChange(const QFont &before, const QFont &after);

} // namespace velloran
