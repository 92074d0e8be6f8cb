// Roles: the families of operations that only some kinds of graphic take (text editing, knobs,
// cutting, connections, snapping, path conversion, SVG writing, automation wire forms). Each
// family is a small interface deriving from GraphicRole and naming its RoleId; a graphic that
// takes the family answers its implementation from CLVGraphic::roleFor, and callers ask
//
//     if (auto *text = graphic.role<TextEditingRole>())
//         text->boldTextFont();
//
// instead of casting to a kind. roleFor is one virtual call and a switch: no RTTI.
//
// A kind usually implements a role itself (class CLVTextArea : public CLVGraphic, public
// TextEditingRole) and answers roleAs<TextEditingRole>(this); a group answers an adapter it
// owns that hands each operation to its members. What roleFor answers lives as long as the
// graphic.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace velloran {

enum class RoleId : std::uint8_t {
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
    ConnectorEnd,
    GroupConnector,
    ConnectionPoints,
    ConnectionUpkeep,
    ConnectionMoveLock,
    ConnectionRecords,
    ConnectionAttaching,
    TextLinkDangle,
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
    Stellate,
    TextRotation,
    TimeStamp,
    FlowAround,
    TextTarget,
    TextShadowArea,
    ContainedParagraph,
    TextAnnotationEquivalent,
    DocumentVersionString,
    AutoDimension,
    AnnotationShadow,
    PathWall,
    WallPath,
    ContentMetrics,
    InspectorTree,
    IconSet,
    LibraryConversion,
    LibraryRecord,
    PdfImages,
    TouchBar,
    CsvExport,
    GraphicUrl,
    GradientWall,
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
    SvgAnnotation,
    SvgBlend,
    SvgDimension,
    SvgTextArea,
    ImageGraphic,
    WallGraphic,
    WireForm,
    // What DXF export reads of the kinds still to come (model/hosts/DxfExportRoles.h).
    DxfPieExport,
    DxfCornerExport,
    DxfLineDimensionExport,
    DxfCenterDimensionExport,
    DxfAnnotationLayout,
    // What the details drawer's pages read of the kinds still to come (model/hosts/DetailsDrawerRoles.h).
    BoundedShapeParameters,
    BraceParameters,
    HexGrid,
    GridRectangle,
    CornerShape,
    // The radial shapes' numbers the details drawer edits (model/hosts/DetailsDrawerRoles.h).
    StellateDetails,
    CrossStarMethod,
    PatternTicker,
    // The orthogonal path's corners the details drawer shows (model/hosts/DetailsDrawerRoles.h).
    OrthogonalPathDetails,
    // The modified circles' numbers the details drawer edits (model/hosts/DetailsDrawerRoles.h).
    ModifiedCircleDetails,
    // The arcs', spirals' and math shapes' numbers the details drawer edits (DetailsDrawerRoles.h).
    ArcDetails,
    SpiralDetails,
    MathShapeDetails,
    // The label texts' and walls' numbers the details drawer edits (DetailsDrawerRoles.h).
    LabelTextDetails,
    WallDetails,
    // The turned rectangles', math shapes' and orthogonal paths' edits of the details drawer
    // (model/hosts/DetailsDrawerRoles.h).
    RotatedRectDetails,
    MathRotRectEdit,
    OrthogonalPathEdit,
};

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

// Every role interface says which role it is: static constexpr RoleId kRoleId = RoleId::....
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

} // namespace velloran
