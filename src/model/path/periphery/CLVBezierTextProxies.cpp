// The text commands of a path: each goes to the annotation when it is a text target, otherwise to
// the text area contained in the path; with neither, commands do nothing and queries answer NO,
// none or 0. Commands that change the annotation's text carry the path, so that the annotation
// can lay the text out on it again and register its undo.
#include "model/path/periphery/CLVBezierPeriphery.h"

#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRangeArray.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/TextCommandTraits.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/path/periphery/AnnotationTextTarget.h"
#include "model/path/periphery/ContainedParagraphRole.h"
#include "model/roles/PathRole.h"
#include "foundation/LocalizedStrings.h"
#include "geometry/CLVBezSegment.h"

#include <QFont>

namespace velloran {

namespace {

// Registers setting the old annotation text back; false without a document.
bool registerAnnotationTextUndo(CLVBezierPeriphery &path, const AttributedText &old)
{
    // Undo belongs to the document, so a path outside any document registers nothing; the false
    // answer lets a caller skip naming a step that does not exist.
    CLVDocument *document = path.graphicDocument();
    if (!document)
        return false;
    // A weak pointer, because an owning one would let the undo stack keep a removed path alive. It
    // is empty when no shared pointer owns the path, and the step then does nothing.
    std::weak_ptr<CLVGraphic> weakPath = path.weak_from_this();
    // The old text is captured by value, since the annotation's text is about to change. Running
    // the step goes back through the registering setter, which records the text it replaces in
    // turn, so an undone change has an inverse of its own.
    documentContextOf(document)->undoManager().registerUndo(&path, [weakPath, old] {
        if (const auto self = std::dynamic_pointer_cast<CLVBezierPeriphery>(weakPath.lock()))
            self->touchBarSetAnnotationTextWithUndo(old);
    });
    return true;
}

} // namespace

// The gate of all annotation routing below. It is worked out afresh on every call, so a command
// goes to the contained text as soon as the annotation is switched off or stops being a target.
// The pointer is borrowed from the path's annotation: use it at once and do not store it.
AnnotationTextTarget *CLVBezierPeriphery::annotationTextTarget() const
{
    const CLVBezier &path = bezier();
    if (!path.annotationInUse())
        return nullptr;
    AnnotationTextTarget *target = CLVAnnotation::textTargetOf(path.annotation());
    // The null test must come first, as an annotation may offer no text target at all.
    return target && target->hasTextTarget() ? target : nullptr;
}

// Decides whether roleFor offers text editing. The contained half asks only whether there is text,
// while the commands also need that graphic to have the text editing role.
bool CLVBezierPeriphery::hasTextTarget() const
{
    return annotationTextTarget() || graphicContainsText();
}

// The class always derives from TextEditingRole, so the C++ type says nothing about whether the
// path has text now; this answer does. For text editing a null is final and the base is not asked,
// while other roles go straight to the base.
GraphicRole *CLVBezierPeriphery::roleFor(RoleId role)
{
    switch (role) {
    case RoleId::TextEditing: return hasTextTarget() ? roleAs<TextEditingRole>(this) : nullptr;
    default: return CLVGraphic::roleFor(role);
    }
}

// The pattern of the queries: an annotation that is a target gives the final answer, even an empty
// one, and the contained text is asked only without such an annotation. The local shared pointer
// keeps the contained graphic alive while its role is in use.
QString CLVBezierPeriphery::textTarget() const
{
    if (const AnnotationTextTarget *annotation = annotationTextTarget())
        return annotation->textTarget();
    const std::shared_ptr<CLVGraphic> contained = textContained();
    const TextEditingRole *text = contained ? contained->role<TextEditingRole>() : nullptr;
    return text ? text->textTarget() : QString();
}

std::optional<AttributedText> CLVBezierPeriphery::textContents() const
{
    if (const AnnotationTextTarget *annotation = annotationTextTarget()) {
        // Unlike the other queries, this one falls through: an annotation that answers none here
        // leaves the question to the contained text. Keep this in mind before replacing the body
        // with the query macro, which would return the annotation's none.
        if (std::optional<AttributedText> contents = annotation->textContents())
            return contents;
    }
    const std::shared_ptr<CLVGraphic> contained = textContained();
    const TextEditingRole *text = contained ? contained->role<TextEditingRole>() : nullptr;
    return text ? text->textContents() : std::nullopt;
}

std::optional<QFont> CLVBezierPeriphery::selectionFont() const
{
    // An annotation without a font answers none here, and the contained text's font is not used in
    // its place.
    if (const AnnotationTextTarget *annotation = annotationTextTarget())
        return annotation->selectionFont();
    const std::shared_ptr<CLVGraphic> contained = textContained();
    const TextEditingRole *text = contained ? contained->role<TextEditingRole>() : nullptr;
    return text ? text->selectionFont() : std::nullopt;
}

std::int32_t CLVBezierPeriphery::paragraphAlignment() const
{
    if (const AnnotationTextTarget *annotation = annotationTextTarget())
        return annotation->paragraphAlignment();
    const std::shared_ptr<CLVGraphic> contained = textContained();
    const TextEditingRole *text = contained ? contained->role<TextEditingRole>() : nullptr;
    // Also the answer for a contained graphic that lacks the text editing role. Callers have to
    // test for this value before using the result as an alignment.
    return text ? text->paragraphAlignment() : kNoParagraphAlignment;
}

// The routing rule, once for each shape of operation: `onAnnotation` receives the annotation text
// target, `onText` the contained text; the answer of a query without either target is `none`.
#define CLV_ROUTE_COMMAND(onAnnotation, onText)                                                    \
    if (AnnotationTextTarget *annotation = annotationTextTarget())                                 \
        annotation->onAnnotation;                                                                  \
    else if (const std::shared_ptr<CLVGraphic> contained = textContained())                        \
        if (TextEditingRole *text = contained->role<TextEditingRole>())                            \
            text->onText;
// The same `call` text is compiled for both targets, so this form fits only queries whose
// signatures match. It declares locals and returns on every way through, so it has to be the whole
// body of a method. `none` must have a type that the conditional can combine with the call's
// result.
#define CLV_ROUTE_QUERY(call, none)                                                                \
    if (const AnnotationTextTarget *annotation = annotationTextTarget())                           \
        return annotation->call;                                                                   \
    const std::shared_ptr<CLVGraphic> contained = textContained();                                 \
    const TextEditingRole *text = contained ? contained->role<TextEditingRole>() : nullptr;        \
    return text ? text->call : none;

// The parameter must not be called `text`: the macro declares a local of that name for the
// contained text's role, which would hide it, and the contained text would be passed the role
// pointer instead of the contents.
void CLVBezierPeriphery::setTextContents(const AttributedText &contents)
{
    CLV_ROUTE_COMMAND(setTextContents(contents, bezier()), setTextContents(contents))
}
void CLVBezierPeriphery::addHighlightRange(const CLVHighlightRange &range)
{
    CLV_ROUTE_COMMAND(addHighlightRange(range), addHighlightRange(range))
}
void CLVBezierPeriphery::clearSpellSelectedRange(CLVRange range)
{
    CLV_ROUTE_COMMAND(clearSpellSelectedRange(range), clearSpellSelectedRange(range))
}
void CLVBezierPeriphery::clearAllHighlights() { CLV_ROUTE_COMMAND(clearAllHighlights(), clearAllHighlights()) }
void CLVBezierPeriphery::setSelectionFontFamily(const QString &family)
{
    CLV_ROUTE_COMMAND(setSelectionFontFamily(family), setSelectionFontFamily(family))
}
void CLVBezierPeriphery::setSelectionFont(const QFont &font)
{
    CLV_ROUTE_COMMAND(setSelectionFont(font, bezier()), setSelectionFont(font))
}
// The annotation's variants of these three have names of their own and take the path; the
// contained text gets the plain command.
void CLVBezierPeriphery::boldTextFont() { CLV_ROUTE_COMMAND(boldTextFontForPath(bezier()), boldTextFont()) }
void CLVBezierPeriphery::italicTextFont() { CLV_ROUTE_COMMAND(italicTextFontForPath(bezier()), italicTextFont()) }
void CLVBezierPeriphery::obliqueTextFont() { CLV_ROUTE_COMMAND(obliqueTextFontForPath(bezier()), obliqueTextFont()) }
void CLVBezierPeriphery::changeTextWeight(QObject *sender)
{
    CLV_ROUTE_COMMAND(changeTextWeight(sender), changeTextWeight(sender))
}
void CLVBezierPeriphery::changeTextSize(double step)
{
    CLV_ROUTE_COMMAND(changeTextSize(step, bezier()), changeTextSize(step))
}
void CLVBezierPeriphery::changeTextToSize(double size)
{
    CLV_ROUTE_COMMAND(changeTextToSize(size, bezier()), changeTextToSize(size))
}
void CLVBezierPeriphery::copeeFontTextFontAction(QObject *sender)
{
    CLV_ROUTE_COMMAND(copeeFontTextFontAction(sender), copeeFontTextFontAction(sender))
}
void CLVBezierPeriphery::pasteFontTextFontAction(QObject *sender)
{
    CLV_ROUTE_COMMAND(pasteFontTextFontAction(sender), pasteFontTextFontAction(sender))
}
void CLVBezierPeriphery::kernOffTextFontAction(QObject *sender)
{
    CLV_ROUTE_COMMAND(kernOffTextFontAction(sender), kernOffTextFontAction(sender))
}
void CLVBezierPeriphery::kernDefaultTextFontAction(QObject *sender)
{
    CLV_ROUTE_COMMAND(kernDefaultTextFontAction(sender), kernDefaultTextFontAction(sender))
}
void CLVBezierPeriphery::loosenKerningWithUndo() { CLV_ROUTE_COMMAND(loosenKerningWithUndo(), loosenKerningWithUndo()) }
void CLVBezierPeriphery::tightenKerningWithUndo() { CLV_ROUTE_COMMAND(tightenKerningWithUndo(), tightenKerningWithUndo()) }
// These two call the virtual actions of this object and leave the routing to them, so an override
// of the action in a derived path also takes effect here.
void CLVBezierPeriphery::turnKerningOffWithUndo() { kernOffTextFontAction(nullptr); }
void CLVBezierPeriphery::useStandardKerningWithUndo() { kernDefaultTextFontAction(nullptr); }
void CLVBezierPeriphery::applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const QString &attributeKey)
{
    // The commas are harmless to the macro because they stand inside the call's own parentheses; a
    // bare comma, as in a template argument list, would split the argument.
    CLV_ROUTE_COMMAND(applyUnderlineOrStrike(style, mask, attributeKey, bezier()),
                      applyUnderlineOrStrike(style, mask, attributeKey))
}
void CLVBezierPeriphery::applyOverline(bool flag) { CLV_ROUTE_COMMAND(applyOverline(flag), applyOverline(flag)) }
void CLVBezierPeriphery::setParagraphAlignment(std::int32_t alignment)
{
    CLV_ROUTE_COMMAND(setParagraphAlignment(alignment, bezier()), setParagraphAlignment(alignment))
}
void CLVBezierPeriphery::changeTextAttributes(const std::function<TextRunAttributes(const TextRunAttributes &)> &convert)
{
    CLV_ROUTE_COMMAND(changeTextAttributes(convert, bezier()), changeTextAttributes(convert))
}
void CLVBezierPeriphery::changeTextColorWithUndo(const GraphicsColor &color)
{
    CLV_ROUTE_COMMAND(changeTextColorWithUndo(color, bezier()), changeTextColorWithUndo(color))
}
void CLVBezierPeriphery::changeTextBackgroundColorWithUndo(const GraphicsColor &color)
{
    CLV_ROUTE_COMMAND(changeTextBackgroundColorWithUndo(color, bezier()), changeTextBackgroundColorWithUndo(color))
}
void CLVBezierPeriphery::changeTextStrokeColorWithUndo(const GraphicsColor &color)
{
    CLV_ROUTE_COMMAND(changeTextStrokeColorWithUndo(color, bezier()), changeTextStrokeColorWithUndo(color))
}
void CLVBezierPeriphery::changeUnderlineColorWithUndo(const GraphicsColor &color)
{
    CLV_ROUTE_COMMAND(changeUnderlineColorWithUndo(color, bezier()), changeUnderlineColorWithUndo(color))
}
void CLVBezierPeriphery::changeStrikeThruColorWithUndo(const GraphicsColor &color)
{
    CLV_ROUTE_COMMAND(changeStrikeThruColorWithUndo(color, bezier()), changeStrikeThruColorWithUndo(color))
}

