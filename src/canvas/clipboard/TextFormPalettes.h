// The tab and paragraph palettes as the canvas's Paste Tabs and Paste Paragraph reach them: the
// drawing a palette inspects, and its apply operation, which sets the tab stops (or paragraph
// form) of every selected text of that drawing as one undoable change, or, with no text selected,
// makes them the palette's default for new text.
//
// Implemented by the paragraph and tabs palettes (src/ui/palettes/paragraph, tabs), in the form
// the user has in use; the program hands them to the canvas through its clipboard services
// (src/app/AppCanvasClipboard).
#pragma once

#include <memory>

namespace velloran {

class CLVDocument;
class CLVParagraph;
class CLVTabs;

class TextFormPalette {
public:
    virtual ~TextFormPalette() = default;
    // Held weakly: a drawing that has gone answers none.
    [[nodiscard]] virtual std::shared_ptr<CLVDocument> inspectingDocument() const = 0;
    virtual void setInspectingDocument(const std::shared_ptr<CLVDocument> &document) = 0;
};

class TabPalette : public TextFormPalette {
public:
    virtual void applyTab(const CLVTabs &tabs) = 0;
};

class ParagraphPalette : public TextFormPalette {
public:
    virtual void applyParagraph(const CLVParagraph &paragraph) = 0;
};

} // namespace velloran
