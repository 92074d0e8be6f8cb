#include "ui/window/canvasmenus/CanvasContextMenuPresenter.h"

#include "canvas/CLVDocumentView.h"
#include "ui/window/canvasmenus/CanvasContextMenu.h"

#include <QMenu>
#include <QPoint>

#include <cmath>
#include <utility>

namespace velloran {

namespace {

CanvasMenuPresenterFactory &presenterFactory()
{
    static CanvasMenuPresenterFactory factory;
    return factory;
}

} // namespace

PopupCanvasMenuPresenter::~PopupCanvasMenuPresenter() = default;

void PopupCanvasMenuPresenter::popUpContextMenu(const CanvasEvent &mouseDown)
{
    // The menu before goes once the event loop is back: one of its items may be running now.
    if (shown_)
        shown_.release()->deleteLater();
    shown_ = CanvasContextMenuBuilder(view_, commands_).menuForEvent(mouseDown);
    const Point screen = view_.convertWindowPointToScreen(mouseDown.locationInWindow);
    shown_->popup(QPoint(int(std::lround(screen.x)), int(std::lround(screen.y))));
}

void setCanvasMenuPresenterFactory(CanvasMenuPresenterFactory factory)
{
    presenterFactory() = std::move(factory);
}

bool hasCanvasMenuPresenterFactory()
{
    return bool(presenterFactory());
}

std::unique_ptr<CanvasMenuPresenter> makeCanvasMenuPresenter(CLVDocumentView &view, CanvasCommands &commands)
{
    return presenterFactory() ? presenterFactory()(view, commands) : nullptr;
}

} // namespace velloran
