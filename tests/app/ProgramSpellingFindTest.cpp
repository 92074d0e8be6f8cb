// Spelling and find through the real program on the X11 platform, as a user works: a drawing
// whose text area holds "teh" is opened; Text > Spelling > Check Document from the menu bar
// marks the word, and the screen shows the underline's colour under it; the spelling panel's
// Ignore keeps the word with the drawing; Text > Find > Find... with Replace All changes "teh"
// to "the"; the drawing is saved, and the converter's JSON of it holds the new text and the
// ignored word. The places to click come from the same menus and panels made in this process,
// which the program lays out alike. Runs only under the virtual display (the app_spelling_x11
// test).
#include "AppMainMenu.h"
#include "ProgramMenuDriving.h"

#include "support/widgets/LaunchedProgram.h"
#include "ui/menus/MainMenu.h"
#include "ui/text/CLVFindSheet.h"
#include "ui/text/CLVSpellingPanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using namespace test;

constexpr int kFindMenuTag = 419000;
constexpr int kFindSheetItemTag = 419001;
constexpr int kSpellingMenuTag = 420000;
constexpr int kCheckDocumentItemTag = 420002;

QPoint buttonCenter(QWidget &dialog, const QString &title)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == title)
            return button->mapTo(&dialog, button->rect().center());
    }
    return {};
}

// A pixel of the spelling underline: strongly red, as the mark's colour drawn over white text
// background or over the mark's pale fill.
bool underlinePixel(QRgb pixel)
{
    return qRed(pixel) > 180 && qRed(pixel) - qGreen(pixel) > 70 && std::abs(qGreen(pixel) - qBlue(pixel)) < 40;
}

// The longest horizontal run of underline pixels in the rectangle, and the row it lies on.
std::pair<int, QRect> longestUnderline(const QImage &grab, const QRect &rect)
{
    int longest = 0;
    QRect where;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        int run = 0;
        for (int x = rect.left(); x <= rect.right(); ++x) {
            run = underlinePixel(grab.pixel(x, y)) ? run + 1 : 0;
            if (run > longest) {
                longest = run;
                where = QRect(x - run + 1, y, run, 1);
            }
        }
    }
    return {longest, where};
}

// The text's dark pixels just above the underline.
int darkPixelsAbove(const QImage &grab, const QRect &underline, int height)
{
    int dark = 0;
    for (int y = std::max(0, underline.top() - height); y < underline.top(); ++y) {
        for (int x = underline.left(); x <= underline.right(); ++x) {
            if (qGray(grab.pixel(x, y)) < 110)
                ++dark;
        }
    }
    return dark;
}

