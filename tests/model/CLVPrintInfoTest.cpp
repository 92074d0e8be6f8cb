/*
 * Checks how print settings find their printer, paper and page size, and how they are stored,
 * copied and exchanged with a print dialog. Names come first and sizes follow on demand: asking
 * for the paper or page size resolves the printer, looks the paper up and may rewrite the printer
 * name, orientation and fallback size of the settings themselves. Printers are reached through a
 * fake list handed over by address, or through none. The measurement system and the shared default
 * are global to the process, so the fixture sets both before a test and resets them after it.
 */
#include "model/page/CLVPrintInfo.h"

#include "FakePrinterAccess.h"
#include "foundation/NumberText.h"
#include "model/document/CLVDocument.h"
#include "model/page/PaperCatalogue.h"
#include "platform/UserDefaults.h"
#include "support/FakeDocumentServices.h"
#include "support/PlistTestValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velloran;

namespace {

class PrintInfo : public ::testing::Test {
protected:
    // The order matters: with nothing stored, the shared default takes its fallback paper from the
    // measurement system, so that must be fixed first. Forcing inches makes an unknown paper come
    // out as 612 x 792 on a machine with a metric locale too.
    void SetUp() override
    {
        setUsesMetricSystem(false);
        setUserDefault<CLVPrintInfo>(CLVPrintInfo::printInfoOfUserDefaults());
    }
    // The stored values go first, then the forced measurement system, and the shared default is
    // remade last from what is left. Remade earlier, it would carry this test's names or paper
    // into tests of other fixtures in the same process.
    void TearDown() override
    {
        UserDefaults::standard().removeValue(QString::fromLatin1(kPrintInfoDefaultsKey));
        setUsesMetricSystem(std::nullopt);
        setUserDefault<CLVPrintInfo>(CLVPrintInfo::printInfoOfUserDefaults());
    }
};

// Print settings for a named target and paper, asking those printers (none by default).
CLVPrintInfo targetInfo(const char *printer, const char *paper, const PrinterAccess *printers = nullptr)
{
    // Built from the factory settings rather than the shared default, so a changed default cannot
    // leak in. Only names are set here; the size is looked up when a test asks for it, which
    // leaves room to set an orientation or a fallback after this call.
    CLVPrintInfo info = CLVPrintInfo::makeDefaultDefault(printers);
    info.setPrinterName(QString::fromUtf8(printer));
    info.setPaperName(QString::fromUtf8(paper));
    return info;
}

using test::text;

} // namespace

TEST_F(PrintInfo, FactorySettingsTakeTheDefaultPrinterAndPaper)
{
    {
        // With no printers to ask, both names stay unset and the cached size stays empty, while
        // the fallback already holds the locale's paper. The 18 point margin is the one behind
        // later sums such as 612 - 18 - 18 = 576.
        const CLVPrintInfo none = CLVPrintInfo::makeDefaultDefault();
        EXPECT_FALSE(none.printerName());
        EXPECT_FALSE(none.paperName());
        EXPECT_EQ(none.fallBackPaperSize(), (Size{612, 792}));
        EXPECT_EQ(none.cachedPaperSize(), Size{});
        EXPECT_EQ(none.printJobDisposition(), "NSPrintSpoolJob");
        EXPECT_EQ(none.printSavePath(), "?");
        EXPECT_EQ(none.horizontalPagination(), 2u);
        EXPECT_EQ(none.lastPage(), -1);
        EXPECT_EQ(none.bottomMargin(), 18);
    }
    setUsesMetricSystem(true);
    // The metric paper of 595.44 x 842.4 is slightly off the 595 x 842 that the fake printer
    // reports below, so the checks can tell the two sources of a size apart.
    EXPECT_EQ(CLVPrintInfo::makeDefaultDefault().fallBackPaperSize(), (Size{595.44, 842.4}));

    FakePrinterAccess access(officeAndPlotter());
    CLVPrintInfo office = CLVPrintInfo::makeDefaultDefault(&access);
    EXPECT_EQ(office.printerName(), "Office");
    EXPECT_EQ(office.paperName(), "A4");
    EXPECT_EQ(office.paperSize(), (Size{595, 842})) << "asked of the printer";
    // The printer's size replaces the locale's in the fallback too; the locale would have left
    // 595.44 x 842.4.
    EXPECT_EQ(office.fallBackPaperSize(), (Size{595, 842}));
}

TEST_F(PrintInfo, NewSettingsCopyTheStoredDefault)
{
    // The printer name is stored together with a paper name because half of that pair is not taken
    // on loading.
    PlistDictionary stored;
    stored.insert(QStringLiteral("PrinterName"), text("Web Publish"));
    stored.insert(QStringLiteral("PaperName"), text("Button 120x60"));
    stored.insert(QStringLiteral("Copies"), text("3"));
    UserDefaults::standard().setValue(QString::fromLatin1(kPrintInfoDefaultsKey), stored);
    // As at the next launch: the shared default made from what is stored.
    setUserDefault<CLVPrintInfo>(CLVPrintInfo::printInfoOfUserDefaults());

    const CLVPrintInfo info;
    EXPECT_EQ(info.printerName(), "Web Publish");
    EXPECT_EQ(info.paperName(), "Button 120x60");
    EXPECT_EQ(info.copies(), 3);

    // The shared default is made once: a later change of the user defaults is not seen.
    UserDefaults::standard().removeValue(QString::fromLatin1(kPrintInfoDefaultsKey));
    EXPECT_EQ(CLVPrintInfo().copies(), 3);
}

