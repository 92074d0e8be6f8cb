// What reaches the field editor from outside: keys as the canvas's event adapter gives them,
// mouse presses and drags, input-method compositions, the clipboard and the context menu.
#include "text/editing/CLVEditTextView.h"

#include "foundation/LocalizedStrings.h"
#include "platform/EventTracking.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "text/editing/EditRichText.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QRectF>

#include <algorithm>
#include <map>

namespace velloran {

namespace {

// The characters of keys as the canvas's event adapter gives them.
constexpr char16_t kEditUpKey = 0xF700;
constexpr char16_t kEditDownKey = 0xF701;
constexpr char16_t kEditLeftKey = 0xF702;
constexpr char16_t kEditRightKey = 0xF703;
constexpr char16_t kEditHomeKey = 0xF729;
constexpr char16_t kEditEndKey = 0xF72B;
constexpr char16_t kEditForwardDeleteKey = 0xF728;
// Backspace can arrive as 127 or as 8, and keyDown handles both alike.
constexpr char16_t kEditBackspaceKey = 127;
constexpr char16_t kEditBackspaceControlKey = 8;
constexpr char16_t kEditReturnKey = 13;
constexpr char16_t kEditEnterKey = 3;
constexpr char16_t kEditTabKey = 9;
constexpr char kEditPlainTextType[] = "text/plain";

// The apostrophe and underscore count as parts of a word, so a double click takes "don't" whole,
// while a hyphen ends the word.
bool editIsWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'\'';
}

} // namespace

// True means the key was used up here; false leaves it to the caller. Keys are tried in order:
// command combinations that differ from the plain key, then plain editing keys, then command
// letters, and last of all text to insert.
bool CLVEditTextView::keyDown(const QString &characters, std::uint64_t modifierFlags)
{
    if (characters.isEmpty() || !storage_)
        return false;
    const bool shift = (modifierFlags & kShiftKeyModifierFlag) != 0;
    const bool command = (modifierFlags & (kCommandKeyModifierFlag | kControlKeyModifierFlag)) != 0;
    // The first character alone decides which key this is; the whole string matters only when it
    // is inserted at the end.
    const char16_t key = characters.front().unicode();
    // Line and word keys of the desktop's text fields: Ctrl with the arrows, Backspace and K.
    if (command) {
        switch (key) {
        case kEditUpKey:
            moveToBeginningOfParagraph(shift);
            return true;
        case kEditDownKey:
            moveToEndOfParagraph(shift);
            return true;
        case kEditBackspaceKey:
        case kEditBackspaceControlKey:
            deleteWordBackward();
            return true;
        // Other keys go on to the plain switch below, so Home with Control held still moves to the
        // start of the line.
        default:
            break;
        }
    }
    switch (key) {
    case kEditLeftKey:
        moveLeft(shift);
        return true;
    case kEditRightKey:
        moveRight(shift);
        return true;
    case kEditUpKey:
        moveUp(shift);
        return true;
    case kEditDownKey:
        moveDown(shift);
        return true;
    case kEditHomeKey:
        moveToBeginningOfLine(shift);
        return true;
    case kEditEndKey:
        moveToEndOfLine(shift);
        return true;
    case kEditBackspaceKey:
    case kEditBackspaceControlKey:
        deleteBackward();
        return true;
    case kEditForwardDeleteKey:
        deleteForward();
        return true;
    case kEditReturnKey:
    case kEditEnterKey:
        if (shift)
            insertLineBreak();
        else
            insertParagraphSeparator();
        return true;
    case kEditTabKey:
        insertTab();
        return true;
    default:
        break;
    }
    if (command) {
        // Lower case is compared because Shift may make the letter a capital, as in Shift with Z
        // for redo.
        const QChar letter = characters.front().toLower();
        if (letter == u'a') {
            selectAll();
            return true;
        }
        if (letter == u'c') {
            copy();
            return true;
        }
        if (letter == u'x') {
            cut();
            return true;
        }
        if (letter == u'v') {
            paste();
            return true;
        }
        if (letter == u'k') {
            deleteToEndOfLine();
            return true;
        }
        if (letter == u't' && shift) {
            transpose();
            return true;
        }
        if (letter == u'z') {
            // The document's undo manager holds every change of the text.
            if (UndoManager *undo = undoManager())
                shift ? undo->redo() : undo->undo();
            return true;
        }
        // An unknown command letter is refused here, or it would run on to insertText and be typed
        // into the text.
        return false;
    }
    // Codes in the function-key range that have no case above, such as 0xF704, are not text and
    // must not be inserted.
    if (characters.front().unicode() >= 0xF700 && characters.front().unicode() <= 0xF8FF)
        return false;
    // Control characters such as Escape, 27, stop here too.
    if (!characters.front().isPrint() && characters.front() != u' ')
        return false;
    insertText(characters, shift);
    return true;
}

