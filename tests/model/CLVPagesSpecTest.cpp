/*
 * Checks a page tiling from several sides: its geometry, its stored property-list form, the
 * background it paints, matching, colour mapping and the names of its background modes. Tests
 * start from the factory tiling or from the shared default, change a few settings, and then
 * compare computed rectangles, dictionaries or recorded paint calls. The measurement system, the
 * default RGB colour space, the stored defaults and the shared default tiling are process-wide, so
 * the fixture sets a known state before a test and puts it back afterwards.
 */
#include "model/page/CLVPagesSpec.h"

#include "FakePrinterAccess.h"
#include "attributes/ColorPropertyList.h"
#include "model/page/CLVPrintInfo.h"
#include "model/page/PaperCatalogue.h"
#include "platform/UserDefaults.h"
#include "support/PlistTestValues.h"
#include "support/TypedstreamBytes.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace velloran;

namespace {

// Keeps process-wide settings from leaking between tests. A test that stores defaults, or changes
// the measurement system or colour space, must use this fixture, because later tilings would
// otherwise start from its leftovers.
class PagesSpec : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The measurement system has to be fixed before the shared default is built on the next
        // line, since the factory full-screen margin depends on it: 216 here, 141.73228 in metric.
        setUsesMetricSystem(false);
        setUserDefault<CLVPagesSpec>(CLVPagesSpec::pagesSpecOfUserDefaults());
    }
    void TearDown() override
    {
        // The stored value goes first and the shared default is rebuilt last. In the opposite
        // order the rebuilt default would still carry the settings that the finished test had
        // stored.
        UserDefaults::standard().removeValue(QString::fromLatin1(kPagesSpecDefaultsKey));
        setDefaultRGBColorSpace(CLVSupportedColorSpace::SRGB);
        setUsesMetricSystem(std::nullopt);
        setUserDefault<CLVPagesSpec>(CLVPagesSpec::pagesSpecOfUserDefaults());
    }
};

// Records what a page background asked to be filled.
class RecordingPainter final : public PageBackgroundPainter {
public:
    struct Fill {
        Rect rect;
        Color first;
        std::optional<Color> second; // set for a checkerboard
        double side = 0;
    };
    void fillRect(const Rect &rect, const Color &color) override { fills.push_back({rect, color, std::nullopt, 0}); }
    void fillCheckerboard(const Color &first, const Color &second, double side, const Rect &rect) override
    {
        fills.push_back({rect, first, second, side});
    }
    std::vector<Fill> fills;
};

using test::text;

} // namespace

// Pins the built-in values and shows that two of them follow global state at the moment of the
// call. The first tiling is made under the fixture's settings, the second after both globals have
// changed.
TEST_F(PagesSpec, FactorySettings)
{
    const CLVPagesSpec spec = CLVPagesSpec::makeDefaultDefault();
    EXPECT_EQ(spec.pagesAcross(), 1);
    EXPECT_TRUE(spec.numberAcrossFirst());
    EXPECT_TRUE(spec.displayAttributesBar());
    EXPECT_EQ(spec.backgroundDisplay(), kBackgroundDisplaySolid);
    EXPECT_EQ(spec.backgroundNSColor(), Color::srgb(1, 1, 1));
    EXPECT_EQ(spec.canvasColor(), Color::srgb(234.0 / 255, 234.0 / 255, 234.0 / 255));
    EXPECT_EQ(spec.canvasBorderColor(), Color::srgb(140.0 / 255, 136.0 / 255, 136.0 / 255));
    EXPECT_EQ(spec.bCheckerColor(), Color::srgb(200.0 / 255, 200.0 / 255, 200.0 / 255));
    EXPECT_EQ(spec.fullScreenCanvasMargin(), 216);
    EXPECT_EQ(spec.layersDrawerWidth(), 266);

    setUsesMetricSystem(true);
    setDefaultRGBColorSpace(CLVSupportedColorSpace::DisplayP3);
    const CLVPagesSpec metric = CLVPagesSpec::makeDefaultDefault();
    // Compared exactly, so the metric margin must be this very constant and not a value
    // recalculated with slightly different rounding.
    EXPECT_EQ(metric.fullScreenCanvasMargin(), 141.73228);
    EXPECT_EQ(metric.aCheckerColor(),
              Color::rgb(CLVSupportedColorSpace::DisplayP3, 240.0 / 255, 240.0 / 255, 240.0 / 255));
}

