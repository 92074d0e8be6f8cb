#include "CanvasTestFixture.h"

#include "canvas/CanvasSnapObjects.h"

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
                                      CLVDocumentView &view) override
    {
        made.push_back({kind, &controller, &document, &view});
        return std::make_unique<CanvasTestSnap>(alive);
    }

    struct Made {
        SnapObjectKind kind;
        CLVDocumentController *controller;
        CLVDocument *document;
        CLVDocumentView *view;
    };
    std::vector<Made> made;
    int alive = 0;
};

TEST(DocumentViewSnaps, eachSnapObjectIsMadeOnceForTheWindowAndReleasedAtDeactivation)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    EXPECT_EQ(view.snapVertex(), nullptr);

    CanvasTestSnapFactory factory;
    view.setSnapFactory(&factory);
    EXPECT_EQ(view.existingSnapObject(SnapObjectKind::HorizontalGuide), nullptr);
    CLVSnap *guide = view.hSnapGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(view.hSnapGuide(), guide);
    EXPECT_NE(view.vSnapGuide(), guide);
    (void)view.snapDrawing();
    (void)view.snapVertex();
    (void)view.oSnapGuide();
    (void)view.listSnapGuide();
    ASSERT_EQ(factory.made.size(), 6u);
    EXPECT_EQ(factory.made[0].kind, SnapObjectKind::HorizontalGuide);
    EXPECT_EQ(factory.made[0].controller, fixture.controller.get());
    EXPECT_EQ(factory.made[0].document, fixture.document.get());
    EXPECT_EQ(factory.made[0].view, &view);
    EXPECT_EQ(factory.alive, 6);

    view.deactivateDocumentView();
    EXPECT_EQ(factory.alive, 0);
    EXPECT_EQ(view.snapVertex(), nullptr);
    EXPECT_EQ(factory.made.size(), 6u);
}

} // namespace
} // namespace velloran::test
