// A library element placed through the automation interface on a drawing with a real canvas lands
// where a paste would: on the last click while it is in sight, else on the centre of the visible
// canvas (the point a paste puts its graphic's grid reference on); as the layer's last graphic,
// selected, one undo step.
#include "ApiCanvasRig.h"

#include "attributes/GridRefPositions.h"
#include "canvas/clipboard/CLVPasteMemory.h"
#include "model/graphic/CLVGridRef.h"
#include "platform/UndoManager.h"


namespace velloran {
namespace {

const QString kPlaceLibUUID = QStringLiteral("22C00000-AAAA-4000-8000-000000000001");
const QString kPlaceElementUUID = QStringLiteral("22C00000-AAAA-4000-8000-000000000002");

class ApiLibraryPlacement : public test::ApiCanvasRig {
protected:
    void openLibrary()
    {
        CLVRectangle crate;
        crate.bezCreateWithRect(Rect(0, 0, 30, 20));
        openRigLibrary(QStringLiteral("Crates"), test::rigLibraryBytes(kPlaceLibUUID, kPlaceElementUUID, QStringLiteral("Crate"), crate));
    }
    // Places the element and answers the point a paste puts on its target: the grid reference
    // point of what was placed, else its centre.
    Point place()
    {
        const test::CurlAnswer placed = request("POST", layerPath(QStringLiteral("/graphics")),
                                                QJsonDocument(QJsonObject{{QStringLiteral("libraryUUID"), kPlaceLibUUID},
                                                                          {QStringLiteral("elementUUID"), kPlaceElementUUID}})
                                                    .toJson());
        EXPECT_EQ(placed.status, 201) << placed.body.constData();
        EXPECT_EQ(object(placed).value(QStringLiteral("index")).toInt(), 2);
        EXPECT_EQ(layer->graphics().size(), 3u);
        const std::shared_ptr<CLVGraphic> &last = layer->graphics().back();
        EXPECT_EQ(last->nameGraphic(), QStringLiteral("Crate"));
        EXPECT_EQ(view->selection().selectedGraphics().size(), 1u);
        if (const std::shared_ptr<const CLVGridRef> &gridRef = last->gridRef())
            return rectPointForPosition(gridRef->gridRefPosition(), last->hiddenBounds());
        return last->hiddenBounds().center();
    }
};

TEST_F(ApiLibraryPlacement, elementsLandOnTheLastClickInSightElseOnTheVisibleCentre)
{
    openLibrary();
    view->setLastFocusClickValid(false);
    const Point centre = view->canvasGeometry().currentScreenCenter();
    const Point atCentre = place();
    EXPECT_NEAR(atCentre.x, centre.x, 0.01);
    EXPECT_NEAR(atCentre.y, centre.y, 0.01);
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_EQ(document->activeLayer(), layer.get());
    ASSERT_TRUE(document->undoManager().undo());
    EXPECT_EQ(layer->graphics().size(), 2u);

    const Rect visible = view->documentVisibleRect();
    const Point click{visible.origin.x + visible.size.width / 4, visible.origin.y + visible.size.height / 3};
    view->setLastFocusClickPoint(click);
    view->setLastFocusClickValid(true);
    const Point atClick = place();
    EXPECT_NEAR(atClick.x, click.x, 0.01);
    EXPECT_NEAR(atClick.y, click.y, 0.01);

    // A click scrolled out of sight no longer places anything: the third placement lands on the
    // visible centre two cascade steps on.
    ASSERT_TRUE(document->undoManager().undo());
    view->setLastFocusClickPoint(Point{visible.origin.x - 5000, visible.origin.y - 5000});
    view->setLastFocusClickValid(true);
    const Point away = place();
    const double step = CLVPasteMemory::kCascadeStepHandles * controller->graphicHalfHandleWidth();
    ASSERT_GT(step, 0);
    EXPECT_NEAR(away.x, centre.x + 2 * step, 0.01);
    EXPECT_NEAR(away.y, centre.y + 2 * step, 0.01);
}

} // namespace
} // namespace velloran