// --- mouse ------------------------------------------------------------------------------------------

Index CLVEditTextView::characterIndexForPoint(Point point)
{
    if (!storage_ || storage_->length() == 0)
        return 0;
    // The layout reports how far across the glyph the point lies, and past the middle the caret
    // goes after it: glyph 4 with fraction 0.7 gives 5, with 0.5 gives 4.
    double fraction = 0;
    const Point local{point.x - frame_.origin.x, point.y - frame_.origin.y};
    const Index glyph = layoutManager_->glyphIndexForPoint(local, *container_, &fraction);
    // A point that hits no glyph puts the caret at the end of the text.
    if (glyph == kNotFound)
        return storage_->length();
    // The glyph index is used as a string index without conversion, so this relies on the layout
    // numbering one glyph for each UTF-16 unit.
    const QChar c = storage_->string()[glyph];
    const bool separator = c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    // The caret goes before a line's separator, never after it on the same line.
    if (separator)
        return glyph;
    return std::min<Index>(glyph + (fraction > 0.5 ? 1 : 0), storage_->length());
}

void CLVEditTextView::mouseDown(Point point, bool extend, int clickCount)
{
    // Dropping the composition shortens the text, so it has to happen before the point is turned
    // into an index.
    unmarkText();
    const Index index = characterIndexForPoint(point);
    if (clickCount == 2 && storage_ && storage_->length() > 0) {
        const QString &text = storage_->string();
        // A click past the end gives an index equal to the length, which is no character; the last
        // one is taken instead.
        Index start = std::min<Index>(index, text.size() - 1);
        // A click just behind a word still means that word. In "hello world" index 5 is the space,
        // so start steps back to 4, the loops then widen it to 0 and 5, and "hello" is selected.
        // Between two characters that belong to no word the result is an empty selection.
        if (!editIsWordCharacter(text[start]) && start > 0 && editIsWordCharacter(text[start - 1]))
            --start;
        Index end = start;
        while (start > 0 && editIsWordCharacter(text[start - 1]))
            --start;
        while (end < text.size() && editIsWordCharacter(text[end]))
            ++end;
        changeSelection({start, std::max<Index>(end - start, 0)}, start);
        return;
    }
    moveCaretTo(index, extend);
}

// Extending keeps the anchor that the press set, so the selection grows and shrinks around it as
// the mouse moves.
void CLVEditTextView::mouseDragged(Point point)
{
    moveCaretTo(characterIndexForPoint(point), true);
}

// --- input methods --------------------------------------------------------------------------------

void CLVEditTextView::setMarkedText(const QString &text)
{
    if (!storage_)
        return;
    // Each update of a composition replaces the one before it; only the first replaces the
    // selection. With the caret at 5, "n" marks {5, 1}, and "ni" then replaces that and marks {5,
    // 2} with the caret at 7.
    const CLVRange replaced = hasMarkedText() ? markedRange_ : selection_;
    storage_->replaceCharactersWithAttributedText(replaced, plainAttributedText(text));
    markedRange_ = {replaced.location, text.size()};
    // The composition is shown, not stored: the area's text does not hold it.
    changeSelection({replaced.location + text.size(), 0}, replaced.location + text.size());
    setNeedsDisplay();
}

// This removes the composed characters instead of keeping them. Text that is to stay must come in
// again through insertText, as inputMethodEvent does with the commit string.
void CLVEditTextView::unmarkText()
{
    if (!hasMarkedText() || !storage_)
        return;
    const CLVRange marked = markedRange_;
    // The range is cleared before the storage changes, so that nothing run by the change finds a
    // marked range over characters that are gone.
    markedRange_ = {};
    storage_->replaceCharacters(marked, QString());
    changeSelection({marked.location, 0}, marked.location);
    setNeedsDisplay();
}

