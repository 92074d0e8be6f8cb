/*
 * Keeps the area's tab records, each holding for a range of the text, and writes their stops into
 * the paragraph styles. `tabs_` is the shared state: text edits adjust its records in place, while
 * a new setting is built as a whole array and goes through swapWithUndoTabsArray, which registers
 * its own inverse. The records are read in order, so they must ascend by location.
 */
#include "text/area/CLVTextArea.h"

#include "model/hosts/GraphicDocumentContext.h"
#include "platform/UndoManager.h"
#include "text/area/TextEditingHost.h"
#include "text/layout/TextStorage.h"
#include "text/tabs/TabRecordEdits.h"

namespace velloran {

void CLVTextArea::applyTabsToParagraphs()
{
    if (!tabs_ || tabs_->empty() || contents_.text.isEmpty())
        return;
    TextStorage storage(contents_);
    const Index length = storage.length();
    for (const CLVTabs &setting : *tabs_) {
        const CLVRange range = setting.rangeTab();
        if (range.location < 0 || range.location >= length)
            break;
        // A setting that runs past the end is the last one the text can hold.
        const bool last = range.length > length - range.location;
        // With 10 characters, a range of 20 from 6 exceeds the 4 that remain, so it is clipped to
        // those 4 and the loop ends.
        storage.addAttributes(rangeClippedTo(range, length), [&setting](TextRunAttributes &attributes) {
            // Runs keep their own alignment, indents and spacings; only the tabs change.
            ParagraphStyle style = attributes.paragraphStyle.value_or(ParagraphStyle());
            setting.loadToParagraphStyle(style);
            attributes.paragraphStyle = std::move(style);
        });
        if (last)
            break;
    }
    setCLVContents(storage.attributedText());
}

void CLVTextArea::checkTabsDeletingRange(CLVRange deleted)
{
    if (tabs_)
        tabRecordsDeletingRange(*tabs_, deleted);
}

void CLVTextArea::checkTabsInsertingRange(CLVRange inserted)
{
    if (tabs_)
        tabRecordsInsertingRange(*tabs_, inserted);
}

void CLVTextArea::setGraphicTabsWithRange(const CLVTabs &tabs, CLVRange range)
{
    std::optional<std::vector<CLVTabs>> replaced =
        tabRecordsSettingRange(tabs_.value_or(std::vector<CLVTabs>{}), tabs, range, contents_.text.size());
    // No answer means nothing to change, and then no undo step is registered.
    if (replaced)
        swapWithUndoTabsArray(std::move(replaced), tabs_);
}

void CLVTextArea::fullRangeSetGraphicTabs(const CLVTabs &tabs)
{
    swapWithUndoTabsArray(std::vector<CLVTabs>{tabs}, tabs_);
}

void CLVTextArea::swapWithUndoTabsArray(std::optional<std::vector<CLVTabs>> newTabs,
                                        std::optional<std::vector<CLVTabs>> oldTabs)
{
    if (CLVDocument *document = graphicDocument()) {
        std::weak_ptr<CLVGraphic> weak = weak_from_this();
        // Undoing calls this method with the arrays exchanged, which registers the redo in turn.
        // The weak reference lets an undo step outlive the area and then do nothing.
        documentContextOf(document)->undoManager().registerUndo(this, [weak, newTabs, oldTabs] {
            if (const auto graphic = weak.lock())
                static_cast<CLVTextArea &>(*graphic).swapWithUndoTabsArray(oldTabs, newTabs);
        });
    }
    tabs_ = std::move(newTabs);
}

bool CLVTextArea::anyTabs() const
{
    if (contents_.text.size() < 2 || !tabs_ || tabs_->empty())
        return false;
    static const CLVTabs defaults = CLVTabs::makeDefaultDefault();
    if (tabs_->size() == 1 && tabs_->front().targetMatches(defaults))
        return false;
    // An area that is not being edited has no selection to narrow the question.
    const TextEditingHost *editing = textEditingHost(graphicView());
    if (!editing || editing->textEditingGraphic() != this)
        return true;
    const CLVRange selection = editing->fieldEditorSelection();
    // The first record that meets the selection decides alone. A caret at 5 meets a record of 3
    // from 5, not one of 5 from 0.
    for (const CLVTabs &record : *tabs_) {
        const CLVRange range = record.rangeTab();
        const bool meets = rangeIntersection(range, selection).length > 0
                           || (selection.length == 0 && selection.location >= range.location
                               && selection.location < range.location + range.length);
        if (meets)
            return !record.targetMatches(defaults);
    }
    return false;
}

} // namespace velloran
