// Text > Text Box > Fit Width and Fit Height: each selected text area's box fits its text in that
// direction, all of them in one named step; a beep when no box changes. Margins... asks for the
// room between the boxes' sides and their lines and sets it on all of them, one named step.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "ui/text/TextMarginsSheet.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

template <CLVTextArea::BoxFit Fit>
void performFit(CLVDocumentView &view, QObject *)
{
    CanvasCommandFrame frame(view);
    if (!frame.hasDocument())
        return;
    frame.holdSyncs(CanvasSyncHold::Plain);
    bool changed = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : frame.orderedSelection()) {
        CLVTextArea *area = textAreaGraphicOf(graphic.get());
        if (!area)
            continue;
        canvasContextOf(view).invalidateGraphic(*area);
        if (area->fitBoxWithUndo(Fit)) {
            canvasContextOf(view).invalidateGraphic(*area);
            changed = true;
        }
    }
    frame.releaseSyncs();
    if (!changed) {
        canvasBeep();
        return;
    }
    frame.nameStep(Fit == CLVTextArea::BoxFit::Width ? "Fit Width" : "Fit Height");
}

// Smaller changes leave the margins as they are.
constexpr double kMarginChangeLimit = 0.005;
// Each line keeps at least this much room between the margins.
constexpr double kLeastLineWidth = 10;

// The margins of one box, the change back registered on its document.
void setAreaMargin(const std::shared_ptr<CLVGraphic> &graphic, double margin)
{
    CLVTextArea *area = textAreaGraphicOf(graphic.get());
    if (!area)
        return;
    if (CLVDocument *document = graphic->graphicDocument()) {
        const double old = area->lineFragmentPadding();
        document->undoManager().registerUndo(graphic.get(), [graphic, old] { setAreaMargin(graphic, old); });
    }
    if (GraphicViewHost *view = graphic->graphicView())
        view->invalidateGraphic(*graphic);
    area->setLineFragmentPadding(margin);
    area->setVisibleBoundsValid(false);
    area->didChange();
    if (GraphicViewHost *view = graphic->graphicView())
        view->invalidateGraphic(*graphic);
}

void applyMargins(CLVDocumentView &view, const std::vector<std::weak_ptr<CLVGraphic>> &graphics, double margin)
{
    CanvasCommandFrame frame(view);
    if (!frame.hasDocument() || !std::isfinite(margin))
        return;
    bool changed = false;
    for (const std::weak_ptr<CLVGraphic> &weak : graphics) {
        const std::shared_ptr<CLVGraphic> graphic = weak.lock();
        CLVTextArea *area = textAreaGraphicOf(graphic.get());
        if (!area || graphic->graphicDocument() != &frame.document())
            continue;
        // A margin that leaves no room for a line is narrowed to leave some.
        const double room = std::max(0.0, (area->hiddenBounds().width() - kLeastLineWidth) / 2);
        const double fitted = std::clamp(margin, 0.0, std::min(room, kTextMarginsLimit));
        if (std::abs(fitted - area->lineFragmentPadding()) <= kMarginChangeLimit)
            continue;
        setAreaMargin(graphic, fitted);
        changed = true;
    }
    if (changed)
        frame.nameStep("Text Margins");
}

void performMargins(CLVDocumentView &view, QObject *)
{
    std::vector<std::weak_ptr<CLVGraphic>> graphics;
    double margin = 0;
    for (const std::shared_ptr<CLVGraphic> &graphic : canvasContextOf(view).selection().selectedGraphics()) {
        const CLVTextArea *area = textAreaGraphicOf(graphic.get());
        if (!area)
            continue;
        if (graphics.empty())
            margin = area->lineFragmentPadding();
        graphics.push_back(graphic);
    }
    if (graphics.empty()) {
        canvasBeep();
        return;
    }
    // A sheet on the drawing's window; it goes with the window, and the boxes may go before it
    // closes.
    auto *sheet = new TextMarginsSheet(margin, canvasContextOf(view).eventWidget()->window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    QPointer<CLVDocumentView> canvas(&view);
    QObject::connect(sheet, &QDialog::accepted, sheet, [canvas, graphics, sheet] {
        if (canvas)
            applyMargins(*canvas, graphics, sheet->margin());
    });
    sheet->open();
}

bool anyAreaSelected(CLVDocumentView &view, QAction *)
{
    const auto &selection = canvasContextOf(view).selection().selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const auto &graphic) { return textAreaGraphicOf(graphic.get()) != nullptr; });
}

const CanvasCommandEntry kTextBoxCommands[] = {
    {"fitTextBoxWidth:", performFit<CLVTextArea::BoxFit::Width>, anyAreaSelected, nullptr},
    {"fitTextBoxHeight:", performFit<CLVTextArea::BoxFit::Height>, anyAreaSelected, nullptr},
    {"textMarginsSheet:", performMargins, anyAreaSelected, nullptr},
};

} // namespace

CanvasCommandSet textBoxCommands()
{
    return kTextBoxCommands;
}

} // namespace velloran