std::vector<CLVHighlightRange> CLVBezierPeriphery::textHighlightRanges() const
{
    // The fallback is spelled with its full type because both arms of the macro's conditional must
    // agree.
    CLV_ROUTE_QUERY(textHighlightRanges(), std::vector<CLVHighlightRange>())
}
bool CLVBezierPeriphery::anySpellingHighlights() const { CLV_ROUTE_QUERY(anySpellingHighlights(), false) }
bool CLVBezierPeriphery::canAnyTextChangeWeight(bool heavier) const
{
    CLV_ROUTE_QUERY(canAnyTextChangeWeight(heavier), false)
}
bool CLVBezierPeriphery::anyTextWithKerningOn() const { CLV_ROUTE_QUERY(anyTextWithKerningOn(), false) }
bool CLVBezierPeriphery::anyTextWithKerningNotDefault() const { CLV_ROUTE_QUERY(anyTextWithKerningNotDefault(), false) }
bool CLVBezierPeriphery::anyTextWithStrikethroughOn() const { CLV_ROUTE_QUERY(anyTextWithStrikethroughOn(), false) }
bool CLVBezierPeriphery::anyTextWithUnderlineOn() const { CLV_ROUTE_QUERY(anyTextWithUnderlineOn(), false) }
bool CLVBezierPeriphery::anyTextWithStrokeOn() const { CLV_ROUTE_QUERY(anyTextWithStrokeOn(), false) }
bool CLVBezierPeriphery::acceptsParagraphAlignment() const { CLV_ROUTE_QUERY(acceptsParagraphAlignment(), false) }
// An annotation that is a target decides alone: if it answers null, the contained graphic is not
// tried.
std::shared_ptr<CLVGraphic> CLVBezierPeriphery::mirrorTextContent()
{
    if (AnnotationTextTarget *annotation = annotationTextTarget())
        return annotation->mirrorTextContent();
    // Only a path mirrors its text; a contained text area has none to give.
    const std::shared_ptr<CLVGraphic> text = textContained();
    // The role, not the class, tells whether the contained graphic is a path.
    PathRole *path = text ? text->role<PathRole>() : nullptr;
    return path ? path->pathGraphic().mirrorTextContent() : nullptr;
}

