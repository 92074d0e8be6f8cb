// The Keynote presentation: shapes normalised into their box, gradients, text content with
// "]]>", unique picture names, and the package spliced from the prototype (or refused); a line's
// arrow heads as shapes, a path's text annotation as a text box or a picture, and the dimension
// graphics as pictures that show their measured text.
#include "attributes/CLVAlongArrowShape.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/CLVShadow.h"
#include "formats/keynote/KeynoteImages.h"
#include "formats/keynote/KeynotePackage.h"
#include "formats/keynote/KeynotePresentation.h"
#include "formats/keynote/KeynoteShapes.h"
#include "formats/keynote/KeynoteStyles.h"
#include "formats/keynote/KeynoteText.h"
#include "foundation/Gzip.h"
#include "model/dimensiongraphics/CLVAngleDimension.h"
#include "model/dimensiongraphics/CLVFullDimension.h"
#include "model/document/CLVDocument.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/hosts/TextSvgRole.h"
#include "model/line/CLVLine.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/Bundle.h"
#include "support/TestFonts.h"
#include "text/TextGraphicClasses.h"
#include "text/area/CLVTextArea.h"
#include "textexport/AnnotationDouble.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <numbers>

namespace velloran {
namespace {

// Checks the Keynote export at several depths: single shapes, styles and text contents first, then
// whole graphics drawn by KeynotePresentation into a parent element, and finally the package made
// by splicing generated slides into a zipped prototype. Pictures produced on the way are gathered
// in a KeynoteImageCollection that the test owns and passes along, so names and bytes can be
// checked after the XML is written. Geometry is judged through a shape's transformation, which
// maps a path normalised to a box of 100 by 100 back onto the slide.
std::shared_ptr<CLVRectangle> keynoteRectangle(const Rect &rect, const QString &tag)
{
    auto rectangle = std::dynamic_pointer_cast<CLVRectangle>(CLVRectangle::staticGraphicClass().make());
    rectangle->bezCreateWithRect(rect);
    rectangle->setGraphicTagString(tag);
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsFill(true);
    style->setFillColor(Color::srgb(0, 0.5, 1));
    rectangle->setGraphicStyle(style);
    return rectangle;
}

// Searches depth first and returns the first match in document order, testing a child before its
// descendants. The starting element itself is not tested, and null comes back when nothing
// matches, so callers check the result before using it.
std::shared_ptr<CLVXMLElement> keynoteChild(const CLVXMLElement &element, const char *name)
{
    for (const std::shared_ptr<CLVXMLElement> &child : element.children()) {
        if (child->name() == QLatin1String(name))
            return child;
        if (std::shared_ptr<CLVXMLElement> deeper = keynoteChild(*child, name))
            return deeper;
    }
    return nullptr;
}

TEST(KeynoteExport, RectangleIsNormalisedIntoItsBox)
{
    KeynoteImageCollection images;
    const std::shared_ptr<CLVRectangle> rectangle = keynoteRectangle({110, 120, 50, 20}, QStringLiteral("r1"));
    const std::shared_ptr<CLVXMLElement> shape =
        keynoteShapeElement(*rectangle, rectangle->bezPathForDrawing().value(), {100, 100, 400, 300}, images);
    // The scale is the size divided by 100, so 50 by 20 gives 0.5 and 0.2. The offset is the
    // corner measured from the slide's corner: 110 - 100 = 10 and 120 - 100 = 20.
    EXPECT_EQ(shape->valueForName(u"transformation"),
              QStringLiteral("0.500000 0.000000 0.000000 0.200000 10.000000 20.000000"));
    const QString path = shape->valueForName(u"path").value_or(QString());
    EXPECT_TRUE(path.startsWith(QStringLiteral(" M "))) << path.toStdString();
    // The path mixes letters and numbers. Words that do not parse as a number are skipped, and
    // each number left must be 0 or 100, as a rectangle fills its normalised box exactly.
    for (const QString &number : path.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const double value = number.toDouble(&ok);
        if (ok)
            EXPECT_TRUE(std::fabs(value) < 1e-6 || std::fabs(value - 100) < 1e-6) << path.toStdString();
    }
    const std::shared_ptr<CLVXMLElement> fill = keynoteChild(*shape, "fill-style");
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->valueForName(u"fill-color"), QStringLiteral("0.000000 0.500000 1.000000"));

