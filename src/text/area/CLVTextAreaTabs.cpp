#include "text/area/CLVTextArea.h"

#include "text/layout/TextStorage.h"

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

} // namespace velloran
