// A drawing of an older release, opened as File > Open opens it, shows what it holds: its path
// graphics keep their paths as archived path objects ("ClBezPath"), written by the script
// data/make-older-paths.py, and the window draws them.
#include "AppDocumentWindows.h"

#include "application/AppLifecycle.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "canvas/CLVDocumentController.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "support/TestData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace velloran {
namespace {

struct OlderDrawingRig {
    OlderDrawingRig()
    {
        QFile::remove(UserDefaults(QStringLiteral("AppOlderDrawing")).filePath());
        documents.setWindowHost(&windows);
    }
    test::FakeOneShotScheduler scheduler;
    UserDefaults defaults{QStringLiteral("AppOlderDrawing")};
    CLVAppDelegate delegate{defaults, scheduler};
    AppLifecycle lifecycle{delegate, defaults, scheduler};
    CLVAppDocController documents;
    AppDocumentWindows windows{documents, lifecycle};
};

// Pixels of the grab that are near the colour (each channel within 40).
int pixelsNear(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) <= 40 && std::abs(qGreen(p) - qGreen(colour)) <= 40
                && std::abs(qBlue(p) - qBlue(colour)) <= 40)
                ++count;
        }
    }
    return count;
}

TEST(AppOlderDrawing, pathsKeptAsArchivedPathObjectsDrawInTheWindow)
{
    OlderDrawingRig rig;
    CLVError error;
    const std::shared_ptr<CLVDocument> drawing =
        rig.documents.openDocumentWithContentsOfURL(test::testDataPath(QStringLiteral("older-paths.vlodoc")), true, &error);
    ASSERT_TRUE(drawing) << error.description().toStdString() << " " << error.failureReason().toStdString();
    ASSERT_EQ(drawing->layers().size(), 1u);
    const auto &graphics = drawing->layers().front()->graphics();
    ASSERT_EQ(graphics.size(), 2u);

    QMainWindow *window = rig.windows.frontController()->window();
    ASSERT_TRUE(window);
    window->resize(1000, 800);
    QApplication::processEvents();
    const QImage grab = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString folder = qEnvironmentVariable("VELLORAN_GRAB_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        grab.save(QDir(folder).filePath(QStringLiteral("older-paths.png")));
    // The square is 200 x 200 points and more, the triangle 100 x 200 / 2, at any zoom the
    // window opens with that still shows them whole.
    const double scale = grab.devicePixelRatio();
    EXPECT_GT(pixelsNear(grab, qRgb(255, 0, 0)), int(20000 * scale * scale)) << "the red square";
    EXPECT_GT(pixelsNear(grab, qRgb(0, 0, 255)), int(5000 * scale * scale)) << "the blue triangle";
    rig.windows.closeDocumentWindow(*drawing);
}

} // namespace
} // namespace velloran
