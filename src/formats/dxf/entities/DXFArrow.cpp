/*
 * Builds one arrow out of up to two block names. The constructor copies the user's default arrow,
 * loads the first name into it and then settles the second by the simplest case that fits: the
 * same name, no head, a first end without a head, or a second arrow built apart and blended in.
 * Both loaders change the arrow they are given and answer whether the name was found. The mark
 * onArrowShape ties the steps together: the loaders set it on for a custom shape and off for a
 * table form, and blendArrows reads it to choose how two looks can share one arrow.
 */
#include "formats/dxf/entities/DXFArrow.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "model/hosts/NamedArrowShapes.h"
#include "model/path/ArrowDecorations.h"

#include <array>
#include <cmath>

namespace velloran {

namespace {

constexpr char kNoArrowName[] = "_None";

enum class HeadLine : std::uint8_t { RoundJoin, ButtCap };

// One row is applied as a whole, so line width and fill colour are set even where the head does
// not stroke or fill. _Closed, for instance, gets a white fill colour with its fill switched off.
struct StandardArrowRow {
    const char *name;
    std::int32_t form;
    double size; // 0: kept
    double pitch; // 0: kept
    bool fills;
    bool strokes;
    double lineWidth;
    // Chooses which one of join and cap is set; the other stays as the arrow's style had it.
    HeadLine line;
    bool whiteFill;
    // Half of the size in force after the row's own size is applied: _BoxBlank sets 12 and so gets
    // an offset of 6, while _BoxFilled keeps the incoming size and takes half of that.
    bool offsetHalfSize;
};

// The standard arrow blocks. Every head draws a black line; the blank forms fill white.
constexpr std::array<StandardArrowRow, 18> kStandardArrows{{
    {"_ClosedBlank", kArrowFormOpen, 0, 0, true, true, 0.6, HeadLine::RoundJoin, true, false},
    {"_Closed", kArrowFormOpen, 0, 0, false, true, 0.6, HeadLine::RoundJoin, true, false},
    {"_dot", kArrowFormDot, 0, 0, true, false, 0.6, HeadLine::RoundJoin, false, false},
    {"_BoxFilled", kArrowFormBox, 0, 0, true, false, 0.6, HeadLine::RoundJoin, false, true},
    {"_DatumFilled", kArrowFormDatum, 0, 0, true, false, 0.6, HeadLine::RoundJoin, false, false},
    {"_DotSmall", kArrowFormDot, 5, 0, true, false, 0.6, HeadLine::RoundJoin, false, false},
    {"_Small", kArrowFormDot, 5, 0, false, true, 0.6, HeadLine::RoundJoin, false, false},
    {"_DotBlank", kArrowFormDot, 12, 0, false, true, 0.6, HeadLine::RoundJoin, false, false},
    {"_BoxBlank", kArrowFormOpenBox, 12, 0, false, true, 0.6, HeadLine::RoundJoin, false, true},
    {"_DatumBlank", kArrowFormOpenDatum, 12, 0, false, true, 0.6, HeadLine::RoundJoin, false, false},
    {"_ArchTick", kArrowFormSlash, 6.6, 135, false, true, 2.75, HeadLine::ButtCap, false, false},
    {"_Oblique", kArrowFormSlash, 8, 135, false, true, 0.5, HeadLine::ButtCap, false, false},
    {"_Integral", kArrowFormIntegral, 8, 135, false, true, 0.5, HeadLine::ButtCap, false, false},
    {"_Open", kArrowFormLine, 12, 170, false, true, 0.8, HeadLine::ButtCap, false, false},
    {"_Open30", kArrowFormLine, 12, 150, false, true, 0.8, HeadLine::ButtCap, false, false},
    {"_Open90", kArrowFormLine, 12, 135, false, true, 0.8, HeadLine::ButtCap, false, false},
    {"_Origin", kArrowFormOpenDot, 12, 0, true, true, 0.8, HeadLine::ButtCap, true, false},
    {"_Origin2", kArrowFormOrigin, 12, 0, true, true, 0.6, HeadLine::ButtCap, true, false},
}};

CLVMutableArrow arrowForNewItems()
{
    CLVMutableArrow arrow(*userDefaultArrow());
    arrow.setArrowAtFrontEnd(true);
    arrow.setArrowAtBackEnd(true);
    arrow.setArrowForEachSegment(false);
    return arrow;
}

// The custom lookup leaves the arrow untouched when it fails, so the table starts from the same
// arrow the caller passed.
bool loadNamedArrow(CLVMutableArrow &arrow, const QString &name)
{
    return DXFArrow::loadCustomCLVArrow(arrow, name) || DXFArrow::loadStandardCLVArrow(arrow, name);
}

} // namespace

DXFArrow::DXFArrow(const std::optional<QString> &firstName, const std::optional<QString> &secondName, double arrowSize,
                   ArrowDecorations &heads)
{
    CLVMutableArrow first = arrowForNewItems();
    // The size goes in before the names are loaded, so a table row with a size of its own, such as
    // 12 for _Open, replaces it.
    if (std::abs(arrowSize) > 0.1)
        first.setArrowSize(arrowSize);
    // A name that is not given counts as loaded; false is left for a given name that was not found
    // or not reached.
    firstLoaded_ = !firstName;
    secondLoaded_ = !secondName;
    if (firstName) {
        firstLoaded_ = loadNamedArrow(first, *firstName);
        if (!firstLoaded_) {
            // With an unknown first name the second is not tried, and the arrow keeps the default
            // look.
            arrow_ = first.arrow();
            return;
        }
    }
    if (!secondLoaded_) {
        const QString &second = *secondName;
        // Loading the first name has already dressed both ends, so an equal second name needs no
        // work.
        if (firstName && second == *firstName) {
            secondLoaded_ = true;
        } else if (second == QLatin1String(kNoArrowName)) {
            first.setArrowAtBackEnd(false);
            secondLoaded_ = true;
        } else if (firstName && *firstName == QLatin1String(kNoArrowName)) {
            secondLoaded_ = loadNamedArrow(first, second);
            if (secondLoaded_) {
                // Set after the load, because a custom shape switches the front end on while the
                // earlier _None has left the back end off.
                first.setArrowAtFrontEnd(false);
                first.setArrowAtBackEnd(true);
            }
        } else {
            // Loaded into an arrow of its own, since loading into the first would overwrite the
            // form and style of the front head.
            CLVMutableArrow other = arrowForNewItems();
            secondLoaded_ = loadNamedArrow(other, second);
            if (secondLoaded_)
                blendArrows(first, other, heads);
        }
    }
    arrow_ = first.arrow();
}

bool DXFArrow::loadCustomCLVArrow(CLVMutableArrow &arrow, const QString &name)
{
    const NamedArrowShapes *source = DXFGraphicBuild::current().namedArrowShapes();
    if (!source)
        return false;
    for (const CLVArrowShape &shape : source->currentArrowShapes()) {
        // The first shape with this exact name wins, case included.
        if (shape.arrowShapeName() != name)
            continue;
        CLVArrowShape copy = shape;
        copy.setArrowShapePath(shape.arrowShapePath());
        copy.setOnArrowShape(true);
        arrow.setStartArrowShape(copy);
        arrow.setEndArrowShape(copy);
        arrow.setArrowAtFrontEnd(true);
        return true;
    }
    return false;
}

bool DXFArrow::loadStandardCLVArrow(CLVMutableArrow &arrow, const QString &name)
{
    std::optional<CLVArrowShape> start = arrow.startArrowShape();
    std::optional<CLVArrowShape> end = arrow.endArrowShape();
    CLVMutableGraphicStyle style(*arrow.arrowGraphicStyle());
    bool loaded = false;
    if (name.compare(QLatin1String(kNoArrowName), Qt::CaseInsensitive) == 0) {
        arrow.setArrowAtFrontEnd(false);
        arrow.setArrowAtBackEnd(false);
        arrow.setArrowForEachSegment(false);
        loaded = true;
    } else {
        for (const StandardArrowRow &row : kStandardArrows) {
            if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) != 0)
                continue;
            arrow.setArrowForm(row.form);
            // A shape left marked from the default arrow would make blendArrows take this table
            // head for a custom one.
            if (start)
                start->setOnArrowShape(false);
            if (end)
                end->setOnArrowShape(false);
            arrow.setUseCurveFillAndStrokeColor(false);
            if (row.size > 0)
                arrow.setArrowSize(row.size);
            if (row.pitch > 0)
                arrow.setArrowPitchInDegrees(row.pitch);
            style.setDrawsFill(row.fills);
            style.setDrawsLine(row.strokes);
            style.setLineWidth(row.lineWidth);
            if (row.line == HeadLine::RoundJoin)
                style.setLineJoinStyle(LineJoin::Round);
            else
                style.setLineCapStyle(LineCap::Butt);
            style.setFillColor(row.whiteFill ? Color::gray(1) : Color::gray(0));
            style.setLineColor(Color::gray(0));
            // Must follow the size above, which it reads.
            if (row.offsetHalfSize)
                arrow.setArrowOffset(arrow.arrowSize() / 2);
            loaded = true;
            break;
        }
    }
    // The style was edited as a copy and reaches the arrow only here; for an unknown name it goes
    // back unchanged.
    arrow.setArrowGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    if (start)
        arrow.setStartArrowShape(start);
    if (end)
        arrow.setEndArrowShape(end);
    return loaded;
}

