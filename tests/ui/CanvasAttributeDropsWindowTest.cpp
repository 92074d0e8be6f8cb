// Patterns, hatches, colours, dimension settings and brushes dropped on a graphic of a real drawing
// window: each is applied by its palette's road to that window's drawing, as one undo step with its
// own name, even when the palettes inspected no drawing before; over empty canvas a colour is
// refused, and brush data of another shape changes nothing.
#include "DocumentWindowFixture.h"

#include "attributes/CLVBrush.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "model/path/CLVBezier.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "platform/UndoManager.h"
#include "support/BrushTestBrushes.h"
#include "support/widgets/ViewportDrop.h"
#include "ui/window/CanvasAttributeDropsQt.h"

#include <QColor>
#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// The palettes' drops, made before the window whose canvas is handed them.
struct PaletteAttributeDrops {
    CanvasAttributeDropsQt drops;
    [[nodiscard]] CanvasServices services()
    {
        CanvasServices services;
        services.attributeDrops = &drops;
        return services;
    }
};

// The order of the bases matters. PaletteAttributeDrops is built first, so services() can be
// called while the fixture base is being constructed, and it is destroyed last, after the window
// that holds the pointer to drops. Swapped, the constructor would call a method on a base that
// does not exist yet.
struct AttributeDropWindow : PaletteAttributeDrops, DocumentWindowFixture {
    AttributeDropWindow() : DocumentWindowFixture({}, 2, services())
    {
        path = std::make_shared<CLVBezier>();
        BezierPath outline;
        // The outline runs from 300 to 380 across and from 300 to 360 down, so the tests' drop
        // point (340, 330) is its middle: 300 + 80 / 2 and 300 + 60 / 2.
        outline.appendRect({300, 300, 80, 60});
        path->setBezPath(outline);
        CLVMutableGraphicStyle style;
        style.setDrawsFill(true);
        style.setFillColor(Color::srgb(0, 0, 1));
        path->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
        path->invalidateBounds();
        // The graphic is added with undo registration off, so it leaves no step behind. The tests
        // can then take the first undo as the drop's, and the brush test can expect an empty undo
        // stack after it.
        document->undoManager().disableUndoRegistration();
        document->addGraphic(path);
        document->undoManager().enableUndoRegistration();
    }
    bool dropAt(const QMimeData &data, Point at)
    {
        const Point device = view->canvasGeometry().documentToDevice(at);
        const bool taken = dropsOnWidget(view->viewport(), data, QPointF(device.x, device.y).toPoint());
        // The drop's changes are closed into a finished group here, so the undo that follows in a
        // test takes back this drop and later changes start a new step. It is done for a refused
        // drop too, which lets a test check that no step was left.
        document->undoManager().closeEventGroup();
        return taken;
    }

    std::shared_ptr<CLVBezier> path;
};

TEST(CanvasAttributeDropsWindow, aPatternAndAHatchGoOnTheGraphicAsOneNamedStepEach)
{
    AttributeDropWindow window;
    CLVMutablePattern pattern;
    pattern.setPatternFill(true);
    QMimeData patternDrag;
    patternDrag.setData(mimeTypeForPasteboardType(QString::fromLatin1(kPatternPasteboardType)),
                        plistToData(PlistValue(pattern.propertyListRepresentation()), PlistFormat::Binary));
    ASSERT_TRUE(window.dropAt(patternDrag, {340, 330}));
    ASSERT_TRUE(window.path->graphicPattern());
    EXPECT_TRUE(window.path->graphicPattern()->patternFill());
    EXPECT_TRUE(window.path->selected());
    EXPECT_EQ(window.document->undoManager().undoActionName(), QStringLiteral("Drop Pattern"));
    window.document->undoManager().undo();
    EXPECT_FALSE(window.path->patternIsOn());

    // A mutable copy is made because the default hatch is shared. Switching the hatch on must
    // happen before the property list is taken, as the drag carries the bytes made at that moment.
    CLVMutableHatch hatch(*CLVHatch::sharedDefaultDefault());
    hatch.setOnHatch(true);
    QMimeData hatchDrag;
    hatchDrag.setData(mimeTypeForPasteboardType(QString::fromLatin1(kHatchPasteboardType)),
                      plistToData(PlistValue(hatch.propertyListRepresentation()), PlistFormat::Binary));
    ASSERT_TRUE(window.dropAt(hatchDrag, {340, 330}));
    EXPECT_TRUE(window.path->hatchIsOn());
    EXPECT_EQ(window.document->undoManager().undoActionName(), QStringLiteral("Drop Hatch"));
    window.document->undoManager().undo();
    EXPECT_FALSE(window.path->hatchIsOn());
}

TEST(CanvasAttributeDropsWindow, aColourFillsTheGraphicUnderItAndIsRefusedOverEmptyCanvas)
{
    AttributeDropWindow window;
    QMimeData colour;
    colour.setColorData(QColor(255, 0, 0));
    // Refusal shows already when the drag enters, before any drop. The point is given in the
    // viewport's own pixels, near its corner, not in document coordinates as for dropAt.
    EXPECT_FALSE(dragEntersWidget(window.view->viewport(), colour, {5, 5}));

    ASSERT_TRUE(window.dropAt(colour, {340, 330}));
    // fill is used before the undo alone; the last check asks the path for its style again,
    // because undo puts the earlier style back.
    const std::optional<Color> &fill = window.path->graphicStyle()->fillColor();
    ASSERT_TRUE(fill);
    EXPECT_NEAR(fill->components[0], 1, 1e-6);
    EXPECT_NEAR(fill->components[2], 0, 1e-6);
    EXPECT_TRUE(window.document->undoManager().canUndo());
    window.document->undoManager().undo();
    EXPECT_NEAR(window.path->graphicStyle()->fillColor()->components[2], 1, 1e-6) << "one step";
}

