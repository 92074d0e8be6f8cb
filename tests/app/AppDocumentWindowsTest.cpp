// The drawing windows the program opens today, on the offscreen platform: titles, the front-to-
// back order, and a closed window's document leaving the controller, with the window released
// before its document.
#include "AppDocumentWindows.h"

#include "application/AppLifecycle.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "model/document/CLVDocument.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace velloran {
namespace {

struct DocumentWindowsRig {
    DocumentWindowsRig()
    {
        QFile::remove(UserDefaults(QStringLiteral("AppDocumentWindows")).filePath());
        documents.setWindowHost(&windows);
    }
    test::FakeOneShotScheduler scheduler;
    UserDefaults defaults{QStringLiteral("AppDocumentWindows")};
    CLVAppDelegate delegate{defaults, scheduler};
    AppLifecycle lifecycle{delegate, defaults, scheduler};
    CLVAppDocController documents;
    AppDocumentWindows windows{documents, lifecycle};
};

QWidget *documentWindowTitled(const QString &title)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == title)
            return window;
    }
    return nullptr;
}

TEST(AppDocumentWindows, eachDrawingGetsItsTitledWindowAndTheNewestIsInFront)
{
    DocumentWindowsRig rig;
    const std::shared_ptr<CLVDocument> first = rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
    const std::shared_ptr<CLVDocument> second = rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
    EXPECT_NE(documentWindowTitled(QStringLiteral("Untitled")), nullptr);
    EXPECT_NE(documentWindowTitled(QStringLiteral("Untitled 2")), nullptr);
    EXPECT_EQ(rig.windows.documentsFrontToBack(), (std::vector<CLVDocument *>{second.get(), first.get()}));
    // Showing an open drawing again brings its window to the front and makes no other.
    rig.windows.showDocumentWindow(first);
    EXPECT_EQ(rig.windows.documentsFrontToBack(), (std::vector<CLVDocument *>{first.get(), second.get()}));
    EXPECT_EQ(documentWindowTitled(QStringLiteral("Untitled 3")), nullptr);
}

TEST(AppDocumentWindows, aClosedWindowGoesBeforeItsDocumentOneEveryTwoSeconds)
{
    DocumentWindowsRig rig;
    std::shared_ptr<CLVDocument> document = rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
    const QPointer<QWidget> window = documentWindowTitled(QStringLiteral("Untitled"));
    ASSERT_FALSE(window.isNull());
    const std::weak_ptr<CLVDocument> closed = document;
    rig.windows.closeDocumentWindow(*document);
    document.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.documents.documents().empty());
    EXPECT_TRUE(rig.windows.documentsFrontToBack().empty());
    EXPECT_FALSE(window->isVisible());
    rig.scheduler.advanceTo(2);
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(closed.expired());
    rig.scheduler.advanceTo(4);
    EXPECT_TRUE(closed.expired());
}

} // namespace
} // namespace velloran
