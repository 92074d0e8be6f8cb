// Plain and rich text pasted as a new text area.
#include "canvas/clipboard/CanvasClipboardCommands.h"

#include "canvas/clipboard/CLVPasteMemory.h"
#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/document/DrawingEditContext.h"
#include "text/area/CLVTextArea.h"
#include "text/area/NewTextAreaSettings.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/fonts/ExactFontMetrics.h"
#include "text/layout/RtfReader.h"
#include "text/layout/TextLayoutManager.h"

namespace velloran {

namespace {

// Pasted text is laid out at this width; its height is what the text needs.
constexpr double kPastedTextWidth = 250;
// Rich text with no size of its own, or a natural size this small either way, is laid out in
// this box.
constexpr double kPastedRichTextHeight = 400;
constexpr double kSmallestNaturalTextSide = 15;

// The width of the text's longest line, each run measured in its own font in points, as the
// layout measures it (a font alone measures at the screen's resolution).
double naturalTextWidth(const AttributedText &text)
{
    double longest = 0;
    double line = 0;
    for (const TextRun &run : text.runs) {
        const ExactFontMetrics metrics(
            TextLayoutManager::layoutFont(run.attributes && run.attributes->font ? *run.attributes->font : QFont()));
        const QStringView part = QStringView(text.text).mid(run.location, run.length);
        qsizetype start = 0;
        for (qsizetype k = 0; k <= part.size(); ++k) {
            if (k == part.size() || part[k] == u'\n') {
                line += metrics.horizontalAdvance(part.mid(start, k - start).toString());
                if (k < part.size()) {
                    longest = std::max(longest, line);
                    line = 0;
                }
                start = k + 1;
            }
        }
    }
    return std::max(longest, line);
}

} // namespace

Point textPasteCentre(CanvasContext &canvas)
{
    CanvasCommandServices &services = canvas.commandServices();
    Point centre = services.visibleCentre();
    if (CLVPasteMemory *memory = canvas.clipboardState().pasteMemory()) {
        centre = centre + memory->delta();
        memory->setPasteCascadeNumber(memory->pasteCascadeNumber() + 1);
    }
    return centre;
}

bool addTextAreaFromString(CanvasContext &canvas, const QString &text)
{
    CLVDocument *document = canvas.document();
    if (!document || !editContextOf(document)->activeLayer() || text.isEmpty())
        return false;
    const Point center = textPasteCentre(canvas);
    auto area = std::make_shared<CLVTextArea>();
    applyNewTextAreaSettings(*area, canvas.services().text);
    area->setHiddenBounds({center.x - kPastedTextWidth / 2, center.y, kPastedTextWidth, 0});
    area->setHiddenBoundsValid(true);
    area->setCLVContentsWithString(text);
    canvas.clearSelection();
    editContextOf(document)->addGraphic(area);
    const Size required = area->requiredSize(kPastedTextWidth);
    area->setHiddenBounds({center.x - required.width / 2, center.y - required.height / 2, required.width, required.height});
    area->setHiddenBoundsValid(true);
    area->setVisibleBoundsValid(false);
    area->setSelectedBoundsValid(false);
    area->cleanNegativeParagraphs();
    canvas.invalidateGraphic(*area);
    area->didChange();
    canvas.selectGraphic(area);
    const CanvasCommandFrame frame(canvas);
    frame.nameStep("Paste Text");
    return true;
}

bool addTextAreaFromRTFData(CanvasContext &canvas, const QByteArray &data)
{
    CLVDocument *document = canvas.document();
    const std::optional<RtfDocument> rtf = rtfDocumentFromData(data);
    if (!document || !editContextOf(document)->activeLayer() || !rtf || rtf->text.text.isEmpty())
        return false;
    auto area = std::make_shared<CLVTextArea>();
    applyNewTextAreaSettings(*area, canvas.services().text);
    Size layout{kPastedTextWidth, kPastedRichTextHeight};
    if (rtf->viewSize) {
        layout = *rtf->viewSize;
    } else {
        area->setCLVContents(rtf->text);
        // The text's own size is its longest line; its box holds that line and the padding on
        // both sides (and the slack areas lay out with), so that no line breaks in it.
        const double width = naturalTextWidth(rtf->text);
        const double boxWidth = width + 2 * area->lineFragmentPadding() + kTextLayoutWidthSlack;
        const Size natural{width, area->requiredSize(boxWidth).height};
        if (natural.width > kSmallestNaturalTextSide && natural.height > kSmallestNaturalTextSide)
            layout = {boxWidth, natural.height};
    }
    area->setHiddenBounds({kZeroPoint, layout});
    area->setHiddenBoundsValid(true);
    area->setCLVContentsWithAttributedString(rtf->text);
    canvas.clearSelection();
    editContextOf(document)->addGraphic(area);
    const Point center = textPasteCentre(canvas);
    const Size required = area->requiredSize(layout.width);
    area->setHiddenBounds({center.x - required.width / 2, center.y - required.height / 2, required.width, required.height});
    area->setHiddenBoundsValid(true);
    area->setVisibleBoundsValid(false);
    area->setSelectedBoundsValid(false);
    area->cleanNegativeParagraphs();
    // Rich text goes where the user last clicked, when that is in sight.
    const std::optional<Point> lastClick = canvas.commandServices().lastFocusClick();
    if (lastClick && rectContainsPoint(canvas.visibleDocumentRect(), *lastClick)) {
        const Point middle = area->hiddenBounds().center();
        const Point click = *lastClick;
        area->moveBy(click.x - middle.x, click.y - middle.y);
        area->didMoveWithVector(click.x - middle.x, click.y - middle.y);
    }
    canvas.invalidateGraphic(*area);
    area->didChange();
    canvas.selectGraphic(area);
    const CanvasCommandFrame frame(canvas);
    frame.nameStep("Paste rich text");
    return true;
}

} // namespace velloran
