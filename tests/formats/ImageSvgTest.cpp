// Pictures as SVG through a double of the picture role: embedded as data text of their type, or
// saved once beside the SVG file and linked, never outside its folder.
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/ImageSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "foundation/NumberText.h"
#include "model/hosts/ImageSvgRole.h"
#include "model/shapes/CLVRectangle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

class ImageSvgDouble final : public CLVRectangle, public SvgImageRole {
public:
    // Written as a picture, as the image kinds are.
    [[nodiscard]] std::shared_ptr<CLVXMLElement> writeSvgForm(SvgFormWriter &writer) override
    {
        return writer.writeImage(*this, *this);
    }
    QByteArray bytes = QByteArray("\x89PNG picture bytes", 18);
    QString extension = QStringLiteral("png");
    QString reference;
    // The picture's own rectangle, carried onto the page by the transform.
    Rect ownRect{{0, 0}, {30, 40}};
    AffineTransform placement = AffineTransform::translation(10, 20);

    [[nodiscard]] QByteArray svgImageLinkedData(bool) override { return bytes; }
    [[nodiscard]] QString svgImageLinkedFileExtension() const override { return extension; }
    [[nodiscard]] QString xlinkReference() const override { return reference; }
    [[nodiscard]] Rect svgImageRect() const override { return ownRect; }
    [[nodiscard]] AffineTransform svgImageTransform() const override { return placement; }
};

std::shared_ptr<ImageSvgDouble> imageSvgPicture(std::uint32_t tag, const QString &name = {})
{
    auto picture = std::make_shared<ImageSvgDouble>();
    picture->bezCreateWithRect({{10, 20}, {30, 40}});
    picture->setGraphicTagString(QStringLiteral("%1").arg(tag, 8, 10, QLatin1Char('0')));
    if (!name.isEmpty())
        picture->setNameGraphic(name);
    return picture;
}

QString imageSvgLink(const std::shared_ptr<CLVXMLElement> &element)
{
    return element ? element->valueForName(u"xlink:href").value_or(QString()) : QStringLiteral("<none>");
}

TEST(ImageSvg, embeddedPicturesNameTheirTypeAndPicturesWithoutBytesAreLeftOut)
{
    SvgExportContext context;
    context.options.embedImages = true;
    auto picture = imageSvgPicture(7);
    std::shared_ptr<CLVXMLElement> element = svgImageRepresentation(*picture, *picture, context);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->name(), QStringLiteral("image"));
    EXPECT_EQ(element->valueForName(u"width"), QStringLiteral("30"));
    EXPECT_TRUE(imageSvgLink(element).startsWith(QStringLiteral("data:image/png;base64,")));
    EXPECT_FALSE(element->valueForName(u"transform"));
    // JPEG bytes are named by their registered type: renderers refuse "image/jpg".
    picture->extension = QStringLiteral("jpg");
    EXPECT_TRUE(imageSvgLink(svgImageRepresentation(*picture, *picture, context)).startsWith(QStringLiteral("data:image/jpeg;base64,")));
    picture->extension = QStringLiteral("j");
    EXPECT_FALSE(svgImageRepresentation(*picture, *picture, context));
    picture->extension = QStringLiteral("png");
    // Asked as a graphic, the picture's form is its image, not the rectangle it is built on; with
    // nothing to write it writes nothing rather than the rectangle.
    const std::shared_ptr<CLVXMLElement> asGraphic = svgGraphicRepresentation(*picture, context);
    ASSERT_TRUE(asGraphic);
    EXPECT_EQ(asGraphic->name(), QStringLiteral("image"));
    picture->bytes.clear();
    EXPECT_FALSE(svgImageRepresentation(*picture, *picture, context));
    EXPECT_FALSE(svgGraphicRepresentation(*picture, context));
}

TEST(ImageSvg, flippedAndTurnedPicturesKeepTheirRectangleAndTakeTheirTransform)
{
    struct Row {
        const char *name;
        AffineTransform placement;
    };
    const Row rows[] = {
        {"flipped left to right", AffineTransform{-1, 0, 0, 1, 40, 20}},
        {"flipped top to bottom", AffineTransform{1, 0, 0, -1, 10, 60}},
        {"turned a quarter", AffineTransform{0, 1, -1, 0, 50, 20}},
        {"slanted", AffineTransform{1, 0, 0.5, 1, 10, 20}},
    };
    for (const bool embedded : {true, false}) {
        for (const Row &row : rows) {
            SCOPED_TRACE(row.name);
            SvgExportContext context;
            context.options.embedImages = embedded;
            auto picture = imageSvgPicture(8);
            picture->placement = row.placement;
            const std::shared_ptr<CLVXMLElement> element = svgImageRepresentation(*picture, *picture, context);
            ASSERT_TRUE(element);
            // The rectangle is the picture's own, not its turned bounds.
            EXPECT_EQ(element->valueForName(u"x"), QStringLiteral("0"));
            EXPECT_EQ(element->valueForName(u"y"), QStringLiteral("0"));
            EXPECT_EQ(element->valueForName(u"width"), QStringLiteral("30"));
            EXPECT_EQ(element->valueForName(u"height"), QStringLiteral("40"));
            EXPECT_EQ(element->valueForName(u"transform"), svgMatrixString(row.placement, kExportNumberDigits));
        }
    }
}