#undef CLV_ROUTE_COMMAND
#undef CLV_ROUTE_QUERY

void CLVBezierPeriphery::checkTraitsAcceptsUnderline(UnderlineTraits &traits)
{
    // The struct comes from the caller and may hold an earlier graphic's answer. Without this
    // reset a path with no target would appear to accept underline with those old bits.
    traits.acceptsUnderline = false;
    traits.underlineBits = 0;
    traits.strikeBits = 0;
    if (AnnotationTextTarget *annotation = annotationTextTarget())
        annotation->checkTraitsAcceptsUnderline(traits);
    else if (const std::shared_ptr<CLVGraphic> contained = textContained())
        if (TextEditingRole *text = contained->role<TextEditingRole>())
            text->checkTraitsAcceptsUnderline(traits);
}

// For a path without a target the five font flags come back false and the overline flags as the
// caller left them, so a caller that reads those has to set them before the call.
void CLVBezierPeriphery::checkTraitsAcceptsBold(FontTraits &traits)
{
    // The overline flags belong to the caller until a target fills them.
    traits.acceptsBold = false;
    traits.acceptsItalic = false;
    traits.isBold = false;
    traits.isItalic = false;
    traits.isOblique = false;
    if (AnnotationTextTarget *annotation = annotationTextTarget())
        annotation->checkTraitsAcceptsBold(traits);
    else if (const std::shared_ptr<CLVGraphic> contained = textContained())
        if (TextEditingRole *text = contained->role<TextEditingRole>())
            text->checkTraitsAcceptsBold(traits);
}