    // Too large to normalise: an empty shape.
    const std::shared_ptr<CLVRectangle> huge = keynoteRectangle({0, 0, 5000, 5000}, QStringLiteral("r2"));
    const std::shared_ptr<CLVXMLElement> empty = keynoteShapeElement(*huge, huge->bezPathForDrawing().value(), {0, 0, 10, 10}, images);
    EXPECT_TRUE(empty->attributes().empty());
    EXPECT_TRUE(empty->children().empty());
}

// One gradient and the result expected for it. A null start means that Keynote gets a picture in
// place of a gradient element, and then end and angle are not read.
struct KeynoteGradientCase {
    GradientFillType type;
    double degrees;
    std::vector<Color> intermediates;
    const char *start;
    const char *end;
    const char *angle;
};

TEST(KeynoteExport, GradientsExchangeLevelColoursOrBecomePictures)
{
    // The vertical gradient keeps red as its start, while the horizontal one and the shade at
    // 359.5 degrees are written with the two colours exchanged. That near-full turn counts as
    // level and gives angle 0. A shade at 45 degrees with a colour in between and a radial blend
    // become pictures.
    const KeynoteGradientCase cases[] = {
        {GradientFillType::Vertical, 0, {}, "1.000000 0.000000 0.000000", "0.000000 0.000000 1.000000", "90.000000"},
        {GradientFillType::Horizontal, 0, {}, "0.000000 0.000000 1.000000", "1.000000 0.000000 0.000000", "0.000000"},
        {GradientFillType::Shade, 359.5, {}, "0.000000 0.000000 1.000000", "1.000000 0.000000 0.000000", "0.000000"},
        {GradientFillType::Shade, 45, {Color::gray(0.5)}, nullptr, nullptr, nullptr},
        {GradientFillType::RadialBlend, 0, {}, nullptr, nullptr, nullptr},
    };
    int index = 0;
    for (const KeynoteGradientCase &c : cases) {
        KeynoteImageCollection images;
        // The index moves on while the tag is made, so the first case has the tag g0 but is
        // reported as 1 in the messages below.
        const std::shared_ptr<CLVRectangle> rectangle = keynoteRectangle({0, 0, 2, 30}, QStringLiteral("g%1").arg(index++));
        auto gradient = std::make_shared<CLVMutableGradientFill>();
        gradient->setGradientFillType(c.type);
        gradient->setStartGradientColor(Color::srgb(1, 0, 0));
        gradient->setEndGradientColor(Color::srgb(0, 0, 1));
        // The setter takes radians, while the table is written in degrees for reading.
        gradient->setGradientAngle(c.degrees * std::numbers::pi / 180);
        if (!c.intermediates.empty()) {
            gradient->setIntermediateColors(c.intermediates);
            // One colour in between goes with one transition, set halfway along the gradient.
            gradient->setIntermediateTransitions({0.5});
        }
        rectangle->setGradientFill(gradient);
        KeynoteStyles styles;
        styles.loadGraphic(*rectangle, images);
        const std::shared_ptr<CLVXMLElement> fill = keynoteChild(*styles.element(), "fill-style");
        ASSERT_TRUE(fill) << index;
        if (c.start) {
            const std::shared_ptr<CLVXMLElement> child = keynoteChild(*fill, "gradient");
            ASSERT_TRUE(child) << index;
            EXPECT_EQ(child->valueForName(u"start-color"), QLatin1String(c.start)) << index;
            EXPECT_EQ(child->valueForName(u"end-color"), QLatin1String(c.end)) << index;
            EXPECT_EQ(child->valueForName(u"gradient-angle"), QLatin1String(c.angle)) << index;
        } else {
            EXPECT_EQ(fill->valueForName(u"fill-type"), QStringLiteral("image")) << index;
            // The collection is made anew for each case, so exactly one picture here means this
            // gradient added one and no more.
            ASSERT_EQ(images.keynoteImageNames().size(), 1u);
            EXPECT_TRUE(images.keynoteImageNames()[0].startsWith(QStringLiteral("GradientFillImage_g")));
            // The style refers to the picture by name, so this name has to match the one in the
            // collection, or the slide would point at a file that is not there.
            EXPECT_EQ(fill->valueForName(u"image-data"), images.keynoteImageNames()[0]);
            const QImage picture = QImage::fromData(images.keynoteImages()[0], "PNG");
            EXPECT_EQ(picture.width(), 4) << "a graphic 2 points wide gets a picture 4 points wide";
        }
    }
}

TEST(KeynoteExport, ColourTextsOfEveryModel)
{
    EXPECT_EQ(keynoteColorText(Color::gray(0.25)), QStringLiteral("g0.250000"));
    double alpha = 0;
    // The alpha is left out of the text and handed back through the pointer. The grey colour above
    // shows that the pointer may be omitted.
    EXPECT_EQ(keynoteColorText(Color::srgb(1, 0.5, 0, 0.4), &alpha), QStringLiteral("1.000000 0.500000 0.000000"));
    EXPECT_DOUBLE_EQ(alpha, 0.4);
}

TEST(KeynoteExport, TextHoldingTheSectionEndStaysOneText)
{
    auto plain = std::make_shared<TextRunAttributes>();
    plain->font = test::dejaVuSans(12);
    // The bold run starts as a copy of the plain one, so the font is the only thing in which the
    // two differ.
    auto bold = std::make_shared<TextRunAttributes>(*plain);
    QFont boldFont = *plain->font;
    boldFont.setBold(true);
    bold->font = boldFont;
    const QString string = QStringLiteral("a]]>b <&> bold tail");
    // The three runs join without a gap and cover all 19 characters: 0 to 9 plain, 10 to 13 bold,
    // 14 to 18 plain again.
    const AttributedText text{string, {{0, 10, plain}, {10, 4, bold}, {14, 5, plain}}};
    const std::shared_ptr<CLVXMLElement> content = keynoteTextContent(text, *plain);
    ASSERT_EQ(content->children().size(), 3u);
    EXPECT_EQ(content->children()[1]->name(), QStringLiteral("span"));
    EXPECT_TRUE(content->children()[1]->valueForName(u"font-name").value_or(QString()).endsWith(QStringLiteral("-Bold")));
    EXPECT_EQ(content->children()[1]->valueForName(u"font-baseline-offset"), QStringLiteral("0"));
    // A later run always states its baseline offset, so it is a span even when like the first.
    EXPECT_EQ(content->children()[2]->valueForName(u"font-baseline-offset"), QStringLiteral("0"));
    // The tail has the same font as the first run, so no font name is repeated on its span.
    EXPECT_FALSE(content->children()[2]->valueForName(u"font-name"));
    QByteArray xml;
    content->writeToData(xml, QString());
    QXmlStreamReader reader(xml);
    QString read;
    while (!reader.atEnd()) {
        // A CDATA section cannot contain its own end mark, so the text may reach the reader in
        // several pieces. They are joined again, and the trimming drops the layout blanks but also
        // the blanks around "bold", which is why the expected string ends in "boldtail".
        if (reader.readNext() == QXmlStreamReader::Characters && !reader.isWhitespace())
            read += reader.text().toString().trimmed();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n" << xml.toStdString();
    EXPECT_EQ(read, QStringLiteral("a]]>b <&>boldtail"));

    // Empty text: the default attributes and no data.
    const std::shared_ptr<CLVXMLElement> empty = keynoteTextContent(AttributedText{}, *plain);
    EXPECT_TRUE(empty->children().empty());
    // With no runs to read from, the font name can come only from the default attributes passed
    // in.
    EXPECT_TRUE(empty->valueForName(u"font-name"));
}

TEST(KeynoteExport, AGroupOfATextAreaAndARectangleIsDrawnNotPictured)
{
    const std::shared_ptr<CLVTextArea> text = CLVTextArea::defaultGraphicWithZone({120, 130, 200, 40});
    text->setCLVContentsWithString(QStringLiteral("Grouped words"));
    const std::shared_ptr<CLVRectangle> rectangle = keynoteRectangle({110, 120, 50, 20}, QStringLiteral("r1"));
    auto group = std::make_shared<CLVGroup>();
    group->groupAddGraphic(text);
    group->groupAddGraphic(rectangle);

    // Only the text area answers the text role the export asks; the group and the shape do not.
    EXPECT_EQ(text->role<SvgTextAreaRole>(), static_cast<SvgTextAreaRole *>(text.get()));
    // A null role is how a graphic says that it has no text area. The group must give null even
    // though it holds one, since the role speaks for the graphic itself and not for its members.
    EXPECT_EQ(rectangle->role<SvgTextAreaRole>(), nullptr);
    EXPECT_EQ(group->role<SvgTextAreaRole>(), nullptr);
    for (CLVGraphic *graphic : std::initializer_list<CLVGraphic *>{text.get(), rectangle.get(), group.get()})
        EXPECT_TRUE(keynoteSupportedGraphic(*graphic)) << graphic->graphicClass().name;

    KeynoteImageCollection images;
    // The group alone is passed in. The shape and the text box found in the XML therefore come
    // from walking its members, and the absence of an image shows that the group was not flattened
    // into a picture.
    const QString xml = QString::fromUtf8(keynoteXmlForGraphics({group}, {100, 100, 400, 300}, images));
    EXPECT_TRUE(xml.contains(QStringLiteral("<g"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<shape"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<textbox"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("Grouped words"))) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("<image"))) << xml.toStdString();
}

TEST(KeynoteExport, DimensionGraphicsArePicturesShowingTheirMeasurement)
{
    registerTextGraphicClasses();
    CLVDocument document;
    // Gives the connector a straight path, places it in the active layer and reports the change
    // last, when both the path and the layer are in place. It returns the same object, so each
    // dimension can be prepared inside the loop's list.
    const auto measuring = [&](std::shared_ptr<CLVAutoConnector> graphic, Point from, Point to) {
        BezierPath path;
        path.moveTo(from);
        path.lineTo(to);
        graphic->setBezPath(std::move(path));
        document.activeLayer()->insertGraphic(graphic, kNotFound);
        graphic->didChange();
        return graphic;
    };
    auto angle = std::make_shared<CLVAngleDimension>();
    angle->setAttachSpinnerAngle(3 * std::numbers::pi / 2);
    angle->setClockwiseSpinnerAngle(315);
    for (const std::shared_ptr<CLVAutoConnector> &graphic :
         {measuring(std::make_shared<CLVFullDimension>(), {100, 300}, {300, 300}), measuring(angle, {100, 500}, {300, 500})}) {
        SCOPED_TRACE(graphic->graphicClass().name);
        EXPECT_FALSE(keynoteSupportedGraphic(*graphic));
        const Rect text = graphic->dimension()->exactEnclosingRect();
        // An empty text box would let the pixel loops below run zero times, so its width is
        // required before anything is counted.
        ASSERT_GT(text.width(), 0);
        KeynoteImageCollection images;
        const QString xml = QString::fromUtf8(keynoteXmlForGraphics({graphic}, {0, 0, 600, 600}, images));
        // These graphics are not supported as Keynote shapes, so the export has to fall back on a
        // picture, and exactly one is expected for the one graphic passed.
        EXPECT_TRUE(xml.contains(QStringLiteral("<image"))) << xml.toStdString();
        ASSERT_EQ(images.keynoteImages().size(), 1u);
        const QImage picture = QImage::fromData(images.keynoteImages().front(), "PNG");
        ASSERT_FALSE(picture.isNull());
        // The picture starts at the drawn bounds, a pixel a point: the digits are drawn where
        // the text box lies.
        const Point origin = graphic->visibleBounds().origin;
        // Counts the pixels within the text box that are more than half opaque and darker than mid
        // grey. Both conditions are needed, because a fully transparent pixel can also read as
        // black. Coordinates outside the picture are rejected by valid() before the pixel is read.
        int inked = 0;
        for (int y = int(text.minY() - origin.y); y < int(text.maxY() - origin.y); ++y)
            for (int x = int(text.minX() - origin.x); x < int(text.maxX() - origin.x); ++x)
                inked += picture.valid(x, y) && qAlpha(picture.pixel(x, y)) > 128 && qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GT(inked, 20);
    }
}

TEST(KeynoteExport, TabStopsAndParagraphThresholds)
{
    // A stop is written as a letter for its alignment and its position with one decimal, and the
    // stops are separated by a single blank.
    EXPECT_EQ(keynoteTabStopsText({{36, kTextAlignmentLeft}, {72, kTextAlignmentRight}}), QStringLiteral("L 36.0 R 72.0"));
    auto run = std::make_shared<TextRunAttributes>();
    run->paragraphStyle = ParagraphStyle{};
    run->paragraphStyle->lineSpacing = 0.05;
    run->paragraphStyle->alignment = kTextAlignmentCenter;
    CLVXMLElement element(QStringLiteral("content"));
    keynoteLoadRunAttributes(element, *run, nullptr);
    // A line spacing of 0.05 is too small to be written while 0.1 is written, so the threshold
    // lies between them. The alignment is written in either case and does not depend on the
    // spacing.
    EXPECT_FALSE(element.valueForName(u"paragraph-line-spacing"));
    EXPECT_EQ(element.valueForName(u"paragraph-alignment"), QStringLiteral("center"));
    run->paragraphStyle->lineSpacing = 0.1;
    // A second element is used because the first already carries attributes, which could hide what
    // this call writes.
    CLVXMLElement again(QStringLiteral("content"));
    keynoteLoadRunAttributes(again, *run, nullptr);
    EXPECT_TRUE(again.valueForName(u"paragraph-line-spacing"));
}

TEST(KeynoteExport, PicturesOfOneTagGetTwoNames)
{
    KeynoteImageCollection images;
    // The name is the prefix, the tag and the extension joined. The second picture has the same
    // prefix and tag but other bytes, so it must get another name or it would replace the first in
    // the package. How that name differs is left open.
    const QString first = images.addImage(QStringLiteral("Velloran_"), QStringLiteral("7"), QByteArrayLiteral("a"));
    const QString second = images.addImage(QStringLiteral("Velloran_"), QStringLiteral("7"), QByteArrayLiteral("b"));
    EXPECT_EQ(first, QStringLiteral("Velloran_7.png"));
    EXPECT_NE(first, second);
    EXPECT_TRUE(second.endsWith(QStringLiteral(".png")));
}

// A folder holding the program's theme pictures and the given prototype bytes.
struct KeynoteResourcesFixture {
    // The folder is deleted together with this object, so the fixture has to stay alive until the
    // package has been built from it.
    QTemporaryDir folder;
    // No value and an empty value are different cases: no value leaves the prototype file out,
    // while an empty array writes a file of zero bytes.
    explicit KeynoteResourcesFixture(const std::optional<QByteArray> &prototype)
    {
        const QDir shipped(Bundle::main().resourcesPath() + QStringLiteral("/keynote"));
        for (const QString &name : shipped.entryList(QDir::Files)) {
            // The shipped prototype is not copied, since it would otherwise stand in for the one a
            // test leaves out on purpose.
            if (name != QLatin1String("presentation.apxl.gz"))
                QFile::copy(shipped.filePath(name), folder.filePath(name));
        }
        if (prototype) {
            // The file object lives in this block only. Its destructor closes the file, so the
            // bytes are on disk before the exporter opens it.
            QFile file(folder.filePath(QStringLiteral("presentation.apxl.gz")));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*prototype);
        }
    }
};

