// The group's side of the text commands: every command handed to the members, the members' texts
// presented as one string with ranges mapped back to the member that holds them, and the one undo
// step per text area of a font-family change.
#include "model/group/CLVGroup.h"

#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRangeArray.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/TextCommandTraits.h"
#include "model/group/GroupClassNames_p.h"
#include "model/hosts/DecorationRoles.h"
#include "model/hosts/GraphicViewHost.h"

#include <QFont>

namespace velloran {

namespace {

// The text area's contents go back on undo, and the contents they replace on redo.
void registerGroupTextSwap(CLVDocument &document, const std::shared_ptr<CLVGraphic> &textArea, AttributedText contents)
{
    // The action holds the text area weakly, so waiting undo steps do not keep a removed area
    // alive. The document is held by a bare pointer and must outlive the action.
    std::weak_ptr<CLVGraphic> weakArea = textArea;
    CLVDocument *documentPointer = &document;
    document.undoManager().registerUndo(textArea.get(), [documentPointer, weakArea, contents = std::move(contents)] {
        const std::shared_ptr<CLVGraphic> area = weakArea.lock();
        // When the area is gone nothing is restored, and no opposite step is registered either.
        if (!area)
            return;
        // The current contents are read before the restore; read afterwards, they would be the
        // restored text and the opposite step would change nothing.
        std::optional<AttributedText> current = area->textContents();
        area->restoreTextContents(contents);
        if (GraphicViewHost *view = area->graphicView())
            view->invalidateGraphic(*area);
        if (current)
            registerGroupTextSwap(*documentPointer, area, std::move(*current));
    });
}

// A member without the annotation role counts as not in use, because the cast then gives null.
bool groupMemberAnnotationInUse(const CLVGraphic &member)
{
    const auto *annotation = dynamic_cast<const AnnotationRole *>(&member);
    return annotation && annotation->annotationInUse();
}

// Applies no filter: members without text are called too, and what the command means for them is
// left to them.
template <class Action>
void groupTextToEveryMember(const CLVGraphic::GraphicList &members, Action action)
{
    for (const std::shared_ptr<CLVGraphic> &member : members)
        action(*member);
}

// A nested group passes the test when anything inside it bears text, and its own version of the
// command then repeats the walk over its members.
template <class Action>
void groupTextToTextMembers(const CLVGraphic::GraphicList &members, Action action)
{
    for (const std::shared_ptr<CLVGraphic> &member : members)
        if (member->hasTextTarget())
            action(*member);
}

// Stops at the first yes, so later members are not asked. The answer is false when the list is
// empty or no member bears text.
template <class Query>
bool groupTextFirstYes(const CLVGraphic::GraphicList &members, Query query)
{
    for (const std::shared_ptr<CLVGraphic> &member : members)
        if (member->hasTextTarget() && query(*member))
            return true;
    return false;
}

// The return type is taken from the query without running it, so naming the front member is
// harmless for an empty list. A text-bearing member whose answer is absent does not end the
// search; the next one is asked.
template <class Query>
auto groupTextFirstPresent(const CLVGraphic::GraphicList &members, Query query) -> decltype(query(*members.front()))
{
    for (const std::shared_ptr<CLVGraphic> &member : members)
        if (member->hasTextTarget())
            if (auto answer = query(*member))
                return answer;
    return std::nullopt;
}

} // namespace

// textTarget adds this string after each text and graphicWithRange counts its length, so both must
// go on using this one definition.
QString CLVGroup::groupStringSeperator()
{
    return QStringLiteral(" ");
}

// Turns a location in the group's combined text into one in the member's own text and returns that
// member. With members "abc" and "de" the combined text is "abc de ", so location 5 gives the
// second member and becomes 1. Location 3 falls on the separator: the result is null and the range
// is left alone. Only the start is looked up; the length is not altered.
CLVGraphic *CLVGroup::graphicWithRange(CLVRange &range) const
{
    const Index separatorLength = groupStringSeperator().size();
    Index spanStart = 0;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (!member->hasTextTarget())
            continue;
        const Index length = member->textTarget().size();
        // Empty texts take no separator in textTarget either, so counting one here would shift the
        // location of every later member.
        if (length <= 0)
            continue;
        if (range.location >= spanStart && range.location < spanStart + length) {
            range.location -= spanStart;
            return member.get();
        }
        spanStart += length + separatorLength;
    }
    return nullptr;
}

