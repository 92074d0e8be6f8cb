// The tab record of the current place in a text area (what the tab markers and the tabs palette
// show) and setting tabs there: at an insertion point being typed, only the typing attributes;
// elsewhere the paragraph styles of the analysed range and the records over it, undoably.
#include "text/area/CLVTextArea.h"

#include "text/editing/CLVEditTextView.h"
#include "text/layout/TextStorage.h"

#include <algorithm>

namespace velloran {

namespace {

// The paragraph style at the index and the run it belongs to; none outside the text or where no
// paragraph style is set.
const ParagraphStyle *currentTabsStyleAt(const AttributedText &text, Index index, CLVRange *effective)
{
    for (const TextRun &run : text.runs) {
        if (index >= run.location && index < run.location + run.length) {
            if (effective)
                *effective = {run.location, run.length};
            return run.attributes && run.attributes->paragraphStyle ? &*run.attributes->paragraphStyle : nullptr;
        }
    }
    return nullptr;
}

} // namespace

std::optional<CLVTabs> CLVTextArea::graphicTabs()
{
    const Index length = contents_.text.size();
    CLVEditTextView *editor = activeFieldEditor();
    if (editor) {
        const CLVRange selection = editor->selectRangeWithLimit(length);
        if (selection.length == 0) {
            CLVTabs typing = CLVTabs::make();
            const std::shared_ptr<const TextRunAttributes> &attributes = editor->typingAttributes();
            if (attributes && attributes->paragraphStyle)
                typing.loadFromNSParagraphStyle(*attributes->paragraphStyle);
            typing.setRangeTab({selection.location, 0});
            return typing;
        }
    }
    if (length == 0)
        return std::nullopt;
    const CLVRange range = editor ? editor->selectRangeWithLimit(length) : analyzeRange();
    Index index = range.location;
    if (range.length == 0 && index > 0)
        --index;
    CLVRange effective;
    const ParagraphStyle *style = currentTabsStyleAt(contents_, index, &effective);
    if (!style)
        return std::nullopt;
    if (!tabs_)
        tabs_.emplace();
    std::vector<CLVTabs> &records = *tabs_;
    for (CLVTabs &record : records) {
        if (record.rangeTab().containsIndex(index)) {
            record.loadFromNSParagraphStyle(*style);
            return record;
        }
    }
    // A new record fills the gap around the index, keeping the records in order.
    Index gapStart = 0;
    Index gapEnd = length;
    auto insertAt = records.begin();
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (it->rangeTab().location > index) {
            gapEnd = it->rangeTab().location;
            break;
        }
        gapStart = it->rangeTab().end();
        insertAt = std::next(it);
    }
    const Index start = std::max(effective.location, gapStart);
    const Index end = std::min(effective.end(), gapEnd);
    CLVTabs made = CLVTabs::makeWithParagraphStyle(style);
    made.setRangeTab({start, std::max<Index>(0, end - start)});
    records.insert(insertAt, made);
    return made;
}

void CLVTextArea::setGraphicTabs(const CLVTabs &tabs)
{
    const Index length = contents_.text.size();
    CLVEditTextView *editor = activeFieldEditor();
    if (editor && editor->selectRangeWithLimit(length).length == 0) {
        auto attributes = editor->typingAttributes() ? std::make_shared<TextRunAttributes>(*editor->typingAttributes())
                                                     : std::make_shared<TextRunAttributes>();
        ParagraphStyle style = attributes->paragraphStyle.value_or(editor->defaultParagraphStyle().value_or(ParagraphStyle{}));
        tabs.loadToParagraphStyle(style);
        attributes->paragraphStyle = style;
        editor->setTypingAttributes(std::move(attributes));
        return;
    }
    const CLVRange range = editor ? editor->selectRangeWithLimit(length) : analyzeRange();
    const std::optional<ParagraphStyle> fallback = editor ? editor->defaultParagraphStyle() : std::nullopt;
    TextStorage storage(contents_);
    storage.addAttributes(range, [&](TextRunAttributes &attributes) {
        ParagraphStyle style = attributes.paragraphStyle.value_or(fallback.value_or(ParagraphStyle{}));
        tabs.loadToParagraphStyle(style);
        attributes.paragraphStyle = style;
    });
    if (range.location == 0 && range.length >= length) {
        CLVTabs whole = tabs;
        whole.setRangeTab({0, length});
        fullRangeSetGraphicTabs(whole);
    } else {
        setGraphicTabsWithRange(tabs, range);
    }
    const CLVRange selection = editor ? editor->selectedRange() : CLVRange{};
    setTextContents(storage.attributedText());
    if (editor) {
        editor->replaceAllText(contents_, selection);
        editor->invalidateLayout();
    }
}

} // namespace velloran
