// The size of a text area's box: its limits, the undoable bound setters, and fitting the box to
// its text after editing, on request and when the last drawing found text that did not fit.
#include "text/area/CLVTextArea.h"

#include "foundation/NumberText.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/UndoManager.h"
#include "text/area/TextEditingHost.h"
#include "text/area/CLVTextContainer.h"
#include "text/drawing/CLVDrawTextView.h"
#include "text/editing/CLVEditTextView.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/drawing/TextDrawingHost.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr double kTextMinWidth = 10;
constexpr double kTextMinLineHeight = 4;
constexpr double kTextMaxLineHeight = 15;
// Without a canvas the box may grow this far.
constexpr Size kTextWindowlessMaxSize{400, 800};
// The room kept right of the box inside the canvas.
constexpr double kTextMaxSizeRightMargin = 36;
// Fitting first tries a box this much wider, then one of unbounded height.
constexpr double kTextFitWidening = 1.75;
constexpr double kTextFitTallHeight = 1000000;
// Narrower boxes are fitted to their text's natural width, unless they wrap it between words.
constexpr double kTextFitNarrowWidth = 50;
constexpr double kTextUnconstrainedWidth = 1000000;

bool isTextLineSeparator(QChar character)
{
    return character == u'\n' || character == u'\r' || character == QChar(0x2028) || character == QChar(0x2029);
}

// Whether the text laid out this wide breaks its lines only where lines may break. A box
// narrower than one of its words breaks that word anywhere: such a box has no width of its own
// to keep (a stamp's or a one-word text's), while a narrow box that holds each word, as Fit Text
// Box leaves a box, wraps them where its user sees them wrap.
bool textBreaksBetweenWordsAt(const AttributedText &text, double width, double padding)
{
    TextStorage storage(text);
    TextLayoutManager manager;
    manager.setTextStorage(&storage);
    auto container = std::make_shared<TextContainer>(Size{std::max(0.0, width), kLargeTextContainerExtent});
    container->setLineFragmentPadding(padding);
    manager.addTextContainer(container);
    (void)manager.usedRectForTextContainer(*container);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text.text);
    for (const LineFragment &line : manager.lineFragments()) {
        const Index end = line.characterRange.location + line.characterRange.length;
        if (end <= 0 || end >= text.text.size() || isTextLineSeparator(text.text[end]) || isTextLineSeparator(text.text[end - 1]))
            continue;
        breaks.setPosition(int(end));
        if (!breaks.isAtBoundary())
            return false;
    }
    return true;
}

// The size a box this narrow is sized to: its text's natural width, unless the box wraps the
// text (into more lines than the text's own) between words. It is measured as drawn, a little
// wider than the box, which holds lines it was fitted to exactly.
Size narrowTextBoxSize(const CLVTextArea &area, double width)
{
    const Size natural = area.requiredSize(kTextUnconstrainedWidth);
    const double drawn = width + kTextLayoutWidthSlack;
    if (natural.width <= drawn)
        return natural;
    const Size wrapped = area.requiredSize(drawn);
    if (wrapped.height > natural.height && textBreaksBetweenWordsAt(area.clvAttributedContents(), drawn, area.lineFragmentPadding()))
        return wrapped;
    return natural;
}

} // namespace

Size CLVTextArea::minSize() const
{
    const std::shared_ptr<const TextRunAttributes> attributes = baseTextAttributes();
    if (!attributes || !attributes->font)
        return {kTextMinWidth, kTextMaxLineHeight};
    const double line = TextLayoutManager::defaultLineHeightForFont(*attributes->font);
    return {kTextMinWidth, std::clamp(line, kTextMinLineHeight, kTextMaxLineHeight)};
}

Size CLVTextArea::maxSize()
{
    TextDrawingHost *host = textDrawingHost(graphicView());
    if (!graphicDocument() || !host)
        return kTextWindowlessMaxSize;
    const Rect canvas = host->textCanvasBounds();
    const Rect box = hiddenBounds();
    double width = canvas.size.width - box.origin.x - kTextMaxSizeRightMargin;
    if (width < kTextMinWidth)
        width = canvas.size.width;
    double height = canvas.size.height - box.origin.y;
    if (height < kTextMaxLineHeight)
        height = canvas.size.height;
    return {std::max(width, box.size.width), std::max(height, box.size.height)};
}

void CLVTextArea::setBoundsTextArea(const Rect &rect)
{
    if (GraphicViewHost *view = graphicView())
        view->setNeedsDisplayInRect(drawingBounds());
    const Size least = minSize();
    setHiddenBounds({rect.origin, {std::max(rect.size.width, least.width), std::max(rect.size.height, least.height)}});
    invalidateBounds();
    didChange();
}

void CLVTextArea::undoSetBoundsTextArea(const Rect &rect)
{
    if (CLVDocument *document = graphicDocument()) {
        std::weak_ptr<CLVGraphic> weak = weak_from_this();
        const Rect old = storedHiddenBounds();
        documentContextOf(document)->undoManager().registerUndo(this, [weak, old] {
            if (const auto graphic = weak.lock())
                static_cast<CLVTextArea &>(*graphic).undoSetBoundsTextArea(old);
        });
    }
    setBoundsTextArea(rect);
    // The text being edited follows the box, an undo of the box while editing included.
    TextEditingHost *host = textEditingHost(graphicView());
    CLVEditTextView *editor = host && host->textEditingGraphic() == this ? host->fieldEditor() : nullptr;
    if (editor && editor->delegate() == this) {
        editor->setFrame(layoutBounds());
        editor->checkViewHeight();
        editor->setNeedsDisplay();
    }
}