// A nested group answers through this same method, so one text at any depth makes all the groups
// around it text-bearing.
bool CLVGroup::hasTextTarget() const
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        if (member->hasTextTarget())
            return true;
    return false;
}

// A separator follows every text, the last one included. A nested group's text therefore ends with
// its own separator before this one is added: "ab" inside a group fills four places here.
// graphicWithRange measures the nested text with its separator, so the two agree.
QString CLVGroup::textTarget() const
{
    QString combined;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (!member->hasTextTarget())
            continue;
        const QString text = member->textTarget();
        if (!text.isEmpty())
            combined += text + groupStringSeperator();
    }
    return combined;
}

// Members are not tested for text first; the first one that returns contents decides, and the
// texts of the others are not joined to it.
std::optional<AttributedText> CLVGroup::textContents() const
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        if (std::optional<AttributedText> contents = member->textContents())
            return contents;
    return std::nullopt;
}

// Only the front member is asked, whether or not it bears text. An empty group answers false.
bool CLVGroup::textBackground() const
{
    return !groupArray_.empty() && groupArray_.front()->textBackground();
}

void CLVGroup::addHighlightRange(const CLVHighlightRange &range)
{
    // graphicWithRange rewrites the range it is given, so the lookup works on a copy. A nested
    // group receives the range in its own text and maps it again for its members. When no member
    // holds the start, nothing is highlighted.
    CLVHighlightRange rewritten = range;
    if (CLVGraphic *member = graphicWithRange(rewritten.range))
        member->addHighlightRange(rewritten);
}

void CLVGroup::clearSpellSelectedRange(CLVRange range)
{
    // The lookup in the condition rewrites the local range before the call below reads it, so the
    // member gets a location in its own text.
    if (CLVGraphic *member = graphicWithRange(range))
        member->clearSpellSelectedRange(range);
}

void CLVGroup::replaceWithString(const QString &replacement, CLVRange range)
{
    // The replacement goes to the one member that holds the start of the range, even when the
    // range's length reaches past that member's text.
    if (CLVGraphic *member = graphicWithRange(range))
        member->replaceWithString(replacement, range);
}

std::vector<CLVHighlightRange> CLVGroup::textHighlightRanges() const
{
    // Each member's ranges are in its own text; they are appended as they stand, in member
    // order, never merged, as the highlights are read back member by member.
    std::vector<CLVHighlightRange> gathered;
    // Since locations are not shifted, a range from the second member may start at 0. Handing it
    // back to the group's addHighlightRange would look it up in the combined text and could reach
    // the first member instead.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (!member->hasTextTarget())
            continue;
        const std::vector<CLVHighlightRange> ranges = member->textHighlightRanges();
        gathered.insert(gathered.end(), ranges.begin(), ranges.end());
    }
    return gathered;
}

// Members fall into three cases: text areas, whose undo is registered here; beziers that carry an
// annotation or dimension; and nested groups with text. Other members are passed over.
void CLVGroup::changeFontFamily(const QString &family)
{
    CLVDocument *document = graphicDocument();
    GraphicViewHost *view = graphicView();
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (member->isKindOfClassNamed(kGroupTextAreaClassName)) {
            // The contents must be saved before the family changes, or undo would bring back the
            // changed text. Without a document the change is still made, but no undo step is
            // registered.
            std::optional<AttributedText> saved = member->textContents();
            member->changeFontFamily(family);
            if (document && saved)
                registerGroupTextSwap(*document, member, std::move(*saved));
        } else if (member->isKindOfClassNamed(kCLVBezierClassName)
                   && (member->acceptsAnnotation() || member->acceptsDimension())) {
            // An annotation that is not in use leaves the bezier untouched, with no redraw and no
            // change of font.
            if (!groupMemberAnnotationInUse(*member))
                continue;
            // The redraw is requested while the member still has its old font, before the change.
            if (view)
                view->invalidateGraphic(*member);
            member->changeFontFamily(family);
        } else if (asGroup(member.get()) && member->hasTextTarget()) {
            // The nested group runs this method on its own members and registers the undo steps
            // for its own text areas, so none is added here.
            member->changeFontFamily(family);
        }
    }
}

