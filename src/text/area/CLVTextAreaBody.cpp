// The body of a text area's glyphs (filled, outlined or stroked), the colours and numbers the
// drawer and the attribute bar read back, the expansion, obliqueness and text-shadow commands,
// and the area that shadowed runs add to the visible bounds.
#include "text/area/CLVTextArea.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "attributes/ColorBlending.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "text/TextServices.h"
#include "text/area/CLVTextContainer.h"
#include "text/area/TextAreaCommandTarget.h"
#include "text/area/TextBodyStyles.h"
#include "text/area/TextEditingHost.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/drawing/CLVDrawTextView.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/editing/CLVEditTextView.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <cmath>

namespace velloran {

namespace {

// Numbers of two runs closer than this show as one value.
constexpr double kNumericAttributeTolerance = 0.005;
// A stroke width counts above this magnitude.
constexpr double kBodyStrokeWidthMinimum = 5e-4;
// The name under which postBodyColorSpaceChange announces a colour change, with the area's
// document as the sender.
constexpr char kColorSpaceChangeNotification[] = "ColorSpaceChange";

const Color &fallbackUnderlineColor()
{
    static const Color color = Color::srgb(220 / 255.0, 120 / 255.0, 120 / 255.0);
    return color;
}

const Color &fallbackStrikeColor()
{
    static const Color color = Color::srgb(120 / 255.0, 220 / 255.0, 120 / 255.0);
    return color;
}

// Compared by magnitude because the sign carries a meaning of its own: textBodyBorderStyle writes
// a positive width for an outline and a negative one for a stroke. A width of -3 therefore counts,
// while 0.0004 in either direction is taken as none.
bool hasStrokeWidth(const TextRunAttributes &attributes)
{
    return std::fabs(attributes.strokeWidth) > kBodyStrokeWidthMinimum;
}

void nameBodyUndoStep(CLVTextArea &area, const char *name)
{
    if (CLVDocument *document = area.graphicDocument())
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

void postBodyColorSpaceChange(CLVTextArea &area)
{
    if (CLVDocument *document = area.graphicDocument())
        NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotification),
                                                                 document);
}

// Does nothing for an area that has no document or no view, so the commands can call it without
// checking first.
void redisplayBodyArea(CLVTextArea &area)
{
    if (area.graphicDocument())
        if (GraphicViewHost *view = area.graphicView())
            view->invalidateGraphic(area);
}

// The stylize commands' walk: every run of the target range changed on one working copy, which
// becomes the contents in one undoable swap, so that one undo gives every run back (a step per
// run would copy the whole text once for each of them).
void stylizeRuns(CLVTextArea &area, const std::function<void(TextRunAttributes &)> &edit)
{
    redisplayBodyArea(area);
    const TextAreaCommandTarget target = textAreaCommandTarget(area);
    const AttributedText &contents = area.clvAttributedContents();
    if (contents.text.isEmpty() || target.range.length == 0)
        return;
    // The runs are edited on this copy, and the area sees nothing until setTextContents receives
    // the finished text. Unlike setWithUndoAttribute, this path has no typing-attributes case: a
    // bare insertion point has length 0 and has already returned above.
    TextStorage changed(contents);
    changed.addAttributes(target.range, edit);
    area.setTextContents(changed.attributedText());
    // The selection is set again only after the new contents are in place, so the user can apply
    // another style to the same characters.
    if (target.editor)
        target.editor->callSetSelectedRange(target.range);
}

} // namespace

// The one set of attributes that stands for the whole target when the colours are read back. At an
// insertion point it is what the next typed character would get, even in an empty text; with a
// selection it is that of the first selected character; without an editor it is that of character
// 0. The result is null when the text is empty and there is no insertion point, so callers must
// test it before use.
std::shared_ptr<const TextRunAttributes> CLVTextArea::analyzedAttributes() const
{
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    if (target.atInsertionPoint())
        return textAreaTypingAttributes(*target.editor);
    if (contents_.text.isEmpty())
        return nullptr;
    return TextStorage(contents_).attributesAtIndex(target.editor ? target.range.location : 0);
}

Color CLVTextArea::textBodyColor() const
{
    const std::shared_ptr<const TextRunAttributes> attributes = analyzedAttributes();
    return attributes && attributes->foreColor ? *attributes->foreColor : Color::gray(0);
}

