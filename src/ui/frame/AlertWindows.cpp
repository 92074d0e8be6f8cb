#include "ui/frame/AlertWindows.h"

#include "canvas/CLVDocumentController.h"
#include "ui/context/MainWindows.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace velloran {

namespace {

bool isToolWindow(const QWidget &window)
{
    return window.windowType() == Qt::Tool || window.windowType() == Qt::Drawer;
}

// Raised after the window system has shown it, and again while the window manager may still be
// mapping and raising other windows of the program (at launch, the palettes and the drawing
// window come up together with an alert about a drawing that failed).
void raiseSoon(QWidget *window)
{
    for (const int delay : {0, 250, 1000}) {
        QTimer::singleShot(delay, window, [guarded = QPointer<QWidget>(window)] {
            // Window managers honour the raise of the active window: the alert, which takes the
            // keys anyway, is activated with it.
            if (guarded && guarded->isVisible()) {
                guarded->raise();
                guarded->activateWindow();
            }
        });
    }
}

// X11 window managers keep windows that are transient for the whole program (as palettes are)
// above every window of the program, and so above an alert made transient for one drawing
// window: the alert becomes transient for the program too, which lets it rise above the
// palettes. It still opens centred on the window it concerns, its parent. Only for alerts that
// block the whole program.
void standAbovePalettes(QWidget &modal)
{
    // A sheet blocks its own window through that relation: it keeps it.
    if (QGuiApplication::platformName() != u"xcb" || modal.windowModality() != Qt::ApplicationModal)
        return;
    if (QWindow *handle = modal.windowHandle(); handle && handle->transientParent())
        handle->setTransientParent(nullptr);
}

class ModalWindowRaiser final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow())
            return false;
        if (widget->isModal()) {
            standAbovePalettes(*widget);
            raiseSoon(widget);
        }
        else if (isToolWindow(*widget))
            raiseModalWindowAbovePalettes();
        return false;
    }
};

} // namespace

QWidget *alertParentWindow(const MainWindows *windows)
{
    QWidget *active = QApplication::activeWindow();
    if (active && active->isVisible() && !isToolWindow(*active) && !active->isModal())
        return active;
    if (const CLVDocumentController *main = windows ? windows->mainController() : nullptr) {
        if (QMainWindow *window = main->window(); window && window->isVisible())
            return window;
    }
    return active && active->isModal() ? active : nullptr;
}

void keepModalWindowsAbovePalettes()
{
    static ModalWindowRaiser *raiser = nullptr;
    if (raiser || !qApp)
        return;
    raiser = new ModalWindowRaiser(qApp);
    qApp->installEventFilter(raiser);
}

void raiseModalWindowAbovePalettes()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        raiseSoon(modal);
}

} // namespace velloran
