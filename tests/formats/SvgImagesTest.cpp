// SVG image elements: pictures linked beside the file or embedded as data URIs, fitted into their
// viewports, turned pictures in pivot groups; links out of the folder, other schemes and
// pictures past the size limit skipped without error.
#include "formats/svg/in/CLVDocSVGOperation.h"
#include "formats/svg/in/SvgImport.h"

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVCrop.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/layer/CLVLayer.h"

#include "support/HandWrittenPdf.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace velloran {
namespace {

std::map<QString, std::shared_ptr<CLVGraphic>> imagesByName(const SvgImportOutcome &outcome)
{
    std::map<QString, std::shared_ptr<CLVGraphic>> graphics;
    for (const auto &layer : outcome.layers) {
        for (const auto &graphic : layer->graphics())
            graphics[graphic->nameGraphic().value_or(graphic->graphicTagString())] = graphic;
    }
    return graphics;
}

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
    settings.pointsPerPixel = 1;
    settings.fileURL = path;
    const SvgImportOutcome outcome = importSvgDrawing(file.readAll(), settings);
    // The 100,000-pixel-square picture is refused by its header, not decoded.
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto graphics = imagesByName(outcome);
    // Links to other schemes, out of the folder, absolute, missing or past the limit: skipped.
    for (const char *skipped : {"remote", "secure", "escaping", "absolute", "huge", "absent"})
        EXPECT_EQ(graphics.count(QString::fromLatin1(skipped)), 0u) << skipped;
    ASSERT_EQ(graphics.size(), 6u);

    // Within 2 % of its natural size: placed at its natural size, keeping its link.
    const auto *natural = dynamic_cast<const CLVImage *>(graphics.at(QStringLiteral("natural")).get());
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
    imagesExpectRect(slice->groupArray().front()->hiddenBounds(), {250, 100, 200, 100});
    // A data URI makes the same picture without a link.
    const auto *embedded = dynamic_cast<const CLVImage *>(graphics.at(QStringLiteral("embedded")).get());
    ASSERT_TRUE(embedded);
    EXPECT_TRUE(embedded->xlinkReference().isEmpty());
    EXPECT_EQ(embedded->image().pixelColor(3, 3), QColor(Qt::red));
    // A turned picture stands in a pivot group.
    bool pivot = false;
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
    image.scaleImage(AffineTransform::scaling(0.5, 0.5), {5, 6});
    image.setXlinkReference(QStringLiteral("sub/wide.png"));
    const PlistDictionary stored = image.propertyListRepresentation();
    CLVImage reread;
    reread.loadPropertyListRepresentation(stored);
    EXPECT_EQ(reread.sourceImageSize(), (Size{200, 100}));
    EXPECT_EQ(reread.xlinkReference(), QStringLiteral("sub/wide.png"));
    imagesExpectRect(reread.hiddenBounds(), {5, 6, 100, 50});
    // Bytes that are no picture are refused and change nothing.
    EXPECT_FALSE(reread.setImageData(QByteArrayLiteral("not a picture")));
    EXPECT_EQ(reread.sourceImageSize(), (Size{200, 100}));
}

void imagesWriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

SvgImportOutcome imagesImportSvgIn(const QTemporaryDir &folder, const QByteArray &svg)
{
    const QString path = folder.filePath(QStringLiteral("drawing.svg"));
    imagesWriteFile(path, svg);
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    settings.fileURL = path;
    return importSvgDrawing(svg, settings);
}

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
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    // Pages of 200 x 100 points: the first a red band, the second blue all over.
    imagesWriteFile(folder.filePath(QStringLiteral("sub/two.pdf")), test::handWrittenTwoPagePdf());
    imagesWriteFile(folder.filePath(QStringLiteral("sub/Broken.PDF")), QByteArrayLiteral("%PDF-1.4\n1 0 obj <<"));
    const QByteArray onePage = test::handWrittenPdf({"0 1 0 rg 0 0 200 100 re f"});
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
    ASSERT_EQ(pdfs.size(), 2u);
    std::shared_ptr<CLVPDFImage> linked = pdfs[0];
    std::shared_ptr<CLVPDFImage> embedded = pdfs[1];
    if (linked->xlinkReference().isEmpty())
        std::swap(linked, embedded);

    // Within 2 % of the page's size: placed at its natural size, on its first page, upright.
    imagesExpectRect(linked->hiddenBounds(), {10, 20, 200, 100});
    EXPECT_EQ(linked->pageCount(), 2);
    EXPECT_EQ(linked->pageNumber(), 0);
    EXPECT_EQ(linked->xlinkReference(), QStringLiteral("sub/two.pdf"));
    EXPECT_EQ(linked->image().pixelColor(50, 40), QColor(Qt::red));
    EXPECT_EQ(linked->image().pixelColor(150, 90).alpha(), 0);
    // Its bytes go with the drawing.
    EXPECT_EQ(linked->pdfImageData(), test::handWrittenTwoPagePdf());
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
    request.fileURL = QStringLiteral("/nowhere/pages.svg");
    request.fileWrapper = DocFileWrapper::withContents(svg);
    CLVDocSVGOperation reading(request, SvgImportSettings{});
    reading.start();
    ASSERT_TRUE(reading.docDict());
    EXPECT_EQ(reading.docDictionaryError().code(), CLVErrorCode::MultiPagePDFNotice);
}

} // namespace
} // namespace velloran
