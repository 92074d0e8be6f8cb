// The plug-in programs run as the desktop runs them: `velloran --thumbnail`, `--preview` and
// `--metadata` on fixture drawings, without a display; checked by exit status, output and pixels.
#include "PluginFixtures.h"
#include "support/PdfProbe.h"
#include "support/TestData.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A status of -1 means that no normal exit was seen. It differs from the 0, 1 and 2 the tests
// expect, so a crash or a failed start cannot pass for a refusal.
struct ProgramRun {
    int status = -1;
    QByteArray output;
    QString errors;
};

// Runs the program to its end and collects both output channels separately, so a test can demand
// an empty standard output while a message stands on the error channel. The display is left unset
// unless the caller names one.
ProgramRun runProgram(const QStringList &arguments, const QString &display = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child would otherwise inherit the session of whoever runs the tests. A display found
    // there, or a platform plug-in forced by QT_QPA_PLATFORM, would change what the "no display"
    // cases measure.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("VELLORAN_PROGRAM"), arguments);
    // waitForFinished also returns false when the program never started, so a failed start, a run
    // beyond 120000 ms (two minutes) and a crash all give the default ProgramRun, with status -1
    // and no text.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), QString::fromLocal8Bit(process.readAllStandardError())};
}

QString fixture(const char *name)
{
    return test::testDataPath(QString::fromLatin1(name));
}

// The errors without Qt's own notes about the environment.
QStringList errorLines(const ProgramRun &run)
{
    QStringList lines;
    // Skipping empty parts matters for the counts: a message ending in a newline would otherwise
    // split into two entries, the second one empty.
    for (const QString &line : run.errors.split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("QStandardPaths:")))
            lines.append(line);
    }
    return lines;
}

class PluginPrograms : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running. Without it an empty program name would
        // make each run fail with status -1.
        if (qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
            GTEST_SKIP() << "VELLORAN_PROGRAM names no program (run through CTest)";
    }
    // googletest builds a new fixture for each test, so each has its own folder and names such as
    // letter.vlodoc can be used again without meeting an earlier test's file.
    test::PluginFiles files;
};

