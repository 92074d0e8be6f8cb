// The field editor's text, selection, typing attributes and editing commands. Input methods,
// the clipboard and drawing are in CLVEditTextViewInput.cpp and CLVEditTextViewDrawing.cpp.
#include "text/editing/CLVEditTextView.h"
#include "text/editing/TextSubstitutions.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/MoveServiceRoles.h"
#include "platform/UndoManager.h"
#include "text/TextServices.h"
#include "text/area/CLVTextArea.h"
#include "text/area/TextEditingHost.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/editing/SpellingAutoCorrection.h"
#include "text/editing/TextSpellChecker.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QStyleHints>

#include <algorithm>

namespace velloran {

namespace {

// The editor's container follows the text in the directions it may grow.
constexpr double kEditUnboundedExtent = 1000000;

// True when index is the second half of a surrogate pair. Index 0 and the text's length are
// accepted and give false, so callers may pass a position one past the last character without
// testing it first.
bool editIsLowSurrogateAt(const QString &text, Index index)
{
    return index > 0 && index < text.size() && text[index].isLowSurrogate() && text[index - 1].isHighSurrogate();
}

// A word for deleting words backwards: letters, digits and apostrophes inside a word.
bool editIsWordCharacterAt(const QString &text, Index index)
{
    const QChar c = text[index];
    // Both halves of a surrogate pair count as word characters, so the backwards scan in
    // deleteWordBackward cannot stop between them.
    return c.isLetterOrNumber() || c.isMark() || c == u'\'' || c == QChar(0x2019) || c.isSurrogate();
}

// QChar::LineSeparator does not end a paragraph: text broken with insertLineBreak stays one
// paragraph for the paragraph moves, while lineEndOf and transpose test for that character
// themselves.
bool editIsParagraphSeparator(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// Heights closer than this are the same height.
constexpr double kEditHeightEpsilon = 0.1;

} // namespace

// The editor owns its layout manager and container; the storage and the area come later, through
// setEditTextStorage and setDelegate. The timers are members, so their connections, which capture
// this, end with the editor.
CLVEditTextView::CLVEditTextView()
    : layoutManager_(std::make_unique<TextLayoutManager>()),
      container_(std::make_shared<TextContainer>(Size{kEditUnboundedExtent, kEditUnboundedExtent}))
{
    layoutManager_->addTextContainer(container_);
    typingTimer_.setSingleShot(true);
    typingTimer_.setInterval(kTypingHoldOffMilliseconds);
    // Typing has stopped: the palettes that waited follow the selection once.
    QObject::connect(&typingTimer_, &QTimer::timeout, [this] {
        // The timer may run out after the area is gone, and then there is no selection to follow.
        if (!delegate_.expired() && selectionObserver_)
            selectionObserver_();
    });
    // The flash time is a whole cycle, off and on.
    if (qGuiApp)
        caretBlinkInterval_ = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    // This timer repeats, unlike the two single-shot ones, and restartCaretBlink starts it once a
    // storage is set. A flash time of 1000 ms gives an interval of 500; a flash time of 0 leaves
    // the caret lit without blinking.
    QObject::connect(&caretTimer_, &QTimer::timeout, [this] { caretBlinkTick(); });
    sneakBackTimer_.setSingleShot(true);
    sneakBackTimer_.setInterval(kSneakBackMilliseconds);
    QObject::connect(&sneakBackTimer_, &QTimer::timeout, [this] { sneakBackSelection(); });
}

CLVEditTextView::~CLVEditTextView()
{
    // The layout manager was given a plain pointer to the storage, so it is detached before the
    // members are destroyed, whatever their order.
    layoutManager_->setTextStorage(nullptr);
}

// Takes ownership of the storage; null leaves the editor without text. The selection is kept as
// far as it fits the new text, and because the fields are set directly, selectionObserver_ is not
// called.
void CLVEditTextView::setEditTextStorage(std::unique_ptr<TextStorage> storage)
{
    // The layout manager must let go of the old storage before the assignment below destroys it.
    layoutManager_->setTextStorage(nullptr);
    storage_ = std::move(storage);
    layoutManager_->setTextStorage(storage_.get());
    markedRange_ = {};
    const Index length = storage_ ? storage_->length() : 0;
    selection_ = rangeClippedTo(selection_, length);
    anchor_ = selection_.location;
    // A selection still waiting to be put back belongs to the old text.
    sneakBackTimer_.stop();
    restartCaretBlink();
}

QString CLVEditTextView::string() const
{
    return storage_ ? storage_->string() : QString();
}

AttributedText CLVEditTextView::attributedText() const
{
    return storage_ ? storage_->attributedText() : AttributedText{};
}

// Loads a text and a selection without telling the area, recording undo or raising textChanges_.
// The selection observer still runs if the selection differs.
void CLVEditTextView::replaceAllText(const AttributedText &text, CLVRange selection)
{
    if (!storage_)
        return;
    // The area hands back the text the editor gave it: the same characters in runs that share
    // the same attributes objects.
    const bool same = storage_->string() == text.text && !hasMarkedText()
                      && storage_->runs().size() == text.runs.size()
                      && std::equal(text.runs.begin(), text.runs.end(), storage_->runs().begin(),
                                    [](const TextRun &a, const TextRun &b) {
                                        return a.location == b.location && a.length == b.length
                                               && a.attributes == b.attributes;
                                    });
    // An equal text leaves the storage untouched. Attributes are compared by object, so equal
    // values held in separate objects count as a difference and merely cause a reload.
    if (!same) {
        markedRange_ = {};
        storage_->setAttributedText(text);
    }
    changeSelection(rangeClippedTo(selection, storage_->length()), std::clamp<Index>(selection.location, 0, storage_->length()));
    setNeedsDisplay();
}

// The area is held weakly, so the result can be null from one command to the next and has to be
// tested on each use. The plain pointer does not keep the area alive.
CLVTextArea *CLVEditTextView::delegate() const
{
    return delegate_.lock().get();
}

const TextServices &CLVEditTextView::textServices() const
{
    const CLVTextArea *area = delegate();
    return area ? textServicesOf(*area) : TextServices::none();
}

// Setting the same area again leaves its pending timers running; null or a different area stops
// them.
void CLVEditTextView::setDelegate(const std::shared_ptr<CLVTextArea> &area)
{
    // A session's timers never reach the next session's area, nor an area that is gone.
    if (!area || area != delegate_.lock()) {
        typingTimer_.stop();
        sneakBackTimer_.stop();
    }
    delegate_ = area;
}

// Null without an area or when the area has no document; an edit then goes ahead but is not
// recorded.
UndoManager *CLVEditTextView::undoManager() const
{
    CLVTextArea *area = delegate();
    CLVDocument *document = area ? area->graphicDocument() : nullptr;
    return document ? &documentContextOf(document)->undoManager() : nullptr;
}

// --- layout -----------------------------------------------------------------------------------------

void CLVEditTextView::setFrame(const Rect &frame)
{
    frame_ = frame;
    updateContainerSize();
}

void CLVEditTextView::setHorizontallyResizable(bool flag)
{
    horizontallyResizable_ = flag;
    updateContainerSize();
}

void CLVEditTextView::updateContainerSize()
{
    // The slack is the one text areas are laid out with, so that lines break here as they do on
    // the canvas: a frame 200 wide gives 200.3. The height is unbounded in both cases, so
    // usedHeight can exceed the frame.
    const double width = horizontallyResizable_ ? kEditUnboundedExtent : frame_.size.width + kTextLayoutWidthSlack;
    container_->setContainerSize({width, kEditUnboundedExtent});
}

void CLVEditTextView::invalidateLayout()
{
    layoutManager_->invalidateLayout();
    setNeedsDisplay();
}

double CLVEditTextView::usedHeight()
{
    // The lower edge rather than the height, so that any distance of the text from the container's
    // top is counted.
    return layoutManager_->usedRectForTextContainer(*container_).maxY();
}

void CLVEditTextView::setNeedsDisplay()
{
    if (needsDisplay_)
        needsDisplay_();
}

// --- selection --------------------------------------------------------------------------------------

void CLVEditTextView::changeSelection(CLVRange range, Index anchor)
{
    // Runs even when the selection stays the same, so that the caret is lit right after a caret
    // command.
    restartCaretBlink();
    if (selection_ == range && anchor_ == anchor)
        return;
    // Both fields are set before the observer runs, as it may read the selection back. The anchor
    // is the end that stays put while the selection is extended.
    selection_ = range;
    anchor_ = anchor;
    setNeedsDisplay();
    if (selectionObserver_)
        selectionObserver_();
}

// Does nothing while holdOffWhileDrawing_ is set. The editing and caret commands call
// changeSelection directly and are not held back by that flag.
void CLVEditTextView::setSelectedRange(CLVRange range)
{
    if (holdOffWhileDrawing_)
        return;
    const CLVRange clamped = rangeClippedTo(range, storage_ ? storage_->length() : 0);
    changeSelection(clamped, clamped.location);
}

// A range that does not fit is not shortened but becomes a caret at the end: with 5 characters,
// {3, 4} would end at 7 and gives {5, 0}.
void CLVEditTextView::callSetSelectedRange(CLVRange range)
{
    const Index length = storage_ ? storage_->length() : 0;
    if (range.location >= 0 && range.length >= 0 && range.location <= length && range.end() <= length)
        setSelectedRange(range);
    else
        setSelectedRange({length, 0});
}

// Gives the selection cut to the first limit characters and leaves selection_ alone. With limit 5,
// {2, 10} gives {2, 3}; {7, 2} is first moved to location 4 and then cut to {4, 1}.
CLVRange CLVEditTextView::selectRangeWithLimit(Index limit) const
{
    if (limit <= 0)
        return {0, 0};
    CLVRange range = selection_;
    if (range.location == kNotFound || range.location >= limit)
        range.location = limit - 1;
    if (range.end() > limit)
        range.length = limit - range.location;
    range.length = std::max<Index>(0, range.length);
    return range;
}

void CLVEditTextView::selectAll()
{
    const Index length = storage_ ? storage_->length() : 0;
    changeSelection({0, length}, 0);
}

// When extending, the anchor stays and the range is rebuilt around it: with the anchor at 3, index
// 7 gives {3, 4} and index 1 gives {1, 2}. An index outside the text is clamped, which lets the
// move commands overshoot.
void CLVEditTextView::moveCaretTo(Index index, bool extend)
{
    const Index length = storage_ ? storage_->length() : 0;
    index = std::clamp<Index>(index, 0, length);
    if (extend) {
        changeSelection({std::min(anchor_, index), std::abs(index - anchor_)}, anchor_);
    } else {
        changeSelection({index, 0}, index);
        // Done even when the caret did not move; extending a selection leaves the typing
        // attributes as they are.
        takeTypingAttributesFromSelection();
    }
}

void CLVEditTextView::takeTypingAttributesFromSelection()
{
    // Like any text view: text typed at the caret continues the character before it.
    if (!storage_ || storage_->length() == 0)
        return;
    // At the start of the text there is no character before the caret, so the first one's
    // attributes are taken.
    const Index at = selection_.location > 0 ? selection_.location - 1 : 0;
    typingAttributes_ = storage_->attributesAtIndex(at);
}

// --- typing attributes --------------------------------------------------------------------------

void CLVEditTextView::setTypingAttributes(std::shared_ptr<const TextRunAttributes> attributes)
{
    typingAttributes_ = std::move(attributes);
}

// Registers its own reverse: undoing calls this method with the two sets exchanged, which records
// the redo in turn. oldAttributes has to be what is in force now, as it is not read from the
// editor.
void CLVEditTextView::swapWithUndoTypingAttributes(std::shared_ptr<const TextRunAttributes> newAttributes,
                                                   std::shared_ptr<const TextRunAttributes> oldAttributes)
{
    if (UndoManager *undo = undoManager()) {
        // The undo history is the document's and can outlive this editor. The token expires with
        // the editor, so a late step does nothing.
        std::weak_ptr<int> alive = aliveToken_;
        undo->registerUndo(this, [this, alive, newAttributes, oldAttributes] {
            if (!alive.expired())
                swapWithUndoTypingAttributes(oldAttributes, newAttributes);
        });
        undo->setActionName(QString::fromLatin1(kChangeTypingFontActionName));
    }
    setTypingAttributes(std::move(newAttributes));
}

// --- editing -------------------------------------------------------------------------------------

std::shared_ptr<const TextRunAttributes> CLVEditTextView::insertionAttributes() const
{
    // The typing attributes come first, then those of the character before the caret, then the
    // empty set, so that text typed into an empty storage has attributes too.
    std::shared_ptr<const TextRunAttributes> attributes = typingAttributes_;
    if (!attributes && storage_ && storage_->length() > 0)
        attributes = storage_->attributesAtIndex(std::max<Index>(0, selection_.location - 1));
    return attributes ? attributes : emptyTextRunAttributes();
}

AttributedText CLVEditTextView::plainAttributedText(const QString &text) const
{
    AttributedText result{text, {}};
    // An empty text gets no run, so that no run of length 0 reaches the storage.
    if (!text.isEmpty())
        result.runs.push_back({0, text.size(), insertionAttributes()});
    return result;
}

// Handles one typed key: it notes whether the key followed the last one quickly, restarts the
// hold-off, inserts through ourInsertString and names the undo step. Shift with a newline gives a
// line separator instead of a new paragraph.
void CLVEditTextView::insertText(const QString &text, bool shiftHeld)
{
    if (text == QStringLiteral("\n") && shiftHeld) {
        insertLineBreak();
        return;
    }
    // The full-stop rule looks at whether this key came within the hold-off of the last one.
    typedWithinHoldOff_ = typingTimer_.isActive();
    // Only after the flag above is read, since starting the timer makes it active in any case.
    typingTimer_.start();
    const std::uint64_t changesBefore = textChanges_;
    ourInsertString(text);
    // Cleared at once, so that text coming in by another way, such as insertLineBreak, does not
    // complete a full stop.
    typedWithinHoldOff_ = false;
    // The step the typed characters made is named for the Undo item; a key that changed
    // nothing names nothing.
    if (UndoManager *undo = undoManager(); undo && textChanges_ != changesBefore)
        undo->setActionName(clvLocalizedString(QString::fromLatin1(kTypingActionName)));
}

void CLVEditTextView::ourInsertString(const QString &text)
{
    ourInsertText(plainAttributedText(text));
}

// The first rule that applies decides and returns: accent, full stop after a word, typed
// substitution, spelling correction, and last the plain insertion. Each ends in a single
// replaceSelectionWith call, so that one key is one change of the text.
void CLVEditTextView::ourInsertText(const AttributedText &text)
{
    if (!storage_)
        return;
    // Text that the typing font cannot show goes in as it came: recoding characters into a
    // symbol font's coding starts from the font they were written in, and typed text has none.
    unmarkText();
    // Taken after unmarkText, so that the rules look at the text and selection as it leaves them.
    const QString current = storage_->string();
    const CLVRange selection = rangeClippedTo(selection_, current.size());
    if (text.text.size() == 1 && accentReplacesPreviousCharacter(current, selection, text.text.front())) {
        // The accented letter takes the place of the accent or letter typed before it.
        replaceSelectionWith(text, {selection.location - 1, 1});
        return;
    }
    if (typedWithinHoldOff_ && fullStopAfterWord(current, selection, text.text)) {
        // Two spaces after a word end a sentence: the space already typed becomes a full stop
        // and two spaces, in the attributes of what was typed.
        AttributedText stop = text;
        stop.text = QStringLiteral(".  ");
        stop.runs = {{0, 3, text.runs.empty() ? insertionAttributes() : text.runs.front().attributes}};
        // After "word " with the caret at 5, a second space replaces {4, 1} by a full stop and two
        // spaces: the text grows to 7 characters and the caret goes to 7.
        replaceSelectionWith(stop, {selection.location - 1, selection.length + 1});
        return;
    }
    // textSubstitutions is an optional callback, so it is tested before it is called.
    if (text.text.size() == 1 && textServices().textSubstitutions) {
        if (const std::optional<TextSubstitution> substitution =
                typedSubstitution(current, selection, text.text.front(), textServices().textSubstitutions())) {
            // In the attributes of what was typed, in the typed key's own step.
            AttributedText substituted;
            substituted.text = substitution->text;
            substituted.runs = {{0, substituted.text.size(), text.runs.empty() ? insertionAttributes() : text.runs.front().attributes}};
            replaceSelectionWith(substituted, substitution->replaced);
            return;
        }
    }
    // Only a single word-ending character typed at a caret starts a correction; a longer text, or
    // one that replaces a selection, goes in as it is.
    if (autoCorrection_ && text.text.size() == 1 && selection.length == 0 && endsWordForCorrection(text.text.front())) {
        if (TextSpellChecker *checker = textServices().spellChecker) {
            if (const std::optional<SpellingCorrection> correction =
                    automaticSpellingCorrection(current, selection.location, *checker)) {
                // The guess in the word's own attributes, then what was typed, in one change.
                const Index wordEnd = correction->word.location + correction->word.length;
                // With "teh" before the caret at 3, a typed space and the guess "the", the new
                // text is "the " in place of {0, 3}. kept is then 3, so run {0, 3} has the word's
                // attributes and run {3, 1} the typed ones. Characters between the word and the
                // caret are carried over by mid().
                AttributedText corrected;
                corrected.text = correction->replacement + current.mid(wordEnd, selection.location - wordEnd) + text.text;
                const std::shared_ptr<const TextRunAttributes> wordAttributes =
                    storage_->attributesAtIndex(correction->word.location);
                const std::shared_ptr<const TextRunAttributes> typed =
                    text.runs.empty() ? insertionAttributes() : text.runs.front().attributes;
                const Index kept = corrected.text.size() - 1;
                corrected.runs = {{0, kept, wordAttributes ? wordAttributes : typed}, {kept, 1, typed}};
                replaceSelectionWith(corrected, {correction->word.location, selection.location - correction->word.location});
                return;
            }
        }
    }
    replaceSelectionWith(text, selection_);
}

// Makes one change in a fixed order: storage, tab and overline records, selection, area, height.
// storage_ must be set, which ourInsertText and transpose test before calling. What is replaced is
// the range passed in, which may differ from the selection.
void CLVEditTextView::replaceSelectionWith(const AttributedText &inserted, CLVRange replaced)
{
    CLVTextArea *area = delegate();
    // Taken before the storage changes, as swapOldTextContents needs the contents from before the
    // edit.
    const AttributedText oldText = area ? area->clvAttributedContents() : storage_->attributedText();
    replaced = rangeClippedTo(replaced, storage_->length());
    const Index count = inserted.text.size();
    setNeedsDisplay();
    storage_->replaceCharactersWithAttributedText(replaced, inserted);
    // The area's tab records follow the characters before its contents change.
    if (area) {
        // The deletion is reported first and the insertion then at the same location: replacing
        // {4, 1} by 3 characters reports {4, 1} and then {4, 3}. A part of length 0 is not
        // reported.
        if (replaced.length > 0)
            area->checkTabsDeletingRange(replaced);
        if (count > 0)
            area->checkTabsInsertingRange({replaced.location, count});
        // So do its overlines: the replaced characters go first, then the new ones come in.
        if (replaced.length > 0)
            area->checkOverlineDeletingRange(replaced);
        if (count > 0)
            area->checkOverlineInsertingRange({replaced.location, count});
    }
    // insertText and runDeletionCommand compare this count to tell whether a command changed the
    // text.
    ++textChanges_;
    const Index caret = replaced.location + count;
    // An observer called from here finds the new text in the storage, while the area is given it
    // only in the lines below.
    changeSelection({caret, 0}, caret);
    if (area) {
        area->swapOldTextContents(oldText, storage_->attributedText());
        area->textDidChange(*this);
    }
    checkViewHeight();
    setNeedsDisplay();
}

void CLVEditTextView::insertNewline()
{
    insertParagraphSeparator();
}

void CLVEditTextView::insertLineBreak()
{
    // insertText is bypassed here, so the hold-off timer is started by hand.
    typingTimer_.start();
    ourInsertString(QString(QChar::LineSeparator));
}

void CLVEditTextView::insertTab()
{
    insertText(QStringLiteral("\t"));
}

// A length of 0 or less does nothing and leaves textChanges_ alone, which runDeletionCommand reads
// as nothing deleted. The range is not clipped here, so callers must pass one that lies inside the
// text.
void CLVEditTextView::deleteRange(CLVRange range)
{
    if (!storage_ || range.length <= 0)
        return;
    CLVTextArea *area = delegate();
    const AttributedText oldText = area ? area->clvAttributedContents() : storage_->attributedText();
    if (area) {
        // Before didChangeText hands the new contents to the area, as in replaceSelectionWith.
        area->checkTabsDeletingRange(range);
        area->checkOverlineDeletingRange(range);
    }
    storage_->replaceCharacters(range, QString());
    ++textChanges_;
    changeSelection({range.location, 0}, range.location);
    didChangeText(oldText);
}

// The box's height or the text's, whichever is greater. A line added to a box with room to spare
// leaves this value unchanged, so runDeletionCommand does not make that box taller.
double CLVEditTextView::coveredHeight()
{
    CLVTextArea *area = delegate();
    const double box = area ? area->hiddenBounds().size.height : frame_.size.height;
    return std::max(box, usedHeight());
}

// Wraps one editing command: it notes the bounds, covered height and selection, runs change with
// syncing held off, then adds the box's growth and the selection to the undo history. change has
// to raise textChanges_ when it edits, or this bookkeeping is skipped.
void CLVEditTextView::runDeletionCommand(const std::function<void()> &change)
{
    if (!storage_)
        return;
    // Comes first, so that the measures and the selection noted below do not belong to text still
    // being composed.
    unmarkText();
    CLVTextArea *area = delegate();
    const Rect boundsBefore = area ? area->hiddenBounds() : Rect{};
    const double heightBefore = coveredHeight();
    const CLVRange selectionBefore = selection_;
    const std::uint64_t changesBefore = textChanges_;
    {
        // The palettes wait until the change and its bookkeeping are done.
        DocumentControllerHost *controller = area ? area->graphicController() : nullptr;
        SyncHoldOffRole *holdOff = controller ? controller->asSyncHoldOffRole() : nullptr;
        if (holdOff)
            holdOff->pushWithUndoHoldOffSync(HoldOffLevel::Full);
        // The guard gives each push its pop even if change throws, and the enclosing block ends
        // the hold-off before the box is resized below.
        const auto pop = qScopeGuard([holdOff] {
            if (holdOff)
                holdOff->popWithUndoHoldOffSync();
        });
        change();
    }
    // A key that found nothing to delete leaves no empty step in the undo history.
    if (textChanges_ == changesBefore)
        return;
    // A new line makes the box taller as part of this step, so that undo makes it shorter again:
    // a box that grew by itself to take the line, and one that cannot grow by itself, by what
    // the text grew.
    if (area && area == delegate()) {
        // A box 20 high with text 18 high covers 20. If the text grows to 32 and the box stays, 32
        // is above both 20 and the box, so the box becomes 20 + 12 = 32. If the area has already
        // grown its box to 32, nothing is added and only the difference from boundsBefore is
        // recorded.
        Rect grown = area->hiddenBounds();
        const double heightAfter = coveredHeight();
        if (heightAfter > heightBefore + kEditHeightEpsilon && usedHeight() > grown.size.height + kEditHeightEpsilon)
            grown.size.height += heightAfter - heightBefore;
        if (grown != boundsBefore) {
            // The box goes back to its old bounds first, so that undoSetBoundsTextArea makes the
            // whole change from there, including what the box grew by itself.
            area->setBoundsTextArea(boundsBefore);
            area->undoSetBoundsTextArea(grown);
        }
    }
    setNeedsDisplay();
    // selection_ is by now the caret after the change, so undo goes back to the earlier selection
    // and redo to this caret.
    undoSetSelectedRange(selectionBefore, selection_);
    if (UndoManager *undo = undoManager())
        undo->setActionName(QString::fromLatin1(kDeleteTextActionName));
}

void CLVEditTextView::deleteBackward()
{
    runDeletionCommand([this] {
        if (selection_.length > 0) {
            deleteRange(selection_);
            return;
        }
        if (selection_.location <= 0)
            return;
        Index start = selection_.location - 1;
        // A character of two units before a caret at 3 has its second half at 2; start moves to 1
        // and {1, 2} is deleted whole.
        if (editIsLowSurrogateAt(storage_->string(), start))
            --start;
        deleteRange({start, selection_.location - start});
    });
}

void CLVEditTextView::deleteForward()
{
    runDeletionCommand([this] {
        if (selection_.length > 0) {
            deleteRange(selection_);
            return;
        }
        if (selection_.location >= storage_->length())
            return;
        Index end = selection_.location + 1;
        // end may equal the text's length here; the check then gives false and end stays.
        if (editIsLowSurrogateAt(storage_->string(), end))
            ++end;
        deleteRange({selection_.location, end - selection_.location});
    });
}

void CLVEditTextView::deleteToEndOfLine()
{
    runDeletionCommand([this] {
        if (selection_.length > 0) {
            deleteRange(selection_);
            return;
        }
        const Index caret = selection_.location;
        // In "ab\ncd" with the caret at 0 the line's end is 2, so {0, 2} goes; a second command
        // finds the end at the caret and deletes the separator, {0, 1}. At the end of the text the
        // length comes to 0 and deleteRange does nothing.
        const Index end = lineEndOf(caret);
        // At a line's end the separator goes, joining the next line.
        deleteRange({caret, end > caret ? end - caret : std::min<Index>(1, storage_->length() - caret)});
    });
}

void CLVEditTextView::deleteWordBackward()
{
    runDeletionCommand([this] {
        if (selection_.length > 0) {
            deleteRange(selection_);
            return;
        }
        const QString &text = storage_->string();
        const Index caret = std::min<Index>(selection_.location, text.size());
        Index start = caret;
        // First over what lies between the caret and the word, then over the word itself. In "foo
        // bar. " with the caret at 9, the first loop stops at 7 and the second at 4, so {4, 5} is
        // deleted and "foo " stays.
        while (start > 0 && !editIsWordCharacterAt(text, start - 1))
            --start;
        while (start > 0 && editIsWordCharacterAt(text, start - 1))
            --start;
        deleteRange({start, caret - start});
    });
}

void CLVEditTextView::insertParagraphSeparator()
{
    // A newline needs the same bookkeeping as a deletion: a box too small for the new line grows
    // within the same undo step, and the selection is recorded.
    runDeletionCommand([this] { insertText(QStringLiteral("\n")); });
}

void CLVEditTextView::didChangeText(const AttributedText &oldText)
{
    // The storage has already changed when this runs. Without an area the editor's own height and
    // display still follow. The action name set here gives way to the one runDeletionCommand sets
    // when it finishes.
    CLVTextArea *area = delegate();
    if (area) {
        area->swapOldTextContents(oldText, storage_->attributedText());
        if (UndoManager *undo = undoManager())
            undo->setActionName(QString::fromLatin1(kChangeTextActionName));
        area->textDidChange(*this);
    }
    checkViewHeight();
    setNeedsDisplay();
}

// Exchanges the text of the area and the editor together and registers the reverse call, so that
// undo and redo go on swapping the two contents.
void CLVEditTextView::swapWithUndoTextNewContents(const AttributedText &newContents, const AttributedText &oldContents,
                                                  CLVRange selection)
{
    CLVTextArea *area = delegate();
    if (!area)
        return;
    // Read before the new text moves it, as this is the selection the reverse call brings back.
    const CLVRange kept = selection_;
    area->setCLVContentsWithAttributedString(newContents);
    if (UndoManager *undo = undoManager()) {
        std::weak_ptr<int> alive = aliveToken_;
        undo->registerUndo(this, [this, alive, newContents, oldContents, kept] {
            if (!alive.expired())
                swapWithUndoTextNewContents(oldContents, newContents, kept);
        });
    }
    replaceAllText(newContents, selection);
    // replaceAllText clips the range to the text; this call turns one that did not fit into a
    // caret at the end.
    callSetSelectedRange(selection);
    // Asked for explicitly, because replaceAllText leaves an equal storage untouched.
    invalidateLayout();
    checkViewHeight();
}

// Records only the way back to oldRange and does not touch the current selection. When undone it
// registers itself with the ranges exchanged, which serves redo.
void CLVEditTextView::undoSetSelectedRange(CLVRange oldRange, CLVRange newRange)
{
    UndoManager *undo = undoManager();
    if (!undo)
        return;
    std::weak_ptr<int> alive = aliveToken_;
    // Weak, so that the undo history does not keep a removed area alive.
    std::weak_ptr<CLVTextArea> edited = delegate_;
    undo->registerUndo(this, [this, alive, edited, oldRange, newRange] {
        if (alive.expired())
            return;
        // A selection belongs to the text it was made in: none for another session's area.
        const std::shared_ptr<CLVTextArea> area = edited.lock();
        if (!area || area != delegate_.lock() || !storage_)
            return;
        // The range is put back by the timer rather than here, as it belongs to the text that the
        // whole undo step leaves. Applied while the text is still empty, {0, 3} would fail the
        // test in callSetSelectedRange and collapse to {0, 0}. A further undo within the delay
        // overwrites the range and restarts the timer, so the last one wins.
        sneakBackRange_ = oldRange;
        sneakBackTimer_.start();
        undoSetSelectedRange(newRange, oldRange);
    });
}

void CLVEditTextView::sneakBackSelection()
{
    // The area can go away without setDelegate being called, which would have stopped the timer,
    // so it is tested again.
    if (!storage_ || delegate_.expired())
        return;
    setNeedsDisplay();
    callSetSelectedRange(sneakBackRange_);
}

// --- caret blink ------------------------------------------------------------------------------------

void CLVEditTextView::setCaretBlinkInterval(int milliseconds)
{
    // An interval of 0 or less turns blinking off and leaves the caret lit.
    caretBlinkInterval_ = milliseconds;
    restartCaretBlink();
}

void CLVEditTextView::restartCaretBlink()
{
    if (!caretBlinkOn_) {
        caretBlinkOn_ = true;
        setNeedsDisplay();
    }
    // Starting a running timer begins a new interval, so the caret stays lit for a whole one after
    // each call. Without a storage there is no caret to blink.
    if (storage_ && caretBlinkInterval_ > 0)
        caretTimer_.start(caretBlinkInterval_);
    else
        caretTimer_.stop();
}

void CLVEditTextView::caretBlinkTick()
{
    if (!storage_) {
        caretTimer_.stop();
        caretBlinkOn_ = true;
        return;
    }
    // A selection shows no caret: nothing to turn off.
    if (selection_.length > 0) {
        // Left lit, so that the caret shows when the selection collapses again; the timer keeps
        // running meanwhile.
        caretBlinkOn_ = true;
        return;
    }
    caretBlinkOn_ = !caretBlinkOn_;
    setNeedsDisplay();
}

// --- caret movement ---------------------------------------------------------------------------------

void CLVEditTextView::moveLeft(bool extend)
{
    unmarkText();
    // The caret leaves its place: the editor is redrawn before it moves.
    setNeedsDisplay();
    // Without extending, a selection collapses to its start and the caret goes no further.
    if (!extend && selection_.length > 0) {
        moveCaretTo(selection_.location, false);
        return;
    }
    // The moving end is the one opposite the anchor. For {2, 3} with the anchor at 5 it is 2, and
    // a step left gives {1, 4}; with the anchor at 2 it is 5, and the same step gives {2, 2}. The
    // other move commands find it the same way.
    const Index caret = extend && anchor_ == selection_.end() ? selection_.location : selection_.end();
    const Index from = extend ? caret : selection_.location;
    Index to = std::max<Index>(0, from - 1);
    if (storage_ && editIsLowSurrogateAt(storage_->string(), to))
        --to;
    moveCaretTo(to, extend);
}

void CLVEditTextView::moveRight(bool extend)
{
    unmarkText();
    setNeedsDisplay();
    if (!extend && selection_.length > 0) {
        moveCaretTo(selection_.end(), false);
        return;
    }
    const Index caret = extend && anchor_ == selection_.end() ? selection_.location : selection_.end();
    Index to = caret + 1;
    // At the end of the text to is one past the length: the check gives false and moveCaretTo
    // clamps it back.
    if (storage_ && editIsLowSurrogateAt(storage_->string(), to))
        ++to;
    moveCaretTo(to, extend);
}

// The range of the laid-out line that holds index. A caret after the last character may have no
// line of its own index, so the character before it is asked instead. If that fails too, location
// is kNotFound, which lineStartOf takes as 0 and lineEndOf as the text's length.
CLVRange CLVEditTextView::lineRangeAt(Index index)
{
    CLVRange line;
    (void)layoutManager_->lineFragmentRectForGlyphAtIndex(index, &line);
    if (line.location == kNotFound && index > 0)
        (void)layoutManager_->lineFragmentRectForGlyphAtIndex(index - 1, &line);
    return line;
}

Index CLVEditTextView::lineStartOf(Index index)
{
    const CLVRange line = lineRangeAt(index);
    return line.location == kNotFound ? 0 : line.location;
}

Index CLVEditTextView::lineEndOf(Index index)
{
    const QString text = string();
    const CLVRange line = lineRangeAt(index);
    if (line.location == kNotFound)
        return text.size();
    Index end = std::min<Index>(line.end(), text.size());
    // Before the separator that ends the line, not after it.
    if (end > line.location) {
        // The first line of "ab\ncd" is {0, 3} and gives 2. A line that merely wraps ends in no
        // separator and keeps its full end.
        const QChar last = text[end - 1];
        if (last == u'\n' || last == u'\r' || last == QChar::LineSeparator || last == QChar::ParagraphSeparator)
            --end;
    }
    return end;
}

void CLVEditTextView::moveToBeginningOfLine(bool extend)
{
    unmarkText();
    setNeedsDisplay();
    const Index caret = extend && anchor_ == selection_.end() ? selection_.location : selection_.end();
    // Without extending, a selection that spans lines goes to the beginning of its first line.
    moveCaretTo(lineStartOf(extend ? caret : selection_.location), extend);
}

void CLVEditTextView::moveToEndOfLine(bool extend)
{
    unmarkText();
    setNeedsDisplay();
    const Index caret = extend && anchor_ == selection_.end() ? selection_.location : selection_.end();
    // Without extending, caret is the selection's end, so a selection that spans lines goes to the
    // end of its last line.
    moveCaretTo(lineEndOf(caret), extend);
}

void CLVEditTextView::moveToBeginningOfParagraph(bool extend)
{
    unmarkText();
    setNeedsDisplay();
    const QString text = string();
    const Index caret = extend && anchor_ == selection_.end() ? selection_.location : selection_.end();
    Index index = std::min<Index>(extend ? caret : selection_.location, text.size());
    // Looks at the character before index, so a caret already at the beginning stays: in "ab\ncd",
    // 4 goes to 3 and 3 stays.
    while (index > 0 && !editIsParagraphSeparator(text[index - 1]))
        --index;
    moveCaretTo(index, extend);
}

void CLVEditTextView::moveToEndOfParagraph(bool extend)
{
    unmarkText();
    setNeedsDisplay();
    const QString text = string();
    const Index caret = extend && anchor_ == selection_.end() ? selection_.location : selection_.end();
    Index index = std::min<Index>(caret, text.size());
    // Looks at the character after the caret and stops before the separator: in "ab\ncd", 0 goes
    // to 2 and 2 stays.
    while (index < text.size() && !editIsParagraphSeparator(text[index]))
        ++index;
    moveCaretTo(index, extend);
}

void CLVEditTextView::transpose()
{
    unmarkText();
    setNeedsDisplay();
    if (!storage_ || selection_.length > 0)
        return;
    const QString &text = storage_->string();
    Index caret = selection_.location;
    // At the end of the text or of a line, the two characters before the caret.
    if (caret >= text.size() || editIsParagraphSeparator(text[caret]) || text[caret] == QChar::LineSeparator)
        --caret;
    // Covers a caret with no character before it; in an empty text caret has become -1 by now.
    if (caret < 1 || caret >= text.size())
        return;
    const QChar before = text[caret - 1];
    const QChar after = text[caret];
    // Halves of a character, or line ends, do not change places.
    if (before.isSurrogate() || after.isSurrogate() || editIsParagraphSeparator(before) || before == QChar::LineSeparator
        || editIsParagraphSeparator(after) || after == QChar::LineSeparator)
        return;
    // In "abc" a caret at 1 gives "bac" and ends at 2; a caret at the end, 3, steps back to 2,
    // gives "acb" and ends at 3. Each character takes its own attributes along.
    AttributedText swapped{QString(after) + before, {}};
    swapped.runs.push_back({0, 1, storage_->attributesAtIndex(caret)});
    swapped.runs.push_back({1, 1, storage_->attributesAtIndex(caret - 1)});
    // Called directly rather than through ourInsertText, so that no accent, substitution or
    // spelling rule acts on the swapped characters.
    replaceSelectionWith(swapped, {caret - 1, 2});
}

// Finds the index one line above (direction below 0) or below by probing a point at the caret's
// horizontal position.
Index CLVEditTextView::verticalNeighbour(Index index, int direction)
{
    // caretRect works from selection_, so the index is put there for the call and the selection
    // restored after it. The field is set directly, so no observer runs and the blink does not
    // restart.
    const Rect caret = [&] {
        const CLVRange saved = selection_;
        selection_ = {index, 0};
        const Rect rect = caretRect();
        selection_ = saved;
        return rect;
    }();
    // Half a caret height beyond the line lands inside its neighbour: a caret from 40 to 56 probes
    // 32 going up and 64 going down. Going up past the frame's top gives the start of the text.
    const double y = direction < 0 ? caret.minY() - caret.size.height / 2 : caret.maxY() + caret.size.height / 2;
    if (direction < 0 && y < frame_.origin.y)
        return 0;
    const Index found = characterIndexForPoint({caret.origin.x, y});
    // Below the last line the probe finds nothing further on, so the caret goes to the end of the
    // text instead of staying put.
    if (direction > 0 && found <= index && lineEndOf(index) >= string().size())
        return string().size();
    return found;
}

void CLVEditTextView::moveUp(bool extend)
{
    unmarkText();
    setNeedsDisplay();
    const Index caret = extend && anchor_ == selection_.end() ? selection_.location : selection_.end();
    // Without extending, the move starts from the selection's beginning; moveDown starts from its
    // end.
    moveCaretTo(verticalNeighbour(extend ? caret : selection_.location, -1), extend);
}

void CLVEditTextView::moveDown(bool extend)
{
    unmarkText();
    setNeedsDisplay();
    const Index caret = extend && anchor_ == selection_.end() ? selection_.location : selection_.end();
    moveCaretTo(verticalNeighbour(caret, 1), extend);
}

} // namespace velloran
