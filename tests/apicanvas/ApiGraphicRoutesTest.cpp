// Reading, moving, resizing, rotating and deleting one graphic through the automation interface,
// top-level or inside a group, by UUID chain or by name: each change one undo step, locks
// refusing unless forced, and bad bodies refused before anything changes.
#include "ApiCanvasRig.h"

#include "attributes/CLVLock.h"

namespace velloran {
namespace {

using test::ApiCanvasRig;
using test::CurlAnswer;

// Adds nothing to the rig; it only gives these tests a suite name of their own. The drawing they
// work on (layer, box, pair with its members left and right) and the request helpers are
// inherited.
class ApiGraphicRoutes : public ApiCanvasRig {};

// Sets the lock on the model directly, not through the interface. The dictionary holds just the
// one key, so a second call replaces the earlier lock and does not add to it.
void graphicRoutesLock(CLVGraphic &graphic, const char *key)
{
    PlistDictionary locked;
    locked.insert(QLatin1String(key), PlistValue::string(QStringLiteral("YES")));
    graphic.setCLVLock(std::make_shared<const CLVLock>(locked));
}

TEST_F(ApiGraphicRoutes, aGraphicAndAGroupMemberAreReadByUUIDChainAndByName)
{
    // The UUID is written in lower case here and in upper case for the member below, so both
    // spellings have to resolve.
    CurlAnswer answer = request("GET", graphicPath(QStringLiteral("b0b0b0b0-0000-4000-8000-000000000001")));
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    EXPECT_EQ(object(answer).value(QStringLiteral("nameGraphic")).toString(), QStringLiteral("Box"));
    EXPECT_EQ(object(answer).value(QStringLiteral("index")).toInt(), 0);

    answer = request("GET", graphicPath(QStringLiteral("name:Pair/graphics/B0B0B0B0-0000-4000-8000-000000000003")));
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    EXPECT_EQ(object(answer).value(QStringLiteral("nameGraphic")).toString(), QStringLiteral("Right"));
    // The index counts within the member's own group, not the layer: Right is the second member of
    // Pair, hence 1.
    EXPECT_EQ(object(answer).value(QStringLiteral("index")).toInt(), 1);

    EXPECT_EQ(request("GET", graphicPath(QStringLiteral("name:Nobody"))).status, 404);
    // Left does exist, but in Pair. A chain is followed step by step, so a member must not be
    // found through a graphic that does not hold it.
    EXPECT_EQ(request("GET", graphicPath(QStringLiteral("name:Box/graphics/name:Left"))).status, 404);
}

TEST_F(ApiGraphicRoutes, moveResizeAndRotateAreEachOneUndoableTransform)
{
    const Rect before = box->hiddenBounds();
    // Width and height repeat the box's present 40 by 30, so the body is a pure move although it
    // has to name all four numbers.
    CurlAnswer answer = request("PATCH", graphicPath(QStringLiteral("name:Box")), R"({"bounds": {"x": 300, "y": 50, "width": 40, "height": 30}})");
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    EXPECT_NEAR(box->hiddenBounds().minX(), 300, 1e-6);
    EXPECT_NEAR(box->hiddenBounds().minY(), 50, 1e-6);
    EXPECT_NEAR(box->hiddenBounds().width(), 40, 1e-6) << "a move alone does not scale";
    EXPECT_EQ(undoSteps(), 1);
    // Undone at once so that the resize below starts from the original box and a single undo is
    // shown to restore it exactly.
    ASSERT_TRUE(document->undoManager().undo());
    EXPECT_TRUE(rectsNear(box->hiddenBounds(), before, 1e-6));

    answer = request("PATCH", graphicPath(QStringLiteral("name:Box")), R"({"bounds": {"x": 10, "y": 20, "width": 80, "height": 15}})");
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    // This resize is not undone: the rotation that follows starts from x 10 to 90 and y 20 to 35.
    EXPECT_TRUE(rectsNear(box->hiddenBounds(), Rect(10, 20, 80, 15), 1e-6));
    const QJsonObject bounds = object(answer).value(QStringLiteral("hiddenBounds")).toObject();
    EXPECT_FALSE(bounds.isEmpty());

    // A rectangle turns as the rotated rectangle it converts to, keeping its UUID and place.
    answer = request("PATCH", graphicPath(QStringLiteral("name:Box")), R"({"rotation": 90, "pivot": {"x": 10, "y": 20}})");
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    // The graphic is fetched from the layer again because box still refers to the rectangle from
    // before the turn. Finding the same UUID at index 0 shows that the replacement took over both
    // identity and place.
    const std::shared_ptr<CLVGraphic> turned = layer->graphics().front();
    EXPECT_EQ(turned->graphicUUID(), box->graphicUUID());
    EXPECT_EQ(object(answer).value(QStringLiteral("graphicUUID")).toString(), *box->graphicUUID());
    EXPECT_NEAR(turned->hiddenBounds().width(), 15, 1e-6) << "a quarter turn exchanges the sides";
    EXPECT_NEAR(turned->hiddenBounds().height(), 80, 1e-6);
    // Turned about the pivot, a corner of the box, which stays a corner.
    const Rect turnedBounds = turned->hiddenBounds();
    // The pivot (10, 20) is the corner with the smallest x and y. A quarter turn one way gives x
    // -5 to 10 and y 20 to 100, the other way x 10 to 25 and y -60 to 20. Either is accepted, so
    // the test does not fix the direction of positive angles.
    EXPECT_TRUE(std::abs(turnedBounds.minX() - 10) < 1e-6 || std::abs(turnedBounds.maxX() - 10) < 1e-6);
    EXPECT_TRUE(std::abs(turnedBounds.minY() - 20) < 1e-6 || std::abs(turnedBounds.maxY() - 20) < 1e-6);
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Transform"));

    // A member of a group moves alone and answers index 0.
    const Rect rightBefore = right->hiddenBounds();
    answer = request("PATCH", graphicPath(QStringLiteral("name:Pair/graphics/name:Left")), R"({"bounds": {"x": 200, "y": 300, "width": 20, "height": 20}})");
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    EXPECT_NEAR(left->hiddenBounds().minY(), 300, 1e-6);
    EXPECT_TRUE(rectsNear(right->hiddenBounds(), rightBefore, 1e-9));
    EXPECT_EQ(object(answer).value(QStringLiteral("index")).toInt(), 0);
}

TEST_F(ApiGraphicRoutes, aTextBoxTakesTheNewBoxAndReflowsUnlessTheFontIsToScale)
{
    CurlAnswer answer = request("POST", layerPath(QStringLiteral("/shapes")),
                                R"({"shape": "text-box", "name": "Note", "string": "Some words to lay out", "bounds": {"x": 20, "y": 20, "width": 100, "height": 40}})");
    ASSERT_EQ(answer.status, 201) << answer.body.constData();
    // An inserted graphic goes to the end of the layer's list, so the last entry is the new text
    // box.
    const std::shared_ptr<CLVGraphic> note = layer->graphics().back();
    EXPECT_TRUE(rectsNear(note->hiddenBounds(), Rect(20, 20, 100, 40), 1e-9)) << "a text box keeps the bounds asked for";

    answer = request("PATCH", graphicPath(QStringLiteral("name:Note")), R"({"bounds": {"x": 20, "y": 20, "width": 200, "height": 60}})");
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    EXPECT_TRUE(rectsNear(note->hiddenBounds(), Rect(20, 20, 200, 60), 1e-6)) << "the box is set, the text reflows in it";
    // Back to 100 by 40, so that the font scaling below starts from the same size as the reflow
    // did.
    ASSERT_TRUE(document->undoManager().undo());
    EXPECT_TRUE(rectsNear(note->hiddenBounds(), Rect(20, 20, 100, 40), 1e-6));

    // "Font" is capitalised on purpose: the value is matched without regard to case, though the
    // error message lists it in lower case.
    answer = request("PATCH", graphicPath(QStringLiteral("name:Note")), R"({"bounds": {"x": 20, "y": 20, "width": 200, "height": 80}, "text": "Font"})");
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    // Scaled with its font, the box follows the scaled text rather than taking the box exactly.
    EXPECT_GT(note->hiddenBounds().width(), 150);
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Transform"));
}

TEST_F(ApiGraphicRoutes, locksRefuseUnlessForced)
{
    graphicRoutesLock(*box, "SizeLock");
    // A pure rotation counts as a resize.
    CurlAnswer answer = request("PATCH", graphicPath(QStringLiteral("name:Box")), R"({"rotation": 30})");
    EXPECT_EQ(answer.status, 423);
    // A refusal names the lock that caused it. The reply spells the key sizeLock, while the stored
    // lock uses SizeLock.
    EXPECT_TRUE(object(answer).value(QStringLiteral("locks")).toObject().value(QStringLiteral("sizeLock")).toBool());
    // A move is not a resize.
    EXPECT_EQ(request("PATCH", graphicPath(QStringLiteral("name:Box")), R"({"bounds": {"x": 0, "y": 0, "width": 40, "height": 30}})").status, 200);

    // This replaces the size lock, so the refusal below can come only from the delete lock.
    graphicRoutesLock(*box, "DeleteLock");
    EXPECT_EQ(request("DELETE", graphicPath(QStringLiteral("name:Box"))).status, 423);
    // The layer pointer is still set, so the refused request left the box where it was.
    EXPECT_TRUE(box->graphicLayer());
    answer = request("DELETE", graphicPath(QStringLiteral("name:Box")) + QStringLiteral("?force=true"));
    EXPECT_EQ(answer.status, 200) << answer.body.constData();
    EXPECT_FALSE(box->graphicLayer());
}

TEST_F(ApiGraphicRoutes, deleteTakesATopLevelGraphicOrOneMemberAndUndoBringsItBack)
{
    // The group is addressed by UUID and its member by name; the two forms may be mixed within one
    // chain.
    CurlAnswer answer = request("DELETE", graphicPath(QStringLiteral("B0B0B0B0-0000-4000-8000-000000000004/graphics/name:Left")));
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    // The reply to a deletion describes the graphic that was removed, so its name has to be
    // available after it has left the group.
    EXPECT_EQ(object(answer).value(QStringLiteral("nameGraphic")).toString(), QStringLiteral("Left"));
    // A group left with a single member stays a group in its layer; it is neither dissolved nor
    // removed.
    ASSERT_EQ(pair->groupArray().size(), 1U);
    EXPECT_EQ(pair->groupArray().front(), right);
    EXPECT_TRUE(pair->graphicLayer());

    answer = request("DELETE", graphicPath(QStringLiteral("name:Box")));
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    EXPECT_FALSE(box->graphicLayer());
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Delete"));
    EXPECT_EQ(undoSteps(), 2);
    // Undo runs backwards: the first call brings back the box, the second puts Left back into the
    // group.
    ASSERT_TRUE(document->undoManager().undo());
    ASSERT_TRUE(document->undoManager().undo());
    EXPECT_EQ(box->graphicLayer(), layer.get());
    EXPECT_EQ(pair->groupArray().size(), 2U);
}

TEST_F(ApiGraphicRoutes, badBodiesAreRefusedBeforeAnythingChanges)
{
    const Rect before = box->hiddenBounds();
    struct Case {
        const char *body;
        const char *message;
    };
    // Each body is paired with the exact reply. A rotation of 0.0004 degrees counts as none, and
    // 1e300, though a valid JSON number, gets the same message as a missing one.
    const Case cases[] = {
        {"", "Request body is empty; expected JSON with \"bounds\" and/or \"rotation\""},
        {"[]", "Request body is not a JSON object"},
        {R"({"rotation": 0.0004})", "Provide \"bounds\" and/or a non-zero \"rotation\" (degrees)"},
        {R"({"rotation": "90"})", "\"rotation\" must be a number (degrees)"},
        {R"({"bounds": [1, 2]})", "\"bounds\" must be an object"},
        {R"({"bounds": {"x": 0, "y": 0, "width": 10}})", "bounds must contain numeric x, y, width, height"},
        {R"({"bounds": {"x": 0, "y": 0, "width": 0, "height": 5}})", "bounds.width and bounds.height must be positive"},
        {R"({"bounds": {"x": 1e300, "y": 0, "width": 1, "height": 5}})", "bounds must contain numeric x, y, width, height"},
        {R"({"bounds": {"x": 0, "y": 0, "width": 10, "height": 5}, "pivot": {"x": 1, "y": 2}})",
         "\"pivot\" applies to \"rotation\"; give a non-zero rotation with it"},
        {R"({"rotation": 5, "pivot": {"x": "1", "y": 2}})", "\"pivot\" must be {\"x\": number, \"y\": number} in document points"},
        {R"({"rotation": 5, "text": "squash"})", "\"text\" must be \"reflow\", \"font\" or \"stretch\""},
    };
    for (const Case &c : cases) {
        const CurlAnswer answer = request("PATCH", graphicPath(QStringLiteral("name:Box")), QByteArray(c.body));
        EXPECT_EQ(answer.status, 400) << c.body;
        // The whole text is compared, so rewording a message in the routes means changing this
        // table as well.
        EXPECT_EQ(object(answer).value(QStringLiteral("error")).toString(), QString::fromUtf8(c.message)) << c.body;
    }
    // An accepted request after the refused ones, with the text mode in capitals. It registers one
    // step, which the undo below takes away again.
    EXPECT_EQ(request("PATCH", graphicPath(QStringLiteral("name:Box")), R"({"rotation": 10, "text": "REFLOW"})").status, 200);
    ASSERT_TRUE(document->undoManager().undo());
    EXPECT_TRUE(rectsNear(box->hiddenBounds(), before, 1e-6));
    // With the accepted step undone, a count of zero shows that none of the refused bodies left a
    // step behind.
    EXPECT_EQ(undoSteps(), 0);
}

// The viewport's visible rectangle is the part of the canvas the window shows: zoomed out until
// the scroll view is larger than the canvas, only the canvas; at full size, what the view shows.
TEST_F(ApiGraphicRoutes, theViewportsVisibleRectIsThePartOfTheCanvasShown)
{
    // Missing keys read as 0, so an error reply turns into an empty rectangle, which the emptiness
    // check in the loop catches.
    const auto visibleRect = [this] {
        const CurlAnswer answer = request("GET", QStringLiteral("/v1/drawings/") + test::kRigDrawingUUID + QStringLiteral("/viewport"));
        const QJsonObject rect = object(answer).value(QStringLiteral("visibleRect")).toObject();
        return Rect(rect.value(QStringLiteral("x")).toDouble(), rect.value(QStringLiteral("y")).toDouble(),
                    rect.value(QStringLiteral("width")).toDouble(), rect.value(QStringLiteral("height")).toDouble());
    };
    const CanvasGeometry &geometry = view->canvasGeometry();
    // The order matters: 10 percent comes last because the check after the loop reads the geometry
    // as that zoom leaves it.
    for (const double percent : {100.0, 10.0}) {
        SCOPED_TRACE(percent);
        controller->setZoomPercent(percent);
        // Lets events queued by the zoom change be handled before the rectangle is read.
        QCoreApplication::processEvents();
        const Rect shown = visibleRect();
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_TRUE(rectContainsRect(geometry.canvasRect(), shown))
            << shown.origin.x << " " << shown.origin.y << " " << shown.width() << " " << shown.height();
        // Being inside the canvas is not enough; the reply has to carry the very rectangle the
        // view's geometry reports.
        EXPECT_EQ(shown, geometry.visibleRect());
    }
    EXPECT_GT(geometry.clipBounds().width(), geometry.canvasRect().width()) << "the view is larger than the canvas at 10 %";
}

} // namespace
} // namespace velloran
