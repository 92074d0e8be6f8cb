// The text area's colours: the text, highlight, stroke, underline and strike-through colour
// commands, the touch bar's text colour, and the text's part in a layer's colour-space mapping.
#include "text/area/CLVTextArea.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "text/area/TextAreaCommandTarget.h"
#include "text/attributes/TextColorDictionaries.h"
#include "text/attributes/TextColorDictionariesValue.h"
#include "text/attributes/TextColorRangeEdits.h"
#include "text/editing/CLVEditTextView.h"
#include "text/layout/TextStorage.h"
#include "text/tabs/TabLeaderColorTargets.h"

namespace velloran {

namespace {

// The English text is itself the argument to clvLocalizedString when the undo action is named, so
// rewording one of these names also changes what is looked up.
constexpr char kChangeTextColorActionName[] = "Change Text Color";
constexpr char kChangeTextBackgroundColorActionName[] = "Change Text Background Color";
constexpr char kChangeTextStrokeColorActionName[] = "Change Text Border Color";
constexpr char kChangeUnderlineColorActionName[] = "Change Underline Color";
constexpr char kChangeStrikeColorActionName[] = "Change Strike Color";
// Posted with the drawing after a text colour changed, so that the colour-space pop-ups follow.
constexpr char kTextAreaColorSpaceChangeNotification[] = "ColorSpaceChange";

using TextColorRangeEdit = bool (*)(const std::optional<Color> &, Index, Index, TextStorage &);

// Every GraphicsColor overload and the touch bar come through here, so the components are read as
// sRGB, with their alpha, in one place.
Color textAreaColorFromGraphicsColor(const GraphicsColor &color)
{
    return Color::srgb(color.red, color.green, color.blue, color.alpha);
}

// The one colour member a command sets; the typing attributes take it at an insertion point.
void changeTextAreaColor(CLVTextArea &area, std::optional<Color> TextRunAttributes::*member, TextColorRangeEdit edit,
                         const std::optional<Color> &color, const char *actionName)
{
    // The target is worked out once, before anything changes, because its range serves both the
    // edit and the selection that is put back afterwards.
    const TextAreaCommandTarget target = textAreaCommandTarget(area);
    // An insertion point has no characters to recolour. The colour goes into the typing
    // attributes, and the command ends without touching the contents, the view or the undo action
    // name.
    if (target.atInsertionPoint()) {
        editTextAreaTypingAttributes(*target.editor, [&](TextRunAttributes &attributes) { attributes.*member = color; });
        return;
    }
    // The edit works in a storage of its own and the area receives the result only through
    // setTextContents. When the edit returns false, the area stays as it was and no action is
    // named.
    TextStorage changed(area.clvAttributedContents());
    if (!edit(color, target.range.location, target.range.length, changed))
        return;
    // The contents go in first and the selection second, so that the range is selected in the new
    // text. Without an editor there is no selection to put back.
    area.setTextContents(changed.attributedText());
    if (target.editor)
        target.editor->callSetSelectedRange(target.range);
    if (GraphicViewHost *view = area.graphicView())
        view->invalidateGraphic(area);
    // Only the action name and the notification need a document; an area without one has already
    // been recoloured and redrawn by now.
    CLVDocument *document = area.graphicDocument();
    if (!document)
        return;
    documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(actionName)));
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kTextAreaColorSpaceChangeNotification),
                                                             document);
}

// Returns the first text colour value in the list, or null when there is none. The pointer does
// not own the value, so it is good only while the list keeps it alive.
const TextColorDictionariesValue *textColorDictionariesIn(const CLVGraphic::AttributeList &attributes)
{
    for (const std::shared_ptr<const ArchivableAttribute> &attribute : attributes)
        if (const auto *dictionaries = dynamic_cast<const TextColorDictionariesValue *>(attribute.get()))
            return dictionaries;
    return nullptr;
}

} // namespace

// An empty colour is passed on as it is; at an insertion point it clears foreColor in the typing
// attributes. The member and the range edit given here must belong to the same attribute, since
// the first serves typing and the second a range.
void CLVTextArea::changeTextColorWithUndo(const std::optional<Color> &color)
{
    changeTextAreaColor(*this, &TextRunAttributes::foreColor, &setForegroundColorInRange, color,
                        kChangeTextColorActionName);
}

void CLVTextArea::changeTextBackgroundColorWithUndo(const std::optional<Color> &color)
{
    changeTextAreaColor(*this, &TextRunAttributes::backColor, &setBackgroundColorInRange, color,
                        kChangeTextBackgroundColorActionName);
}

void CLVTextArea::changeTextStrokeColorWithUndo(const std::optional<Color> &color)
{
    changeTextAreaColor(*this, &TextRunAttributes::strokeColor, &setStrokeColorInRange, color,
                        kChangeTextStrokeColorActionName);
}

void CLVTextArea::changeUnderlineColorWithUndo(const std::optional<Color> &color)
{
    changeTextAreaColor(*this, &TextRunAttributes::underlineColor, &setUnderlineColorInRange, color,
                        kChangeUnderlineColorActionName);
}

void CLVTextArea::changeStrikeThruColorWithUndo(const std::optional<Color> &color)
{
    changeTextAreaColor(*this, &TextRunAttributes::strikeColor, &setStrikeColorInRange, color,
                        kChangeStrikeColorActionName);
}

