/*
 * Reads and edits the text of one annotation, run by run. Most edits go through changeRuns, which
 * takes the range from analyzeRange, applies a function to a copy of the text with
 * editAttributedTextRange, and hands the old and new texts to swapOldTextContents. That last step
 * records the undo, stores the text and rebuilds the annotation on its path. replaceWithString,
 * setAnnotateText and the highlight methods bypass it and record no undo here. Queries use the
 * same range, except for the trait checks, which look at the whole text.
 */
#include "model/path/AnnotationTextCommands.h"

#include "attributes/Color.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlatformUtilities.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/AnnotationLayout.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/path/periphery/CLVBezierPeriphery.h"
#include "platform/UndoManager.h"

#include <QFont>
#include <QObject>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Kerns and stroke widths this small count as none.
constexpr double kAnnotationKernTolerance = 0.0005;
// The bold and italic bits of the traits, and the slant of an oblique toggle.
constexpr double kAnnotationObliqueness = 0.2;

// One source shared by all annotations, held in a function-local static so that it exists from the
// first use on. While it is empty, analyzeRange falls back to the whole text.
AnnotationSelectionSource &annotationSelectionSource()
{
    static AnnotationSelectionSource source;
    return source;
}

Color annotationColorOf(const GraphicsColor &color)
{
    return Color::srgb(color.red, color.green, color.blue, color.alpha);
}

// A run may carry no attributes; a default set takes their place, so callers can dereference the
// result without a test.
std::shared_ptr<const TextRunAttributes> annotationRunAttributes(const TextRun &run)
{
    return run.attributes ? run.attributes : std::make_shared<const TextRunAttributes>();
}

} // namespace

void setAnnotationSelectionSource(AnnotationSelectionSource source)
{
    annotationSelectionSource() = std::move(source);
}

// Cuts the runs at the edges of the range and changes only the pieces inside it. The range is
// first clipped to the text, and an empty result leaves the text untouched. One run of 10
// characters with the range {3, 4} becomes {0, 3}, {3, 4} and {7, 3}, of which the middle one is
// changed. Neighbouring runs that end up with equal attributes are not merged.
void editAttributedTextRange(AttributedText &text, CLVRange range, const std::function<void(TextRunAttributes &)> &change)
{
    const Index from = std::max<Index>(0, range.location);
    const Index to = std::min<Index>(text.text.size(), range.end());
    if (to <= from)
        return;
    // Text without runs gets one default run over its full length; otherwise the loop below would
    // have nothing to change.
    if (text.runs.empty())
        text.runs.push_back({0, text.text.size(), std::make_shared<const TextRunAttributes>()});
    std::vector<TextRun> runs;
    for (const TextRun &run : text.runs) {
        const Index start = run.location, end = run.location + run.length;
        // Clamping both edges into the run covers every position with the same three tests: for a
        // run wholly before or after the range a equals b, and the run passes through in one
        // piece.
        const Index a = std::clamp(from, start, end), b = std::clamp(to, start, end);
        if (a > start)
            runs.push_back({start, a - start, run.attributes});
        if (b > a) {
            // Attribute sets are shared between runs and between copies of the text, so the change
            // goes to a fresh copy. Editing in place would also alter the old text kept for undo.
            auto changed = std::make_shared<TextRunAttributes>(*annotationRunAttributes(run));
            change(*changed);
            runs.push_back({a, b - a, std::move(changed)});
        }
        if (end > b)
            runs.push_back({b, end - b, run.attributes});
    }
    text.runs = std::move(runs);
}

// Settles what a command acts on: the selection if the source reports a non-empty one that ends
// within the text, else the whole text. The location is kNotFound when the annotation is not in
// use or has no text, and callers must test for that before they dereference annotateText. An
// existing but empty text gives {0, 0}, which is not kNotFound.
CLVRange AnnotationTextCommands::analyzeRange() const
{
    if (!annotation_.annotationInUse() || !annotation_.hasAnnotation())
        return {kNotFound, 0};
    const Index length = annotation_.annotateText()->text.size();
    if (const AnnotationSelectionSource &source = annotationSelectionSource()) {
        if (const std::optional<CLVRange> selected = source(annotation_);
            selected && selected->location != kNotFound && selected->length > 0 && selected->end() <= length)
            return *selected;
    }
    return {0, length};
}

