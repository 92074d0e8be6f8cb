#include "ui/details/DetailsPageChoice.h"

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GestureParameterRoles.h"
#include "model/group/CLVGroup.h"
#include "model/group/InteractiveModeRole.h"
#include "model/hosts/DetailsDrawerRoles.h"
#include "model/hosts/GraphicRoles.h"
#include "model/image/CLVImage.h"
#include "model/line/LineRole.h"
#include "model/roles/ImageGraphicRole.h"
#include "model/roles/PathRole.h"
#include "ui/details/DetailsPageRoles.h"

#include <cstring>

namespace velloran {

namespace {

// Whether the graphic answers the role R, the role its page reads.
using RoleTest = bool (*)(const CLVGraphic &);

template <class R>
bool pageReadsRole(const CLVGraphic &graphic)
{
    return graphic.role<R>() != nullptr;
}

// Every group kind, the interactive ones aside (their rows come first).
bool pageIsGroup(const CLVGraphic &graphic)
{
    return CLVGroup::asGroup(&graphic) != nullptr;
}

// One page: the role its page reads (none: any graphic); whether it takes only the graphics whose
// kind names the row's page in its registration (CLVGraphicClass::detailsPage), or every graphic
// answering the role; a role whose graphics the row leaves to later rows; the page (none: the
// path dispatch picks it).
struct PageRow {
    RoleTest role;
    bool namedByKind;
    const char *page;
    RoleTest unlessRole = nullptr;
    bool unlessEditingLabelText = false;
};

bool kindNamesPage(const CLVGraphic &graphic, const char *page)
{
    const char *named = graphic.graphicClass().namedDetailsPage();
    return named && page && std::strcmp(named, page) == 0;
}

bool rowMatches(const CLVGraphic &graphic, const PageRow &row, bool editingLabelText)
{
    if (row.role && !row.role(graphic))
        return false;
    if (row.unlessRole && row.unlessRole(graphic))
        return false;
    if (row.unlessEditingLabelText && editingLabelText)
        return false;
    return !row.namedByKind || kindNamesPage(graphic, row.page);
}

constexpr bool kNamed = true;
constexpr bool kByRole = false;

// The ordered rows, first match winning. Rectangles (the class alone) before the rectangle
// family, so that squares, circles, ovals and diamonds take their own pages; pivots before
// interactive groups before groups; an orthogonal path, which reads its own corners, is no
// "Connector" and reaches the path pages; a label text shows the ordinary text page while its
// text is edited.
const PageRow kPageRows[] = {
    {pageReadsRole<HexGridRole>, kByRole, DetailsPageId::kHexGrid},
    {nullptr, kNamed, DetailsPageId::kRect},
    {pageReadsRole<BraceParametersRole>, kByRole, DetailsPageId::kBrace},
    {pageReadsRole<BoundedShapeParametersRole>, kByRole, DetailsPageId::kBoundedShape},
    {nullptr, kNamed, DetailsPageId::kRoundRect},
    {pageReadsRole<ConnectorRole>, kByRole, DetailsPageId::kConnector, pageReadsRole<OrthogonalPathDetailsRole>},
    {pageReadsRole<PivotAngleRole>, kByRole, DetailsPageId::kPivot},
    {pageReadsRole<InteractiveModeRole>, kByRole, DetailsPageId::kInteractive},
    {pageIsGroup, kByRole, DetailsPageId::kGroup},
    {nullptr, kNamed, DetailsPageId::kRadiusRectangle},
    {nullptr, kNamed, DetailsPageId::kOval},
    {pageReadsRole<CornerShapeRole>, kByRole, DetailsPageId::kCorner},
    {nullptr, kNamed, DetailsPageId::kDiamond},
    {pageReadsRole<PatternTickerRole>, kByRole, "GridTicker"},
    {pageReadsRole<LineRole>, kByRole, nullptr},
    {pageReadsRole<StellateDetailsRole>, kNamed, "EqPly"},
    // A picture that can animate shows its frames on "GIF" (imagePageFor).
    {pageReadsRole<ImageGraphicRole>, kByRole, DetailsPageId::kImage},
    {pageReadsRole<LabelTextDetailsRole>, kByRole, DetailsPageId::kLabelText, nullptr, true},
    {pageReadsRole<TextAreaRole>, kByRole, DetailsPageId::kText},
    {pageReadsRole<WallDetailsRole>, kNamed, DetailsPageId::kWall},
    {pageReadsRole<WallDetailsRole>, kNamed, DetailsPageId::kWindow},
    {pageReadsRole<WallDetailsRole>, kNamed, DetailsPageId::kBayWindow},
    {pageReadsRole<WallDetailsRole>, kNamed, DetailsPageId::kDoor},
    {pageReadsRole<StellateDetailsRole>, kNamed, "Star"},
    {pageReadsRole<CrossStarMethodRole>, kNamed, "CrossStar"},
    {pageReadsRole<StellateDetailsRole>, kNamed, "Stellate"},
    {pageReadsRole<MathShapeDetailsRole>, kByRole, "Math"},
    {pageReadsRole<RotatedRectDetailsRole>, kByRole, "RotRect"},
    {pageReadsRole<ArcDetailsRole>, kNamed, "Arc"},
    {pageReadsRole<ArcDetailsRole>, kNamed, "Pie"},
    {pageReadsRole<SpiralDetailsRole>, kByRole, "Spiral"},
    {nullptr, kNamed, DetailsPageId::kCircle},
    {pageReadsRole<ModifiedCircleDetailsRole>, kNamed, "Cog"},
    {pageReadsRole<ModifiedCircleDetailsRole>, kNamed, "FlatCircle"},
    {pageReadsRole<GridRectangleRole>, kByRole, DetailsPageId::kGridRect},
    {nullptr, kNamed, DetailsPageId::kSquare},
    {pageReadsRole<PathRole>, kByRole, nullptr},
};

DetailsPageChoice choiceOfRow(const CLVGraphic &graphic, const PageRow &row)
{
    if (!row.page)
        return {DetailsPageChoice::Route::PathDispatch, {}};
    if (row.page == DetailsPageId::kImage) {
        const CLVImage *image = imageGraphicOf(&graphic);
        if (image && image->acceptsAnimate())
            return {DetailsPageChoice::Route::Page, QString::fromLatin1(DetailsPageId::kGIF)};
    }
    return {DetailsPageChoice::Route::Page, QString::fromLatin1(row.page)};
}

} // namespace

DetailsPageChoice detailsPageChoiceForGraphic(const CLVGraphic &graphic, bool editingLabelText)
{
    for (const PageRow &row : kPageRows) {
        if (rowMatches(graphic, row, editingLabelText))
            return choiceOfRow(graphic, row);
    }
    return {};
}

} // namespace velloran
