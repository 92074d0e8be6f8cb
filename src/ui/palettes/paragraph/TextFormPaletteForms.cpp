/*
 * Passes the paste calls on to a palette that is asked for anew on each call, so a change of the
 * form in use is followed. An empty function would throw std::bad_function_call at the first call.
 */
#include "ui/palettes/paragraph/TextFormPaletteForms.h"

#include "ui/palettes/paragraph/CLVParagraphPanel.h"
#include "ui/palettes/tabs/CLVTabPanel.h"

namespace velloran {

std::shared_ptr<CLVDocument> ParagraphPaletteForms::inspectingDocument() const
{
    return palette_().inspectingDocument();
}

void ParagraphPaletteForms::setInspectingDocument(const std::shared_ptr<CLVDocument> &document)
{
    palette_().setInspectingDocument(document);
}

// No line height choice is passed, so the default KeepEach applies.
void ParagraphPaletteForms::applyParagraph(const CLVParagraph &paragraph)
{
    palette_().applyParagraph(paragraph);
}

std::shared_ptr<CLVDocument> TabPaletteForms::inspectingDocument() const
{
    return palette_().inspectingDocument();
}

void TabPaletteForms::setInspectingDocument(const std::shared_ptr<CLVDocument> &document)
{
    palette_().setInspectingDocument(document);
}

void TabPaletteForms::applyTab(const CLVTabs &tabs)
{
    palette_().applyTab(tabs);
}

} // namespace velloran