// The one place where an undoable text change is made. The undo action calls this method again
// with the two texts exchanged, and that call registers the opposite step, which gives redo.
// Without a document the text still changes, but nothing is recorded.
void AnnotationTextCommands::swapOldTextContents(const AttributedText &old, const AttributedText &replacement,
                                                 CLVBezier &path)
{
    if (CLVDocument *document = path.graphicDocument()) {
        // The action holds the path weakly and builds a new commands object when it runs, since
        // this object may be a temporary that is long gone. If the path or its annotation no
        // longer exists, the step does nothing.
        const std::weak_ptr<CLVGraphic> weak = path.weak_from_this();
        documentContextOf(document)->undoManager().registerUndo(&path, [weak, old, replacement] {
            auto *again = graphicOfKind<CLVBezier>(weak.lock().get());
            if (again && again->annotation())
                AnnotationTextCommands(*again->annotation()).swapOldTextContents(replacement, old, *again);
        });
    }
    // The change is announced before the text is replaced and closed after the rebuild and the
    // bounds, so that observers see a finished state at didChange. The text must be stored before
    // the build, which works from it.
    path.willChange();
    annotation_.setAnnotateText(replacement);
    const CLVLayer *layer = path.graphicLayer();
    annotation_.buildAnnotationForPath(path, layer ? layer->layerColorMod().get() : nullptr);
    path.invalidateBounds();
    path.didChange();
}

// Applies the change to each run piece in the range as a single undo step. Without a path the
// annotation's own host is used; if there is none either, nothing happens. A step is recorded even
// when the function alters nothing, so a command that wants to avoid that has to test beforehand,
// as changeTextWeightHeavier does.
void AnnotationTextCommands::changeRuns(const std::function<void(TextRunAttributes &)> &change, CLVBezier *path,
                                        const char *undoName)
{
    const CLVRange range = analyzeRange();
    CLVBezier *host = path ? path : annotation_.hostCLVBezier();
    if (range.location == kNotFound || !host)
        return;
    const AttributedText old = *annotation_.annotateText();
    AttributedText changed = old;
    editAttributedTextRange(changed, range, change);
    swapOldTextContents(old, changed, *host);
    // The name is set after the swap because it applies to the step just registered. Without a
    // name the undo manager's current one is left alone.
    if (undoName) {
        if (CLVDocument *document = host->graphicDocument())
            documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
    }
}

// A run counts as soon as it overlaps the range by one character: for the range {3, 4} a run {0,
// 3} ends too early and a run {6, 2} counts. An empty range or a text without runs answers false.
bool AnnotationTextCommands::anyRunOfRange(const std::function<bool(const TextRunAttributes &)> &test) const
{
    const CLVRange range = analyzeRange();
    if (range.location == kNotFound)
        return false;
    for (const TextRun &run : annotation_.annotateText()->runs) {
        if (run.location + run.length > range.location && run.location < range.end() &&
            test(*annotationRunAttributes(run)))
            return true;
    }
    return false;
}

bool AnnotationTextCommands::hasTextTarget() const
{
    return annotation_.hasTextTarget();
}

AttributedText AnnotationTextCommands::annotateText() const
{
    return annotation_.annotateText().value_or(AttributedText());
}

// Stores the text and no more: no undo, no rebuild and no invalidated bounds, all of which are
// left to the caller.
void AnnotationTextCommands::setAnnotateText(const AttributedText &text)
{
    annotation_.setAnnotateText(text);
}

Rect AnnotationTextCommands::annotationBoundsForPath(CLVBezier &path) const
{
    return annotation_.annotationBoundsForPath(path);
}

void AnnotationTextCommands::buildAnnotationForPath(CLVBezier &path, const CLVColorModification &colorModification)
{
    annotation_.buildAnnotationForPath(path, &colorModification);
}

