// SVG image elements: pictures linked beside the file or embedded as data URIs, fitted into their
// viewports, turned pictures in pivot groups; links out of the folder, other schemes and
// pictures past the size limit skipped without error; SVG pictures read as vector graphics, and
// pictures of themselves stopped.
#include "formats/svg/in/CLVDocSVGOperation.h"
#include "formats/svg/in/SvgImport.h"
#include "foundation/Gzip.h"

#include "attributes/CLVGraphicStyle.h"

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVCrop.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/layer/CLVLayer.h"

#include "support/HandWrittenPdf.h"
#include "support/TestData.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace velloran {
namespace {

// Graphics are keyed by their name, or by their tag string when they have none. A later graphic
// with the same key replaces the earlier one, so the map's size counts distinct keys, not
// graphics. It looks at the layers' own graphics and does not go down into groups, and it iterates
// in key order, not drawing order.
std::map<QString, std::shared_ptr<CLVGraphic>> imagesByName(const SvgImportOutcome &outcome)
{
    std::map<QString, std::shared_ptr<CLVGraphic>> graphics;
    for (const auto &layer : outcome.layers) {
        for (const auto &graphic : layer->graphics())
            graphics[graphic->nameGraphic().value_or(graphic->graphicTagString())] = graphic;
    }
    return graphics;
}

// Rectangles are written as x, y, width and height, and each part may differ by 0.01. A mismatch
// is recorded and the test goes on, so one run can show several wrong rectangles.
void imagesExpectRect(const Rect &actual, const Rect &expected)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), 0.01);
    EXPECT_NEAR(actual.minY(), expected.minY(), 0.01);
    EXPECT_NEAR(actual.width(), expected.width(), 0.01);
    EXPECT_NEAR(actual.height(), expected.height(), 0.01);
}

