// Reversing a text through the real program on the X11 platform, as a user does it: a drawing of
// one line of black text is opened, the text is clicked and Text > Text Box > Reverse is chosen
// from the menu bar; the screen then shows a dark box where the text was, and the saved drawing,
// read back through the converter, holds white text. Runs only under the virtual display (the
// app_text_reverse_x11 test).
#include "AppMainMenu.h"
#include "ProgramMenuDriving.h"

#include "support/widgets/LaunchedProgram.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using namespace test;

constexpr int kTextBoxMenuTag = 412000;
constexpr int kReverseItemTag = 412007;

QRect reverseInkBounds(const QImage &grab, const QRect &rect)
{
    QRect ink;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(grab.pixel(x, y)) < 110)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

double reverseDarkShare(const QImage &grab, const QRect &rect)
{
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            dark += qGray(grab.pixel(x, y)) < 110;
    }
    return rect.isEmpty() ? 0 : double(dark) / double(rect.width() * rect.height());
}

TEST(ProgramTextReverse, reverseFromTheTextMenuGivesWhiteTextOnADarkBoxAndIsSaved)
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
        GTEST_SKIP() << "runs under the virtual X display only";

    QString error;
    const std::unique_ptr<AppMainMenu> mainMenu = programMainMenu(&error);
    ASSERT_TRUE(mainMenu) << error.toStdString();
    MenuPath reverse;
    {
        ReferenceMenuWindow reference(*mainMenu);
        ASSERT_TRUE(reference.exposed());
        reverse = measureMenuPath(reference.window, mainMenu->menu(), kTextMenuTag, kTextBoxMenuTag, kReverseItemTag);
    }
    ASSERT_FALSE(reverse.item.isNull());

    QTemporaryDir folder;
    const QString drawing = folder.filePath(QStringLiteral("edited-text.vlodoc"));
    QProcess toXml;
    toXml.start(qEnvironmentVariable("VELLORAN_PROGRAM"),
                {QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QStringLiteral("-o"), folder.path(),
                 qEnvironmentVariable("VELLORAN_TEST_DATA") + QStringLiteral("/edited-text.vlojson")});
    ASSERT_TRUE(toXml.waitForFinished(30000));
    ASSERT_TRUE(QFile::exists(drawing)) << toXml.readAllStandardError().toStdString();
    LaunchedProgram program({drawing});
    const QString window = windowNamed(QStringLiteral("edited-text.vlodoc"));
    ASSERT_FALSE(window.isEmpty()) << "no drawing window";
    ASSERT_TRUE(placeWindow(window, QPoint(140, 0)));
    const QRect frame = windowGeometry(window);

    // Below the toolbar and the attribute bar, whose drawing view has controls of its own.
    const QRect canvas = QRect(frame.left(), frame.top() + 120, 420, frame.height() - 140) & grabWholeScreen().rect();
    // Once the window has painted its page: before, the screen there is black, all of it ink.
    const QImage opened = grabScreenShowing("text-reverse", "opened", [&canvas](const QImage &grab) {
        const QRect ink = reverseInkBounds(grab, canvas);
        return !ink.isEmpty() && ink.width() < canvas.width() / 2 && ink.height() < canvas.height() / 2;
    });
    const QRect text = reverseInkBounds(opened, canvas);
    ASSERT_FALSE(text.isEmpty()) << "the text is not on the screen";
    EXPECT_LT(reverseDarkShare(opened, text), 0.5);

    clickAt(text.center());
    ASSERT_TRUE(chooseMenuPath(frame.topLeft(), reverse));
    // Off the text, so that no selection handles cover it.
    clickAt(QPoint(frame.left() + 380, frame.bottom() - 80));
    const QImage reversed = grabScreenShowing("text-reverse", "reversed",
                                              [&text](const QImage &grab) { return reverseDarkShare(grab, text) > 0.6; });
    EXPECT_GT(reverseDarkShare(reversed, text), 0.6) << "no dark box where the text was";

    const QDateTime before = backdateFile(drawing);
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
    QFile json(converted + QStringLiteral("/edited-text.vlojson"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QByteArray saved = json.readAll();
    const QJsonArray graphics =
        QJsonDocument::fromJson(saved).object()[QStringLiteral("CLVLayersList")].toArray().at(0).toObject()[QStringLiteral("GraphicsList")].toArray();
    ASSERT_EQ(graphics.size(), 1) << saved.left(3000).toStdString();
    const QJsonObject area = graphics.at(0).toObject();
    EXPECT_EQ(area[QStringLiteral("Class")].toString(), QStringLiteral("CLVTextArea"));
    // The text, one run, is white now, on a box filled black.
    const QJsonObject run = area[QStringLiteral("AttributedText")].toObject()[QStringLiteral("TextAttribute")].toObject();
    const QJsonObject fore = run[QStringLiteral("ForeColor")].toObject();
    EXPECT_EQ(fore[QStringLiteral("RedPlus")].toString(), QStringLiteral("1")) << saved.left(3000).toStdString();
    EXPECT_EQ(fore[QStringLiteral("GreenPlus")].toString(), QStringLiteral("1"));
    EXPECT_EQ(fore[QStringLiteral("BluePlus")].toString(), QStringLiteral("1"));
    const QJsonObject style = area[QStringLiteral("GraphicStyle")].toObject();
    EXPECT_EQ(style[QStringLiteral("DrawsFill")].toString(), QStringLiteral("YES"));
    const QJsonObject fill = style[QStringLiteral("FillRGB")].toObject();
    EXPECT_EQ(fill[QStringLiteral("RedPlus")].toString(), QStringLiteral("0"));
    EXPECT_EQ(fill[QStringLiteral("GreenPlus")].toString(), QStringLiteral("0"));
    EXPECT_EQ(fill[QStringLiteral("BluePlus")].toString(), QStringLiteral("0"));
}

} // namespace
} // namespace velloran