// Replaces characters and shifts the runs to match, without recording undo. Replacing {2, 2} of a
// 6 character text in one run by 3 characters gives from = 2, to = 4 and delta = 1, and the runs
// {0, 2}, {2, 3} and {5, 2}, which together cover the new length of 7.
void AnnotationTextCommands::replaceWithString(const QString &replacement, CLVRange range, CLVBezier &path)
{
    if (!annotation_.annotateText())
        return;
    AttributedText text = *annotation_.annotateText();
    // The start is clamped to the text and the end to between the start and the text's end, so a
    // range reaching too far is shortened and one beyond the end becomes an insertion there.
    const Index from = std::clamp<Index>(range.location, 0, text.text.size());
    const Index to = std::clamp<Index>(range.end(), from, text.text.size());
    // The new characters take the attributes of the first replaced one (of the one before it for
    // an insertion).
    std::shared_ptr<const TextRunAttributes> typing;
    // An insertion at position 0 has no character before it and takes the attributes of the first
    // one.
    const Index at = to > from ? from : std::max<Index>(0, from - 1);
    for (const TextRun &run : text.runs) {
        if (at >= run.location && at < run.location + run.length)
            typing = run.attributes;
    }
    const Index delta = replacement.size() - (to - from);
    std::vector<TextRun> runs;
    // The first pass keeps what lies before the replaced part, cutting a run that crosses its
    // start. The later pass keeps what lies behind it. A run around the whole replaced part
    // therefore appears in both, once on each side of the new one.
    for (const TextRun &run : text.runs) {
        const Index start = run.location, end = run.location + run.length;
        if (end <= from)
            runs.push_back(run);
        else if (start < from)
            runs.push_back({start, from - start, run.attributes});
    }
    if (!replacement.isEmpty())
        runs.push_back({from, replacement.size(), typing ? typing : std::make_shared<const TextRunAttributes>()});
    for (const TextRun &run : text.runs) {
        const Index start = std::max(run.location, to), end = run.location + run.length;
        // What follows moves by the difference in length, which is negative when the text gets
        // shorter.
        if (end > start && end > to)
            runs.push_back({start + delta, end - start, run.attributes});
    }
    text.text.replace(from, to - from, replacement);
    text.runs = std::move(runs);
    annotation_.setAnnotateText(text);
    const CLVLayer *layer = path.graphicLayer();
    annotation_.rebuildAnnotationForPath(path, layer ? layer->layerColorMod().get() : nullptr);
    path.invalidateBounds();
}

QString AnnotationTextCommands::textTarget() const
{
    return annotation_.textTarget();
}

std::optional<AttributedText> AnnotationTextCommands::textContents() const
{
    return annotation_.annotateText();
}

// An array can be present and yet empty, for instance after its last range was removed, so the
// count is tested as well.
bool AnnotationTextCommands::anySpellingHighlights() const
{
    return annotation_.highlightRanges() && annotation_.highlightRanges()->count() > 0;
}

// Alignment has a meaning only for box styles and text along the path, and only if there are
// characters to align. paragraphAlignment answers kNoParagraphAlignment for the other formats.
bool AnnotationTextCommands::acceptsParagraphAlignment() const
{
    const CLVRange range = analyzeRange();
    const bool boxed = annotation_.boxStyleFormat() || annotation_.annotationFormat() == kAnnotationFormatAlong;
    return annotation_.annotationInUse() && boxed && range.location != kNotFound && range.length > 0;
}

bool AnnotationTextCommands::anyTextWithStrikethroughOn() const
{
    return anyRunOfRange([](const TextRunAttributes &a) { return a.strike != 0; });
}

bool AnnotationTextCommands::anyTextWithUnderlineOn() const
{
    return anyRunOfRange([](const TextRunAttributes &a) { return a.underline != 0; });
}

bool AnnotationTextCommands::anyTextWithStrokeOn() const
{
    return anyRunOfRange([](const TextRunAttributes &a) { return std::fabs(a.strokeWidth) > kAnnotationKernTolerance; });
}

// A run without a kern of its own uses the font's default kerning and counts as kerned. Only a
// kern explicitly set to about 0, as kernOffTextFontAction does, counts as off.
// anyTextWithKerningNotDefault answers the other question, whether a kern is set, and is true for
// that explicit 0.
bool AnnotationTextCommands::anyTextWithKerningOn() const
{
    return anyRunOfRange([](const TextRunAttributes &a) {
        return !(a.hasKern || a.kern != 0) || std::fabs(a.kern) > kAnnotationKernTolerance;
    });
}