// Tells whether the typed letter should take the place of the character before the caret; the
// replacing is left to the caller. With "cafe", the caret at 4 and U+00E9 typed, the character at
// 3 is "e", whose list holds U+00E9, so the answer is true.
bool accentReplacesPreviousCharacter(const QString &text, CLVRange selection, QChar typed)
{
    // The location must be from 1 to the text's size, since the character at location - 1 is read
    // below.
    if (text.isEmpty() || selection.length != 0 || selection.location < 1 || selection.location > text.size())
        return false;
    // For each character before the caret, the accented letters that replace it.
    static const std::map<char16_t, QString> kAccentChoices{
        {0x00B4, QStringLiteral("\u00e1\u00e9\u00ed\u00f3\u00fa\u00c1\u00c9\u00cd\u00d3\u00da")},
        {0x00A8, QStringLiteral("\u00e4\u00eb\u00ef\u00f6\u00fc\u00ff\u00c4\u00cb\u00cf\u00d6\u00dc\u0178")},
        {0x0060, QStringLiteral("\u00e0\u00e8\u00ec\u00f2\u00f9\u00c0\u00c8\u00cc\u00d2\u00d9")},
        {0x02C6, QStringLiteral("\u00e2\u00ea\u00ee\u00f4\u00fb\u00c2\u00ca\u00ce\u00d4\u00db")},
        {0x02DC, QStringLiteral("\u00f1\u00e3\u00f5\u00c3\u00d1\u00d5")},
        {u'A', QStringLiteral("\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c6\u0100")},
        {u'C', QStringLiteral("\u00c7\u0106\u010c")},
        {u'E', QStringLiteral("\u00c8\u00c9\u00ca\u00cb\u0112\u0116\u0118")},
        {u'I', QStringLiteral("\u00cc\u00cd\u00ce\u00cf\u012a\u012e")},
        {u'L', QStringLiteral("\u0141")},
        {u'N', QStringLiteral("\u00d1\u0143")},
        {u'O', QStringLiteral("\u00d2\u00d3\u00d4\u00d5\u00d6\u00d8\u014c\u0152")},
        {u'S', QStringLiteral("\u015a\u0160")},
        {u'U', QStringLiteral("\u00d9\u00da\u00db\u00dc\u016a")},
        {u'Y', QStringLiteral("\u0178")},
        {u'Z', QStringLiteral("\u0179\u017b\u017d")},
        {u'a', QStringLiteral("\u00e0\u00e1\u00e2\u00e3\u00e4\u00e5\u00e6\u0101")},
        {u'c', QStringLiteral("\u00e7\u0107\u010d")},
        {u'e', QStringLiteral("\u00e8\u00e9\u00ea\u00eb\u0113\u0117\u0119")},
        {u'i', QStringLiteral("\u00ec\u00ed\u00ee\u00ef\u012b\u012f")},
        {u'l', QStringLiteral("\u0142")},
        {u'n', QStringLiteral("\u00f1\u0144")},
        {u'o', QStringLiteral("\u00f2\u00f3\u00f4\u00f5\u00f6\u00f8\u014d\u0153")},
        {u's', QStringLiteral("\u00df\u015b\u0161")},
        {u'u', QStringLiteral("\u00f9\u00fa\u00fb\u00fc\u016b")},
        {u'y', QStringLiteral("\u00ff")},
        {u'z', QStringLiteral("\u017a\u017c\u017e")},
    };
    // The lookup keeps case: "e" lists only small letters, so a capital accented E typed after it
    // is inserted as a letter of its own.
    const auto choices = kAccentChoices.find(text[selection.location - 1].unicode());
    return choices != kAccentChoices.end() && choices->second.contains(typed);
}

// Spots a space or a full stop with a space that arrives when the text already ends in a space. It
// applies only with the caret at the very end and nothing selected.
bool fullStopAfterWord(const QString &text, CLVRange selection, const QString &typed)
{
    if (selection.length != 0 || selection.location != text.size() || text.size() < 2 || !text.endsWith(QLatin1Char(' ')))
        return false;
    if (typed == QStringLiteral(". "))
        return true;
    // A second space counts only straight after a letter or digit: "Hi " gives true, while "Hi. "
    // and "Hi" with two spaces give false.
    return typed == QStringLiteral(" ") && text[text.size() - 2].isLetterOrNumber();
}

