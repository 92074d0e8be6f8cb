// The palette states across a run of the built program on the X11 platform: started on a
// settings file that holds the style palette rolled up at a stored frame, the screen shows the
// palette there with only its upper part, and after SIGTERM the recorded states hold the same
// frame and height. Runs only under the virtual display (the app_x11 test).
#include "foundation/GeometryDictionaries.h"
#include "platform/PropertyList.h"
#include "support/widgets/LaunchedProgram.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The rolled-up palette's frame on the screen (Qt's coordinates, y down) and as stored: its
// lower-left corner, y counted up from the bottom of the 1024-high screen.
constexpr QPoint kPaletteTopLeft{900, 100};
constexpr int kRolledHeight = 120;

QByteArray settingsWithRolledUpStylePalette(int screenHeight)
{
    PlistDictionary states;
    states.insert(QStringLiteral("stylePanelVisible"), PlistValue::string(QStringLiteral("YES")));
    states.insert(QStringLiteral("stylePanelWindowOrder"), PlistValue::string(QStringLiteral("0")));
    states.insert(QStringLiteral("stylePanelHeight"), PlistValue::string(QStringLiteral("%1.000000").arg(kRolledHeight)));
    states.insert(QStringLiteral("stylePanelTopLeft"),
                  plistFromPoint({double(kPaletteTopLeft.x()), double(screenHeight - kPaletteTopLeft.y() - kRolledHeight)}));
    states.insert(QStringLiteral("NLaunches"), PlistValue::string(QStringLiteral("30")));
    PlistDictionary settings;
    settings.insert(QStringLiteral("PanelStates.Calvorn"), states);
    return plistToData(settings, PlistFormat::Xml);
}

QImage grabPaletteStatesScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(ProgramLaunch, aRolledUpStylePaletteComesBackAtItsStoredFrameAndIsRecordedSoAtQuit)
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
        GTEST_SKIP() << "runs under the virtual X display only";
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    test::LaunchedProgram program({}, settingsWithRolledUpStylePalette(screenHeight));

    // The root window of the virtual display is black; the palette is not.
    const QPoint inside = kPaletteTopLeft + QPoint(40, kRolledHeight / 2);
    const QPoint below = kPaletteTopLeft + QPoint(40, kRolledHeight + 60);
    QElapsedTimer clock;
    clock.start();
    QImage grab;
    do {
        QTest::qWait(200);
        grab = grabPaletteStatesScreen();
    } while (grab.pixel(inside) == qRgb(0, 0, 0) && clock.elapsed() < 20000);
    const QString folder = qEnvironmentVariable("VELLORAN_GRAB_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        grab.save(QStringLiteral("%1/program-rolled-up-style.png").arg(folder));
    EXPECT_NE(grab.pixel(inside), qRgb(0, 0, 0));
    EXPECT_NE(grab.pixel(kPaletteTopLeft + QPoint(40, 4)), qRgb(0, 0, 0));
    // Nothing of the palette below its rolled-up height, and nothing left of its stored place.
    EXPECT_EQ(grab.pixel(below), qRgb(0, 0, 0));
    EXPECT_EQ(grab.pixel(kPaletteTopLeft + QPoint(-4, 20)), qRgb(0, 0, 0));
    EXPECT_EQ(grab.pixel(kPaletteTopLeft + QPoint(40, kRolledHeight + 2)), qRgb(0, 0, 0));

    ASSERT_EQ(program.terminate(), 0);
    const PlistDictionary recorded =
        plistFromData(program.settingsText()).toDictionary().value(u"PanelStates.Calvorn").toDictionary();
    EXPECT_EQ(pointFromPlist(recorded.value(u"stylePanelTopLeft").toDictionary()),
              (Point{double(kPaletteTopLeft.x()), double(screenHeight - kPaletteTopLeft.y() - kRolledHeight)}));
    EXPECT_DOUBLE_EQ(plistDoubleValue(recorded.value(u"stylePanelHeight")), kRolledHeight);
}

} // namespace
} // namespace velloran