// Probes lie just inside and just outside the expected edges. The picture spans x from 3.2 to
// 124.8 and y from 33.6 to 94.4, so (5, 40) and (122, 92) must be coloured while (1, 64), (64, 31)
// and (64, 97) must be clear.
TEST_F(PluginPrograms, thumbnailsDrawTheStoredPictureFittedAndCentred)
{
    struct Probe {
        QPoint at;
        QColor colour;
    };
    const QColor clear(0, 0, 0, 0);
    struct Row {
        const char *drawing;
        std::vector<Probe> probes;
    };
    // A 300 x 150 PDF page and a 200 x 100 bitmap both fill 0.95 of the width: 121.6 x 60.8
    // pixels from (3.2, 33.6).
    const Row rows[] = {
        {"pdf-preview.vlodoc", {{{64, 64}, Qt::green}, {{5, 40}, Qt::green}, {{122, 92}, Qt::green},
                                {{1, 64}, clear}, {{64, 31}, clear}, {{64, 97}, clear}}},
        {"bitmap-preview.vlodoc", {{{20, 64}, Qt::red}, {{108, 64}, Qt::blue}, {{1, 64}, clear}, {{64, 31}, clear}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.drawing);
        const QString out = files.path(QStringLiteral("thumb.png"));
        const ProgramRun run = runProgram({QStringLiteral("--thumbnail"), QStringLiteral("128"), fixture(row.drawing), out});
        ASSERT_EQ(run.status, 0) << run.errors.toStdString();
        // A missing or unreadable file loads as a null image of size 0 x 0, which the size check
        // catches before any pixel is asked for.
        const QImage image(out);
        ASSERT_EQ(image.size(), QSize(128, 128));
        for (const Probe &probe : row.probes)
            EXPECT_EQ(image.pixelColor(probe.at), probe.colour) << probe.at.x() << ", " << probe.at.y();
    }
}

TEST_F(PluginPrograms, refusedPicturesFallBackAndNonDrawingsSayWhy)
{
    // A bitmap of 1 x 500 pixels is no thumbnail: the drawing (an empty US Letter page) is drawn.
    QImage thin(1, 500, QImage::Format_RGB32);
    thin.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer has to be open for writing before the save, which then puts the encoded PNG into
    // the byte array behind it.
    buffer.open(QIODevice::WriteOnly);
    thin.save(&buffer, "PNG");
    const QString drawing = files.writeXml(
        QStringLiteral("thin.vlodoc"),
        test::plistDictionary({{"CLVLayersList", test::plistArray({test::plistDictionary({{"LayerName", test::plistString("Paper")},
                                                                                         {"GraphicsList", PlistArray()}})})},
                               {"BBB_CLVQuicklookData", PlistValue::data(png)}}));
    const QString out = files.path(QStringLiteral("thin.png"));
    ProgramRun run = runProgram({QStringLiteral("--thumbnail"), QStringLiteral("128"), drawing, out});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const QImage fallback(out);
    // A Letter page is taller than wide, so the height is the side that fills the 128 pixels. The
    // width is left unchecked and the probe takes its middle from the image itself. A null image
    // would have height 0 and fail here.
    EXPECT_EQ(fallback.height(), 128);
    EXPECT_NE(fallback.pixelColor(fallback.width() / 2, 64), QColor(Qt::red));

    const QString text = files.write(QStringLiteral("letter.vlodoc"), QByteArray("Dear reader,\n").repeated(20));
    run = runProgram({QStringLiteral("--thumbnail"), QStringLiteral("128"), text, files.path(QStringLiteral("no.png"))});
    EXPECT_EQ(run.status, 2);
    const QStringList lines = errorLines(run);
    // An assertion rather than an expectation, because the next check reads element 0 and needs it
    // to exist.
    ASSERT_EQ(lines.size(), 1) << run.errors.toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("velloran: ")) && lines.at(0).contains(QStringLiteral("letter.vlodoc")))
        << lines.at(0).toStdString();
    // No earlier run in this test was given this name, so finding the file would mean that the
    // refused run wrote it.
    EXPECT_FALSE(QFile::exists(files.path(QStringLiteral("no.png"))));
}

