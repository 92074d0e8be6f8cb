/*
 * Lays out a shape's text at the shape's width to find its height, then keeps the centred result
 * in the text area's hidden bounds as a cache. centerTextBoundsInShape reuses that cache while it
 * is marked valid and still fits the shape, whereas centerTextBoundsForEditedText measures anew on
 * each call. centerTextForEditing alters alignment and drops the cache before typing starts.
 * announceCenterTextChange tells connected graphics, the view and the notification observers, in
 * that order.
 */
#include "text/kinds/CenterTextLayout.h"

#include "model/document/DrawingViewSettings.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/NotificationCenter.h"
#include "text/area/CLVTextArea.h"
#include "text/fonts/ExactFontMetrics.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Kept bounds fit the shape while they span its width and are centred on its middle.
bool centerTextBoundsFit(const Rect &kept, const Rect &shape)
{
    // The text's own height is not compared, so a change of text has to clear the valid flag. Kept
    // bounds (0, 30, 100, 20) fit a shape (0, 0, 100, 80), as both are centred on 40.
    constexpr double tolerance = 1e-9;
    return std::abs(kept.minX() - shape.minX()) <= tolerance && std::abs(kept.width() - shape.width()) <= tolerance
           && std::abs(kept.midY() - shape.midY()) <= tolerance && kept.height() <= shape.height() + tolerance;
}

// The height of the laid-out text at the width, as the area lays its text out.
double centerTextUsedHeight(const CLVTextArea &text, const AttributedText &contents, double width)
{
    // Declared before the manager, which is given its address, so the storage outlives it.
    TextStorage storage(contents);
    TextLayoutManager manager;
    manager.setTextStorage(&storage);
    // A negative width is laid out as 0, and the very large height keeps the container from
    // cutting lines off.
    auto container = std::make_shared<TextContainer>(Size{std::max(0.0, width), kLargeTextContainerExtent});
    container->setLineFragmentPadding(text.lineFragmentPadding());
    manager.addTextContainer(container);
    return manager.usedRectForTextContainer(*container).maxY();
}

double centerTextHeight(const CLVTextArea &text, const AttributedText &contents, double width)
{
    // A font sized in pixels reports a point size of -1 in Qt, hence the test for a positive size.
    // An 18-point default gives 22, and no usable size gives 12 + 4 = 16.
    if (contents.text.isEmpty()) {
        const std::shared_ptr<const TextRunAttributes> defaults
            = CLVTextArea::defaultTextAttributesForDocument(text.graphicDocument());
        const double size = defaults && defaults->font ? defaults->font->pointSizeF() : kCenterTextEmptyFontSize;
        return (size > 0 ? size : kCenterTextEmptyFontSize) + kCenterTextEmptyExtra;
    }
    const double used = centerTextUsedHeight(text, contents, width);
    return used > 0 ? used : kCenterTextNoHeight;
}

// The shape's bounds, as high as the text when the shape is higher, centred in it; kept as the
// area's bounds.
Rect keepCenterTextBounds(CLVTextArea &text, const Rect &shape, double height)
{
    // A text 20 high in a shape from y 0 to 80 starts at 0 + 40 - 10 = 30. A taller text takes the
    // shape's bounds unchanged.
    Rect bounds = shape;
    if (shape.height() > height) {
        bounds.size.height = height;
        bounds.origin.y = shape.minY() + shape.height() / 2 - height / 2;
    }
    // The visible and selected bounds belong to the former hidden bounds, so they are marked stale
    // along with this change.
    text.setHiddenBounds(bounds);
    text.setHiddenBoundsValid(true);
    text.setVisibleBoundsValid(false);
    text.setSelectedBoundsValid(false);
    return bounds;
}

