// The program's drawing windows put together as main() does, for tests that open stored drawings
// as File > Open opens them, grab the canvas and save through File > Save As: the delegate,
// lifecycle, document controller and windows over a user-defaults domain of the test's own, a
// presenter that throws changes away on closing, and the save responder with its errors kept.
#pragma once

#include "AppDocumentWindows.h"
#include "AppResponders.h"
#include "UnsavedChangesPresenter.h"

#include "application/AppLifecycle.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "model/document/CLVDocument.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "support/widgets/ViewportGrab.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran::test {

// A drawing window's canvas as the tests that look at what it shows drive it; everything else
// the tests ask of the canvas goes through its context.
// The canvas scrolled to its top left.
inline void scrollCanvasToOrigin(const CLVDocumentController &controller)
{
    controller.documentView()->setScrollOrigin({0, 0});
}
// What the window's canvas shows once its drawing has finished.
inline QImage grabCanvasOfWindow(const CLVDocumentController &controller, const QString &name)
{
    CLVDocumentView *view = controller.documentView();
    view->drawing().finishDrawing();
    return grabViewportOfWindow(*view->viewport(), *controller.window(), name);
}
// The session of the drag running on the canvas; none.
[[nodiscard]] inline CanvasToolSession *canvasDragSession(const CLVDocumentController &controller)
{
    return controller.documentView()->gestures().dragSession();
}

// Closing a changed drawing throws the changes away rather than asking.
struct DiscardingChangesPresenter final : UnsavedChangesPresenter {
    UnsavedChangesAnswer askToSaveChanges(QWidget *, const QString &) override { return UnsavedChangesAnswer::DontSave; }
};

struct StoredDrawingWindowRig {
    // The windows get the window services given (none: the defaults of each member).
    explicit StoredDrawingWindowRig(const QString &domain, WindowServices services = {})
        : defaults(domain), windowServices(std::move(services))
    {
        windows.setUnsavedChangesPresenter(&presenter);
        QFile::remove(UserDefaults(domain).filePath());
        documents.setWindowHost(&windows);
    }

    // Opens the drawing in a window of 600 × 500 scrolled to the top left.
    std::shared_ptr<CLVDocument> open(const QString &path)
    {
        CLVError error;
        std::shared_ptr<CLVDocument> drawing = documents.openDocumentWithContentsOfURL(path, true, &error);
        EXPECT_TRUE(drawing) << error.description().toStdString() << " " << error.failureReason().toStdString();
        if (drawing) {
            windows.frontController()->window()->resize(600, 500);
            QApplication::processEvents();
            scrollCanvasToOrigin(*windows.frontController());
        }
        return drawing;
    }
    CLVDocumentView *view() const { return windows.frontController()->documentView(); }
    QImage grab(const QString &name) const { return grabCanvasOfWindow(*windows.frontController(), name); }
    QColor colourAt(const QImage &image, Point documentPoint) const
    {
        const Point device = view()->canvasGeometry().documentToDevice(documentPoint);
        return image.pixelColor(qRound(device.x), qRound(device.y));
    }

    FakeOneShotScheduler scheduler;
    UserDefaults defaults;
    CLVAppDelegate delegate{defaults, scheduler};
    AppLifecycle lifecycle{delegate, defaults, scheduler};
    CLVAppDocController documents;
    WindowServices windowServices;
    AppDocumentWindows windows{documents, lifecycle, nullptr, &windowServices};
    DiscardingChangesPresenter presenter;
    DrawingDocumentResponder saving{[this](QWidget *, const QString &message) { errors.append(message); }};
    QStringList errors;
    QTemporaryDir folder;
};

} // namespace velloran::test
