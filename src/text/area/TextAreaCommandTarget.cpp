/*
 * Picks the range a text command works on and applies the command to a copy, which is then handed
 * back to the area or the editor in one step.
 */
#include "text/area/TextAreaCommandTarget.h"

#include "text/area/CLVTextArea.h"
#include "text/editing/CLVEditTextView.h"
#include "text/layout/TextStorage.h"

namespace velloran {

TextAreaCommandTarget textAreaCommandTarget(const CLVTextArea &area)
{
    const Index length = area.clvAttributedContents().text.size();
    if (CLVEditTextView *editor = area.activeFieldEditor())
        return {editor, editor->selectRangeWithLimit(length)};
    return {nullptr, {0, length}};
}

bool editTextAreaContentsInRange(CLVTextArea &area, const TextAreaCommandTarget &target,
                                 const std::function<bool(TextStorage &storage, CLVRange range)> &edit)
{
    TextStorage changed(area.clvAttributedContents());
    const bool answer = edit(changed, target.range);
    // The contents are set even when the edit answers false. The selection follows afterwards,
    // because its range refers to the new contents.
    area.setTextContents(changed.attributedText());
    if (target.editor)
        target.editor->callSetSelectedRange(target.range);
    return answer;
}

std::shared_ptr<const TextRunAttributes> textAreaTypingAttributes(const CLVEditTextView &editor)
{
    return editor.typingAttributes() ? editor.typingAttributes() : emptyTextRunAttributes();
}

void editTextAreaTypingAttributes(CLVEditTextView &editor, const std::function<void(TextRunAttributes &)> &edit)
{
    // The attributes are shared and const, so the edit gets its own copy; the source is never
    // null, as empty attributes stand in.
    auto changed = std::make_shared<TextRunAttributes>(*textAreaTypingAttributes(editor));
    edit(*changed);
    editor.setTypingAttributes(std::move(changed));
}

} // namespace velloran
