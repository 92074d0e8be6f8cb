// Text links that reach into a group: a link dragged from a free area onto an area that is a
// member of a group attaches to the group, flows the text into that member, survives being
// written and read back through the layer reader, and reflows there without losing text.
#include "text/area/CLVTextArea.h"
#include "text/links/CLVTextLinkPath.h"
#include "text/TextGraphicClasses.h"

#include "model/group/CLVGroup.h"
#include "text/TextLinkFixtures.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::LinkedTextDrawing;
using test::ScriptedLinkCanvas;
using test::linkedTestText;

// One line of 12-point DejaVu Sans holds "alpha beta " but not "gamma" as well.
constexpr Rect kGroupLinkHostBox{{0, 0}, {100, 20}};
constexpr Rect kGroupedTargetBox{{0, 150}, {300, 100}};
constexpr Rect kGroupedSpareBox{{0, 300}, {300, 100}};

std::vector<std::shared_ptr<CLVTextArea>> groupedTextAreas(const CLVLayer &layer, std::shared_ptr<CLVGroup> *group)
{
    std::vector<std::shared_ptr<CLVTextArea>> areas;
    for (const std::shared_ptr<CLVGraphic> &graphic : layer.graphics()) {
        if (auto found = std::dynamic_pointer_cast<CLVGroup>(graphic)) {
            *group = found;
            for (const std::shared_ptr<CLVGraphic> &member : found->groupArray()) {
                if (auto area = std::dynamic_pointer_cast<CLVTextArea>(member))
                    areas.push_back(area);
            }
        }
    }
    return areas;
}

TEST(TextLinkGroup, aLinkOntoAGroupedAreaFlowsIntoItAndReadsBack)
{
    registerTextGraphicClasses();
    PlistArray dictionaries;
    {
        LinkedTextDrawing drawing;
        const auto host = drawing.addArea(QStringLiteral("alpha beta gamma"), kGroupLinkHostBox);
        const auto spare = LinkedTextDrawing::makeArea(QString(), kGroupedSpareBox);
        const auto target = LinkedTextDrawing::makeArea(QString(), kGroupedTargetBox);
        auto group = std::make_shared<CLVGroup>();
        group->groupAddGraphics({spare, target});
        drawing.asOneStep([&] { drawing.document.insertGraphic(group, Index(drawing.layer->graphics().size())); });

        auto path = std::make_shared<CLVTextLinkPath>();
        path->setGraphicDocument(&drawing.document);
        path->setHostTextArea(host.get(), 4);
        ScriptedLinkCanvas canvas(*drawing.layer);
        const Point onTarget = kGroupedTargetBox.center();
        canvas.drag(onTarget);
        canvas.release(onTarget);
        ASSERT_TRUE(playLinkDrag(*path, host->rotatedPointForKnob(14), canvas));
        ASSERT_EQ(path->targetTextLinkGraphic(), group.get()) << "the group stands for its member";
        drawing.asOneStep([&] {
            drawing.document.insertGraphic(path, Index(drawing.layer->graphics().size()));
            path->establishTextLinkConnections();
        });

        EXPECT_EQ(host->postLinkTextO(), target.get());
        EXPECT_EQ(target->preLinkTextO(), host.get());
        EXPECT_EQ(spare->preLinkTextO(), nullptr);
        EXPECT_EQ(host->clvContents(), QStringLiteral("alpha beta "));
        EXPECT_EQ(target->clvContents(), QStringLiteral("gamma"));
        EXPECT_TRUE(spare->clvContents().isEmpty());
        for (const auto &graphic : drawing.layer->graphics())
            dictionaries.append(graphic->propertyListRepresentation());
    }

    LinkedTextDrawing reread;
    ASSERT_TRUE(reread.layer->loadLayerGraphicsFromDictionaries(dictionaries, nullptr));
    reread.layer->linkConnectors();
    ASSERT_EQ(reread.layer->graphics().size(), 3u) << "the host, the group and the link";
    std::shared_ptr<CLVGroup> group;
    const std::vector<std::shared_ptr<CLVTextArea>> members = groupedTextAreas(*reread.layer, &group);
    ASSERT_EQ(members.size(), 2u);
    auto host = std::dynamic_pointer_cast<CLVTextArea>(reread.layer->graphics().front());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->postLinkTextO(), members[1].get());
    EXPECT_EQ(members[1]->preLinkTextO(), host.get());
    EXPECT_EQ(members[0]->preLinkTextO(), nullptr);

    // The stored shares are already right: a reflow changes nothing and leaves no step.
    reread.document.undoManager().removeAllActions();
    reread.asOneStep([&] {
        host->setNeedsReflow(true);
        host->fullReflowText();
    });
    EXPECT_EQ(host->clvContents(), QStringLiteral("alpha beta "));
    EXPECT_EQ(members[1]->clvContents(), QStringLiteral("gamma"));
    EXPECT_FALSE(reread.document.undoManager().canUndo());

    // A word typed into the first area pushes the overflow on into the grouped member.
    reread.asOneStep([&] {
        host->setTextContents(linkedTestText(QStringLiteral("alpha beta zeta ")));
        host->fullReflowText();
    });
    EXPECT_EQ(host->clvContents(), QStringLiteral("alpha beta "));
    EXPECT_EQ(members[1]->clvContents(), QStringLiteral("zeta gamma"));
    reread.document.undoManager().undo();
    EXPECT_EQ(members[1]->clvContents(), QStringLiteral("gamma"));
}

} // namespace
} // namespace velloran