// A library's thumbnail is made of its elements as the library palette shows them: two squares
// side by side in the top row of a 2 x 2 grid; a library with no picture writes none, and a file
// that holds no library says why.
TEST_F(PluginPrograms, aLibrarysThumbnailShowsItsElements)
{
    // Builds a filled square without an outline. Red and blue come as text from "0" to "1" with
    // green fixed at "0", so square("1", "0") is pure red and square("0", "1") pure blue.
    const auto square = [](const char *red, const char *blue) {
        return test::plistDictionary(
            {{"Class", test::plistString("CLVRectangle")},
             {"Bounds", test::plistString("{{0, 0}, {100, 100}}")},
             {"GraphicStyle",
              test::plistDictionary({{"DrawsFill", test::plistString("YES")},
                                     {"DrawsLine", test::plistString("NO")},
                                     {"FillRGB", test::plistDictionary({{"RedPlus", test::plistString(red)},
                                                                        {"GreenPlus", test::plistString("0")},
                                                                        {"BluePlus", test::plistString(blue)},
                                                                        {"OpacityPlus", test::plistString("1")},
                                                                        {"ColorSpacePlus", test::plistString("CLVsRgbColorSpace")}})}})}});
    };
    const auto element = [](const char *name, const PlistDictionary &graphic) {
        return test::plistDictionary({{"ClassElement", test::plistString("CLVLibGraphicElement")},
                                      {"NameElement", test::plistString(name)},
                                      {"GraphicElement", graphic}});
    };
    // Wraps the elements in the collection dictionary that a library holds at its top. The array
    // is taken by value so that it can be moved in; an empty array gives a well-formed library
    // with nothing to show.
    const auto library = [](PlistArray elements) {
        return test::plistDictionary({{"LibCollection", test::plistDictionary({{"ClassElement", test::plistString("CLVLibCollectionElement")},
                                                                               {"LibElements", std::move(elements)}})}});
    };
    const QString squares = files.writeJson(QStringLiteral("squares.vlojsonlib"),
                                            library(test::plistArray({PlistValue(element("Red", square("1", "0"))), PlistValue(element("Blue", square("0", "1")))})));
    const QString out = files.path(QStringLiteral("library.png"));
    ProgramRun run = runProgram({QStringLiteral("--thumbnail"), QStringLiteral("128"), squares, out});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const QImage image(out);
    ASSERT_EQ(image.size(), QSize(128, 128));
    // Each cell of the 2 x 2 grid is 64 pixels wide, so (32, 32) and (96, 32) are the middles of
    // the two upper cells. The point (64, 96) lies where the two lower cells meet.
    EXPECT_EQ(image.pixelColor(32, 32), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(96, 32), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(64, 96).alpha(), 0) << "the empty cells stay clear";

    const QString empty = files.writeJson(QStringLiteral("empty.vlojsonlib"), library(PlistArray()));
    run = runProgram({QStringLiteral("--thumbnail"), QStringLiteral("128"), empty, files.path(QStringLiteral("none.png"))});
    // Exit 1 stands for a library that was read but has no picture. The text file below gets exit
    // 2, so a caller can tell the two apart.
    EXPECT_EQ(run.status, 1) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(files.path(QStringLiteral("none.png"))));

    const QString text = files.write(QStringLiteral("letter.vlojsonlib"), QByteArray("Dear reader,\n").repeated(20));
    run = runProgram({QStringLiteral("--thumbnail"), QStringLiteral("128"), text, files.path(QStringLiteral("no.png"))});
    EXPECT_EQ(run.status, 2);
    const QStringList lines = errorLines(run);
    ASSERT_EQ(lines.size(), 1) << run.errors.toStdString();
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral("letter.vlojsonlib"))) << lines.at(0).toStdString();
    EXPECT_FALSE(QFile::exists(files.path(QStringLiteral("no.png"))));
}

