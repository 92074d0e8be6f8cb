// Characters placed by their code: the details drawer's change and insert, the character menu's
// insert, and the selection kept across the canvas's content swaps while editing in place.
#include "text/area/CLVTextArea.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/UndoManager.h"
#include "text/TextServices.h"
#include "text/area/TextEditingHost.h"
#include "text/editing/CLVEditTextView.h"
#include "text/layout/TextStorage.h"

namespace velloran {

namespace {

// These names are also the keys that nameCodePointStep looks up for the localized action name.
constexpr char kChangeUnicodeActionName[] = "Change Unicode Character";
constexpr char kDeleteUnicodeActionName[] = "Delete Unicode Character";
constexpr char kInsertUnicodeActionName[] = "Insert Unicode Character";

// A code that can stand in a text: a Unicode scalar value other than NUL (which the contents
// drop, so its undo would remove a neighbour).
bool isPlaceableCode(std::uint32_t code)
{
    // The surrogates from D800 to DFFF are halves of a pair and no characters by themselves, and
    // 10FFFF is the last code Unicode has.
    return code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

QString stringOfCode(std::uint32_t code)
{
    // A code above FFFF becomes two units in a QString, so callers take the length from the result
    // and do not assume 1.
    const char32_t character = code;
    return QString::fromUcs4(&character, 1);
}

// The character at the offset: its code and how many units it takes (a surrogate pair is one).
std::pair<std::uint32_t, Index> characterAt(const QString &text, Index offset)
{
    const QChar unit = text.at(offset);
    if (unit.isHighSurrogate() && offset + 1 < text.size() && text.at(offset + 1).isLowSurrogate())
        return {QChar::surrogateToUcs4(unit, text.at(offset + 1)), 2};
    return {unit.unicode(), 1};
}

// Returns a host only if it is editing this very area. Otherwise a change to one area could
// overwrite the field editor's text while another is being edited.
TextEditingHost *editingHostOf(const CLVTextArea &area)
{
    if (!area.graphicDocument())
        return nullptr;
    TextEditingHost *host = textEditingHost(area.graphicView());
    return host && host->textEditingGraphic() == &area ? host : nullptr;
}

void nameCodePointStep(const CLVTextArea &area, const char *name)
{
    if (CLVDocument *document = area.graphicDocument())
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

} // namespace

// Reads hexadecimal digits, with or without a prefix. In "0x1F600" the 0 and the x are skipped and
// the rest builds 1, 1F, 1F6 and so on up to 1F600. Dropping leading zeros loses nothing, as they
// add no value. An empty text or one of zeros alone gives 0, which isPlaceableCode then refuses.
std::uint32_t CLVTextArea::parseNewUnicodeString(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    qsizetype at = 0;
    while (at < bytes.size() && (bytes[at] == '0' || bytes[at] == 'X' || bytes[at] == 'x'))
        ++at;
    std::uint32_t value = 0;
    for (; at < bytes.size(); ++at) {
        const char c = bytes[at];
        std::uint32_t digit = 0;
        if (c >= '1' && c <= '9')
            digit = std::uint32_t(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = std::uint32_t(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digit = std::uint32_t(c - 'a' + 10);
        // Each further character moves the value up by one hexadecimal place. One that matches no
        // branch above, including a 0 inside the number, adds nothing but its place: "104" gives
        // 1, 10 and 104.
        value = (value << 4) + digit;
    }
    return value;
}

bool CLVTextArea::changeCharacterWithIndex(Index index, const QString &code,
                                           const std::shared_ptr<const TextRunAttributes> &attributes)
{
    return changeCharacterWithIndex(index, parseNewUnicodeString(code), attributes);
}

bool CLVTextArea::changeCharacterWithIndex(Index index, std::uint32_t code,
                                           const std::shared_ptr<const TextRunAttributes> &attributes)
{
    // The attributes only have to be present; they are not applied, because
    // changeCharacterAtOffset keeps those of the character it replaces.
    if (!attributes || index < 0 || index >= contents_.text.size())
        return false;
    return changeCharacterAtOffset(index, code, characterAt(contents_.text, index).first);
}

bool CLVTextArea::insertCharacterWithIndex(Index index, const QString &code,
                                           const std::shared_ptr<const TextRunAttributes> &attributes)
{
    return insertCharacterWithIndex(index, parseNewUnicodeString(code), attributes);
}

bool CLVTextArea::insertCharacterWithIndex(Index index, std::uint32_t code,
                                           const std::shared_ptr<const TextRunAttributes> &attributes)
{
    return insertCharacterAtOffset(index, code, attributes);
}

// Replaces one whole character, which may change the text's length: putting 41 in place of 1F600
// makes it one unit shorter. An offset outside the text fails silently, while a code that cannot
// be placed beeps. Both checks come before any change, so a false result means the contents and
// the undo stack are untouched.
bool CLVTextArea::changeCharacterAtOffset(Index offset, std::uint32_t newChar, std::uint32_t oldChar)
{
    if (offset < 0 || offset >= contents_.text.size())
        return false;
    if (!isPlaceableCode(newChar)) {
        textServicesOf(*this).beep();
        return false;
    }
    const auto [present, units] = characterAt(contents_.text, offset);
    (void)oldChar; // the character there is what the undo puts back
    const QString replacement = stringOfCode(newChar);
    TextStorage changed(contents_);
    // Read before the replacement, while the old character is still there to give its attributes.
    const std::shared_ptr<const TextRunAttributes> kept = changed.attributesAtIndex(offset);
    AttributedText piece{replacement, {{0, replacement.size(), kept}}};
    changed.replaceCharactersWithAttributedText({offset, units}, piece);
    if (CLVDocument *document = graphicDocument()) {
        std::weak_ptr<CLVGraphic> weak = weak_from_this();
        // The step needs only the offset and the two codes, since the number of units to replace
        // is read from the text again when it runs. Running it registers the opposite change,
        // which serves as the redo.
        documentContextOf(document)->undoManager().registerUndo(this, [weak, offset, newChar, present = present] {
            if (const auto graphic = weak.lock())
                static_cast<CLVTextArea &>(*graphic).changeCharacterAtOffset(offset, present, newChar);
        });
    }
    setCLVContents(changed.attributedText());
    // The field editor holds its own text while editing in place, so it has to be given the new
    // contents as well. The selection covers the new character in one or two units.
    if (TextEditingHost *host = editingHostOf(*this))
        host->setFieldEditorText(contents_, {offset, replacement.size()});
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
    nameCodePointStep(*this, kChangeUnicodeActionName);
    return true;
}

// The counterpart of insertCharacterAtOffset: each registers the other as its undo step. The
// removed code and its attributes are read before the replacement, since nothing else keeps them
// for the way back.
bool CLVTextArea::deleteCharacterAtOffset(Index offset)
{
    if (offset < 0 || offset >= contents_.text.size())
        return false;
    const auto [removed, units] = characterAt(contents_.text, offset);
    TextStorage changed(contents_);
    const std::shared_ptr<const TextRunAttributes> attributes = changed.attributesAtIndex(offset);
    changed.replaceCharacters({offset, units}, QString());
    if (CLVDocument *document = graphicDocument()) {
        std::weak_ptr<CLVGraphic> weak = weak_from_this();
        documentContextOf(document)->undoManager().registerUndo(this, [weak, offset, removed = removed, attributes] {
            if (const auto graphic = weak.lock())
                static_cast<CLVTextArea &>(*graphic).insertCharacterAtOffset(offset, removed, attributes);
        });
    }
    setCLVContents(changed.attributedText());
    // The caret goes to where the character was, fitted to the shortened text.
    if (TextEditingHost *host = editingHostOf(*this))
        host->setFieldEditorText(contents_, fieldEditorSelectionForLength({offset, 0}, contents_.text.size()));
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
    nameCodePointStep(*this, kDeleteUnicodeActionName);
    return true;
}

bool CLVTextArea::insertCharacterAtOffset(Index offset, std::uint32_t code,
                                          const std::shared_ptr<const TextRunAttributes> &attributes)
{
    // Unlike change and delete, an offset equal to the length is allowed here and appends the
    // character.
    if (offset < 0 || offset > contents_.text.size())
        return false;
    if (!isPlaceableCode(code)) {
        textServicesOf(*this).beep();
        return false;
    }
    const QString inserted = stringOfCode(code);
    TextStorage changed(contents_);
    // The piece is one run over all units of the character. Without given attributes it takes the
    // area's base ones, so the run never has none.
    AttributedText piece{inserted, {{0, inserted.size(), attributes ? attributes : baseTextAttributes()}}};
    changed.replaceCharactersWithAttributedText({offset, 0}, piece);
    if (CLVDocument *document = graphicDocument()) {
        std::weak_ptr<CLVGraphic> weak = weak_from_this();
        documentContextOf(document)->undoManager().registerUndo(this, [weak, offset] {
            if (const auto graphic = weak.lock())
                static_cast<CLVTextArea &>(*graphic).deleteCharacterAtOffset(offset);
        });
    }
    setCLVContents(changed.attributedText());
    if (TextEditingHost *host = editingHostOf(*this))
        host->setFieldEditorText(contents_, {offset, inserted.size()});
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
    nameCodePointStep(*this, kInsertUnicodeActionName);
    return true;
}

// To be paired with restoreEditingSelectRange around a swap of the contents. When this area is not
// being edited it returns kNotFound, which the restoring call takes as nothing to do.
CLVRange CLVTextArea::recordEditingSelectRange() const
{
    const TextEditingHost *host = editingHostOf(*this);
    if (!host)
        return {kNotFound, 0};
    return fieldEditorSelectionForLength(host->fieldEditorSelection(), contents_.text.size());
}

void CLVTextArea::restoreEditingSelectRange(CLVRange range)
{
    TextEditingHost *host = editingHostOf(*this);
    if (!host || range.location == kNotFound)
        return;
    // Clipped against the contents as they are now, because the text may have become shorter since
    // the range was recorded.
    const CLVRange clipped = fieldEditorSelectionForLength(range, contents_.text.size());
    if (CLVEditTextView *editor = host->fieldEditor())
        editor->callSetSelectedRange(clipped);
    else
        host->setFieldEditorText(contents_, clipped);
}

} // namespace velloran
