/*
 * Applies attribute and case commands to the text of the in-place editor. A selection is worked on
 * in a scratch copy of the storage: changeSelectedRuns edits the copy run by run,
 * swapWithUndoTextNewContents then puts the result in place with the old text kept for undo, and
 * the step is named last. With an empty selection the attribute commands change what is typed next
 * instead, mostly through changeTypingAttributes. Case changes build their own copy, since they
 * replace characters, and kerning is handed to the area. No command here writes to storage_
 * directly, so the editor and the area change together.
 */
#include "text/editing/CLVEditTextView.h"

#include "foundation/LocalizedStrings.h"
#include "platform/UndoManager.h"
#include "text/TextServices.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeAlerts.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/attributes/TextFontManager.h"
#include "text/attributes/TextFontRangeEdits.h"
#include "text/fonts/SymbolFontMapping.h"
#include "text/fonts/TextFontCoverage.h"
#include "text/layout/TextStorage.h"

#include <cmath>

namespace velloran {

namespace {

// Points taken off when text is scripted and given back by unscript. Both directions share this
// value, so 12 point text goes to 10 and returns to 12.
constexpr double kScriptFontStep = 2;
constexpr double kBaselineStep = 1;
// A baseline offset this close to 0 is no offset.
constexpr double kBaselineNoOffset = 0.2;
constexpr char kChangeSelectedTextFontActionName[] = "Change Selected Text Font";

} // namespace

// Returns false with nothing changed or registered when there is no storage, no delegate or no run
// in the selection. Both callbacks run before this returns, so callers may capture their locals by
// reference.
bool CLVEditTextView::changeSelectedRuns(const std::function<void(TextRunAttributes &)> &change,
                                         const std::function<void(TextStorage &, CLVRange)> &afterwards,
                                         const char *actionName)
{
    if (!storage_ || !delegate())
        return false;
    const CLVRange selection = rangeClippedTo(selection_, storage_->length());
    const AttributedText old = storage_->attributedText();
    const std::vector<TextAttributeRun> runs = attributeRunsInRange(old, selection.location, selection.length);
    if (runs.empty())
        return false;
    // The runs are read from the old text while this copy changes, so setting attributes cannot
    // disturb the list being walked.
    TextStorage rebuilt(old);
    for (const TextAttributeRun &run : runs) {
        // Each run gets a changed copy of its attributes. Those held by the old text must stay as
        // they were, because undo brings them back.
        TextRunAttributes attributes = *run.attributes;
        change(attributes);
        rebuilt.setAttributes(run.range, std::make_shared<const TextRunAttributes>(std::move(attributes)));
    }
    // Runs after the attribute changes but before the swap, so edits that need the characters or
    // the whole range join the same undo step.
    if (afterwards)
        afterwards(rebuilt, selection);
    setNeedsDisplay();
    swapWithUndoTextNewContents(rebuilt.attributedText(), old, selection);
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(actionName)));
    return true;
}

// Starts from insertionAttributes rather than typingAttributes_, so a change made before any
// typing attributes are set builds on the character before the caret.
void CLVEditTextView::changeTypingAttributes(const std::function<void(TextRunAttributes &)> &change)
{
    const std::shared_ptr<const TextRunAttributes> old = insertionAttributes();
    TextRunAttributes attributes = *old;
    change(attributes);
    swapWithUndoTypingAttributes(std::make_shared<const TextRunAttributes>(std::move(attributes)), old);
}

void CLVEditTextView::scriptWithInt(int level)
{
    const auto script = [level](TextRunAttributes &attributes) { attributes.superscript = level; };
    if (selection_.length == 0) {
        changeTypingAttributes(script);
        return;
    }
    // Looked up before the change, which overwrites the old levels. One scripted run is enough to
    // keep the size of the whole selection, so going from superscript to subscript does not shrink
    // the text a second time.
    bool anyScripted = false;
    if (storage_) {
        for (const TextAttributeRun &run : attributeRunsInRange(storage_->attributedText(), selection_.location, selection_.length))
            anyScripted = anyScripted || run.attributes->superscript != 0;
    }
    changeSelectedRuns(script,
                       [anyScripted](TextStorage &text, CLVRange selection) {
                           // Text already raised or lowered keeps its size.
                           if (!anyScripted)
                               stepFontSizeInRange(-kScriptFontStep, selection.location, selection.length, text);
                       },
                       level < 1 ? "Subscript" : "Superscript");
}

