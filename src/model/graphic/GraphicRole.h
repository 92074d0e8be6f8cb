// Roles: the families of operations that only some kinds of graphic take (text editing, knobs,
// cutting, connections, snapping, path conversion, SVG writing). Each family is a small
// interface deriving from GraphicRole and naming its RoleId; a graphic that
// takes the family answers its implementation from CLVGraphic::roleFor, and callers ask
//
//     if (auto *text = graphic.role<TextEditingRole>())
//         text->boldTextFont();
//
// instead of casting to a kind. roleFor is one virtual call and a comparison of integers: no RTTI.
//
// A kind usually implements a role itself (class CLVTextArea : public CLVGraphic, public
// TextEditingRole) and answers roleAs<TextEditingRole>(this); a group answers an adapter it
// owns that hands each operation to its members. What roleFor answers lives as long as the
// graphic.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

namespace velloran {

// A role's id: one 32-bit integer, compared by value. The enum names the roles the kinds built
// into the core take; a role whose kind is still to come is declared beside the one library
// that reads it, naming its own id where it is declared,
//
//     static constexpr RoleId kRoleId = roleIdNamed("WallDetails");
//
// so a new family edits no core header and recompiles none of CLVGraphic's includers. A named
// id is no enumerator: roleFor compares it with == (a switch case of it would be out of range).
enum class RoleId : std::uint32_t {
    TextEditing,
    TextContainment,
    TextContent,
    Annotation,
    LoadedText,
    TextLinkTarget,
    TextArea,
    Knobs,
    NestedPivots,
    RotatedRectAngle,
    PivotAngle,
    FreeTransformGroup,
    Cutting,
    MultiKnife,
    KnifeTarget,
    Highlights,
    TextLinkKnobs,
    ConnectionTarget,
    Connector,
    ConnectionPoints,
    ConnectionUpkeep,
    ConnectionMoveLock,
    ConnectionRecords,
    ConnectionAttaching,
    Arrow,
    CrossOver,
    ImageReplacement,
    Image,
    ImageData,
    PdfPage,
    PdfImageServices,
    InstantAlpha,
    Arc,
    ArcOrientation,
    TextRotation,
    TimeStamp,
    FlowAround,
    TextTarget,
    TextShadowArea,
    ContainedParagraph,
    DocumentVersionString,
    ContentMetrics,
    InspectorTree,
    IconSet,
    LibraryConversion,
    LibraryRecord,
    PdfImages,
    TouchBar,
    CsvExport,
    Snapping,
    SnapPoints,
    GuidelinePoints,
    GuideTests,
    TangentSnapping,
    Tape,
    PathConversion,
    Path,
    DrawingPath,
    SvgWriting,
    SvgBlend,
    SvgTextArea,
    ImageGraphic,
    WallGraphic,
    StellateDetails,
    ArcDetails,
    RotatedRectDetails,
};

// The id of a role declared outside the enum, from its name (unique program-wide; the role ids
// test checks it): FNV-1a, with the top bit set so that it never meets an enumerator.
[[nodiscard]] consteval RoleId roleIdNamed(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= std::uint8_t(c);
        hash *= 16777619u;
    }
    return RoleId(hash | 0x80000000u);
}

// The common base of role interfaces. Never deleted through: a role is a view of its graphic.
class GraphicRole {
protected:
    GraphicRole() = default;
    GraphicRole(const GraphicRole &) = default;
    GraphicRole &operator=(const GraphicRole &) = default;
    ~GraphicRole() = default;
};

// The answer roleFor gives for role R implemented by `implementation`: the conversion goes
// through R, so a class implementing several roles names which of its GraphicRole bases is meant.
template <class R, class Implementation>
[[nodiscard]] GraphicRole *roleAs(Implementation *implementation)
{
    return static_cast<GraphicRole *>(static_cast<R *>(implementation));
}

template <class R, class Implementation>
[[nodiscard]] GraphicRole *roleAs(const Implementation *implementation)
{
    return roleAs<R>(const_cast<Implementation *>(implementation));
}

// Every role interface says which role it is: static constexpr RoleId kRoleId = RoleId::... (or
// = roleIdNamed("...")).
template <class R>
concept GraphicRoleInterface = requires {
    { R::kRoleId } -> std::convertible_to<RoleId>;
} && std::is_base_of_v<GraphicRole, R>;

// The role R of a graphic that may be none; none for none.
template <class R, class Graphic>
[[nodiscard]] auto roleOf(Graphic *graphic) -> decltype(graphic->template role<R>())
{
    return graphic ? graphic->template role<R>() : nullptr;
}

// The kind a role handed back (`textAreaGraphicOf(owner.get())`, ...), sharing the ownership of
// the graphic it is: none for none.
template <class Kind, class Graphic>
[[nodiscard]] std::shared_ptr<Kind> sharedGraphicOf(const std::shared_ptr<Graphic> &owner, Kind *kind)
{
    return kind ? std::shared_ptr<Kind>(owner, kind) : nullptr;
}

} // namespace velloran
