// A group's opacity: drawn over its members as a whole (on images and on PDF pages), kept in the
// stored dictionary and in SVG, and made by the SVG reader from opacity on containers, copies and
// shapes whose paint overlaps.
#include "formats/svg/SvgDocumentWriter.h"
#include "formats/svg/SvgExportOptions.h"
#include "formats/svg/in/SvgImport.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "platform/GraphicsContext.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace velloran {
namespace {

constexpr Size kPage{200, 200};

SvgImportOutcome importText(const char *svg)
{
    SvgImportSettings settings;
    settings.nextGraphicTag = 0x100;
    return importSvgDrawing(QByteArray(svg), settings);
}

// Every graphic of the drawing, back to front, each as a top-level graphic draws.
void drawOutcome(const SvgImportOutcome &outcome)
{
    for (auto it = outcome.layers.rbegin(); it != outcome.layers.rend(); ++it) {
        for (const auto &graphic : (*it)->graphics())
            graphic->drawWithRect({{0, 0}, kPage}, nullptr, 1);
    }
}

QImage drawnImage(const SvgImportOutcome &outcome)
{
    auto context = GraphicsContext::makeImageContext(kPage);
    {
        GraphicsContextScope scope(*context);
        drawOutcome(outcome);
    }
    context->finish();
    return context->takeImage();
}

// The first group among the drawing's top-level graphics; null without one.
CLVGroup *firstGroup(const SvgImportOutcome &outcome)
{
    for (const auto &layer : outcome.layers) {
        for (const auto &graphic : layer->graphics()) {
            if (CLVGroup *group = CLVGroup::asGroup(graphic.get()))
                return group;
        }
    }
    return nullptr;
}

bool near(QColor a, QColor b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

std::string colorText(QColor color)
{
    return color.name(QColor::HexArgb).toStdString();
}

// Where two points must show the same colour: one where a single paint lies, one where the same
// paint lies over more of the same drawing. Faded one paint at a time, the second is darker.
struct SameColorCase {
    const char *what;
    const char *svg;
    QPoint single;
    QPoint overlap;
    // The colour at the single point, as SVG draws it over the white page.
    QColor expected;
};

// Two overlapping squares of #0030c0 at 0.5: the squares alone and their overlap show the colour
// halfway to white.
constexpr char kOverlappingSquares[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<rect width="200" height="200" fill="white"/>
<g opacity="0.5"><rect x="20" y="20" width="100" height="100" fill="#0030c0"/><rect x="70" y="70" width="110" height="110" fill="#0030c0"/></g>
</svg>)";

TEST(GroupOpacity, membersAndPaintsOfOneShapeDoNotShowThroughEachOther)
{
    const QColor half(128, 152, 224);
    const SameColorCase cases[] = {
        {"overlapping members of a group", kOverlappingSquares, {40, 40}, {95, 95}, half},
        {"a group inside a group: 0.5 of 0.5",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200"><rect width="200" height="200" fill="white"/>
<g opacity="0.5"><g opacity="50%"><rect x="20" y="20" width="100" height="100" fill="#0030c0"/><rect x="70" y="70" width="110" height="110" fill="#0030c0"/></g></g></svg>)",
         {40, 40}, {95, 95}, QColor(191, 203, 239)},
        // The stroke is 40 wide about the square's edge at 40: its inner half lies over the fill.
        {"a shape's stroke over its own fill",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200"><rect width="200" height="200" fill="white"/>
<rect x="40" y="40" width="120" height="120" fill="#c00000" stroke="#0030c0" stroke-width="40" opacity="0.5"/></svg>)",
         {30, 100}, {50, 100}, half},
        {"a use of a group",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200"><rect width="200" height="200" fill="white"/>
<defs><g id="pair"><rect width="100" height="100" fill="#0030c0"/><rect x="50" y="50" width="100" height="100" fill="#0030c0"/></g></defs>
<use href="#pair" x="20" y="20" opacity="0.5"/></svg>)",
         {40, 40}, {95, 95}, half},
        {"a nested svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200"><rect width="200" height="200" fill="white"/>
<svg x="20" y="20" width="170" height="170" style="opacity:0.5"><rect width="100" height="100" fill="#0030c0"/><rect x="50" y="50" width="100" height="100" fill="#0030c0"/></svg></svg>)",
         {40, 40}, {95, 95}, half},
    };
    for (const SameColorCase &row : cases) {
        SCOPED_TRACE(row.what);
        const SvgImportOutcome outcome = importText(row.svg);
        ASSERT_TRUE(outcome.ok) << outcome.error.description().toStdString();
        const QImage image = drawnImage(outcome);
        const QColor single = image.pixelColor(row.single);
        const QColor overlap = image.pixelColor(row.overlap);
        EXPECT_TRUE(near(single, row.expected)) << colorText(single);
        EXPECT_TRUE(near(overlap, single)) << colorText(overlap) << " against " << colorText(single);
    }
}

