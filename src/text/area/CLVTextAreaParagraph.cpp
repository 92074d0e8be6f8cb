// A text area's paragraph settings as the paragraph palette and the SVG reader see them: the
// paragraph reported for the analysed range, a new paragraph applied over it (keeping the tab
// stops and each paragraph's line height multiple when the palette applies it), and the
// paragraph and tab data of copied text.
#include "text/area/CLVTextArea.h"

#include "platform/PropertyList.h"
#include "text/area/TextEditingHost.h"
#include "text/editing/CLVEditTextView.h"
#include "text/layout/TextStorage.h"
#include "text/tabs/CLVTabs.h"

namespace velloran {

namespace {

// Empty output counts as failure, and the error text is dropped, so callers learn only that there
// is no data.
std::optional<QByteArray> paragraphBinaryData(const PlistValue &value)
{
    QString error;
    QByteArray data = plistToData(value, PlistFormat::Binary, &error);
    if (data.isEmpty())
        return std::nullopt;
    return data;
}

// The first run covering the index decides, even when it carries no style. Runs are half open, so
// an index equal to the text's length finds none. The pointer leads into the run's shared
// attributes and must not outlive them.
const ParagraphStyle *paragraphStyleAt(const AttributedText &text, Index index)
{
    for (const TextRun &run : text.runs) {
        if (index >= run.location && index < run.location + run.length)
            return run.attributes && run.attributes->paragraphStyle ? &*run.attributes->paragraphStyle : nullptr;
    }
    return nullptr;
}

} // namespace

// A selection counts only when it has length; a bare insertion point widens to the whole text.
// With empty contents the range is {0, 0}.
CLVRange CLVTextArea::analyzeRange() const
{
    const Index length = contents_.text.size();
    if (const CLVEditTextView *editor = activeFieldEditor()) {
        const CLVRange selection = editor->selectRangeWithLimit(length);
        if (selection.length > 0)
            return selection;
    }
    return {0, length};
}

CLVParagraph CLVTextArea::graphicParagraph() const
{
    const CLVRange range = analyzeRange();
    // Only the first character of the range is asked, so a selection across differing paragraphs
    // reports the first one's settings. Where there is no style, a null pointer is passed on.
    CLVParagraph paragraph = CLVParagraph::makeWithParagraphStyle(paragraphStyleAt(contents_, range.location));
    // The area's own padding, whatever the text's paragraph style says.
    paragraph.setLineFragmentPadding(lineFragmentPadding_);
    return paragraph;
}

// Tab stops and line height multiple both come from the given paragraph here; the respecting
// variants keep the area's tabs.
void CLVTextArea::setGraphicParagraph(const CLVParagraph &paragraph)
{
    applyGraphicParagraph(paragraph, false, ParagraphLineHeights::FromParagraph);
}

void CLVTextArea::setRespectingTabsGraphicParagraph(const CLVParagraph &paragraph)
{
    applyGraphicParagraph(paragraph, true, ParagraphLineHeights::KeepEach);
}

void CLVTextArea::setRespectingTabsGraphicParagraph(const CLVParagraph &paragraph, ParagraphLineHeights lineHeights)
{
    applyGraphicParagraph(paragraph, true, lineHeights);
}

void CLVTextArea::applyGraphicParagraph(const CLVParagraph &paragraph, bool keepTabs, ParagraphLineHeights lineHeights)
{
    CLVEditTextView *editor = activeFieldEditor();
    const Index length = contents_.text.size();
    // With an editor open its range is used as it comes, without the widening to the whole text
    // that analyzeRange does for an empty selection.
    const CLVRange range = editor ? editor->selectRangeWithLimit(length) : analyzeRange();
    ParagraphStyle style = paragraph.paragraphStyle();
    if (keepTabs) {
        // The area's tabs go into the style before it is applied; without any, the tab stops of
        // the given paragraph stay.
        if (const std::optional<CLVTabs> current = graphicTabs())
            current->loadToParagraphStyle(style);
    }
    TextStorage storage(contents_);
    const bool keepMultiples = lineHeights == ParagraphLineHeights::KeepEach;
    storage.addAttributes(range, [&style, keepMultiples](TextRunAttributes &attributes) {
        // Has to be read before the style is overwritten. A run with multiple 1.5 keeps 1.5
        // whatever the new paragraph says, and a run without a style gets 0.
        const double own = attributes.paragraphStyle ? attributes.paragraphStyle->lineHeightMultiple : 0;
        attributes.paragraphStyle = style;
        if (keepMultiples)
            attributes.paragraphStyle->lineHeightMultiple = own;
    });
    // The contents take the change first, because the editor is then refilled from them.
    setCLVContentsWithAttributedString(storage.attributedText());
    if (editor) {
        // Read before the text is replaced, so that the user's selection can be handed back with
        // the new text.
        const CLVRange selection = editor->selectedRange();
        editor->replaceAllText(contents_, selection);
        editor->invalidateLayout();
    }
}

bool CLVTextArea::anyParagraph() const
{
    const CLVEditTextView *editor = activeFieldEditor();
    const Index length = contents_.text.size();
    if (!editor || length <= 1)
        return false;
    const CLVRange selection = editor->selectRangeWithLimit(length);
    // A selection that reaches the end of the text answers false: with length 10, {4, 5} can pass
    // and {4, 6} cannot.
    return selection.end() < length && paragraphStyleAt(contents_, selection.location) != nullptr;
}

std::optional<QByteArray> CLVTextArea::paragraphData() const
{
    const CLVEditTextView *editor = activeFieldEditor();
    const Index length = contents_.text.size();
    return paragraphDataForRange(editor ? editor->selectRangeWithLimit(length) : CLVRange{0, length});
}

std::optional<QByteArray> CLVTextArea::paragraphDataForRange(CLVRange range) const
{
    // An insertion point behind the last character has no character to read a style from, so it
    // yields nothing.
    if (contents_.text.isEmpty() || range.location < 0 || range.location >= contents_.text.size())
        return std::nullopt;
    const ParagraphStyle *style = paragraphStyleAt(contents_, range.location);
    if (!style)
        return std::nullopt;
    // The area's own line padding is not put in here, unlike in graphicParagraph.
    CLVParagraph paragraph = CLVParagraph::makeWithParagraphStyle(style);
    return paragraphBinaryData(paragraph.propertyListRepresentation());
}

std::optional<QByteArray> CLVTextArea::tabsData() const
{
    const CLVEditTextView *editor = activeFieldEditor();
    const Index length = contents_.text.size();
    return tabsDataForRange(editor ? editor->selectRangeWithLimit(length) : CLVRange{0, length});
}

// The loop does not stop at the first match, so the last record that meets the range wins: with
// records over {0, 5} and {5, 5}, the range {3, 4} takes the second. An empty range intersects
// nothing and is matched by its position instead.
std::optional<QByteArray> CLVTextArea::tabsDataForRange(CLVRange range) const
{
    if (!tabs_)
        return std::nullopt;
    std::optional<CLVTabs> found;
    for (const CLVTabs &record : *tabs_) {
        const CLVRange covered = record.rangeTab();
        const bool meets = rangeIntersection(covered, range).length > 0
                           || (range.length == 0 && covered.containsIndex(range.location));
        if (meets)
            found = record;
    }
    if (!found)
        return std::nullopt;
    // The record travels without the characters it covered here.
    found->setRangeTab({0, 0});
    // What is written is a copy, so clearing its range leaves the area's own record as it was.
    return paragraphBinaryData(found->propertyListRepresentation());
}

} // namespace velloran
