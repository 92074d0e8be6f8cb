#include "ui/details/DetailsPageChoice.h"

#include "model/hosts/DetailsDrawerRoles.h"
#include "model/hosts/GraphicRoles.h"
#include "model/image/CLVImage.h"
#include "model/roles/ImageGraphicRole.h"
#include "model/roles/PathRole.h"
#include "ui/details/DetailsPageRoles.h"

#include <initializer_list>
#include <string_view>

namespace velloran {

namespace {

// Whether the graphic answers the role R, the role its page reads.
using RoleTest = bool (*)(const CLVGraphic &);

template <class R>
bool pageReadsRole(const CLVGraphic &graphic)
{
    return graphic.role<R>() != nullptr;
}

enum class ClassTest { None, Kind, Exactly };

// One page: the role its page reads (none: a page that reads the kind itself, chosen by class);
// among the graphics that answer it, the classes that take the page ("kind" matches the class
// and its subclasses, "exactly" the class alone; none: every graphic answering the role); a role
// whose graphics the row leaves to later rows; the page (none: the path dispatch picks it).
struct PageRow {
    RoleTest role;
    ClassTest test;
    std::initializer_list<std::string_view> classes;
    const char *page;
    RoleTest unlessRole = nullptr;
    bool unlessEditingLabelText = false;
};

bool classMatches(const CLVGraphic &graphic, const PageRow &row)
{
    if (row.test == ClassTest::None)
        return true;
    const QString type = graphic.graphicType();
    for (std::string_view name : row.classes) {
        if (row.test == ClassTest::Kind ? graphic.isKindOfClassNamed(name)
                                        : type == QLatin1String(name.data(), qsizetype(name.size())))
            return true;
    }
    return false;
}

bool rowMatches(const CLVGraphic &graphic, const PageRow &row, bool editingLabelText)
{
    if (row.role && !row.role(graphic))
        return false;
    if (row.unlessRole && row.unlessRole(graphic))
        return false;
    if (row.unlessEditingLabelText && editingLabelText)
        return false;
    return classMatches(graphic, row);
}

// The ordered rows, first match winning. Rectangles exactly before the rectangle family, so that
// squares, circles, ovals and diamonds take their own pages; pivots before interactive groups
// before groups; an orthogonal path, which reads its own corners, is no "Connector" and reaches
// the path pages; a label text shows the ordinary text page while its text is edited.
const PageRow kPageRows[] = {
    {pageReadsRole<HexGridRole>, ClassTest::None, {}, DetailsPageId::kHexGrid},
    {nullptr, ClassTest::Exactly, {"CLVRectangle"}, DetailsPageId::kRect},
    {pageReadsRole<BraceParametersRole>, ClassTest::None, {}, DetailsPageId::kBrace},
    {pageReadsRole<BoundedShapeParametersRole>, ClassTest::None, {}, DetailsPageId::kBoundedShape},
    {nullptr, ClassTest::Kind, {"CLVRoundedRectangle"}, DetailsPageId::kRoundRect},
    {pageReadsRole<ConnectorRole>, ClassTest::None, {}, DetailsPageId::kConnector, pageReadsRole<OrthogonalPathDetailsRole>},
    {nullptr, ClassTest::Exactly, {"CLVPivotInteractive"}, DetailsPageId::kPivot},
    {nullptr, ClassTest::Kind, {"CLVInteractive"}, DetailsPageId::kInteractive},
    {nullptr, ClassTest::Kind, {"CLVGroup"}, DetailsPageId::kGroup},
    {nullptr, ClassTest::Kind, {"CLVRadiusRectangle"}, DetailsPageId::kRadiusRectangle},
    {nullptr, ClassTest::Exactly, {"CLVOval"}, DetailsPageId::kOval},
    {pageReadsRole<CornerShapeRole>, ClassTest::None, {}, DetailsPageId::kCorner},
    {nullptr, ClassTest::Exactly, {"CLVDiamond"}, DetailsPageId::kDiamond},
    {pageReadsRole<PatternTickerRole>, ClassTest::None, {}, "GridTicker"},
    {pageReadsRole<PathRole>, ClassTest::Kind, {"CLVLine"}, nullptr},
    {pageReadsRole<StellateDetailsRole>,
     ClassTest::Exactly,
     {"CLVEquilateralPolygon", "CLVConvexEPoly", "CLVConcaveEPoly", "CLVDualRadiusEPoly", "CLVAltConcaveEPoly",
      "CLVAltConvexEPoly"},
     "EqPly"},
    // A picture that can animate shows its frames on "GIF" (imagePageFor).
    {pageReadsRole<ImageGraphicRole>, ClassTest::None, {}, DetailsPageId::kImage},
    {pageReadsRole<LabelTextDetailsRole>, ClassTest::None, {}, DetailsPageId::kLabelText, nullptr, true},
    {pageReadsRole<TextAreaRole>, ClassTest::None, {}, DetailsPageId::kText},
    {pageReadsRole<WallDetailsRole>, ClassTest::Exactly, {"CLVWallLine"}, DetailsPageId::kWall},
    {pageReadsRole<WallDetailsRole>, ClassTest::Exactly, {"CLVFreeWindow"}, DetailsPageId::kWindow},
    {pageReadsRole<WallDetailsRole>, ClassTest::Exactly, {"CLVFreeBayWindow"}, DetailsPageId::kBayWindow},
    {pageReadsRole<WallDetailsRole>, ClassTest::Exactly, {"CLVFreeDoor"}, DetailsPageId::kDoor},
    {pageReadsRole<StellateDetailsRole>, ClassTest::Exactly, {"CLVStar"}, "Star"},
    {pageReadsRole<CrossStarMethodRole>, ClassTest::Exactly, {"CLVCrossStar"}, "CrossStar"},
    {pageReadsRole<StellateDetailsRole>, ClassTest::Kind, {"CLVStellate"}, "Stellate"},
    {pageReadsRole<MathShapeDetailsRole>, ClassTest::None, {}, "Math"},
    {pageReadsRole<RotatedRectDetailsRole>, ClassTest::None, {}, "RotRect"},
    {pageReadsRole<ArcDetailsRole>, ClassTest::Exactly, {"CLVArc"}, "Arc"},
    {pageReadsRole<ArcDetailsRole>, ClassTest::Exactly, {"CLVPie"}, "Pie"},
    {pageReadsRole<SpiralDetailsRole>, ClassTest::None, {}, "Spiral"},
    {nullptr, ClassTest::Exactly, {"CLVCircle"}, DetailsPageId::kCircle},
    {pageReadsRole<ModifiedCircleDetailsRole>, ClassTest::Exactly, {"CLVCogCircle", "CLVKeyCircle"}, "Cog"},
    {pageReadsRole<ModifiedCircleDetailsRole>, ClassTest::Exactly, {"CLVFlatCircle", "CLVDoubleFlatCircle"}, "FlatCircle"},
    {pageReadsRole<GridRectangleRole>, ClassTest::None, {}, DetailsPageId::kGridRect},
    {nullptr, ClassTest::Exactly, {"CLVSquare"}, DetailsPageId::kSquare},
    {pageReadsRole<PathRole>, ClassTest::None, {}, nullptr},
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