bool AnnotationTextCommands::anyTextWithKerningNotDefault() const
{
    return anyRunOfRange([](const TextRunAttributes &a) { return a.hasKern || a.kern != 0; });
}

// Gathers the bits of all runs of the text, whatever is selected, so a style found in one run
// shows up in the result. The traits are reset first and stay that way when there is no text in
// use.
void AnnotationTextCommands::checkTraitsAcceptsUnderline(UnderlineTraits &traits)
{
    traits = {};
    if (!annotation_.hasAnnotation() || !annotation_.annotationInUse())
        return;
    traits.acceptsUnderline = true;
    for (const TextRun &run : annotation_.annotateText()->runs) {
        const std::shared_ptr<const TextRunAttributes> a = annotationRunAttributes(run);
        traits.underlineBits |= std::int32_t(a->underline);
        traits.strikeBits |= std::int32_t(a->strike);
    }
}

// A trait is set as soon as one run in the whole text has it, not only the selected ones. The
// bold, italic and oblique toggles below take their direction from this result.
void AnnotationTextCommands::checkTraitsAcceptsBold(FontTraits &traits)
{
    traits = {};
    if (!annotation_.hasAnnotation() || !annotation_.annotationInUse())
        return;
    traits.acceptsBold = traits.acceptsItalic = true;
    for (const TextRun &run : annotation_.annotateText()->runs) {
        const std::shared_ptr<const TextRunAttributes> a = annotationRunAttributes(run);
        if (a->font) {
            traits.isBold = traits.isBold || a->font->bold();
            traits.isItalic = traits.isItalic || a->font->italic();
        }
        traits.isOblique = traits.isOblique || a->obliqueness != 0;
    }
}

std::vector<CLVHighlightRange> AnnotationTextCommands::textHighlightRanges() const
{
    return annotation_.highlightRanges() ? annotation_.highlightRanges()->rangeArray() : std::vector<CLVHighlightRange>();
}

// Reports the run that holds the first character of the range and ignores the rest of the
// selection. A run without a paragraph style answers 0, the same value that setParagraphAlignment
// treats as no style.
std::int32_t AnnotationTextCommands::paragraphAlignment() const
{
    const CLVRange range = analyzeRange();
    if (!annotation_.boxStyleFormat() && annotation_.annotationFormat() != kAnnotationFormatAlong)
        return kNoParagraphAlignment;
    if (range.location == kNotFound || range.length == 0)
        return kNoParagraphAlignment;
    for (const TextRun &run : annotation_.annotateText()->runs) {
        if (range.location >= run.location && range.location < run.location + run.length)
            return run.attributes && run.attributes->paragraphStyle ? std::int32_t(run.attributes->paragraphStyle->alignment) : 0;
    }
    return 0;
}

bool AnnotationTextCommands::textBackground() const
{
    const CLVRange range = analyzeRange();
    if (range.location == kNotFound)
        return false;
    for (const TextRun &run : annotation_.annotateText()->runs) {
        if (range.location >= run.location && range.location < run.location + run.length)
            return run.attributes && run.attributes->backColor.has_value();
    }
    return false;
}

// The ranges are copied, changed and stored back, since the annotation hands out its state only as
// a whole. Highlights are not part of the undo.
void AnnotationTextCommands::clearSpellSelectedRange(CLVRange range)
{
    std::optional<CLVRangeArray> ranges = annotation_.highlightRanges();
    if (!ranges)
        return;
    ranges->removeRange(range);
    annotation_.setHighlightRanges(std::move(ranges));
}

void AnnotationTextCommands::clearAllHighlights()
{
    annotation_.setHighlightRanges(std::nullopt);
}

void AnnotationTextCommands::addHighlightRange(const CLVHighlightRange &range)
{
    CLVRangeArray ranges = annotation_.highlightRanges().value_or(CLVRangeArray());
    ranges.addCLVRange(range);
    annotation_.setHighlightRanges(std::move(ranges));
}

