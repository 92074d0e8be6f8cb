#include "model/graphic/CLVGraphic.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Two unrelated roles on one kind: each answer must land on its own base, at its own offset.
class FirstTestRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::TextEditing;
    virtual int first() const = 0;
};

class SecondTestRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::Knobs;
    virtual int second() const = 0;
};

class TwoRoleGraphic : public CLVGraphic, public FirstTestRole, public SecondTestRole {
public:
    GraphicRole *roleFor(RoleId id) override
    {
        switch (id) {
        case RoleId::TextEditing:
            return roleAs<FirstTestRole>(this);
        case RoleId::Knobs:
            return roleAs<SecondTestRole>(this);
        default:
            return CLVGraphic::roleFor(id);
        }
    }
    int first() const override { return 1; }
    int second() const override { return 2; }
};

TEST(GraphicRole, AnswersEachRoleAtItsOwnBaseAndNoneForOthers)
{
    auto graphic = std::make_shared<TwoRoleGraphic>();
    const CLVGraphic &asGraphic = *graphic;
    ASSERT_NE(graphic->role<FirstTestRole>(), nullptr);
    ASSERT_NE(asGraphic.role<SecondTestRole>(), nullptr);
    EXPECT_EQ(graphic->role<FirstTestRole>()->first(), 1);
    EXPECT_EQ(asGraphic.role<SecondTestRole>()->second(), 2);
    EXPECT_EQ(static_cast<const SecondTestRole *>(graphic.get()), asGraphic.role<SecondTestRole>());

    CLVGraphic plain;
    EXPECT_EQ(plain.role<FirstTestRole>(), nullptr);
    EXPECT_EQ(plain.role<SecondTestRole>(), nullptr);
}

} // namespace
} // namespace velloran
