// The group's side of the text commands: every command handed to the members, the members' texts
// presented as one string with ranges mapped back to the member that holds them, and the one undo
// step per text area of a font-family change.
#include "model/group/GroupTextEditing.h"

#include "model/group/CLVGroup.h"

#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRangeArray.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/TextCommandTraits.h"
#include "model/group/GroupClassNames_p.h"
#include "model/hosts/DecorationRoles.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/roles/PathRole.h"

#include <QFont>

namespace velloran {

namespace {

// The member's text editing; none for a member that takes no text command.
TextEditingRole *textEditingOf(const std::shared_ptr<CLVGraphic> &member)
{
    return member->role<TextEditingRole>();
}

// The member's text editing while it holds text; none otherwise.
TextEditingRole *textTargetOf(const std::shared_ptr<CLVGraphic> &member)
{
    // For a nested group this asks its own hasTextTarget, so it counts as text-bearing when
    // something inside it does. That is how the commands below reach deeper levels.
    TextEditingRole *text = member->role<TextEditingRole>();
    return text && text->hasTextTarget() ? text : nullptr;
}

// The text area's contents go back on undo, and the contents they replace on redo.
void registerGroupTextSwap(GraphicDocumentContext &document, const std::shared_ptr<CLVGraphic> &textArea, AttributedText contents)
{
    // The undo entry holds the area weakly, so the undo history does not keep a removed text area
    // alive. The document is held by plain pointer and must outlive the entry.
    std::weak_ptr<CLVGraphic> weakArea = textArea;
    GraphicDocumentContext *documentPointer = &document;
    document.undoManager().registerUndo(textArea.get(), [documentPointer, weakArea, contents = std::move(contents)] {
        const std::shared_ptr<CLVGraphic> area = weakArea.lock();
        // With the area or its text editing gone, the step quietly does nothing and registers no
        // counterpart.
        if (!area)
            return;
        TextEditingRole *text = area->role<TextEditingRole>();
        if (!text)
            return;
        // Read before the restore, since these contents become the opposite step. If A was changed
        // to B, the entry holds A; undoing reads B, puts A back and registers B, and redoing reads
        // A, puts B back and registers A.
        std::optional<AttributedText> current = text->textContents();
        text->restoreTextContents(contents);
        if (GraphicViewHost *view = area->graphicView())
            view->invalidateGraphic(*area);
        // Without current contents there is nothing to return to, so the chain of undo and redo
        // ends here.
        if (current)
            registerGroupTextSwap(*documentPointer, area, std::move(*current));
    });
}

bool groupMemberAnnotationInUse(const CLVGraphic &member)
{
    const auto *annotation = member.role<AnnotationRole>();
    return annotation && annotation->annotationInUse();
}

// Reaches members that take text editing even while they hold no text, such as an annotation still
// empty; groupTextToTextMembers leaves those out.
template <class Action>
void groupTextToEveryMember(const CLVGraphic::GraphicList &members, Action action)
{
    for (const std::shared_ptr<CLVGraphic> &member : members)
        if (TextEditingRole *text = textEditingOf(member))
            action(*text);
}

// The target is looked up afresh just before each call, so a member is judged by its state at that
// moment, after the earlier members have been changed.
template <class Action>
void groupTextToTextMembers(const CLVGraphic::GraphicList &members, Action action)
{
    for (const std::shared_ptr<CLVGraphic> &member : members)
        if (TextEditingRole *text = textTargetOf(member))
            action(*text);
}

// A NO only moves on to the next member, and the first YES ends the search. A group without text
// answers NO.
template <class Query>
bool groupTextFirstYes(const CLVGraphic::GraphicList &members, Query query)
{
    for (const std::shared_ptr<CLVGraphic> &member : members)
        if (const TextEditingRole *text = textTargetOf(member); text && query(*text))
            return true;
    return false;
}

// The query must return an optional, which also becomes the return type. Only presence is tested,
// so an empty but present byte array ends the search just as a filled one does.
template <class Query>
auto groupTextFirstPresent(const CLVGraphic::GraphicList &members, Query query)
    -> decltype(query(std::declval<const TextEditingRole &>()))
{
    for (const std::shared_ptr<CLVGraphic> &member : members)
        if (const TextEditingRole *text = textTargetOf(member))
            if (auto answer = query(*text))
                return answer;
    return std::nullopt;
}

} // namespace

// Both textTarget and graphicWithRange take the separator from here; the mapping of ranges holds
// only while they use the same one.
QString GroupTextEditing::groupStringSeperator()
{
    return QStringLiteral(" ");
}

// Rebuilds the spans that textTarget lays out. For texts "Hello" and "World" the joined string is
// "Hello World ", with spans 0 to 4 and 6 to 10: location 7 gives the second member and becomes 1,
// while 5 is the separator and gives none. Only the location is tested and rewritten; the length
// is passed on as it came, even if it runs past the member's text.
CLVGraphic *GroupTextEditing::graphicWithRange(CLVRange &range) const
{
    const Index separatorLength = groupStringSeperator().size();
    Index spanStart = 0;
    for (const std::shared_ptr<CLVGraphic> &member : group_.groupArray()) {
        const TextEditingRole *text = textTargetOf(member);
        if (!text)
            continue;
        const Index length = text->textTarget().size();
        // Must match textTarget, which adds no separator for an empty text. Advancing here would
        // shift the later spans by one.
        if (length <= 0)
            continue;
        if (range.location >= spanStart && range.location < spanStart + length) {
            // The range is written only on a match, which is why a miss leaves it untouched.
            range.location -= spanStart;
            return member.get();
        }
        // Counted after the last text too, as textTarget also ends with a separator.
        spanStart += length + separatorLength;
    }
    return nullptr;
}

bool GroupTextEditing::hasTextTarget() const
{
    for (const std::shared_ptr<CLVGraphic> &member : group_.groupArray())
        if (textTargetOf(member))
            return true;
    return false;
}

// A nested group contributes its own joined string, trailing separator included. With "Hi" beside
// a group of "A" and "B", the result is "Hi A B  " with two spaces at the end. Location 5 maps to
// the nested group as 2, and that group maps it to 0 in "B".
QString GroupTextEditing::textTarget() const
{
    QString combined;
    for (const std::shared_ptr<CLVGraphic> &member : group_.groupArray()) {
        const TextEditingRole *text = textTargetOf(member);
        if (!text)
            continue;
        const QString string = text->textTarget();
        if (!string.isEmpty())
            combined += string + groupStringSeperator();
    }
    return combined;
}

std::optional<AttributedText> GroupTextEditing::textContents() const
{
    // A member whose contents are absent is passed over, so the search goes on to later members.
    for (const std::shared_ptr<CLVGraphic> &member : group_.groupArray())
        if (const TextEditingRole *text = textEditingOf(member))
            if (std::optional<AttributedText> contents = text->textContents())
                return contents;
    return std::nullopt;
}

bool GroupTextEditing::textBackground() const
{
    const CLVGraphic::GraphicList &members = group_.groupArray();
    if (members.empty())
        return false;
    // Only the front member is asked. If it takes no text editing the answer is NO, whatever the
    // later members hold.
    const TextEditingRole *text = textEditingOf(members.front());
    return text && text->textBackground();
}

void GroupTextEditing::addHighlightRange(const CLVHighlightRange &range)
{
    // The caller's range is const and counts in the joined string, so a copy is rewritten to the
    // member's own text.
    CLVHighlightRange rewritten = range;
    // The role needs no null test here or in the two methods below, because graphicWithRange
    // returns only members that have it. A range starting on a separator or past the end is
    // dropped.
    if (CLVGraphic *member = graphicWithRange(rewritten.range))
        member->role<TextEditingRole>()->addHighlightRange(rewritten);
}

void GroupTextEditing::clearSpellSelectedRange(CLVRange range)
{
    // The range came by value, so rewriting it does not reach the caller.
    if (CLVGraphic *member = graphicWithRange(range))
        member->role<TextEditingRole>()->clearSpellSelectedRange(range);
}

// When the member's text changes length, later spans move: turning "Hello" into "Hi" in "Hello
// World " moves "World" from 6 to 3. Several ranges found in one joined string should therefore be
// replaced from the last to the first.
void GroupTextEditing::replaceWithString(const QString &replacement, CLVRange range)
{
    if (CLVGraphic *member = graphicWithRange(range))
        member->role<TextEditingRole>()->replaceWithString(replacement, range);
}

std::vector<CLVHighlightRange> GroupTextEditing::textHighlightRanges() const
{
    // Each member's ranges are in its own text; they are appended as they stand, in member
    // order, never merged, as the highlights are read back member by member.
    std::vector<CLVHighlightRange> gathered;
    for (const std::shared_ptr<CLVGraphic> &member : group_.groupArray()) {
        const TextEditingRole *text = textTargetOf(member);
        if (!text)
            continue;
        // No span start is added, so these locations do not count in the joined string and cannot
        // be given to graphicWithRange.
        const std::vector<CLVHighlightRange> ranges = text->textHighlightRanges();
        gathered.insert(gathered.end(), ranges.begin(), ranges.end());
    }
    return gathered;
}

// Sorts the members into text areas, paths that can carry an annotation or dimension, and nested
// groups. The order matters, because a member is handled by the first case it fits. Only the
// text-area case registers undo here.
void GroupTextEditing::changeFontFamily(const QString &family)
{
    // Both may be null: without a document the change still happens but leaves no undo step, and
    // without a view no redraw is requested.
    GraphicDocumentContext *document = group_.documentContext();
    GraphicViewHost *view = group_.graphicView();
    for (const std::shared_ptr<CLVGraphic> &member : group_.groupArray()) {
        TextEditingRole *text = textEditingOf(member);
        if (isGroupTextAreaMember(*member)) {
            if (!text)
                continue;
            // Saved before the change, or the undo step would hold the new family.
            std::optional<AttributedText> saved = text->textContents();
            text->changeFontFamily(family);
            // A text area that gave no contents is still changed, but gets no undo step.
            if (document && saved)
                registerGroupTextSwap(*document, member, std::move(*saved));
        } else if (member->role<PathRole>()
                   && (member->acceptsAnnotation() || member->acceptsDimension())) {
            // A path that could carry an annotation but shows none is left alone, even if it takes
            // text editing.
            if (!groupMemberAnnotationInUse(*member))
                continue;
            // Asked for before the change, so that the area the annotation covers in its old font
            // is marked while it still has that extent.
            if (view)
                view->invalidateGraphic(*member);
            if (text)
                text->changeFontFamily(family);
        } else if (CLVGroup::asGroup(member.get()) && text && text->hasTextTarget()) {
            // The nested group runs this same method over its own members, so each text area
            // inside gets its own undo step there.
            text->changeFontFamily(family);
        }
    }
}

void GroupTextEditing::checkTraitsAcceptsUnderline(UnderlineTraits &traits)
{
    // Reset first, so that a group without text reports plain defaults, not what the caller had in
    // the struct.
    traits = UnderlineTraits{};
    for (const std::shared_ptr<CLVGraphic> &member : group_.groupArray()) {
        if (TextEditingRole *text = textTargetOf(member)) {
            text->checkTraitsAcceptsUnderline(traits);
            return;
        }
    }
}

void GroupTextEditing::checkTraitsAcceptsBold(FontTraits &traits)
{
    // Cleared field by field, not by assigning a fresh struct, because the overline pair must keep
    // its values.
    traits.acceptsBold = traits.acceptsItalic = traits.isBold = traits.isItalic = traits.isOblique = false;
    for (const std::shared_ptr<CLVGraphic> &member : group_.groupArray()) {
        if (TextEditingRole *text = textTargetOf(member)) {
            text->checkTraitsAcceptsBold(traits);
            return;
        }
    }
}

std::int32_t GroupTextEditing::paragraphAlignment() const
{
    // Stops at the first text-bearing member even when later ones differ, so a mixed group is not
    // reported as such.
    for (const std::shared_ptr<CLVGraphic> &member : group_.groupArray())
        if (const TextEditingRole *text = textTargetOf(member))
            return text->paragraphAlignment();
    return 0;
}

// Goes through the action form with no sender, so the members receive kernOffTextFontAction and
// must accept a null sender.
void GroupTextEditing::turnKerningOffWithUndo()
{
    kernOffTextFontAction(nullptr);
}

void GroupTextEditing::useStandardKerningWithUndo()
{
    // A null sender here as well; the members receive kernDefaultTextFontAction.
    kernDefaultTextFontAction(nullptr);
}

// --- plain fan-outs ----------------------------------------------------------------------------------

// Every member that takes text editing: the colours, which text areas and annotations both take,
// and the oblique face.
void GroupTextEditing::changeTextBackgroundColorWithUndo(const GraphicsColor &color)
{
    // The group registers no undo of its own for the colours; each member gets the undoable form
    // of the command.
    groupTextToEveryMember(group_.groupArray(), [&](TextEditingRole &member) { member.changeTextBackgroundColorWithUndo(color); });
}

void GroupTextEditing::changeTextColorWithUndo(const GraphicsColor &color)
{
    groupTextToEveryMember(group_.groupArray(), [&](TextEditingRole &member) { member.changeTextColorWithUndo(color); });
}

void GroupTextEditing::changeTextStrokeColorWithUndo(const GraphicsColor &color)
{
    groupTextToEveryMember(group_.groupArray(), [&](TextEditingRole &member) { member.changeTextStrokeColorWithUndo(color); });
}

void GroupTextEditing::changeUnderlineColorWithUndo(const GraphicsColor &color)
{
    groupTextToEveryMember(group_.groupArray(), [&](TextEditingRole &member) { member.changeUnderlineColorWithUndo(color); });
}

void GroupTextEditing::changeStrikeThruColorWithUndo(const GraphicsColor &color)
{
    groupTextToEveryMember(group_.groupArray(), [&](TextEditingRole &member) { member.changeStrikeThruColorWithUndo(color); });
}

void GroupTextEditing::obliqueTextFont()
{
    // Unlike bold and italic below, this also goes to members that hold no text at the moment.
    groupTextToEveryMember(group_.groupArray(), [&](TextEditingRole &member) { member.obliqueTextFont(); });
}

// Text-bearing members only.
void GroupTextEditing::setTextContents(const AttributedText &text)
{
    // The same whole text goes into each text-bearing member; it is not split along the spans.
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.setTextContents(text); });
}