// Handles three cases: a value in setTo is stored even if it is 0, a step is added to the present
// kern, and with neither the kern is removed so that the font's default applies. A run without a
// kern starts from 0, so a step of 0.5 gives 0.5 and a following step of -0.5 removes it again.
void AnnotationTextCommands::deltaKern(std::optional<double> setTo, double step, const char *undoName)
{
    changeRuns(
        [setTo, step](TextRunAttributes &a) {
            const double old = a.kern;
            // Cleared first, so that each path which does not set a new kern ends at the default.
            a.kern = 0;
            a.hasKern = false;
            if (setTo) {
                a.kern = *setTo;
                a.hasKern = true;
            } else if (step != 0) {
                const double kern = old + step;
                // A kern that comes back to 0 is removed.
                if (std::fabs(kern) > kAnnotationKernTolerance) {
                    a.kern = kern;
                    a.hasKern = true;
                }
            }
        },
        nullptr, undoName);
}

void AnnotationTextCommands::kernDefaultTextFontAction(QObject *)
{
    deltaKern(std::nullopt, 0, nullptr);
}

void AnnotationTextCommands::kernOffTextFontAction(QObject *)
{
    deltaKern(0.0, 0, "Remove Kerning");
}

void AnnotationTextCommands::loosenKerningWithUndo()
{
    deltaKern(std::nullopt, kAnnotationKernStep, "Loosen Kerning");
}

void AnnotationTextCommands::tightenKerningWithUndo()
{
    deltaKern(std::nullopt, -kAnnotationKernStep, "Tighten Kerning");
}

// Only the family changes; size, weight and slant stay with each run. Like the other font changes
// here it drops storedFont, so that no earlier font stays beside the new one.
void AnnotationTextCommands::setSelectionFontFamily(const QString &family)
{
    changeRuns(
        [family](TextRunAttributes &a) {
            QFont font = a.font.value_or(QFont());
            font.setFamily(family);
            a.font = font;
            a.storedFont.reset();
        },
        nullptr);
}

// The font of the run at the start of the range stands for the selection, even when later runs
// differ. There is no answer if that run names no font.
std::optional<QFont> AnnotationTextCommands::selectionFont() const
{
    const CLVRange range = analyzeRange();
    if (range.location == kNotFound)
        return std::nullopt;
    for (const TextRun &run : annotation_.annotateText()->runs)
        if (range.location >= run.location && range.location < run.location + run.length)
            return run.attributes ? run.attributes->font : std::nullopt;
    return std::nullopt;
}

void AnnotationTextCommands::copeeFontTextFontAction(QObject *)
{
    AnnotationLayout *fonts = annotation_.annotationLayout();
    if (const std::optional<QFont> font = selectionFont(); font && fonts)
        fonts->copyFont(*font);
}

// Only the family of the copied font is applied; its size and weight are not.
void AnnotationTextCommands::pasteFontTextFontAction(QObject *)
{
    const AnnotationLayout *fonts = annotation_.annotationLayout();
    const std::optional<QFont> copied = fonts ? fonts->copiedFont() : std::nullopt;
    if (copied)
        setSelectionFontFamily(copied->family());
}

// A sender whose integerValue is not 0 means heavier. A null sender, or one without that property,
// reads as 0 and means lighter.
void AnnotationTextCommands::changeTextWeight(QObject *sender)
{
    changeTextWeightHeavier(sender && sender->property("integerValue").toLongLong() != 0);
}

void AnnotationTextCommands::changeTextWeightHeavier(bool heavier)
{
    const AnnotationLayout *fonts = annotation_.annotationLayout();
    if (!fonts)
        return;
    // A font already at the end of its family's weights keeps its font; nothing that changes
    // nothing is recorded.
    bool any = false;
    // This pass repeats the test that the change makes below, and one run in the range that can
    // still move is enough to go on. Runs that cannot move then keep their font while the others
    // change.
    const CLVRange range = analyzeRange();
    if (range.location == kNotFound)
        return;
    for (const TextRun &run : annotation_.annotateText()->runs)
        if (run.location + run.length > range.location && run.location < range.end() && run.attributes &&
            run.attributes->font && fonts->fontOfOtherWeight(*run.attributes->font, heavier))
            any = true;
    if (!any)
        return;
    // The layout is captured as a plain pointer, which is enough because changeRuns has finished
    // all the edits before the annotation is rebuilt.
    changeRuns(
        [fonts, heavier](TextRunAttributes &a) {
            if (!a.font)
                return;
            if (const std::optional<QFont> converted = fonts->fontOfOtherWeight(*a.font, heavier)) {
                a.font = *converted;
                a.storedFont.reset();
            }
        },
        nullptr);
}