std::shared_ptr<const TextRunAttributes> centeredRunAttributes(const std::shared_ptr<const TextRunAttributes> &attributes)
{
    // The attributes are shared and const, so the alignment is set on a copy. Null attributes give
    // a fresh set that holds just the centred paragraph style.
    auto centred = attributes ? std::make_shared<TextRunAttributes>(*attributes) : std::make_shared<TextRunAttributes>();
    ParagraphStyle paragraph = centred->paragraphStyle.value_or(ParagraphStyle());
    paragraph.alignment = kTextAlignmentCenter;
    centred->paragraphStyle = paragraph;
    return centred;
}

bool naturallyAligned(const std::shared_ptr<const TextRunAttributes> &attributes)
{
    return !attributes || !attributes->paragraphStyle || attributes->paragraphStyle->alignment == kTextAlignmentNatural;
}

} // namespace

Rect centerTextBoundsInShape(CLVTextArea &text, const Rect &shape)
{
    // Both tests are needed: the flag covers a changed text, the fit covers a shape that moved or
    // was resized.
    const Rect kept = text.storedHiddenBounds();
    if (text.hiddenBoundsValid() && centerTextBoundsFit(kept, shape))
        return kept;
    return keepCenterTextBounds(text, shape, centerTextHeight(text, text.clvAttributedContents(), shape.width()));
}

Rect centerTextBoundsForEditedText(CLVTextArea &text, const AttributedText &edited, const Rect &shape)
{
    // The kept bounds are not consulted, because they may fit the shape and yet belong to the text
    // before the last keystroke.
    return keepCenterTextBounds(text, shape, centerTextHeight(text, edited, shape.width()));
}

double centerTextFontSize(const CLVTextArea &text)
{
    const AttributedText &contents = text.clvAttributedContents();
    if (contents.text.isEmpty())
        return kCenterTextEmptyFontSize;
    const std::shared_ptr<const TextRunAttributes> attributes
        = contents.runs.empty() ? text.baseTextAttributes() : contents.runs.front().attributes;
    if (!attributes || !attributes->font)
        return kCenterTextEmptyFontSize;
    // In points, as the text is laid out: the font alone would measure at the screen's resolution.
    return ExactFontMetrics(TextLayoutManager::layoutFont(*attributes->font)).ascent();
}

void centerTextForEditing(CLVTextArea &text)
{
    const AttributedText &contents = text.clvAttributedContents();
    // An empty text has no run to carry an alignment, so the centring goes into the attributes
    // that typing will start from.
    if (contents.text.isEmpty()) {
        text.setEmptyTextAttributes(centeredRunAttributes(text.baseTextAttributes()));
    } else if (contents.runs.empty() || naturallyAligned(contents.runs.front().attributes)) {
        // The first run decides whether the text is touched. Runs natural then right become
        // centred then right, while right then natural stay as they are.
        AttributedText centred = contents;
        for (TextRun &run : centred.runs) {
            if (naturallyAligned(run.attributes))
                run.attributes = centeredRunAttributes(run.attributes);
        }
        text.setCLVContents(centred);
    }
    text.invalidateBounds();
}

void announceCenterTextChange(CLVTextArea &text)
{
    // A document that is shutting down gets no redraw and no notifications.
    CLVDocument *document = text.graphicDocument();
    if (!document || viewSettingsOf(document)->shuttingDown())
        return;
    text.notifyConnectedGraphicsOfChange();
    if (GraphicViewHost *view = text.graphicView()) {
        // A text inside another graphic has that whole graphic redrawn.
        if (const std::shared_ptr<CLVGraphic> container = text.containingGraphic())
            view->invalidateGraphic(*container);
        else
            view->invalidateGraphic(text);
    }
    text.didChange();
    const DocumentControllerHost *controller = documentContextOf(document)->graphicController();
    // Each hold-off silences its own notification, and without a controller both are posted.
    NotificationCenter &center = NotificationCenter::defaultCenter();
    if (!controller || !controller->sizeHoldOffSync())
        center.postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification), document);
    if (!controller || !controller->attributesHoldOffSync())
        center.postNotificationName(QString::fromLatin1(kGraphicAttributeDidChangeNotification), document);
}

} // namespace velloran
