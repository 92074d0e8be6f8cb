/*
 * Checks when a document view's CanvasSnaps makes its snap objects, who shares them and when they
 * go. A recording factory logs each request and returns a snap whose constructor and destructor
 * move one shared counter, so `made` tells what was ever asked for and `alive` what still exists.
 * The first test follows the objects from the first request to deactivation; the second reaches
 * them through the canvas context and clears them through the shape creation host.
 */
#include "CanvasTestFixture.h"

#include "canvas/snapping/CanvasSnapObjects.h"
#include "canvas/snapping/CanvasSnaps.h"
#include "model/shapes/ShapeCreationHost.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

class CanvasTestSnap : public CLVSnap {
public:
    explicit CanvasTestSnap(int &alive) : alive_(alive) { ++alive_; }
    ~CanvasTestSnap() override { --alive_; }

private:
    int &alive_;
};

class CanvasTestSnapFactory : public CanvasSnapFactory {
public:
    std::unique_ptr<CLVSnap> makeSnap(SnapObjectKind kind, CLVDocumentController &controller, CLVDocument &document,
                                      CanvasContext &canvas) override
    {
        // Entries are never taken back, so `made` keeps growing while `alive` falls as snaps are
        // destroyed: after deactivation the first test sees 6 made and 0 alive.
        made.push_back({kind, &controller, &document, &canvas});
        return std::make_unique<CanvasTestSnap>(alive);
    }

    struct Made {
        SnapObjectKind kind;
        CLVDocumentController *controller;
        CLVDocument *document;
        CanvasContext *canvas;
    };
    std::vector<Made> made;
    int alive = 0;
};

TEST(DocumentViewSnaps, eachSnapObjectIsMadeOnceForTheWindowAndReleasedAtDeactivation)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    // With no factory set yet, the accessor answers null.
    EXPECT_EQ(view.snaps().snapVertex(), nullptr);

    CanvasTestSnapFactory factory;
    view.snaps().setSnapFactory(&factory);
    // This call only looks and makes nothing, even with a factory set; hSnapGuide() is what makes
    // the guide.
    EXPECT_EQ(view.snaps().existingSnapObject(SnapObjectKind::HorizontalGuide), nullptr);
    CLVSnap *guide = view.snaps().hSnapGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(view.snaps().hSnapGuide(), guide);
    EXPECT_NE(view.snaps().vSnapGuide(), guide);
    (void)view.snaps().snapDrawing();
    (void)view.snaps().snapVertex();
    (void)view.snaps().oSnapGuide();
    (void)view.snaps().listSnapGuide();
    // Six different accessors were called, hSnapGuide() twice: a second horizontal guide would
    // make this seven.
    ASSERT_EQ(factory.made.size(), 6u);
    EXPECT_EQ(factory.made[0].kind, SnapObjectKind::HorizontalGuide);
    EXPECT_EQ(factory.made[0].controller, fixture.controller.get());
    EXPECT_EQ(factory.made[0].document, fixture.document.get());
    EXPECT_EQ(factory.made[0].canvas, &view.canvasContext());
    EXPECT_EQ(factory.alive, 6);

    view.deactivateDocumentView();
    EXPECT_EQ(factory.alive, 0);
    // Asking again after deactivation gives null and, as the unchanged count shows, does not reach
    // the factory.
    EXPECT_EQ(view.snaps().snapVertex(), nullptr);
    EXPECT_EQ(factory.made.size(), 6u);
}

// The tools reach the snaps through the canvas's context, the shapes being drawn through the view's
// ShapeCreationHost: both find the same snap objects, and clearing lets every one made go of its snap
// without making the others.
TEST(DocumentViewSnaps, theContextsSnapsAreTheViewsAndTheShapesClearThem)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    CanvasSnaps &snaps = canvasContextOf(view).snaps();
    ASSERT_EQ(&snaps, &view.snaps());
    CanvasTestSnapFactory factory;
    snaps.setSnapFactory(&factory);
    CLVSnap *guide = snaps.hSnapGuide();
    CLVSnap *vertex = snaps.snapVertex();
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(vertex, nullptr);
    // Both are switched on first, so that the showSnap checks after the clearing test a change and
    // not the starting state.
    guide->snapSnap(true);
    vertex->snapSnap(true);

    static_cast<ShapeCreationHost &>(*view.asBezierCreationHost()).clearSnaps();
    EXPECT_FALSE(guide->showSnap());
    EXPECT_FALSE(vertex->showSnap());
    EXPECT_EQ(factory.made.size(), 2u) << "clearing makes none";
    EXPECT_EQ(snaps.existingSnapObject(SnapObjectKind::List), nullptr);
}

} // namespace
} // namespace velloran::test