TEST_F(PluginPrograms, thePreviewPageShowsThePictureAndTheFactsColumn)
{
    const QString out = files.path(QStringLiteral("page.png"));
    ProgramRun run = runProgram({QStringLiteral("--preview"), fixture("bitmap-preview.vlodoc"), QStringLiteral("--output"), out});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const QImage page(out);
    // The 200 x 100 picture at the top left, the 200-point column beside it.
    ASSERT_EQ(page.width(), 400);
    EXPECT_EQ(page.pixelColor(50, 50), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(150, 50), QColor(Qt::blue));
    const QColor fill(229, 237, 242);
    int filled = 0, ink = 0;
    // Four pixels are left off at each edge to keep borders out of the count. The columns 204 to
    // 395 are the 192 that the area below is multiplied by.
    for (int y = 4; y < page.height() - 4; ++y) {
        for (int x = 204; x < 396; ++x) {
            const QColor pixel = page.pixelColor(x, y);
            // Each comparison adds 0 or 1. Text smoothed at its edges can fall in neither count,
            // so the two need not add up to the area.
            filled += pixel == fill;
            ink += pixel.lightness() < 100;
        }
    }
    // Mostly the column's fill, with an icon and fourteen lines of text on it.
    const int area = (page.height() - 8) * 192;
    // The multiplication has to come first, since 6 / 10 alone is 0 in integers. A page 300 high
    // would give an area of 292 x 192 = 56064 and a threshold of 33638.
    EXPECT_GT(filled, area * 6 / 10);
    EXPECT_GT(ink, 1000);
    EXPECT_EQ(page.pixelColor(300, 10), fill);

    const QString pdf = files.path(QStringLiteral("page.pdf"));
    run = runProgram({QStringLiteral("--preview"), fixture("pdf-preview.vlodoc"), QStringLiteral("--output"), pdf});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray pdfPage = written.readAll();
    // This check needs no outside tools, so the kind of the output is tested even where the page
    // cannot be rendered.
    EXPECT_TRUE(pdfPage.startsWith("%PDF-"));
    // The stored 300 x 150 green PDF page, a point a point at the page's top left corner.
    if (test::pdfToolsAvailable()) {
        const QImage shown = test::pdfPageImage(pdfPage, 1);
        const auto green = [&shown](int x, int y) {
            const QColor pixel = shown.pixelColor(x, y);
            // Bounds instead of an exact colour leave room for small shifts when the page is
            // rendered.
            return pixel.green() > 200 && pixel.red() < 60 && pixel.blue() < 60;
        };
        // The picture's 300 points and the column's 200 make 500. The probes then straddle the
        // picture's edges: (298, 148) is inside, (302, 75) just right of it and (150, 152) just
        // below.
        ASSERT_EQ(shown.width(), 500);
        EXPECT_TRUE(green(1, 1) && green(298, 148));
        EXPECT_FALSE(green(302, 75) || green(150, 152));
    }

    struct Row {
        const char *name;
        QStringList arguments;
        QString display;
    };
    // The first four rows fail on their files or arguments. The last two name a good drawing but
    // no output file, so the display decides: one row leaves it unset, the other names one that
    // does not answer.
    const Row refused[] = {
        {"missing file", {QStringLiteral("--preview"), files.path(QStringLiteral("absent.vlodoc")), QStringLiteral("--output"), out}},
        {"other output type", {QStringLiteral("--preview"), fixture("bitmap-preview.vlodoc"), QStringLiteral("--output"), files.path(QStringLiteral("p.gif"))}},
        {"no file", {QStringLiteral("--preview")}},
        {"stray argument", {QStringLiteral("--preview"), fixture("bitmap-preview.vlodoc"), QStringLiteral("--out"), out}},
        {"no display", {QStringLiteral("--preview"), fixture("bitmap-preview.vlodoc")}},
        {"a display nobody answers", {QStringLiteral("--preview"), fixture("bitmap-preview.vlodoc")}, QStringLiteral(":4093")},
    };
    for (const Row &row : refused) {
        SCOPED_TRACE(row.name);
        run = runProgram(row.arguments, row.display);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(errorLines(run).size(), 1) << run.errors.toStdString();
    }
}

