// Paste Special: one attribute taken from the clipboard and applied to the selected graphics by
// the palette that owns it (ui/window/PasteSpecialPalettes.h), so the change is made, checked and
// undone exactly as the palette's own edit.
//
// Each kind has its clipboard type, written by a copy of one graphic (CanvasCopyItem.h), its
// command, the command that answers Repeat whether it can run again, and its item in the Edit >
// Paste Special submenu. The attribute is read from its own type as a property list (any form);
// a type that does not read gives nothing and the native copy is then not consulted. Without the
// type, the attribute is that of the first graphic of the native copy: the style of any graphic,
// every other kind of a path only.
#pragma once

#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <variant>

class QMimeData;

namespace velloran {

class CLVAnnotation;
class CLVArrow;
class CLVBrush;
class CLVCrossOver;
class CLVDashPattern;
class CLVDimensionAnnotation;
class CLVDocument;
class CLVGradientFill;
class CLVGraphic;
class CLVGraphicStyle;
class CLVHatch;
class CLVPattern;
class CLVShadow;

enum class PasteSpecialKind { Style, Arrows, Dashes, GradientFill, Pattern, Shadow, CrossOver, Hatch, Brush, Annotation, Dimension };

struct PasteSpecialKindInfo {
    PasteSpecialKind kind;
    const char *action;
    const char *enabler;
    const char *type;
    int menuTag;
    // The item's title when the program has no main menu to read it from.
    const char *title;
};

inline constexpr std::array<PasteSpecialKindInfo, 11> kPasteSpecialKinds{{
    {PasteSpecialKind::Style, "pasteSpecialStyle:", "pasteSpecialStyleMenuActionEnabled:",
     "com.calvorn.dragndrop.graphicstyle", 311004, "Paste Style"},
    {PasteSpecialKind::Arrows, "pasteSpecialArrows:", "pasteSpecialArrowsMenuActionEnabled:",
     "com.calvorn.dragndrop.arrow", 311005, "Paste Arrows"},
    {PasteSpecialKind::Dashes, "pasteSpecialDashes:", "pasteSpecialDashesMenuActionEnabled:",
     "com.calvorn.dragndrop.dashes", 311006, "Paste Dashes"},
    {PasteSpecialKind::GradientFill, "pasteSpecialShade:", "pasteSpecialShadeMenuActionEnabled:",
     "com.calvorn.dragndrop.gradientfill", 311007, "Paste Gradient Fill"},
    {PasteSpecialKind::Pattern, "pasteSpecialPattern:", "pasteSpecialPatternMenuActionEnabled:",
     "com.calvorn.dragndrop.pattern", 311008, "Paste Pattern"},
    {PasteSpecialKind::Shadow, "pasteSpecialShadow:", "pasteSpecialShadowMenuActionEnabled:",
     "com.calvorn.dragndrop.shadow", 311009, "Paste Shadow"},
    {PasteSpecialKind::CrossOver, "pasteSpecialCrossOver:", "pasteSpecialCrossOverMenuActionEnabled:",
     "com.calvorn.dragndrop.crossover", 311012, "Paste Cross Over"},
    {PasteSpecialKind::Hatch, "pasteSpecialHatch:", "pasteSpecialHatchMenuActionEnabled:",
     "com.calvorn.dragndrop.hatch", 311015, "Paste Hatch"},
    {PasteSpecialKind::Brush, "pasteSpecialBrush:", "pasteSpecialBrushMenuActionEnabled:",
     "com.calvorn.dragndrop.brush", 311016, "Paste Brush"},
    {PasteSpecialKind::Annotation, "pasteSpecialAnnotation:", "pasteSpecialAnnotationMenuActionEnabled:",
     "com.calvorn.dragndrop.annotation", 311003, "Paste Annotation"},
    {PasteSpecialKind::Dimension, "pasteSpecialDimension:", "pasteSpecialDimensionMenuActionEnabled:",
     "com.calvorn.dragndrop.dimension", 311010, "Paste Dimension"},
}};

// Paste All runs these kinds, each whose type the clipboard offers, in this order; annotation,
// dimension, transform, paragraph and tabs are not among them.
inline constexpr std::array<PasteSpecialKind, 9> kPasteAllOrder{{
    PasteSpecialKind::Style, PasteSpecialKind::Dashes, PasteSpecialKind::CrossOver, PasteSpecialKind::Brush,
    PasteSpecialKind::GradientFill, PasteSpecialKind::Pattern, PasteSpecialKind::Hatch, PasteSpecialKind::Shadow,
    PasteSpecialKind::Arrows,
}};

// The Paste Special submenu, the Paste Transform and Paste Attributes items.
inline constexpr int kPasteSpecialMenuTag = 311000;
inline constexpr int kPasteTransformMenuTag = 311011;
inline constexpr int kPasteAttributesMenuTag = 311017;

[[nodiscard]] const PasteSpecialKindInfo &pasteSpecialKindInfo(PasteSpecialKind kind);

// The dimension a graphic measures with: a path's annotation that is one, or a measuring
// graphic's own; none for every other graphic. A graphic with one takes Paste Dimension.
[[nodiscard]] CLVDimensionAnnotation *graphicDimensionAnnotation(const CLVGraphic &graphic);

// The text kinds an annotation takes when no annotation object is offered, in order: the
// annotation type, RTFD, RTF, plain text (MIME names).
[[nodiscard]] const QStringList &pasteAnnotationTypesAllowed();

// The attribute read off the clipboard. Annotation and dimension both travel as an annotation
// object: a dimension graphic keeps its dimension there.
using PastedAttributeValue =
    std::variant<std::shared_ptr<const CLVGraphicStyle>, std::shared_ptr<const CLVArrow>,
                 std::shared_ptr<const CLVDashPattern>, std::shared_ptr<const CLVGradientFill>,
                 std::shared_ptr<const CLVPattern>, std::shared_ptr<const CLVShadow>,
                 std::shared_ptr<const CLVCrossOver>, std::shared_ptr<const CLVHatch>,
                 std::shared_ptr<const CLVBrush>, std::shared_ptr<const CLVAnnotation>>;

struct PastedAttribute {
    PasteSpecialKind kind;
    PastedAttributeValue value;
};

// The clipboard's data as Paste Special reads it; the native copy is decoded (into the document,
// whose size checks bound it) once, when a kind first needs it, so Paste All reads it once.
class PasteSpecialSource {
public:
    PasteSpecialSource(const QMimeData &data, CLVDocument *document) : data_(data), document_(document) {}

    // The kind's attribute: its own type, else the first graphic of the native copy. None when
    // neither gives one, when the type does not read as the kind's property list, and for a
    // brush array that holds no brush of the program's (BrushPasteboardData.h).
    [[nodiscard]] std::optional<PastedAttribute> attribute(PasteSpecialKind kind);

private:
    [[nodiscard]] const CLVGraphic *firstCopiedGraphic();

    const QMimeData &data_;
    CLVDocument *document_;
    bool decoded_ = false;
    std::shared_ptr<CLVGraphic> firstCopied_;
};

// The attribute of that kind a graphic carries, as a native copy's first graphic gives it; none
// when it has none or is not a path where the kind asks one.
[[nodiscard]] std::optional<PastedAttribute> attributeOfGraphic(PasteSpecialKind kind, const CLVGraphic &graphic);

// Whether the graphic takes the kind (a dimension: the graphic or one of its connected graphics).
[[nodiscard]] bool graphicAcceptsPasteSpecial(PasteSpecialKind kind, const CLVGraphic &graphic);

} // namespace velloran