TEST(GroupOpacity, aShapePaintingOnlyOnePaintIsFadedWithoutAGroup)
{
    // Its own fill opacity and the opacity multiply, as SVG composes them.
    const SvgImportOutcome outcome = importText(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<rect x="20" y="20" width="160" height="70" fill="#0030c0" fill-opacity="0.5" opacity="0.5"/></svg>)");
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(firstGroup(outcome), nullptr);
    const QColor drawn = drawnImage(outcome).pixelColor(100, 50);
    EXPECT_NEAR(drawn.alphaF(), 0.25, 0.01);
}

TEST(GroupOpacity, aGroupAtZeroDrawsNothingAndBoundsIgnoreTheOpacity)
{
    const SvgImportOutcome faded = importText(kOverlappingSquares);
    ASSERT_TRUE(faded.ok);
    CLVGroup *group = firstGroup(faded);
    ASSERT_NE(group, nullptr);
    EXPECT_DOUBLE_EQ(group->groupOpacity(), 0.5);
    const Rect bounds = group->exactBounds();
    group->setGroupOpacity(0);
    EXPECT_EQ(drawnImage(faded).pixelColor(95, 95), QColor(Qt::white));
    EXPECT_EQ(group->exactBounds(), bounds);
    // Out of range is clamped, and what is no number changes nothing.
    group->setGroupOpacity(7);
    EXPECT_DOUBLE_EQ(group->groupOpacity(), 1);
    group->setGroupOpacity(std::nan(""));
    EXPECT_DOUBLE_EQ(group->groupOpacity(), 1);
}

// The drawing written as one PDF page: the file's bytes and the page drawn back by pdftoppm
// (a null image without pdftoppm).
std::pair<QByteArray, QImage> pdfPageOf(const SvgImportOutcome &outcome)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    {
        auto context = GraphicsContext::makePdfContext(pdf, kPage);
        EXPECT_TRUE(context);
        if (!context)
            return {};
        {
            GraphicsContextScope scope(*context);
            drawOutcome(outcome);
        }
        EXPECT_TRUE(context->finish());
    }
    QFile file(pdf);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                                QStringLiteral("-singlefile"), pdf, folder.filePath(QStringLiteral("page"))});
    if (!pdftoppm.waitForStarted() || !pdftoppm.waitForFinished())
        return {bytes, QImage()};
    return {bytes, QImage(folder.filePath(QStringLiteral("page.png")))};
}

TEST(GroupOpacity, aPdfPageDrawsTheGroupAsAWhole)
{
    const SvgImportOutcome outcome = importText(kOverlappingSquares);
    ASSERT_TRUE(outcome.ok);
    const QImage page = pdfPageOf(outcome).second;
    if (page.isNull())
        GTEST_SKIP() << "pdftoppm is not installed";
    const QColor single = page.pixelColor(40, 40);
    EXPECT_TRUE(near(single, QColor(128, 152, 224), 4)) << colorText(single);
    EXPECT_TRUE(near(page.pixelColor(95, 95), single, 4)) << colorText(page.pixelColor(95, 95));
    EXPECT_TRUE(near(page.pixelColor(190, 30), QColor(Qt::white), 2));
}

TEST(GroupOpacity, aFadedShapeStaysVectorOnAPdfPage)
{
    // One shape painting fill and stroke at opacity .5: no picture of it in the file, and its
    // fill faded once.
    const SvgImportOutcome outcome = importText(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<rect x="20" y="20" width="120" height="120" fill="#0030c0" stroke="#c00000" stroke-width="10" opacity="0.5"/></svg>)");
    ASSERT_TRUE(outcome.ok);
    const auto [bytes, page] = pdfPageOf(outcome);
    EXPECT_FALSE(bytes.contains("/Subtype /Image")) << "the shape was rasterised";
    if (page.isNull())
        GTEST_SKIP() << "pdftoppm is not installed";
    EXPECT_TRUE(near(page.pixelColor(80, 80), QColor(128, 152, 224), 4)) << colorText(page.pixelColor(80, 80));
    EXPECT_TRUE(near(page.pixelColor(190, 190), QColor(Qt::white), 2));
}

