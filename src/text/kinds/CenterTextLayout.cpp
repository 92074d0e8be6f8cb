#include "text/kinds/CenterTextLayout.h"

#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/NotificationCenter.h"
#include "text/area/CLVTextArea.h"

#include <QFontMetricsF>

#include <cmath>

namespace velloran {

namespace {

// Kept bounds fit the shape while they span its width and are centred on its middle.
bool centerTextBoundsFit(const Rect &kept, const Rect &shape)
{
    constexpr double tolerance = 1e-9;
    return std::abs(kept.minX() - shape.minX()) <= tolerance && std::abs(kept.width() - shape.width()) <= tolerance
           && std::abs(kept.midY() - shape.midY()) <= tolerance && kept.height() <= shape.height() + tolerance;
}

double centerTextHeight(const CLVTextArea &text, double width)
{
    if (text.clvAttributedContents().text.isEmpty()) {
        const std::shared_ptr<const TextRunAttributes> defaults
            = CLVTextArea::defaultTextAttributesForDocument(text.graphicDocument());
        const double size = defaults && defaults->font ? defaults->font->pointSizeF() : kCenterTextEmptyFontSize;
        return (size > 0 ? size : kCenterTextEmptyFontSize) + kCenterTextEmptyExtra;
    }
    const double used = text.requiredSize(width).height;
    return used > 0 ? used : kCenterTextNoHeight;
}

std::shared_ptr<const TextRunAttributes> centeredRunAttributes(const std::shared_ptr<const TextRunAttributes> &attributes)
{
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
    const Rect kept = text.storedHiddenBounds();
    if (text.hiddenBoundsValid() && centerTextBoundsFit(kept, shape))
        return kept;
    Rect bounds = shape;
    const double height = centerTextHeight(text, shape.width());
    if (shape.height() > height) {
        bounds.size.height = height;
        bounds.origin.y = shape.minY() + shape.height() / 2 - height / 2;
    }
    text.setHiddenBounds(bounds);
    text.setHiddenBoundsValid(true);
    text.setVisibleBoundsValid(false);
    text.setSelectedBoundsValid(false);
    return bounds;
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
    return QFontMetricsF(*attributes->font).ascent();
}

void centerTextForEditing(CLVTextArea &text)
{
    const AttributedText &contents = text.clvAttributedContents();
    if (contents.text.isEmpty()) {
        text.setEmptyTextAttributes(centeredRunAttributes(text.baseTextAttributes()));
    } else if (contents.runs.empty() || naturallyAligned(contents.runs.front().attributes)) {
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
    CLVDocument *document = text.graphicDocument();
    if (!document || document->shuttingDown())
        return;
    text.notifyConnectedGraphicsOfChange();
    if (GraphicViewHost *view = text.graphicView()) {
        if (const std::shared_ptr<CLVGraphic> container = text.containingGraphic())
            view->invalidateGraphic(*container);
        else
            view->invalidateGraphic(text);
    }
    text.didChange();
    const DocumentControllerHost *controller = document->graphicController();
    NotificationCenter &center = NotificationCenter::defaultCenter();
    if (!controller || !controller->sizeHoldOffSync())
        center.postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification), document);
    if (!controller || !controller->attributesHoldOffSync())
        center.postNotificationName(QString::fromLatin1(kGraphicAttributeDidChangeNotification), document);
}

} // namespace velloran
