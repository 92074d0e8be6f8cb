/*
 * Puts the selection on the system clipboard as text in one of four forms, and changes the
 * separator that the text tables use. The separator is held by the canvas's clipboard services, so
 * a separator command affects later copies rather than text already on the clipboard. Copying
 * still works without those services, while the separator commands need them.
 */
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "application/AppSettingNames.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/clipboard/CopySpecialText.h"
#include "canvas/commands/CanvasClipboardServices.h"
#include "model/graphic/CLVGraphic.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace velloran {

namespace {

// The form is a template argument so that one body yields a plain function per form, which the
// table can hold as a pointer.
template <CopySpecialForm form>
void performCopyText(CLVDocumentView &view, QObject *)
{
    const CanvasClipboardServices *services = canvasClipboardServices(canvasContextOf(view));
    // Without services there is no stored separator, so the copy falls back to tab.
    const std::int32_t separator = services ? services->textTableSeparator() : kTextTableSeparatorTab;
    (void)copySpecialSelectionToClipboard(canvasContextOf(view), form, separator, *QGuiApplication::clipboard());
}

// Something selected, or inside a selected group, gives text.
bool copyTextEnabled(CLVDocumentView &view, QAction *)
{
    CLVGraphic::GraphicList graphics;
    // Groups are flattened first, because the test below has to see the graphics inside them. An
    // empty selection leaves the list empty, and any_of then gives false.
    for (const std::shared_ptr<CLVGraphic> &graphic : canvasContextOf(view).selection().orderedSelectedGraphics())
        graphic->addIndividualGraphicsToMutableArray(graphics);
    return std::any_of(graphics.begin(), graphics.end(),
                       [](const std::shared_ptr<CLVGraphic> &graphic) { return graphic->canExportText(); });
}

template <std::int32_t bit>
void performSeparator(CLVDocumentView &view, QObject *)
{
    // The new value is worked out from the current separator and this command's bit, so the stored
    // value has to be read before it is set.
    if (CanvasClipboardServices *services = canvasClipboardServices(canvasContextOf(view)))
        services->setAndUpdateTextTableSeparator(switchedTextTableSeparator(services->textTableSeparator(), bit));
}

bool separatorEnabled(CLVDocumentView &view, QAction *)
{
    return canvasClipboardServices(canvasContextOf(view)) != nullptr;
}

constexpr CanvasCommandEntry kCopyTextCommands[] = {
    {"copeeSpecialPathAsText:", performCopyText<CopySpecialForm::CoordinateList>, copyTextEnabled},
    {"copeeSpecialPathAsTable:", performCopyText<CopySpecialForm::Table>, copyTextEnabled},
    {"copeeSpecialPathAsSVG:", performCopyText<CopySpecialForm::SvgPathData>, copyTextEnabled},
    {"copeeSpecialInterpolate:", performCopyText<CopySpecialForm::InterpolatedPoints>, copyTextEnabled},
    {"copeeSpecialComma:", performSeparator<kTextTableSeparatorComma>, separatorEnabled},
    {"copeeSpecialTab:", performSeparator<kTextTableSeparatorTab>, separatorEnabled},
    {"copeeSpecialSpace:", performSeparator<kTextTableSeparatorSpace>, separatorEnabled},
};

} // namespace

CanvasCommandSet copyTextCommands()
{
    return kCopyTextCommands;
}

} // namespace velloran