TEST(GroupOpacity, aShapePaintingOnlyAGradientFadesThroughItsStops)
{
    // Fill alone, no stroke: exact without a layer, so the shape stays one graphic (and its
    // gradient a shading on a PDF page); with a stroke it needs the layer of a group.
    const char *gradient = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200"><defs>
<linearGradient id="g"><stop offset="0" stop-color="#0030c0"/><stop offset="1" stop-color="#0030c0"/></linearGradient></defs>
<rect x="20" y="20" width="120" height="120" fill="url(#g)" opacity="0.5"%s/></svg>)svg";
    for (const bool stroked : {false, true}) {
        char text[600];
        std::snprintf(text, sizeof text, gradient, stroked ? R"attr( stroke="#c00000" stroke-width="6")attr" : "");
        const SvgImportOutcome outcome = importText(text);
        ASSERT_TRUE(outcome.ok);
        const CLVGraphic &made = *outcome.layers.front()->graphics().back();
        EXPECT_EQ(CLVGroup::asGroup(const_cast<CLVGraphic *>(&made)) != nullptr, stroked) << stroked;
        // Drawn on a clear image: the colour at half its alpha.
        const QColor middle = drawnImage(outcome).pixelColor(80, 80);
        EXPECT_TRUE(near(middle, QColor(0, 48, 192, 128), 4)) << colorText(middle) << " stroked " << stroked;
    }
}

TEST(GroupOpacity, theStoredDictionaryKeepsItOnlyBelowOne)
{
    CLVGroup group;
    EXPECT_FALSE(group.propertyListRepresentation().contains(QString::fromLatin1(kGroupOpacityKey)));
    group.setGroupOpacity(0.35);
    const PlistDictionary stored = group.propertyListRepresentation();
    CLVGroup read;
    read.loadPropertyListRepresentation(stored);
    EXPECT_DOUBLE_EQ(read.groupOpacity(), 0.35);
    const std::shared_ptr<CLVGraphic> copy = group.copyWithZone();
    ASSERT_NE(CLVGroup::asGroup(copy.get()), nullptr);
    EXPECT_DOUBLE_EQ(CLVGroup::asGroup(copy.get())->groupOpacity(), 0.35);

    // A dictionary from before groups had an opacity, or one with an unreadable entry, reads opaque.
    PlistDictionary older = stored;
    older.remove(QString::fromLatin1(kGroupOpacityKey));
    read.loadPropertyListRepresentation(older);
    EXPECT_DOUBLE_EQ(read.groupOpacity(), 1);
    PlistDictionary unreadable = stored;
    unreadable.insert(QString::fromLatin1(kGroupOpacityKey), PlistValue::string(QStringLiteral("half")));
    read.loadPropertyListRepresentation(unreadable);
    EXPECT_DOUBLE_EQ(read.groupOpacity(), 1);
}

