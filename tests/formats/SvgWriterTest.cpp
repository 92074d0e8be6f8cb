#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/SvgDocumentWriter.h"
#include "formats/svg/SvgExportContext.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicTag.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "support/TestData.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

std::shared_ptr<CLVDocument> openSvgFixture(const char *name)
{
    const QString path = test::testDataPath(QString::fromLatin1(name));
    CLVError error;
    std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        path, typeNameForFileType(fileTypeForExtension(QFileInfo(path).suffix())), &CLVDocument::readLayersWithDocumentReaders,
        &error);
    EXPECT_TRUE(document) << error.description().toStdString();
    return document;
}

QString svgOf(CLVDocument &document, const SvgExportOptions &options, std::int32_t contents = 2)
{
    const std::optional<QByteArray> data = svgDataForDocument(document, options, contents, std::nullopt);
    EXPECT_TRUE(data);
    return data ? QString::fromUtf8(*data) : QString();
}

// xmllint's verdict on the text; skips the calling test when xmllint is missing.
std::optional<bool> xmllintReads(const QString &svg)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.svg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(svg.toUtf8());
    file.close();
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    if (!xmllint.waitForStarted())
        return std::nullopt;
    xmllint.waitForFinished();
    return xmllint.exitCode() == 0;
}

QString attributeOf(const QString &svg, const char *name)
{
    // The root's attributes, after the declaration.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\b%1=\"([^\"]*)\"").arg(QString::fromLatin1(name)))
                                              .match(svg, svg.indexOf(QStringLiteral("<svg")));
    return match.captured(1);
}