// Falls back in two steps: a run without a stroke colour shows its body colour, and a run without
// that shows black, which is what textBodyColor returns for missing attributes too.
Color CLVTextArea::textBorderColor() const
{
    const std::shared_ptr<const TextRunAttributes> attributes = analyzedAttributes();
    return attributes && attributes->strokeColor ? *attributes->strokeColor : textBodyColor();
}

// The underline's own colour wins. An underline without one is drawn as the text is, so the body
// colour is reported. Only a text with no underline at all gets the fixed reddish fallback.
// textStrikeColor follows the same order with its green one.
Color CLVTextArea::textUnderlineColor() const
{
    const std::shared_ptr<const TextRunAttributes> attributes = analyzedAttributes();
    if (attributes && attributes->underlineColor)
        return *attributes->underlineColor;
    if (attributes && attributes->underline != 0)
        return textBodyColor();
    return fallbackUnderlineColor();
}

Color CLVTextArea::textStrikeColor() const
{
    const std::shared_ptr<const TextRunAttributes> attributes = analyzedAttributes();
    if (attributes && attributes->strikeColor)
        return *attributes->strikeColor;
    if (attributes && attributes->strike != 0)
        return textBodyColor();
    return fallbackStrikeColor();
}

bool CLVTextArea::textBackground() const
{
    const CLVRange range = analyzeRange();
    if (contents_.text.isEmpty() || range.length == 0 || range.location >= contents_.text.size())
        return false;
    // The None highlight leaves a transparent background, which shows nothing.
    const std::optional<Color> &back = TextStorage(contents_).attributesAtIndex(range.location)->backColor;
    return back && back->alpha > 0;
}

// Judged by the area's style and the first character of the target only, so later runs may differ.
// A filled style rules it out at once, an empty target counts as normal, and otherwise the first
// character must have no stroke width and either no colour or black.
bool CLVTextArea::textStyleNormal() const
{
    if (const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle(); style && style->drawsFill())
        return false;
    const CLVRange range = textAreaCommandTarget(*this).range;
    if (range.length == 0 || range.location >= contents_.text.size())
        return true;
    const std::shared_ptr<const TextRunAttributes> first = TextStorage(contents_).attributesAtIndex(range.location);
    if (hasStrokeWidth(*first))
        return false;
    return !first->foreColor || colorIsBlack(first->foreColor);
}

// Both outputs are optional, and neither is written when the text is empty or no run lies in the
// range, so the caller must give them their starting values. The value reported is that of the
// first run.
void CLVTextArea::loadNumericAttribute(double TextRunAttributes::*member, double *value, bool *multiple) const
{
    const CLVRange range = analyzeRange();
    if (contents_.text.isEmpty() || range.location == kNotFound)
        return;
    const std::vector<TextAttributeRun> runs = attributeRunsInRange(contents_, range.location, range.length);
    if (runs.empty())
        return;
    const double first = (*runs.front().attributes).*member;
    if (value)
        *value = first;
    // Each later run is compared with the first and not with its neighbour. Runs of 10, 10.004 and
    // 9.996 still count as one value, since both are 0.004 from the first, although they are 0.008
    // from each other; 10 and 10.01 count as multiple.
    if (multiple)
        *multiple = std::any_of(runs.begin() + 1, runs.end(), [&](const TextAttributeRun &run) {
            return std::fabs((*run.attributes).*member - first) > kNumericAttributeTolerance;
        });
}

// The common route of the attribute commands. At an insertion point there are no characters to
// change, so the edit goes to the typing attributes and the contents stay as they are. With a
// range, the edit is applied to the runs inside it. The edit may run several times, once for each
// run, so it must depend on nothing but the attributes it is given and its captured values.
void CLVTextArea::setWithUndoAttribute(const std::function<void(TextRunAttributes &)> &edit)
{
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    if (target.atInsertionPoint()) {
        editTextAreaTypingAttributes(*target.editor, edit);
        return;
    }
    if (contents_.text.isEmpty() || target.range.length == 0)
        return;
    editTextAreaContentsInRange(*this, target, [&edit](TextStorage &storage, CLVRange range) {
        storage.addAttributes(range, edit);
        return true;
    });
    redisplayBodyArea(*this);
}

// NaN and infinity are refused here, before they can reach the runs and from there the layout. An
// empty text is left alone even when it has an insertion point, so the typing attributes do not
// change either.
void CLVTextArea::textExpandWithUndo(double expansion)
{
    if (!std::isfinite(expansion) || contents_.text.isEmpty())
        return;
    setWithUndoAttribute([expansion](TextRunAttributes &attributes) { attributes.expansion = expansion; });
    nameBodyUndoStep(*this, "Change Text Expand");
}