TEST(GroupOpacity, aNativeSaveAndAnSvgExportReadBackTheSameOpacity)
{
    const SvgImportOutcome imported = importText(kOverlappingSquares);
    ASSERT_TRUE(imported.ok);
    ASSERT_NE(firstGroup(imported), nullptr);
    auto document = std::make_shared<CLVDocument>();
    document->layers().front()->addGraphic(firstGroup(imported)->shared_from_this());
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    const auto groupOf = [](const CLVDocument &drawing) -> const CLVGroup * {
        for (const auto &layer : drawing.layers()) {
            for (const auto &graphic : layer->graphics()) {
                if (const CLVGroup *group = CLVGroup::asGroup(graphic.get()))
                    return group;
            }
        }
        return nullptr;
    };
    ASSERT_NE(groupOf(*document), nullptr);
    EXPECT_DOUBLE_EQ(groupOf(*document)->groupOpacity(), 0.5);

    QTemporaryDir folder;
    CLVError error;
    const QString saved = folder.filePath(QStringLiteral("faded.vlojson"));
    ASSERT_TRUE(document->writeSafelyToURL(saved, typeNameForFileType(FileTypeCode::NativeJSON), &error))
        << error.failureReason().toStdString();
    {
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        EXPECT_TRUE(text.contains(kGroupOpacityKey)) << text.left(3000).toStdString();
    }
    std::shared_ptr<CLVDocument> reopened = CLVDocument::facelessDocumentWithContentsOfURL(
        saved, typeNameForFileType(FileTypeCode::NativeJSON), &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(reopened) << error.description().toStdString();
    ASSERT_NE(groupOf(*reopened), nullptr);
    EXPECT_DOUBLE_EQ(groupOf(*reopened)->groupOpacity(), 0.5);

    const std::optional<QByteArray> svg = svgDataForDocument(*reopened, SvgExportOptions(), 2, std::nullopt);
    ASSERT_TRUE(svg);
    EXPECT_TRUE(svg->contains("opacity=\"0.5\"")) << svg->toStdString();
    const SvgImportOutcome back = importText(svg->constData());
    ASSERT_TRUE(back.ok);
    const CLVGroup *group = firstGroup(back);
    ASSERT_NE(group, nullptr);
    EXPECT_DOUBLE_EQ(group->groupOpacity(), 0.5);
    EXPECT_EQ(group->memberCount(), 2);

    // A drawing of one faded group alone: the group stays a group, not a layer without opacity.
    const SvgImportOutcome alone = importText(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<g id="layer_Paper" opacity="0.5"><rect width="100" height="100"/><rect x="50" y="50" width="100" height="100"/></g></svg>)");
    ASSERT_TRUE(alone.ok);
    ASSERT_NE(firstGroup(alone), nullptr);
    EXPECT_DOUBLE_EQ(firstGroup(alone)->groupOpacity(), 0.5);
}

// A faded shape whose stroke lies over its fill is read as a group of one; written back, it is the
// shape with the opacity on it (no group the file did not have), and it reads back as the same
// group and the same picture. A group of two, or a named one, stays a group.
TEST(GroupOpacity, aFadedGroupOfOneIsWrittenAsItsMemberFaded)
{
    const char *faded = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200"><rect width="200" height="200" fill="white"/>
<rect x="40" y="40" width="120" height="120" fill="#c00000" stroke="#0030c0" stroke-width="40" opacity="0.5"/></svg>)";
    const SvgImportOutcome imported = importText(faded);
    ASSERT_TRUE(imported.ok);
    CLVGroup *group = firstGroup(imported);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->memberCount(), 1);
    const QImage before = drawnImage(imported);

    const auto exported = [](CLVGraphic &graphic) {
        auto document = std::make_shared<CLVDocument>();
        document->layers().front()->addGraphic(graphic.shared_from_this());
        document->setDocLoadPhase(kDocLoadPhaseLoaded);
        const std::optional<QByteArray> svg = svgDataForDocument(*document, SvgExportOptions(), 2, std::nullopt);
        document->layers().front()->removeAllGraphics();
        return svg.value_or(QByteArray());
    };
    const QByteArray svg = exported(*group);
    ASSERT_FALSE(svg.isEmpty());
    EXPECT_FALSE(svg.contains("<g id=\"" + group->graphicTagString_Required().toUtf8())) << svg.toStdString();
    EXPECT_TRUE(svg.contains("opacity=\"0.5\"")) << svg.toStdString();
    const SvgImportOutcome back = importText(svg.constData());
    ASSERT_TRUE(back.ok);
    ASSERT_NE(firstGroup(back), nullptr);
    EXPECT_DOUBLE_EQ(firstGroup(back)->groupOpacity(), 0.5);
    // The export holds the group alone: its picture is laid over the white the first one had.
    QImage after(before.size(), QImage::Format_ARGB32_Premultiplied);
    after.fill(Qt::white);
    {
        QPainter painter(&after);
        painter.drawImage(0, 0, drawnImage(back));
    }
    for (const QPoint at : {QPoint{30, 100}, QPoint{50, 100}, QPoint{100, 100}})
        EXPECT_TRUE(near(before.pixelColor(at), after.pixelColor(at)))
            << at.x() << "," << at.y() << ": " << colorText(before.pixelColor(at)) << " then " << colorText(after.pixelColor(at));

    group->setNameGraphic(QStringLiteral("Faded"));
    EXPECT_TRUE(exported(*group).contains("opacity=\"0.5\">")) << "a named group keeps its element";
    const SvgImportOutcome pair = importText(kOverlappingSquares);
    ASSERT_NE(firstGroup(pair), nullptr);
    EXPECT_TRUE(exported(*firstGroup(pair)).contains("opacity=\"0.5\">")) << "a group of two stays a group";
}

} // namespace
} // namespace velloran
