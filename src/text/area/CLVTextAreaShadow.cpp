// The text area as text shadows see it: its first font, its bounds and contents (exchanged for a
// while by the shadow drawing), and its glyphs, overlines and tab leaders drawn through the
// canvas's shared layout (a drawing without a window has one of its own). In a view that lays
// no text out, nothing is drawn.
#include "text/area/CLVTextArea.h"

#include "model/hosts/GraphicViewHost.h"
#include "platform/GraphicsContextColor.h"
#include "text/area/CLVTextContainer.h"
#include "text/drawing/CLVDrawTextView.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/drawing/TextDrawingHost.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

namespace velloran {

CLVDrawTextView *CLVTextArea::drawTextView() const
{
    GraphicViewHost *view = graphicView();
    if (view)
        return drawTextViewOf(view);
    // A drawing without a window (the converter, the thumbnailer) lays its text out in one shared
    // layout of its own, so that what it exports and shows holds its text.
    static CLVDrawTextView windowless;
    return &windowless;
}

std::optional<double> CLVTextArea::firstFontPointSize() const
{
    if (contents_.text.isEmpty() || contents_.runs.empty())
        return std::nullopt;
    const std::shared_ptr<const TextRunAttributes> &attributes = contents_.runs.front().attributes;
    return attributes && attributes->font ? attributes->font->pointSizeF() : 0.0;
}

AttributedText CLVTextArea::contentsInColor(const GraphicsColor &color) const
{
    const Color foreground = Color::srgb(color.red, color.green, color.blue, color.alpha);
    AttributedText copy = contents_;
    for (TextRun &run : copy.runs) {
        auto attributes = run.attributes ? std::make_shared<TextRunAttributes>(*run.attributes)
                                         : std::make_shared<TextRunAttributes>();
        attributes->foreColor = foreground;
        run.attributes = std::move(attributes);
    }
    return copy;
}

void CLVTextArea::drawTextGlyphs(GraphicsContext &context, const AttributedText &text, Size container)
{
    CLVDrawTextView *view = drawTextView();
    if (!view || text.text.isEmpty())
        return;
    TextStorage storage(text);
    // The same slack as the drawn text's container, so that the shadow breaks its lines alike.
    TextAreaLayoutPass pass(*view, *this, storage, {container.width + kTextLayoutWidthSlack, container.height});
    TextLayoutManager &manager = pass.layoutManager();
    const CLVRange range = manager.glyphRangeForTextContainer(pass.container());
    manager.drawBackgroundForGlyphRange(context, range, pass.container(), {0, 0});
    manager.drawGlyphsForGlyphRange(context, range, pass.container(), {0, 0});
}

void CLVTextArea::drawTextOverlines(GraphicsContext &context, Size container)
{
    CLVDrawTextView *view = drawTextView();
    if (!view || !hasOverlines() || contents_.text.isEmpty())
        return;
    TextStorage storage(contents_);
    TextAreaLayoutPass pass(*view, *this, storage, container);
    drawOverlinesWithLayoutManager(context, pass.layoutManager(), pass.container());
}

void CLVTextArea::drawTextTabLeaders(GraphicsContext &context, Size container)
{
    CLVDrawTextView *view = drawTextView();
    if (!view || !anyTabLeaders() || contents_.text.isEmpty())
        return;
    TextStorage storage(contents_);
    TextAreaLayoutPass pass(*view, *this, storage, container);
    drawLeadersWithLayoutManager(context, pass.layoutManager(), {0, storage.length()}, pass.container(), nullptr);
}

} // namespace velloran
