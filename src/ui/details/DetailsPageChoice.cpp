#include "ui/details/DetailsPageChoice.h"

#include "model/image/CLVImage.h"
#include "model/graphic/CLVGraphic.h"

#include <initializer_list>
#include <string_view>

namespace velloran {

namespace {

enum class ClassTest { Kind, Exactly };

struct PageRow {
    ClassTest test;
    std::initializer_list<std::string_view> classes;
    const char *page; // none: the path dispatch picks the page
};

bool rowMatches(const CLVGraphic &graphic, const PageRow &row)
{
    const QString type = graphic.graphicType();
    for (std::string_view name : row.classes) {
        if (row.test == ClassTest::Kind ? graphic.isKindOfClassNamed(name)
                                        : type == QLatin1String(name.data(), qsizetype(name.size())))
            return true;
    }
    return false;
}

// The ordered rows, after the three that need more than a class test (connectors, label texts).
// Rows 1-5 come before the connector row, the rest after it.
const PageRow kRowsBeforeConnector[] = {
    {ClassTest::Kind, {"CLVHexGrid"}, DetailsPageId::kHexGrid},
    {ClassTest::Exactly, {"CLVRectangle"}, DetailsPageId::kRect},
    {ClassTest::Kind, {"CLVBrace"}, DetailsPageId::kBrace},
    {ClassTest::Kind, {"CLVRectGraphic"}, DetailsPageId::kBoundedShape},
    {ClassTest::Kind, {"CLVRoundedRectangle"}, DetailsPageId::kRoundRect},
};

const PageRow kRowsBeforeLabelText[] = {
    {ClassTest::Exactly, {"CLVPivotInteractive"}, DetailsPageId::kPivot},
    {ClassTest::Kind, {"CLVInteractive"}, DetailsPageId::kInteractive},
    {ClassTest::Kind, {"CLVGroup"}, DetailsPageId::kGroup},
    {ClassTest::Kind, {"CLVRadiusRectangle"}, DetailsPageId::kRadiusRectangle},
    {ClassTest::Exactly, {"CLVOval"}, DetailsPageId::kOval},
    {ClassTest::Exactly, {"CLVCorner"}, DetailsPageId::kCorner},
    {ClassTest::Exactly, {"CLVDiamond"}, DetailsPageId::kDiamond},
    {ClassTest::Kind, {"CLVPatternTicker"}, "GridTicker"},
    {ClassTest::Kind, {"CLVLine"}, nullptr},
    {ClassTest::Exactly,
     {"CLVEquilateralPolygon", "CLVConvexEPoly", "CLVConcaveEPoly", "CLVDualRadiusEPoly", "CLVAltConcaveEPoly",
      "CLVAltConvexEPoly"},
     "EqPly"},
};

const PageRow kRowsAfterLabelText[] = {
    {ClassTest::Kind, {"CLVTextArea"}, DetailsPageId::kText},
    {ClassTest::Exactly, {"CLVWallLine"}, DetailsPageId::kWall},
    {ClassTest::Exactly, {"CLVFreeWindow"}, DetailsPageId::kWindow},
    {ClassTest::Exactly, {"CLVFreeBayWindow"}, DetailsPageId::kBayWindow},
    {ClassTest::Exactly, {"CLVFreeDoor"}, DetailsPageId::kDoor},
    {ClassTest::Exactly, {"CLVStar"}, "Star"},
    {ClassTest::Exactly, {"CLVCrossStar"}, "CrossStar"},
    {ClassTest::Kind, {"CLVStellate"}, "Stellate"},
    {ClassTest::Kind, {"CLVMathRotRect"}, "Math"},
    {ClassTest::Kind, {"CLVRotatedRect"}, "RotRect"},
    {ClassTest::Exactly, {"CLVArc"}, "Arc"},
    {ClassTest::Exactly, {"CLVPie"}, "Pie"},
    {ClassTest::Exactly, {"CLVSpiral"}, "Spiral"},
    {ClassTest::Exactly, {"CLVCircle"}, DetailsPageId::kCircle},
    {ClassTest::Exactly, {"CLVCogCircle", "CLVKeyCircle"}, "Cog"},
    {ClassTest::Exactly, {"CLVFlatCircle", "CLVDoubleFlatCircle"}, "FlatCircle"},
    {ClassTest::Kind, {"CLVGridRect"}, DetailsPageId::kGridRect},
    {ClassTest::Exactly, {"CLVSquare"}, DetailsPageId::kSquare},
    {ClassTest::Kind, {"CLVBezier"}, nullptr},
};

DetailsPageChoice choiceOfRow(const PageRow &row)
{
    if (!row.page)
        return {DetailsPageChoice::Route::PathDispatch, {}};
    return {DetailsPageChoice::Route::Page, QString::fromLatin1(row.page)};
}

template <std::size_t N>
const PageRow *firstMatch(const CLVGraphic &graphic, const PageRow (&rows)[N])
{
    for (const PageRow &row : rows) {
        if (rowMatches(graphic, row))
            return &row;
    }
    return nullptr;
}

} // namespace

DetailsPageChoice detailsPageChoiceForGraphic(const CLVGraphic &graphic, bool editingLabelText)
{
    if (const PageRow *row = firstMatch(graphic, kRowsBeforeConnector))
        return choiceOfRow(*row);
    if (graphic.isKindOfClassNamed("CLVConnector") && !graphic.isKindOfClassNamed("CLVOrthogonalPath"))
        return {DetailsPageChoice::Route::Page, QString::fromLatin1(DetailsPageId::kConnector)};
    if (const PageRow *row = firstMatch(graphic, kRowsBeforeLabelText))
        return choiceOfRow(*row);
    // A picture that can animate shows its frames on "GIF".
    if (graphic.isKindOfClassNamed("CLVImage")) {
        const auto *image = dynamic_cast<const CLVImage *>(&graphic);
        const bool animates = image && image->acceptsAnimate();
        return {DetailsPageChoice::Route::Page, QString::fromLatin1(animates ? DetailsPageId::kGIF : DetailsPageId::kImage)};
    }
    if (graphic.isKindOfClassNamed("CLVLabelText") && !editingLabelText)
        return {DetailsPageChoice::Route::Page, QString::fromLatin1(DetailsPageId::kLabelText)};
    if (const PageRow *row = firstMatch(graphic, kRowsAfterLabelText))
        return choiceOfRow(*row);
    return {};
}

} // namespace velloran