void CLVTextArea::swapOldBounds(const QString &oldBounds, const QString &newBounds)
{
    if (CLVDocument *document = graphicDocument()) {
        std::weak_ptr<CLVGraphic> weak = weak_from_this();
        documentContextOf(document)->undoManager().registerUndo(this, [weak, oldBounds, newBounds] {
            if (const auto graphic = weak.lock())
                static_cast<CLVTextArea &>(*graphic).swapOldBounds(newBounds, oldBounds);
        });
    }
    const Rect oldRect = rectFromString(oldBounds);
    const Rect newRect = rectFromString(newBounds);
    invalidateBounds();
    setHiddenBounds(newRect);
    setHiddenBoundsValid(true);
    if (GraphicViewHost *view = graphicView()) {
        view->setNeedsDisplayInRect(oldRect);
        view->setNeedsDisplayInRect(newRect);
    }
}

void CLVTextArea::fitTextBox()
{
    CLVDrawTextView *view = drawTextView();
    if (!view || contents_.text.isEmpty())
        return;
    const Rect box = hiddenBounds();
    Rect fitted = box;
    bool changed = false;
    {
        TextStorage storage(contents_);
        TextAreaLayoutPass pass(*view, *this, storage, box.size);
        TextLayoutManager &manager = pass.layoutManager();
        const auto allFit = [&] { return manager.firstUnlaidCharacterIndex() >= storage.length(); };
        if (allFit())
            return;
        pass.setContainerSize({kTextFitWidening * box.size.width, box.size.height});
        if (allFit()) {
            const Rect used = manager.usedRectForTextContainer(pass.container());
            fitted.size.width = used.size.width;
            if (used.size.height > box.size.height)
                fitted.size.height = used.size.height;
            changed = true;
        } else {
            pass.setContainerSize({box.size.width, kTextFitTallHeight});
            if (allFit()) {
                fitted.size = manager.usedRectForTextContainer(pass.container()).size;
                changed = true;
            }
        }
    }
    // Text that no box of this width holds keeps the box as it is.
    if (!changed)
        return;
    setSomeDoesntFit(false);
    swapOldBounds(compactRectString(kDefaultArchivePrecision, box), compactRectString(kDefaultArchivePrecision, fitted));
}

void CLVTextArea::setTextAreaSize()
{
    const Rect box = hiddenBounds();
    Size size = box.size;
    if (combinedTransforms_) {
        combinedTransforms_.reset();
    } else {
        size = box.size.width > kTextFitNarrowWidth ? requiredSize(box.size.width) : narrowTextBoxSize(*this, box.size.width);
        const Size least = minSize();
        size = {std::max(size.width, least.width), std::max(size.height, least.height)};
    }
    if (GraphicViewHost *view = graphicView(); view && graphicDocument())
        view->setNeedsDisplayInRect(drawingBounds());
    Rect sized{box.origin, size};
    if (isRotatedForBounds()) {
        // The turned upper-left corner stays where it is on the canvas.
        const Point before = rotatedCorners()[0];
        setHiddenBounds(sized);
        const Point after = rotatedCorners()[0];
        sized.origin = sized.origin + (before - after);
    }
    setHiddenBounds(sized);
    invalidateBounds();
    didChange();
}

std::optional<Rect> CLVTextArea::fittedBounds(BoxFit fit)
{
    // A stretched text's lines are not the laid-out ones, and a contained text's box is its shape.
    if (contents_.text.isEmpty() || combinedTransforms_ || isContainedText())
        return std::nullopt;
    const Rect box = hiddenBounds();
    const Size least = minSize();
    Rect fitted = box;
    if (fit == BoxFit::Width)
        fitted.size.width = std::max(requiredSize(std::min(kTextUnconstrainedWidth, maxSize().width)).width, least.width);
    else
        fitted.size.height = std::max(requiredSize(box.size.width).height, least.height);
    if (!std::isfinite(fitted.size.width) || !std::isfinite(fitted.size.height))
        return std::nullopt;
    if (isRotatedForBounds()) {
        const Point before = rotatedCorners()[0];
        const Rect kept = storedHiddenBounds();
        setHiddenBounds(fitted);
        const Point after = rotatedCorners()[0];
        setHiddenBounds(kept);
        fitted.origin = fitted.origin + (before - after);
    }
    if (fitted == box)
        return std::nullopt;
    return fitted;
}

bool CLVTextArea::fitBoxWithUndo(BoxFit fit)
{
    const std::optional<Rect> fitted = fittedBounds(fit);
    if (!fitted)
        return false;
    undoSetBoundsTextArea(*fitted);
    return true;
}

void CLVTextArea::checkTextBounds()
{
    if (someDoesntFit())
        setTextAreaSize();
}

} // namespace velloran