TEST_F(PrintInfo, PaperSizeComesFromPrinterPresetFallbackOrLocale)
{
    FakePrinterAccess access(officeAndPlotter());
    // The printer's own size comes first: Office knows Legal and answers 612 x 1008.
    CLVPrintInfo legal = targetInfo("Office", "Legal", &access);
    EXPECT_EQ(legal.paperSize(), (Size{612, 1008}));

    // A paper the printer does not know takes the preset table, which sets the orientation.
    CLVPrintInfo banner = targetInfo("Office", "Full Banner 468x60", &access);
    EXPECT_EQ(banner.paperSize(), (Size{468, 60}));
    EXPECT_EQ(banner.orientation(), kLandscapeOrientation);

    // An unknown printer resolves to the first printer of the system.
    CLVPrintInfo gone = targetInfo("Gone", "A4", &access);
    // Asking for the size has a lasting effect: the missing name "Gone" is replaced by "Office" in
    // the settings, so the check on the name has to follow the one on the size.
    EXPECT_EQ(gone.paperSize(), (Size{595, 842}));
    EXPECT_EQ(gone.printerName(), "Office");

    // "iPad Retina Touch" has no size: the fallback, else the locale's paper.
    CLVPrintInfo touch = targetInfo("Favicon", "iPad Retina Touch", &access);
    touch.setFallBackPaperSize({100, 200});
    EXPECT_EQ(touch.paperSize(), (Size{100, 200}));
    CLVPrintInfo bare = targetInfo("Favicon", "iPad Retina Touch", &access);
    bare.setFallBackPaperSize({});
    EXPECT_EQ(bare.paperSize(), (Size{612, 792}));
    setUsesMetricSystem(true);
    CLVPrintInfo metric = targetInfo("Favicon", "iPad Retina Touch", &access);
    // One usable side is not enough: with 0 x 5 the whole fallback is passed over, and the
    // locale's paper is then written into the fallback as well.
    metric.setFallBackPaperSize({0, 5});
    EXPECT_EQ(metric.paperSize(), (Size{595.44, 842.4}));
    EXPECT_EQ(metric.fallBackPaperSize(), (Size{595.44, 842.4}));
}

TEST_F(PrintInfo, PresetSizesSetTheOrientationExceptForAnyPrinter)
{
    // Full Banner is 468 x 60. "Any Printer" is treated like paper in a real printer, so the
    // chosen orientation wins and the sides are swapped to 60 x 468. For the targets below, the
    // preset wins and the orientation is changed instead.
    CLVPrintInfo any = targetInfo("Any Printer", "Full Banner 468x60");
    any.setOrientation(kPortraitOrientation);
    // No printer: the size is turned to the orientation that stays portrait.
    EXPECT_EQ(any.paperSize(), (Size{60, 468}));
    EXPECT_EQ(any.orientation(), kPortraitOrientation);

    CLVPrintInfo web = targetInfo("Web Publish", "Full Banner 468x60");
    EXPECT_EQ(web.paperSize(), (Size{468, 60}));
    EXPECT_EQ(web.orientation(), kLandscapeOrientation);

    CLVPrintInfo square = targetInfo("Favicon", "Generic 32");
    EXPECT_EQ(square.paperSize(), (Size{32, 32}));
    EXPECT_EQ(square.orientation(), kLandscapeOrientation) << "square counts as wide";

    CLVPrintInfo tall = targetInfo("Keynote", "iPad Launch Portrait");
    // Landscape is set against a tall preset: 768 is less than 1014, so asking for the size turns
    // the orientation back to portrait.
    tall.setOrientation(kLandscapeOrientation);
    EXPECT_EQ(tall.paperSize(), (Size{768, 1014}));
    EXPECT_EQ(tall.orientation(), kPortraitOrientation);
}

TEST_F(PrintInfo, CustomPaperKeepsItsStoredSize)
{
    CLVPrintInfo custom = targetInfo("Electronic Prepress", "Custom");
    custom.setOrientation(kLandscapeOrientation);
    // Loading the paper size normally replaces the stored one. No lookup can know the size of
    // "Custom", so 300 x 100 has to survive; for the named paper below the same numbers are
    // dropped.
    custom.setPaperSize({300, 100});
    custom.loadPaperSize();
    EXPECT_EQ(custom.paperSize(), (Size{300, 100}));
    CLVPrintInfo named = targetInfo("Electronic Prepress", "Prepress A4");
    named.setPaperSize({300, 100});
    named.loadPaperSize();
    EXPECT_EQ(named.paperSize(), (Size{612, 792})) << "a named paper is looked up again";
}