// The annotation alone answers these: a contained text area has no say in them.
bool CLVBezierPeriphery::anyTabs() const
{
    // Without an annotation target the answer is no, even when the contained text has tabs.
    const AnnotationTextTarget *annotation = annotationTextTarget();
    return annotation && annotation->anyTabs();
}
bool CLVBezierPeriphery::anyParagraph() const
{
    const AnnotationTextTarget *annotation = annotationTextTarget();
    return annotation && annotation->anyParagraph();
}
std::optional<QByteArray> CLVBezierPeriphery::tabsData() const
{
    const AnnotationTextTarget *annotation = annotationTextTarget();
    return annotation ? annotation->tabsData() : std::nullopt;
}
std::optional<QByteArray> CLVBezierPeriphery::paragraphData() const
{
    const AnnotationTextTarget *annotation = annotationTextTarget();
    return annotation ? annotation->paragraphData() : std::nullopt;
}
bool CLVBezierPeriphery::textBackground() const
{
    const AnnotationTextTarget *annotation = annotationTextTarget();
    return annotation && annotation->textBackground();
}

void CLVBezierPeriphery::loadAttributedStrings(AttributedStringList &strings, bool annotative)
{
    // Without an annotation target the list stays as the caller passed it.
    if (AnnotationTextTarget *annotation = annotationTextTarget())
        annotation->loadAttributedStrings(strings, annotative);
}

