// The capture state followed through a content stream: line widths under "cm" and "w", dash
// arrays, ExtGState changes (and the ones that change nothing), colour spaces by name and array
// (an indexed space over an ICC profile only with its exact table), colour operands too few for
// their space, pattern colours from coloured tiling patterns, and rendering intents; and what a
// "q" copy takes over.
#include "PdfCaptureTestScanner.h"

#include "attributes/ExportColorProfiles.h"
#include "formats/pdf/PdfColorSpaces.h"
#include "model/image/CLVImage.h"

#include <gtest/gtest.h>

#include <functional>

namespace velloran {
namespace {

using test::CaptureRig;

// An 8-bit RGB image XObject of 2 × 1 pixels, and a tiling pattern whose cell draws it (or a
// path, which gives no colour).
QByteArray patternResources(CaptureRig &rig)
{
    // The two pixels are red, then blue, three bytes each. The length 6 is given because the data
    // holds zero bytes, at which a plain C string would end.
    const PdfObject image = rig.stream("<< /Type /XObject /Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8"
                                       " /ColorSpace /DeviceRGB >>",
                                       QByteArray("\xff\x00\x00\x00\x00\xff", 6));
    // An image fills the unit square of PDF user space, so the cell's cm by 2 and 1 spreads it
    // over the whole 2 × 1 box, one unit for each pixel.
    const PdfObject imageCell = rig.stream("<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 2 1] /XStep 2"
                                           " /YStep 1 /Resources << /XObject << /Im " + CaptureRig::ref(image) + " >> >> >>",
                                           "q 2 0 0 1 0 0 cm /Im Do Q");
    // The rectangle covers only the left unit of the 2-wide box and sets no colour of its own, so
    // the tile has one painted and one empty pixel to check.
    const PdfObject pathCell = rig.stream("<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 2 1] /XStep 2"
                                          " /YStep 1 >>",
                                          "0 0 1 1 re f");
    // The result is a bare /Pattern entry, to be spliced into a larger resource dictionary. Its
    // references are object numbers of this rig's document and cannot be used with another rig.
    return "/Pattern << /P1 " + CaptureRig::ref(imageCell) + " /P2 " + CaptureRig::ref(pathCell) + " >>";
}

// The contents are run one after another on a single rig, and the state stack outlives a scan: the
// q left open by the first content is closed by the Q of the next.
TEST(PdfCaptureState, defaultsAndWhatACopyTakes)
{
    PdfCaptureSettings settings;
    settings.baseFont = QFont(QStringLiteral("DejaVu Sans"), 12);
    settings.autoCombineText = false;
    CaptureRig rig(settings);
    // Read before any content is scanned, so these are the values a capture begins with. Later
    // checks call state() again, since q and Q change which state is current.
    const CLVPDFCaptureState &start = rig.state();
    EXPECT_EQ(start.strokeColorSpace(), CLVColorSpace::genericRGB());
    EXPECT_EQ(start.nonStrokeColorSpace(), CLVColorSpace::genericRGB());
    EXPECT_EQ(start.stringEncodingCaptureState(), 30u);
    EXPECT_EQ(start.fontCaptureState().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_FALSE(start.autoCombineText());
    EXPECT_EQ(start.graphicStyleCaptureState().lineColor(), Color::gray(0));
    EXPECT_EQ(start.graphicStyleCaptureState().lineCapStyle(), LineCap::Butt);
    EXPECT_EQ(start.graphicStyleCaptureState().strokePosition(), StrokePosition::Front);
    EXPECT_EQ(start.bytesPerCMapChar(), 2u);
    EXPECT_DOUBLE_EQ(start.horizontalScalingCaptureState(), 1.0);

    // The intent, the clip and the width 3 come before the q and belong to the outer state. The
    // dash, the cm and the grey come after it, belong to the copy alone and must be gone after the
    // Q.
    rig.run("/Perceptual ri 0 0 10 10 re W n 3 w q [2 1] 0 d 2 0 0 2 5 5 cm 0.5 g");
    ASSERT_EQ(rig.context->stateCount(), 2u);
    const CLVPDFCaptureState &inner = rig.state();
    // The clip was set before the q, so finding its elements here shows that the copy takes it
    // over.
    EXPECT_EQ(inner.clippingPathCaptureState().elementCount(), 6);
    EXPECT_TRUE(inner.dashPatternCaptureState()->dash());
    // the intent is the one field a copy starts afresh
    EXPECT_NE(inner.renderingIntentCaptureState(), PDFRenderingIntentCode::Perceptual);
    rig.run("Q");
    EXPECT_EQ(rig.context->stateCount(), 1u);
    // Inside the q the cm by 2 acts on the copy's width, 3 × 2 = 6. Reading 3 here shows that the
    // outer state was left untouched.
    EXPECT_DOUBLE_EQ(rig.state().graphicStyleCaptureState().lineWidth(), 3.0);
    EXPECT_FALSE(rig.state().dashPatternCaptureState()->dash());
    EXPECT_EQ(rig.state().graphicStyleCaptureState().fillColor(), Color::gray(0));
    EXPECT_EQ(rig.state().renderingIntentCaptureState(), PDFRenderingIntentCode::Perceptual);
    rig.run("Q Q");  // the first state is never popped
    EXPECT_EQ(rig.context->stateCount(), 1u);
}

TEST(PdfCaptureState, operatorsAsATable)
{
    // The check runs once the whole content has been scanned and sees the state as the last
    // operator left it; no row uses q or Q, so that is still the first state.
    struct Row {
        const char *name;
        QByteArray content;
        std::function<void(CaptureRig &)> check;
    };
    // Both helpers return a copy of what the current state holds when they are called. Rows
    // capture them by reference, so they have to stay in scope for as long as the table is used.
    auto width = [](CaptureRig &rig) { return rig.state().graphicStyleCaptureState().lineWidth(); };
    auto fill = [](CaptureRig &rig) { return rig.state().graphicStyleCaptureState().fillColor(); };
    const QByteArray icc = exportIccProfile(ExportProfile::SRGB).toHex();
    // The width rows follow one rule: the width is multiplied by the average of the matrix's a and
    // d, so 3 under scales 2 and 4 gives 3 × (2 + 4) / 2 = 9. The hairline test looks at the
    // operand first: 0.03 counts as a hairline even at scale 4. It then looks at the product: 0.1
    // × 0.1 = 0.01 becomes 1, while 0.05 × 0.5 = 0.025 is kept. A rotation by 90 degrees averages
    // to 0 and so ends as a hairline too.
    const std::vector<Row> rows = {
        {"cm scaling by 2, then w 1", "2 0 0 2 0 0 cm 1 w", [&](CaptureRig &r) { EXPECT_DOUBLE_EQ(width(r), 2.0); }},
        {"cm scaling by 0.1, then w 0.1 falls below the hairline", "0.1 0 0 0.1 0 0 cm 0.1 w",
         [&](CaptureRig &r) { EXPECT_DOUBLE_EQ(width(r), 1.0); }},
        {"w 0.05 scaled by 0.5 stays thin but above the hairline", "0.5 0 0 0.5 0 0 cm 0.05 w",
         [&](CaptureRig &r) { EXPECT_DOUBLE_EQ(width(r), 0.025); }},
        {"w below 0.035 is a hairline, a point wide whatever the scale", "4 0 0 4 0 0 cm 0.03 w",
         [&](CaptureRig &r) { EXPECT_DOUBLE_EQ(width(r), 1.0); }},
        {"a hairline stays a point wide under a later cm", "0 w 0.1 0 0 0.1 0 0 cm",
         [&](CaptureRig &r) { EXPECT_DOUBLE_EQ(width(r), 1.0); }},
        {"a rotation by 90 degrees has a = d = 0", "5 w 0 1 -1 0 0 0 cm",
         [&](CaptureRig &r) { EXPECT_DOUBLE_EQ(width(r), 1.0); }},
        {"cm scales the width already set", "3 w 2 0 0 4 0 0 cm", [&](CaptureRig &r) { EXPECT_DOUBLE_EQ(width(r), 9.0); }},
        {"d [3 2]", "2 0 0 2 0 0 cm [3 2] 7 d",
         [](CaptureRig &r) {
             const auto &dash = *r.state().dashPatternCaptureState();
             EXPECT_TRUE(dash.dash());
             EXPECT_EQ(dash.countDash(), 2);
             EXPECT_EQ(dash.patternDash(), (std::vector<double>{6, 4}));  // scaled as the width is
         }},
        {"cm after d scales the dashes", "[3 2] 0 d 0 w 0.5 0 0 0.5 0 0 cm",
         [](CaptureRig &r) {
             // Here the cm follows the d, so lengths already stored are scaled again: 3 × 0.5 =
             // 1.5 and 2 × 0.5 = 1.
             EXPECT_EQ(r.state().dashPatternCaptureState()->patternDash(), (std::vector<double>{1.5, 1}));
         }},
        {"d [] turns dashing off", "[3 2] 0 d [] 0 d",
         [](CaptureRig &r) { EXPECT_FALSE(r.state().dashPatternCaptureState()->dash()); }},
        {"d with a name after two numbers", "[3 2 /x 5] 0 d",
         [](CaptureRig &r) {
             // The name ends the reading of lengths: it and the 5 behind it both come out as 0,
             // while the count stays that of the whole array.
             EXPECT_EQ(r.state().dashPatternCaptureState()->countDash(), 4);
             EXPECT_EQ(r.state().dashPatternCaptureState()->patternDash(), (std::vector<double>{3, 2, 0, 0}));
         }},
        {"gs of constant opacity makes the fill and stroke painted after it translucent", "/GSalpha gs 1 0 0 rg 0 0 10 10 re f 0 0 10 10 re S",
         [&](CaptureRig &r) {
             // A gs changes the current state in place and pushes none, so no Q is needed to
             // balance it.
             EXPECT_EQ(r.context->stateCount(), 1u);
             EXPECT_DOUBLE_EQ(width(r), 1.0);
             const auto &graphics = r.context->capturedGraphics();
             // The f and the S each capture one graphic, in painting order: index 0 is the fill,
             // which takes /ca, and index 1 the stroke, which takes /CA.
             ASSERT_EQ(graphics.size(), 2u);
             EXPECT_EQ(graphics[0]->graphicStyle()->fillColor(), Color::srgb(1, 0, 0, 0.5));
             EXPECT_DOUBLE_EQ(graphics[1]->graphicStyle()->lineColor()->alpha, 0.5);
             // The state keeps its colour whole: the opacity is the painting's.
             EXPECT_EQ(fill(r), Color::srgb(1, 0, 0));
         }},
        {"gs LW 4 is scaled as w is and keeps the transformation", "2 0 0 2 0 0 cm /GSwidth gs",
         [&](CaptureRig &r) {
             // The cm by 2 is in force when the gs is read, so LW 4 becomes 4 × 2 = 8.
             EXPECT_DOUBLE_EQ(width(r), 8.0);
             EXPECT_DOUBLE_EQ(r.state().transformCaptureState().m11, 2.0);
         }},
        {"gs LC LJ ML D RI", "/GSall gs",
         [&](CaptureRig &r) {
             const auto &style = r.state().graphicStyleCaptureState();
             EXPECT_EQ(style.lineCapStyle(), LineCap::Round);
             EXPECT_EQ(style.lineJoinStyle(), LineJoin::Bevel);  // 7: anything else than 0 or 1
             EXPECT_DOUBLE_EQ(style.miterLimit(), 3.5);
             // The /D entry wraps the lengths and the phase in one array, [[4 1] 3], so only the
             // inner 4 and 1 are lengths.
             EXPECT_EQ(r.state().dashPatternCaptureState()->patternDash(), (std::vector<double>{4, 1}));
             EXPECT_EQ(r.state().renderingIntentCaptureState(), PDFRenderingIntentCode::Saturation);
         }},
        {"gs with caps and joins that are no integer codes changes neither", "/GSwrongType gs",
         [&](CaptureRig &r) {
             // The cap is given as a string and the join as a name, where integers belong. Each is
             // skipped by itself, without giving up the rest of the dictionary.
             EXPECT_EQ(r.state().graphicStyleCaptureState().lineCapStyle(), LineCap::Butt);
             EXPECT_EQ(r.state().graphicStyleCaptureState().lineJoinStyle(), LineJoin::Miter);
             EXPECT_DOUBLE_EQ(width(r), 2.0);  // the rest of the state still applies
         }},
        {"gs with caps and joins beyond any code changes neither", "/GShuge gs",
         [&](CaptureRig &r) {
             // The cap is the largest signed 64-bit integer and the join one less. Unlike the join
             // 7 of /GSall, which reads as Bevel, a number of this size is ignored.
             EXPECT_EQ(r.state().graphicStyleCaptureState().lineCapStyle(), LineCap::Butt);
             EXPECT_EQ(r.state().graphicStyleCaptureState().lineJoinStyle(), LineJoin::Miter);
         }},
        {"gs with a cap read through a reference to nothing changes nothing", "/GSdangling gs",
         [&](CaptureRig &r) { EXPECT_EQ(r.state().graphicStyleCaptureState().lineCapStyle(), LineCap::Butt); }},
        {"an unknown ExtGState name changes nothing", "/Nope gs",
         [&](CaptureRig &r) { EXPECT_EQ(r.context->stateCount(), 1u); }},
        {"Indexed over ICC with a six-byte table", "/IdxSix cs",
         [](CaptureRig &r) {
             const auto &space = r.state().nonStrokeColorSpace();
             ASSERT_EQ(space->model(), ColorSpaceModel::Indexed);
             // The highest index is 1, which makes two entries of three components, 2 × 3 = 6
             // bytes. The next row's table holds 5 bytes, one too few, and the cs leaves the
             // starting space in place.
             EXPECT_EQ(space->tableEntryCount(), 2);
             EXPECT_EQ(space->baseSpace()->model(), ColorSpaceModel::RGB);
             // the base shows its colours through the profile
             EXPECT_TRUE(dynamic_cast<const PdfConvertedColorSpace *>(space->baseSpace().get()));
         }},
        {"Indexed over ICC with a five-byte table gives no space", "/IdxFive cs",
         [](CaptureRig &r) { EXPECT_EQ(r.state().nonStrokeColorSpace(), CLVColorSpace::genericRGB()); }},
        {"an index picks its table entry", "/IdxSix cs 1 sc",
         [&](CaptureRig &r) {
             // blue through the sRGB profile: blue within Little CMS's rounding
             const auto color = fill(r);
             // Entry 1 is the second group of three bytes, 00 00 FF, so only the last component is
             // near 1. The colour is optional and has to be asserted before it is read.
             ASSERT_TRUE(color);
             EXPECT_EQ(color->space, CLVSupportedColorSpace::SRGB);
             for (std::size_t i = 0; i < 3; ++i)
                 EXPECT_NEAR(color->components[i], i == 2 ? 1.0 : 0.0, 0.002);
         }},
        {"cs DeviceCMYK starts at its initial colour", "/DeviceCMYK cs",
         [&](CaptureRig &r) { EXPECT_EQ(fill(r), Color::cmyk(0, 0, 0, 0, 1)); }},
        {"g 0.5", "0.5 g", [&](CaptureRig &r) { EXPECT_EQ(fill(r), Color::gray(0.5, 1)); }},
        {"sc with two operands in RGB is grey and alpha", "/DeviceRGB cs 0.5 0.25 sc",
         [&](CaptureRig &r) { EXPECT_EQ(fill(r), Color::gray(0.5, 0.25)); }},
        {"sc with one operand in CMYK is grey", "/DeviceCMYK cs 0.7 sc",
         [&](CaptureRig &r) { EXPECT_EQ(fill(r), Color::gray(0.7, 1)); }},
        {"sc with three operands in CMYK reads nothing: a white fill", "/DeviceCMYK cs 0.1 0.2 0.3 sc",
         [&](CaptureRig &r) { EXPECT_EQ(fill(r), Color::gray(1)); }},
        {"sc in order", "/DeviceRGB cs 0.1 0.2 0.3 sc", [&](CaptureRig &r) { EXPECT_EQ(fill(r), Color::srgb(0.1, 0.2, 0.3)); }},
        {"scn of a pattern drawing one image", "/Pattern cs /P1 scn",
         [&](CaptureRig &r) {
             const auto color = fill(r);
             // The order of the asserts matters: the colour must exist and be a pattern before its
             // image is looked at, and the image is dereferenced right below.
             ASSERT_TRUE(color && color->isPattern());
             ASSERT_TRUE(color->patternImage());
             EXPECT_EQ(color->patternImage()->size(), QSize(2, 1));
             EXPECT_EQ(color->patternImage()->pixelColor(0, 0), QColor(255, 0, 0));
             EXPECT_TRUE(r.state().graphicPatternCaptureState()->patternFill());
             EXPECT_FALSE(r.state().graphicPatternCaptureState()->patternOverlay());
             EXPECT_TRUE(r.graphics().empty());  // the cell's image does not stay
         }},
        {"scn of a pattern drawing a path: the path drawn into the tile", "/Pattern cs /P2 scn",
         [&](CaptureRig &r) {
             const auto color = fill(r);
             ASSERT_TRUE(color && color->isPattern() && color->patternImage());
             // The tile has the size of the cell's 2 × 1 box. The path fills x from 0 to 1 in the
             // starting black, which is exactly pixel 0, and leaves pixel 1 transparent.
             const QImage &tile = *color->patternImage();
             ASSERT_EQ(tile.size(), QSize(2, 1));
             EXPECT_EQ(tile.pixelColor(0, 0), QColor(0, 0, 0));      // the filled left half
             EXPECT_EQ(tile.pixelColor(1, 0).alpha(), 0);             // nothing on the right
             EXPECT_TRUE(r.state().graphicPatternCaptureState()->patternFill());
             EXPECT_TRUE(r.graphics().empty());  // the cell's path does not stay
         }},
        {"ri of an unknown intent", "/Dazzling ri",
         [](CaptureRig &r) {
             EXPECT_EQ(r.state().renderingIntentCaptureState(), PDFRenderingIntentCode::AbsoluteColorimetric);
         }},
        {"ri Perceptual", "/Perceptual ri",
         [](CaptureRig &r) { EXPECT_EQ(r.state().renderingIntentCaptureState(), PDFRenderingIntentCode::Perceptual); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a new rig, because state and captured graphics stay in a rig between scans
        // and would leak from one row into the next.
        CaptureRig rig;
        // The ">" appended to the digits is the end marker of ASCIIHexDecode data. The stream has
        // to exist before the resources are written, since they name it by its object number.
        const PdfObject profile = rig.stream("<< /N 3 /Filter /ASCIIHexDecode >>", icc + ">");
        const QByteArray iccArray = "[/ICCBased " + CaptureRig::ref(profile) + "]";
        const QByteArray resources
            = "<< /ExtGState << /GSalpha << /CA 0.5 /ca 0.5 /BM /Multiply >> /GSwidth << /LW 4 >>"
              " /GSall << /LC 1 /LJ 7 /ML 3.5 /D [[4 1] 3] /RI /Saturation /CA 1 >>"
              " /GSwrongType << /LC (round) /LJ /Bevel /LW 2 >> /GShuge << /LC 9223372036854775807"
              " /LJ 9223372036854775806 >> /GSdangling << /LC 999 0 R /LJ [1] >> >>"
              " /ColorSpace << /IdxSix [/Indexed " + iccArray + " 1 <FF00000000FF>] /IdxFive [/Indexed " + iccArray
              + " 1 <FF000000FF>] >> " + patternResources(rig) + " >>";
        // Resources that are missing, of the wrong type or too short must not stop the scan, so
        // the rows about them expect Scanned as well.
        EXPECT_EQ(rig.run(row.content, resources), PdfContentScanner::ScanResult::Scanned);
        // An ASSERT that fails inside a check returns from that lambda only, so the remaining rows
        // still run.
        row.check(rig);
    }
}

} // namespace
} // namespace velloran