void CLVEditTextView::changeCase(TextCaseChange change)
{
    // Comes before the text is read, because a composition still in progress is not part of the
    // area's text.
    unmarkText();
    if (!storage_ || !delegate())
        return;
    const AttributedText old = storage_->attributedText();
    // A caret gives an empty range here, which is then widened to the word around it; between
    // words it can stay empty and the command ends.
    CLVRange range = rangeClippedTo(selection_, old.text.size());
    if (range.length == 0)
        range = wordRangeAround(old.text, range.location);
    if (range.length == 0)
        return;
    const AttributedText replacement = textWithCaseChanged(old, range, change);
    // Text already in that case is no change, and no undo step.
    if (replacement.text == QStringView(old.text).mid(range.location, range.length))
        return;
    TextStorage changed(old);
    changed.replaceCharactersWithAttributedText(range, replacement);
    setNeedsDisplay();
    // The new selection takes the length of the replacement, so a result of another length stays
    // fully selected: {4, 6} replaced by seven characters becomes {4, 7}.
    swapWithUndoTextNewContents(changed.attributedText(), old, {range.location, replacement.text.size()});
    // Indexed by the value of the enum, so the order must match TextCaseChange, and a new case
    // needs a name here.
    static constexpr const char *kCaseActionNames[] = {"Make Upper Case", "Make Lower Case", "Capitalize"};
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(kCaseActionNames[int(change)])));
}

// The mirror of scriptWithInt. Text that has only a baseline offset loses the offset but keeps its
// size, since growth depends on the script level alone.
void CLVEditTextView::unscript()
{
    const auto plain = [](TextRunAttributes &attributes) {
        attributes.superscript = 0;
        attributes.baseline = 0;
    };
    if (selection_.length == 0) {
        changeTypingAttributes(plain);
        return;
    }
    bool anyScripted = false;
    if (storage_) {
        for (const TextAttributeRun &run : attributeRunsInRange(storage_->attributedText(), selection_.location, selection_.length))
            anyScripted = anyScripted || run.attributes->superscript != 0;
    }
    changeSelectedRuns(plain,
                       [anyScripted](TextStorage &text, CLVRange selection) {
                           if (anyScripted)
                               stepFontSizeInRange(kScriptFontStep, selection.location, selection.length, text);
                       },
                       "Unscript");
}

void CLVEditTextView::stepBaseline(int step)
{
    if (step == 0)
        return;
    // Only the sign of the step counts: 3 moves the text by one point, as 1 does.
    const double by = step > 0 ? kBaselineStep : -kBaselineStep;
    const auto raise = [by](TextRunAttributes &attributes) {
        // Each run moves from its own offset, so differences between runs remain. An offset of 0.9
        // stepped down gives -0.1, which is stored as 0; 1.5 gives 0.5 and is kept.
        const double offset = attributes.baseline + by;
        attributes.baseline = std::fabs(offset) > kBaselineNoOffset ? offset : 0;
    };
    if (selection_.length == 0) {
        changeTypingAttributes(raise);
        return;
    }
    changeSelectedRuns(raise, {}, step >= 1 ? "Raise Text Baseline" : "Lower Text Baseline");
}

void CLVEditTextView::changeBackground(bool on, const std::optional<Color> &color, const char *actionName)
{
    // Switching on without a colour leaves existing backgrounds alone, and switching off ignores
    // any colour given. The action name serves only a selection; at a caret the step is a typing
    // attributes change.
    const auto background = [on, color](TextRunAttributes &attributes) {
        if (!on)
            attributes.backColor.reset();
        else if (color)
            attributes.backColor = color;
        else if (!attributes.backColor)
            attributes.backColor = Color::gray(1);
    };
    if (selection_.length == 0) {
        changeTypingAttributes(background);
        return;
    }
    changeSelectedRuns(background, {}, actionName);
}

std::shared_ptr<const TextRunAttributes> CLVEditTextView::selectionAttributes() const
{
    // A location at or past the end has no character to read, so the typing attributes answer
    // there too. They may be null, which selectionHighlighted checks for.
    if (selection_.length == 0 || !storage_ || selection_.location >= storage_->length())
        return typingAttributes_;
    return storage_->attributesAtIndex(selection_.location);
}

