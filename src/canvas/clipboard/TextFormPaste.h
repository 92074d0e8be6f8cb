// Paste Tabs and Paste Paragraph of the canvas: the tab stops or the paragraph form that a copy
// of a text (or a palette's drag) left on the clipboard, applied to the canvas's selected text
// through the palette that owns them, as one undoable step named "Paste Tabs" or "Paste
// Paragraph Form".
//
// The clipboard's data is outside input: data that is not a property-list dictionary changes
// nothing, rather than applying the factory settings a blank object would carry.
#pragma once

class QMimeData;

namespace velloran {

class CanvasContext;
class ParagraphPalette;
class TabPalette;

// False, with nothing changed, without a drawing, a palette or the kind's readable data. The
// tabs palette is left inspecting this canvas's drawing.
bool pasteTabs(CanvasContext &canvas, const QMimeData *data, TabPalette *palette);
// The same; the paragraph palette then inspects again the drawing it showed before.
bool pasteParagraphForm(CanvasContext &canvas, const QMimeData *data, ParagraphPalette *palette);

} // namespace velloran
