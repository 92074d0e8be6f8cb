/*
 * Checks which clipboard kinds the canvas accepts and in what order, how drags and drops on the
 * viewport reach a drop handler, and how far repeated pastes are shifted. Drag data of a single
 * format is sent to the view's viewport, and a recording handler notes the document points it is
 * given and answers as the test tells it to. The view passes on only known kinds, and only while a
 * handler is set and the view is active. The paste tests drive the memory held by the view's
 * clipboard state directly, setting the cascade number and comparing the resulting shift with a
 * step worked out from the canvas's handle size.
 */
#include "CanvasTestFixture.h"
#include "TestCanvasContext.h"

#include "canvas/clipboard/CanvasAcceptedType.h"
#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/clipboard/CanvasDragTypes.h"
#include "canvas/clipboard/CanvasDropHandler.h"
#include "canvas/clipboard/CLVPasteMemory.h"
#include "support/widgets/ViewportDrop.h"

#include <QDropEvent>
#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Notes each point before answering, so a refused drag or drop is logged as well. The tests use
// this to tell a refusal by the handler from one made before the handler was asked.
class RecordingDropHandler : public CanvasDropHandler {
public:
    Qt::DropAction dragOperation(const QMimeData &, Point point, Qt::DropActions) override
    {
        asked.push_back(point);
        return answer;
    }
    bool performDrop(const QMimeData &, Point point, Qt::DropAction) override
    {
        dropped.push_back(point);
        return takes;
    }

    // The defaults accept everything; a test changes one of the two to get a refusal from the
    // handler itself. Qt::IgnoreAction here means that the drag is not wanted.
    Qt::DropAction answer = Qt::CopyAction;
    bool takes = true;
    std::vector<Point> asked;
    std::vector<Point> dropped;
};

// The payload is a single dummy byte, since the tests using this depend on the format name alone.
// The caller owns the data and has to keep it alive for as long as the drag or drop call runs.
std::unique_ptr<QMimeData> mimeDataOfFormat(const char *format)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(format), QByteArray("x"));
    return data;
}

// The position is in viewport pixels; turning it into a document point is left to the view, which
// is part of what is tested.
bool dragEntersViewport(CLVDocumentView &view, const QMimeData &data, QPoint at)
{
    return dragEntersWidget(view.viewport(), data, at);
}

bool dropsOnViewport(CLVDocumentView &view, const QMimeData &data, QPoint at)
{
    return dropsOnWidget(view.viewport(), data, at);
}

TEST(CanvasDragTypes, theKindsFollowTheCanvasOrderEachOnce)
{
    const QStringList types = canvasDragTypes(factoryPasteMimeTypes());
    // Two ways to find a kind in the list: this one by the name as it stands, the next by the MIME
    // name that the pasteboard type maps to. Both give -1 for a missing kind.
    const auto at = [&types](const char *type) { return types.indexOf(QString::fromLatin1(type)); };
    const auto own = [&types](const char *type) {
        return types.indexOf(mimeTypeForPasteboardType(QString::fromLatin1(type)));
    };
    // Layers, graphics, graphics as JSON, pattern, hatch, dimension, brush, colour, files, Bezier
    // path, the three drawing forms, the paste kinds (PDF, TIFF, rich text, plain text), then the
    // other pictures.
    const std::vector<qsizetype> order{own(kLayerPasteboardType), own(kCopyPasteboardType), own(kCopyJSONPasteboardType),
                                       own(kPatternPasteboardType), own(kHatchPasteboardType),
                                       own(kDimensionPasteboardType), own(kBrushPasteboardType), at(kColorMimeType),
                                       at(kUriListMimeType), own(kBezierPathPasteboardType),
                                       at("application/x-velloran-graphic"), at("application/x-velloran-binary"),
                                       at("application/x-velloran-json"), at("application/pdf"), at("image/tiff"),
                                       at("text/rtf"), at("text/plain"), at("image/png")};
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Needed beside the order check: a missing first kind has index -1, which is less than any
        // real index and would pass as being in order.
        EXPECT_GE(order[i], 0) << i;
        if (i > 0)
            EXPECT_LT(order[i - 1], order[i]) << i;
    }
    // The program's own kinds under the names its copies and drags write, before the identifiers.
    for (const char *type : {kLayerPasteboardType, kCopyPasteboardType, kCopyJSONPasteboardType, kPatternPasteboardType,
                             kBezierPathPasteboardType, kHatchPasteboardType}) {
        const QString mime = mimeTypeForPasteboardType(QString::fromLatin1(type));
        EXPECT_TRUE(mime.startsWith(QStringLiteral("application/x-velloran-"))) << type;
        EXPECT_LT(types.indexOf(mime), types.indexOf(QString::fromLatin1(type))) << type;
    }
    // removeDuplicates() works in place, so the list is copied first; the copy equals the original
    // only if no name occurs twice.
    QStringList unique = types;
    unique.removeDuplicates();
    EXPECT_EQ(unique, types);
    // A brush only goes onto a path: alone on the clipboard it leaves Edit > Paste off.
    QStringList pasted = canvasPasteTypes();
    // Edit > Paste knows two types fewer than the canvas accepts, and the brush's MIME name is not
    // among those it keeps. The same brush data is then asked about both ways: no paste type is
    // found, yet it is an accepted type of kind Brush.
    EXPECT_EQ(pasted.size(), canvasAcceptedTypes().size() - 2);
    EXPECT_FALSE(pasted.contains(mimeTypeForPasteboardType(QString::fromLatin1(kBrushPasteboardType))));
    QMimeData brushOnly;
    brushOnly.setData(mimeTypeForPasteboardType(QString::fromLatin1(kBrushPasteboardType)), QByteArray("<plist/>"));
    EXPECT_FALSE(firstCanvasPasteType(brushOnly));
    ASSERT_TRUE(firstCanvasAcceptedType(brushOnly));
    EXPECT_EQ(firstCanvasAcceptedType(brushOnly)->kind, CanvasAcceptedKind::Brush);
}