void GroupTextEditing::setSelectionFontFamily(const QString &family)
{
    // No undo step is registered at this level, in contrast to changeFontFamily.
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.setSelectionFontFamily(family); });
}

void GroupTextEditing::setSelectionFont(const QFont &font)
{
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.setSelectionFont(font); });
}

void GroupTextEditing::setParagraphAlignment(std::int32_t alignment)
{
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.setParagraphAlignment(alignment); });
}

void GroupTextEditing::applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const QString &attributeKey)
{
    // Style, mask and key are handed on unchanged, so combining them with existing attributes is
    // left to each member.
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.applyUnderlineOrStrike(style, mask, attributeKey); });
}

void GroupTextEditing::applyOverline(bool flag)
{
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.applyOverline(flag); });
}

void GroupTextEditing::boldTextFont()
{
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.boldTextFont(); });
}

void GroupTextEditing::italicTextFont()
{
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.italicTextFont(); });
}

void GroupTextEditing::changeTextWeight(QObject *sender)
{
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.changeTextWeight(sender); });
}

void GroupTextEditing::kernOffTextFontAction(QObject *sender)
{
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.kernOffTextFontAction(sender); });
}

void GroupTextEditing::kernDefaultTextFontAction(QObject *sender)
{
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.kernDefaultTextFontAction(sender); });
}