TEST(ImageSvg, linkedPicturesAreSavedOnceInsideTheSvgFilesFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("out")));
    const QString folder = root.filePath(QStringLiteral("out"));
    const QString output = QDir(folder).filePath(QStringLiteral("drawing.svg"));
    SvgExportContext context;
    context.options.embedImages = false;

    // Two pictures of the same bytes: one file, both linking to it.
    auto first = imageSvgPicture(1);
    auto second = imageSvgPicture(2);
    EXPECT_EQ(urlForSavedImage(*first, *first, context, output), QStringLiteral("drawing_svg_00000001.png"));
    EXPECT_EQ(urlForSavedImage(*second, *second, context, output), QStringLiteral("drawing_svg_00000001.png"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);

    // A hostile name stays one plain name in the folder.
    auto hostile = imageSvgPicture(3, QStringLiteral("../../escaped"));
    hostile->bytes = "other bytes";
    EXPECT_EQ(urlForSavedImage(*hostile, *hostile, context, output), QStringLiteral("_.._escaped.png"));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("_.._escaped.png"))));
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("escaped.png"))));
    EXPECT_EQ(svgSafeImageFileName(QStringLiteral("..")), QString());
    EXPECT_EQ(svgSafeImageFileName(QStringLiteral(".hidden/x")), QStringLiteral("hidden_x"));

    // A named picture whose file is there, without overwriting: the default name.
    QFile present(QDir(folder).filePath(QStringLiteral("logo.png")));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    present.write("kept");
    present.close();
    auto named = imageSvgPicture(4, QStringLiteral("logo"));
    named->bytes = "logo bytes";
    EXPECT_EQ(urlForSavedImage(*named, *named, context, output), QStringLiteral("drawing_svg_00000004.png"));
    ASSERT_TRUE(present.open(QIODevice::ReadOnly));
    EXPECT_EQ(present.readAll(), QByteArray("kept"));
    present.close();

    // A link kept from an imported file: written there when it stays in the folder, else dropped.
    auto linked = imageSvgPicture(5);
    linked->bytes = "linked bytes";
    linked->reference = QStringLiteral("../outside.png");
    EXPECT_EQ(urlForSavedImage(*linked, *linked, context, output), QStringLiteral("drawing_svg_00000005.png"));
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("outside.png"))));
    ASSERT_TRUE(QFile::link(root.path(), QDir(folder).filePath(QStringLiteral("up"))));
    linked->reference = QStringLiteral("up/through-link.png");
    EXPECT_EQ(urlForSavedImage(*linked, *linked, context, output), QStringLiteral("drawing_svg_00000005.png"));
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("through-link.png"))));
    linked->reference = QStringLiteral("kept.png");
    linked->bytes = "kept link bytes";
    EXPECT_EQ(urlForSavedImage(*linked, *linked, context, output), QStringLiteral("kept.png"));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("kept.png"))));

    // No recorded output path: nothing written, no link.
    auto unsaved = imageSvgPicture(6);
    unsaved->bytes = "unsaved";
    EXPECT_FALSE(urlForSavedImage(*unsaved, *unsaved, context, QString()));
}

TEST(ImageSvg, aLinkInThePlaceOfAPictureIsReplacedNotWrittenThrough)
{
    QTemporaryDir root;
    const QString target = root.filePath(QStringLiteral("target.txt"));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("untouched");
    file.close();
    ASSERT_TRUE(QFile::link(target, root.filePath(QStringLiteral("drawing_svg_00000009.png"))));
    SvgExportContext context;
    context.options.embedImages = false;
    auto picture = imageSvgPicture(9);
    EXPECT_EQ(urlForSavedImage(*picture, *picture, context, root.filePath(QStringLiteral("drawing.svg"))),
              QStringLiteral("drawing_svg_00000009.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("untouched"));
}

} // namespace
} // namespace velloran