TEST(SvgWriter, theDocumentHeadSizeViewBoxAndLayers)
{
    const std::shared_ptr<CLVDocument> document = openSvgFixture("export.vlodoc");
    ASSERT_TRUE(document);
    std::vector<Rect> before;
    for (const auto &layer : document->layers())
        for (const auto &graphic : layer->graphics())
            before.push_back(graphic->exactBounds());
    SvgExportOptions options;
    options.pixelScale = 0.8;
    const QString svg = svgOf(*document, options);
    EXPECT_TRUE(svg.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Created with Velloran")));
    EXPECT_TRUE(svg.contains(QStringLiteral(" -->\n\n<svg")));
    EXPECT_EQ(attributeOf(svg, "width"), QStringLiteral("765"));
    EXPECT_EQ(attributeOf(svg, "height"), QStringLiteral("990"));
    EXPECT_EQ(attributeOf(svg, "viewBox"), QStringLiteral("0, 0, 612, 792"));
    EXPECT_EQ(attributeOf(svg, "version"), QStringLiteral("1.1"));
    EXPECT_FALSE(svg.contains(QStringLiteral("baseProfile")));
    EXPECT_TRUE(svg.contains(QStringLiteral("id=\"layer_Shapes\"")));
    EXPECT_FALSE(svg.contains(QStringLiteral("layer_Hidden")));
    EXPECT_EQ(svg.count(QStringLiteral("<filter")), 1);
    EXPECT_TRUE(svg.contains(QStringLiteral("filter:url(#filter_00000102)")));
    // The hatch lies between the base fill and the outline.
    const qsizetype baseFill = svg.indexOf(QStringLiteral("id=\"00000103_baseFill\""));
    const qsizetype hatchGroup = svg.indexOf(QStringLiteral("id=\"00000103_hatchGroup\""));
    ASSERT_GT(baseFill, 0);
    ASSERT_GT(hatchGroup, baseFill);
    const qsizetype fillOnly = svg.indexOf(QStringLiteral("style=\"fill:#ffff00;stroke:none\""), baseFill);
    EXPECT_GT(fillOnly, baseFill);
    EXPECT_LT(fillOnly, hatchGroup);
    // Twelve significant digits in the C locale.
    EXPECT_TRUE(svg.contains(QStringLiteral("dx=\"4.242640687119\""))) << svg.toStdString();
    if (const std::optional<bool> reads = xmllintReads(svg)) {
        EXPECT_TRUE(*reads);
    }
    // The drawing is as it was, and the next export can begin.
    std::vector<Rect> after;
    for (const auto &layer : document->layers())
        for (const auto &graphic : layer->graphics())
            after.push_back(graphic->exactBounds());
    EXPECT_EQ(after, before);
    EXPECT_FALSE(document->svgDefs());
}

TEST(SvgWriter, profilesAndDomIds)
{
    const std::shared_ptr<CLVDocument> document = openSvgFixture("export.vlodoc");
    ASSERT_TRUE(document);
    SvgExportOptions tiny;
    tiny.profile = SvgProfile::Tiny12;
    const QString tinySvg = svgOf(*document, tiny);
    EXPECT_EQ(attributeOf(tinySvg, "version"), QStringLiteral("1.2"));
    EXPECT_EQ(attributeOf(tinySvg, "baseProfile"), QStringLiteral("tiny"));
    EXPECT_FALSE(tinySvg.contains(QStringLiteral("<filter")));
    EXPECT_FALSE(tinySvg.contains(QStringLiteral("fill-opacity")));
    SvgExportOptions basic;
    basic.profile = SvgProfile::Basic11;
    const QString basicSvg = svgOf(*document, basic);
    EXPECT_EQ(attributeOf(basicSvg, "baseProfile"), QStringLiteral("basic"));
    EXPECT_FALSE(basicSvg.contains(QStringLiteral("<filter")));

    SvgExportOptions noIds;
    noIds.domIds = false;
    noIds.tidyFormatting = false;
    const QString plain = svgOf(*document, noIds);
    EXPECT_FALSE(plain.contains(QStringLiteral("id=\"svg2\"")));
    EXPECT_FALSE(plain.contains(QStringLiteral("id=\"layer_Shapes\"")));
    EXPECT_FALSE(plain.contains(QStringLiteral("id=\"00000101\"")));
    // Definitions keep the ids they are referred to by.
    EXPECT_TRUE(plain.contains(QStringLiteral("<filter id=\"filter_00000102\"")));
    // Without tidy formatting no line is indented.
    for (const QString &line : plain.split(QLatin1Char('\n')))
        EXPECT_FALSE(line.startsWith(QLatin1Char(' '))) << line.toStdString();
}

TEST(SvgWriter, equalShadowsShareOneFilterAndAMarkedUpLayerNameReads)
{
    const std::shared_ptr<CLVDocument> document = openSvgFixture("shadows.vlojson");
    ASSERT_TRUE(document);
    const QString svg = svgOf(*document, SvgExportOptions());
    EXPECT_EQ(svg.count(QStringLiteral("<filter")), 2) << svg.toStdString();
    EXPECT_EQ(svg.count(QStringLiteral("filter:url(#filter_00000401)")), 2);
    EXPECT_EQ(svg.count(QStringLiteral("filter:url(#filter_00000403)")), 1);
    // A vector shadow: a copy in the shadow colour, moved by the shadow's matrix, under the shape.
    const qsizetype group = svg.indexOf(QStringLiteral("id=\"00000404_shadowGroup\""));
    const qsizetype copy = svg.indexOf(QStringLiteral("id=\"00000404_shadow\""));
    const qsizetype shape = svg.indexOf(QStringLiteral("id=\"00000404\""));
    ASSERT_GT(group, 0) << svg.toStdString();
    EXPECT_GT(copy, group);
    EXPECT_GT(shape, copy);
    EXPECT_TRUE(svg.mid(copy, shape - copy).contains(QStringLiteral("transform=\"matrix(1,0,0,1,"))) << svg.toStdString();
    EXPECT_TRUE(svg.mid(group, shape - group).contains(QStringLiteral("fill:#808080;stroke:#808080")));
    // "&" becomes "a"; "<" is escaped, and the double quotes are kept inside apostrophes.
    EXPECT_TRUE(svg.contains(QStringLiteral("id='layer_A a B &lt; \"C\"'"))) << svg.toStdString();
    if (const std::optional<bool> reads = xmllintReads(svg))
        EXPECT_TRUE(*reads);
    else
        GTEST_SKIP() << "xmllint (Debian libxml2-utils) is not installed";
}

// Every id the text writes, in order.
QStringList writtenIds(const QString &svg)
{
    QStringList ids;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("\\sid=[\"']([^\"']*)[\"']")).globalMatch(svg);
    while (it.hasNext())
        ids.append(it.next().captured(1));
    return ids;
}

