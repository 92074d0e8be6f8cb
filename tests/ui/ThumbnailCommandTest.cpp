// `velloran --thumbnail SIZE IN OUT`, run as the desktop runs it: the program itself, without a
// display, on fixture drawings; checked by its exit status and the PNG it writes.
#include "support/TestData.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

struct ThumbnailRun {
    int status = -1;
    QString errors;
};

ThumbnailRun runThumbnailer(const QStringList &arguments)
{
    const QString program = qEnvironmentVariable("VELLORAN_PROGRAM");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(program, QStringList{QStringLiteral("--thumbnail")} + arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

class ThumbnailCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
            GTEST_SKIP() << "VELLORAN_PROGRAM names no program (run through CTest)";
    }
    QString output() const { return folder.filePath(QStringLiteral("out.png")); }
    QTemporaryDir folder;
};

// The stored 200 x 100 picture fills 0.95 of the square's width, centred on a clear ground.
TEST_F(ThumbnailCommand, aStoredPictureIsFittedToTheSize)
{
    const ThumbnailRun run = runThumbnailer({QStringLiteral("128"), test::testDataPath(QStringLiteral("stored-picture.vlodoc")), output()});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const QImage image(output());
    ASSERT_EQ(image.size(), QSize(128, 128));
    EXPECT_EQ(image.pixelColor(10, 64), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(118, 64), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(64, 20).alpha(), 0);
}

// A drawing without a stored picture is drawn as the window shows it, on white paper, and
// written as a compressed PNG.
TEST_F(ThumbnailCommand, aDrawingOfPlainGraphicsIsDrawnSmallAndCompressed)
{
    const ThumbnailRun run = runThumbnailer({QStringLiteral("256"), test::testDataPath(QStringLiteral("one-black-rectangle.vlojson")), output()});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_LT(QFileInfo(output()).size(), 20 * 1024);
    const QImage image(output());
    // A portrait page, its longer side fitted to the size.
    ASSERT_EQ(image.height(), 256);
    ASSERT_LT(image.width(), 256);
    // The rectangle lies 100 to 400 points across and 100 to 300 down, a third of a pixel a point.
    EXPECT_EQ(image.pixelColor(78, 63), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(40, 40), QColor(Qt::black));
    for (const QPoint outside : {QPoint(20, 20), QPoint(150, 63), QPoint(78, 150), QPoint(image.width() - 2, 254)})
        EXPECT_EQ(image.pixelColor(outside), QColor(Qt::white)) << outside.x() << ", " << outside.y();
}

TEST_F(ThumbnailCommand, noPictureWritesNothingAndBadInputSaysWhy)
{
    ThumbnailRun run = runThumbnailer({QStringLiteral("128"), test::testDataPath(QStringLiteral("no-picture.vlodoc")), output()});
    EXPECT_EQ(run.status, 1) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(output()));

    // A stored picture that is no image leaves the drawing to be drawn instead.
    run = runThumbnailer({QStringLiteral("128"), test::testDataPath(QStringLiteral("corrupt-picture.vlodoc")), output()});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_EQ(QImage(output()).height(), 128);
    QFile::remove(output());

    struct Row {
        const char *name;
        QString size;
        QString input;
    };
    const Row rows[] = {
        {"missing file", QStringLiteral("128"), folder.filePath(QStringLiteral("absent.vlodoc"))},
        {"zero size", QStringLiteral("0"), test::testDataPath(QStringLiteral("stored-picture.vlodoc"))},
        {"huge size", QStringLiteral("99999999999"), test::testDataPath(QStringLiteral("stored-picture.vlodoc"))},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        run = runThumbnailer({row.size, row.input, output()});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.errors.startsWith(QStringLiteral("velloran: "))) << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(output()));
    }
}

} // namespace
} // namespace velloran
