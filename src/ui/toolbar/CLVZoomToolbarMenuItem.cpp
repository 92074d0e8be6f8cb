/*
 * Scroll bar signals from the host's canvas drive updateZoomToolbarButton, which redraws the
 * button's face from the remembered tool icon and rebuilds the label from the document's zoom.
 * makeWithItems first sets the state that this refresh reads, then connects the signals and runs
 * it once by hand. Without a canvas or document the item is still built and shows its plain label.
 */
#include "ui/toolbar/CLVZoomToolbarMenuItem.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "model/document/DrawingViewSettings.h"
#include "ui/toolbar/ToolbarChoiceHost.h"
#include "ui/toolbar/ToolbarMenuEntry.h"

#include <QAbstractScrollArea>
#include <QLocale>
#include <QScrollBar>

#include <cmath>

namespace velloran {

QString zoomToolbarPercentText(double zoomPercent)
{
    // Group separators are dropped to keep large zooms compact: 1234.4 gives "1234%", not
    // "1,234%". Halves round away from zero, so 137.5 gives 138.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(std::llround(zoomPercent)) + locale.percent();
}

void CLVZoomToolbarPopdown::setActionItem(const ToolbarMenuEntry &command)
{
    // The command's own icon is kept, not the face's, since the face holds an already scaled image
    // that would shrink again at each refresh.
    lastHitImage_ = command.icon();
    CLVToolbarPopdown::setActionItem(command);
}

QString CLVZoomToolbarPopdown::zoomButtonString() const
{
    const CanvasContext *canvas = choiceHost() ? choiceHost()->canvas() : nullptr;
    const CLVDocument *document = canvas ? canvas->document() : nullptr;
    return document ? zoomToolbarPercentText(viewSettingsOf(document)->zoomPercent()) : QString();
}

void CLVZoomToolbarPopdown::updateZoomButtonImage()
{
    ToolbarMenuEntry *face = faceEntry();
    if (!face)
        return;
    QAction lastHit;
    lastHit.setIcon(lastHitImage_);
    setFaceImageFromEntry(*face, lastHit);
}

std::unique_ptr<CLVZoomToolbarMenuItem> CLVZoomToolbarMenuItem::makeWithItems(const QString &identifier, const ToolbarItemList &items,
                                                                              const QString &label, const QString &paletteLabel,
                                                                              const QString &toolTip, ToolbarChoiceHost *host)
{
    std::unique_ptr<CLVZoomToolbarMenuItem> item(new CLVZoomToolbarMenuItem(identifier, host));
    if (!item->buildFromItems(items, label, paletteLabel, toolTip))
        return nullptr;
    // Must be set before the first refresh, which falls back to it when no zoom is known.
    item->baseLabel_ = label;
    // The zoom's face is the tool that zooms: a click uses it from the first.
    if (CLVZoomToolbarPopdown *button = item->zoomPopdown())
        button->setFaceChosen(true);
    CanvasContext *canvas = host ? host->canvas() : nullptr;
    const CLVDocumentController *controller = canvas ? canvas->controller() : nullptr;
    if (QAbstractScrollArea *canvasArea = controller ? controller->canvasWidget() : nullptr) {
        // Every change of the canvas's visible bounds, a scroll or a zoom, moves a scroll bar.
        CLVZoomToolbarMenuItem *self = item.get();
        for (QScrollBar *bar : {canvasArea->horizontalScrollBar(), canvasArea->verticalScrollBar()}) {
            // The item is the connection's context, so destroying it drops the connection and the
            // captured pointer is not used afterwards.
            QObject::connect(bar, &QScrollBar::valueChanged, self, [self] { self->updateZoomToolbarButton(); });
            QObject::connect(bar, &QScrollBar::rangeChanged, self, [self] { self->updateZoomToolbarButton(); });
        }
    }
    item->updateZoomToolbarButton();
    return item;
}

CLVToolbarPopdown *CLVZoomToolbarMenuItem::thePopdownButton(ToolbarChoiceHost *host)
{
    return new CLVZoomToolbarPopdown(this, host);
}

CLVZoomToolbarPopdown *CLVZoomToolbarMenuItem::zoomPopdown() const
{
    return static_cast<CLVZoomToolbarPopdown *>(popupButton());
}

void CLVZoomToolbarMenuItem::updateZoomToolbarButton()
{
    CLVZoomToolbarPopdown *popdown = zoomPopdown();
    if (!popdown)
        return;
    popdown->updateZoomButtonImage();
    const QString zoom = popdown->zoomButtonString();
    // At 150 percent the label is "Z:150%"; an empty zoom string means no drawing, and the prefix
    // is left out too.
    const QString label = zoom.isEmpty() ? baseLabel_ : QLatin1String(kZoomLabelPrefix) + zoom;
    setLabel(label);
    popdown->setText(label);
}

} // namespace velloran