// The dimension palette applies them as Paste Dimension does: the path keeps its own text and
// the place of its text on the path (the dragged settings carry none; they once put it at the start).
TEST(CanvasAttributeDropsWindow, aDimensionsSettingsGoOntoTheMeasuredPathAsOneStepKeepingItsText)
{
    AttributeDropWindow window;
    auto held = std::make_unique<CLVDimensionAnnotation>(CLVDimensionAnnotation::makeDefaultDefault());
    held->setAnnotateText(AttributedText{QStringLiteral("7"), {{0, 1, std::make_shared<TextRunAttributes>()}}});
    held->setAnnotatePosition(30);
    window.path->setAnnotation(std::move(held));
    // The annotation is looked up again at each call, so no pointer is kept across the drop and
    // the undo, either of which may replace the object.
    const auto dimension = [&window] { return window.path->annotation()->asDimensionAnnotation(); };
    ASSERT_EQ(dimension()->dimensionUnits(), kDimensionUnitsNothing);

    CLVDimensionAnnotation settings = CLVDimensionAnnotation::makeDefaultDefault();
    settings.setDimensionUnits(kDimensionUnitsFullUnits);
    settings.setDimensionVoid(9);
    QMimeData drag;
    // The type's own name and XML are used here, where the pattern and hatch drags use the MIME
    // name and binary, so both ways of carrying a property list are covered.
    drag.setData(QString::fromLatin1(kDimensionPasteboardType), plistToData(settings.propertyListRepresentation(), PlistFormat::Xml));
    ASSERT_TRUE(window.dropAt(drag, {340, 330}));
    EXPECT_EQ(dimension()->dimensionUnits(), kDimensionUnitsFullUnits);
    EXPECT_EQ(dimension()->dimensionVoid(), 9);
    EXPECT_EQ(dimension()->annotateText()->text, QStringLiteral("7"));
    EXPECT_EQ(dimension()->annotatePosition(), 30) << "the text keeps its place on the path";
    EXPECT_EQ(window.document->undoManager().undoActionName(), QStringLiteral("Drop Dimension"));
    window.document->undoManager().undo();
    EXPECT_EQ(dimension()->dimensionUnits(), kDimensionUnitsNothing);
    EXPECT_EQ(dimension()->dimensionVoid(), 4) << "one step";
}

// The brushes palette's property drag carries a one-element array under the type's own name;
// its copy button puts an array on the clipboard under the MIME name.
TEST(CanvasAttributeDropsWindow, aBrushGoesOnThePathAsOneStepAndForeignBrushDataChangesNothing)
{
    AttributeDropWindow window;
    const std::shared_ptr<const CLVBrush> before = window.path->brush();
    const std::shared_ptr<const CLVBrush> defaultBefore = defaultBrush();
    const std::shared_ptr<const CLVBrush> ribbon =
        brushLaying(BrushType::Artistic, brushPathSet({BezierPath::withRect(Rect(0, -4, 50, 8))}, brushPathStyle(Color::srgb(0, 1, 0))));
    PlistArray one;
    one.append(PlistValue(ribbon->propertyListRepresentation()));
    QMimeData drag;
    drag.setData(QString::fromLatin1(kBrushPasteboardType), plistToData(PlistValue(one), PlistFormat::Binary));
    ASSERT_TRUE(window.dropAt(drag, {340, 330}));
    ASSERT_TRUE(window.path->brush());
    // The path's brush was rebuilt from the dragged bytes, so it is a different object from ribbon
    // and is compared by content. After the undo the pointer itself must match, since the earlier
    // brush comes back.
    EXPECT_TRUE(window.path->brush()->targetMatches(*ribbon));
    EXPECT_TRUE(window.path->selected());
    EXPECT_EQ(defaultBrush(), defaultBefore) << "the brush for new paths stays";
    EXPECT_EQ(window.document->undoManager().undoActionName(), QStringLiteral("Drop Brush"));
    window.document->undoManager().undo();
    EXPECT_EQ(window.path->brush(), before);
    EXPECT_FALSE(window.document->undoManager().canUndo()) << "one step";

    // The outer shape is right, an array holding a dictionary under a known name for brushes, but
    // the brush type is one this test makes up, so no brush can be built from it.
    PlistDictionary foreign;
    foreign.insert(QStringLiteral("BrushType"), PlistValue::string(QStringLiteral("Watercolour")));
    PlistArray foreignList;
    foreignList.append(PlistValue(foreign));
    QMimeData copied;
    copied.setData(mimeTypeForPasteboardType(QString::fromLatin1(kBrushPasteboardType)),
                   plistToData(PlistValue(foreignList), PlistFormat::Xml));
    EXPECT_FALSE(window.dropAt(copied, {340, 330}));
    EXPECT_EQ(window.path->brush(), before);
    EXPECT_FALSE(window.document->undoManager().canUndo());
}

} // namespace
} // namespace velloran::test