void CLVTextArea::textObliqueWithUndo(double obliqueness)
{
    if (!std::isfinite(obliqueness) || contents_.text.isEmpty())
        return;
    setWithUndoAttribute([obliqueness](TextRunAttributes &attributes) { attributes.obliqueness = obliqueness; });
    nameBodyUndoStep(*this, "Change Text Oblique");
}

void CLVTextArea::textStrokeWidthWithUndo(double width)
{
    if (!std::isfinite(width) || contents_.text.isEmpty())
        return;
    setWithUndoAttribute([width](TextRunAttributes &attributes) { attributes.strokeWidth = width; });
    nameBodyUndoStep(*this, "Change Text Stroke");
}

void CLVTextArea::textShadowCheckBoxWithShadow(std::shared_ptr<const CLVShadow> shadow)
{
    if (contents_.text.isEmpty())
        return;
    // The check box acts as a switch whose state is read from the analysed character: if that has
    // a shadow, the null passed on removes the shadow from the whole target, and otherwise the
    // given one is set on all of it. A mixed selection thus ends up uniform.
    const std::shared_ptr<const TextRunAttributes> analyzed = analyzedAttributes();
    const bool had = analyzed && analyzed->shadow;
    updateTextWithShadow(had ? nullptr : std::move(shadow));
    nameBodyUndoStep(*this, "Text Shadow");
}

void CLVTextArea::updateTextWithShadow(std::shared_ptr<const CLVShadow> shadow)
{
    setWithUndoAttribute([&shadow](TextRunAttributes &attributes) { attributes.shadow = shadow; });
    // A run's shadow is drawn outside the box, so the cached visible bounds no longer fit once one
    // is added, changed or removed.
    setVisibleBoundsValid(false);
}

// Switches the body by the sign and size of the stroke width: 0 is normal, positive outlines,
// negative strokes as well as fills. For a run of width -3, Outline writes 3 and Stroke writes -3.
// Normal first stores -3 in textFontStrokeWidth_ and then writes 0, so a later Outline finds no
// width on the run, takes the stored one and gets 3 again.
void CLVTextArea::textBodyBorderStyle(TextBodyStyle style)
{
    if (contents_.text.isEmpty())
        return;
    const std::shared_ptr<const TextRunAttributes> start = analyzedAttributes();
    const std::optional<double> width =
        start && hasStrokeWidth(*start) ? std::optional<double>(start->strokeWidth) : std::nullopt;
    // Taking the magnitude lets both directions start from either sign; each case then applies its
    // own.
    const double magnitude = std::fabs(width.value_or(textFontStrokeWidth_));
    switch (style) {
    case TextBodyStyle::Normal:
        // Must come before the edit below, which wipes the only other record of the width. A run
        // that is already normal has no width, and the remembered one is then kept.
        if (width)
            setTextFontStrokeWidth(*width);
        setWithUndoAttribute([](TextRunAttributes &attributes) { attributes.strokeWidth = 0; });
        break;
    case TextBodyStyle::Outline:
        setWithUndoAttribute([magnitude](TextRunAttributes &attributes) { attributes.strokeWidth = magnitude; });
        break;
    case TextBodyStyle::Stroke: {
        const Color body = textBodyNamedColor();
        // Decided from the attributes as they were before any edit. If it were read after the next
        // step, the fill colour just written would count as a colour and the stroke colour would
        // never be set. A run that has only a fill colour gets no stroke colour here, and
        // textBorderColor then reports the fill for it.
        const bool anyColor = start && (start->foreColor || start->strokeColor);
        if (!start || !start->foreColor)
            setWithUndoAttribute([&body](TextRunAttributes &attributes) { attributes.foreColor = body; });
        if (!anyColor)
            setWithUndoAttribute([&body](TextRunAttributes &attributes) { attributes.strokeColor = body; });
        setWithUndoAttribute([magnitude](TextRunAttributes &attributes) { attributes.strokeWidth = -magnitude; });
        break;
    }
    }
    nameBodyUndoStep(*this, "Change Text Body");
    // Posted once the edits are done, so an observer that reads the colours back gets the new
    // ones.
    postBodyColorSpaceChange(*this);
}