bool CLVEditTextView::selectionHighlighted() const
{
    const std::shared_ptr<const TextRunAttributes> attributes = selectionAttributes();
    return attributes && attributes->backColor && attributes->backColor->alpha > 0;
}

void CLVEditTextView::changeLigature(std::int64_t ligature, const char *actionName)
{
    const auto change = [ligature](TextRunAttributes &attributes) { attributes.ligature = ligature; };
    if (selection_.length == 0) {
        changeTypingAttributes(change);
        return;
    }
    changeSelectedRuns(change, {}, actionName);
}

void CLVEditTextView::changeInputFontFamily(const QString &family)
{
    if (selection_.length == 0) {
        changeTypingAttributes([&family](TextRunAttributes &attributes) {
            const QFont font = attributes.font ? *attributes.font : textFallbackFont();
            attributes.font = convertFontToFamily(font, family);
        });
        return;
    }
    // The per-run change is empty on purpose: the family is set over the whole range afterwards,
    // where the characters are at hand for recoding.
    changeSelectedRuns([](TextRunAttributes &) {},
                       [this, &family](TextStorage &text, CLVRange selection) {
                           setFontFamilyInRange(family, selection.location, selection.length, text, textServices());
                       },
                       "Change Input Font");
}

void CLVEditTextView::changeFont(const QFont &font)
{
    if (!storage_)
        return;
    if (selection_.length == 0) {
        changeTypingAttributes([&font](TextRunAttributes &attributes) { attributes.font = font; });
        textServices().notifyChangeFont(font);
        return;
    }
    changeSelectedRuns([](TextRunAttributes &) {},
                       [this, &font](TextStorage &text, CLVRange selection) {
                           // Recoding is left to a symbol family that lacks some of the selected
                           // characters. A symbol family that covers them all is set like an
                           // ordinary font.
                           if (!isSymbolFontFamily(font.family())
                               || fontCoversAllCharacters(font, text.string(), selection)) {
                               // Characters the font cannot show keep their font, with a warning.
                               setFontInRange(font, selection.location, selection.length, text, true, textServices());
                               return;
                           }
                           // The keys keep their glyphs: the selection is recoded into the
                           // family's coding, and all of it takes the font.
                           complyTextWithFont(font, text, selection);
                           // Reuses the range from before the recoding, so it relies on
                           // complyTextWithFont keeping the number of characters.
                           text.addAttributes(selection, [&font](TextRunAttributes &attributes) { attributes.font = font; });
                           textServices().warn(clvLocalizedString(QString::fromLatin1(kAutomaticCharacterMapTitle)),
                                               fontRecodedMessage(font.family()));
                       },
                       kChangeSelectedTextFontActionName);
    // Reached even when no run was changed, so the panel still hears of the font.
    textServices().notifyChangeFont(font);
}

void CLVEditTextView::changeColor(const Color &color)
{
    if (!storage_)
        return;
    const auto colour = [&color](TextRunAttributes &attributes) { attributes.foreColor = color; };
    if (selection_.length == 0) {
        // As any text view: the colour of what is typed next, with no step of its own.
        TextRunAttributes attributes = *insertionAttributes();
        colour(attributes);
        setTypingAttributes(std::make_shared<const TextRunAttributes>(std::move(attributes)));
        return;
    }
    changeSelectedRuns(colour, {}, kChangeTextActionName);
}

// The kerning commands pass no range and register nothing here; without a delegate they do
// nothing.
void CLVEditTextView::tightenKerning()
{
    if (CLVTextArea *area = delegate())
        area->tightenKerningWithUndo();
}

void CLVEditTextView::loosenKerning()
{
    if (CLVTextArea *area = delegate())
        area->loosenKerningWithUndo();
}

void CLVEditTextView::useStandardKerning()
{
    if (CLVTextArea *area = delegate())
        area->kernDefaultTextFontAction(nullptr);
}

void CLVEditTextView::turnOffKerning()
{
    if (CLVTextArea *area = delegate())
        area->kernOffTextFontAction(nullptr);
}

} // namespace velloran
