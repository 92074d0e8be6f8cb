// Kerning of a text area's text: the font's own kerning (no kern), kerning off (a kern of 0), or
// a kern in points. Standard, off, loosen and tighten over the command's target range; the
// details drawer's field; the two items of the text font menu; and the two menu-state queries.
#include "text/area/CLVTextArea.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/UndoManager.h"
#include "text/TextServices.h"
#include "text/area/TextAreaCommandTarget.h"
#include "text/area/TextEditingHost.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/editing/CLVEditTextView.h"
#include "text/layout/TextStorage.h"

#include <cmath>

namespace velloran {

namespace {

constexpr char kLoosenKerningActionName[] = "Loosen Kerning";
constexpr char kTightenKerningActionName[] = "Tighten Kerning";
constexpr char kDefaultKerningActionName[] = "Default Kerning";
constexpr char kKerningNoneActionName[] = "Kerning None";

void nameKerningUndoStep(CLVTextArea &area, const char *name)
{
    if (CLVDocument *document = area.graphicDocument())
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

void redisplayKerningArea(CLVTextArea &area)
{
    if (area.graphicDocument())
        if (GraphicViewHost *view = area.graphicView())
            view->invalidateGraphic(area);
}

// A kern a step computes: a step of whole eighths first rounds the kern to the nearest eighth,
// so that tightening and loosening land on the grid the menus and the drawer show; any other
// delta is added as it is. Kept only above the step threshold.
std::optional<double> steppedKern(std::optional<double> old, double delta)
{
    const double eighths = delta / kerningStep();
    double kern = old.value_or(0) + delta;
    if (std::isfinite(eighths) && eighths == std::trunc(eighths) && std::fabs(eighths) < 1e6)
        kern = (std::floor((old.value_or(0) + kerningStep() / 2) * 8) + eighths) * kerningStep();
    return std::isfinite(kern) && std::fabs(kern) > kKernStepMinimum ? std::optional<double>(kern) : std::nullopt;
}

// The kerning queries' runs: none for text of fewer than two characters or an empty range.
bool anyKerningRun(const CLVTextArea &area, const std::function<bool(std::optional<double>)> &test)
{
    const AttributedText &contents = area.clvAttributedContents();
    if (contents.text.size() < 2)
        return false;
    const TextAreaCommandTarget target = textAreaCommandTarget(area);
    for (const TextAttributeRun &run : attributeRunsInRange(contents, target.range.location, target.range.length))
        if (test(textKern(*run.attributes)))
            return true;
    return false;
}

} // namespace

void CLVTextArea::allRangesApplyKernNumber(std::optional<double> kern)
{
    if (contents_.text.isEmpty())
        return;
    redisplayKerningArea(*this);
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    // An insertion point has no characters to kern, and no undo step changes nothing.
    if (target.range.length == 0)
        return;
    TextStorage changed(contents_);
    changed.addAttributes(target.range, [kern](TextRunAttributes &attributes) { setTextKern(attributes, kern); });
    setTextContents(changed.attributedText());
    if (target.editor) {
        target.editor->callSetSelectedRange(target.range);
        target.editor->invalidateLayout();
    }
}

void CLVTextArea::allRangesDeltaKern(double delta)
{
    if (contents_.text.isEmpty())
        return;
    redisplayKerningArea(*this);
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    if (target.atInsertionPoint()) {
        const std::shared_ptr<const TextRunAttributes> old = textAreaTypingAttributes(*target.editor);
        auto typing = std::make_shared<TextRunAttributes>(*old);
        setTextKern(*typing, steppedKern(textKern(*old), delta));
        target.editor->swapWithUndoTypingAttributes(std::move(typing), old);
        return;
    }
    TextStorage changed(contents_);
    changed.addAttributes(target.range, [delta](TextRunAttributes &attributes) {
        setTextKern(attributes, steppedKern(textKern(attributes), delta));
    });
    setTextContents(changed.attributedText());
    if (target.editor) {
        target.editor->callSetSelectedRange(target.range);
        target.editor->invalidateLayout();
    }
}

void CLVTextArea::useStandardKerningWithUndo()
{
    allRangesApplyKernNumber(std::nullopt);
}

void CLVTextArea::turnKerningOffWithUndo()
{
    allRangesApplyKernNumber(0.0);
}

void CLVTextArea::loosenKerningWithUndo()
{
    allRangesDeltaKern(kerningStep());
    nameKerningUndoStep(*this, kLoosenKerningActionName);
}

void CLVTextArea::tightenKerningWithUndo()
{
    allRangesDeltaKern(-kerningStep());
    nameKerningUndoStep(*this, kTightenKerningActionName);
}

void CLVTextArea::changeWithUndoKernToValue(double kern, CLVRange range)
{
    if (!std::isfinite(kern))
        return;
    if (range.length == 0) {
        const TextAreaCommandTarget target = textAreaCommandTarget(*this);
        if (!target.editor)
            return;
        if (target.range.length == 0) {
            editTextAreaTypingAttributes(*target.editor, [kern](TextRunAttributes &attributes) {
                setTextKern(attributes,
                            std::fabs(kern) > kKernValueMinimum ? std::optional<double>(kern) : std::nullopt);
            });
            return;
        }
        range = target.range;
    }
    if (range.location == kNotFound || range.location < 0 || range.location >= contents_.text.size())
        return;
    TextStorage changed(contents_);
    setKernInRange(range.location, range.length, changed, kern);
    setTextContents(changed.attributedText());
}

void CLVTextArea::kernDefaultTextFontAction(QObject *)
{
    CLVRange range{kNotFound, 0};
    const std::shared_ptr<const TextRunAttributes> inspected = inspectingRange(&range);
    if (!inspected || !textKern(*inspected)) {
        textServicesOf(*this).beep();
        return;
    }
    if (range.length == 0)
        return;
    // Each run keeps its own attributes: the selection being edited may span several.
    TextStorage changed(contents_);
    changed.addAttributes(range, [](TextRunAttributes &attributes) { setTextKern(attributes, std::nullopt); });
    setTextContents(changed.attributedText());
    nameKerningUndoStep(*this, kDefaultKerningActionName);
}

void CLVTextArea::kernOffTextFontAction(QObject *)
{
    CLVRange range{kNotFound, 0};
    const std::shared_ptr<const TextRunAttributes> inspected = inspectingRange(&range);
    if (!inspected || range.length == 0)
        return;
    // Each run keeps its own attributes: the selection being edited may span several.
    TextStorage changed(contents_);
    changed.addAttributes(range, [](TextRunAttributes &attributes) { setTextKern(attributes, 0.0); });
    setTextContents(changed.attributedText());
    nameKerningUndoStep(*this, kKerningNoneActionName);
}

bool CLVTextArea::anyTextWithKerningOn() const
{
    return anyKerningRun(*this, [](std::optional<double> kern) { return !kern || std::fabs(*kern) > kKernStepMinimum; });
}

bool CLVTextArea::anyTextWithKerningNotDefault() const
{
    return anyKerningRun(*this, [](std::optional<double> kern) { return kern.has_value(); });
}

} // namespace velloran