void CLVGroup::checkTraitsAcceptsUnderline(UnderlineTraits &traits)
{
    // Cleared first, so that a group without text hands back default traits and not what the
    // caller left in them.
    traits = UnderlineTraits{};
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (member->hasTextTarget()) {
            member->checkTraitsAcceptsUnderline(traits);
            // The first text-bearing member speaks for the whole group; later members are not
            // merged in, even where they differ.
            return;
        }
    }
}

void CLVGroup::checkTraitsAcceptsBold(FontTraits &traits)
{
    // All five flags are cleared before the search, so a group without text reports that it
    // accepts neither bold nor italic.
    traits.acceptsBold = traits.acceptsItalic = traits.isBold = traits.isItalic = traits.isOblique = false;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (member->hasTextTarget()) {
            member->checkTraitsAcceptsBold(traits);
            return;
        }
    }
}

// Reads the first text-bearing member only, while setParagraphAlignment writes to all of them.
// Zero is returned when no member bears text.
std::int32_t CLVGroup::paragraphAlignment() const
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        if (member->hasTextTarget())
            return member->paragraphAlignment();
    return 0;
}

void CLVGroup::turnKerningOffWithUndo()
{
    // There is no control behind this command, so the members receive a null sender. They are
    // reached through the action method, not through this one.
    kernOffTextFontAction(nullptr);
}

void CLVGroup::useStandardKerningWithUndo()
{
    kernDefaultTextFontAction(nullptr);
}

// --- plain fan-outs ----------------------------------------------------------------------------------

// Every member: the colours, which text areas and annotations both take, and the oblique face.
void CLVGroup::changeTextBackgroundColorWithUndo(const GraphicsColor &color)
{
    // Nested groups pass the colour on in the same way, so it reaches members at every depth.
    groupTextToEveryMember(groupArray_, [&](CLVGraphic &member) { member.changeTextBackgroundColorWithUndo(color); });
}

void CLVGroup::changeTextColorWithUndo(const GraphicsColor &color)
{
    groupTextToEveryMember(groupArray_, [&](CLVGraphic &member) { member.changeTextColorWithUndo(color); });
}

void CLVGroup::changeTextStrokeColorWithUndo(const GraphicsColor &color)
{
    groupTextToEveryMember(groupArray_, [&](CLVGraphic &member) { member.changeTextStrokeColorWithUndo(color); });
}

void CLVGroup::changeUnderlineColorWithUndo(const GraphicsColor &color)
{
    groupTextToEveryMember(groupArray_, [&](CLVGraphic &member) { member.changeUnderlineColorWithUndo(color); });
}

void CLVGroup::changeStrikeThruColorWithUndo(const GraphicsColor &color)
{
    groupTextToEveryMember(groupArray_, [&](CLVGraphic &member) { member.changeStrikeThruColorWithUndo(color); });
}

void CLVGroup::obliqueTextFont()
{
    groupTextToEveryMember(groupArray_, [&](CLVGraphic &member) { member.obliqueTextFont(); });
}

// Text-bearing members only.
void CLVGroup::setTextContents(const AttributedText &text)
{
    // Each text-bearing member receives the whole text; it is not divided among them. Reading it
    // back through textContents gives one member's contents only.
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.setTextContents(text); });
}

void CLVGroup::setSelectionFontFamily(const QString &family)
{
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.setSelectionFontFamily(family); });
}

void CLVGroup::setSelectionFont(const QFont &font)
{
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.setSelectionFont(font); });
}

void CLVGroup::setParagraphAlignment(std::int32_t alignment)
{
    // Members that refuse paragraph alignment are not filtered out here, as the only test is that
    // they bear text.
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.setParagraphAlignment(alignment); });
}

void CLVGroup::applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const QString &attributeKey)
{
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.applyUnderlineOrStrike(style, mask, attributeKey); });
}

void CLVGroup::applyOverline(bool flag)
{
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.applyOverline(flag); });
}

void CLVGroup::boldTextFont()
{
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.boldTextFont(); });
}

void CLVGroup::italicTextFont()
{
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.italicTextFont(); });
}

void CLVGroup::changeTextWeight(QObject *sender)
{
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.changeTextWeight(sender); });
}

void CLVGroup::kernOffTextFontAction(QObject *sender)
{
    // turnKerningOffWithUndo also comes through here with a null sender, so members must be able
    // to take one.
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.kernOffTextFontAction(sender); });
}

void CLVGroup::kernDefaultTextFontAction(QObject *sender)
{
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.kernDefaultTextFontAction(sender); });
}

