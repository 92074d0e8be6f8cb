// Where a text command of a text area acts: the field editor while the area is edited, with its
// selection cut to the text; otherwise the whole text. Shared by the font, kerning and overline
// commands, which all choose their path from it.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRange.h"

#include <functional>

namespace velloran {

class CLVEditTextView;
class CLVTextArea;
class TextStorage;

struct TextAreaCommandTarget {
    // The field editor while the area is being edited; null otherwise.
    CLVEditTextView *editor = nullptr;
    // The editor's selection cut to the text, else the whole text.
    CLVRange range{0, 0};

    // Editing at an insertion point: only the typing attributes change.
    [[nodiscard]] bool atInsertionPoint() const { return editor && range.length == 0; }
};

[[nodiscard]] TextAreaCommandTarget textAreaCommandTarget(const CLVTextArea &area);

// The command's change made on a copy of the contents over the range, set undoably, and the
// editor's selection set again while editing. Answers what `edit` answered.
bool editTextAreaContentsInRange(CLVTextArea &area, const TextAreaCommandTarget &target,
                                 const std::function<bool(TextStorage &storage, CLVRange range)> &edit);

// The editor's typing attributes changed by `edit` on a copy, set without undo.
void editTextAreaTypingAttributes(CLVEditTextView &editor, const std::function<void(TextRunAttributes &)> &edit);

// The editor's typing attributes, or empty attributes when it has none.
[[nodiscard]] std::shared_ptr<const TextRunAttributes> textAreaTypingAttributes(const CLVEditTextView &editor);

} // namespace velloran