// Sets a number together with the colour it needs to be seen. The colour already on the analysed
// character is preferred, and the given one serves only when there is none. Either way it is
// written over the whole target. Zero turns the attribute off and leaves the colours alone, and a
// null colorMember means the number has no colour.
void CLVTextArea::changeAttributeNumber(double number, double TextRunAttributes::*member, const Color &color,
                                        std::optional<Color> TextRunAttributes::*colorMember)
{
    if (!std::isfinite(number))
        return;
    if (number != 0 && colorMember) {
        const std::shared_ptr<const TextRunAttributes> analyzed = analyzedAttributes();
        const Color kept = analyzed && (*analyzed).*colorMember ? *((*analyzed).*colorMember) : color;
        setWithUndoAttribute([&](TextRunAttributes &attributes) { attributes.*colorMember = kept; });
    }
    setWithUndoAttribute([&](TextRunAttributes &attributes) { attributes.*member = number; });
}

void CLVTextArea::normalStylizeTextWithUndo()
{
    // The area's own fill and line are switched off as well, because textStyleNormal does not
    // report a filled area as normal. The change is made on a copy: the current style is shared
    // and const, and the undo step holds on to it.
    if (const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle()) {
        auto plain = std::make_shared<CLVMutableGraphicStyle>(*style);
        plain->setDrawsFill(false);
        plain->setDrawsLine(false);
        swapWithUndoGraphicStyle(std::move(plain));
    }
    stylizeRuns(*this, [](TextRunAttributes &attributes) { stylizeTextRun(attributes, TextBodyStyle::Normal); });
    nameBodyUndoStep(*this, "Stylize Text: Normal");
}

void CLVTextArea::outlineStylizeTextWithUndo()
{
    stylizeRuns(*this, [](TextRunAttributes &attributes) { stylizeTextRun(attributes, TextBodyStyle::Outline); });
    nameBodyUndoStep(*this, "Stylize Text: Outline");
}

void CLVTextArea::strokeStylizeTextWithUndo()
{
    stylizeRuns(*this, [](TextRunAttributes &attributes) { stylizeTextRun(attributes, TextBodyStyle::Stroke); });
    nameBodyUndoStep(*this, "Stylize Text: Stroke");
}

// Puts one complete attribute set on a range of the given text and makes the result the contents.
// setAttributes replaces the set, where the commands above edit single members of it. Null new
// attributes or a start outside the text change nothing.
void CLVTextArea::loadWithUndoTextStor(const AttributedText &text, std::shared_ptr<const TextRunAttributes> newAttributes,
                                       std::shared_ptr<const TextRunAttributes> oldAttributes, CLVRange range)
{
    if (!newAttributes || range.location == kNotFound || range.location < 0 || range.location >= text.text.size())
        return;
    // Clipped before the undo step captures it, so that undo and redo cover the same characters.
    // In a text of 10 units, a range of 8 from 7 becomes one of 3.
    range.length = std::min<Index>(range.length, text.text.size() - range.location);
    if (CLVDocument *document = graphicDocument()) {
        std::weak_ptr<CLVGraphic> weak = weak_from_this();
        // The undo step calls this method with the two sets exchanged, which registers the
        // opposite step in turn and so provides redo. It starts from the contents at that moment,
        // not from the text passed here. The weak pointer keeps the undo stack from holding a
        // removed area alive.
        documentContextOf(document)->undoManager().registerUndo(this, [weak, newAttributes, oldAttributes, range] {
            if (const auto graphic = weak.lock()) {
                auto &area = static_cast<CLVTextArea &>(*graphic);
                area.loadWithUndoTextStor(area.clvAttributedContents(), oldAttributes, newAttributes, range);
            }
        });
    }
    if (newAttributes->font && (!oldAttributes || oldAttributes->font != newAttributes->font))
        textServicesOf(*this).notifyChangeFont(*newAttributes->font);
    TextStorage changed(text);
    changed.setAttributes(range, std::move(newAttributes));
    setClvAttributedContents(changed.attributedText());
}

// The old style is read while the step is being registered, so this has to come before
// setGraphicStyle. Undoing goes through the same method and thereby registers the redo.
void CLVTextArea::swapWithUndoGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style)
{
    if (CLVDocument *document = graphicDocument()) {
        std::weak_ptr<CLVGraphic> weak = weak_from_this();
        documentContextOf(document)->undoManager().registerUndo(this, [weak, old = graphicStyle()] {
            if (const auto graphic = weak.lock())
                static_cast<CLVTextArea &>(*graphic).swapWithUndoGraphicStyle(old);
        });
    }
    setGraphicStyle(std::move(style));
}