void CLVEditTextView::inputMethodEvent(const QInputMethodEvent &event)
{
    if (!storage_)
        return;
    // The order matters because one event may carry both strings. The old composition goes first,
    // the committed text takes its place, and the new composition then starts at the caret behind
    // it.
    unmarkText();
    if (!event.commitString().isEmpty())
        insertText(event.commitString());
    if (!event.preeditString().isEmpty())
        setMarkedText(event.preeditString());
}

// Answers the input method about the caret and the text near it. The positions are indices into
// the string returned as surrounding text, so these cases must keep using the same text.
QVariant CLVEditTextView::inputMethodQuery(int query)
{
    switch (static_cast<Qt::InputMethodQuery>(query)) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle: {
        const Rect caret = caretRect();
        return QRectF(caret.origin.x, caret.origin.y, caret.size.width, caret.size.height);
    }
    case Qt::ImSurroundingText:
        return string();
    case Qt::ImCursorPosition:
        // The cursor is the moving end of the selection, chosen as in caretRect, and the anchor is
        // the other one.
        return static_cast<int>(anchor_ == selection_.end() ? selection_.location : selection_.end());
    case Qt::ImAnchorPosition:
        return static_cast<int>(anchor_);
    case Qt::ImCurrentSelection:
        return string().mid(selection_.location, selection_.length);
    default:
        // An invalid QVariant tells Qt that there is no answer for the query.
        return {};
    }
}

// --- clipboard --------------------------------------------------------------------------------------

std::unique_ptr<QMimeData> CLVEditTextView::copyMimeData() const
{
    auto data = std::make_unique<QMimeData>();
    bool any = false;
    const QString text = string();
    // The end is checked against the text so that a selection reaching past it is not used to cut
    // the substring.
    if (selection_.length > 0 && selection_.end() <= text.size()) {
        data->setData(QString::fromLatin1(kEditPlainTextType), text.mid(selection_.location, selection_.length).toUtf8());
        data->setData(QString::fromLatin1(kEditRichTextMimeType),
                      richTextHtmlFromAttributedText(attributedSubstring(storage_->attributedText(), selection_)).toUtf8());
        any = true;
    }
    // The area is asked for tab and paragraph data even when nothing is selected, so a bare caret
    // can still yield something to copy.
    if (CLVTextArea *area = delegate(); area && area->hasTextTarget()) {
        if (const std::optional<QByteArray> tabs = area->tabsDataForRange(selection_)) {
            data->setData(QString::fromLatin1(kTabsPasteboardType), *tabs);
            any = true;
        }
        if (const std::optional<QByteArray> paragraph = area->paragraphDataForRange(selection_)) {
            data->setData(QString::fromLatin1(kParagraphPasteboardType), *paragraph);
            any = true;
        }
    }
    // Null stands for nothing to offer, and copy then leaves the clipboard as it was.
    return any ? std::move(data) : nullptr;
}

void CLVEditTextView::copy()
{
    // QClipboard takes ownership of the data it is given, hence the release; without a clipboard
    // the unique_ptr deletes it.
    if (std::unique_ptr<QMimeData> data = copyMimeData())
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setMimeData(data.release());
    checkViewHeight();
}

void CLVEditTextView::cut()
{
    // deleteBackward is also what the Backspace key calls, so cutting without a selection must
    // stop before it.
    if (selection_.length == 0)
        return;
    copy();
    deleteBackward();
}

bool CLVEditTextView::validRequestorForSendType(const QString &sendType, const QString &returnType) const
{
    const auto serviceType = [](const QString &type) {
        return type == QLatin1String(kEditPlainTextType) || type == QLatin1String(kEditRichTextMimeType);
    };
    // A send type needs selected text to send. The return type is looked at only when no send type
    // is given.
    if (!sendType.isEmpty())
        return serviceType(sendType) && selection_.length > 0;
    return serviceType(returnType);
}