void AnnotationTextCommands::changeTextBackgroundColorWithUndo(const GraphicsColor &color, CLVBezier &path)
{
    changeRuns([c = annotationColorOf(color)](TextRunAttributes &a) { a.backColor = c; }, &path);
}

void AnnotationTextCommands::changeTextColorWithUndo(const GraphicsColor &color, CLVBezier &path)
{
    changeRuns([c = annotationColorOf(color)](TextRunAttributes &a) { a.foreColor = c; }, &path);
}

void AnnotationTextCommands::changeTextStrokeColorWithUndo(const GraphicsColor &color, CLVBezier &path)
{
    changeRuns([c = annotationColorOf(color)](TextRunAttributes &a) { a.strokeColor = c; }, &path);
}

void AnnotationTextCommands::changeUnderlineColorWithUndo(const GraphicsColor &color, CLVBezier &path)
{
    changeRuns([c = annotationColorOf(color)](TextRunAttributes &a) { a.underlineColor = c; }, &path);
}

void AnnotationTextCommands::changeStrikeThruColorWithUndo(const GraphicsColor &color, CLVBezier &path)
{
    changeRuns([c = annotationColorOf(color)](TextRunAttributes &a) { a.strikeColor = c; }, &path);
}

// The converter may be captured by reference since it runs before changeRuns returns; the undo
// keeps the resulting texts, not the function.
void AnnotationTextCommands::changeTextAttributes(const std::function<TextRunAttributes(const TextRunAttributes &)> &convert,
                                                  CLVBezier &path)
{
    changeRuns([&convert](TextRunAttributes &a) { a = convert(a); }, &path);
}

// Replaces the whole text whatever the selection is. The old contents are empty text if there were
// none, and that is what undo then restores.
void AnnotationTextCommands::setTextContents(const AttributedText &contents, CLVBezier &path)
{
    swapOldTextContents(annotateText(), contents, path);
}

// Takes the family and point size from the given font, while bold, italic and the other properties
// of each run stay as they were.
void AnnotationTextCommands::setSelectionFont(const QFont &font, CLVBezier &path)
{
    changeRuns(
        [font](TextRunAttributes &a) {
            QFont changed = a.font.value_or(QFont());
            changed.setFamily(font.family());
            changed.setPointSizeF(font.pointSizeF());
            a.font = changed;
            a.storedFont.reset();
        },
        &path);
}

// Works on the whole run that holds the start of the range, not on the selected characters alone:
// with runs {0, 5} and {5, 5} and the selection {6, 2}, the run {5, 5} is aligned. An alignment
// that is already in effect returns before any undo step is recorded.
void AnnotationTextCommands::setParagraphAlignment(std::int32_t alignment, CLVBezier &path)
{
    const CLVRange range = analyzeRange();
    if (range.location == kNotFound || range.length == 0)
        return;
    const AttributedText old = *annotation_.annotateText();
    for (const TextRun &run : old.runs) {
        if (range.location < run.location || range.location >= run.location + run.length)
            continue;
        const std::optional<ParagraphStyle> &style = run.attributes ? run.attributes->paragraphStyle : std::nullopt;
        if ((style && style->alignment == alignment) || (!style && alignment == 0))
            return;
        AttributedText changed = old;
        editAttributedTextRange(changed, {run.location, run.length}, [alignment](TextRunAttributes &a) {
            ParagraphStyle paragraph = a.paragraphStyle.value_or(ParagraphStyle());
            paragraph.alignment = alignment;
            a.paragraphStyle = paragraph;
        });
        swapOldTextContents(old, changed, path);
        return;
    }
}