TEST(ProgramSpellingAndFind, checkDocumentMarksTheWordAndReplaceAllMendsTheSavedDrawing)
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
        GTEST_SKIP() << "runs under the virtual X display only";

    // The places of the menus' items and of the panels' buttons, measured on this process's own.
    QString error;
    const std::unique_ptr<AppMainMenu> mainMenu = programMainMenu(&error);
    ASSERT_TRUE(mainMenu) << error.toStdString();
    MenuPath checkDocument;
    MenuPath findSheet;
    {
        ReferenceMenuWindow reference(*mainMenu);
        ASSERT_TRUE(reference.exposed());
        checkDocument = measureMenuPath(reference.window, mainMenu->menu(), kTextMenuTag, kSpellingMenuTag, kCheckDocumentItemTag);
        findSheet = measureMenuPath(reference.window, mainMenu->menu(), kTextMenuTag, kFindMenuTag, kFindSheetItemTag);
    }
    ASSERT_FALSE(checkDocument.item.isNull());
    ASSERT_FALSE(findSheet.item.isNull());
    QPoint ignoreButton;
    {
        CLVSpellingPanel panel(nullptr);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        ignoreButton = buttonCenter(panel, QStringLiteral("Ignore"));
    }
    QPoint replaceAllButton;
    {
        CLVFindSheet sheet(nullptr, nullptr, nullptr);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        replaceAllButton = buttonCenter(sheet, QStringLiteral("Replace All"));
    }
    ASSERT_FALSE(ignoreButton.isNull());
    ASSERT_FALSE(replaceAllButton.isNull());

    // The drawing, as the program's own XML form.
    QTemporaryDir folder;
    const QString drawing = folder.filePath(QStringLiteral("misspelled-text.vlodoc"));
    QProcess toXml;
    toXml.start(qEnvironmentVariable("VELLORAN_PROGRAM"),
                {QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QStringLiteral("-o"), folder.path(),
                 qEnvironmentVariable("VELLORAN_TEST_DATA") + QStringLiteral("/misspelled-text.vlojson")});
    ASSERT_TRUE(toXml.waitForFinished(30000));
    ASSERT_TRUE(QFile::exists(drawing)) << toXml.readAllStandardError().toStdString();
    test::LaunchedProgram program({drawing});
    const QString window = windowNamed(QStringLiteral("misspelled-text.vlodoc"));
    ASSERT_FALSE(window.isEmpty()) << "no drawing window";
    // Beside the Tools palette, which shows over the window's left edge.
    // A drawing window of a size that leaves room for the panel below it.
    ASSERT_TRUE(placeWindow(window, QPoint(140, 0), QSize(800, 500)));
    const QRect frame = windowGeometry(window);
    const QPoint origin = frame.topLeft();

    // Text > Spelling > Check Document: the walk stops at "teh", marks it and shows the panel.
    ASSERT_TRUE(chooseMenuPath(origin, checkDocument));
    const QString panel = windowNamed(QStringLiteral("Spelling"));
    ASSERT_FALSE(panel.isEmpty()) << "the spelling panel did not show";
    ASSERT_TRUE(placeWindow(panel, QPoint(frame.left(), frame.bottom() + 30)));
    const QRect canvas = frame.adjusted(0, 60, 0, -40) & QRect(QPoint(0, 0), grabWholeScreen().size());
    const QImage marked =
        grabScreenShowing("spelling", "marked", [&canvas](const QImage &grab) { return longestUnderline(grab, canvas).first >= 12; });
    const auto [runLength, underline] = longestUnderline(marked, canvas);
    EXPECT_GE(runLength, 12) << "no underline of the spelling colour on the window";
    EXPECT_GT(darkPixelsAbove(marked, underline, std::max(12, runLength / 2)), 10) << "the underline is under no text";

    // The panel's Ignore keeps "teh" for this drawing.
    clickAt(windowGeometry(panel).topLeft() + ignoreButton);
    grabScreen("spelling", "ignored");

    // Text > Find > Find..., "teh" to "the", Replace All.
    ASSERT_TRUE(activateWindow(window));
    ASSERT_TRUE(chooseMenuPath(origin, findSheet));
    const QString sheet = windowNamed(QStringLiteral("Find"));
    ASSERT_FALSE(sheet.isEmpty()) << "the find sheet did not show";
    ASSERT_TRUE(keyboardFocusOn(sheet)) << "the find sheet did not take the keys";
    xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("teh")});
    xdo({QStringLiteral("key"), QStringLiteral("Tab")});
    xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("the")});
    grabScreen("spelling", "find-sheet");
    clickAt(windowGeometry(sheet).topLeft() + replaceAllButton);
    grabScreen("spelling", "replaced");

    // Saved, then read by the converter.
    const QDateTime before = backdateFile(drawing);
    // The toolbar's empty stretch after its palette items takes the keys back from the panel.
    clickAt(origin + QPoint(468, 50));
    ASSERT_TRUE(activateWindow(window));
    xdo({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    EXPECT_TRUE(fileWrittenSince(drawing, before)) << "Ctrl+S saved nothing";
    EXPECT_EQ(program.terminate(), 0);
    const QString converted = folder.filePath(QStringLiteral("converted"));
    QProcess converter;
    converter.start(qEnvironmentVariable("VELLORAN_PROGRAM"),
                    {QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlojson"), QStringLiteral("-o"), converted, drawing});
    ASSERT_TRUE(converter.waitForFinished(30000));
    EXPECT_EQ(converter.exitCode(), 0) << converter.readAllStandardError().toStdString();
    QFile json(converted + QStringLiteral("/misspelled-text.vlojson"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QByteArray text = json.readAll();
    EXPECT_TRUE(text.contains("the cat")) << text.left(2000).toStdString();
    EXPECT_FALSE(text.contains("teh cat"));
    const QRegularExpression ignored(QStringLiteral("\"CLVIgnoredSpellingWords\"\\s*:\\s*\\[\\s*\"teh\"\\s*\\]"));
    EXPECT_TRUE(ignored.match(QString::fromUtf8(text)).hasMatch()) << text.left(4000).toStdString();
}

// The panel put over the word and Check Document chosen again: the panel moves aside, and the
// screen shows the marked word.
TEST(ProgramSpellingAndFind, thePanelMovesOffTheWordItShows)
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
        GTEST_SKIP() << "runs under the virtual X display only";
    QString error;
    const std::unique_ptr<AppMainMenu> mainMenu = programMainMenu(&error);
    ASSERT_TRUE(mainMenu) << error.toStdString();
    MenuPath checkDocument;
    {
        ReferenceMenuWindow reference(*mainMenu);
        ASSERT_TRUE(reference.exposed());
        checkDocument = measureMenuPath(reference.window, mainMenu->menu(), kTextMenuTag, kSpellingMenuTag, kCheckDocumentItemTag);
    }
    ASSERT_FALSE(checkDocument.item.isNull());
    QTemporaryDir folder;
    const QString drawing = folder.filePath(QStringLiteral("misspelled-text.vlojson"));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VELLORAN_TEST_DATA") + QStringLiteral("/misspelled-text.vlojson"), drawing));
    QFile::setPermissions(drawing, QFile::ReadOwner | QFile::WriteOwner);
    test::LaunchedProgram program({drawing});
    const QString window = windowNamed(QStringLiteral("misspelled-text.vlojson"));
    ASSERT_FALSE(window.isEmpty()) << "no drawing window";
    // A drawing window of a size that leaves room for the panel below it.
    ASSERT_TRUE(placeWindow(window, QPoint(140, 0), QSize(800, 500)));
    const QRect frame = windowGeometry(window);

    // Where the marked word shows, with the panel out of the way below the window.
    ASSERT_TRUE(chooseMenuPath(frame.topLeft(), checkDocument));
    const QString panel = windowNamed(QStringLiteral("Spelling"));
    ASSERT_FALSE(panel.isEmpty()) << "the spelling panel did not show";
    ASSERT_TRUE(placeWindow(panel, QPoint(frame.left(), frame.bottom() + 30)));
    const QRect canvas = frame.adjusted(0, 60, 0, -40) & QRect(QPoint(0, 0), grabWholeScreen().size());
    const auto marks = [&canvas](const QImage &grab) { return longestUnderline(grab, canvas).first >= 12; };
    const QImage first = grabScreenShowing("spelling-aside", "marked", marks);
    const auto [firstRun, word] = longestUnderline(first, canvas);
    ASSERT_GE(firstRun, 12) << "no marked word on the window";

    // The panel over the word, and the check run again.
    ASSERT_TRUE(placeWindow(panel, QPoint(word.left() - 40, word.top() - 60)));
    ASSERT_TRUE(windowGeometry(panel).intersects(word)) << "the panel could not be put over the word";
    ASSERT_TRUE(activateWindow(window));
    ASSERT_TRUE(chooseMenuPath(frame.topLeft(), checkDocument));
    (void)QTest::qWaitFor([&] { return !windowGeometry(panel).intersects(word); }, kProgramPatienceMilliseconds);
    const QRect moved = windowGeometry(panel);
    EXPECT_FALSE(moved.intersects(word)) << "the panel still covers the word";
    const QImage second = grabScreenShowing("spelling-aside", "moved", marks);
    const auto [secondRun, shown] = longestUnderline(second, canvas);
    EXPECT_GE(secondRun, 12) << "the marked word is out of sight";
    EXPECT_EQ(program.terminate(), 0);
}

} // namespace
} // namespace velloran
