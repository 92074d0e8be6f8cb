#include "ui/window/PaletteStacking.h"

#include "canvas/CLVDocumentController.h"
#include "ui/frame/AlertWindows.h"
#include "ui/panels/layout/PaletteOrdering.h"
#include "ui/window/MainWindowTracker.h"
#include "ui/window/X11TransientFor.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace velloran {

namespace {

// The drawing window the palettes stand over: the main one, else any drawing window that shows
// (a drawing opened at launch shows before it is first activated).
QWidget *frontDrawingWindow()
{
    if (const CLVDocumentController *main = MainWindowTracker::shared().mainController()) {
        if (QMainWindow *window = main->window(); window && window->isVisible())
            return window;
    }
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && qobject_cast<QMainWindow *>(widget))
            return widget;
    }
    return nullptr;
}

void standOverFrontDrawingWindow(QWidget &palette)
{
    if (isFreePaletteWindow(palette))
        setX11TransientFor(palette, frontDrawingWindow());
}

class PaletteShowWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            // A click on a palette raises it; a sheet or alert that is up stays in front of it.
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != watched && isFreePaletteWindow(*static_cast<QWidget *>(watched)))
                modal->raise();
        }
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            // Qt writes the window's owner after the show event, when it maps the window: the
            // owner is written again once that is done.
            if (widget->isWindow() && widget->windowType() == Qt::Tool && !widget->parentWidget()) {
                QMetaObject::invokeMethod(
                    this,
                    [guarded = QPointer<QWidget>(widget)] {
                        if (guarded)
                            standOverFrontDrawingWindow(*guarded);
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }
};

} // namespace

bool isFreePaletteWindow(const QWidget &window)
{
    return window.isWindow() && window.isVisible() && window.windowType() == Qt::Tool && !window.parentWidget();
}

void keepPalettesAboveDrawingWindows()
{
    static PaletteShowWatcher *watcher = nullptr;
    if (watcher || !qApp || QGuiApplication::platformName() != u"xcb")
        return;
    watcher = new PaletteShowWatcher(qApp);
    qApp->installEventFilter(watcher);
    MainWindowTracker::shared().addListener([](CLVDocumentController *) {
        std::vector<QWidget *> palettes;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (isFreePaletteWindow(*widget))
                palettes.push_back(widget);
        }
        for (QWidget *palette : palettes)
            standOverFrontDrawingWindow(*palette);
        // The window manager notes the new owner without restacking: the palettes are raised over
        // it in the order they stood, the back one first, and an alert that is up over them.
        sortWindowsByFrontOrder(palettes);
        for (auto palette = palettes.rbegin(); palette != palettes.rend(); ++palette)
            (*palette)->raise();
        raiseModalWindowAbovePalettes();
    });
}

} // namespace velloran