TEST(DocumentViewDrops, aDragIsTakenOnlyWithAKnownKindAndAHandlerThatWantsIt)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    // Zoom and scroll are set away from their defaults so that a mistake in either shows. Pixel
    // (40, 60) at 200 % is (20, 30) points, and adding the scroll origin (10, 20) gives the (30,
    // 50) expected below.
    fixture.controller->setZoomPercent(200);
    view.setScrollOrigin({10, 20});
    const std::unique_ptr<QMimeData> graphics = mimeDataOfFormat(kCopyPasteboardType);
    const std::unique_ptr<QMimeData> unknown = mimeDataOfFormat("application/x-unknown");

    // Without a handler nothing would take the drop.
    EXPECT_FALSE(dragEntersViewport(view, *graphics, {40, 60}));

    RecordingDropHandler handler;
    view.clipboardState().setDropHandler(&handler);
    EXPECT_TRUE(dragEntersViewport(view, *graphics, {40, 60}));
    ASSERT_EQ(handler.asked.size(), 1u);
    EXPECT_EQ(handler.asked[0], (Point{30, 50}));

    EXPECT_FALSE(dragEntersViewport(view, *unknown, {40, 60}));
    // Still one: data of an unknown kind is refused without the handler being asked.
    EXPECT_EQ(handler.asked.size(), 1u);

    handler.answer = Qt::IgnoreAction;
    EXPECT_FALSE(dragEntersViewport(view, *graphics, {40, 60}));

    view.deactivateDocumentView();
    // Accepting again, so the refusal that follows can only come from the view having been
    // deactivated.
    handler.answer = Qt::CopyAction;
    EXPECT_FALSE(dragEntersViewport(view, *graphics, {40, 60}));
}

// Graphics dragged from another drawing window travel under the MIME names the copy writer
// uses; older peers offer the identifiers. Either is taken, with no PDF beside it.
TEST(DocumentViewDrops, graphicsFromAnotherDrawingAreTakenUnderEitherName)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    RecordingDropHandler handler;
    view.clipboardState().setDropHandler(&handler);
    // Three MIME names and two plain identifiers. Each is offered as the only format of its drag,
    // so no other kind can be the reason it is taken.
    for (const char *format : {"application/x-velloran-copy", "application/x-velloran-copy-json",
                               "application/x-velloran-bezierpath", kCopyPasteboardType, kCopyJSONPasteboardType}) {
        SCOPED_TRACE(format);
        const std::unique_ptr<QMimeData> graphics = mimeDataOfFormat(format);
        EXPECT_TRUE(dragEntersViewport(view, *graphics, {40, 60}));
    }
}