// Wrapping the colour in std::optional selects the overload that does the work; passing the
// GraphicsColor on would call this one again. The optional is set in each of these overloads, so
// none of them can clear a colour.
void CLVTextArea::changeTextStrokeColorWithUndo(const GraphicsColor &color)
{
    changeTextStrokeColorWithUndo(std::optional<Color>(textAreaColorFromGraphicsColor(color)));
}

void CLVTextArea::changeUnderlineColorWithUndo(const GraphicsColor &color)
{
    changeUnderlineColorWithUndo(std::optional<Color>(textAreaColorFromGraphicsColor(color)));
}

void CLVTextArea::changeStrikeThruColorWithUndo(const GraphicsColor &color)
{
    changeStrikeThruColorWithUndo(std::optional<Color>(textAreaColorFromGraphicsColor(color)));
}

void CLVTextArea::changeTextColorWithUndo(const GraphicsColor &color)
{
    changeTextColorWithUndo(std::optional<Color>(textAreaColorFromGraphicsColor(color)));
}

void CLVTextArea::changeTextBackgroundColorWithUndo(const GraphicsColor &color)
{
    changeTextBackgroundColorWithUndo(std::optional<Color>(textAreaColorFromGraphicsColor(color)));
}

void CLVTextArea::touchBarSetTextColor(const GraphicsColor &color, bool withUndo)
{
    touchBarSetTextColorObject(textAreaColorFromGraphicsColor(color), withUndo);
}

// Recolours the whole text from 0 to its length, whatever is selected, and leaves the typing
// attributes alone, unlike the colour commands.
void CLVTextArea::touchBarSetTextColorObject(const Color &color, bool withUndo)
{
    TextStorage recoloured(contents_);
    if (!setForegroundColorInRange(color, 0, recoloured.length(), recoloured))
        return;
    // The view is invalidated before the change and again after it, so that what the old text
    // covered is redrawn as well as what the new text covers.
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
    CLVDocument *document = graphicDocument();
    // A request for undo without a document takes the other branch too, as there is no undo
    // manager in which to name the step.
    if (withUndo && document) {
        setTextContents(recoloured.attributedText());
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kChangeTextColorActionName)));
    } else {
        setClvAttributedContents(recoloured.attributedText());
    }
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
}

CLVSupportedColorSpace CLVTextArea::clvSupportedColorSpace() const
{
    // None from the leaders means that they have no colours to report. The text's own colour space
    // is then returned as it is, without being combined.
    const CLVSupportedColorSpace text = attributedStringSupportedColorSpace(contents_);
    // Tab leaders with colours of their own convert with the text.
    const CLVSupportedColorSpace leaders = tabs_ ? tabLeadersSupportedColorSpace(*tabs_) : CLVSupportedColorSpace::None;
    return leaders == CLVSupportedColorSpace::None ? text : combineColorSpaces(text, leaders);
}

std::optional<CLVGraphic::AttributeList>
CLVTextArea::mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace space) const
{
    // The text's dictionaries are put in even for an empty text, so the returned optional is set
    // and its list has at least one entry. The leaders follow only when they have something to
    // map.
    AttributeList attributes{
        std::make_shared<const TextColorDictionariesValue>(attributedStringMappedColorDictionaries(contents_, space))};
    if (tabs_)
        if (PlistArray leaders = tabLeadersMappedColorDictionaries(*tabs_, space); !leaders.isEmpty())
            attributes.push_back(std::make_shared<const TabLeaderColorsValue>(std::move(leaders)));
    return attributes;
}

// Builds the same kinds of value as the mapped list, but with the present colours, so
// mapWithColorDictionaries can read either list.
CLVGraphic::AttributeList CLVTextArea::unmappedColorDictionaries() const
{
    AttributeList attributes{
        std::make_shared<const TextColorDictionariesValue>(attributedStringUnmappedColorDictionaries(contents_))};
    if (tabs_)
        if (PlistArray leaders = tabLeadersUnmappedColorDictionaries(*tabs_); !leaders.isEmpty())
            attributes.push_back(std::make_shared<const TabLeaderColorsValue>(std::move(leaders)));
    return attributes;
}

void CLVTextArea::mapWithColorDictionaries(const AttributeList &attributes)
{
    // The leaders' colours: the changed list replaces the old one undoably.
    for (const std::shared_ptr<const ArchivableAttribute> &attribute : attributes) {
        // Values are recognised by their type and not by their place in the list; the cast gives
        // null for any other kind of attribute, which is passed over.
        const auto *leaders = dynamic_cast<const TabLeaderColorsValue *>(attribute.get());
        if (!leaders || !tabs_)
            continue;
        // The mapping works on a copy, because the old records are still needed for the
        // comparison. If the leaders' colours read back the same, nothing is swapped.
        std::vector<CLVTabs> mapped = *tabs_;
        if (tabLeadersMapWithColorDictionaries(mapped, leaders->leaders())
            && tabLeadersUnmappedColorDictionaries(mapped) != tabLeadersUnmappedColorDictionaries(*tabs_))
            swapWithUndoTabsArray(std::move(mapped), tabs_);
    }
    // This comes after the leaders, so a list that holds only leader colours has had its effect
    // before the return below.
    const TextColorDictionariesValue *dictionaries = textColorDictionariesIn(attributes);
    if (!dictionaries)
        return;
    const AttributedText mapped = attributedStringMapWithColorDictionaries(contents_, dictionaries->dictionaries());
    // The converted colours read back as they were when nothing changed: no step then.
    if (attributedStringUnmappedColorDictionaries(mapped) == attributedStringUnmappedColorDictionaries(contents_))
        return;
    swapOldTextContents(contents_, mapped);
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
}

} // namespace velloran