TEST(SvgWriter, noIdIsWrittenTwiceAndEveryReferenceFindsItsOwn)
{
    const std::shared_ptr<CLVDocument> document = openSvgFixture("shadows.vlojson");
    ASSERT_TRUE(document);
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    for (const auto &layer : document->layers())
        for (const auto &graphic : layer->graphics())
            graphics.push_back(graphic);
    ASSERT_GE(graphics.size(), 3u);
    // Three graphics that hold one tag (as a pasted group's members do), one as a text of its own
    // and one as the tag's own text, and two of one name.
    const QString shared = graphics[0]->graphicTagString();
    const QString second = graphics[1]->graphicTagString();
    const QString third = graphics[2]->graphicTagString();
    graphics[1]->setGraphicTagString(shared);
    graphics[2]->setGraphicTagWithItsText(graphicTagFromString(shared));
    graphics[0]->setNameGraphic(QStringLiteral("twin"));
    graphics[2]->setNameGraphic(QStringLiteral("twin"));
    for (const bool domIDs : {true, false}) {
        SCOPED_TRACE(domIDs);
        SvgExportOptions options;
        options.domIds = domIDs;
        const QString svg = svgOf(*document, options);
        const QStringList ids = writtenIds(svg);
        ASSERT_FALSE(ids.isEmpty());
        EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << svg.toStdString();
        // Every reference names an id the text writes.
        QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("url\\(#([^)]*)\\)")).globalMatch(svg);
        int references = 0;
        while (it.hasNext()) {
            const QString target = it.next().captured(1);
            EXPECT_TRUE(ids.contains(target)) << target.toStdString();
            ++references;
        }
        EXPECT_GT(references, 0);
        EXPECT_EQ(svg.contains(QStringLiteral("id=\"twin\"")), !domIDs);
        EXPECT_EQ(svg.contains(QStringLiteral("id=\"twin_2\"")), !domIDs);
    }
    // The graphics keep their own tags.
    EXPECT_EQ(graphics[0]->graphicTagString(), shared);
    EXPECT_EQ(graphics[1]->graphicTagString(), shared);
    EXPECT_EQ(graphics[2]->graphicTagString(), shared);
    graphics[1]->setGraphicTagString(second);
    graphics[2]->setGraphicTagString(third);
}

TEST(SvgWriter, styleNumbersAndFilterRegions)
{
    SvgExportContext context{SvgExportOptions()};
    CLVMutableGraphicStyle style;
    style.setDrawsLine(true);
    style.setLineWidth(0.0005);
    style.setMiterLimit(0.5);
    const std::optional<QString> text = svgStyleString(style, nullptr, QString(), Rect(), context);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains(QStringLiteral("stroke-width:0.4"))) << text->toStdString();
    EXPECT_TRUE(text->contains(QStringLiteral("stroke-miterlimit:1"))) << text->toStdString();
    style.setLineJoinStyle(LineJoin::Round);
    EXPECT_FALSE(svgStyleString(style, nullptr, QString(), Rect(), context)->contains(QStringLiteral("miterlimit")));
    // Against a layer that gives the same, nothing is written.
    CLVMutableGraphicStyle layer;
    layer.setDrawsFill(true);
    layer.setDrawsLine(true);
    layer.setFillColor(Color::gray(0));
    layer.setLineColor(Color::gray(0));
    context.layerStyle = &layer;
    CLVMutableGraphicStyle black = layer;
    EXPECT_FALSE(svgStyleString(black, nullptr, QString(), Rect(), context));

    // An export begun while this one is being written has a context of its own: it writes its
    // drawing as it would alone and leaves this one's layer style where it was.
    const std::shared_ptr<CLVDocument> document = openSvgFixture("export.vlodoc");
    ASSERT_TRUE(document);
    const std::optional<QByteArray> nested = svgDataForDocument(*document, SvgExportOptions(), 2, std::nullopt);
    ASSERT_TRUE(nested);
    EXPECT_TRUE(nested->contains("<svg"));
    EXPECT_EQ(context.layerStyle, &layer);

    // A bitmap shadow on bounds without area gives no filter (its region would be "inf").
    CLVXMLElement defs(QStringLiteral("defs"));
    std::shared_ptr<CLVGraphic> oval;
    for (const auto &l : document->layers())
        for (const auto &graphic : l->graphics())
            if (graphic->graphicShadow() && graphic->graphicShadow()->shadowOn())
                oval = graphic;
    ASSERT_TRUE(oval);
    EXPECT_FALSE(svgShadowFilter(defs, QStringLiteral("T"), *oval->graphicShadow(), Rect(0, 0, 0, 40)));
    EXPECT_TRUE(defs.children().empty());
    EXPECT_EQ(svgShadowFilter(defs, QStringLiteral("T"), *oval->graphicShadow(), Rect(0, 0, 100, 50)), QStringLiteral("#filter_T"));
}