// The order of the cases matters: a custom second shape can be copied straight over, whatever the
// first arrow is.
void DXFArrow::blendArrows(CLVMutableArrow &first, const CLVMutableArrow &second, ArrowDecorations &heads)
{
    if (second.endArrowShape() && second.endArrowShape()->onArrowShape()) {
        CLVArrowShape shape = *second.endArrowShape();
        shape.setOnArrowShape(true);
        first.setEndArrowShape(shape);
        first.setArrowAtBackEnd(true);
        return;
    }
    // The front end is drawn by its own shape here, which leaves the arrow's single form free for
    // the back end. Only the form is taken over; size, pitch and style stay those of the first
    // arrow.
    if (first.startArrowShape() && first.startArrowShape()->onArrowShape()) {
        if (std::optional<CLVArrowShape> own = first.endArrowShape()) {
            own->setOnArrowShape(false);
            first.setEndArrowShape(own);
        }
        first.setArrowForm(second.arrowForm());
        return;
    }
    // Two standard heads: the second head's outline becomes the back end's shape. Without heads
    // drawn there is no outline, and the first head stays alone.
    const std::optional<BezierPath> head =
        heads.arrowHeadOutline(second, Point{0, 0}, 0, ArrowPosition::Standard, 1);
    if (!head || head->isEmpty())
        return;
    CLVArrowShape shape(*head, QString(), false);
    shape.setAndCheckReferenceVector(shape.referenceVector());
    shape.setOnArrowShape(true);
    first.setEndArrowShape(shape);
}

} // namespace velloran