void GroupTextEditing::copeeFontTextFontAction(QObject *sender)
{
    // Each text-bearing member gets this in member order, not just the first one.
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.copeeFontTextFontAction(sender); });
}

void GroupTextEditing::pasteFontTextFontAction(QObject *sender)
{
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.pasteFontTextFontAction(sender); });
}

void GroupTextEditing::loosenKerningWithUndo()
{
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.loosenKerningWithUndo(); });
}

void GroupTextEditing::tightenKerningWithUndo()
{
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.tightenKerningWithUndo(); });
}

void GroupTextEditing::changeTextSize(double step)
{
    // Members receive the step, not a size worked out for the group, so the group does not even
    // out differing sizes.
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.changeTextSize(step); });
}

void GroupTextEditing::changeTextToSize(double size)
{
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.changeTextToSize(size); });
}

void GroupTextEditing::clearAllHighlights()
{
    groupTextToTextMembers(group_.groupArray(), [&](TextEditingRole &member) { member.clearAllHighlights(); });
}

// The first text-bearing member that answers YES.
bool GroupTextEditing::anySpellingHighlights() const
{
    return groupTextFirstYes(group_.groupArray(), [&](const TextEditingRole &member) { return member.anySpellingHighlights(); });
}

bool GroupTextEditing::acceptsParagraphAlignment() const
{
    // One accepting member is enough for YES, yet setParagraphAlignment goes to all text-bearing
    // members, so each must cope with it.
    return groupTextFirstYes(group_.groupArray(), [&](const TextEditingRole &member) { return member.acceptsParagraphAlignment(); });
}