Rect CLVTextArea::generateTextShadowVisibleBoundsWithBounds(const Rect &rect)
{
    std::vector<std::pair<CLVRange, std::shared_ptr<const CLVShadow>>> shadows;
    const CLVRange range = analyzeRange();
    if (!contents_.text.isEmpty() && range.location != kNotFound)
        for (const TextAttributeRun &run : attributeRunsInRange(contents_, range.location, range.length))
            if (run.attributes->shadow)
                shadows.emplace_back(run.range, run.attributes->shadow);
    // Without shadowed runs the rectangle goes back unchanged, which also spares the layout pass
    // that shadowRectWithRangeShadows needs.
    if (shadows.empty())
        return rect;
    return shadowRectWithRangeShadows(shadows, rect);
}

// Lays the text out once and uses that layout for every range. The pieces of a range, one or more
// where it wraps over lines, are joined first, and their union is then shifted by the shadow and
// added to the result. Without text or a drawing view there is no layout to measure, and the
// rectangle is returned as it came.
Rect CLVTextArea::shadowRectWithRangeShadows(
    const std::vector<std::pair<CLVRange, std::shared_ptr<const CLVShadow>>> &shadows, const Rect &rect)
{
    CLVDrawTextView *view = drawTextView();
    if (contents_.text.isEmpty() || !view)
        return rect;
    TextStorage storage(contents_);
    const Rect layout = layoutBounds();
    TextAreaLayoutPass pass(*view, *this, storage, {layout.size.width + kTextLayoutWidthSlack, layout.size.height});
    Rect result = rect;
    for (const auto &[range, shadow] : shadows) {
        if (!shadow)
            continue;
        Rect characters = kZeroRect;
        for (const Rect &piece : pass.layoutManager().rectsForCharacterRange(range, pass.container()))
            characters = unionRectWithLines(characters, piece);
        if (characters != kZeroRect)
            result = unionRectWithLines(result, mapTextRect(characters, *shadow));
    }
    return result;
}

// Gives no rectangle for a stretched or rotated area, since the layout's upright rectangles would
// not match the glyphs as drawn. An empty range, an empty text and a missing drawing view give
// none either.
std::optional<Rect> CLVTextArea::characterRangeBounds(CLVRange range)
{
    CLVDrawTextView *view = drawTextView();
    if (contents_.text.isEmpty() || !view || range.location == kNotFound || range.length <= 0 || combinedTransforms_
        || !textRotationTransform().isIdentity())
        return std::nullopt;
    TextStorage storage(contents_);
    const Rect layout = layoutBounds();
    TextAreaLayoutPass pass(*view, *this, storage, {layout.size.width + kTextLayoutWidthSlack, layout.size.height});
    Rect characters = kZeroRect;
    for (const Rect &piece : pass.layoutManager().rectsForCharacterRange(range, pass.container()))
        characters = unionRectWithLines(characters, piece);
    if (characters == kZeroRect)
        return std::nullopt;
    // Placed as drawing places the glyphs: from the layout's corner, moved by the vertical alignment.
    const double offset = verticalAlignmentOffsetInLayoutManager(pass.layoutManager(), pass.container(), layout.size.height);
    return Rect{{layout.origin.x + characters.origin.x, layout.origin.y + offset + characters.origin.y}, characters.size};
}

Rect CLVTextArea::mapTextRect(const Rect &rect, const CLVShadow &shadow) const
{
    // The shadow's shift runs down the page; the platform offset's height runs up it.
    const Point shift = shadow.shadowShift();
    // The height is negated here and subtracted in mapTextRectWithOffset, so the two signs cancel.
    // With a shift of (3, 4) and a box at (10, 20), a rectangle at (0, 0) lands at (13, 24).
    // Changing the sign in one of the two places would put the shadow on the wrong side.
    return mapTextRectWithOffset(rect, storedHiddenBounds().origin, {shift.x, -shift.y});
}

Rect CLVTextArea::mapTextRectWithOffset(const Rect &rect, Point origin, Size offset)
{
    return {{rect.origin.x + origin.x + offset.width, rect.origin.y + origin.y - offset.height}, rect.size};
}

} // namespace velloran