// Runs the same geometry calls over different papers, margins and numbering orders. Page indexes
// passed to boundsOfPage start at 0, while the numbers returned by pageNumberOfPoint start at 1.
TEST_F(PagesSpec, TilingOfSeveralPapersAndOrientations)
{
    // Each print setup in the loop is given the address of this fake, so it is declared outside
    // the loop and outlives them.
    FakePrinterAccess access(officeAndPlotter());
    const struct {
        const char *name;
        const char *printer;
        const char *paper;
        std::int64_t orientation;
        std::int64_t across;
        std::int64_t down;
        bool acrossFirst;
        double margin;
        Size page;
        Point probe;
        Index probePage;
        Index boundsIndex;
        Rect bounds;
    } rows[] = {
        {"letter portrait, 2 x 3 across", "Office", "Letter", 0, 2, 3, true, 0, {576, 756}, {600, 800}, 4, 3,
         {576, 756, 576, 756}},
        {"letter landscape, 2 x 3 down", "Office", "Letter", 1, 2, 3, false, 10, {756, 576}, {800, 600}, 5, 3,
         {766, 10, 756, 576}},
        {"A4 portrait, 3 x 1", "Office", "A4", 0, 3, 1, true, 0, {559, 806}, {1200, 10}, 3, 2, {1118, 0, 559, 806}},
        {"legal landscape, 1 x 2 down", "Office", "Legal", 1, 1, 2, false, 216, {972, 576}, {300, 900}, 2, 1,
         {216, 792, 972, 576}},
        {"banner on a target", "Web Publish", "Full Banner 468x60", 1, 4, 1, true, 0, {468, 60}, {1000, 30}, 3, 3,
         {1404, 0, 468, 60}},
        // A stored custom size is not turned: a target's page ignores the orientation.
        {"wide custom paper on a target", "Electronic Prepress", "Custom", 0, 1, 1, true, 5, {500, 300}, {-10, -10},
         -1, 0, {5, 5, 500, 300}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CLVPrintInfo print = CLVPrintInfo::makeDefaultDefault(&access);
        print.setPrinterName(QString::fromUtf8(row.printer));
        print.setPaperName(QString::fromUtf8(row.paper));
        // The other rows take their size from the named paper; this row has to supply its own.
        if (QLatin1String(row.paper) == QLatin1String("Custom"))
            print.setPaperSize({500, 300});
        print.setOrientation(row.orientation);
        const Size page = print.pageSize();
        EXPECT_EQ(page, row.page);

        // The tiling is set up with counts, order and margin but no page size, so each geometry
        // call below is handed the page. The same page must be passed throughout or the results
        // won't agree with each other.
        CLVPagesSpec spec = CLVPagesSpec::makeDefaultDefault();
        spec.setPagesAcross(row.across);
        spec.setPagesDown(row.down);
        spec.setNumberAcrossFirst(row.acrossFirst);
        spec.setCanvasMargin(row.margin);
        EXPECT_EQ(spec.printPageCount(), row.across * row.down);
        const Size drawing = spec.documentSize(page);
        EXPECT_EQ(drawing, (Size{row.across * page.width, row.down * page.height}));
        // The margin counts on both sides of each dimension. Two landscape letter pages across
        // give a drawing 1512 wide, and a margin of 10 makes the canvas 1532.
        EXPECT_EQ(spec.canvasSize(page), (Size{drawing.width + 2 * row.margin, drawing.height + 2 * row.margin}));
        // Points are in canvas coordinates, so the margin comes off first. In the second row (800,
        // 600) becomes (790, 590), which is column 1, row 1 of 756 by 576 pages; numbering down
        // three rows first gives 1 * 3 + 1 + 1 = 5. Points outside aren't clamped: in the custom
        // row column and row are both -1, giving -1 * 1 - 1 + 1 = -1.
        EXPECT_EQ(spec.pageNumberOfPoint(row.probe, page), row.probePage);
        // Rectangles include the margin as well. Index 3 in the second row is the top page of
        // column 1, because three pages fill column 0, so its origin is 10 + 756 = 766 across and
        // 10 down.
        EXPECT_EQ(spec.boundsOfPage(row.boundsIndex, page), row.bounds);
        // Every page's rectangle numbers as that page.
        for (Index i = 0; i < spec.printPageCount(); ++i) {
            const Rect bounds = spec.boundsOfPage(i, page);
            // The centre is used because neighbouring pages share their edges, where rounding
            // could decide the page. Adding 1 turns the index into a page number.
            EXPECT_EQ(spec.pageNumberOfPoint({bounds.midX(), bounds.midY()}, page), i + 1) << i;
        }
    }
}

// Geometry has to give usable results whatever the setters were handed: counts below 1 work as 1,
// counts that are too large work as the maximum, and page sides below 1 work as 1.
TEST_F(PagesSpec, GeometryWithUnusableCountsAndSizes)
{
    CLVPagesSpec spec = CLVPagesSpec::makeDefaultDefault();
    spec.setPagesAcross(0);
    spec.setPagesDown(-4);
    EXPECT_EQ(spec.printPageCount(), 1);
    EXPECT_EQ(spec.boundsOfPage(0, {100, 100}), (Rect{0, 0, 100, 100}));
    EXPECT_EQ(spec.documentSize({0, -5}), (Size{1, 1}));
    // Both page sides become 1, so the point lies in column 50, row 50. With one page across that
    // is 50 * 1 + 50 + 1 = 101.
    EXPECT_EQ(spec.pageNumberOfPoint({50, 50}, {0, 0}), 101) << "pages of the smallest side, no division by zero";
    // The coordinate that is not a number lands in column 0, and 5 lies in row 0 of a page 100
    // high, which gives page 1.
    EXPECT_EQ(spec.pageNumberOfPoint({std::numeric_limits<double>::quiet_NaN(), 5}, {100, 100}), 1);
    spec.setPagesAcross(std::numeric_limits<std::int64_t>::max());
    spec.setPagesDown(std::numeric_limits<std::int64_t>::max());
    // Each count is limited before the multiplication. Multiplying the two raw values would
    // overflow a signed 64-bit integer, which is undefined behaviour in C++.
    EXPECT_EQ(spec.printPageCount(), kMaximumPagesPerSide * kMaximumPagesPerSide) << "no overflow";
}

// Saves a tiling with many changed settings and loads it into a factory one, so a key that is not
// written or not read back shows up as a difference.
TEST_F(PagesSpec, StoredFormRoundTrips)
{
    CLVPagesSpec spec = CLVPagesSpec::makeDefaultDefault();
    spec.setPagesAcross(3);
    spec.setPagesDown(2);
    spec.setNumberAcrossFirst(false);
    spec.setShowPageBreaks(true);
    spec.setDisplayRulers(true);
    spec.setDisplayAttributesBar(false);
    spec.setPrintBackground(true);
    spec.setBackgroundColor(Color::cmyk(0.1, 0.2, 0.3, 0.4, 0.5));
    spec.setBackgroundDisplay(kBackgroundDisplayCheckerboard);
    spec.setACheckerColor(Color::gray(0.25));
    spec.setSizeChecker(12.5);
    spec.setCanvasMargin(36);
    spec.setFullScreenCanvasMargin(100);
    spec.setNonFullScreenCanvasMargin(36);
    spec.setFullScreen(true);
    spec.setLayersDrawerWidth(300);
    spec.setDetailsDrawerWidth(280.5);

    const PlistDictionary stored = spec.propertyListRepresentation();
    EXPECT_EQ(stored.count(), 20);
    // Numbers and switches are stored as text, with YES and NO for the switches, so these checks
    // compare strings. The background colour is a nested dictionary instead.
    EXPECT_EQ(stored.value(u"PagesAcross"), text("3"));
    EXPECT_EQ(stored.value(u"NumberAcrossFirst"), text("NO"));
    EXPECT_EQ(stored.value(u"BackgroundDisplay"), text("Checkerboard"));
    EXPECT_EQ(stored.value(u"DetailsDrawerWidth"), text("280.5"));
    EXPECT_TRUE(stored.value(u"PagesSpecBackgroundRGB").isDictionary());

    // Colours are stored with six decimals, so the loaded tiling matches rather than equals.
    CLVPagesSpec loaded = CLVPagesSpec::makeDefaultDefault();
    loaded.loadPropertyListRepresentation(stored);
    EXPECT_TRUE(loaded.targetMatches(spec));
    EXPECT_EQ(loaded.propertyListRepresentation(), stored);
    EXPECT_EQ(loaded.backgroundNSColor(), Color::cmyk(0.1, 0.2, 0.3, 0.4, 0.5));
    // Checked separately because targetMatches ignores the full-screen and windowed margins, so
    // the match above wouldn't notice if this one were lost.
    EXPECT_EQ(loaded.fullScreenCanvasMargin(), 100);
    EXPECT_TRUE(loaded.fullScreen());
    EXPECT_FALSE(loaded.displayAttributesBar());

    // Through the binary property-list form as a document stores it.
    QString error;
    const QByteArray data = plistToData(stored, PlistFormat::Binary, &error);
    ASSERT_FALSE(data.isEmpty()) << error.toStdString();
    CLVPagesSpec reread = CLVPagesSpec::makeDefaultDefault();
    reread.loadPropertyListRepresentation(plistFromData(data).toDictionary());
    // Compared with the loaded tiling and not the first one: both sides have then been through the
    // same decimal rounding, so exact equality is a fair demand.
    EXPECT_EQ(reread, loaded);
}

// One tiling goes through a series of loads and keeps its state between them, so the order of the
// blocks matters: the grey from the first colour load is what the undecodable one must leave in
// place.
TEST_F(PagesSpec, MissingKeysAndOlderForms)
{
    CLVPagesSpec spec = CLVPagesSpec::makeDefaultDefault();
    spec.setDisplayAttributesBar(false);
    spec.setLayersDrawerWidth(400);
    spec.setDetailsDrawerWidth(410);
    spec.setPagesAcross(4);
    // An empty dictionary still has an effect: the attributes bar and both drawer widths go back
    // to their factory values, while the page count stays at 4.
    spec.loadPropertyListRepresentation({});
    EXPECT_TRUE(spec.displayAttributesBar());
    EXPECT_EQ(spec.layersDrawerWidth(), 266);
    EXPECT_EQ(spec.detailsDrawerWidth(), 260);
    EXPECT_EQ(spec.pagesAcross(), 4) << "other missing keys keep their values";

    PlistDictionary both;
    both.insert(QStringLiteral("PagesSpecBackgroundColor"), PlistValue::data(velloran::test::archivedGrayColor(0, 1)));
    both.insert(QStringLiteral("PagesSpecBackgroundRGB"), *propertyListFromColor(Color::srgb(1, 0, 0)));
    spec.loadPropertyListRepresentation(both);
    EXPECT_EQ(spec.backgroundNSColor(), Color::gray(0, 1)) << "the archived colour wins";

    both.insert(QStringLiteral("PagesSpecBackgroundColor"), PlistValue::data(QByteArray("not a colour")));
    spec.loadPropertyListRepresentation(both);
    // The red RGB entry is still in the dictionary but isn't used as a fallback. Once the archived
    // key is present, its failure to decode ends the matter.
    EXPECT_EQ(spec.backgroundNSColor(), Color::gray(0, 1)) << "undecodable data changes nothing";

    PlistDictionary unknown;
    unknown.insert(QStringLiteral("BackgroundDisplay"), text("Stripes"));
    spec.loadPropertyListRepresentation(unknown);
    EXPECT_EQ(spec.backgroundDisplay(), 0);
    // Code 0 has no name to store, so the key is left out and the unrecognised text is not written
    // back.
    EXPECT_FALSE(spec.propertyListRepresentation().contains(u"BackgroundDisplay"));
    RecordingPainter painter;
    spec.drawBackgroundFillInRect({0, 0, 100, 100}, {0, 0, 100, 100}, painter);
    ASSERT_EQ(painter.fills.size(), 1u);
    EXPECT_TRUE(painter.fills[0].second) << "any code but the solid one draws a checkerboard";
}

// Loads one bad value at a time into a fresh tiling and checks the same group of settings after
// each, so a rejected key must not disturb its neighbours either.
TEST_F(PagesSpec, BadStoredValuesKeepTheCurrentOnes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char *name;
        const char *key;
        PlistValue value;
    } rows[] = {
        {"no pages across", "PagesAcross", text("0")},
        {"negative pages down", "PagesDown", text("-3")},
        {"absurd pages across", "PagesAcross", text("99999999999")},
        {"pages across as a real", "PagesAcross", PlistValue::real(1e300)},
        {"zero checker square", "SizeChecker", text("0")},
        {"not-a-number checker square", "SizeChecker", PlistValue::real(nan)},
        {"negative canvas margin", "CanvasMargin", text("-20")},
        {"absurd canvas margin", "CanvasMargin", text("1e200")},
        {"not-a-number full-screen margin", "FullScreenCanvasMargin", PlistValue::real(nan)},
        {"unreadable canvas colour", "CanvasColor", text("chartreuse")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CLVPagesSpec spec = CLVPagesSpec::makeDefaultDefault();
        // Two differs from the factory count across, so keeping the current value can be told
        // apart from falling back to the factory one.
        spec.setPagesAcross(2);
        spec.setPagesDown(2);
        PlistDictionary stored;
        stored.insert(QString::fromLatin1(row.key), row.value);
        spec.loadPropertyListRepresentation(stored);
        EXPECT_EQ(spec.pagesAcross(), 2);
        EXPECT_EQ(spec.pagesDown(), 2);
        EXPECT_EQ(spec.sizeChecker(), 8);
        EXPECT_EQ(spec.canvasMargin(), 0);
        EXPECT_EQ(spec.fullScreenCanvasMargin(), 216);
        EXPECT_EQ(spec.canvasColor(), CLVPagesSpec::makeDefaultDefault().canvasColor());
    }
    PlistDictionary widths;
    widths.insert(QStringLiteral("LayersDrawerWidth"), text("-1"));
    CLVPagesSpec spec = CLVPagesSpec::makeDefaultDefault();
    // Drawer widths follow a different rule from the values above. With 500 set beforehand, a
    // result of 266 shows that the bad width resets the setting and does not keep it.
    spec.setLayersDrawerWidth(500);
    spec.loadPropertyListRepresentation(widths);
    EXPECT_EQ(spec.layersDrawerWidth(), 266) << "an unusable width counts as missing";
}

// The first rectangle is the area to paint and the second is the full-size host it depicts; their
// ratio scales the checker squares. The cases then cover when the pattern gives way to a solid
// fill.
TEST_F(PagesSpec, BackgroundFill)
{
    CLVPagesSpec spec = CLVPagesSpec::makeDefaultDefault();
    spec.setBackgroundDisplay(kBackgroundDisplayCheckerboard);
    const Rect thumbnail{0, 0, 50, 40};

    RecordingPainter scaled;
    spec.drawBackgroundFillInRect(thumbnail, {0, 0, 200, 160}, scaled);
    ASSERT_EQ(scaled.fills.size(), 1u);
    // The thumbnail is a quarter of the host in both directions, so the factory square of 8
    // becomes 8 * 50 / 200 = 2.
    EXPECT_EQ(scaled.fills[0].side, 2) << "squares shrink with the picture";
    EXPECT_EQ(scaled.fills[0].first, *spec.aCheckerColor());

    const struct {
        const char *name;
        // In the second row the squares would be 8 * 50 / 1000 = 0.4 points wide, too small to
        // show. The first row gets there differently: its ratios give 80 or 3.2, neither under a
        // point, but the host itself is only 5 points wide.
        Rect host;
    } solid[] = {{"host of 5 points", {0, 0, 5, 100}}, {"squares under a point", {0, 0, 1000, 400}}};
    for (const auto &row : solid) {
        SCOPED_TRACE(row.name);
        RecordingPainter painter;
        spec.drawBackgroundFillInRect(thumbnail, row.host, painter);
        ASSERT_EQ(painter.fills.size(), 1u);
        EXPECT_FALSE(painter.fills[0].second);
        EXPECT_EQ(painter.fills[0].first, Color::srgb(1, 1, 1));
    }

    spec.setBackgroundDisplay(kBackgroundDisplaySolid);
    spec.setBackgroundColor(Color::srgb(0, 0, 1, 0.5));
    RecordingPainter translucent;
    spec.drawBackgroundFillInRect(thumbnail, thumbnail, translucent);
    // A translucent colour needs an opaque base, hence two fills in this order. The opaque white
    // background above needed just one.
    ASSERT_EQ(translucent.fills.size(), 2u);
    EXPECT_EQ(translucent.fills[0].first, Color::gray(1)) << "white paper first, never the canvas colour";
    EXPECT_EQ(translucent.fills[1].first, Color::srgb(0, 0, 1, 0.5));

    spec.setBackgroundDisplay(kBackgroundDisplayCheckerboard);
    spec.setSizeChecker(0);
    RecordingPainter zero;
    spec.drawBackgroundFillInRect(thumbnail, thumbnail, zero);
    // The half-transparent blue is still set, so a solid fill shows as two calls where a
    // checkerboard would be one.
    ASSERT_EQ(zero.fills.size(), 2u) << "a square of no size falls back to the solid fill";
}

// Matching is looser than equality: small numeric differences pass, and settings that don't affect
// the current background mode are skipped.
TEST_F(PagesSpec, Matching)
{
    CLVPagesSpec a = CLVPagesSpec::makeDefaultDefault();
    CLVPagesSpec b = a;
    b.setFullScreenCanvasMargin(1);
    b.setNonFullScreenCanvasMargin(2);
    // Within tolerance of the factory margin of 0. By contrast, a colour component off by 0.01 and
    // a checker square off by 0.06 are both reported as differences below.
    b.setCanvasMargin(0.004);
    EXPECT_TRUE(a.targetMatches(b)) << "the screen-mode margins take no part";
    b.setBackgroundColor(Color::srgb(1, 1, 0.99));
    EXPECT_FALSE(a.targetMatches(b));

    a.setBackgroundDisplay(kBackgroundDisplayCheckerboard);
    b.setBackgroundDisplay(kBackgroundDisplayCheckerboard);
    EXPECT_TRUE(a.targetMatches(b)) << "checkerboards compare their squares, not the background";
    b.setSizeChecker(8.06);
    EXPECT_FALSE(a.targetMatches(b));
    // Puts the square back so that the page count is the only remaining cause of the mismatch.
    b.setSizeChecker(8);
    b.setPagesDown(2);
    EXPECT_FALSE(a.targetMatches(b));
}

// A default-constructed tiling copies the shared default, while makeDefaultDefault ignores it.
// Writing to the stored defaults isn't enough by itself; the shared default has to be rebuilt
// before new tilings see the change.
TEST_F(PagesSpec, NewTilingsCopyTheStoredDefault)
{
    PlistDictionary stored;
    stored.insert(QStringLiteral("PagesAcross"), text("2"));
    stored.insert(QStringLiteral("DisplayRulers"), text("YES"));
    UserDefaults::standard().setValue(QString::fromLatin1(kPagesSpecDefaultsKey), stored);
    // As at the next launch: the shared default made from what is stored.
    setUserDefault<CLVPagesSpec>(CLVPagesSpec::pagesSpecOfUserDefaults());
    const CLVPagesSpec spec;
    EXPECT_EQ(spec.pagesAcross(), 2);
    EXPECT_TRUE(spec.displayRulers());
    CLVPagesSpec target = CLVPagesSpec::makeDefaultDefault();
    // The destination comes first. The target starts from factory values, so equality afterwards
    // means the differing page count and ruler setting were both carried over.
    copyPagesSpecSettings(target, spec);
    EXPECT_EQ(target, spec);
}

// The export starts from the stored dictionary and puts the arguments on top. It reads the stored
// defaults at the time of the call, so the shared default needs no rebuilding here.
TEST_F(PagesSpec, ExportDictionary)
{
    PlistDictionary stored;
    stored.insert(QStringLiteral("FullScreenCanvasMargin"), text("144"));
    stored.insert(QStringLiteral("NonFullScreenCanvasMargin"), text("12"));
    stored.insert(QStringLiteral("DisplayRulers"), text("YES"));
    stored.insert(QStringLiteral("SizeChecker"), text("6"));
    UserDefaults::standard().setValue(QString::fromLatin1(kPagesSpecDefaultsKey), stored);

    const PlistDictionary windowed = exportPagesSpecPropertyList(3, 2, false, true, std::nullopt, 0, 0);
    // The canvas margin is picked by the presentation options: 12 from the windowed key here, 144
    // from the full-screen key when that option is passed.
    EXPECT_EQ(windowed.value(u"CanvasMargin"), text("12"));
    EXPECT_EQ(windowed.value(u"PagesAcross"), text("3"));
    EXPECT_EQ(windowed.value(u"NumberAcrossFirst"), text("NO"));
    EXPECT_EQ(windowed.value(u"ShowPageBreaks"), text("YES"));
    EXPECT_EQ(windowed.value(u"DisplayRulers"), text("YES")) << "rulers 0 leave the stored value";
    EXPECT_EQ(windowed.value(u"SizeChecker"), text("6"));
    EXPECT_FALSE(windowed.contains(u"PagesSpecBackgroundRGB"));

    const PlistDictionary full =
        exportPagesSpecPropertyList(1, 1, true, false, Color::srgb(0, 1, 0), 2, kFullScreenPresentationOption);
    EXPECT_EQ(full.value(u"CanvasMargin"), text("144"));
    // The ruler argument has three states: 0 keeps what is stored, 1 writes YES and 2 writes NO,
    // here overriding the stored YES.
    EXPECT_EQ(full.value(u"DisplayRulers"), text("NO"));
    EXPECT_EQ(colorFromPropertyList(full.value(u"PagesSpecBackgroundRGB")), Color::srgb(0, 1, 0));

    UserDefaults::standard().removeValue(QString::fromLatin1(kPagesSpecDefaultsKey));
    const PlistDictionary bare = exportPagesSpecPropertyList(1, 1, true, false, std::nullopt, 1, 0);
    EXPECT_FALSE(bare.contains(u"CanvasMargin"));
    EXPECT_EQ(bare.value(u"DisplayRulers"), text("YES"));
    // With nothing stored there is no margin to copy, so the dictionary holds just the page layout
    // arguments and the ruler setting.
    EXPECT_EQ(bare.count(), 5);
}

// Mapping takes two steps: ask for the colour dictionaries in the wanted space, then hand them
// back to the tiling. The array has one entry although the tiling also has canvas and checker
// colours, and without a background it is empty.
TEST_F(PagesSpec, ColorSpaceMappingTouchesOnlyTheBackground)
{
    CLVPagesSpec spec = CLVPagesSpec::makeDefaultDefault();
    spec.setBackgroundColor(Color::srgb(1, 0, 0));
    EXPECT_EQ(spec.clvSupportedColorSpace(), CLVSupportedColorSpace::SRGB);
    const PlistArray cmyk = spec.mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace::CMYK);
    ASSERT_EQ(cmyk.count(), 1);
    spec.mapWithColorDictionaries(cmyk);
    EXPECT_EQ(spec.clvSupportedColorSpace(), CLVSupportedColorSpace::CMYK);
    EXPECT_EQ(spec.canvasColor(), CLVPagesSpec::makeDefaultDefault().canvasColor());
    EXPECT_EQ(spec.unmappedColorDictionaries().count(), 1);

    spec.mapWithColorDictionaries({});
    EXPECT_EQ(spec.clvSupportedColorSpace(), CLVSupportedColorSpace::CMYK) << "an empty array changes nothing";
    EXPECT_TRUE(spec.mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace::None).isEmpty());
    spec.setBackgroundColor(std::nullopt);
    EXPECT_TRUE(spec.unmappedColorDictionaries().isEmpty());
}

// Names and codes convert both ways. The lookup is case-sensitive, and an unknown name gives 0,
// the same code an unrecognised stored name leads to on loading; 0 in turn has an empty name.
TEST_F(PagesSpec, BackgroundDisplayNames)
{
    EXPECT_EQ(CLVPagesSpec::backgroundDisplayName(3876, false), "Background");
    EXPECT_EQ(CLVPagesSpec::backgroundDisplayName(3877, true), "Checkerboard");
    EXPECT_TRUE(CLVPagesSpec::backgroundDisplayName(0, false).isEmpty());
    EXPECT_EQ(CLVPagesSpec::backgroundDisplayFromString(QStringLiteral("Checkerboard"), false), 3877);
    EXPECT_EQ(CLVPagesSpec::backgroundDisplayFromString(QStringLiteral("checkerboard"), false), 0);
    EXPECT_EQ(CLVPagesSpec::backgroundDisplayNameStrings(), (QStringList{"Background", "Checkerboard"}));
}