TEST(SvgWriter, symbolLayersWrapNamedGraphicsAndLayerIdsTakeFiveAmpersands)
{
    const std::shared_ptr<CLVDocument> document = openSvgFixture("shadows.vlojson");
    ASSERT_TRUE(document);
    CLVLayer *drawn = nullptr;
    for (const auto &each : document->layers())
        if (each->graphics().size() >= 2)
            drawn = each.get();
    ASSERT_TRUE(drawn);
    CLVLayer &layer = *drawn;
    CLVGraphic &named = *layer.graphics().front();
    named.setNameGraphic(QStringLiteral("star"));

    // Six ampersands: the first five become "a", the sixth stays (escaped when written).
    layer.setLayerName(QStringLiteral("1&2&3&4&5&6&7"));
    EXPECT_TRUE(svgOf(*document, SvgExportOptions()).contains(QStringLiteral("id=\"layer_1a2a3a4a5a6&amp;7\"")));

    layer.setLayerName(QStringLiteral("Symbols-SFSymbol"));
    for (const bool domIDs : {true, false}) {
        SCOPED_TRACE(domIDs);
        SvgExportOptions options;
        options.domIds = domIDs;
        const QString svg = svgOf(*document, options);
        // The layer's id is the part before the suffix (a layer writes none with DOM ids off); the
        // named graphic sits in a "g" named after it, and itself carries the name with "-Path",
        // both written with DOM ids off too.
        EXPECT_EQ(svg.contains(QStringLiteral("id=\"Symbols\"")), domIDs);
        const qsizetype wrapper = svg.indexOf(QRegularExpression(QStringLiteral("<g\\s+id=\"star\"")));
        ASSERT_GT(wrapper, 0) << svg.toStdString();
        const qsizetype path = svg.indexOf(QStringLiteral("id=\"star-Path\""));
        EXPECT_GT(path, wrapper);
        EXPECT_LT(path, svg.indexOf(QStringLiteral("</g>"), wrapper));
        // Unnamed graphics are written as they are.
        EXPECT_EQ(svg.count(QStringLiteral("-Path")), 1);
        if (const std::optional<bool> reads = xmllintReads(svg)) {
            EXPECT_TRUE(*reads);
        }
    }
    // The graphic has its own name back.
    EXPECT_EQ(named.nameGraphic(), QStringLiteral("star"));
}

// A rectangle that takes a centre mark (the kinds that do are still to come).
class MarkedRectangle final : public CLVRectangle {
public:
    [[nodiscard]] bool acceptsMarkCenter() const override { return true; }
};