// Replaces only the bits named by the mask and keeps the others. With the field at 258, a mask of
// 15 and the style 1, clearing leaves 256 and the result is 257. A key containing "Strike" in any
// case selects the strikethrough, and every other key the underline.
void AnnotationTextCommands::applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const QString &key, CLVBezier &path)
{
    const bool strike = key.contains(QLatin1String("Strike"), Qt::CaseInsensitive);
    changeRuns(
        [style, mask, strike](TextRunAttributes &a) {
            std::int64_t &field = strike ? a.strike : a.underline;
            field = (field & ~std::int64_t(mask)) | (std::int64_t(style) & mask);
        },
        &path);
}

// The direction is settled once, before any run is touched, so a mixed range ends up uniform
// instead of having each run flipped. The italic and oblique toggles work the same way.
void AnnotationTextCommands::boldTextFontForPath(CLVBezier &path)
{
    FontTraits traits;
    checkTraitsAcceptsBold(traits);
    changeRuns(
        [bold = !traits.isBold](TextRunAttributes &a) {
            QFont font = a.font.value_or(QFont());
            font.setBold(bold);
            a.font = font;
            a.storedFont.reset();
        },
        &path);
}

void AnnotationTextCommands::italicTextFontForPath(CLVBezier &path)
{
    FontTraits traits;
    checkTraitsAcceptsBold(traits);
    changeRuns(
        [italic = !traits.isItalic](TextRunAttributes &a) {
            QFont font = a.font.value_or(QFont());
            font.setItalic(italic);
            a.font = font;
            a.storedFont.reset();
        },
        &path);
}

void AnnotationTextCommands::obliqueTextFontForPath(CLVBezier &path)
{
    FontTraits traits;
    checkTraitsAcceptsBold(traits);
    changeRuns([oblique = !traits.isOblique](TextRunAttributes &a) { a.obliqueness = oblique ? kAnnotationObliqueness : 0; },
               &path);
}

void AnnotationTextCommands::changeTextToSize(double size, CLVBezier &path)
{
    // Written as a negation so that NaN is turned away along with zero and negative sizes.
    if (!(size > 0))
        return;
    changeRuns(
        [size](TextRunAttributes &a) {
            QFont font = a.font.value_or(QFont());
            font.setPointSizeF(size);
            a.font = font;
            a.storedFont.reset();
        },
        &path);
}

void AnnotationTextCommands::changeTextSize(double step, CLVBezier &path)
{
    changeRuns(
        [step](TextRunAttributes &a) {
            QFont font = a.font.value_or(QFont());
            // Each run steps from its own size, so differences between runs remain. The sum is
            // rounded to whole points and kept at 1 or more: 12.4 with a step of 1 becomes 13, and
            // 1 with a step of -1 stays 1.
            font.setPointSizeF(std::max(1.0, std::round(font.pointSizeF() + step)));
            a.font = font;
            a.storedFont.reset();
        },
        &path);
}

CLVRange AnnotationTextCommands::annotateURLRange() const
{
    const QString text = annotation_.annotateText() ? annotation_.annotateText()->text : QString();
    if (text.size() < 2)
        return {kNotFound, 0};
    // Leaving out the last two characters means that a colon counts only with at least two
    // characters after it. The length test above matters here, since left() with a negative count
    // would return the whole text.
    const qsizetype colon = text.left(text.size() - 2).indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {kNotFound, 0};
    const QString before = text.left(colon);
    for (const QString &scheme : urlSchemeList()) {
        const qsizetype start = before.lastIndexOf(scheme, -1, Qt::CaseInsensitive);
        if (start < 0)
            continue;
        qsizetype end = colon + 1;
        while (end < text.size() && !isUrlDelimiter(text[end].unicode()))
            ++end;
        return {start, end - start};
    }
    return {kNotFound, 0};
}

// A found range implies that the text exists, so the dereference needs no test of its own.
QString AnnotationTextCommands::annotateURL() const
{
    const CLVRange range = annotateURLRange();
    return range.location == kNotFound ? QString() : annotation_.annotateText()->text.mid(range.location, range.length);
}

} // namespace velloran
