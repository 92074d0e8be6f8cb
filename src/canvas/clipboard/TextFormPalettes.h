// The tab and paragraph palettes as the canvas's Paste Tabs and Paste Paragraph reach them: the
// drawing a palette inspects, and its apply operation, which sets the tab stops (or paragraph
// form) of every selected text of that drawing as one undoable change, or, with no text selected,
// makes them the palette's default for new text.
//
// Implemented for now by SelectionTabPalette and SelectionParagraphPalette (below), which apply
// over the text areas' own tab and paragraph setting; the palettes' windows take the interface
// over when they land. The program makes one of each and hands them to the canvas through its
// clipboard services (src/app/AppCanvasClipboard).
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

// The stand-ins' common part: the inspected drawing, kept weakly.
class SelectionTextFormPalette {
public:
    [[nodiscard]] std::shared_ptr<CLVDocument> inspected() const { return document_.lock(); }
    void inspect(const std::shared_ptr<CLVDocument> &document) { document_ = document; }

private:
    std::weak_ptr<CLVDocument> document_;
};

class SelectionTabPalette final : public TabPalette {
public:
    [[nodiscard]] std::shared_ptr<CLVDocument> inspectingDocument() const override { return state_.inspected(); }
    void setInspectingDocument(const std::shared_ptr<CLVDocument> &document) override { state_.inspect(document); }
    // Each selected text area takes the stops over its current place; with none, the user's
    // default tabs become them.
    void applyTab(const CLVTabs &tabs) override;

private:
    SelectionTextFormPalette state_;
};

class SelectionParagraphPalette final : public ParagraphPalette {
public:
    [[nodiscard]] std::shared_ptr<CLVDocument> inspectingDocument() const override { return state_.inspected(); }
    void setInspectingDocument(const std::shared_ptr<CLVDocument> &document) override { state_.inspect(document); }
    // Each selected text area takes the form over its current place, keeping its own tab stops;
    // with none, the shared default paragraph takes the values in place.
    void applyParagraph(const CLVParagraph &paragraph) override;

private:
    SelectionTextFormPalette state_;
};

} // namespace velloran
