// The paragraph and tabs palettes behind the canvas's paste of paragraph forms and tab stops: each
// call goes to the palette the function answers (the program's answers the form in use), which
// applies the pasted settings to the selected text of the drawing it inspects.
#pragma once

#include "canvas/clipboard/TextFormPalettes.h"

#include <functional>

namespace velloran {

class CLVParagraphPanel;
class CLVTabPanel;

class ParagraphPaletteForms final : public ParagraphPalette {
public:
    explicit ParagraphPaletteForms(std::function<CLVParagraphPanel &()> palette) : palette_(std::move(palette)) {}
    [[nodiscard]] std::shared_ptr<CLVDocument> inspectingDocument() const override;
    void setInspectingDocument(const std::shared_ptr<CLVDocument> &document) override;
    void applyParagraph(const CLVParagraph &paragraph) override;

private:
    std::function<CLVParagraphPanel &()> palette_;
};

class TabPaletteForms final : public TabPalette {
public:
    explicit TabPaletteForms(std::function<CLVTabPanel &()> palette) : palette_(std::move(palette)) {}
    [[nodiscard]] std::shared_ptr<CLVDocument> inspectingDocument() const override;
    void setInspectingDocument(const std::shared_ptr<CLVDocument> &document) override;
    void applyTab(const CLVTabs &tabs) override;

private:
    std::function<CLVTabPanel &()> palette_;
};

} // namespace velloran