// Writes one format only, plain text before rich text when both are asked for, and returns true if
// data was set.
bool CLVEditTextView::writeSelectionToPasteboard(QMimeData &data, const QStringList &types) const
{
    if (!storage_ || selection_.length == 0 || selection_.end() > storage_->length())
        return false;
    if (types.contains(QLatin1String(kEditPlainTextType))) {
        const QString selected = string().mid(selection_.location, selection_.length);
        if (selected.isEmpty())
            return false;
        data.setData(QString::fromLatin1(kEditPlainTextType), selected.toUtf8());
        return true;
    }
    if (types.contains(QLatin1String(kEditRichTextMimeType))) {
        data.setData(QString::fromLatin1(kEditRichTextMimeType),
                     richTextHtmlFromAttributedText(attributedSubstring(storage_->attributedText(), selection_)).toUtf8());
        return true;
    }
    return false;
}

bool CLVEditTextView::readSelectionFromPasteboard(const QMimeData &data)
{
    CLVTextArea *area = delegate();
    if (!storage_ || !area)
        return false;
    std::optional<AttributedText> replacement;
    // Rich text wins over plain text when both are there. The attributes at the insertion point
    // fill in whatever the markup leaves open.
    if (data.hasFormat(QLatin1String(kEditRichTextMimeType)))
        replacement = attributedTextFromRichTextHtml(QString::fromUtf8(data.data(QLatin1String(kEditRichTextMimeType))),
                                                     insertionAttributes());
    else if (data.hasFormat(QLatin1String(kEditPlainTextType)))
        replacement = plainAttributedText(QString::fromUtf8(data.data(QLatin1String(kEditPlainTextType))).remove(QChar(0)));
    if (!replacement)
        return false;
    const AttributedText old = storage_->attributedText();
    const CLVRange selection = rangeClippedTo(selection_, old.text.size());
    // The replacement is made in a scratch storage, so the live text is untouched until the whole
    // new contents are swapped in along with the old ones for undo.
    TextStorage changed(old);
    changed.replaceCharactersWithAttributedText(selection, *replacement);
    swapWithUndoTextNewContents(changed.attributedText(), old, selection);
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(kDeleteTextActionName)));
    return true;
}

void CLVEditTextView::paste()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr)
        pasteMimeData(*data);
}

void CLVEditTextView::pasteMimeData(const QMimeData &data)
{
    if (!storage_)
        return;
    std::optional<AttributedText> pasted;
    if (data.hasHtml()) {
        AttributedText rich = attributedTextFromRichTextHtml(data.html(), insertionAttributes());
        // Markup that yields no text leaves pasted unset, and the plain text of the same data is
        // tried next.
        if (!rich.text.isEmpty()) {
            // Text its own fonts cannot show keeps those fonts: it goes in as typed text does.
            if (!richTextFontsCoverCharacters(rich)) {
                ourInsertText(rich);
                return;
            }
            pasted = std::move(rich);
        }
    }
    if (!pasted && data.hasText()) {
        QString text = data.text();
        text.remove(QChar(u'\0'));
        if (!text.isEmpty())
            pasted = plainAttributedText(text);
    }
    if (!pasted)
        return;
    // Taking out a composition moves the selection, so it comes before oldSelection is read and
    // before the replacement.
    unmarkText();
    const CLVRange oldSelection = selection_;
    replaceSelectionWith(*pasted, selection_);
    // By now selection_ is the one left by the replacement, so undo gets the selections from
    // before and after the paste.
    undoSetSelectedRange(oldSelection, selection_);
    if (UndoManager *undo = undoManager())
        undo->setActionName(QString::fromLatin1(kPasteTextActionName));
}

// The enabled states are worked out once, when the menu is built, so build a new one each time it
// is shown. The actions hold this editor's pointer and must not run after it is gone.
std::vector<EditTextMenuItem> CLVEditTextView::defaultMenu()
{
    const bool selected = selection_.length > 0;
    std::vector<EditTextMenuItem> items;
    items.push_back({QStringLiteral("Cut"), [this] { cut(); }, false, selected});
    items.push_back({QStringLiteral("Copy"), [this] { copy(); }, false, selected});
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    items.push_back({QStringLiteral("Paste"), [this] { paste(); }, false, data && (data->hasText() || data->hasHtml())});
    items.push_back(EditTextMenuItem::makeSeparator());
    items.push_back({QStringLiteral("Select All"), [this] { selectAll(); }, false, storage_ && storage_->length() > 0});
    return items;
}

} // namespace velloran
