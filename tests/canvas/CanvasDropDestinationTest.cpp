// The canvas as drag destination, through its viewport as Qt delivers drags: picture files
// decoded off the main thread and cascading as one step, foreign files that do not read refused before the drop, attributes
// taken only over a graphic (selected alone, handed to the palettes' host; a dimension's settings
// only over a graphic that measures with one, a brush only over a path and only in the brush
// form), a pattern over empty canvas going in as its picture, layers and Bezier paths.
#include "CanvasTestFixture.h"

#include "attributes/CLVPattern.h"
#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/clipboard/CanvasDropDestination.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "model/document/BezierPasteboardData.h"
#include "model/image/CLVImage.h"
#include "model/path/CLVBezier.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "platform/UndoManager.h"
#include "support/BrushTestBrushes.h"
#include "support/FakeCanvasServices.h"
#include "support/widgets/ViewportDrop.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Encodes a solid green picture in memory. The buffer writes straight into the local byte array,
// so the bytes are complete once save() returns.
QByteArray dropDestinationPng(QSize size)
{
    // A new QImage holds uninitialised pixels; the fill gives it defined content.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix from which Qt could choose one.
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes the bytes under the temporary directory and returns the path, which is returned even if
// the file could not be opened. The QFile closes on return, so the content is on disk before a
// caller builds a URL from it. The directory deletes its files when destroyed, so it must outlive
// every read of them.
QString dropDestinationFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Bases are built in the order listed, so the fake services exist before CanvasFixture is handed
// services(), and the inherited view exists before the drop destination is made from it.
struct DropDestinationCanvas : FakeCanvasServices, CanvasFixture {
    DropDestinationCanvas() : CanvasFixture(services()), drops(*view) { view->clipboardState().setDropHandler(&drops); }
    // The member is destroyed before the inherited view, so the handler is taken out first;
    // otherwise the view's clipboard state would hold a dangling pointer while the bases are torn
    // down.
    ~DropDestinationCanvas() { view->clipboardState().setDropHandler(nullptr); }
    // Maps a document point to viewport coordinates, rounded to the nearest whole pixel. Tests
    // that compare a centre with the drop point therefore need points that map to whole pixels.
    [[nodiscard]] QPoint device(Point documentPoint) const
    {
        const Point at = view->canvasGeometry().documentToDevice(documentPoint);
        return QPointF(at.x, at.y).toPoint();
    }
    // Tells whether the drag is offered an operation, which is more than the event being accepted:
    // in the dimension test the enter event over empty canvas is accepted with IgnoreAction while
    // this returns false.
    bool enters(const QMimeData &data, Point at) { return dragEntersWidget(view->viewport(), data, device(at)); }
    // Delivers a drop and then ends the step, taken or not, so that the undo manager can be asked
    // about it at once. Work that finishes later, as with picture files, needs another endStep()
    // of its own. The underscore keeps the name apart from the member.
    bool drops_(const QMimeData &data, Point at)
    {
        const bool taken = dropsOnWidget(view->viewport(), data, device(at));
        endStep();
        return taken;
    }
    // Collects the graphics of the active layer that are of the given kind or derive from it, in
    // the layer's order. Graphics nested inside others are not searched.
    template <class Kind>
    [[nodiscard]] std::vector<std::shared_ptr<Kind>> graphicsOf() const
    {
        std::vector<std::shared_ptr<Kind>> found;
        for (const std::shared_ptr<CLVGraphic> &graphic : document->activeLayer()->graphics()) {
            if (auto kind = std::dynamic_pointer_cast<Kind>(graphic))
                found.push_back(kind);
        }
        return found;
    }

    CanvasDropDestination drops;
};

TEST(CanvasDropDestination, threePictureFilesCascadeFromTheDropPointAsOneStep)
{
    // Declared ahead of the canvas and kept to the end of the test, because the files are still
    // being read after the drop has returned.
    QTemporaryDir dir;
    QList<QUrl> urls;
    for (const char *name : {"a.png", "b.png", "c.png"})
        urls << QUrl::fromLocalFile(dropDestinationFile(dir, name, dropDestinationPng({8, 8})));
    DropDestinationCanvas canvas;
    canvas.makeHistory();
    QMimeData data;
    data.setUrls(urls);
    // The drop reports success before any picture is in the document.
    ASSERT_TRUE(canvas.drops_(data, {60, 250}));
    // The pictures are decoded off the main thread and go in together.
    EXPECT_TRUE(canvas.graphicsOf<CLVImage>().empty());
    // Runs the event loop for up to five seconds and stops as soon as one picture is there.
    // Finding three right after that shows that they were inserted together.
    ASSERT_TRUE(QTest::qWaitFor([&canvas] { return !canvas.graphicsOf<CLVImage>().empty(); }, 5000));
    // The pictures arrived after the step closed by drops_(), so their own step is ended here
    // before undo is used.
    canvas.endStep();

    const auto images = canvas.graphicsOf<CLVImage>();
    ASSERT_EQ(images.size(), 3u);
    // Each picture's centre lies five half handle widths further right and down than the one
    // before. With a half width of 3, for example, the step is 15 and the centres are (60, 250),
    // (75, 265) and (90, 280).
    const double step = 5 * canvas.controller->graphicHalfHandleWidth();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(images[i]->hiddenBounds().center(), (Point{60 + i * step, 250 + i * step})) << i;
    EXPECT_EQ(canvas.document->undoManager().undoActionName(), QStringLiteral("Drop File"));
    // A single undo has to remove all three pictures.
    canvas.document->undoManager().undo();
    EXPECT_TRUE(canvas.graphicsOf<CLVImage>().empty());
}

TEST(CanvasDropDestination, filesThatDoNotReadAndAddressesAreRefusedBeforeTheDrop)
{
    QTemporaryDir dir;
    // The suffix promises a picture but the 64 bytes are not one, so a check of the name alone
    // would let this file through.
    const QString garbage = dropDestinationFile(dir, "garbage.png", QByteArray(64, 'x'));
    // Each row fails for a different reason: no file at the path, a file that does not decode, and
    // a URL that is not a local file.
    const struct Row {
        const char *name;
        QUrl url;
    } rows[] = {
        {"missing file", QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.png")))},
        {"unreadable picture", QUrl::fromLocalFile(garbage)},
        {"web address", QUrl(QStringLiteral("https://example.org/picture.png"))},
    };
    DropDestinationCanvas canvas;
    // The fixture's layer may already hold graphics, so the count is compared with this one, not
    // with zero.
    const std::size_t before = canvas.document->activeLayer()->graphics().size();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QMimeData data;
        data.setUrls({row.url});
        // Enter and drop are sent separately, so the refusal is checked at both stages.
        EXPECT_FALSE(canvas.enters(data, {60, 250}));
        EXPECT_FALSE(canvas.drops_(data, {60, 250}));
    }
    EXPECT_EQ(canvas.document->activeLayer()->graphics().size(), before);
    EXPECT_FALSE(canvas.document->undoManager().canUndo());
}

TEST(CanvasDropDestination, aColourIsTakenOnlyOverAGraphicWhichItSelectsAlone)
{
    DropDestinationCanvas canvas;
    // Another graphic is selected first, so the checks below can tell that the drop moved the
    // selection.
    canvas.view->selection().selectGraphic(canvas.top);
    QMimeData colour;
    colour.setColorData(QColor(255, 0, 0));
    EXPECT_FALSE(canvas.enters(colour, {60, 250})) << "empty canvas";
    EXPECT_FALSE(canvas.drops_(colour, {60, 250}));
    EXPECT_TRUE(canvas.attributeDrops.applied.isEmpty());

    // This point lies over the middle graphic, as the selection recorded below confirms.
    ASSERT_TRUE(canvas.enters(colour, {180, 115}));
    ASSERT_TRUE(canvas.drops_(colour, {180, 115}));
    // Exactly one entry: neither the refused drop nor the enter events applied anything.
    EXPECT_EQ(canvas.attributeDrops.applied, QStringList{QStringLiteral("colour")});
    // A count of one shows that the top graphic was deselected, not joined by the new one.
    EXPECT_EQ(canvas.attributeDrops.selectedCount, 1u);
    EXPECT_EQ(canvas.attributeDrops.selected, canvas.middle);
    ASSERT_TRUE(canvas.attributeDrops.colour);
    // The 8-bit red of 255 becomes a component of 255 / 255 = 1; the tolerance allows for the
    // conversion.
    EXPECT_NEAR(canvas.attributeDrops.colour->components[0], 1, 1e-6);
}

TEST(CanvasDropDestination, aPatternGoesToTheGraphicUnderItElseInAsItsPicture)
{
    DropDestinationCanvas canvas;
    // The data carries two forms at once, the pattern's property list and a PNG, and the place of
    // the drop decides which is used.
    QMimeData pattern;
    pattern.setData(mimeTypeForPasteboardType(QString::fromLatin1(kPatternPasteboardType)),
                    plistToData(PlistValue(CLVPattern().propertyListRepresentation()), PlistFormat::Binary));
    pattern.setData(QStringLiteral("image/png"), dropDestinationPng({6, 6}));
    // Over the top graphic the pattern form wins, and the picture beside it is not inserted.
    ASSERT_TRUE(canvas.drops_(pattern, {120, 115}));
    EXPECT_EQ(canvas.attributeDrops.applied, QStringList{QStringLiteral("pattern")});
    EXPECT_EQ(canvas.attributeDrops.selected, canvas.top);
    EXPECT_TRUE(canvas.graphicsOf<CLVImage>().empty());

    ASSERT_TRUE(canvas.drops_(pattern, {60, 250}));
    // Still the one entry from the first drop: over empty canvas the picture goes in and no
    // attribute is applied.
    EXPECT_EQ(canvas.attributeDrops.applied.size(), 1);
    EXPECT_EQ(canvas.graphicsOf<CLVImage>().size(), 1u);
    EXPECT_EQ(canvas.document->undoManager().undoActionName(), QStringLiteral("Drop Image"));
}

// Settings dragged off the dimension palette: under the drag type's own name, as the palette
// offers them.
TEST(CanvasDropDestination, aDimensionIsTakenOnlyOverAGraphicThatMeasuresWithOne)
{
    DropDestinationCanvas canvas;
    auto measured = std::make_shared<CLVBezier>();
    BezierPath outline;
    // The rectangle covers x 100 to 160 and y 300 to 340, so the later drops at (130, 320) hit its
    // centre.
    outline.appendRect({100, 300, 60, 40});
    measured->setBezPath(outline);
    // The annotation is what makes this graphic measure; the fixture's top graphic, without one,
    // refuses the same data below.
    measured->setAnnotation(std::make_unique<CLVDimensionAnnotation>(CLVDimensionAnnotation::makeDefaultDefault()));
    measured->invalidateBounds();
    canvas.add(measured, nullptr);
    canvas.view->selection().selectGraphic(canvas.top);

    CLVDimensionAnnotation settings = CLVDimensionAnnotation::makeDefaultDefault();
    // Set explicitly so that the value can be followed through the property list to the host at
    // the end.
    settings.setDimensionUnits(kDimensionUnitsFullUnits);
    QMimeData dimension;
    dimension.setData(QString::fromLatin1(kDimensionPasteboardType),
                      plistToData(settings.propertyListRepresentation(), PlistFormat::Xml));
    EXPECT_FALSE(canvas.enters(dimension, {300, 250})) << "empty canvas";
    // Yet the drag is let in there with no operation: a refused enter would stop its moves, and
    // with them the drop on the graphic it goes on to.
    QDragEnterEvent enter(canvas.device({300, 250}), Qt::CopyAction, &dimension, Qt::LeftButton, Qt::NoModifier);
    // Qt events start out accepted, so the flag is cleared first; an accepted event afterwards is
    // then the handler's doing.
    enter.ignore();
    QCoreApplication::sendEvent(canvas.view->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::IgnoreAction);
    EXPECT_FALSE(canvas.enters(dimension, {120, 115})) << "a graphic without a dimension";
    EXPECT_FALSE(canvas.drops_(dimension, {120, 115}));
    EXPECT_TRUE(canvas.attributeDrops.applied.isEmpty());

    ASSERT_TRUE(canvas.enters(dimension, {130, 320}));
    ASSERT_TRUE(canvas.drops_(dimension, {130, 320}));
    EXPECT_EQ(canvas.attributeDrops.applied, QStringList{QStringLiteral("dimension")});
    EXPECT_EQ(canvas.attributeDrops.selectedCount, 1u);
    EXPECT_EQ(canvas.attributeDrops.selected, measured);
    ASSERT_TRUE(canvas.attributeDrops.dimension);
    EXPECT_EQ(canvas.attributeDrops.dimension->dimensionUnits(), kDimensionUnitsFullUnits);

    // Settings that do not read as a dimension's are refused at the drop.
    QMimeData plain;
    plain.setData(QString::fromLatin1(kDimensionPasteboardType),
                  plistToData(CLVAnnotation().propertyListRepresentation(), PlistFormat::Xml));
    // The same point took a dimension just before, so the refusal comes from the data and not from
    // the place.
    EXPECT_FALSE(canvas.drops_(plain, {130, 320}));
    EXPECT_EQ(canvas.attributeDrops.applied.size(), 1);
}

// A brush dragged off the brushes palette (under the type's own name) or copied from its list (under
// the clipboard's MIME name); the first of the array is the one applied.
TEST(CanvasDropDestination, aBrushIsTakenOnlyOverAPathAndOnlyInTheBrushForm)
{
    DropDestinationCanvas canvas;
    auto path = std::make_shared<CLVBezier>();
    BezierPath outline;
    // A horizontal line from x 100 to 200, so the drops at (150, 320) land on its midpoint.
    outline.moveTo({100, 320});
    outline.lineTo({200, 320});
    path->setBezPath(outline);
    path->invalidateBounds();
    canvas.add(path, nullptr);
    canvas.view->selection().selectGraphic(canvas.top);

    const std::shared_ptr<const CLVBrush> ribbon =
        brushLaying(BrushType::Interval, brushPathSet({BezierPath::withRect(Rect(0, -3, 10, 6))}, brushPathStyle(Color::srgb(1, 0, 0))));
    const auto brushArray = [](std::initializer_list<PlistValue> elements) {
        PlistArray array;
        for (const PlistValue &element : elements)
            array.append(element);
        return PlistValue(array);
    };
    // Two brushes go into the array, the ribbon first, so the match below shows which element was
    // applied.
    const PlistValue ribbonList = brushArray({PlistValue(ribbon->propertyListRepresentation()),
                                              PlistValue(CLVBrush::sharedDefaultDefault()->propertyListRepresentation())});
    QMimeData dragged;
    dragged.setData(QString::fromLatin1(kBrushPasteboardType), plistToData(ribbonList, PlistFormat::Binary));
    EXPECT_FALSE(canvas.enters(dragged, {300, 250})) << "empty canvas";
    EXPECT_FALSE(canvas.enters(dragged, {120, 115})) << "a graphic that takes no brush";
    EXPECT_FALSE(canvas.drops_(dragged, {120, 115}));
    EXPECT_FALSE(canvas.drops_(dragged, {300, 250}));
    EXPECT_TRUE(canvas.attributeDrops.applied.isEmpty());
    EXPECT_TRUE(canvas.top->selected()) << "a refused drop leaves the selection";

    ASSERT_TRUE(canvas.enters(dragged, {150, 320}));
    ASSERT_TRUE(canvas.drops_(dragged, {150, 320}));
    EXPECT_EQ(canvas.attributeDrops.applied, QStringList{QStringLiteral("brush")});
    EXPECT_EQ(canvas.attributeDrops.selectedCount, 1u);
    EXPECT_EQ(canvas.attributeDrops.selected, path);
    ASSERT_TRUE(canvas.attributeDrops.brush);
    // The applied brush was rebuilt from the property list, so it is compared by content and not
    // by pointer.
    EXPECT_TRUE(canvas.attributeDrops.brush->targetMatches(*ribbon));

    // This form differs in both the MIME name and the encoding, XML instead of binary, and is read
    // all the same.
    QMimeData copied;
    copied.setData(mimeTypeForPasteboardType(QString::fromLatin1(kBrushPasteboardType)), plistToData(ribbonList, PlistFormat::Xml));
    ASSERT_TRUE(canvas.drops_(copied, {150, 320}));
    EXPECT_EQ(canvas.attributeDrops.applied.size(), 2);

    // Other programs' data and damaged data under the brush type: nothing applied.
    PlistDictionary unknownType = ribbon->propertyListRepresentation();
    unknownType.insert(QString::fromLatin1(kBrushTypeKey), PlistValue::string(QStringLiteral("Squiggle")));
    PlistDictionary numberType = ribbon->propertyListRepresentation();
    numberType.insert(QString::fromLatin1(kBrushTypeKey), PlistValue::integer(5));
    const QByteArray valid = plistToData(ribbonList, PlistFormat::Xml);
    // The rows go from data that does not parse, through property lists of the wrong shape, to a
    // brush with a bad type. The last one stays well-formed XML, since spaces may follow the root
    // element, so only its size is wrong: 16,777,216 spaces on top of the valid bytes.
    const struct Row {
        const char *name;
        QByteArray data;
    } rows[] = {
        {"no property list", QByteArray("brush, but not as this program writes one")},
        {"cut short", valid.left(valid.size() / 2)},
        {"a dictionary at the root", plistToData(PlistValue(ribbon->propertyListRepresentation()), PlistFormat::Xml)},
        {"an empty array", plistToData(brushArray({}), PlistFormat::Xml)},
        {"a string first", plistToData(brushArray({PlistValue::string(QStringLiteral("Artistic"))}), PlistFormat::Xml)},
        {"an unknown type", plistToData(brushArray({PlistValue(unknownType)}), PlistFormat::Xml)},
        {"a type that is no name", plistToData(brushArray({PlistValue(numberType)}), PlistFormat::Xml)},
        {"over 16 MiB", valid + QByteArray(16 * 1024 * 1024, ' ')},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QMimeData foreign;
        foreign.setData(QString::fromLatin1(kBrushPasteboardType), row.data);
        EXPECT_FALSE(canvas.drops_(foreign, {150, 320}));
    }
    // The count stays at the two good drops, so no row reached the host.
    EXPECT_EQ(canvas.attributeDrops.applied.size(), 2);
}

TEST(CanvasDropDestination, layersAndBezierPathsGoInAsOneStepEach)
{
    DropDestinationCanvas canvas;
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerName(QStringLiteral("Dropped"));
    layer->setLayerState(LayerState::On);
    layer->setLayerLoaded(true);
    QMimeData layers;
    layers.setData(mimeTypeForPasteboardType(QString::fromLatin1(kLayerPasteboardType)),
                   layersPasteboardData(std::vector<std::shared_ptr<CLVLayer>>{layer}));
    // Taken before the drop, since the document already has layers of its own.
    const std::size_t layerCount = canvas.document->layers().size();
    ASSERT_TRUE(canvas.drops_(layers, {60, 250}));
    ASSERT_EQ(canvas.document->layers().size(), layerCount + 1);
    // Without a layers table that selects a row, after the last layer.
    EXPECT_EQ(canvas.document->layers().back()->layerName(), QStringLiteral("Dropped"));
    // Undoing once takes the layer out again, which also restores the layer count before the path
    // is dropped.
    canvas.document->undoManager().undo();
    EXPECT_EQ(canvas.document->layers().size(), layerCount);

    auto path = std::make_shared<CLVBezier>();
    BezierPath outline;
    outline.appendRect({0, 0, 30, 20});
    path->setBezPath(outline);
    path->invalidateBounds();
    const std::optional<QByteArray> bezier = bezierPasteboardDataForGraphics({path});
    // There may be no data for the graphics, so the optional is checked before it is dereferenced.
    ASSERT_TRUE(bezier);
    QMimeData dragged;
    dragged.setData(mimeTypeForPasteboardType(QString::fromLatin1(kBezierPathPasteboardType)), *bezier);
    const std::size_t paths = canvas.graphicsOf<CLVBezier>().size();
    ASSERT_TRUE(canvas.drops_(dragged, {60, 250}));
    const auto made = canvas.graphicsOf<CLVBezier>();
    ASSERT_EQ(made.size(), paths + 1);
    // The source outline spans x 0 to 30 with its centre at 15; centred on the drop point it has
    // moved by 45 to reach 60. Reading back() relies on the new path being last in the layer's
    // order.
    EXPECT_NEAR(made.back()->bezPath().bounds().center().x, 60, 1e-6);
    EXPECT_EQ(canvas.document->undoManager().undoActionName(), QStringLiteral("Drop from arrow view"));
}

} // namespace
} // namespace velloran::test