TEST_F(PrintInfo, EmptyPrinterListMakesTheDefaultPrinterName)
{
    // With no printers at all the name "Office" cannot be kept. The empty result therefore comes
    // with a changed name in the settings, not just with a missing printer.
    CLVPrintInfo info = targetInfo("Office", "Letter");
    EXPECT_FALSE(info.resolveAndReturnPrinter());
    EXPECT_EQ(info.printerName(), "Any Printer");
    CLVPrintInfo unnamed = CLVPrintInfo::makeDefaultDefault();
    EXPECT_EQ(unnamed.resolveAndReturnPrinterName(), "Any Printer");

    FakePrinterAccess access(officeAndPlotter());
    // A target such as Keynote has no printer behind it, so the result is empty here too, but its
    // name must stay. Resolved like an unknown printer, it would turn into Office, the first of
    // the list.
    CLVPrintInfo keynote = targetInfo("Keynote", "800x600", &access);
    EXPECT_FALSE(keynote.resolveAndReturnPrinter());
    EXPECT_EQ(keynote.printerName(), "Keynote");
    CLVPrintInfo plotter = targetInfo("Plotter", "A4", &access);
    EXPECT_EQ(plotter.resolveAndReturnPrinter(), "Plotter");
}

TEST_F(PrintInfo, PageSize)
{
    FakePrinterAccess access(officeAndPlotter());
    CLVPrintInfo letter = targetInfo("Office", "Letter", &access);
    // Margins come off the upright paper first: 612 - 18 - 18 = 576 and 792 - 18 - 40 = 734.
    // Landscape then swaps the two results, and a scaling of 2 halves them to 367 x 288. Turning
    // the paper before taking the margins would give 756 x 554 instead.
    letter.setBottomMargin(40);
    EXPECT_EQ(letter.pageSize(), (Size{576, 734}));
    letter.setOrientation(kLandscapeOrientation);
    EXPECT_EQ(letter.pageSize(), (Size{734, 576}));
    letter.setPrintScalingFactor(2);
    EXPECT_EQ(letter.pageSize(), (Size{367, 288}));

    // A virtual printer ignores margins and orientation; scaling 0.5 doubles the paper.
    CLVPrintInfo keynote = targetInfo("Keynote", "800x600", &access);
    EXPECT_EQ(keynote.pageSize(), (Size{800, 600}));
    keynote.setOrientation(kPortraitOrientation);
    keynote.setPrintScalingFactor(0.5);
    EXPECT_EQ(keynote.pageSize(), (Size{1600, 1200}));

    // Margins wider than the paper leave the smallest page, never a zero or negative one.
    CLVPrintInfo narrow = targetInfo("Office", "Letter", &access);
    // Here 612 - 400 - 400 is negative, and the top margin makes the height not a number, so both
    // sides fall to the minimum. The setter lets the NaN through: had it been ignored, the height
    // would be 792 - 36 = 756.
    narrow.setLeftMargin(400);
    narrow.setRightMargin(400);
    narrow.setTopMargin(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(narrow.pageSize(), (Size{kMinimumPageSide, kMinimumPageSide}));
}

// Without printers a drawing's printer becomes "Any Printer": its pages keep their margins and
// orientation, as on the printer it had, where every other target drops them.
TEST_F(PrintInfo, AnyPrinterKeepsMarginsAndOrientationWhereTargetsDropThem)
{
    // The sums for the first two rows are 792 - 18 - 18 = 756 and 612 - 18 - 40 = 554. The third
    // row keeps the full 612 x 792 in spite of its margins.
    const struct {
        const char *printer;
        bool isVirtual;
        Size landscapePage;
    } rows[] = {
        // Without a printer the paper itself is turned (792 x 612), then the margins come off.
        {"Any Printer", false, {756, 554}},
        {"Office", false, {756, 554}}, // resolves to "Any Printer" here: no printers
        // A target takes its paper as it is; the tall preset even makes it portrait.
        {"Web Publish", true, {612, 792}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.printer);
        CLVPrintInfo info = targetInfo(row.printer, "US Letter");
        info.setBottomMargin(40);
        info.setOrientation(kLandscapeOrientation);
        // Asking for the page size first settles the printer name, the paper and the orientation
        // in the settings, so the stored form taken afterwards describes the same page. The
        // function below has only that dictionary to work from and must reach the same numbers.
        EXPECT_EQ(info.pageSize(), row.landscapePage);
        EXPECT_EQ(info.virtualPrinter(), row.isVirtual);
        PlistDictionary stored = info.propertyListRepresentation();
        EXPECT_EQ(printablePageSizeFromPrintInfo(stored), row.landscapePage);
    }
}

TEST_F(PrintInfo, ScalingFactorOutsideItsRangeIsOne)
{
    CLVPrintInfo info = CLVPrintInfo::makeDefaultDefault();
    for (double bad : {0.0, 200000.0, 0.000001, -2.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        // Setting 0.25 first gives the check its meaning: a result of 1 shows that the bad factor
        // reset the scaling, whereas an ignored one would leave 0.25.
        info.setPrintScalingFactor(0.25);
        info.setPrintScalingFactor(bad);
        EXPECT_EQ(info.printScalingFactor(), 1) << bad;
    }
    // The upper limit itself is allowed, while 200000 above is not. At the low end 0.000001 is
    // already too small.
    info.setPrintScalingFactor(100000);
    EXPECT_EQ(info.printScalingFactor(), 100000);
}

TEST_F(PrintInfo, DerivedDefaults)
{
    // The default orientation is derived from the paper: 120 x 600 is tall and gives portrait, 728
    // x 90 is wide and gives landscape.
    CLVPrintInfo web = targetInfo("Web Publish", "Skyscraper 120x600");
    EXPECT_TRUE(web.virtualPrinter());
    EXPECT_TRUE(web.electronicPageSize());
    EXPECT_EQ(web.defaultBottomMargin(), 0);
    EXPECT_EQ(web.defaultOrientation(), kPortraitOrientation);
    EXPECT_EQ(targetInfo("Web Publish", "Large Banner 728x90").defaultOrientation(), kLandscapeOrientation);

    // Being a virtual printer and having an electronic page size are separate answers: Car Play is
    // the first but not the second. Its default margins are 18 on the left and 40 at the bottom,
    // where Web Publish has 0 at the bottom.
    CLVPrintInfo carPlay = targetInfo("Car Play", "CarPlay");
    EXPECT_TRUE(carPlay.virtualPrinter());
    EXPECT_FALSE(carPlay.electronicPageSize());
    EXPECT_EQ(carPlay.defaultLeftMargin(), 18);
    EXPECT_EQ(carPlay.defaultBottomMargin(), 40);
    EXPECT_EQ(targetInfo("Office", "US Letter").defaultOrientation(), kPortraitOrientation);
}

TEST_F(PrintInfo, PaperChosenFromAList)
{
    const QStringList papers{"Custom", "A4", "na-letter", "Legal"};
    // Letter paper goes by several names that count as one, so "US Letter" finds "na-letter"
    // although the strings differ. A name without a match falls to the first of the list, here
    // "Custom".
    CLVPrintInfo letter = targetInfo("Office", "US Letter");
    EXPECT_EQ(letter.resolveAndReturnPaperNameWithPaperNames(papers), "na-letter");
    CLVPrintInfo legal = targetInfo("Office", "Legal");
    EXPECT_EQ(legal.resolveAndReturnPaperNameWithPaperNames(papers), "Legal");
    CLVPrintInfo unknown = targetInfo("Office", "Tabloid");
    EXPECT_EQ(unknown.resolveAndReturnPaperNameWithPaperNames(papers), "Custom");
    // The call before this one already wrote "Custom" over "Tabloid" in the settings, and that is
    // the name an empty list keeps.
    EXPECT_EQ(unknown.resolveAndReturnPaperNameWithPaperNames({}), "Custom") << "an empty list keeps the name";
    CLVPrintInfo noLetter = targetInfo("Office", "LETTER");
    EXPECT_EQ(noLetter.resolveAndReturnPaperNameWithPaperNames({"Custom", "A4"}), "Custom");

    // Case and the separator do not matter, but the whole name has to match: a name that merely
    // contains "Letter" does not count.
    EXPECT_TRUE(CLVPrintInfo::matchesLetter(QStringLiteral("NA LETTER")));
    EXPECT_FALSE(CLVPrintInfo::matchesLetter(QStringLiteral("US Letter Small")));
}

TEST_F(PrintInfo, OrientationNames)
{
    EXPECT_EQ(CLVPrintInfo::orientationName(0, false), "portrait");
    EXPECT_EQ(CLVPrintInfo::orientationName(1, true), "Landscape");
    // A value other than 0 and 1 has no name and gives an empty string.
    EXPECT_TRUE(CLVPrintInfo::orientationName(2, false).isEmpty());
    EXPECT_EQ(CLVPrintInfo::orientationFromString(QStringLiteral("landscape"), false), 1);
    // The flag picks the capitalised names, and the comparison is exact in case. Text that does
    // not match reads as 0, portrait, so the wrong flag loses a landscape setting without any
    // error.
    EXPECT_EQ(CLVPrintInfo::orientationFromString(QStringLiteral("Landscape"), false), 0);
    EXPECT_EQ(CLVPrintInfo::orientationFromString(QStringLiteral("Landscape"), true), 1);
    EXPECT_EQ(CLVPrintInfo::orientationNameStrings(), (QStringList{"Portrait", "Landscape"}));
}

TEST_F(PrintInfo, TargetMatchesComparesOnlyTheGeometry)
{
    // The two differ in printer, paper name and copies, and their sizes by 0.04 points, yet they
    // match. A margin off by 0.06 is already too much, and the scaling is compared far more
    // tightly, since 1.0001 against 1 fails.
    CLVPrintInfo a = targetInfo("Keynote", "800x600");
    CLVPrintInfo b = targetInfo("Electronic Prepress", "Custom");
    b.setPaperSize({800.04, 599.96});
    b.setOrientation(kPortraitOrientation);
    b.setCopies(9);
    EXPECT_TRUE(a.targetMatches(b));
    b.setLeftMargin(18.06);
    EXPECT_FALSE(a.targetMatches(b));
    // The margin goes back to 18 first, so that the scaling is the only thing left to fail the
    // match.
    b.setLeftMargin(18);
    b.setPrintScalingFactor(1.0001);
    EXPECT_FALSE(a.targetMatches(b));
    EXPECT_TRUE(a.targetMatches(a));
}

TEST_F(PrintInfo, StoredFormRoundTrips)
{
    FakePrinterAccess access(officeAndPlotter());
    CLVPrintInfo info = targetInfo("Plotter", "Custom", &access);
    // The four margins set below all differ, so two swapped keys would show. Sizes such as
    // 1000.125 and the scaling of 0.75 have exact binary forms, which lets the checks compare for
    // equality after the way through text.
    info.setPaperSize({1000.125, 3000.5});
    info.setOrientation(kLandscapeOrientation);
    info.setPrintScalingFactor(0.75);
    info.setLeftMargin(10);
    info.setRightMargin(11.5);
    info.setTopMargin(12);
    info.setBottomMargin(40);
    info.setPrintSavePath(QStringLiteral("/tmp/out.pdf"));
    info.setPrintJobDisposition(QString::fromLatin1(kPrintSaveJob));
    info.setHorizontallyCentered(false);
    info.setVerticalPagination(1);
    info.setCopies(4);
    info.setPrintAllPages(false);
    info.setFirstPage(2);
    info.setLastPage(5);
    info.setReversePageOrder(true);
    info.setMustCollate(false);
    info.setPreviewPageNumber(3);
    info.setXPrintMirror(true);

    const PlistDictionary stored = info.propertyListRepresentation();
    EXPECT_EQ(stored.value(u"PaperSizeWidth"), text("1000.125"));
    EXPECT_EQ(stored.value(u"Orientation"), text("1"));
    EXPECT_EQ(stored.value(u"XPrintMirror"), text("YES"));
    EXPECT_EQ(stored.value(u"YPrintMirror"), text("NO"));
    EXPECT_EQ(stored.value(u"LastPage"), text("5"));
    // The count guards the keys that no line here names: a setting added to or dropped from the
    // stored form changes it.
    EXPECT_EQ(stored.count(), 27);

    CLVPrintInfo loaded = CLVPrintInfo::makeDefaultDefault(&access);
    loaded.loadPropertyListRepresentation(stored);
    // Comparing the dictionary of a copy covers loading, copying and writing in one step,
    // including the fields without a check of their own.
    CLVPrintInfo copy = loaded;
    EXPECT_EQ(copy.propertyListRepresentation(), stored);
    EXPECT_EQ(loaded.printerName(), "Plotter");
    EXPECT_EQ(loaded.cachedPaperSize(), (Size{1000.125, 3000.5}));
    EXPECT_EQ(loaded.printSavePath(), "/tmp/out.pdf");
    EXPECT_TRUE(loaded.xPrintMirror());
    EXPECT_FALSE(loaded.mustCollate());
    EXPECT_EQ(loaded.previewPageNumber(), 3);

    // Print settings belong to the drawing: written at the default precision, whatever a layer's.
    EXPECT_EQ(info.propertyListRepresentation().value(u"PrintScalingFactor"), text("0.75"));
}

// A stored fallback that differs from the stored paper survives loading and storing again.
TEST_F(PrintInfo, StoredFallbackPaperOtherThanThePaperRoundTrips)
{
    FakePrinterAccess access(officeAndPlotter());
    // Writing gives a complete dictionary, in which only the two sizes are then replaced. The
    // paper has to be "Custom", whose stored size is kept; the size of a named paper would be
    // looked up again.
    PlistDictionary stored = targetInfo("Plotter", "Custom", &access).propertyListRepresentation();
    stored.insert(QStringLiteral("PaperSizeWidth"), text("612"));
    stored.insert(QStringLiteral("PaperSizeHeight"), text("792"));
    stored.insert(QStringLiteral("FallBackPaperSizeWidth"), text("595.44"));
    stored.insert(QStringLiteral("FallBackPaperSizeHeight"), text("842.4"));
    CLVPrintInfo loaded = CLVPrintInfo::makeDefaultDefault(&access);
    loaded.loadPropertyListRepresentation(stored);
    EXPECT_EQ(loaded.fallBackPaperSize(), (Size{595.44, 842.4}));
    EXPECT_EQ(loaded.paperSize(), (Size{612, 792}));
    EXPECT_EQ(loaded.propertyListRepresentation(), stored);
}

TEST_F(PrintInfo, WritingStoresAPaperNameWhenThereIsNone)
{
    // Not const, because writing changes the object: the missing paper name is filled in both in
    // the dictionary and in the settings.
    CLVPrintInfo none = CLVPrintInfo::makeDefaultDefault();
    EXPECT_EQ(none.propertyListRepresentation().value(u"PaperName"), text("na-letter"));
    EXPECT_EQ(none.paperName(), "na-letter");
    EXPECT_EQ(none.printerName(), "Any Printer") << "loading the paper size resolved the printer";

    FakePrinterAccess access(officeAndPlotter());
    CLVPrintInfo office = CLVPrintInfo::makeDefaultDefault(&access);
    office.setPaperName(std::nullopt);
    // With the Office printer the letter paper is stored as "Letter" instead of "na-letter".
    EXPECT_EQ(office.propertyListRepresentation().value(u"PaperName"), text("Letter"));
}

TEST_F(PrintInfo, HalfAPrinterAndPaperPairLoadsTheDefaults)
{
    FakePrinterAccess access(officeAndPlotter());
    CLVPrintInfo info = targetInfo("Keynote", "800x600", &access);
    PlistDictionary stored;
    // Plotter is a known printer, but its name is not used without a paper name beside it. The
    // default printer replaces Keynote, and the paper becomes Letter, not the A4 that the factory
    // settings take from the same printer.
    stored.insert(QStringLiteral("PrinterName"), text("Plotter"));
    info.loadPropertyListRepresentation(stored);
    EXPECT_EQ(info.printerName(), "Office");
    EXPECT_EQ(info.paperName(), "Letter");

    // Without a default printer the names stay as they were.
    FakePrinterAccess nothing;
    CLVPrintInfo kept = targetInfo("Keynote", "800x600", &nothing);
    kept.loadPropertyListRepresentation(stored);
    EXPECT_EQ(kept.printerName(), "Keynote");
    EXPECT_EQ(kept.paperName(), "800x600");
}

TEST_F(PrintInfo, BadStoredValuesKeepTheCurrentOnes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char *name;
        const char *key;
        PlistValue value;
    } rows[] = {
        {"zero paper width", "PaperSizeWidth", text("0")},
        {"negative paper width", "PaperSizeWidth", text("-612")},
        {"absurd paper width", "PaperSizeWidth", text("1e300")},
        {"not-a-number paper width", "PaperSizeWidth", PlistValue::real(nan)},
        {"infinite fallback width", "FallBackPaperSizeWidth", PlistValue::real(INFINITY)},
        {"text paper width", "PaperSizeWidth", text("wide")},
        {"negative margin", "LeftMargin", text("-30")},
        {"not-a-number margin", "TopMargin", PlistValue::real(nan)},
        {"zero scaling", "PrintScalingFactor", text("0")},
        {"not-a-number scaling", "PrintScalingFactor", PlistValue::real(nan)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CLVPrintInfo info = targetInfo("Keynote", "800x600");
        PlistDictionary stored;
        stored.insert(QStringLiteral("PrinterName"), text("Electronic Prepress"));
        stored.insert(QStringLiteral("PaperName"), text("Custom"));
        stored.insert(QStringLiteral("PaperSizeWidth"), text("300"));
        stored.insert(QStringLiteral("PaperSizeHeight"), text("200"));
        stored.insert(QStringLiteral("FallBackPaperSizeWidth"), text("310"));
        stored.insert(QStringLiteral("FallBackPaperSizeHeight"), text("210"));
        // The bad value goes in last. Under a paper key it replaces the good number stored just
        // above, so one side of a pair is spoiled; a margin or the scaling is the only entry of
        // its kind.
        stored.insert(QString::fromLatin1(row.key), row.value);
        info.loadPropertyListRepresentation(stored);
        const Size page = info.pageSize();
        EXPECT_TRUE(std::isfinite(page.width) && page.width >= kMinimumPageSide);
        EXPECT_TRUE(std::isfinite(page.height) && page.height >= kMinimumPageSide);
        EXPECT_EQ(info.leftMargin(), 18);
        EXPECT_EQ(info.topMargin(), 18);
        EXPECT_EQ(info.printScalingFactor(), 1);
        if (QLatin1String(row.key) == QLatin1String("PaperSizeWidth")) {
            // The pair is dropped, and a custom paper without a size takes the table's.
            EXPECT_EQ(info.paperSize(), (Size{612, 792}));
            // The stored fallback of 310 x 210 is valid in itself, yet it gives way to the size
            // found for the paper.
            EXPECT_EQ(info.fallBackPaperSize(), (Size{612, 792}));
        }
    }
}

TEST_F(PrintInfo, PrintDialogExchange)
{
    FakePrinterAccess access(officeAndPlotter());
    CLVPrintInfo info = targetInfo("Office", "Legal", &access);
    info.setPrintSavePath(QString());
    SystemPrintSettings sent = info.systemPrintSettings();
    EXPECT_EQ(sent.printerName, "Office");
    EXPECT_EQ(sent.paperName, "Legal");
    EXPECT_EQ(sent.paperSize, (Size{612, 1008}));
    EXPECT_FALSE(sent.savePath) << "an empty path is not handed over";

    // The dialog's paper size arrives as the fallback only.
    SystemPrintSettings back = sent;
    back.printerName = QStringLiteral("Plotter");
    back.paperName = QStringLiteral("A3");
    back.paperSize = {842, 1191};
    back.copies = 2;
    // Bad numbers from the dialog are handled in two ways: a scaling of 0 becomes 1, while a
    // margin that is NaN leaves the current one in place.
    back.scalingFactor = 0;
    back.leftMargin = std::numeric_limits<double>::quiet_NaN();
    info.setSystemPrintSettings(back);
    EXPECT_EQ(info.printerName(), "Plotter");
    EXPECT_EQ(info.paperName(), "A3");
    EXPECT_EQ(info.fallBackPaperSize(), (Size{842, 1191}));
    // The cached size is still that of Legal although the paper is now A3: taking over the
    // dialog's settings does not look the paper up.
    EXPECT_EQ(info.cachedPaperSize(), (Size{612, 1008}));
    EXPECT_EQ(info.copies(), 2);
    EXPECT_EQ(info.printScalingFactor(), 1);
    EXPECT_EQ(info.leftMargin(), 18) << "a margin that is not a number is not taken";

    // A target keeps its name; a dialog without a printer gives "Any Printer".
    CLVPrintInfo keynote = targetInfo("Keynote", "800x600", &access);
    keynote.setSystemPrintSettings(back);
    EXPECT_EQ(keynote.printerName(), "Keynote");
    back.printerName.reset();
    info.setSystemPrintSettings(back);
    EXPECT_EQ(info.printerName(), "Any Printer");
}

TEST_F(PrintInfo, CopyingSettlesTheSourcePaperFirst)
{
    CLVPrintInfo source = targetInfo("Web Publish", "Large Banner 728x90");
    // The source starts with an orientation and a fallback that contradict its paper. Copying
    // loads the paper first, 728 x 90, which makes the source landscape and overwrites the 1 x 2;
    // without that step the target would receive the stale values.
    source.setOrientation(kPortraitOrientation);
    source.setFallBackPaperSize({1, 2});
    CLVPrintInfo target = CLVPrintInfo::makeDefaultDefault();
    copyPrintInfoSettings(target, source);
    EXPECT_EQ(target.cachedPaperSize(), (Size{728, 90}));
    EXPECT_EQ(target.fallBackPaperSize(), (Size{728, 90}));
    EXPECT_EQ(target.orientation(), kLandscapeOrientation);
    EXPECT_EQ(target.printerName(), "Web Publish");
}

TEST_F(PrintInfo, StoredFormFunctions)
{
    // The stored orientation follows from the sides: 500 is wider than 300.25, so it is landscape.
    // The printer and paper names keep the imported size intact, since this target takes no
    // margins and a custom paper is not looked up.
    const PlistDictionary imported = printInfoPropertyListForPaperSize(500, 300.25);
    EXPECT_EQ(imported.value(u"PaperSizeHeight"), text("300.25"));
    EXPECT_EQ(imported.value(u"Orientation"), text("1"));
    EXPECT_EQ(imported.value(u"PrinterName"), text("Electronic Prepress"));
    EXPECT_EQ(imported.value(u"PaperName"), text("Custom"));
    EXPECT_EQ(printablePageSizeFromPrintInfo(imported), (Size{500, 300.25})) << "a target takes no margins";
    CLVPrintInfo loaded = CLVPrintInfo::makeDefaultDefault();
    loaded.loadPropertyListRepresentation(imported);
    EXPECT_EQ(loaded.pageSize(), (Size{500, 300.25}));

    PlistDictionary printer;
    // An empty dictionary gives the locale's paper less the default margins: 612 - 36 = 576 and
    // 792 - 36 = 756.
    EXPECT_EQ(printablePageSizeFromPrintInfo(printer), (Size{576, 756}));
    printer.insert(QStringLiteral("PaperSizeWidth"), text("1000"));
    printer.insert(QStringLiteral("FallBackPaperSizeHeight"), text("400"));
    printer.insert(QStringLiteral("Orientation"), text("1"));
    printer.insert(QStringLiteral("PrintScalingFactor"), text("2"));
    // With the fallback height left out, the sides are 1000 - 36 = 964 and 792 - 36 = 756, and the
    // scaling of 2 halves both.
    EXPECT_EQ(printablePageSizeFromPrintInfo(printer), (Size{482, 378})) << "fallback height only with its width";
    printer.insert(QStringLiteral("FallBackPaperSizeWidth"), text("5"));
    printer.insert(QStringLiteral("PrintScalingFactor"), text("1.0005"));
    printer.insert(QStringLiteral("LeftMargin"), text("-1"));
    // The fallback pair is now complete and supplies the missing height, 400 - 36 = 364, while the
    // stored width of 1000 still goes before the fallback's 5. A scaling of 1.0005 is close enough
    // to 1 to change nothing, and the negative margin counts as 18.
    EXPECT_EQ(printablePageSizeFromPrintInfo(printer), (Size{964, 364}));
    printer.insert(QStringLiteral("LeftMargin"), text("5000"));
    // The width falls to the minimum, because 1000 - 5000 - 18 is negative. Landscape puts the
    // longer side across, so 364 becomes the width.
    EXPECT_EQ(printablePageSizeFromPrintInfo(printer), (Size{364, kMinimumPageSide}));

    setUsesMetricSystem(true);
    EXPECT_EQ(printablePageSizeFromPrintInfo({}), (Size{559.44, 806.4}));
}

// Print settings ask the printers they were made with, and so do their copies; the shared
// default keeps none of its own, so that it never outlives a program's printers.
TEST_F(PrintInfo, SettingsAskThePrintersTheyWereMadeWith)
{
    // Settings hold the address of their printers, not a copy, so these fakes must outlive the
    // settings made with them. Being declared first, they are destroyed last.
    FakePrinterAccess office(officeAndPlotter());
    FakePrinterAccess plotterOnly({{QStringLiteral("Plotter"), true, {}}});

    // A program's launch makes the shared default with its printers' default printer.
    setUserDefault<CLVPrintInfo>(CLVPrintInfo::printInfoOfUserDefaults(&office));
    const CLVPrintInfo made(&office);
    EXPECT_EQ(&made.printers(), &office);
    EXPECT_EQ(made.printerName(), "Office");
    CLVPrintInfo copy = made;
    EXPECT_EQ(&copy.printers(), &office);
    EXPECT_EQ(copy.paperSize(), (Size{612, 792})) << "the Office printer's letter paper";

    // Made once: another program's printers do not remake it, they are only asked.
    CLVPrintInfo::makeUserDefaultPrintInfo(&plotterOnly);
    CLVPrintInfo other(&plotterOnly);
    EXPECT_EQ(other.printerName(), "Office");
    // A name taken from the shared default stays as it is until it is resolved; then the first
    // printer of the settings' own list takes its place.
    EXPECT_EQ(other.resolveAndReturnPrinterName(), "Plotter") << "Office is not among these printers";

    // Without printers nothing is asked of any printing system.
    CLVPrintInfo plain;
    EXPECT_EQ(&plain.printers(), &PrinterAccess::none());
    EXPECT_EQ(plain.resolveAndReturnPrinterName(), "Any Printer");

    // Settings kept as the default keep their values, not their printers.
    copy.setCopies(4);
    setUserDefault<CLVPrintInfo>(copy);
    EXPECT_EQ(&CLVPrintInfo().printers(), &PrinterAccess::none());
    EXPECT_EQ(CLVPrintInfo().copies(), 4);
    // Asking for the default together with printers gives settings that use those printers,
    // although the default itself was just shown to have none.
    EXPECT_EQ(&CLVPrintInfo::userDefaultPrintInfo(&plotterOnly).printers(), &plotterOnly);

    // Copying the settings into others leaves the target asking its own printers.
    CLVPrintInfo target(&plotterOnly);
    copyPrintInfoSettings(target, copy);
    EXPECT_EQ(&target.printers(), &plotterOnly);
    EXPECT_EQ(target.printerName(), "Office");
}

// A document hands its services' printers to the print settings it makes, is given or reads.
TEST_F(PrintInfo, ADocumentsSettingsAskItsPrinters)
{
    FakePrinterAccess office(officeAndPlotter());
    // As the program's launch makes it, with these printers.
    setUserDefault<CLVPrintInfo>(CLVPrintInfo::printInfoOfUserDefaults(&office));
    test::FakeDocumentServices services;
    services.printers = &office;
    CLVDocument document(services);
    EXPECT_EQ(&document.clvPrintInfo().printers(), &office);
    EXPECT_EQ(document.clvPrintInfo().printerName(), "Office") << "the shared default's printer";
    CLVPrintInfo handed = document.clvPrintInfo();
    // Handing the settings over without printers shows that the document attaches its own. With
    // none attached, "Gone" would resolve to "Any Printer" instead of Office.
    handed.setPrinters(nullptr);
    handed.setPrinterName(QStringLiteral("Gone"));
    document.setCLVPrintInfo(handed);
    EXPECT_EQ(&document.clvPrintInfo().printers(), &office);
    // Resolving writes the new name into the settings, so it is done on a copy.
    CLVPrintInfo resolved = document.clvPrintInfo();
    EXPECT_EQ(resolved.resolveAndReturnPrinterName(), "Office") << "resolved against the document's printers";

    // Read from a drawing's stored settings: half a printer and paper pair takes the printers'
    // defaults.
    PlistDictionary stored;
    stored.insert(QStringLiteral("PrinterName"), text("Plotter"));
    PlistDictionary drawing;
    drawing.insert(QString::fromLatin1(kPrintInfoDocumentKey), PlistValue(stored));
    CLVDocument read(services);
    read.loadPrimaryProperties(drawing);
    read.loadControllerProperties(drawing);
    EXPECT_EQ(&read.clvPrintInfo().printers(), &office);
    EXPECT_EQ(read.clvPrintInfo().printerName(), "Office");

    // A document made without services still has print settings, which then have no printers to
    // ask.
    const CLVDocument alone;
    EXPECT_EQ(&alone.clvPrintInfo().printers(), &PrinterAccess::none());
}