// The contained text's paragraph role, when it has one.
ContainedParagraphRole *CLVBezierPeriphery::containedParagraphRole() const
{
    return roleOf<ContainedParagraphRole>(textContained().get());
}

std::optional<CLVParagraph> CLVBezierPeriphery::graphicParagraph() const
{
    if (const ContainedParagraphRole *text = containedParagraphRole())
        return text->graphicParagraph();
    return std::nullopt;
}

void CLVBezierPeriphery::setRespectingTabsGraphicParagraph(const CLVParagraph &paragraph)
{
    // No undo is registered at this level.
    if (ContainedParagraphRole *text = containedParagraphRole())
        text->setRespectingTabsGraphicParagraph(paragraph);
}

bool CLVBezierPeriphery::acceptsParagraph() const
{
    // Asks the contained graphic itself and not its paragraph role, so a yes here does not promise
    // that graphicParagraph has an answer.
    const std::shared_ptr<CLVGraphic> text = textContained();
    return text && text->acceptsParagraph();
}

void CLVBezierPeriphery::replaceWithString(const QString &replacement, CLVRange range)
{
    // The contained text receives the range unchecked and no undo is registered here for it; the
    // range check and the inverse step below concern the annotation only.
    AnnotationTextTarget *annotation = annotationTextTarget();
    if (!annotation) {
        if (const std::shared_ptr<CLVGraphic> contained = textContained())
            if (TextEditingRole *text = contained->role<TextEditingRole>())
                text->replaceWithString(replacement, range);
        return;
    }
    const QString current = annotation->annotateText().text;
    // A range outside the text is ignored before anything is registered, so no undo step is left
    // for a change that did not happen. For a text of 6 units, location 6 with length 0 passes and
    // appends, while location 6 with length 1 is refused. Units are QString's UTF-16 code units.
    if (range.location < 0 || range.length < 0 || range.location + range.length > current.size())
        return;
    if (CLVDocument *document = graphicDocument()) {
        const QString old = current.mid(range.location, range.length);
        // The inverse covers what the replacement will occupy, not the range it replaces.
        // Replacing {2, 3} of "abcdef" by "X" gives "abXf"; the step keeps "cde" and {2, 1}, and
        // running it restores "abcdef".
        const CLVRange inserted{range.location, Index(replacement.size())};
        std::weak_ptr<CLVGraphic> weakSelf = weak_from_this();
        // Registered before the text changes. The step calls this same method, so it registers its
        // own inverse when it runs. Without a document the replacement still takes place, only
        // without undo.
        documentContextOf(document)->undoManager().registerUndo(this, [weakSelf, old, inserted] {
            if (const std::shared_ptr<CLVGraphic> self = weakSelf.lock())
                static_cast<CLVBezierPeriphery &>(*self).replaceWithString(old, inserted);
        });
    }
    annotation->replaceWithString(replacement, range, bezier());
}

