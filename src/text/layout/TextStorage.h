// The styled text that layout managers lay out: an attributed string over the model's
// AttributedText, with edits of its characters and of the attributes over a range. Runs always
// cover the text in order, without gaps, overlaps or empty runs, and neighbours that share one
// attributes object are merged. Every edit is reported to the observers (the layout managers
// attached to the storage), which lay the text out again.
//
// Ranges are UTF-16 code units. A range given to an edit is cut to the text first, so a range
// that lies partly or wholly outside the text changes only what lies inside.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRange.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class TextStorage;

class TextStorageObserver {
public:
    // The characters of `edited` (in the old text, `oldLength` long) were replaced by
    // `newLength` characters, or only their attributes changed (both lengths equal).
    virtual void textStorageEdited(TextStorage &storage, CLVRange edited, Index newLength) = 0;
    // The storage is going away; the observer must forget it.
    virtual void textStorageWillBeDestroyed(TextStorage &storage) = 0;

protected:
    ~TextStorageObserver() = default;
};

// The attributes one can remove from a range.
enum class TextAttributeKey {
    Font,
    ParagraphStyle,
    Shadow,
    ForeColor,
    BackColor,
    StrokeColor,
    UnderlineColor,
    StrikeColor,
    Underline,
    Superscript,
    Strike,
    Baseline,
    Kern,
    StrokeWidth,
    Obliqueness,
    Expansion,
};

class TextStorage {
public:
    TextStorage();
    explicit TextStorage(const AttributedText &text);
    ~TextStorage();
    TextStorage(const TextStorage &) = delete;
    TextStorage &operator=(const TextStorage &) = delete;

    [[nodiscard]] const QString &string() const { return text_.text; }
    [[nodiscard]] Index length() const { return text_.text.size(); }
    [[nodiscard]] const AttributedText &attributedText() const { return text_; }
    [[nodiscard]] const std::vector<TextRun> &runs() const { return text_.runs; }

    // The whole text; runs that overlap, leave gaps, reach past the end or carry no attributes
    // are mended (gaps and missing attributes take empty attributes, later runs lose what an
    // earlier one already covers).
    void setAttributedText(const AttributedText &text);
    // Replaces the characters of the range; the new characters take the attributes of the
    // character before the range (of the first character after it at the start of the text).
    void replaceCharacters(CLVRange range, const QString &replacement);
    // Replaces the characters of the range with styled text, keeping its attributes.
    void replaceCharactersWithAttributedText(CLVRange range, const AttributedText &replacement);

    void setAttributes(CLVRange range, std::shared_ptr<const TextRunAttributes> attributes);
    // Each run of the range gets a copy of its attributes changed by `edit`.
    void addAttributes(CLVRange range, const std::function<void(TextRunAttributes &)> &edit);
    void removeAttribute(CLVRange range, TextAttributeKey key);

    // The attributes at the index and, when asked, the run's range; empty attributes (and a
    // not-found range) outside the text.
    [[nodiscard]] std::shared_ptr<const TextRunAttributes> attributesAtIndex(Index index,
                                                                           CLVRange *effectiveRange = nullptr) const;

    // Between these, attribute changes (setAttributes, addAttributes, removeAttribute) split
    // runs but leave merging equal neighbours and telling the observers to the outermost
    // endEditing, which does both once for the span they touched: a change made run by run
    // stays one pass over the text. Replacing characters tells what is pending first.
    void beginEditing();
    void endEditing();

    void addObserver(TextStorageObserver *observer);
    void removeObserver(TextStorageObserver *observer);

private:
    // Makes a run boundary at the position (0 ≤ position ≤ length) and answers the index of the
    // run that starts there (the run count at the end of the text).
    std::size_t splitRunAt(Index position);
    void mergeEqualNeighbours();
    void notify(CLVRange edited, Index newLength);
    // Merges and notifies at once outside an edit, else widens the pending span.
    void attributesChanged(CLVRange edited);
    void flushPendingAttributeChanges();

    AttributedText text_;
    std::vector<TextStorageObserver *> observers_;
    int editingDepth_ = 0;
    // The span the attribute changes of the current edit touched; empty: none.
    CLVRange pendingEdited_{0, 0};
    bool pending_ = false;
};

// The shared empty attributes that text without attributes carries.
[[nodiscard]] const std::shared_ptr<const TextRunAttributes> &emptyTextRunAttributes();

// One edit of the storage for the scope (beginEditing to endEditing).
class TextStorageEditing {
public:
    explicit TextStorageEditing(TextStorage &storage) : storage_(storage) { storage_.beginEditing(); }
    ~TextStorageEditing() { storage_.endEditing(); }
    TextStorageEditing(const TextStorageEditing &) = delete;
    TextStorageEditing &operator=(const TextStorageEditing &) = delete;

private:
    TextStorage &storage_;
};

} // namespace velloran
