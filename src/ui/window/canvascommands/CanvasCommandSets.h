// The canvas's commands on the selection, by family, as the window's command table
// (ui/window/CanvasCommands) registers them: each family lists its entries in its own file, and
// canvasCommandSets() (CanvasCommandSets.cpp) names every family once. A family that lands adds
// its file, one declaration below and one line in that list.
//
// An entry names the action the menus, toolbar, keys and Repeat send ("sendToFront:"), what it
// does on the canvas, whether it can run now (which validates its menu and toolbar items and,
// under its enabler's name, answers Repeat's enabling query), and the enabler's name when the
// command offers itself to Repeat.
#pragma once

#include "attributes/Color.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QAction;
class QObject;

namespace velloran {

class CLVDocumentView;

struct CanvasCommandEntry {
    const char *action;
    void (*perform)(CLVDocumentView &view, QObject *sender);
    // None: enabled whenever the canvas shows a drawing. The item is none when the toolbar or
    // Repeat asks.
    bool (*enabled)(CLVDocumentView &view, QAction *item) = nullptr;
    const char *enabler = nullptr;
};

using CanvasCommandSet = std::span<const CanvasCommandEntry>;

// Selecting all, none, and the neighbour above or below under the context menu's point
// (CanvasSelectionCommands.cpp).
[[nodiscard]] CanvasCommandSet selectionCommands();
// Deleting (CanvasDeletionCommands.cpp).
[[nodiscard]] CanvasCommandSet deletionCommands();
// Copy, Cut and Paste (CanvasClipboardCommands.cpp).
[[nodiscard]] CanvasCommandSet clipboardCommands();
// Paste Special of single attributes, Paste Transform, Paste Attributes, Copy Font and Paste
// Font (CanvasPasteSpecialCommands.cpp).
[[nodiscard]] CanvasCommandSet pasteSpecialCommands();
// Copying a drawing's settings and pasting them into another (CanvasDrawingSettingsCommands.cpp).
[[nodiscard]] CanvasCommandSet drawingSettingsCommands();
// Copy Text As of paths and the text-table separator (CanvasCopyTextCommands.cpp).
[[nodiscard]] CanvasCommandSet copyTextCommands();
// Paste Tabs and Paste Paragraph (CanvasTextFormCommands.cpp).
[[nodiscard]] CanvasCommandSet textFormPasteCommands();
// Stepping placed PDF images through their pages (CanvasPdfPageCommands.cpp).
[[nodiscard]] CanvasCommandSet pdfPageCommands();
// Painting order (CanvasOrderCommands.cpp).
[[nodiscard]] CanvasCommandSet paintingOrderCommands();
// Grouping and ungrouping (CanvasGroupCommands.cpp).
[[nodiscard]] CanvasCommandSet groupingCommands();
// Combining shapes, trimming and extending path ends, repeating fillets
// (CanvasCombineCommands.cpp).
[[nodiscard]] CanvasCommandSet combiningCommands();
// Locks, pins, cloaks and the centre mark (CanvasLockCommands.cpp).
[[nodiscard]] CanvasCommandSet lockCommands();
// Conversions between graphic kinds and the path-reshaping passes (CanvasConvertCommands.cpp).
[[nodiscard]] CanvasCommandSet conversionCommands();
// Duplicating the selection (CanvasDuplicateCommands.cpp).
[[nodiscard]] CanvasCommandSet duplicateCommands();
// The context menu's node items on one vertex of a path (CanvasNodeCommands.cpp).
[[nodiscard]] CanvasCommandSet nodeCommands();
// Shadows, dashes, images and annotations turned into graphics of their own and back
// (CanvasEffectCommands.cpp).
[[nodiscard]] CanvasCommandSet effectCommands();
// A report dimension's context menu items of the report kinds
// (CanvasDimensionReportCommands.cpp).
[[nodiscard]] CanvasCommandSet dimensionReportCommands();
// The interactive edit modes and the free transform's apply, reset and on/off
// (CanvasInteractiveCommands.cpp).
[[nodiscard]] CanvasCommandSet interactiveCommands();
// Reversing, doubling, halving and smoothing paths (CanvasPathShapeCommands.cpp).
[[nodiscard]] CanvasCommandSet pathShapeCommands();
// The snapping switches, the grids and snapping the selection to a grid
// (CanvasSnapCommands.cpp).
[[nodiscard]] CanvasCommandSet snapCommands();
// The stamps of the Insert submenu and Disconnect Text (CanvasStampCommands.cpp).
[[nodiscard]] CanvasCommandSet stampCommands();

// Arranging: alignment, distribution, rotation and flips.
// (CanvasArrangeCommands.cpp).
[[nodiscard]] CanvasCommandSet arrangingCommands();
// Distributing along a path (CanvasDistributeAlongCommands.cpp).
[[nodiscard]] CanvasCommandSet distributeAlongCommands();

// Styles.
// Style presets, colours, picks and the outline mode (CanvasStyleCommands.cpp).
[[nodiscard]] CanvasCommandSet styleCommands();
// The colour of a highlight preset by its menu item's tag; none for any other tag, which removes
// the highlight (CanvasStyleCommands.cpp).
[[nodiscard]] std::optional<Color> highlightPresetColor(std::int64_t tag);
// The Yellow preset's tag: the colour Text > Highlight Text puts behind the characters.
inline constexpr std::int64_t kYellowHighlightTag = 424029;

// Bold, italic, oblique, bigger, smaller and paragraph alignment of the selected text
// (CanvasTextAttributeCommands.cpp).
[[nodiscard]] CanvasCommandSet textAttributeCommands();
// Underline and strike-through styles, overline, weight, flow around and clearing a text's
// stretch or rotation (CanvasTextLineCommands.cpp).
[[nodiscard]] CanvasCommandSet textLineCommands();

// Another family or typeface for the selected text (CanvasFontCommands.cpp).
[[nodiscard]] CanvasCommandSet fontCommands();
// Reversed and punched text areas (CanvasTextReverseCommands.cpp).
[[nodiscard]] CanvasCommandSet textReverseCommands();

// Upper case, lower case and capitals, on the text being edited or on the selected text areas
// (CanvasTextCaseCommands.cpp).
[[nodiscard]] CanvasCommandSet textCaseCommands();

// Make Normal, Text Outline and the stroked body style of the selected text areas
// (CanvasTextStylizeCommands.cpp).
[[nodiscard]] CanvasCommandSet textStylizeCommands();
// Fit Width, Fit Height and Margins of the selected text boxes (CanvasTextBoxCommands.cpp).
[[nodiscard]] CanvasCommandSet textBoxCommands();
// Use Default, Use None and Use All ligatures (CanvasTextLigatureCommands.cpp).
[[nodiscard]] CanvasCommandSet textLigatureCommands();

// The commands on the text being edited in place: the font and colour panels, kerning, scripts,
// the baseline steps and the highlight presets (CanvasEditorTextCommands.cpp).
[[nodiscard]] CanvasCommandSet editorTextCommands();


// Every family, in the order the table registers them (a later entry of an action replaces an
// earlier one).
[[nodiscard]] const std::vector<CanvasCommandSet> &canvasCommandSets();

// Showing and hiding the match traits palette (CanvasMatchTraitCommands.cpp).
[[nodiscard]] CanvasCommandSet matchTraitCommands();
// Showing and hiding the morph palette (CanvasMorphPaletteCommands.cpp).
[[nodiscard]] CanvasCommandSet morphPaletteCommands();

} // namespace velloran
