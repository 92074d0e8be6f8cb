// CLVInteractive: a group that wraps one graphic so that it answers handle drags in one fixed way,
// whatever mode the document or the group would otherwise use. The canvas commands put exactly
// one graphic into each; operations that look at the wrapped graphic use the first member.
//
// An interactive group's mode in effect is a constant of its class: the setters of both modes do
// nothing, so the stored mode stays Free (and "GroupEdit" = "Free" is what gets written, which
// reading ignores), and determineGroupEdit() ignores the document. When a conversion of the
// member yields several graphics, a plain group takes the interactive group's place with the
// class's equivalent mode.
//
// The four constant classes differ only in their constants, except the uniform-scale class, which
// always keeps the aspect and resizes its cache uniformly, and the frozen class, which draws a
// thinner border. CLVFreeTransformInteractive and CLVPivotInteractive add transforms of their own.
#pragma once

#include "model/group/CLVGroup.h"
#include "model/group/InteractiveModeRole.h"

namespace velloran {

inline constexpr char kCLVInteractiveClassName[] = "CLVInteractive";
inline constexpr char kCLVScaleEditInteractiveClassName[] = "CLVScaleEditInteractive";
inline constexpr char kCLVScaleInteractiveClassName[] = "CLVScaleInteractive";
inline constexpr char kCLVUniformScaleInteractiveClassName[] = "CLVUniformScaleInteractive";
inline constexpr char kCLVFreezeInteractiveClassName[] = "CLVFreezeInteractive";

class CLVInteractive : public CLVGroup, public InteractiveModeRole {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // The graphic as an interactive group (of any mode); null for other graphics.
    [[nodiscard]] static const CLVInteractive *asInteractive(const CLVGraphic *graphic);
    [[nodiscard]] std::shared_ptr<CLVXMLElement> writeSvgForm(SvgFormWriter &writer) override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == InteractiveModeRole::kRoleId ? roleAs<InteractiveModeRole>(this) : CLVGroup::roleFor(id);
    }
    // Each class names its own.
    [[nodiscard]] InteractiveGroupMode interactiveMode() const override { return InteractiveGroupMode::Interactive; }

    // The title of the details drawer's page: the localised menu name of the class here.
    [[nodiscard]] virtual QString graphicDetailsName() const;
    // The mode of the plain group that takes the place of a conversion into several graphics.
    [[nodiscard]] virtual std::int32_t equivalentGroupEdit() const { return kGroupEditFree; }

    // Neither mode can be set: the class decides.
    void setGroupEdit(std::int32_t) override {}
    void setGroupEditInEffect(std::int32_t) override {}
    // The class's mode in effect; the document's mode is not consulted.
    [[nodiscard]] std::int32_t determineGroupEdit() override { return groupEditInEffect(); }

    [[nodiscard]] GraphicsColor graphicHandleColor() const override;

    [[nodiscard]] bool acceptsConvertToFilledShape() const override { return false; }
    [[nodiscard]] bool acceptsMarkCenter() const override { return false; }
    // A library element made from it is shown by an icon image.
    [[nodiscard]] bool requiresImageIcon() const override { return true; }
    // The first member's answers; NO without members.
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    [[nodiscard]] bool acceptsCombine() const override;
    // The image class converts the group as a whole; any other class converts the first member.
    // One graphic comes back wrapped in a new group of the receiver's class; several in a plain
    // group with the equivalent mode; none gives none.
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    // YES at the first member that needs the swap itself or is a free-transform group.
    [[nodiscard]] bool flipRequiesSwap(int flipSpec) const override;
    // The group counts as one graphic wherever the selection is expanded to its leaves.
    void expandedAllGraphics(GraphicList &graphics) override;

    // With the shared default as its own, a one-member group shows its member's reference.
    [[nodiscard]] const std::shared_ptr<const CLVGridRef> &gridRef() const override;
    // A reference other than the default becomes the group's own. The default resets the group
    // and, with exactly one member, the member too.
    void setGridRef(std::shared_ptr<const CLVGridRef> gridRef) override;

protected:
    // The theme's colour of the index for the window's state.
    [[nodiscard]] GraphicsColor themeHandleColor(Index themeIndex) const;
};

// Scaled and edited: Free, the members' knobs offered; replaced by a Rigid plain group.
class CLVScaleEditInteractive : public CLVInteractive {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::int32_t groupEditInEffect() const override { return kGroupEditFree; }
    [[nodiscard]] std::int32_t equivalentGroupEdit() const override { return kGroupEditRigid; }
    [[nodiscard]] QString graphicDetailsName() const override;
    [[nodiscard]] InteractiveGroupMode interactiveMode() const override { return InteractiveGroupMode::ScaleEdit; }
};

// Scaled only: Fixed, the group's eight knobs.
class CLVScaleInteractive : public CLVInteractive {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::int32_t groupEditInEffect() const override { return kGroupEditFixed; }
    [[nodiscard]] std::int32_t equivalentGroupEdit() const override { return kGroupEditFree; }
    [[nodiscard]] QString graphicDetailsName() const override;
    [[nodiscard]] InteractiveGroupMode interactiveMode() const override { return InteractiveGroupMode::Scale; }
    [[nodiscard]] GraphicsColor graphicHandleColor() const override;
};

// Scaled uniformly: Fixed, only the diagonal corners, the aspect line on every corner drag.
class CLVUniformScaleInteractive : public CLVInteractive {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::int32_t groupEditInEffect() const override { return kGroupEditFixed; }
    [[nodiscard]] std::int32_t equivalentGroupEdit() const override { return kGroupEditFixed; }
    [[nodiscard]] QString graphicDetailsName() const override;
    [[nodiscard]] bool acceptsScalingTransform() const override { return false; }
    [[nodiscard]] bool acceptsUniformScalingTransform() const override { return true; }
    [[nodiscard]] InteractiveGroupMode interactiveMode() const override { return InteractiveGroupMode::UniformScale; }
    // Sets the knob-tracking flag whatever the modifiers.
    void checkKnobTrackingWithModifiers(std::uint64_t modifierFlags) override;
    // Always the group's uniform cached resize.
    Index cacheResizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
};

// Frozen: Solid, no knobs, a thinner border.
class CLVFreezeInteractive : public CLVInteractive {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::int32_t groupEditInEffect() const override { return kGroupEditSolid; }
    [[nodiscard]] std::int32_t equivalentGroupEdit() const override { return kGroupEditSolid; }
    [[nodiscard]] QString graphicDetailsName() const override;
    [[nodiscard]] GraphicsColor graphicHandleColor() const override;
    // Half the window's half-handle width.
    [[nodiscard]] double groupBorder() const override;
    [[nodiscard]] InteractiveGroupMode interactiveMode() const override { return InteractiveGroupMode::Freeze; }
};

} // namespace velloran