TEST(DocumentViewDrops, theDropGoesToTheHandlerAtItsDocumentPoint)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    RecordingDropHandler handler;
    view.clipboardState().setDropHandler(&handler);
    const std::unique_ptr<QMimeData> text = mimeDataOfFormat(kPlainTextMimeType);
    // At the default zoom and scroll origin viewport pixels equal document points, so the handler
    // gets the same numbers.
    EXPECT_TRUE(dropsOnViewport(view, *text, {25, 35}));
    ASSERT_EQ(handler.dropped.size(), 1u);
    EXPECT_EQ(handler.dropped[0], (Point{25, 35}));

    // A handler that took nothing refuses the drop.
    handler.takes = false;
    EXPECT_FALSE(dropsOnViewport(view, *text, {25, 35}));
    EXPECT_FALSE(dropsOnViewport(view, *mimeDataOfFormat("application/x-unknown"), {25, 35}));
    // The refused text drop was still offered to the handler and counts as the second; the unknown
    // kind never got that far.
    EXPECT_EQ(handler.dropped.size(), 2u);
}

TEST(PasteMemory, repeatedPastesCascadeByTheStepTheUserSets)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    CLVPasteMemory *memory = view.clipboardState().pasteMemory();
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->pasteboardChangeCount(), -1);
    // Worked out from the controller's handle size rather than written as a number, so the
    // expected shift follows the handles.
    const double step = CLVPasteMemory::kCascadeStepHandles * fixture.controller->graphicHalfHandleWidth();

    // The reset comes before the cascade number is set because it puts that number back to 0, as
    // the end of this test shows.
    memory->resetPasteMemoryForChangeCount(7);
    memory->setPasteCascadeNumber(2);
    EXPECT_EQ(memory->delta(), (Point{2 * step, 2 * step}));

    // A reference only counts after a copy named the master, and only the first one.
    memory->rememberReferenceGraphic(*fixture.middle);
    EXPECT_EQ(memory->referenceGraphicTag(), 0u);
    memory->rememberMasterGraphic(*fixture.top);
    memory->rememberReferenceGraphic(*fixture.middle);
    memory->rememberReferenceGraphic(*fixture.bottom);
    EXPECT_EQ(memory->referenceGraphicTag(), fixture.middle->graphicTag());
    // With both graphics known, the distance from master to reference replaces the handle step on
    // both axes: 2 pastes times 60 across, and 0 down.
    EXPECT_EQ(memory->delta(), (Point{2 * 60, 0}));

    // Once the first pasted copy is gone, the handle step is back.
    fixture.document->removeGraphic(fixture.middle);
    EXPECT_EQ(memory->delta(), (Point{2 * step, 2 * step}));

    memory->zeroDelta();
    EXPECT_EQ(memory->delta(), kZeroPoint);
    // A new change count stands for new clipboard contents, so both the cascade number and the
    // remembered master are forgotten.
    memory->resetPasteMemoryForChangeCount(8);
    EXPECT_EQ(memory->pasteCascadeNumber(), 0);
    EXPECT_EQ(memory->masterGraphicTag(), 0u);

    view.deactivateDocumentView();
    EXPECT_EQ(view.clipboardState().pasteMemory(), nullptr);
}

// The cascade needs no view: a memory takes its step from whatever canvas it is handed to, and
// one handed to a canvas's clipboard state takes that canvas's.
TEST(PasteMemory, theStepComesFromTheCanvasTheMemoryIsHandedTo)
{
    CLVPasteMemory loose;
    loose.setPasteCascadeNumber(3);
    // With no canvas there is no handle size to take a step from, so the shift is zero even at
    // cascade number 3. The number is kept, and counts as soon as a canvas is set.
    EXPECT_EQ(loose.delta(), kZeroPoint);
    TestCanvasContext canvas;
    loose.setCanvas(&canvas);
    const double looseStep = CLVPasteMemory::kCascadeStepHandles * canvas.halfKnobWidth();
    EXPECT_EQ(loose.delta(), (Point{3 * looseStep, 3 * looseStep}));

    CanvasFixture fixture;
    fixture.controller->setZoomPercent(200);
    CanvasClipboardState &clipboard = fixture.view->clipboardState();
    // Ownership passes to the clipboard state, which also gives the memory its canvas: there is no
    // setCanvas() call here, and the pointer is fetched back from the state.
    clipboard.setPasteMemory(std::make_unique<CLVPasteMemory>());
    CLVPasteMemory *memory = clipboard.pasteMemory();
    ASSERT_NE(memory, nullptr);
    memory->setPasteCascadeNumber(2);
    const double step = CLVPasteMemory::kCascadeStepHandles * fixture.controller->graphicHalfHandleWidth();
    // Guards the comparison below: a memory without a canvas gives a zero shift, which would match
    // if the step were zero too.
    EXPECT_GT(step, 0);
    EXPECT_EQ(memory->delta(), (Point{2 * step, 2 * step}));
}

} // namespace
} // namespace velloran::test