// Returns the prototype as it is stored, still compressed. Tests that need the XML inflate it
// first, and the fixture writes the bytes back unchanged.
QByteArray keynoteShippedPrototype()
{
    QFile file(Bundle::main().resourcesPath() + QStringLiteral("/keynote/presentation.apxl.gz"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Builds three slides with one rectangle on each, at x 0, 10 and 20 and tagged s0 to s2. The
// collection belongs to the caller because keynotePackage later needs the same one that the slides
// were written with.
QByteArray keynoteThreeSlides(KeynoteImageCollection &images)
{
    KeynotePresentation presentation(images);
    for (int i = 0; i < 3; ++i)
        presentation.addSlide({keynoteRectangle({10.0 * i, 10, 20, 20}, QStringLiteral("s%1").arg(i))}, {0, 0, 100, 100});
    return presentation.data();
}

TEST(KeynoteExport, SlidesGoBeforeThePrototypesListEnd)
{
    KeynoteImageCollection images;
    const QByteArray generated = keynoteThreeSlides(images);
    // The blank after the tag name matters: without it the search would stop at the "<slide-list"
    // that encloses the slides.
    EXPECT_EQ(keynoteSlidesStartIndex(generated), generated.indexOf("<slide "));
    KeynoteResourcesFixture resources(keynoteShippedPrototype());
    const std::optional<FileWrapper> package = keynotePackage(generated, images, resources.folder.path());
    ASSERT_TRUE(package);
    const QByteArray apxl = package->children.at(QStringLiteral("presentation.apxl")).contents;
    // Three generated slides and the one that the prototype already holds make four.
    EXPECT_EQ(apxl.count("<slide "), 4);
    EXPECT_LT(apxl.indexOf("id=\"slide-0\""), apxl.indexOf("id=\"slide-1\""));
    // The slides go before the closing tag's tab: only blanks and line feeds lie between.
    const qsizetype lastSlide = apxl.lastIndexOf("</slide>") + 8;
    // The last slide's position has been moved on by 8, the length of "</slide>", so it points
    // just behind the tag. The stretch from there to the tab before the list's end tag is what the
    // next checks look at.
    const qsizetype listEnd = apxl.lastIndexOf("\t</slide-list>");
    ASSERT_GT(listEnd, lastSlide);
    EXPECT_TRUE(apxl.mid(lastSlide, listEnd - lastSlide).trimmed().isEmpty());
    EXPECT_EQ(package->children.at(QStringLiteral("Contents")).children.at(QStringLiteral("Pkginfo")).contents,
              QByteArrayLiteral("????????"));
    // Only the top level is counted, so the Contents folder is one entry however many files it
    // holds.
    EXPECT_EQ(package->children.size(), 11u);

    // Generated XML without slides leaves the prototype's slides as they are.
    KeynoteImageCollection none;
    const QByteArray empty = KeynotePresentation(none).data();
    // The splice works on plain XML, so the prototype is inflated before it is passed in. A result
    // is still returned when there is nothing to insert, and it holds just the prototype's single
    // slide.
    const std::optional<QByteArray> unchanged = insertKeynoteData(empty, *gunzipData(keynoteShippedPrototype()));
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged->count("<slide "), 1);
}

TEST(KeynoteExport, PrototypeFaultsYieldNoPackage)
{
    KeynoteImageCollection images;
    // The generated slides are good ones, so a refusal in any case below is due to the prototype
    // alone.
    const QByteArray generated = keynoteThreeSlides(images);
    const QByteArray prototype = keynoteShippedPrototype();
    // The cases fail at different stages: reading the file, inflating it, finding the end of the
    // slide list, and the limit on size. The 600000 blanks shrink to very little when zipped, so
    // that case tests the inflated size and not the size on disk.
    const std::optional<QByteArray> cases[] = {
        std::nullopt,                                                      // missing
        QByteArray(),                                                      // empty
        prototype.left(prototype.size() / 2),                              // truncated
        gzipData(QByteArrayLiteral("<presentation><slide-list/></presentation>\n")), // no list end to splice at
        gzipData(QByteArray(600000, ' ')),                                 // too large once inflated
    };
    int index = 0;
    for (const std::optional<QByteArray> &bytes : cases) {
        KeynoteResourcesFixture resources(bytes);
        EXPECT_FALSE(keynotePackage(generated, images, resources.folder.path())) << index++;
    }
}

// Draws the same line with no head, one head and two heads. Keynote's line element comes first and
// each head follows it as a separate shape, so the parent holds 1 + ends children.
TEST(KeynoteExport, ALinesArrowHeadsAreShapesBesideIt)
{
    const std::shared_ptr<CLVGraphic> made = CLVLine::defaultLineWithStart(CLVLine::staticGraphicClass(), {110, 150}, {210, 150});
    auto line = std::dynamic_pointer_cast<CLVLine>(made);
    ASSERT_TRUE(line);
    line->setGraphicTagString(QStringLiteral("l1"));
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsLine(true);
    style->setLineWidth(1);
    style->setLineColor(Color::srgb(1, 0, 0));
    line->setGraphicStyle(style);
    const Rect slide{100, 100, 400, 300};
    for (const int ends : {0, 1, 2}) {
        CLVMutableArrow arrow;
        // The back end gets its head as soon as one is asked for, and the front end only when both
        // are.
        arrow.setArrowAtBackEnd(ends >= 1);
        arrow.setArrowAtFrontEnd(ends == 2);
        arrow.setArrowSize(10);
        line->setArrow(arrow.arrow());
        KeynoteImageCollection images;
        KeynotePresentation presentation(images);
        CLVXMLElement parent(QStringLiteral("drawables"));
        presentation.drawGraphic(*line, slide, parent);
        ASSERT_EQ(parent.children().size(), std::size_t(1 + ends)) << ends;
        EXPECT_EQ(parent.children()[0]->name(), QStringLiteral("line"));
        for (int i = 1; i <= ends; ++i) {
            const CLVXMLElement &head = *parent.children()[std::size_t(i)];
            EXPECT_EQ(head.name(), QStringLiteral("shape"));
            // A filled head in the line's colour, stroked as the canvas strokes it: a quarter of
            // the line's width.
            const std::shared_ptr<CLVXMLElement> fill = keynoteChild(head, "fill-style");
            ASSERT_TRUE(fill);
            EXPECT_EQ(fill->valueForName(u"fill-color"), QStringLiteral("1.000000 0.000000 0.000000"));
            EXPECT_EQ(head.valueForName(u"stroke-width"), QStringLiteral("0.250000"));
        }
        if (ends >= 1) {
            // The end head (the last) has its tip at the line's end, 110 points into the slide.
            const QString placing = parent.children().back()->valueForName(u"transformation").value_or(QString());
            const QStringList numbers = placing.split(u' ');
            // The split must give six numbers before any of them is read by index, since a missing
            // attribute would give a single empty word.
            ASSERT_EQ(numbers.size(), 6);
            // Offset plus 100 times the scale is the right edge of the head's box, and that is
            // where the tip of a head pointing right lies. The line ends at 210 and the slide
            // starts at 100, hence 110.
            EXPECT_NEAR(numbers[4].toDouble() + numbers[0].toDouble() * 100, 110, 0.5) << placing.toStdString();
        }
    }
}

TEST(KeynoteExport, ALinesShapesAlongItFollowItsHeads)
{
    const std::shared_ptr<CLVGraphic> made = CLVLine::defaultLineWithStart(CLVLine::staticGraphicClass(), {110, 150}, {310, 150});
    auto line = std::dynamic_pointer_cast<CLVLine>(made);
    ASSERT_TRUE(line);
    line->setGraphicTagString(QStringLiteral("l2"));
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsLine(true);
    style->setLineWidth(2);
    style->setLineColor(Color::srgb(0, 0, 1));
    line->setGraphicStyle(style);
    // The shape has its tip at the origin and its base 6 behind it, so it points along the
    // positive x axis, and it is closed so that each copy ends in a Z.
    BezierPath triangle;
    triangle.moveTo({0, 0});
    triangle.lineTo({-6, 3});
    triangle.lineTo({-6, -3});
    triangle.closePath();
    CLVAlongArrowShape along(CLVArrowShape(triangle, QString(), false));
    along.setOnArrowShape(true);
    along.setRepeatAlongArrowShape(50);
    CLVMutableArrow arrow;
    arrow.setArrowAtFrontEnd(true);
    arrow.setArrowForm(kArrowFormOpen);
    arrow.setAlongArrowShape(along);
    line->setArrow(arrow.arrow());

    KeynoteImageCollection images;
    KeynotePresentation presentation(images);
    CLVXMLElement parent(QStringLiteral("drawables"));
    presentation.drawGraphic(*line, {100, 100, 400, 300}, parent);
    // The line, its front head, then the copies along it as one shape.
    ASSERT_EQ(parent.children().size(), 3u);
    EXPECT_EQ(parent.children()[0]->name(), QStringLiteral("line"));
    const CLVXMLElement &head = *parent.children()[1];
    const CLVXMLElement &copies = *parent.children()[2];
    EXPECT_EQ(head.name(), QStringLiteral("shape"));
    EXPECT_EQ(copies.name(), QStringLiteral("shape"));
    // The open head is not filled; the copies hold one closed outline for each.
    ASSERT_TRUE(keynoteChild(head, "fill-style"));
    // An open head still has a fill style, but one that says "none", so the element has to be
    // there and its type is what tells the difference.
    EXPECT_EQ(keynoteChild(head, "fill-style")->valueForName(u"fill-type"), QStringLiteral("none"));
    EXPECT_GE(copies.valueForName(u"path").value_or(QString()).count(QStringLiteral(" Z")), 3);
    // The copies' box spans the line: copies every 50 points over 200.
    const QStringList numbers = copies.valueForName(u"transformation").value_or(QString()).split(u' ');
    ASSERT_EQ(numbers.size(), 6);
    // The scale times 100 is the width of the box around the copies. Three copies 50 apart already
    // span 100, so a width above 90 shows that they are spread along the line and not piled up in
    // one place.
    EXPECT_GT(numbers[0].toDouble() * 100, 90);
}

// The points of a shape's path (every coordinate pair after a letter), placed back on the slide
// by its transformation.
std::vector<Point> keynotePlacedPoints(const CLVXMLElement &shape)
{
    const QStringList placing = shape.valueForName(u"transformation").value_or(QString()).split(u' ');
    std::vector<Point> points;
    // A shape without a transformation gives one empty word and not six numbers, so the result is
    // an empty list. Callers check the number of points before they index into it.
    if (placing.size() != 6)
        return points;
    // Only the two scales and the offset are used. This suits shapes that are scaled and moved,
    // but not turned ones, whose other two numbers would be needed as well.
    const double a = placing[0].toDouble(), d = placing[3].toDouble(), tx = placing[4].toDouble(), ty = placing[5].toDouble();
    std::vector<double> numbers;
    for (const QString &word : shape.valueForName(u"path").value_or(QString()).split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const double value = word.toDouble(&ok);
        if (ok)
            numbers.push_back(value);
    }
    // The numbers are taken in pairs, and one left over at the end is dropped. A curve adds three
    // points, its two control points and its end, so indexes into the result must count them.
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
        points.push_back({a * numbers[i] + tx, d * numbers[i + 1] + ty});
    return points;
}

// Each test gets its own fixture object and so an empty document. The order in which paths are
// placed matters: a later path lies above the earlier ones, and it is the upper path that is
// broken where the two cross.
class KeynoteCrossOvers : public ::testing::Test {
protected:
    std::shared_ptr<CLVBezier> placed(const BezierPath &outline, bool filled, std::uint32_t style)
    {
        auto path = std::make_shared<CLVBezier>();
        path->setBezPath(outline);
        // The tag uses the number of graphics already in the layer, so it has to be read before
        // this path is added. The first path becomes p0 and the next p1.
        path->setGraphicTagString(QStringLiteral("p%1").arg(document.activeLayer()->graphics().size()));
        auto look = std::make_shared<CLVMutableGraphicStyle>();
        look->setDrawsFill(filled);
        look->setFillColor(Color::srgb(1, 0.8, 0));
        look->setDrawsLine(true);
        look->setLineWidth(2);
        look->setLineColor(Color::srgb(0, 0, 1));
        path->setGraphicStyle(look);
        // The sentinel value means that no crossover is set at all, which is how the lower path is
        // made.
        if (style != kNoCrossOver) {
            CLVMutableCrossOver crossOver;
            crossOver.setActiveCrossOver(true);
            crossOver.setStyleCrossOver(style);
            crossOver.setPositionCrossOver(kCrossOverPositionAutomatic);
            // The width of 16 is split evenly over the crossing, so a jump starts 8 before it and
            // ends 8 after it.
            crossOver.setSizeCrossOver({16, 10});
            path->setCrossOver(crossOver.crossOver());
        }
        path->setGraphicDocument(&document);
        document.activeLayer()->addGraphic(path);
        // The bounds are generated last, when the outline, the style, the document and the layer
        // have all been set.
        path->generateAllBounds();
        return path;
    }
    std::vector<std::shared_ptr<CLVXMLElement>> written(CLVGraphic &graphic)
    {
        // The presentation is new for each call, but the picture collection belongs to the fixture
        // and is shared by all calls within one test.
        KeynotePresentation presentation(images);
        CLVXMLElement parent(QStringLiteral("drawables"));
        presentation.drawGraphic(graphic, slide, parent);
        // The parent is local, so its list of children is returned by value. The shared pointers
        // in it keep the elements alive after the parent is gone.
        return parent.children();
    }
    // A line, turning down at its end when asked: Keynote is given no shape without height.
    static BezierPath line(Point from, Point to, double down = 0)
    {
        BezierPath path;
        path.moveTo(from);
        path.lineTo(to);
        if (down != 0)
            path.lineTo({to.x, to.y + down});
        return path;
    }

    static constexpr std::uint32_t kNoCrossOver = 1000;
    CLVDocument document;
    KeynoteImageCollection images;
    const Rect slide{100, 100, 400, 300};
};

TEST_F(KeynoteCrossOvers, aStrokedPathIsWrittenJumpedWhereItCrossesThePathBeneath)
{
    // The upright line goes in first and so lies beneath. It meets the level line at (200, 200),
    // which is (100, 100) once measured from the slide's corner.
    placed(line({200, 100}, {200, 300}), false, kNoCrossOver);
    auto upper = placed(line({100, 200}, {300, 200}, 30), false, kCrossOverStyleJumper);
    const auto elements = written(*upper);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->name(), QStringLiteral("shape"));
    EXPECT_TRUE(elements[0]->valueForName(u"path").value_or(QString()).contains(QStringLiteral(" C "))) << "no hump";
    // Placed back on the slide: the line stops 8 short of the crossing at x 100 and resumes 8
    // beyond it, the hump bulging to the line's right (down the slide).
    const std::vector<Point> points = keynotePlacedPoints(*elements[0]);
    // One point comes from the move, one from the line up to the gap, three from the curve of the
    // hump and two from the remaining lines. Index 4 is thus the end of the hump, and index 2 is
    // its first control point.
    ASSERT_EQ(points.size(), 7u);
    EXPECT_NEAR(points[0].x, 0, 0.01);
    EXPECT_NEAR(points[1].x, 92, 0.01);
    EXPECT_NEAR(points[4].x, 108, 0.01);
    EXPECT_GT(points[2].y, 100 + 5);
    EXPECT_NEAR(points[5].x, 200, 0.01);
    EXPECT_NEAR(points[6].y, 130, 0.01);

    // A straight line with heads: a Keynote line cannot break, so the jumped line is a shape,
    // and its head follows it.
    auto straight = std::dynamic_pointer_cast<CLVLine>(CLVLine::defaultLineWithStart(CLVLine::staticGraphicClass(), {120, 250}, {280, 250}));
    ASSERT_TRUE(straight);
    straight->setGraphicStyle(upper->graphicStyle());
    straight->setCrossOver(upper->crossOver());
    CLVMutableArrow arrow;
    arrow.setArrowAtBackEnd(true);
    straight->setArrow(arrow.arrow());
    straight->setGraphicDocument(&document);
    document.activeLayer()->addGraphic(straight);
    straight->generateAllBounds();
    const auto lineElements = written(*straight);
    // The first element is the line, written as a shape because of the jump, and the second is its
    // one head.
    ASSERT_EQ(lineElements.size(), 2u);
    EXPECT_EQ(lineElements[0]->name(), QStringLiteral("shape"));
    EXPECT_TRUE(lineElements[0]->valueForName(u"path").value_or(QString()).contains(QStringLiteral(" C ")));
    EXPECT_EQ(lineElements[1]->name(), QStringLiteral("shape"));
}

TEST_F(KeynoteCrossOvers, aFilledPathKeepsItsFillAndTheDotsAreFilledInTheLineColour)
{
    placed(line({200, 100}, {200, 300}), false, kNoCrossOver);
    BezierPath box;
    box.moveTo({100, 200});
    box.lineTo({300, 200});
    box.lineTo({300, 260});
    box.lineTo({100, 260});
    box.closePath();
    auto filled = placed(box, true, kCrossOverStyleJumper);
    const auto elements = written(*filled);
    // The fill unstroked, then the jumped line unfilled.
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(keynoteChild(*elements[0], "fill-style")->valueForName(u"fill-type"), QStringLiteral("color"));
    EXPECT_FALSE(elements[0]->valueForName(u"stroke-width"));
    EXPECT_FALSE(elements[0]->valueForName(u"path").value_or(QString()).contains(QStringLiteral(" C ")));
    EXPECT_EQ(keynoteChild(*elements[1], "fill-style")->valueForName(u"fill-type"), QStringLiteral("none"));
    EXPECT_EQ(elements[1]->valueForName(u"stroke-color"), QStringLiteral("0.000000 0.000000 1.000000"));
    // The upright line runs from y 100 to y 300 and cuts both the top edge at 200 and the bottom
    // edge at 260, so the outline has two humps with one curve each.
    EXPECT_EQ(elements[1]->valueForName(u"path").value_or(QString()).count(QStringLiteral(" C ")), 2);

    // A "Dot": the line whole, and the dot filled in the line colour over the crossing.
    auto dotted = placed(line({150, 150}, {250, 150}, 20), false, kCrossOverStyleDot);
    const auto dots = written(*dotted);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_FALSE(dots[0]->valueForName(u"path").value_or(QString()).contains(QStringLiteral(" C ")));
    const std::shared_ptr<CLVXMLElement> fill = keynoteChild(*dots[1], "fill-style");
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->valueForName(u"fill-color"), QStringLiteral("0.000000 0.000000 1.000000"));
    const std::vector<Point> points = keynotePlacedPoints(*dots[1]);
    ASSERT_FALSE(points.empty());
    // The limits start far outside the slide, so the first point replaces both. The points include
    // control points, but a dot is symmetrical, so the middle of its extent is still its centre:
    // 200 - 100 = 100.
    double minX = 1e9, maxX = -1e9;
    for (const Point p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_NEAR((minX + maxX) / 2, 100, 0.5);
}

// A path answering its annotation role as an annotated path does.
class KeynoteAnnotatedPath : public CLVBezier, public test::AnnotationDouble {
public:
    // The path has two bases, and the exporter reaches the annotation side only through this call.
    // Other ids are passed on, so the graphic still acts as an ordinary path.
    GraphicRole *roleFor(RoleId id) override
    {
        return id == SvgAnnotationRole::kRoleId ? roleAs<SvgAnnotationRole>(this) : CLVBezier::roleFor(id);
    }
};

// Builds a path with a five-letter label. The outline turns a corner so that it has height and can
// be written as a shape. A new object is made on each call, because the tests change its format,
// turn and shadow.
std::shared_ptr<KeynoteAnnotatedPath> keynoteAnnotatedPath()
{
    auto path = std::make_shared<KeynoteAnnotatedPath>();
    BezierPath outline;
    outline.moveTo({60, 80});
    outline.lineTo({200, 80});
    outline.lineTo({200, 120});
    path->setBezPath(outline);
    path->setGraphicTagString(QStringLiteral("a1"));
    auto run = std::make_shared<TextRunAttributes>();
    run->font = test::dejaVuSans(12);
    path->text = {QStringLiteral("Label"), {{0, 5, run}}};
    path->box = {60, 50, 70, 16};
    return path;
}

TEST(KeynoteExport, AnAnnotationIsATextBoxTurnedWithItsBoxOrAPicture)
{
    // The slide's corner is subtracted from the corner of the text box: 60 - 10 = 50 and 50 - 20 =
    // 30, the offsets found in each row below.
    const Rect slide{10, 20, 400, 300};
    struct Case {
        const char *name;
        double degrees;
        std::int32_t format;
        const char *placing;
    };
    // For 30 degrees the first two numbers are the cosine 0.866025 and the sine 0.5. The offset is
    // the same as for level text, since the box turns about its own corner. The middle row shows
    // too that text running along the path is still a text box when its turn is that small.
    const Case cases[] = {
        {"level", 0, kAnnotationFormatTextBox, "1.000000 0.000000 0.000000 1.000000 50.000000 30.000000"},
        {"half a degree is not turned", 0.5, kAnnotationFormatAlong, "1.000000 0.000000 0.000000 1.000000 50.000000 30.000000"},
        {"turned about its corner", 30, kAnnotationFormatTextBox, "0.866025 0.500000 -0.500000 0.866025 50.000000 30.000000"},
    };
    for (const Case &c : cases) {
        const std::shared_ptr<KeynoteAnnotatedPath> path = keynoteAnnotatedPath();
        path->degrees = c.degrees;
        path->format = c.format;
        KeynoteImageCollection images;
        KeynotePresentation presentation(images);
        CLVXMLElement parent(QStringLiteral("drawables"));
        presentation.drawGraphic(*path, slide, parent);
        ASSERT_EQ(parent.children().size(), 2u) << c.name;
        // The annotation comes before the path among the children, so index 0 is the text and
        // index 1 the shape.
        const CLVXMLElement &box = *parent.children()[0];
        EXPECT_EQ(box.name(), QStringLiteral("textbox")) << c.name;
        EXPECT_EQ(box.elementID(), QStringLiteral("annotation_a1")) << c.name;
        EXPECT_EQ(box.valueForName(u"transformation"), QLatin1String(c.placing)) << c.name;
        EXPECT_EQ(box.valueForName(u"size"), QStringLiteral("70.000000 16.000000")) << c.name;
        EXPECT_TRUE(box.text().contains(QStringLiteral("<![CDATA[Label]]>"))) << c.name;
        EXPECT_EQ(parent.children()[1]->name(), QStringLiteral("shape")) << "the path follows its text: " << c.name;
        EXPECT_TRUE(images.keynoteImageNames().empty()) << c.name;
    }

    // Contour text, a shadow, or the shadow alone: Keynote cannot show it; a picture takes its place.
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(true);
    // Each round sets one of the three reasons and leaves the other two at their ordinary values,
    // so each reason has to lead to a picture on its own.
    for (int variant = 0; variant < 3; ++variant) {
        const std::shared_ptr<KeynoteAnnotatedPath> path = keynoteAnnotatedPath();
        path->format = variant == 0 ? kAnnotationFormatContour : kAnnotationFormatTextBox;
        path->shadow = variant == 1 ? shadow : nullptr;
        path->showMode = variant == 2 ? kAnnotationShowShadowOnly : kAnnotationShowShow;
        KeynoteImageCollection images;
        KeynotePresentation presentation(images);
        CLVXMLElement parent(QStringLiteral("drawables"));
        presentation.drawGraphic(*path, slide, parent);
        ASSERT_EQ(parent.children().size(), 2u) << variant;
        const CLVXMLElement &picture = *parent.children()[0];
        EXPECT_EQ(picture.name(), QStringLiteral("image")) << variant;
        // The name is a fixed prefix followed by the path's tag a1. A new collection in each round
        // keeps it free, so no round has to take a different name.
        EXPECT_EQ(picture.valueForName(u"image-data"), QStringLiteral("Velloran_Annotationa1.png")) << variant;
        EXPECT_EQ(picture.valueForName(u"natural-size"), QStringLiteral("70 16")) << variant;
        ASSERT_EQ(images.keynoteImages().size(), 1u) << variant;
        QImage image;
        ASSERT_TRUE(image.loadFromData(images.keynoteImages()[0], "PNG")) << variant;
        // The picture has one pixel for each point of the box, 70 by 16.
        EXPECT_EQ(image.size(), QSize(70, 16));
        // The double paints its box black, so a black pixel in the middle shows that the picture
        // was made by the annotation's own drawing call.
        EXPECT_EQ(image.pixelColor(35, 8), QColor(Qt::black)) << "the text as the canvas draws it";
    }
}

TEST(KeynoteExport, AnEmptyAnnotationTextTakesTheDefaultAttributesAndNoData)
{
    const std::shared_ptr<KeynoteAnnotatedPath> path = keynoteAnnotatedPath();
    // Clearing the text takes its run away too, so the font can come only from the defaults. They
    // are given size 9 and not the run's 12, so that the source of the size can be told from the
    // output.
    path->text = {};
    path->defaults.font = test::dejaVuSans(9);
    KeynoteImageCollection images;
    KeynotePresentation presentation(images);
    CLVXMLElement parent(QStringLiteral("drawables"));
    presentation.drawGraphic(*path, {0, 0, 400, 300}, parent);
    ASSERT_FALSE(parent.children().empty());
    // The text box is the first child, as it is written before the path, so the content is looked
    // up in there.
    const std::shared_ptr<CLVXMLElement> content = keynoteChild(*parent.children()[0], "content");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->valueForName(u"font-size"), QStringLiteral("9.00"));
    EXPECT_TRUE(content->children().empty());
}

} // namespace
} // namespace velloran
