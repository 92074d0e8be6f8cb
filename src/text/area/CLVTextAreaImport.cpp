// Where imported text needs its box: the DXF reader places a text area from a point and a
// height, and asks how large the laid-out text is and where its first baseline lies. Both lay
// the text out on their own, without the canvas's shared layout, as the import runs on the
// document's loading thread, or answer from the measure the reader kept with the text.
#include "text/area/CLVTextArea.h"

#include "text/fonts/ExactFontMetrics.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

namespace velloran {

namespace {

constexpr double kImportDefaultPaddingMultiple = 3.0;

// The font of the first character; the text's own default when it has none.
QFont firstCharacterFont(const AttributedText &text)
{
    for (const TextRun &run : text.runs) {
        if (run.length > 0)
            return run.attributes && run.attributes->font ? *run.attributes->font : QFont();
    }
    return QFont();
}

} // namespace

Rect CLVTextArea::importDetermineBoundsWithPaddingMultiple(double multiple) const
{
    const Rect bounds = storedHiddenBounds();
    if (contents_.text.isEmpty())
        return bounds;
    const double padding = lineFragmentPadding_;
    const double share = multiple == 0 ? kImportDefaultPaddingMultiple : multiple;
    // As tall as any text may be: a line taller than the container would not be laid out, and
    // a drawing in metres gives texts thousands of points high.
    const Size containerSize{bounds.size.width + share * padding, kLargeTextContainerExtent};
    Size used;
    if (unwrappedMeasure_ && unwrappedMeasure_->laysOutAsMeasured(containerSize.width - 2 * padding, containerSize.height)) {
        // The one line's used rectangle takes the padding on both sides.
        used = {unwrappedMeasure_->used.width + 2 * padding, unwrappedMeasure_->used.height};
    } else {
        TextLayoutManager manager;
        auto container = std::make_shared<TextContainer>(containerSize);
        container->setLineFragmentPadding(padding);
        manager.addTextContainer(container);
        TextStorage storage(contents_);
        manager.setTextStorage(&storage);
        used = manager.usedRectForTextContainer(*container).size;
        manager.setTextStorage(nullptr);
    }
    const double descent = ExactFontMetrics(TextLayoutManager::layoutFont(firstCharacterFont(contents_))).descent();
    return Rect(bounds.origin.x - padding, bounds.origin.y + descent, used.width + 2 * padding, used.height);
}

const UnwrappedTextMeasure &CLVTextArea::unwrappedMeasure()
{
    if (!unwrappedMeasure_)
        unwrappedMeasure_ = measureUnwrappedText(contents_);
    return *unwrappedMeasure_;
}

Point CLVTextArea::dxfGlyphOrigin() const
{
    if (contents_.text.isEmpty())
        return Point{0, 0};
    return Point{0, ExactFontMetrics(TextLayoutManager::layoutFont(firstCharacterFont(contents_))).ascent()};
}

} // namespace velloran