void CLVGroup::copeeFontTextFontAction(QObject *sender)
{
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.copeeFontTextFontAction(sender); });
}

void CLVGroup::pasteFontTextFontAction(QObject *sender)
{
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.pasteFontTextFontAction(sender); });
}

void CLVGroup::loosenKerningWithUndo()
{
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.loosenKerningWithUndo(); });
}

void CLVGroup::tightenKerningWithUndo()
{
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.tightenKerningWithUndo(); });
}

void CLVGroup::changeTextSize(double step)
{
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.changeTextSize(step); });
}

void CLVGroup::changeTextToSize(double size)
{
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.changeTextToSize(size); });
}

void CLVGroup::clearAllHighlights()
{
    // No range is involved, so nothing needs mapping: each text-bearing member clears its own
    // highlights.
    groupTextToTextMembers(groupArray_, [&](CLVGraphic &member) { member.clearAllHighlights(); });
}

// The first text-bearing member that answers YES.
bool CLVGroup::anySpellingHighlights() const
{
    // A single yes answers for the group, so a mixture of members reads the same as all of them
    // saying yes.
    return groupTextFirstYes(groupArray_, [&](const CLVGraphic &member) { return member.anySpellingHighlights(); });
}

bool CLVGroup::anyHighlights() const
{
    return groupTextFirstYes(groupArray_, [&](const CLVGraphic &member) { return member.anyHighlights(); });
}

bool CLVGroup::acceptsParagraphAlignment() const
{
    // One accepting member is enough, although setParagraphAlignment then goes to every
    // text-bearing member, including those that answered no.
    return groupTextFirstYes(groupArray_, [&](const CLVGraphic &member) { return member.acceptsParagraphAlignment(); });
}

bool CLVGroup::canAnyTextChangeWeight(bool heavier) const
{
    // The direction is passed to each member in turn, and the group can change weight as soon as
    // one of them can.
    return groupTextFirstYes(groupArray_, [&](const CLVGraphic &member) { return member.canAnyTextChangeWeight(heavier); });
}

bool CLVGroup::anyTabs() const
{
    return groupTextFirstYes(groupArray_, [&](const CLVGraphic &member) { return member.anyTabs(); });
}

bool CLVGroup::anyParagraph() const
{
    return groupTextFirstYes(groupArray_, [&](const CLVGraphic &member) { return member.anyParagraph(); });
}

bool CLVGroup::anyTextWithStrikethroughOn() const
{
    return groupTextFirstYes(groupArray_, [&](const CLVGraphic &member) { return member.anyTextWithStrikethroughOn(); });
}

bool CLVGroup::anyTextWithUnderlineOn() const
{
    return groupTextFirstYes(groupArray_, [&](const CLVGraphic &member) { return member.anyTextWithUnderlineOn(); });
}

bool CLVGroup::anyTextWithStrokeOn() const
{
    return groupTextFirstYes(groupArray_, [&](const CLVGraphic &member) { return member.anyTextWithStrokeOn(); });
}

bool CLVGroup::anyTextWithKerningOn() const
{
    return groupTextFirstYes(groupArray_, [&](const CLVGraphic &member) { return member.anyTextWithKerningOn(); });
}

bool CLVGroup::anyTextWithKerningNotDefault() const
{
    return groupTextFirstYes(groupArray_, [&](const CLVGraphic &member) { return member.anyTextWithKerningNotDefault(); });
}

// The first text-bearing member's answer that is present.
std::optional<QFont> CLVGroup::selectionFont() const
{
    // The font belongs to the first member that has one to give; it does not mean that the other
    // members use the same font.
    return groupTextFirstPresent(groupArray_, [](const CLVGraphic &member) { return member.selectionFont(); });
}

std::optional<QByteArray> CLVGroup::tabsData() const
{
    // Presence is what counts, not content: an empty byte array that is present ends the search.
    return groupTextFirstPresent(groupArray_, [](const CLVGraphic &member) { return member.tabsData(); });
}

std::optional<QByteArray> CLVGroup::paragraphData() const
{
    // This search runs on its own, so the paragraph data and the tabs data may come from different
    // members when the first one has only one of them.
    return groupTextFirstPresent(groupArray_, [](const CLVGraphic &member) { return member.paragraphData(); });
}

} // namespace velloran