TEST_F(PluginPrograms, metadataPrintsTheTextCountsAndPage)
{
    ProgramRun run = runProgram({QStringLiteral("--metadata"), fixture("bitmap-preview.vlodoc")});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    // Output that is not JSON gives an empty object here. The value checks below then fail, which
    // matters because the loop over the keys would pass on an object without keys.
    const QJsonObject attributes = QJsonDocument::fromJson(run.output).object();
    EXPECT_EQ(attributes.value(QStringLiteral("nie:plainTextContent")).toString(), QStringLiteral("Alpha\n Beta"));
    EXPECT_EQ(attributes.value(QStringLiteral("com_Calvorn_Velloran_Graphic_CountOfGraphics")).toInt(), 3);
    EXPECT_EQ(attributes.value(QStringLiteral("nfo:pageCount")).toInt(), 6);
    EXPECT_EQ(attributes.value(QStringLiteral("nfo:width")).toDouble(), 523);
    EXPECT_EQ(attributes.value(QStringLiteral("nfo:height")).toDouble(), 770);
    // Every key is a word of the desktop search's vocabulary, or one of the program's own.
    for (const QString &key : attributes.keys()) {
        EXPECT_TRUE(key.startsWith(QLatin1String("nie:")) || key.startsWith(QLatin1String("nfo:"))
                    || key.startsWith(QLatin1String("nco:")) || key.startsWith(QLatin1String("com_Calvorn_Velloran_")))
            << key.toStdString();
    }

    run = runProgram({QStringLiteral("--metadata"), QStringLiteral("--html"), fixture("bitmap-preview.vlodoc")});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    // The HTML is searched as raw bytes, so these checks also fix the spelling of the tags and the
    // order of the attributes.
    EXPECT_TRUE(run.output.contains("<title>Ground Floor</title>"));
    EXPECT_TRUE(run.output.contains("<meta name=\"keywords\" content=\"plan, house\">"));
    EXPECT_TRUE(run.output.contains("Alpha\n Beta"));

    // Nothing read: exit 1, nothing printed. Bad arguments: exit 2.
    for (const QString &unread : {files.write(QStringLiteral("letter.vlodoc"), QByteArray("Dear reader,\n").repeated(20)),
                                  files.path(QStringLiteral("absent.vlodoc")), fixture("keyed-hello-world.bplist")}) {
        run = runProgram({QStringLiteral("--metadata"), unread});
        // An absent file counts as nothing read and gives exit 1 here, while --preview answers the
        // same case with exit 2.
        EXPECT_EQ(run.status, 1) << unread.toStdString();
        EXPECT_TRUE(run.output.isEmpty());
    }
    // No file, an unknown option, and two files. In the last row neither file exists, yet the
    // status is 2 and not the 1 of an unread file, so the argument count is judged before any file
    // is.
    for (const QStringList &bad : {QStringList{QStringLiteral("--metadata")},
                                   QStringList{QStringLiteral("--metadata"), QStringLiteral("--xml"), fixture("bitmap-preview.vlodoc")},
                                   QStringList{QStringLiteral("--metadata"), QStringLiteral("a.vlodoc"), QStringLiteral("b.vlodoc")}}) {
        run = runProgram(bad);
        EXPECT_EQ(run.status, 2) << bad.join(u' ').toStdString();
        EXPECT_TRUE(run.output.isEmpty());
    }
}

// Damaged and foreign files: the thumbnailer says why in one line (exit 2), the search reads
// nothing (exit 1, nothing printed), and the preview page shows what could be had.
TEST_F(PluginPrograms, damagedAndForeignFilesGiveOneLineOrTheFallback)
{
    QFile whole(fixture("bitmap-preview.vlodoc"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray drawing = whole.readAll();
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The brackets balance, so this is well-formed JSON nested 5000 arrays deep. A reader that
    // recursed without limit could run out of stack, and the crash would show as status -1.
    const QByteArray nested = "{\"CLVLayersList\":" + QByteArray(5000, '[') + QByteArray(5000, ']') + "}";
    const QString rows[] = {
        files.write(QStringLiteral("truncated.vlodoc"), drawing.left(drawing.size() / 2)),
        files.write(QStringLiteral("picture.vlojson"), png),
        files.write(QStringLiteral("nested.vlojson"), nested),
        files.write(QStringLiteral("archive.vlodata"), QByteArray("\x04\x0bstreamtyped\x81\xe8\x03\x84\x01\x40\x84\x84\x84", 20).repeated(8)),
    };
    // Each file goes through all three programs, which answer differently: the thumbnailer refuses
    // with 2, the metadata reader gives 1, and the preview succeeds with a page that must load as
    // an image.
    for (const QString &path : rows) {
        SCOPED_TRACE(path.toStdString());
        ProgramRun run = runProgram({QStringLiteral("--thumbnail"), QStringLiteral("64"), path, files.path(QStringLiteral("t.png"))});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(errorLines(run).size(), 1) << run.errors.toStdString();
        run = runProgram({QStringLiteral("--metadata"), path});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.output.isEmpty());
        const QString page = files.path(QStringLiteral("page.png"));
        run = runProgram({QStringLiteral("--preview"), path, QStringLiteral("--output"), page});
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        EXPECT_FALSE(QImage(page).isNull());
        // The rows share one page name. Removing the file makes the next row write its own, since
        // a page left behind would satisfy the null check.
        QFile::remove(page);
    }
}

} // namespace
} // namespace velloran