TEST(SvgWriter, centreMarkGroupAndSharedStyleRoutines)
{
    SvgExportContext context{SvgExportOptions()};
    auto shape = std::make_shared<MarkedRectangle>();
    shape->bezCreateWithRect({{100, 100}, {160, 100}});
    shape->invalidateBounds();
    shape->setGraphicTagString(QStringLiteral("0000ABCD"));
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setDrawsLine(true);
    style.setFillColor(Color::srgb(1, 0, 0));
    shape->setGraphicStyle(std::make_shared<CLVMutableGraphicStyle>(style));
    const std::shared_ptr<const CLVGraphicStyle> before = shape->graphicStyle();

    ASSERT_TRUE(svgRepresentationCallTop0(*shape, context));
    shape->setMarkCenter(true);
    const std::shared_ptr<CLVXMLElement> marked = svgRepresentationCallTop0(*shape, context);
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->name(), QStringLiteral("g"));
    EXPECT_EQ(marked->valueForName(u"id"), QStringLiteral("0000ABCD_groupWithCenterMark"));
    ASSERT_EQ(marked->children().size(), 2u);
    EXPECT_EQ(marked->children()[0]->valueForName(u"id"), QStringLiteral("0000ABCD"));
    const CLVXMLElement &mark = *marked->children()[1];
    EXPECT_EQ(mark.name(), QStringLiteral("path"));
    EXPECT_EQ(mark.valueForName(u"id"), QStringLiteral("0000ABCD_CenterMark"));
    EXPECT_FALSE(mark.valueForName(u"d").value_or(QString()).isEmpty());
    // The mark is stroked, never filled; the graphic keeps its own style.
    EXPECT_TRUE(mark.valueForName(u"style").value_or(QString()).contains(QStringLiteral("fill:none")));
    EXPECT_EQ(shape->graphicStyle(), before);

    EXPECT_EQ(svgMatrixString(AffineTransform{1, 0, 0, 1, 2.5, -3}, 12), QStringLiteral("matrix(1,0,0,1,2.5,-3)"));
    EXPECT_EQ(svgMatrixString(std::nullopt, 12), QStringLiteral("matrix(0,0,0,0,0,0)"));
    EXPECT_EQ(svgNoStrokeFillStyle(Color::srgb(1, 0, 0)), QStringLiteral("stroke:none;fill:#ff0000"));
    EXPECT_EQ(svgStrokeStyle(Color::srgb(0, 0, 1, 0.5)), QStringLiteral("stroke:#0000ff;stroke-opacity:0.5"));
    EXPECT_EQ(svgFillNoStrokeStyle(Color::srgb(0, 0, 0, 0.95)), QStringLiteral("fill:#000000;stroke:none"));
    CLVXMLElement rect(QStringLiteral("rect"));
    addSVGRectAttributes(rect, Rect(1.5, 2, 30, 40));
    EXPECT_EQ(rect.valueForName(u"x"), QStringLiteral("1.5"));
    EXPECT_EQ(rect.valueForName(u"height"), QStringLiteral("40"));
    const std::shared_ptr<CLVXMLElement> framed = svgRepresentationRect(*shape, Rect(0, 0, 8, 4), QStringLiteral("F"), context);
    EXPECT_EQ(framed->name(), QStringLiteral("rect"));
    EXPECT_EQ(framed->valueForName(u"id"), QStringLiteral("F"));
    EXPECT_TRUE(framed->valueForName(u"style"));
    // The shared stroke: no fill, round caps, bevel joins, the width asked.
    const std::optional<QString> stroke = svgStrokeStyleWithWidth(2.5, context);
    ASSERT_TRUE(stroke);
    EXPECT_TRUE(stroke->contains(QStringLiteral("fill:none"))) << stroke->toStdString();
    EXPECT_TRUE(stroke->contains(QStringLiteral("stroke-linejoin:bevel"))) << stroke->toStdString();
    EXPECT_TRUE(stroke->contains(QStringLiteral("stroke-width:2.5"))) << stroke->toStdString();
}

} // namespace
} // namespace velloran

namespace velloran {

// Graphics written cropped to their bounds keep their own numbers: they move by whole points, and
// the view box starts at what is left of the bounds' corner, so the picture is the same.
TEST(SvgWriter, graphicsCroppedToTheirBoundsMoveByWholePoints)
{
    auto document = std::make_shared<CLVDocument>();
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect({{10.5, 20.25}, {30, 10}});
    CLVMutableGraphicStyle style;
    style.setLineWidth(2);
    rectangle->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    rectangle->invalidateBounds();
    document->layers().front()->addGraphic(rectangle);
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    const Rect bounds = rectangle->visibleBounds();
    const std::optional<QByteArray> data = svgDataForDocument(*document, SvgExportOptions(), 0, {{rectangle}});
    document->layers().front()->removeAllGraphics();
    ASSERT_TRUE(data);
    const QString svg = QString::fromUtf8(*data);
    const QStringList box = attributeOf(svg, "viewBox").split(QStringLiteral(", "));
    ASSERT_EQ(box.size(), 4) << svg.toStdString();
    EXPECT_NEAR(box[0].toDouble(), bounds.minX() - std::floor(bounds.minX()), 1e-9);
    EXPECT_NEAR(box[1].toDouble(), bounds.minY() - std::floor(bounds.minY()), 1e-9);
    EXPECT_NEAR(box[2].toDouble(), bounds.width(), 1e-9);
    EXPECT_NEAR(box[3].toDouble(), bounds.height(), 1e-9);
    // The corner 10.5, 20.25 less whole points.
    const QString x = QString::number(10.5 - std::floor(bounds.minX()));
    const QString y = QString::number(20.25 - std::floor(bounds.minY()));
    EXPECT_TRUE(svg.contains(QStringLiteral("x=\"%1\"").arg(x)) || svg.contains(QStringLiteral("M%1,%2").arg(x, y)))
        << svg.toStdString();
    // The drawing is where it was.
    EXPECT_EQ(rectangle->visibleBounds(), bounds);
}

} // namespace velloran
