/*
 * Sets a label's text in a layout of its own, built afresh for each call, to measure it, draw it
 * or find its first baseline. The three functions return early for empty text, before any layout
 * is made.
 */
#include "text/labels/LabelElementText.h"

#include "platform/GraphicsContext.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <memory>

namespace velloran {

namespace {

struct LabelLayout {
    explicit LabelLayout(const AttributedText &text)
        : storage(text), container(std::make_shared<TextContainer>(Size{kLargeTextContainerExtent, kLargeTextContainerExtent}))
    {
        container->setLineFragmentPadding(0);
        manager.setTextStorage(&storage);
        manager.addTextContainer(container);
    }
    ~LabelLayout() { manager.setTextStorage(nullptr); }
    // The manager holds the address of this object's own storage, so a copy would point into the
    // original.
    LabelLayout(const LabelLayout &) = delete;
    LabelLayout &operator=(const LabelLayout &) = delete;

    // Members go in reverse order: the manager, declared last, is destroyed before the container
    // and storage it uses.
    TextStorage storage;
    std::shared_ptr<TextContainer> container;
    TextLayoutManager manager;
};

} // namespace

Size labelTextSize(const AttributedText &text)
{
    if (text.text.isEmpty())
        return {};
    LabelLayout layout(text);
    const Rect used = layout.manager.usedRectForTextContainer(*layout.container);
    // The far corner, not the width and height, so an offset of the used rectangle from the origin
    // counts.
    return {used.maxX(), used.maxY()};
}

void drawLabelElement(GraphicsContext &context, const CLVLabelElement &label)
{
    if (label.stringLabelElement.text.isEmpty())
        return;
    LabelLayout layout(label.stringLabelElement);
    const Point p = label.pointLabelElement;
    context.saveGraphicsState();
    // Moving before turning makes the point the centre of rotation; turned first, the point itself
    // would swing about the origin.
    context.translate(p.x, p.y);
    context.rotateByRadians(label.angleLabelElement);
    const CLVRange glyphs = layout.manager.glyphRangeForTextContainer(*layout.container);
    layout.manager.drawBackgroundForGlyphRange(context, glyphs, *layout.container, {});
    layout.manager.drawGlyphsForGlyphRange(context, glyphs, *layout.container, {});
    (void)context.restoreGraphicsState();
}

std::optional<Point> labelFirstGlyphLocation(const AttributedText &text)
{
    if (text.text.isEmpty())
        return std::nullopt;
    LabelLayout layout(text);
    if (layout.manager.numberOfGlyphs() <= 0)
        return std::nullopt;
    return layout.manager.locationForGlyphAtIndex(0);
}

} // namespace velloran