bool CLVBezierPeriphery::acceptsTextInsert() const
{
    if (graphicContainsText())
        return false;
    // Having no outline at all counts as not closed.
    const std::optional<BezierPath> outline = drawingOutline();
    return outline && CLVBezSegment::pathEffectivelyClosed(*outline);
}

QString CLVBezierPeriphery::preferredTouchBar() const
{
    // Being in use is enough here; the annotation need not hold text, so the bar is also offered
    // while the text is still empty.
    return bezier().annotationInUse() ? QString::fromLatin1(kAnnotationBezierTouchBarID) : QString();
}

// The shared last step of both touch bar edits. It registers no undo, so callers do that first,
// while the old text is still there.
void CLVBezierPeriphery::setAnnotationText(AnnotationTextTarget &annotation, const AttributedText &text)
{
    CLVBezier &path = bezier();
    annotation.setAnnotateText(text);
    // The layout is rebuilt before the bounds are asked for, so that the area marked for redrawing
    // is that of the new text. Without a view the text and its layout are updated all the same.
    annotation.buildAnnotationForPath(path, CLVColorModification::noColorMod());
    if (GraphicViewHost *view = graphicView())
        view->setNeedsDisplayInRect(annotation.annotationBoundsForPath(path));
}

void CLVBezierPeriphery::touchBarSetAnnotationTextWithUndo(const AttributedText &text)
{
    // Takes the annotation directly instead of through annotationTextTarget, which refuses one
    // that holds no text or is not in use. The first text could not be entered otherwise, nor
    // could undo put text back into an emptied annotation.
    AnnotationTextTarget *annotation = CLVAnnotation::textTargetOf(bezier().annotation());
    if (!annotation)
        return;
    registerAnnotationTextUndo(*this, annotation->annotateText());
    // The old bounds are marked before the change and the new ones afterwards in
    // setAnnotationText. If a long text becomes a short one, the second area alone could leave the
    // ends of the old text on screen.
    if (GraphicViewHost *view = graphicView())
        view->setNeedsDisplayInRect(annotation->annotationBoundsForPath(bezier()));
    setAnnotationText(*annotation, text);
}

void CLVBezierPeriphery::touchBarSetAnnotationTextColor(const Color &color, bool withUndo)
{
    AnnotationTextTarget *annotation = CLVAnnotation::textTargetOf(bezier().annotation());
    if (!annotation)
        return;
    const AttributedText old = annotation->annotateText();
    AttributedText recoloured = old;
    // Each run gets a fresh attribute object, because `recoloured` and `old` share theirs through
    // pointers after the copy. Setting the colour in place would recolour the undo text too. A run
    // without attributes gets default ones plus the colour; a text without runs stays as it is.
    for (TextRun &run : recoloured.runs) {
        auto attributes = run.attributes ? std::make_shared<TextRunAttributes>(*run.attributes)
                                         : std::make_shared<TextRunAttributes>();
        attributes->foreColor = color;
        run.attributes = std::move(attributes);
    }
    // The name is set only after a step was really registered, which also means that there is a
    // document to ask for its undo manager. The order of the test matters: with `withUndo` false
    // nothing is registered.
    if (withUndo && registerAnnotationTextUndo(*this, old))
        documentContext()->undoManager().setActionName(clvLocalizedString(QStringLiteral("Change Text Color")));
    setAnnotationText(*annotation, recoloured);
}

} // namespace velloran
