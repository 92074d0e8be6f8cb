// The operator table of the PDF capture, row by row over small content streams: path
// construction (the corner order of "re", "v" after "h", lines and curves without a current
// point), painting that clears the path, "W" at once, the state stack (an unmatched "Q" keeps the
// page's state; saves past the cap are counted and given back), "cm" and "w", caps and joins,
// the device colours with their spaces and fallbacks, forms drawn in place and shadings of types
// the capture does not paint, and unknown operators skipped with their operands.
#include "PdfCaptureTestScanner.h"

#include "formats/pdf/PdfColorSpaces.h"
#include "formats/pdf/PdfTextMeasure.h"

#include "model/group/CLVCrop.h"
#include "model/path/CLVBezier.h"

#include <gtest/gtest.h>

#include <functional>

namespace velloran {
namespace {

using test::CaptureRig;

// A graphic that was not captured, or that has no path, gives an empty path, so a check fails on
// its values instead of reading past the list.
BezierPath capturedPath(CaptureRig &rig, std::size_t index = 0)
{
    if (rig.graphics().size() <= index)
        return {};
    return rig.graphics()[index]->bezPath().value_or(BezierPath());
}

// The point (-999, -999) stands for an element or point that is not there; no row expects it, so a
// missing one cannot pass for a match. For a curve, points 0 and 1 are the controls and point 2 is
// the end.
Point elementPoint(const BezierPath &path, Index element, int point = 0)
{
    if (element >= path.elementCount())
        return {-999, -999};
    const auto points = path.elementPoints(element);
    return std::size_t(point) < points.size() ? points[std::size_t(point)] : Point{-999, -999};
}

const CLVGraphicStyle &capturedStyle(CaptureRig &rig, std::size_t index = 0)
{
    // Static because the function answers a reference: a local default would be gone by the time
    // the caller reads it.
    static const CLVGraphicStyle none;
    if (rig.graphics().size() <= index || !rig.graphics()[index]->graphicStyle())
        return none;
    return *rig.graphics()[index]->graphicStyle();
}

struct OperatorRow {
    const char *name;
    QByteArray content;
    // Answers nothing, as gtest's ASSERT macros need in the function that holds them. A failed
    // ASSERT leaves only this check, and the rows after it still run.
    std::function<void(CaptureRig &)> check;
};

TEST(PdfOperatorTable, pathConstructionAndPainting)
{
    const std::vector<OperatorRow> rows = {
        {"re starts at (x, y) and runs w across, then up by h, as the format gives its corners", "10 20 30 40 re f",
         [](CaptureRig &r) {
             // The corners are (10, 20), then 10 + 30 = 40 across, then 20 + 40 = 60 up, then back
             // to x = 10. Elements 0 to 3 hold them and element 4 is the close, hence at least
             // five.
             const BezierPath path = capturedPath(r);
             ASSERT_GE(path.elementCount(), 5);
             EXPECT_EQ(elementPoint(path, 0), (Point{10, 20}));
             EXPECT_EQ(elementPoint(path, 1), (Point{40, 20}));
             EXPECT_EQ(elementPoint(path, 2), (Point{40, 60}));
             EXPECT_EQ(elementPoint(path, 3), (Point{10, 60}));
             EXPECT_EQ(path.elementAt(4), PathElement::ClosePath);
         }},
        {"v right after h takes the zero point as its first control", "10 10 m 20 10 l 20 20 l h 5 5 6 6 v S",
         [](CaptureRig &r) {
             // The last element is the curve itself. Its first control is neither the subpath's
             // start (10, 10) nor the last line's end (20, 20), since the close before it carries
             // no point.
             const BezierPath path = capturedPath(r);
             const Index last = path.elementCount() - 1;
             ASSERT_EQ(path.elementAt(last), PathElement::CurveTo);
             EXPECT_EQ(elementPoint(path, last, 0), (Point{0, 0}));
             EXPECT_EQ(elementPoint(path, last, 1), (Point{5, 5}));
             EXPECT_EQ(elementPoint(path, last, 2), (Point{6, 6}));
         }},
        {"v after a move takes the move's point", "10 10 m 20 20 l h 30 30 m 5 5 6 6 v S",
         [](CaptureRig &r) {
             // Here the element before the curve is a move, which has a point to give: (30, 30).
             const BezierPath path = capturedPath(r);
             EXPECT_EQ(elementPoint(path, path.elementCount() - 1, 0), (Point{30, 30}));
         }},
        {"y takes its end as the second control", "0 0 m 1 2 3 4 y S",
         [](CaptureRig &r) {
             // Element 0 is the move. The curve's operands 1 2 3 4 give the first control (1, 2),
             // and (3, 4) serves as both second control and end.
             const BezierPath path = capturedPath(r);
             EXPECT_EQ(elementPoint(path, 1, 0), (Point{1, 2}));
             EXPECT_EQ(elementPoint(path, 1, 1), (Point{3, 4}));
         }},
        {"v and y on an empty path add nothing", "5 5 6 6 v 1 1 2 2 y S", [](CaptureRig &r) { EXPECT_TRUE(r.graphics().empty()); }},
        {"l without a current point starts a subpath at its end", "5 6 l 10 10 l S",
         [](CaptureRig &r) {
             // Two elements, not three: the first "l" becomes the move to (5, 6) and adds no line,
             // and the second is the only line.
             const BezierPath path = capturedPath(r);
             ASSERT_EQ(path.elementCount(), 2);
             EXPECT_EQ(path.elementAt(0), PathElement::MoveTo);
             EXPECT_EQ(elementPoint(path, 0), (Point{5, 6}));
         }},
        {"c without a current point starts a subpath at its end", "1 1 2 2 3 4 c 9 9 l S",
         [](CaptureRig &r) { EXPECT_EQ(elementPoint(capturedPath(r), 0), (Point{3, 4})); }},
        {"painting clears the path", "0 0 5 5 re f S", [](CaptureRig &r) { EXPECT_EQ(r.graphics().size(), 1u); }},
        {"n paints nothing and clears", "0 0 5 5 re n S", [](CaptureRig &r) { EXPECT_TRUE(r.graphics().empty()); }},
        {"B fills then strokes", "0 0 5 5 re B",
         [](CaptureRig &r) {
             // One "B" gives two graphics, the fill first so that the stroke lies over it. The
             // count is asserted because capturedStyle would answer a default style for a missing
             // graphic.
             ASSERT_EQ(r.graphics().size(), 2u);
             EXPECT_TRUE(capturedStyle(r, 0).drawsFill());
             EXPECT_FALSE(capturedStyle(r, 0).drawsLine());
             EXPECT_TRUE(capturedStyle(r, 1).drawsLine());
         }},
        {"f* fills even-odd", "0 0 5 5 re f*", [](CaptureRig &r) { EXPECT_EQ(capturedStyle(r).clvWindingRule(), WindingRule::EvenOdd); }},
        {"b closes, fills and strokes", "0 0 m 5 0 l 5 5 l b",
         [](CaptureRig &r) {
             // Graphic 1 is the stroke. After the move and two lines, elements 0 to 2, the close
             // that "b" adds is element 3.
             ASSERT_EQ(r.graphics().size(), 2u);
             EXPECT_EQ(capturedPath(r, 1).elementAt(3), PathElement::ClosePath);
         }},
        {"s closes and strokes", "0 0 m 5 0 l 5 5 l s",
         [](CaptureRig &r) { EXPECT_EQ(capturedPath(r).elementAt(3), PathElement::ClosePath); }},
        {"W clips at once: the next fill is cropped", "0 0 5 5 re W n 2 2 10 10 re f",
         [](CaptureRig &r) {
             // The rectangle runs from 2 to 12 on both axes and the clip from 0 to 5, so the
             // bounds may not pass 5. The "n" clears the path but leaves the clip in force.
             ASSERT_EQ(r.graphics().size(), 1u);
             const Rect bounds = r.graphics()[0]->hiddenBounds();
             EXPECT_LE(bounds.maxX(), 5.0 + 1e-9);
             EXPECT_LE(bounds.maxY(), 5.0 + 1e-9);
         }},
        {"an unknown operator is skipped with its operands", "1 2 3 frob 0 0 5 5 re f",
         [](CaptureRig &r) { EXPECT_EQ(elementPoint(capturedPath(r), 0), (Point{0, 0})); }},
        {"an operator with too few operands does nothing", "1 2 3 re f", [](CaptureRig &r) { EXPECT_TRUE(r.graphics().empty()); }},
    };
    for (const OperatorRow &row : rows) {
        SCOPED_TRACE(row.name);
        // A new rig for each row, so no path, clip or state passes from one row to the next.
        CaptureRig rig;
        rig.run(row.content);
        row.check(rig);
    }
}

TEST(PdfOperatorTable, graphicsStateAndColours)
{
    // These read the state as it stands when the content ends. The width in it is already scaled:
    // "3 w" followed by a "cm" of 2 reads 6, while "0 w" reads 1 under the same scale. The checks
    // hold these helpers by reference, so the rows must be run inside this function.
    const auto width = [](CaptureRig &r) { return r.state().graphicStyleCaptureState().lineWidth(); };
    const auto lineColor = [](CaptureRig &r) { return r.state().graphicStyleCaptureState().lineColor(); };
    const auto fillColor = [](CaptureRig &r) { return r.state().graphicStyleCaptureState().fillColor(); };
    // For "J", integers other than 0 and 1 give the projecting cap, even -1, while the real 1.0 is
    // refused and the butt cap stays. For "j", 7 is taken as a bevel. The colour rows look at the
    // space and the colour apart, because an operator whose operands cannot be read still changes
    // the space.
    const std::vector<OperatorRow> rows = {
        {"cm prepends: the later matrix acts first", "1 0 0 1 10 0 cm 2 0 0 2 0 0 cm 0 0 1 1 re f",
         [](CaptureRig &r) {
             // A point is doubled first and then moved by 10, so the unit square covers x from 10
             // to 12. In the other order it would begin at 20.
             ASSERT_EQ(r.graphics().size(), 1u);
             const Rect bounds = r.graphics()[0]->hiddenBounds();
             EXPECT_DOUBLE_EQ(bounds.minX(), 10);
             EXPECT_DOUBLE_EQ(bounds.size.width, 2);
         }},
        {"cm scales the line width", "3 w 2 0 0 2 0 0 cm", [&](CaptureRig &r) { EXPECT_DOUBLE_EQ(width(r), 6); }},
        {"w 0 is a hairline, a point wide whatever the scale", "2 0 0 2 0 0 cm 0 w",
         [&](CaptureRig &r) { EXPECT_DOUBLE_EQ(width(r), 1); }},
        {"cm with a name operand does nothing", "2 0 0 2 0 /x cm", [](CaptureRig &r) {
             // The matrix is taken whole or not at all: the four readable numbers before the name
             // leave no trace.
             EXPECT_DOUBLE_EQ(r.state().transformCaptureState().m11, 1);
         }},
        {"J 2 projects", "2 J", [](CaptureRig &r) { EXPECT_EQ(r.state().graphicStyleCaptureState().lineCapStyle(), LineCap::Square); }},
        {"J 5 projects", "5 J", [](CaptureRig &r) { EXPECT_EQ(r.state().graphicStyleCaptureState().lineCapStyle(), LineCap::Square); }},
        {"J -1 projects", "-1 J", [](CaptureRig &r) { EXPECT_EQ(r.state().graphicStyleCaptureState().lineCapStyle(), LineCap::Square); }},
        {"J 1 rounds", "1 J", [](CaptureRig &r) { EXPECT_EQ(r.state().graphicStyleCaptureState().lineCapStyle(), LineCap::Round); }},
        {"J with a real is no integer", "1.0 J", [](CaptureRig &r) { EXPECT_EQ(r.state().graphicStyleCaptureState().lineCapStyle(), LineCap::Butt); }},
        {"j 0 1 2", "1 j", [](CaptureRig &r) { EXPECT_EQ(r.state().graphicStyleCaptureState().lineJoinStyle(), LineJoin::Round); }},
        {"j 7 bevels", "7 j", [](CaptureRig &r) { EXPECT_EQ(r.state().graphicStyleCaptureState().lineJoinStyle(), LineJoin::Bevel); }},
        {"M as given", "4.5 M", [](CaptureRig &r) { EXPECT_DOUBLE_EQ(r.state().graphicStyleCaptureState().miterLimit(), 4.5); }},
        {"i is kept", "0.5 i", [](CaptureRig &r) { EXPECT_DOUBLE_EQ(r.state().flatnessTolerance(), 0.5); }},
        {"g without an operand: device grey and a white fill", "g",
         [&](CaptureRig &r) {
             // The fallbacks of the two grey operators differ: a fill without an operand turns
             // white, a line black.
             EXPECT_EQ(r.state().nonStrokeColorSpace(), CLVColorSpace::deviceGray());
             EXPECT_EQ(fillColor(r), Color::gray(1));
         }},
        {"G without an operand: device grey and a black line", "G",
         [&](CaptureRig &r) {
             EXPECT_EQ(r.state().strokeColorSpace(), CLVColorSpace::deviceGray());
             EXPECT_EQ(lineColor(r), Color::gray(0));
         }},
        {"rg sets sRGB and the fill", "0.1 0.2 0.3 rg",
         [&](CaptureRig &r) {
             EXPECT_EQ(r.state().nonStrokeColorSpace(), CLVColorSpace::sRGB());
             EXPECT_EQ(fillColor(r), Color::srgb(0.1, 0.2, 0.3));
         }},
        {"RG unreadable: sRGB and a black line", "/x RG",
         [&](CaptureRig &r) {
             // The space changes to sRGB although the operand is a name; only the colour falls
             // back to black.
             EXPECT_EQ(r.state().strokeColorSpace(), CLVColorSpace::sRGB());
             EXPECT_EQ(lineColor(r), Color::gray(0));
         }},
        {"k sets device CMYK and the fill, black ink shown as it prints", "0 0 0 1 k",
         [&](CaptureRig &r) {
             // Black ink alone is not pure black: 0.1373, 0.1216 and 0.1255 of 255 are 35, 31 and
             // 32.
             EXPECT_EQ(r.state().nonStrokeColorSpace(), pdfDeviceCMYKColorSpace());
             EXPECT_EQ(fillColor(r), Color::srgb(0.1373, 0.1216, 0.1255));
         }},
        {"K unreadable: a black line", "K", [&](CaptureRig &r) { EXPECT_EQ(lineColor(r), Color::gray(0)); }},
        {"CS takes the space's initial colour", "1 0 0 RG /DeviceRGB CS",
         [&](CaptureRig &r) { EXPECT_EQ(lineColor(r), Color::srgb(0, 0, 0)); }},
        {"CS of an unknown name changes nothing", "1 0 0 RG /Nope CS",
         [&](CaptureRig &r) { EXPECT_EQ(lineColor(r), Color::srgb(1, 0, 0)); }},
        {"SC reads in the line space", "/DeviceRGB CS 0 1 0 SC", [&](CaptureRig &r) { EXPECT_EQ(lineColor(r), Color::srgb(0, 1, 0)); }},
    };
    for (const OperatorRow &row : rows) {
        SCOPED_TRACE(row.name);
        CaptureRig rig;
        rig.run(row.content);
        row.check(rig);
    }
}

// A page's own state stays under every "Q": what follows an unmatched one is still flipped.
TEST(PdfOperatorTable, anUnmatchedRestoreKeepsThePageState)
{
    CaptureRig rig;
    auto page = std::make_unique<CLVPDFCaptureState>(PdfCaptureSettings{});
    // This matrix turns y into 100 - y, as for a page 100 high whose axis runs downward.
    page->setTransformCaptureState({1, 0, 0, -1, 0, 100});
    rig.context->pushPageState(std::move(page));
    rig.run("Q Q 0 10 5 5 re f");
    // The two states are the rig's first one and the page's; neither "Q" has removed one.
    EXPECT_EQ(rig.context->stateCount(), 2u);
    ASSERT_EQ(rig.graphics().size(), 1u);
    // The rectangle from y = 10 to 15 lands at 85 to 90. Had a "Q" dropped the page's state, it
    // would begin at 10.
    EXPECT_DOUBLE_EQ(rig.graphics()[0]->hiddenBounds().minY(), 85);
}

// Ten thousand saves push no more than the cap; their restores take the count back first, so the
// states pushed before them come back in order.
TEST(PdfOperatorTable, savesPastTheCapAreCountedAndGivenBack)
{
    CaptureRig rig;
    // The first "q" keeps the width 2, and the loop's saves start from the width 3. That "q" takes
    // one place under the cap, so the loop pushes one state fewer than the cap and the rest are
    // only counted. The "5 w" then changes the topmost state.
    QByteArray content = "2 w q 3 w ";
    for (int i = 0; i < 10000; ++i)
        content += "q ";
    content += "5 w ";
    for (int i = 0; i < 10000; ++i)
        content += "Q ";
    rig.run(content);
    // Back to the first state and the one pushed by the outer "q". If the restores popped real
    // states before using up the count, they would run through the outer save as well, and the
    // width would read 2 instead of 3.
    EXPECT_EQ(rig.context->stateCount(), 2u);
    EXPECT_DOUBLE_EQ(rig.state().graphicStyleCaptureState().lineWidth(), 3);
    // The rig keeps its states between runs, so this "Q" answers the outer "q" of the content run
    // before.
    rig.run("Q");
    EXPECT_DOUBLE_EQ(rig.state().graphicStyleCaptureState().lineWidth(), 2);
    EXPECT_EQ(rig.context->uncountedSaves(), 0);

    // Saves with no restores, on a new rig, show the cap itself: the first state plus
    // kMaxSavedStates, with the remainder of the 10000 held as a count.
    CaptureRig deep;
    QByteArray saves;
    for (int i = 0; i < 10000; ++i)
        saves += "q ";
    deep.run(saves);
    EXPECT_EQ(deep.context->stateCount(), 1u + PdfCaptureContext::kMaxSavedStates);
    EXPECT_EQ(deep.context->uncountedSaves(), 10000 - std::int64_t(PdfCaptureContext::kMaxSavedStates));
}

TEST(PdfOperatorTable, formsDrawInPlaceAndShadingsOfOtherTypesPaintNothing)
{
    CaptureRig rig;
    const PdfObject form = rig.stream("<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Matrix [9 0 0 9 0 0] >>",
                                      "1 0 0 1 100 0 cm 0 0 1 1 re f");
    const QByteArray resources = "<< /XObject << /F " + CaptureRig::ref(form) + " >> /Shading << /M << /ShadingType 4"
                                 " /ColorSpace /DeviceRGB >> /N << /ShadingType 1 >> >> >>";
    // In the form x = 0 is moved to 100 and then doubled to 200, and the unit square becomes 2
    // wide. The form's matrix of 9 would have put it at 1800. Both shadings run inside a clip of
    // their own and must leave the count at two.
    rig.run("2 0 0 2 0 0 cm /F Do 0 0 1 1 re f 0 0 9 9 re W n /M sh /N sh", resources);
    ASSERT_EQ(rig.graphics().size(), 2u);
    // the form's own matrix is not applied; its "cm" stays in effect after it
    EXPECT_DOUBLE_EQ(rig.graphics()[0]->hiddenBounds().minX(), 200);
    EXPECT_DOUBLE_EQ(rig.graphics()[0]->hiddenBounds().size.width, 2);
    // This rectangle is drawn after the form by the same operands and lands in the same place,
    // since the form's move by 100 is still in force.
    EXPECT_DOUBLE_EQ(rig.graphics()[1]->hiddenBounds().minX(), 200);
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// A simple font the showing decodes by number, at the size "Tf" gives.
const QByteArray kTextResources = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";

// The text shown but not yet placed. It becomes a graphic only when something flushes it, so the
// rows check this text together with the number of graphics.
QString heldText(CaptureRig &rig)
{
    return rig.context->captureTextCapture().captureString().text;
}

TEST(PdfOperatorTable, textLineTracking)
{
    const auto position = [](CaptureRig &r) { return r.state().textPositionCaptureState(); };
    // averageAdvance holds the sum of the counted steps, not their mean: steps of 2 and 2 read 4
    // with a count of 2, a mean of 2. The limits follow from it: a forward step counts up to 1.45
    // × 2 = 2.9, and a step back must pass 2.5 × 2 = 5 to count a line, as the step of -6 does.
    const std::vector<OperatorRow> rows = {
        {"BT starts afresh", "BT 5 5 Td 3 0 Td ET 2 0 0 2 0 0 Tm BT",
         [&](CaptureRig &r) {
             EXPECT_EQ(r.state().textTransformCaptureState(), AffineTransform());
             EXPECT_EQ(position(r), (Point{0, 0}));
             EXPECT_FALSE(r.state().firstLinePositionSet());
             EXPECT_EQ(r.context->captureTextCapture().nTextCharPositions(), 1);
         }},
        {"the first Td sets the line's start", "BT 10 20 Td",
         [&](CaptureRig &r) {
             // The first "Td" only fixes where the line begins. It is no step between pieces of
             // text, so the count of advances stays 0.
             EXPECT_EQ(r.state().textBeginPositionCaptureState(), (Point{10, 20}));
             EXPECT_TRUE(r.state().firstLinePositionSet());
             EXPECT_EQ(r.state().averageAdvanceCount(), 0);
         }},
        {"after two steps a step past 1.45 means leaves the mean alone", "BT 0 0 Td 2 0 Td 2 0 Td 3 0 Td",
         [&](CaptureRig &r) {
             // The step of 3 is over 2.9 and stays out of the sum, but the widest position still
             // follows it: 2 + 2 + 3 = 7.
             EXPECT_DOUBLE_EQ(r.state().averageAdvance(), 4);
             EXPECT_EQ(r.state().averageAdvanceCount(), 2);
             EXPECT_DOUBLE_EQ(r.state().widestTextPosition(), 7);
         }},
        {"a step within 1.45 means is counted", "BT 0 0 Td 2 0 Td 2 0 Td 2.5 0 Td",
         [&](CaptureRig &r) {
             // 2.5 is within 2.9, so the sum becomes 4 + 2.5 and the count 3.
             EXPECT_DOUBLE_EQ(r.state().averageAdvance(), 6.5);
             EXPECT_EQ(r.state().averageAdvanceCount(), 3);
         }},
        {"a step back past 2.5 means counts a line", "BT 0 0 Td 2 0 Td 2 0 Td -6 -14 Td",
         [&](CaptureRig &r) { EXPECT_EQ(r.state().estimatedLineCount(), 1); }},
        {"Td by 0.01 with text held keeps it", "BT /F1 12 Tf 0 0 Td (ab) Tj 0.01 0 Td (c) Tj",
         [&](CaptureRig &r) {
             // A step of exactly 0.01 still joins the held text, and the next row's 0.011 does
             // not. Together the two rows pin the limit.
             EXPECT_TRUE(r.graphics().empty());
             EXPECT_EQ(heldText(r), QStringLiteral("abc"));
         }},
        {"Td by 0.011 with text held flushes the line", "BT /F1 12 Tf 0 0 Td (ab) Tj 0.011 0 Td (c) Tj",
         [&](CaptureRig &r) {
             // The graphic is "ab". The "c" begins a new held line, whose start moves to the new
             // position.
             EXPECT_EQ(r.graphics().size(), 1u);
             EXPECT_EQ(heldText(r), QStringLiteral("c"));
             EXPECT_EQ(r.state().textBeginPositionCaptureState(), (Point{0.011, 0}));
         }},
        {"TD sets the leading and never flushes", "BT /F1 12 Tf 0 0 Td (ab) Tj 0 -14 TD",
         [&](CaptureRig &r) {
             // The leading is the step down with its sign turned, 14 for -14. The held text stays
             // held although the move is far larger than the 0.01 that "Td" allows.
             EXPECT_DOUBLE_EQ(r.state().leadingCaptureState(), 14);
             EXPECT_TRUE(r.graphics().empty());
         }},
        {"T* goes down by the leading to the line's start with a line feed",
         "BT /F1 12 Tf 16 TL 5 100 Td (a) Tj 0.005 0 Td T* (b) Tj",
         [&](CaptureRig &r) {
             // The "Td" of 0.005 has moved x to 5.005; "T*" takes it back to the line's start at 5
             // and y down from 100 by the leading of 16.
             EXPECT_EQ(position(r), (Point{5, 84.005 - 0.005}));
             EXPECT_EQ(heldText(r), QStringLiteral("a\nb"));
         }},
        {"' is T* and Tj", "BT /F1 12 Tf 10 TL 0 50 Td (a) Tj (b) '",
         [&](CaptureRig &r) {
             EXPECT_EQ(position(r), (Point{0, 40}));
             EXPECT_EQ(heldText(r), QStringLiteral("a\nb"));
         }},
        {"the double quote moves down and counts a line, even with an empty string",
         "BT /F1 12 Tf 14 TL 0 100 Td 3 2 () \"",
         [&](CaptureRig &r) {
             // The operands are word space 3, character space 2 and the string. The move from 100
             // to 86 and the line count come about although there is nothing to show.
             EXPECT_EQ(position(r), (Point{0, 86}));
             EXPECT_EQ(r.state().estimatedLineCount(), 1);
             EXPECT_DOUBLE_EQ(r.state().wordSpaceCaptureState(), 3);
             EXPECT_EQ(r.context->captureTextCapture().nTextCharSpaces(), 1);
         }},
        {"the double quote with a string shows it on the next line", "BT /F1 12 Tf 14 TL 0 100 Td (a) Tj 0 0 (b) \"",
         [&](CaptureRig &r) { EXPECT_EQ(heldText(r), QStringLiteral("a\nb")); }},
        {"Tm flushes held text first, then takes the matrix", "BT /F1 12 Tf (a) Tj 1 0 0 1 50 60 Tm",
         [&](CaptureRig &r) {
             // The flush has to come first, because the held "a" belongs to the old matrix and
             // would otherwise be placed by the new one.
             EXPECT_EQ(r.graphics().size(), 1u);
             EXPECT_EQ(r.state().textTransformCaptureState(), (AffineTransform{1, 0, 0, 1, 50, 60}));
         }},
        {"Tm with a bad operand still flushes", "BT /F1 12 Tf (a) Tj 1 0 0 1 50 /x Tm",
         [&](CaptureRig &r) {
             // The flush does not wait for the operands to be read: the text is placed, and the
             // matrix stays the identity.
             EXPECT_EQ(r.graphics().size(), 1u);
             EXPECT_EQ(r.state().textTransformCaptureState(), AffineTransform());
         }},
        {"TJ shows its strings and skips other elements", "BT /F1 12 Tf [(a) /x (b)] TJ",
         [&](CaptureRig &r) { EXPECT_EQ(heldText(r), QStringLiteral("ab")); }},
        {"ET places the held text", "BT /F1 12 Tf 10 10 Td (abc) Tj ET", [&](CaptureRig &r) { EXPECT_EQ(r.graphics().size(), 1u); }},
        {"Tj of an empty string and of a number shows nothing", "BT /F1 12 Tf () Tj 5 Tj ET",
         [&](CaptureRig &r) { EXPECT_TRUE(r.graphics().empty()); }},
        {"Tc is recorded in the capture", "BT 0.5 Tc", [&](CaptureRig &r) { EXPECT_EQ(r.context->captureTextCapture().nTextCharSpaces(), 1); }},
        {"Tw TL Tz Ts Tr", "2 Tw 12 TL 50 Tz 3 Ts 1 Tr",
         [&](CaptureRig &r) {
             // The scaling is given in percent and kept as a factor, so 50 reads 0.5; the other
             // values are kept as written.
             EXPECT_DOUBLE_EQ(r.state().wordSpaceCaptureState(), 2);
             EXPECT_DOUBLE_EQ(r.state().leadingCaptureState(), 12);
             EXPECT_DOUBLE_EQ(r.state().horizontalScalingCaptureState(), 0.5);
             EXPECT_DOUBLE_EQ(r.state().textRiseCaptureState(), 3);
             EXPECT_EQ(r.state().textPDFRenderingModeCaptureState(), 1);
         }},
        {"Tf of an unknown name keeps the font", "/Nope 30 Tf",
         [&](CaptureRig &r) { EXPECT_NE(r.state().fontCaptureState().pointSizeF(), 30); }},
    };
    for (const OperatorRow &row : rows) {
        SCOPED_TRACE(row.name);
        CaptureRig rig;
        // Every row gets the same resources, in which only /F1 is a font; the row that asks for
        // /Nope relies on its absence.
        rig.run(row.content, kTextResources);
        row.check(rig);
    }
}

// A number in "TJ" whose gap is four space widths appends four spaces.
TEST(PdfOperatorTable, aTextArrayGapOfFourSpacesAppendsFour)
{
    CaptureRig rig;
    rig.run("BT /F1 10 Tf (a) Tj", kTextResources);
    const AttributedText &held = rig.context->captureTextCapture().captureString();
    ASSERT_FALSE(held.runs.empty());
    ASSERT_TRUE(held.runs.back().attributes && held.runs.back().attributes->font);
    // The font is copied and the space measured before the second run, which adds to the held text
    // that both come from.
    const QFont font = *held.runs.back().attributes->font;
    // the space as the text is measured
    const double space = pdfTextWidth(QStringLiteral(" "), held.runs.back().attributes.get());
    // With a width of 0 the number below would be 0 too, and the array would have no gap to test.
    ASSERT_GT(space, 0);
    // A number in "TJ" moves the text by -n / 1000 of the font size. A space 2.5 wide at 10
    // points, for example, gives n = -1000 × 4 × 2.5 / 10 = -1000, a gap of 10, which is four
    // spaces.
    const double n = -1000 * 4 * space / font.pointSizeF();
    // Written in fixed notation because PDF numbers have no exponent form. The run goes on from
    // the one before, so the "a" is still held and the font still set.
    rig.run("[" + QByteArray::number(n, 'f', 6) + " (b)] TJ");
    EXPECT_EQ(heldText(rig), QStringLiteral("a    b"));
}

} // namespace
} // namespace velloran