bool GroupTextEditing::canAnyTextChangeWeight(bool heavier) const
{
    return groupTextFirstYes(group_.groupArray(), [&](const TextEditingRole &member) { return member.canAnyTextChangeWeight(heavier); });
}

bool GroupTextEditing::anyTabs() const
{
    return groupTextFirstYes(group_.groupArray(), [&](const TextEditingRole &member) { return member.anyTabs(); });
}

bool GroupTextEditing::anyParagraph() const
{
    return groupTextFirstYes(group_.groupArray(), [&](const TextEditingRole &member) { return member.anyParagraph(); });
}

bool GroupTextEditing::anyTextWithStrikethroughOn() const
{
    return groupTextFirstYes(group_.groupArray(), [&](const TextEditingRole &member) { return member.anyTextWithStrikethroughOn(); });
}

bool GroupTextEditing::anyTextWithUnderlineOn() const
{
    return groupTextFirstYes(group_.groupArray(), [&](const TextEditingRole &member) { return member.anyTextWithUnderlineOn(); });
}

bool GroupTextEditing::anyTextWithStrokeOn() const
{
    return groupTextFirstYes(group_.groupArray(), [&](const TextEditingRole &member) { return member.anyTextWithStrokeOn(); });
}

bool GroupTextEditing::anyTextWithKerningOn() const
{
    return groupTextFirstYes(group_.groupArray(), [&](const TextEditingRole &member) { return member.anyTextWithKerningOn(); });
}

bool GroupTextEditing::anyTextWithKerningNotDefault() const
{
    // Asked apart from anyTextWithKerningOn, so in a mixed group two different members may supply
    // the two answers.
    return groupTextFirstYes(group_.groupArray(), [&](const TextEditingRole &member) { return member.anyTextWithKerningNotDefault(); });
}

// The first text-bearing member's answer that is present.
std::optional<QFont> GroupTextEditing::selectionFont() const
{
    // If the first text-bearing member has no font to give and the second has one, the second's is
    // returned; differing fonts are not compared.
    return groupTextFirstPresent(group_.groupArray(), [](const TextEditingRole &member) { return member.selectionFont(); });
}

std::optional<QByteArray> GroupTextEditing::tabsData() const
{
    return groupTextFirstPresent(group_.groupArray(), [](const TextEditingRole &member) { return member.tabsData(); });
}

std::optional<QByteArray> GroupTextEditing::paragraphData() const
{
    // Searched independently of tabsData, so the two results may come from different members.
    return groupTextFirstPresent(group_.groupArray(), [](const TextEditingRole &member) { return member.paragraphData(); });
}

} // namespace velloran
