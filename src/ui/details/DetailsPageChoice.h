// Which page of the details drawer shows a graphic: one ordered table, first match wins, each row
// naming the role its page reads and writes through (graphic.role<R>()), so a kind that answers
// no page's role never matches. Where kinds share a role (walls, radial shapes, arcs, modified
// circles) or a page still reads the kind itself (rectangles, groups), the row adds a test by
// registered class name: "kind" matches the class and its subclasses, "exactly" the class alone.
// The order matters: an exact rectangle test first so that squares, circles, ovals and diamonds
// take their own pages; pivots before interactive groups before groups; orthogonal paths, which
// read their own corners, are no "Connector" and reach the path pages.
#pragma once

#include <QString>

namespace velloran {

class CLVGraphic;

// Page identifiers of the drawer's page stack.
namespace DetailsPageId {
inline constexpr char kNone[] = "None";
inline constexpr char kRect[] = "Rect";
inline constexpr char kOval[] = "Oval";
inline constexpr char kCircle[] = "Circle";
inline constexpr char kSquare[] = "Square";
inline constexpr char kRoundRect[] = "RoundRect";
inline constexpr char kRadiusRectangle[] = "RadiusRectangle";
inline constexpr char kDiamond[] = "Diamond";
inline constexpr char kGroup[] = "Group";
inline constexpr char kInteractive[] = "Interactive";
inline constexpr char kPivot[] = "Pivot";
inline constexpr char kConnector[] = "Connector";
inline constexpr char kBoundedShape[] = "BoundedShape";
inline constexpr char kBrace[] = "Brace";
inline constexpr char kHexGrid[] = "HexGrid";
inline constexpr char kGridRect[] = "GridRect";
inline constexpr char kCorner[] = "Corner";
inline constexpr char kText[] = "Text";
inline constexpr char kLabelText[] = "LabelText";
inline constexpr char kWall[] = "Wall";
inline constexpr char kWindow[] = "Window";
inline constexpr char kBayWindow[] = "BayWindow";
inline constexpr char kDoor[] = "Door";
inline constexpr char kImage[] = "Image";
inline constexpr char kGIF[] = "GIF";
} // namespace DetailsPageId

// The choice for one graphic: a page identifier, the path pages (whose page the path dispatch
// picks by class), or nothing (the page shown stays).
struct DetailsPageChoice {
    enum class Route { Page, PathDispatch, Unchanged };
    Route route = Route::Unchanged;
    QString page;
    [[nodiscard]] bool operator==(const DetailsPageChoice &) const = default;
};

// `editingLabelText`: the canvas is editing this graphic's text (a label text then shows the
// ordinary text page).
[[nodiscard]] DetailsPageChoice detailsPageChoiceForGraphic(const CLVGraphic &graphic, bool editingLabelText);

} // namespace velloran
