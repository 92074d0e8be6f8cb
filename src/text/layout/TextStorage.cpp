/*
 * Keeps a text and its attribute runs in step through edits and tells the observers what changed.
 * An attribute edit cuts runs at both ends of its range, swaps the attributes of the runs between,
 * then either merges and notifies at once or widens a pending span until the outermost endEditing.
 * A character edit first flushes that pending span, since its positions refer to the text as it
 * stands, then rebuilds the run list and notifies. Runs are looked up by binary search, which
 * relies on their being sorted and gapless.
 */
#include "text/layout/TextStorage.h"

#include <algorithm>

namespace velloran {

namespace {

// Runs sorted by location, cut to the text, holes filled with empty attributes.
std::vector<TextRun> mendedTextRuns(const std::vector<TextRun> &given, Index size)
{
    std::vector<TextRun> sorted;
    sorted.reserve(given.size());
    for (const TextRun &run : given) {
        // Clipping comes before sorting, so the sweep below meets only non-empty runs inside the
        // text.
        const CLVRange clipped = rangeClippedTo({run.location, run.length}, size);
        if (clipped.length > 0)
            sorted.push_back({clipped.location, clipped.length, run.attributes ? run.attributes : emptyTextRunAttributes()});
    }
    // The sort is stable so that, of two runs with the same location, the one given first keeps
    // the characters.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TextRun &a, const TextRun &b) { return a.location < b.location; });
    std::vector<TextRun> mended;
    mended.reserve(sorted.size() + 1);
    // Everything before `covered` already has a run. With size 10, runs {2, 4, A} and {4, 4, B}
    // become {0, 2, empty}, {2, 4, A}, {6, 2, B} and {8, 2, empty}.
    Index covered = 0;
    for (const TextRun &run : sorted) {
        const Index end = run.location + run.length;
        if (end <= covered)
            continue;
        if (run.location > covered)
            mended.push_back({covered, run.location - covered, emptyTextRunAttributes()});
        const Index start = std::max(run.location, covered);
        mended.push_back({start, end - start, run.attributes});
        covered = end;
    }
    if (covered < size)
        mended.push_back({covered, size - covered, emptyTextRunAttributes()});
    return mended;
}

void clearTextAttribute(TextRunAttributes &attributes, TextAttributeKey key)
{
    // A default-built object supplies the values that plain fields return to; the fields that can
    // be empty are reset instead.
    const TextRunAttributes plain;
    switch (key) {
    case TextAttributeKey::Font: attributes.font.reset(); break;
    case TextAttributeKey::ParagraphStyle: attributes.paragraphStyle.reset(); break;
    case TextAttributeKey::Shadow: attributes.shadow.reset(); break;
    case TextAttributeKey::ForeColor: attributes.foreColor.reset(); break;
    case TextAttributeKey::BackColor: attributes.backColor.reset(); break;
    case TextAttributeKey::StrokeColor: attributes.strokeColor.reset(); break;
    case TextAttributeKey::UnderlineColor: attributes.underlineColor.reset(); break;
    case TextAttributeKey::StrikeColor: attributes.strikeColor.reset(); break;
    case TextAttributeKey::Underline: attributes.underline = plain.underline; break;
    case TextAttributeKey::Superscript: attributes.superscript = plain.superscript; break;
    case TextAttributeKey::Strike: attributes.strike = plain.strike; break;
    case TextAttributeKey::Baseline: attributes.baseline = plain.baseline; break;
    // Kern is held in two fields, and both must go back together.
    case TextAttributeKey::Kern:
        attributes.kern = plain.kern;
        attributes.hasKern = false;
        break;
    case TextAttributeKey::StrokeWidth: attributes.strokeWidth = plain.strokeWidth; break;
    case TextAttributeKey::Obliqueness: attributes.obliqueness = plain.obliqueness; break;
    case TextAttributeKey::Expansion: attributes.expansion = plain.expansion; break;
    }
}

} // namespace

const std::shared_ptr<const TextRunAttributes> &emptyTextRunAttributes()
{
    // One object serves all callers, because merging compares attribute pointers: two separately
    // made empty objects would keep their runs apart.
    static const std::shared_ptr<const TextRunAttributes> empty = std::make_shared<const TextRunAttributes>();
    return empty;
}

TextStorage::TextStorage() = default;

TextStorage::TextStorage(const AttributedText &text)
{
    text_.text = text.text;
    text_.runs = mendedTextRuns(text.runs, text_.text.size());
    mergeEqualNeighbours();
}

TextStorage::~TextStorage()
{
    // An observer removes itself in its answer, so walk a copy.
    const std::vector<TextStorageObserver *> observers = observers_;
    for (TextStorageObserver *observer : observers)
        observer->textStorageWillBeDestroyed(*this);
}

void TextStorage::setAttributedText(const AttributedText &text)
{
    flushPendingAttributeChanges();
    // Read before the text is replaced, as the observers are told the edited range in old
    // positions.
    const Index oldLength = length();
    text_.text = text.text;
    text_.runs = mendedTextRuns(text.runs, text_.text.size());
    mergeEqualNeighbours();
    notify({0, oldLength}, length());
}

void TextStorage::replaceCharacters(CLVRange range, const QString &replacement)
{
    const CLVRange clipped = rangeClippedTo(range, length());
    std::shared_ptr<const TextRunAttributes> attributes;
    // The pointer is taken before the edit and shares ownership, so the attributes outlive the run
    // they came from even if the edit removes it. An empty text leaves it null, and the empty
    // attributes stand in below.
    if (clipped.location > 0)
        attributes = attributesAtIndex(clipped.location - 1);
    else if (length() > 0)
        attributes = attributesAtIndex(0);
    AttributedText inserted{replacement, {}};
    if (!replacement.isEmpty())
        inserted.runs.push_back({0, replacement.size(), attributes ? attributes : emptyTextRunAttributes()});
    replaceCharactersWithAttributedText(clipped, inserted);
}

void TextStorage::replaceCharactersWithAttributedText(CLVRange range, const AttributedText &replacement)
{
    flushPendingAttributeChanges();
    const CLVRange clipped = rangeClippedTo(range, length());
    // The start is split before the end: the second split inserts only behind `first`, so that
    // index stays valid. The other order could shift `last` by one.
    const std::size_t first = splitRunAt(clipped.location);
    const std::size_t last = splitRunAt(clipped.end());
    const Index added = replacement.text.size();
    // Replacing {3, 4} with 2 characters gives -2, so the run that started at 7 moves to 5. Runs
    // from `first` up to `last` are left out of the new list.
    const Index delta = added - clipped.length;
    std::vector<TextRun> runs(text_.runs.begin(), text_.runs.begin() + static_cast<std::ptrdiff_t>(first));
    for (TextRun run : mendedTextRuns(replacement.runs, added)) {
        run.location += clipped.location;
        runs.push_back(std::move(run));
    }
    for (std::size_t i = last; i < text_.runs.size(); ++i) {
        TextRun run = text_.runs[i];
        run.location += delta;
        runs.push_back(std::move(run));
    }
    text_.text.replace(clipped.location, clipped.length, replacement.text);
    text_.runs = std::move(runs);
    mergeEqualNeighbours();
    notify(clipped, added);
}

void TextStorage::setAttributes(CLVRange range, std::shared_ptr<const TextRunAttributes> attributes)
{
    if (!attributes)
        attributes = emptyTextRunAttributes();
    const CLVRange clipped = rangeClippedTo(range, length());
    if (clipped.length == 0)
        return;
    const std::size_t first = splitRunAt(clipped.location);
    const std::size_t last = splitRunAt(clipped.end());
    // The runs of the range now point to one object, so the next merge can join them into one.
    for (std::size_t i = first; i < last; ++i)
        text_.runs[i].attributes = attributes;
    attributesChanged(clipped);
}

void TextStorage::addAttributes(CLVRange range, const std::function<void(TextRunAttributes &)> &edit)
{
    const CLVRange clipped = rangeClippedTo(range, length());
    if (clipped.length == 0 || !edit)
        return;
    const std::size_t first = splitRunAt(clipped.location);
    const std::size_t last = splitRunAt(clipped.end());
    for (std::size_t i = first; i < last; ++i) {
        // The attributes object may be shared with runs outside the range, so a copy is edited.
        // `edit` runs once per run, and since each run gets its own copy, neighbours stay separate
        // afterwards even if their values are equal.
        auto changed = std::make_shared<TextRunAttributes>(*text_.runs[i].attributes);
        edit(*changed);
        text_.runs[i].attributes = std::move(changed);
    }
    attributesChanged(clipped);
}

void TextStorage::beginEditing()
{
    ++editingDepth_;
}

void TextStorage::endEditing()
{
    // An end without a matching begin is ignored, which keeps the depth from going negative.
    if (editingDepth_ == 0)
        return;
    if (--editingDepth_ == 0)
        flushPendingAttributeChanges();
}

void TextStorage::attributesChanged(CLVRange edited)
{
    if (editingDepth_ == 0) {
        mergeEqualNeighbours();
        notify(edited, edited.length);
        return;
    }
    // The flag, not the span, tells whether something is pending; the first change must replace
    // the stale span rather than be joined with it.
    if (!pending_) {
        pendingEdited_ = edited;
        pending_ = true;
        return;
    }
    // The pending span is the smallest one holding both changes, including untouched text between
    // them: {2, 3} and {10, 4} give {2, 12}.
    const Index start = std::min(pendingEdited_.location, edited.location);
    const Index end = std::max(pendingEdited_.end(), edited.end());
    pendingEdited_ = {start, end - start};
}

void TextStorage::flushPendingAttributeChanges()
{
    if (!pending_)
        return;
    // Cleared, and the span copied, before the observers run, so an edit made by one of them
    // neither reports this span again nor alters it.
    pending_ = false;
    const CLVRange edited = pendingEdited_;
    mergeEqualNeighbours();
    notify(edited, edited.length);
}

void TextStorage::removeAttribute(CLVRange range, TextAttributeKey key)
{
    addAttributes(range, [key](TextRunAttributes &attributes) { clearTextAttribute(attributes, key); });
}

std::shared_ptr<const TextRunAttributes> TextStorage::attributesAtIndex(Index index, CLVRange *effectiveRange) const
{
    // Finds the first run that starts after the index; the run before it holds the index. With
    // runs at 0, 4 and 9, index 6 finds the run at 9 and steps back to the one at 4.
    const auto found = std::upper_bound(text_.runs.begin(), text_.runs.end(), index,
                                        [](Index value, const TextRun &run) { return value < run.location; });
    // An index equal to the length is outside too; without this test it would answer the last run.
    if (index < 0 || index >= length() || found == text_.runs.begin()) {
        if (effectiveRange != nullptr)
            *effectiveRange = kNotFoundRange;
        return emptyTextRunAttributes();
    }
    const TextRun &run = *std::prev(found);
    if (effectiveRange != nullptr)
        *effectiveRange = {run.location, run.length};
    return run.attributes;
}

void TextStorage::addObserver(TextStorageObserver *observer)
{
    // Observers are held as plain pointers without ownership. Adding one twice has no effect, so
    // it hears of an edit once.
    if (observer != nullptr && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void TextStorage::removeObserver(TextStorageObserver *observer)
{
    std::erase(observers_, observer);
}

std::size_t TextStorage::splitRunAt(Index position)
{
    auto found = std::upper_bound(text_.runs.begin(), text_.runs.end(), position,
                                  [](Index value, const TextRun &run) { return value < run.location; });
    // Without runs, as in an empty text, there is nothing to split and 0 is also the run count.
    if (found == text_.runs.begin())
        return 0;
    const auto containing = std::prev(found);
    const std::size_t index = static_cast<std::size_t>(containing - text_.runs.begin());
    if (containing->location == position)
        return index;
    // The position is the end of the last run, so the answer is the run count.
    if (position >= containing->location + containing->length)
        return index + 1;
    // The tail is built before the head is shortened because it needs the old length. Splitting
    // {4, 6} at 7 leaves {4, 3} and inserts {7, 3} with the same attributes.
    TextRun tail{position, containing->location + containing->length - position, containing->attributes};
    containing->length = position - containing->location;
    text_.runs.insert(text_.runs.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(tail));
    return index + 1;
}

void TextStorage::mergeEqualNeighbours()
{
    std::vector<TextRun> merged;
    merged.reserve(text_.runs.size());
    for (TextRun &run : text_.runs) {
        if (run.length <= 0)
            continue;
        // Compares the pointers, not the values. Adding the lengths is enough because neighbours
        // touch: {0, 3} and {3, 2} become {0, 5}.
        if (!merged.empty() && merged.back().attributes == run.attributes)
            merged.back().length += run.length;
        else
            merged.push_back(std::move(run));
    }
    text_.runs = std::move(merged);
}

void TextStorage::notify(CLVRange edited, Index newLength)
{
    // The copy lets observers be added or removed during the calls without upsetting the loop.
    const std::vector<TextStorageObserver *> observers = observers_;
    for (TextStorageObserver *observer : observers)
        observer->textStorageEdited(*this, edited, newLength);
}

} // namespace velloran
