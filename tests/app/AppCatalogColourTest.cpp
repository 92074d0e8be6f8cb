// Catalog and pattern colours of a stored drawing, opened by the window program at launch as a
// drawing named on the command line: the catalog colour resolves through the program's colour
// lists and shows on the canvas, both colours are written back in their own forms, and the
// lookup leaves with the program.
#include "AppDocumentWindows.h"
#include "ProgramServices.h"
#include "StoredDrawingWindowRig.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/ColorCatalog.h"
#include "attributes/ColorPropertyList.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/widgets/ViewportGrab.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Follows two fill colours, one from a catalog and one a pattern, from a stored drawing to the
// model, to the pixels on the canvas and back to a property list. The test writes the drawing to a
// temporary folder, starts a WindowProgram with its path and inspects the front window.
// catalogFill() serves both as input and as the expected output, so the catalog colour must be
// written back exactly as it was read. It holds names and no components, so the red seen on the
// canvas has to come from the catalog lookup.
PlistDictionary catalogFill()
{
    PlistDictionary fill;
    fill.insert(QStringLiteral("Catalog"), PlistValue::string(QStringLiteral("Web Safe Colors")));
    fill.insert(QStringLiteral("Catalog-Color"), PlistValue::string(QStringLiteral("WS_FF0000")));
    return fill;
}

// A 2 × 2 tile of red and blue, whose plain colour is their mean.
PlistDictionary patternFill()
{
    // A new QImage has undefined pixels, so all four are set: red on one diagonal, blue on the
    // other. The mean is 127.5 in red and in blue and 0 in green, which the test expects as (128,
    // 0, 128).
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    tile.setPixel(1, 1, qRgb(255, 0, 0));
    tile.setPixel(1, 0, qRgb(0, 0, 255));
    tile.setPixel(0, 1, qRgb(0, 0, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // PNG is lossless, so the tile read back from the drawing has the same four colours.
    tile.save(&buffer, "PNG");
    PlistDictionary fill;
    fill.insert(QStringLiteral("Image"), PlistValue::data(png));
    return fill;
}

QByteArray catalogColourDrawing()
{
    const auto rectangle = [](int x, const PlistDictionary &fill) {
        PlistDictionary style;
        style.insert(QStringLiteral("DrawsFill"), PlistValue::string(QStringLiteral("YES")));
        // Without an outline, only the fill colours the pixels sampled later.
        style.insert(QStringLiteral("DrawsLine"), PlistValue::string(QStringLiteral("NO")));
        style.insert(QStringLiteral("FillRGB"), fill);
        PlistDictionary graphic;
        graphic.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVRectangle")));
        // Only the left edge varies. x = 40 spans 40 to 140 and x = 180 spans 180 to 280, both
        // from 40 to 130 down, so the centres are (90, 85) and (230, 85), the points sampled
        // below.
        graphic.insert(QStringLiteral("Bounds"), PlistValue::string(QStringLiteral("{{%1, 40}, {100, 90}}").arg(x)));
        graphic.insert(QStringLiteral("GraphicStyle"), style);
        return PlistValue(graphic);
    };
    PlistArray graphics;
    graphics.append(rectangle(40, catalogFill()));
    graphics.append(rectangle(180, patternFill()));
    PlistDictionary layer;
    layer.insert(QStringLiteral("LayerName"), PlistValue::string(QStringLiteral("Paper")));
    layer.insert(QStringLiteral("LayerState"), PlistValue::string(QStringLiteral("Active")));
    layer.insert(QStringLiteral("GraphicsList"), graphics);
    PlistArray layers;
    layers.append(layer);
    PlistDictionary document;
    document.insert(QStringLiteral("CLVLayersList"), layers);
    return plistToData(document, PlistFormat::Xml);
}

bool catalogColourNear(QColor a, QColor b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST(AppCatalogColour, aDrawingNamedAtLaunchShowsItsCatalogAndPatternColoursAndWritesThemBack)
{
    // Points the CUPS client at a socket that does not exist, so that the machine's printers play
    // no part. It has to be set before the program is built.
    const test::ScopedEnvironmentVariable noCups("CUPS_SERVER", QStringLiteral("/nonexistent/cups.sock"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("catalog-colours.vlodoc"));
    {
        // The inner scope closes the file, which flushes it to disk before the program opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(catalogColourDrawing());
    }
    {
        // As in argv, the first entry is the program's name and the drawing's path follows.
        WindowProgram program(QStringList{QStringLiteral("velloran"), path});
        program.finishLaunching();
        CLVDocumentController *controller = program.windows().frontController();
        ASSERT_NE(controller, nullptr);
        CLVDocument *drawing = controller->document();
        ASSERT_TRUE(drawing && !drawing->layers().empty());
        const auto graphics = drawing->layers().front()->graphics();
        ASSERT_EQ(graphics.size(), 2u);

        const std::optional<Color> catalog = graphics[0]->graphicStyle()->fillColor();
        // The colour must still know its catalog after loading; turned into plain components, it
        // could not be written back by name.
        ASSERT_TRUE(catalog && catalog->isCatalog());
        EXPECT_EQ(catalog->catalogColorName(), QStringLiteral("WS_FF0000"));
        const std::optional<Color> pattern = graphics[1]->graphicStyle()->fillColor();
        ASSERT_TRUE(pattern && pattern->isPattern());

        controller->window()->resize(600, 500);
        // Lets the resize take effect before the canvas is scrolled and grabbed, since the grab
        // and the point mapping must agree on one layout.
        QApplication::processEvents();
        test::scrollCanvasToOrigin(*controller);
        const QImage image = test::grabCanvasOfWindow(*controller, QStringLiteral("catalog-colours"));
        const CanvasContext *canvas = controller->canvasContext();
        // Takes document coordinates and maps them to pixels of the grabbed image, so the samples
        // follow the canvas's scale and scroll position.
        const auto colourAt = [&](Point at) {
            const Point device = canvas->geometry().documentToDevice(at);
            return image.pixelColor(qRound(device.x), qRound(device.y));
        };
        EXPECT_TRUE(catalogColourNear(colourAt({90, 85}), Qt::red)) << colourAt({90, 85}).name().toStdString();
        // Until the pattern fill paints tiles, a pattern colour paints as its tile's mean.
        EXPECT_TRUE(catalogColourNear(colourAt({230, 85}), QColor(128, 0, 128)))
            << colourAt({230, 85}).name().toStdString();

        // Written back in their own forms, not as plain components.
        EXPECT_EQ(graphics[0]->graphicStyle()->propertyListRepresentation().value(QStringLiteral("FillRGB")),
                  PlistValue(catalogFill()));
        const PlistValue writtenPattern = graphics[1]->graphicStyle()->propertyListRepresentation().value(QStringLiteral("FillRGB"));
        ASSERT_TRUE(writtenPattern.isDictionary());
        // Compared as colours after reading the list back, so the check does not depend on the
        // image being encoded to the same bytes.
        EXPECT_TRUE(colorsAreEqual(colorFromPropertyList(writtenPattern), pattern));
        EXPECT_TRUE(hasColorCatalog());
        program.windows().closeDocumentWindow(*drawing);
    }
    // The catalog is the process's, like the registry of colour lists it looks in.
    EXPECT_TRUE(hasColorCatalog());
}

} // namespace
} // namespace velloran
