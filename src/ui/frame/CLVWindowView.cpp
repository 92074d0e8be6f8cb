/*
 * Sets and clears a view's borrowed controller, document and canvas together, and fills side-bar
 * views with a theme colour.
 */
#include "ui/frame/CLVWindowView.h"

#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContextColor.h"
#include "ui/WidgetTheme.h"
#include "ui/context/WindowThemeColors.h"

#include <QPainter>

namespace velloran {

void CLVWindowView::setController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas)
{
    graphicController_ = controller;
    graphicDocument_ = document;
    canvas_ = canvas;
}

void CLVWindowView::cleanControllerTriad()
{
    graphicController_ = nullptr;
    graphicDocument_ = nullptr;
    canvas_ = nullptr;
}

void CLVSideBarView::paintEvent(QPaintEvent *)
{
    // The colour is looked up at each paint, so a changed main-window flag shows only at the next
    // repaint.
    QPainter(this).fillRect(rect(), toQColor(widgetTheme(this).color(kThemeSideBarColor, windowIsMain())));
}

} // namespace velloran
