// Duplicating one graphic in place: the copy right above its original under identities of its
// own (tags of every member, UUID, name), moved by the offset, and gone again on undo.
#include "canvas/roles/CanvasModelRoles.h"
#include "CanvasTestFixture.h"

#include "attributes/CLVLock.h"
#include "model/group/CLVGroup.h"
#include "model/shapes/CLVRectangle.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// An empty name leaves the rectangle unnamed, which is what the group test passes for its members.
// The bounds are invalidated after the path is made, so that bounds read later follow the new
// path.
std::shared_ptr<CLVRectangle> duplicateTestRectangle(const QString &name, Rect rect)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(rect);
    rectangle->invalidateBounds();
    if (!name.isEmpty())
        rectangle->setNameGraphic(name);
    return rectangle;
}

TEST(CanvasDuplicate, aCopyLandsAboveItsOriginalWithIdentitiesOfItsOwn)
{
    test::CanvasFixture fixture;
    CLVDocument &document = *fixture.document;
    document.setDocumentUUID(QStringLiteral("0F1E2D3C-4B5A-4968-8776-655443322110"));
    CLVLayer &paper = *document.activeLayer();
    std::shared_ptr<CLVRectangle> box = fixture.add(duplicateTestRectangle(QStringLiteral("Box"), Rect(300, 300, 20, 10)), &paper);
    // A known UUID on the original gives the comparison below a definite value and makes
    // dereferencing it there valid.
    box->setGraphicUUID(QStringLiteral("11111111-2222-4333-8444-555555555555"));
    // Read before duplicating, because the copy is afterwards looked for at place + 1.
    const Index place = box->graphicLayerIndex();
    const std::size_t before = paper.graphics().size();
    // The setup steps are dropped from the history, so the undo at the end can reach nothing but
    // the grouped duplication.
    document.undoManager().removeAllActions();

    // Everything the duplication registers is gathered into one group, so a single undo takes it
    // all back.
    document.undoManager().beginUndoGrouping();
    const std::shared_ptr<CLVGraphic> copy = fixture.view->modelRoles().duplicateGraphicAbove(box, paper, place, Point{10, 0});
    document.undoManager().setActionName(QStringLiteral("Duplicate"));
    document.undoManager().endUndoGrouping();

    ASSERT_TRUE(copy);
    // Fatal on failure, since the next check indexes place + 1.
    ASSERT_EQ(paper.graphics().size(), before + 1);
    EXPECT_EQ(paper.graphics()[std::size_t(place + 1)], copy) << "directly above in painting order";
    EXPECT_NE(copy->graphicTag(), box->graphicTag());
    ASSERT_TRUE(copy->graphicUUID());
    EXPECT_NE(*copy->graphicUUID(), *box->graphicUUID());
    EXPECT_EQ(copy->nameGraphic(), QStringLiteral("Box_01"));
    EXPECT_FALSE(copy->selected());
    // Measured against the box rather than fixed coordinates, so only the offset counts: 10 in x
    // and 0 in y.
    EXPECT_DOUBLE_EQ(copy->hiddenBounds().minX(), box->hiddenBounds().minX() + 10);
    EXPECT_DOUBLE_EQ(copy->hiddenBounds().minY(), box->hiddenBounds().minY());

    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(paper.graphics().size(), before);
    EXPECT_EQ(box->nameGraphic(), QStringLiteral("Box"));
}

TEST(CanvasDuplicate, aGroupsMembersAreRetaggedAndAMoveLockKeepsTheCopyInPlace)
{
    test::CanvasFixture fixture;
    CLVDocument &document = *fixture.document;
    CLVLayer &paper = *document.activeLayer();
    auto group = std::make_shared<CLVGroup>();
    group->setGroupArray({duplicateTestRectangle(QString(), Rect(10, 10, 5, 5)), duplicateTestRectangle(QString(), Rect(20, 10, 5, 5))});
    fixture.add(group, &paper);
    for (const std::shared_ptr<CLVGraphic> &member : group->groupArray())
        member->graphicTagString_Required();
    PlistDictionary locked;
    locked.insert(QStringLiteral("MoveLock"), PlistValue::string(QStringLiteral("YES")));
    // The lock goes on before the copy is made, so that it is in force when the offset would be
    // applied.
    group->setCLVLock(std::make_shared<const CLVLock>(locked));

    const std::shared_ptr<CLVGraphic> copy = fixture.view->modelRoles().duplicateGraphicAbove(group, paper, group->graphicLayerIndex(), Point{0, 40});
    ASSERT_TRUE(copy);
    // The copy comes back as a plain graphic; a null cast would mean that the group did not stay a
    // group.
    const auto *copiedGroup = dynamic_cast<const CLVGroup *>(copy.get());
    ASSERT_TRUE(copiedGroup);
    ASSERT_EQ(copiedGroup->groupArray().size(), 2U);
    for (std::size_t k = 0; k < 2; ++k) {
        // Members are paired by position. A copied member without a tag would also differ from its
        // original, so the next check rules out an empty one.
        EXPECT_NE(copiedGroup->groupArray()[k]->graphicTagString(), group->groupArray()[k]->graphicTagString());
        EXPECT_FALSE(copiedGroup->groupArray()[k]->graphicTagString().isEmpty());
    }
    // The call asked for 40 in y; a copy that had followed it would show a minY 40 greater than
    // the group's.
    EXPECT_DOUBLE_EQ(copy->hiddenBounds().minY(), group->hiddenBounds().minY()) << "a move lock keeps the copy where it was made";
}

} // namespace
} // namespace velloran