TEST(SvgImages, picturesAreFoundFittedAndPlaced)
{
    const QString path = test::testDataPath(QStringLiteral("svg/images/images.svg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    SvgImportSettings settings;
    // One point per pixel makes the expected rectangles below read in the same numbers as the
    // SVG's own coordinates.
    settings.pointsPerPixel = 1;
    // The links are relative, so the import needs the drawing's own path to find the pictures
    // beside it.
    settings.fileURL = path;
    const SvgImportOutcome outcome = importSvgDrawing(file.readAll(), settings);
    // The 100,000-pixel-square picture is refused by its header, not decoded.
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto graphics = imagesByName(outcome);
    // Links to other schemes, out of the folder, absolute, missing or past the limit: skipped.
    for (const char *skipped : {"remote", "secure", "escaping", "absolute", "huge", "absent"})
        EXPECT_EQ(graphics.count(QString::fromLatin1(skipped)), 0u) << skipped;
    // Five of the six are looked up by name below. The check is fatal because at() would throw on
    // a missing name.
    ASSERT_EQ(graphics.size(), 6u);

    // Within 2 % of its natural size: placed at its natural size, keeping its link.
    const auto *natural = dynamic_cast<const CLVImage *>(graphics.at(QStringLiteral("natural")).get());
    // The cast gives a borrowed pointer. The map shares ownership of the graphics, so it has to
    // stay alive while these pointers are used.
    ASSERT_TRUE(natural);
    imagesExpectRect(graphics.at(QStringLiteral("natural"))->hiddenBounds(), {10, 10, 20, 10});
    EXPECT_EQ(natural->xlinkReference(), QStringLiteral("sub/red.png"));
    imagesExpectRect(graphics.at(QStringLiteral("stretched"))->hiddenBounds(), {10, 40, 40, 40});
    // 200 x 100 into 100 x 100: meet halves it and centres it vertically.
    imagesExpectRect(graphics.at(QStringLiteral("meet"))->hiddenBounds(), {100, 125, 100, 50});
    // Slice keeps its size, centres it across, and crops it to the viewport.
    const auto *slice = dynamic_cast<const CLVCrop *>(graphics.at(QStringLiteral("slice")).get());
    ASSERT_TRUE(slice);
    imagesExpectRect(graphics.at(QStringLiteral("slice"))->hiddenBounds(), {300, 100, 100, 100});
    // The larger of 100/200 and 100/100 is 1, so the picture stays 200 wide in a box 100 wide.
    // Half of the extra 100 lies on each side, which starts the picture at 300 - 50 = 250, while
    // the crop around it keeps the box itself.
    imagesExpectRect(slice->groupArray().front()->hiddenBounds(), {250, 100, 200, 100});
    // A data URI makes the same picture without a link.
    const auto *embedded = dynamic_cast<const CLVImage *>(graphics.at(QStringLiteral("embedded")).get());
    ASSERT_TRUE(embedded);
    EXPECT_TRUE(embedded->xlinkReference().isEmpty());
    EXPECT_EQ(embedded->image().pixelColor(3, 3), QColor(Qt::red));
    // A turned picture stands in a pivot group.
    bool pivot = false;
    // The turned picture is found by its class among all graphics, so the test does not depend on
    // the name a pivot group ends up with.
    for (const auto &[name, graphic] : graphics)
        pivot = pivot || graphic->graphicClass().className() == QStringLiteral("CLVPivotInteractive");
    EXPECT_TRUE(pivot);
}

TEST(SvgImages, anImageKeepsItsPictureThroughItsStoredForm)
{
    QFile png(test::testDataPath(QStringLiteral("svg/images/sub/wide.png")));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    CLVImage image;
    ASSERT_TRUE(image.setImageData(png.readAll()));
    image.setImagePoint({5, 6});
    // Scaling about the picture's own corner leaves that corner at (5, 6), so 200 x 100 becomes
    // 100 x 50 without moving. With another fixed point the origin expected below would shift as
    // well.
    image.scaleImage(AffineTransform::scaling(0.5, 0.5), {5, 6});
    image.setXlinkReference(QStringLiteral("sub/wide.png"));
    const PlistDictionary stored = image.propertyListRepresentation();
    CLVImage reread;
    reread.loadPropertyListRepresentation(stored);
    // The source size is still 200 x 100 although the picture is placed at 100 x 50. Checking both
    // shows that the picture data and the scaling come back separately from the stored form.
    EXPECT_EQ(reread.sourceImageSize(), (Size{200, 100}));
    EXPECT_EQ(reread.xlinkReference(), QStringLiteral("sub/wide.png"));
    imagesExpectRect(reread.hiddenBounds(), {5, 6, 100, 50});
    // Bytes that are no picture are refused and change nothing.
    EXPECT_FALSE(reread.setImageData(QByteArrayLiteral("not a picture")));
    // The same size as before the refused call shows that the earlier picture is still held.
    EXPECT_EQ(reread.sourceImageSize(), (Size{200, 100}));
}

// The folder must already exist, since opening a file does not create one. A failed open ends this
// helper and marks the test as failed, but the caller runs on. The file is closed when the helper
// returns, so its bytes are on disk before an import reads them.
void imagesWriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The drawing is stored in the folder and also passed as bytes, with its path as the base for
// relative links. Files it links to must be written before this call, because the import runs
// here. A second call with the same folder overwrites drawing.svg.
SvgImportOutcome imagesImportSvgIn(const QTemporaryDir &folder, const QByteArray &svg)
{
    const QString path = folder.filePath(QStringLiteral("drawing.svg"));
    imagesWriteFile(path, svg);
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    settings.fileURL = path;
    return importSvgDrawing(svg, settings);
}

// Unlike the map by name, this list keeps graphics with equal names and follows the order of the
// layers and their graphics. PDFs inside groups are not found. The returned pointers share
// ownership, so they may outlive the outcome.
std::vector<std::shared_ptr<CLVPDFImage>> imagesPlacedPdfs(const SvgImportOutcome &outcome)
{
    std::vector<std::shared_ptr<CLVPDFImage>> pdfs;
    for (const auto &layer : outcome.layers) {
        for (const auto &graphic : layer->graphics()) {
            if (auto pdf = std::dynamic_pointer_cast<CLVPDFImage>(graphic))
                pdfs.push_back(std::move(pdf));
        }
    }
    return pdfs;
}

TEST(SvgImages, linkedAndEmbeddedPdfsArePlacedPdfPages)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The linked PDFs go into this folder, and writing them would fail if it were not made first.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    // Pages of 200 x 100 points: the first a red band, the second blue all over.
    imagesWriteFile(folder.filePath(QStringLiteral("sub/two.pdf")), test::handWrittenTwoPagePdf());
    // The data breaks off inside its first object, and the extension is in capitals.
    imagesWriteFile(folder.filePath(QStringLiteral("sub/Broken.PDF")), QByteArrayLiteral("%PDF-1.4\n1 0 obj <<"));
    // One page filled with green over 200 x 100 points, the same size as the pages of the linked
    // file.
    const QByteArray onePage = test::handWrittenPdf({"0 1 0 rg 0 0 200 100 re f"});
    // The first box, 201 x 99, is 0.5 % wider and 1 % lower than the page, so it falls within the
    // 2 % rule. Plain fitting would scale by 99/100 and give 198 x 99, which the rectangle
    // expected below would not accept.
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'"
                           " width='400' height='400'>"
                           "<image x='10' y='20' width='201' height='99' xlink:href='./sub/two.pdf'/>"
                           "<image x='0' y='200' width='100' height='100' href='data:application/pdf;base64,"
                           + onePage.toBase64() + "'/>"
                           "<image x='0' y='0' width='50' height='50' href='sub/Broken.PDF'/>"
                           "<image x='0' y='0' width='50' height='50' href='sub/missing.pdf'/>"
                           "<image x='0' y='0' width='50' height='50' href='http://example.com/remote.pdf'/>"
                           "</svg>";
    const SvgImportOutcome outcome = imagesImportSvgIn(folder, svg);
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    // The damaged, missing and remote PDFs are skipped without an error.
    const auto pdfs = imagesPlacedPdfs(outcome);
    // Fatal, because the two entries are taken by index next.
    ASSERT_EQ(pdfs.size(), 2u);
    std::shared_ptr<CLVPDFImage> linked = pdfs[0];
    std::shared_ptr<CLVPDFImage> embedded = pdfs[1];
    // The test does not rely on the order in which the two pictures arrive. The one without a link
    // is the embedded one, so the pair is swapped if it came first.
    if (linked->xlinkReference().isEmpty())
        std::swap(linked, embedded);

    // Within 2 % of the page's size: placed at its natural size, on its first page, upright.
    imagesExpectRect(linked->hiddenBounds(), {10, 20, 200, 100});
    EXPECT_EQ(linked->pageCount(), 2);
    EXPECT_EQ(linked->pageNumber(), 0);
    // The drawing writes ./sub/two.pdf. The kept link has lost the leading ./ and is still
    // relative to the drawing.
    EXPECT_EQ(linked->xlinkReference(), QStringLiteral("sub/two.pdf"));
    EXPECT_EQ(linked->image().pixelColor(50, 40), QColor(Qt::red));
    // A point outside the red band has no alpha: unpainted paper stays transparent and is not
    // filled with white.
    EXPECT_EQ(linked->image().pixelColor(150, 90).alpha(), 0);
    // Its bytes go with the drawing.
    EXPECT_EQ(linked->pdfImageData(), test::handWrittenTwoPagePdf());
    // One PDF with several pages is enough to raise the flag, even with a one-page PDF in the same
    // drawing.
    EXPECT_TRUE(outcome.multiPagePDF);

    // The embedded one-page PDF is fitted like any picture: meet halves it and centres it.
    imagesExpectRect(embedded->hiddenBounds(), {0, 225, 100, 50});
    EXPECT_TRUE(embedded->xlinkReference().isEmpty());

    // One page alone raises no multi-page flag.
    const QByteArray single = "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='400'>"
                              "<image width='200' height='100' href='data:application/pdf;base64,"
                              + onePage.toBase64() + "'/></svg>";
    const SvgImportOutcome alone = imagesImportSvgIn(folder, single);
    ASSERT_TRUE(alone.ok);
    EXPECT_EQ(imagesPlacedPdfs(alone).size(), 1u);
    EXPECT_FALSE(alone.multiPagePDF);
}

TEST(SvgImages, aDrawingWithAMultiPagePdfOpensWithTheNotice)
{
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='400'>"
                           "<image width='200' height='100' href='data:application/pdf;base64,"
                           + test::handWrittenTwoPagePdf().toBase64() + "'/></svg>";
    DocReaderRequest request;
    request.fileType = FileTypeCode::SVG;
    // The bytes come from the file wrapper set on the next line, so this path does not have to
    // exist.
    request.fileURL = QStringLiteral("/nowhere/pages.svg");
    request.fileWrapper = DocFileWrapper::withContents(svg);
    CLVDocSVGOperation reading(request, SvgImportSettings{});
    // The operation is started directly and its results are read straight afterwards, so the test
    // relies on the reading being finished when start() returns.
    reading.start();
    // The notice travels in the error, but the document must be there too. Having an error code
    // here does not mean that the reading failed.
    ASSERT_TRUE(reading.docDict());
    EXPECT_EQ(reading.docDictionaryError().code(), CLVErrorCode::MultiPagePDFNotice);
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// 100 x 50 units, a stroked square whose outline reaches past the drawing's right edge.
constexpr char kImagesPictureDrawing[]
    = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\" viewBox=\"0 0 100 50\">"
      "<rect width=\"100\" height=\"50\" fill=\"rgb(0,48,192)\"/>"
      "<rect x=\"60\" y=\"10\" width=\"30\" height=\"30\" fill=\"red\" stroke=\"green\" stroke-width=\"4\"/>"
      "<circle cx=\"100\" cy=\"25\" r=\"15\" fill=\"green\"/></svg>";

// The picture is 8 x 4, twice as wide as high like the 200 x 100 box it is placed in later, so
// fitting fills that box exactly at a scale of 25 with no empty margin.
QByteArray imagesPngBytes()
{
    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes into the byte array declared above it and must be open for writing before
    // the picture is saved to it.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QByteArray imagesXmlEscaped(QByteArray text)
{
    // The ampersand has to go first. Done last, it would turn a fresh &lt; into &amp;lt; and the
    // reader would get the wrong text. Single quotes are left alone, so the result belongs in
    // attributes set in double quotes.
    return text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
}

// No file path is set, so there is no folder to resolve relative links against. The drawings
// passed here carry their pictures as data URIs.
SvgImportOutcome imagesImportText(const QByteArray &svg)
{
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    return importSvgDrawing(svg, settings);
}

TEST(SvgImages, dataUrisInEveryEncodingGiveTheirPictureAndOthersNone)
{
    const QByteArray png = imagesPngBytes();
    const QByteArray drawing(kImagesPictureDrawing);
    QByteArray wrapped = png.toBase64();
    // The first break comes after 16 characters and later ones after 15, because each step of 17
    // includes the two characters just inserted. The size is read again on each pass, as the text
    // grows while the loop runs.
    for (qsizetype at = 16; at < wrapped.size(); at += 17)
        wrapped.insert(at, "\n ");
    QFile bomb(test::testDataPath(QStringLiteral("svg/gzip-bomb.svgz")));
    ASSERT_TRUE(bomb.open(QIODevice::ReadOnly));
    // Picture means a CLVImage, Drawing a CLVCrop around vector graphics, and Nothing that no
    // graphic has the name asked for.
    enum class Made { Picture, Drawing, Nothing };
    // Each row gives a label, the reference and what must come of it. In the # row the colour is
    // rewritten as #0030c0. An unescaped # starts a URI's fragment, so the data ends inside the
    // first fill attribute and the rest is no longer readable XML. That is why the shared drawing
    // writes this colour as rgb().
    const struct {
        const char *name;
        QByteArray reference;
        Made made;
    } rows[] = {
        {"base64", "data:image/png;base64," + png.toBase64(), Made::Picture},
        {"parameters and capitals, broken over lines", "DATA:image/PNG;charset=binary;BASE64,\n" + wrapped, Made::Picture},
        {"no media type", "data:;base64," + png.toBase64(), Made::Picture},
        {"percent-encoded bytes", "data:image/png," + png.toPercentEncoding(), Made::Picture},
        {"percent-encoded base64", "data:image/png;base64," + png.toBase64().toPercentEncoding(), Made::Picture},
        {"other media type", "data:text/plain;base64," + png.toBase64(), Made::Nothing},
        {"svg in base64", "data:image/svg+xml;base64," + drawing.toBase64(), Made::Drawing},
        {"svg percent-encoded", "data:image/svg+xml," + drawing.toPercentEncoding(), Made::Drawing},
        {"svg as plain text", "data:image/svg+xml;utf8," + drawing, Made::Drawing},
        {"svg known by its text alone", "data:;base64," + drawing.toBase64(), Made::Drawing},
        {"a # ends the data", "data:image/svg+xml;utf8," + QByteArray(drawing).replace("rgb(0,48,192)", "#0030c0"),
         Made::Nothing},
        {"compressed svg", "data:image/svg+xml;base64," + gzipData(drawing).toBase64(), Made::Drawing},
        {"compressed svg that inflates past its limit", "data:image/svg+xml;base64," + bomb.readAll().toBase64(),
         Made::Nothing},
        {"svg that does not parse", "data:image/svg+xml;utf8,<svg", Made::Nothing},
    };
    for (const auto &row : rows) {
        // The checks are the same lines for all rows, so the row's name is needed in a failure
        // message to tell which encoding broke.
        SCOPED_TRACE(row.name);
        // The small rectangle gives the drawing something besides the picture, also in rows where
        // the picture is left out. The reference is escaped because some rows hold raw SVG with
        // quotes and angle brackets inside the href attribute.
        const SvgImportOutcome outcome = imagesImportText(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\"><rect width=\"5\" height=\"5\"/>"
            "<image id=\"shown\" x=\"10\" y=\"20\" width=\"200\" height=\"100\" href=\""
            + imagesXmlEscaped(row.reference) + "\"/></svg>");
        // This holds for the Nothing rows too: an unusable reference drops its picture, not the
        // import.
        ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
        const auto graphics = imagesByName(outcome);
        const auto shown = graphics.find(QStringLiteral("shown"));
        switch (row.made) {
        case Made::Nothing:
            EXPECT_EQ(shown, graphics.end());
            break;
        case Made::Picture:
            // Fatal, because the iterator is dereferenced next and the end of the map must not be.
            ASSERT_NE(shown, graphics.end());
            EXPECT_TRUE(dynamic_cast<const CLVImage *>(shown->second.get()));
            imagesExpectRect(shown->second->hiddenBounds(), {10, 20, 200, 100});
            break;
        case Made::Drawing:
            ASSERT_NE(shown, graphics.end());
            EXPECT_TRUE(dynamic_cast<const CLVCrop *>(shown->second.get()));
            break;
        }
    }
}

// The crop of a placed SVG picture and the graphics of its drawing, in the drawing's order.
struct ImagesPlacedDrawing {
    // Borrowed from the outcome's layers, so it is valid only while that outcome lives. It stays
    // null when the name is not found or belongs to something other than a crop.
    CLVCrop *crop = nullptr;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
};

// Expects the crop's first member to be the group that holds the drawing. If the crop is empty or
// that member is not a group, the crop is still returned with an empty list, so callers check the
// crop and the graphics separately. The outcome should be a named variable, since the crop pointer
// would dangle after a temporary.
ImagesPlacedDrawing imagesPlacedDrawing(const SvgImportOutcome &outcome, const QString &name)
{
    ImagesPlacedDrawing placed;
    const auto graphics = imagesByName(outcome);
    const auto found = graphics.find(name);
    if (found == graphics.end())
        return placed;
    placed.crop = dynamic_cast<CLVCrop *>(found->second.get());
    if (placed.crop && !placed.crop->groupArray().empty())
        if (const CLVGroup *drawing = CLVGroup::asGroup(placed.crop->groupArray().front().get()))
            placed.graphics = drawing->groupArray();
    return placed;
}

TEST(SvgImages, anSvgPictureIsReadAsVectorGraphicsFittedIntoItsBoxAndCutToIt)
{
    const QByteArray uri = "data:image/svg+xml;base64," + QByteArray(kImagesPictureDrawing).toBase64();
    const SvgImportOutcome outcome = imagesImportText(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"600\">"
        "<image id=\"meet\" x=\"10\" y=\"20\" width=\"200\" height=\"200\" href=\"" + uri + "\"/>"
        "<image id=\"slice\" x=\"300\" y=\"0\" width=\"50\" height=\"100\" preserveAspectRatio=\"xMinYMid slice\" href=\""
        + uri + "\"/>"
        "<image id=\"none\" x=\"0\" y=\"300\" width=\"100\" height=\"100\" preserveAspectRatio=\"none\" href=\"" + uri
        + "\"/>"
        "<g transform=\"rotate(90)\"><image id=\"turned\" x=\"400\" y=\"-500\" width=\"100\" height=\"50\" href=\"" + uri
        + "\"/></g></svg>");
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();

    // Twice its size, centred down the box: the lines are twice as wide, the circle past the
    // drawing's edge is cut where the drawing ends.
    const ImagesPlacedDrawing meet = imagesPlacedDrawing(outcome, QStringLiteral("meet"));
    ASSERT_TRUE(meet.crop);
    // Background, square and circle, in that order. The count is fatal because the entries are
    // indexed without a range check below.
    ASSERT_EQ(meet.graphics.size(), 3u);
    // The smaller of 200/100 and 200/50 is 2, giving 200 x 100. The box is 200 high, so half of
    // the spare 100 goes above the picture: 20 + 50 = 70.
    imagesExpectRect(meet.crop->hiddenBounds(), {10, 70, 200, 100});
    imagesExpectRect(meet.graphics[0]->hiddenBounds(), {10, 70, 200, 100});
    ASSERT_TRUE(meet.graphics[1]->graphicStyle());
    // The stroke of 4 units is scaled by 2 along with the shapes.
    EXPECT_NEAR(meet.graphics[1]->graphicStyle()->lineWidth(), 8, 1e-9);
    // Slice: twice its size from the left, cut to the box.
    const ImagesPlacedDrawing slice = imagesPlacedDrawing(outcome, QStringLiteral("slice"));
    ASSERT_TRUE(slice.crop);
    imagesExpectRect(slice.crop->hiddenBounds(), {300, 0, 50, 100});
    // The larger of 50/100 and 100/50 is 2, so the background is 200 wide. xMin keeps it at the
    // box's left edge, 300, and the crop hides the 150 beyond the box. at() is used because it
    // throws, should the list be empty.
    imagesExpectRect(slice.graphics.at(0)->hiddenBounds(), {300, 0, 200, 100});
    // None stretches it to the box.
    const ImagesPlacedDrawing none = imagesPlacedDrawing(outcome, QStringLiteral("none"));
    ASSERT_TRUE(none.crop);
    // The two directions scale separately, by 100/100 = 1 across and 100/50 = 2 down.
    imagesExpectRect(none.graphics.at(0)->hiddenBounds(), {0, 300, 100, 100});
    // A quarter turn stands the picture on its side where the turned box lies.
    const ImagesPlacedDrawing turned = imagesPlacedDrawing(outcome, QStringLiteral("turned"));
    ASSERT_TRUE(turned.crop);
    // A turn by 90 degrees takes (x, y) to (-y, x). The box spans x from 400 to 500 and y from
    // -500 to -450, so it lands at x from 450 to 500 and y from 400 to 500.
    imagesExpectRect(turned.crop->hiddenBounds(), {450, 400, 50, 100});
    imagesExpectRect(turned.graphics.at(0)->hiddenBounds(), {450, 400, 50, 100});
}

// How deep crops of SVG pictures nest inside the graphic.
int imagesPictureDepth(const CLVGraphic &graphic)
{
    // The deepest branch counts, not the sum, so two pictures side by side add one level between
    // them.
    int deepest = 0;
    // The cast is there because asGroup takes a pointer to a non-const graphic. The group is only
    // read here.
    if (const CLVGroup *group = CLVGroup::asGroup(const_cast<CLVGraphic *>(&graphic)))
        for (const std::shared_ptr<CLVGraphic> &member : group->groupArray())
            deepest = std::max(deepest, imagesPictureDepth(*member));
    // Any crop adds a level, including one around a sliced pixel picture, so the number equals the
    // nesting of SVG pictures only in drawings without other crops.
    return deepest + (dynamic_cast<const CLVCrop *>(&graphic) ? 1 : 0);
}

TEST(SvgImages, linkedSvgFilesAreReadAndPicturesOfThemselvesStop)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    imagesWriteFile(folder.filePath(QStringLiteral("sub/picture.svgz")), gzipData(kImagesPictureDrawing));
    // Two pictures of itself in each: the nesting stops at its limit.
    imagesWriteFile(folder.filePath(QStringLiteral("two.svg")),
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\"><rect width=\"100\" "
                    "height=\"50\"/><image width=\"50\" height=\"50\" href=\"two.svg\"/>"
                    "<image x=\"50\" width=\"50\" height=\"50\" href=\"two.svg\"/></svg>");
    // Ten of itself in each: stopped by what one import may read, keeping what it read.
    QByteArray ten = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"10\"><rect width=\"100\" height=\"10\"/>";
    // Ten boxes of 10 units side by side fill the width of 100. Multiplying by ten at each level,
    // eight levels would come to more than eleven million pictures, so a limit on depth alone
    // would not keep this import small.
    for (int i = 0; i < 10; ++i)
        ten += "<image x=\"" + QByteArray::number(i * 10) + "\" width=\"10\" height=\"10\" href=\"ten.svg\"/>";
    imagesWriteFile(folder.filePath(QStringLiteral("ten.svg")), ten + "</svg>");

    const SvgImportOutcome outcome = imagesImportSvgIn(
        folder, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\">"
                "<image id=\"linked\" width=\"200\" height=\"100\" href=\"sub/picture.svgz\"/>"
                "<image id=\"two\" y=\"100\" width=\"200\" height=\"100\" href=\"two.svg\"/>"
                "<image id=\"ten\" y=\"200\" width=\"200\" height=\"20\" href=\"ten.svg\"/></svg>");
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto graphics = imagesByName(outcome);
    const ImagesPlacedDrawing linked = imagesPlacedDrawing(outcome, QStringLiteral("linked"));
    ASSERT_TRUE(linked.crop);
    EXPECT_EQ(linked.graphics.size(), 3u);
    ASSERT_EQ(graphics.count(QStringLiteral("two")), 1u);
    // The picture in the outer drawing is the first level, and seven more nest inside it. With two
    // pictures per file, eight full levels make 255.
    EXPECT_EQ(imagesPictureDepth(*graphics.at(QStringLiteral("two"))), 8);
    ASSERT_EQ(graphics.count(QStringLiteral("ten")), 1u);
    // Just a lower bound: what stops this one is the amount read, so the depth reached depends on
    // where that runs out. Two levels show that pictures read before the stop are kept.
    EXPECT_GE(imagesPictureDepth(*graphics.at(QStringLiteral("ten"))), 2);
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

TEST(SvgImages, unsmoothedPixelsAndBlendsAreNotedAsLeftOut)
{
    const QByteArray png = "data:image/png;base64," + imagesPngBytes().toBase64();
    const QByteArray drawing = "data:image/svg+xml;base64," + QByteArray(kImagesPictureDrawing).toBase64();
    // The last column is the exact list of features reported as left out, empty when nothing is
    // lost. In the multiply row the style's value counts over the attribute's. In the drawing row
    // the optimizeSpeed setting goes unreported, and only the blend is listed.
    const struct {
        const char *name;
        QByteArray element;
        std::vector<std::string> dropped;
    } rows[] = {
        {"smoothed and normal", "image-rendering=\"optimizeQuality\" style=\"mix-blend-mode: normal\" href=\"" + png + "\"",
         {}},
        {"pixelated", "image-rendering=\"pixelated\" href=\"" + png + "\"", {"image-rendering"}},
        {"crisp edges in the style", "style=\"image-rendering:crisp-edges\" href=\"" + png + "\"", {"image-rendering"}},
        {"multiply", "mix-blend-mode=\"auto\" style=\"mix-blend-mode:multiply\" href=\"" + png + "\"", {"mix-blend-mode"}},
        {"a drawing has no pixels to smooth", "image-rendering=\"optimizeSpeed\" mix-blend-mode=\"screen\" href=\""
         + drawing + "\"", {"mix-blend-mode"}},
        {"plus-lighter is the picture's composite operation", "style=\"mix-blend-mode:plus-lighter\" href=\"" + png + "\"",
         {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const SvgImportOutcome outcome = imagesImportText(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\"><image width=\"20\" height=\"10\" "
            + row.element + "/></svg>");
        ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
        // The whole list is compared, so an extra or repeated note fails as well as a missing one.
        EXPECT_EQ(outcome.droppedFeatures, row.dropped);
        // The row with an SVG drawing has no CLVImage, so the composite operation is not checked
        // there.
        for (const auto &[name, graphic] : imagesByName(outcome))
            if (const auto *image = dynamic_cast<const CLVImage *>(graphic.get()))
                EXPECT_EQ(image->compositeOperation(), row.element.contains("plus-lighter")
                                                           ? ImageCompositeOperation::PlusLighter
                                                           : ImageCompositeOperation::SourceOver);
    }
}

TEST(SvgImages, hiddenPicturesAreLeftOutAndUnreadablePlacesNotGiven)
{
    const QByteArray png = "data:image/png;base64," + imagesPngBytes().toBase64();
    // Checks that the import succeeded without stopping at a failure: the fatal form returns
    // without a value and cannot be used in a function that returns one.
    const auto read = [&](const QByteArray &body) {
        const SvgImportOutcome outcome = imagesImportText(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\"><rect width=\"5\" height=\"5\"/>"
            + body + "</svg>");
        EXPECT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
        return outcome;
    };
    // The rectangles are copied out, so this may be called on an outcome that is gone at the end
    // of the statement, as the checks below do.
    const auto images = [](const SvgImportOutcome &outcome) {
        std::vector<Rect> found;
        for (const auto &[name, graphic] : imagesByName(outcome))
            if (dynamic_cast<const CLVImage *>(graphic.get()))
                found.push_back(graphic->docBounds());
        return found;
    };
    EXPECT_TRUE(images(read("<image visibility=\"hidden\" width=\"20\" height=\"10\" href=\"" + png + "\"/>")).empty());
    EXPECT_TRUE(images(read("<g style=\"visibility:hidden\"><image width=\"20\" height=\"10\" href=\"" + png + "\"/></g>"))
                    .empty());
    // Visibility is inherited but can be set again further down, so a hidden group must not be
    // skipped as a whole: its visible picture still shows.
    EXPECT_EQ(images(read("<g visibility=\"hidden\"><image visibility=\"visible\" width=\"20\" height=\"10\" href=\"" + png
                          + "\"/></g>"))
                  .size(),
              1u);
    const SvgImportOutcome unreadable = read("<image x=\"abc\" y=\"30\" width=\"20\" height=\"10\" href=\"" + png + "\"/>");
    // The unreadable x is reported by its attribute name, and the readable y beside it is not.
    EXPECT_EQ(unreadable.droppedFeatures, std::vector<std::string>{"x"});
    const std::vector<Rect> placed = images(unreadable);
    // The same picture with x written as 0 gives the rectangle to compare with, which shows that
    // an unreadable x is placed as zero while y = 30 still applies.
    const std::vector<Rect> atZero = images(read("<image x=\"0\" y=\"30\" width=\"20\" height=\"10\" href=\"" + png + "\"/>"));
    ASSERT_EQ(placed.size(), 1u);
    ASSERT_EQ(atZero.size(), 1u);
    imagesExpectRect(placed.front(), atZero.front());
}

} // namespace
} // namespace velloran
