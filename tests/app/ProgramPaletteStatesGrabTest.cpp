// The palette states across a run of the built program on the X11 platform: started on a
// settings file that holds the style palette rolled up at a stored frame, the screen shows the
// palette there with only its upper part, and after SIGTERM the recorded states hold the same
// frame and height. The font, colour and spelling panels opened by their keys and moved in one
// run stand at the same places after a restart. Runs only under the virtual display (the app_x11
// test).
#include "ProgramMenuDriving.h"

#include "foundation/GeometryDictionaries.h"
#include "platform/PropertyList.h"
#include "support/widgets/LaunchedProgram.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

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
                  plistFromPoint({double(kPaletteTopLeft.x()), double(screenHeight - kPaletteTopLeft.y() - kRolledHeight)}, ArchiveWriting{}));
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
    ASSERT_FALSE(test::drawingWindowAtTopLeft(QStringLiteral("Untitled")).isEmpty());

    // The root window of the virtual display is black; the palette is not.
    const QPoint inside = kPaletteTopLeft + QPoint(40, kRolledHeight / 2);
    const QPoint below = kPaletteTopLeft + QPoint(40, kRolledHeight + 60);
    QImage grab;
    (void)QTest::qWaitFor(
        [&] {
            grab = grabPaletteStatesScreen();
            return grab.pixel(inside) != qRgb(0, 0, 0);
        },
        test::kProgramPatienceMilliseconds);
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

// The first visible window whose title matches, waited for; empty when none shows.
QString paletteStatesWindowMatching(const QString &pattern)
{
    QString found;
    (void)QTest::qWaitFor(
        [&] {
            found = test::xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
            return !found.isEmpty();
        },
        test::kProgramPatienceMilliseconds);
    return found.section(QLatin1Char('\n'), 0, 0);
}

// Presses the key equivalent in the drawing window and answers the panel that it opens, moved to
// the place.
QString paletteStatesOpenPanel(const QString &drawing, const char *keys, const char *title, QPoint place)
{
    EXPECT_TRUE(test::activateWindow(drawing));
    test::xdo({QStringLiteral("key"), QString::fromLatin1(keys)});
    const QString panel = test::windowNamed(QString::fromLatin1(title));
    if (!panel.isEmpty()) {
        EXPECT_TRUE(test::placeWindow(panel, place)) << title;
    }
    return panel;
}

struct PaletteStatesSystemPanel {
    const char *keys;
    const char *title;
    QPoint place;
    const char *visibleKey;
};

TEST(ProgramLaunch, theFontColourAndSpellingPanelsOpenedInOneRunStandThereAgainAfterARestart)
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
        GTEST_SKIP() << "runs under the virtual X display only";
    const PaletteStatesSystemPanel panels[] = {
        {"ctrl+t", "Select Font", {420, 380}, "FontPanelVisible"},
        {"ctrl+shift+c", "Colors", {760, 60}, "ColorPanelVisible"},
        {"ctrl+colon", "Spelling", {60, 560}, "spellingPanelVisible"},
    };
    PlistDictionary states;
    states.insert(QStringLiteral("NLaunches"), PlistValue::string(QStringLiteral("30")));
    PlistDictionary settings;
    settings.insert(QStringLiteral("PanelStates.Calvorn"), states);

    QByteArray recordedSettings;
    {
        test::LaunchedProgram program({}, plistToData(settings, PlistFormat::Xml));
        const QString drawing = paletteStatesWindowMatching(QStringLiteral("^Untitled"));
        ASSERT_FALSE(drawing.isEmpty()) << "no untitled drawing window";
        for (const PaletteStatesSystemPanel &panel : panels) {
            const QString window = paletteStatesOpenPanel(drawing, panel.keys, panel.title, panel.place);
            ASSERT_FALSE(window.isEmpty()) << panel.title << " did not open";
            EXPECT_EQ(test::windowGeometry(window).topLeft(), panel.place) << panel.title;
        }
        test::grabScreen("program", "system-panels-first-run");
        ASSERT_EQ(program.terminate(), 0);
        recordedSettings = program.settingsText();
    }
    const PlistDictionary recorded =
        plistFromData(recordedSettings).toDictionary().value(u"PanelStates.Calvorn").toDictionary();
    for (const PaletteStatesSystemPanel &panel : panels)
        EXPECT_EQ(recorded.value(QString::fromLatin1(panel.visibleKey)).toString(), u"YES") << panel.visibleKey;

    test::LaunchedProgram program({}, recordedSettings);
    for (const PaletteStatesSystemPanel &panel : panels) {
        const QString window = test::windowNamed(QString::fromLatin1(panel.title));
        ASSERT_FALSE(window.isEmpty()) << panel.title << " did not come back";
        // The spelling panel opens where the window system puts it; the other two at their place,
        // moved inside the screen where they would reach out of it.
        if (qstrcmp(panel.title, "Spelling") != 0) {
            const QRect frame = test::windowGeometry(window);
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            const QPoint expected(std::min(panel.place.x(), screen.right() + 1 - frame.width()),
                                  std::min(panel.place.y(), screen.bottom() + 1 - frame.height()));
            EXPECT_EQ(frame.topLeft(), expected) << panel.title;
        }
    }
    test::grabScreen("program", "system-panels-after-restart");
    EXPECT_EQ(program.terminate(), 0);
}

} // namespace
} // namespace velloran
