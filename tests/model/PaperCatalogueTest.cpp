/*
 * Checks which papers are offered for a printer or an output target, what sizes their names stand
 * for, and how the printer and paper lists and their defaults are collected. The preset tables are
 * asked directly by name, while the collecting function runs against a fake printer access that
 * also counts how often papers are queried, or against no printers at all. The measurement system
 * is shared state that decides which default paper is looked for, so the fixture sets it before
 * each test and releases it afterwards.
 */
#include "model/page/PaperCatalogue.h"

#include "FakePrinterAccess.h"

#include <gtest/gtest.h>

using namespace velloran;

namespace {

class PaperCatalogue : public ::testing::Test {
protected:
    // Pinned to non-metric so that the expected default is a letter paper whatever the locale of
    // the machine. Tests that want A4 switch over halfway through.
    void SetUp() override { setUsesMetricSystem(false); }
    // Drops the forced choice, also after a test that switched to metric, so that nothing carries
    // over into later tests of the same process.
    void TearDown() override { setUsesMetricSystem(std::nullopt); }
};

// The expected printer list: system printers in the given order, always followed by the output
// targets. The list is taken by value, so the caller's own is not changed.
QStringList withTargets(QStringList printers)
{
    printers.append(offeredTargetNames());
    return printers;
}

} // namespace

TEST_F(PaperCatalogue, TargetNamesAreElectronicAndNothingElseIs)
{
    EXPECT_EQ(offeredTargetNames().size(), 13);
    for (const QString &target : offeredTargetNames())
        EXPECT_TRUE(electronicPrinterName(target)) << target.toStdString();
    // "Any Printer" counts as electronic without being one of the 13 offered targets, so the two
    // functions cannot stand in for each other.
    EXPECT_TRUE(electronicPrinterName(QStringLiteral("Any Printer")));
    EXPECT_FALSE(offeredTargetNames().contains(QStringLiteral("Any Printer")));
    EXPECT_FALSE(electronicPrinterName(QString()));
    // Names are compared exactly: "Keynote" has presets of its own below, but its lower-case
    // spelling is no target.
    EXPECT_FALSE(electronicPrinterName(QStringLiteral("keynote")));
    EXPECT_FALSE(electronicPrinterName(QStringLiteral("Office")));
}

TEST_F(PaperCatalogue, PresetListsHaveTheirCounts)
{
    // The count and both ends pin down each list, so an entry added, dropped or moved to an end is
    // noticed. A name that is no target gets the same 46 common presets as "Any Printer".
    const struct {
        const char *printer;
        qsizetype count;
        const char *first;
        const char *last;
    } rows[] = {
        {"Keynote", 2, "800x600", "1024x768"},
        {"Buttons & Icons", 8, "Thumbnail 128x128", "Vert. Banner 120x240"},
        {"App Developer", 34, "Touch Bar Target", "OS X Icons Set"},
        {"Web Publish", 15, "Full Banner 468x60", "Large Rect. 226x280"},
        {"Electronic Prepress", 4, "Prepress Letter", "Prepress A5"},
        {"iPhone Only", 12, "iTunesArtwork", "Icon-Small-iPhone6"},
        {"iPhone Early", 8, "Icon", "Icon-Small-50@2x"},
        {"iPad Only", 8, "iTunesArtwork", "Icon-Small@2x"},
        {"iOS Universal", 13, "iTunesArtwork", "Icon-Small-iPhone6"},
        {"iOS Early", 7, "Icon", "Icon-Small-50@2x"},
        {"Car Play", 3, "CarPlay", "CarPlay@3x"},
        {"Apple Watch", 8, "Notification", "Short Look+"},
        {"Favicon", 18, "iOS 2 / Android 2.1+", "Opera Coast"},
        {"Any Printer", 46, "US Letter", "iPhone 5 Screen L-1"},
        {"A printer of the system", 46, "US Letter", "iPhone 5 Screen L-1"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.printer);
        const QStringList names = presetPaperNames(QString::fromUtf8(row.printer));
        EXPECT_EQ(names.size(), row.count);
        EXPECT_EQ(names.front(), QString::fromUtf8(row.first));
        EXPECT_EQ(names.back(), QString::fromUtf8(row.last));
    }

    // The developer list holds "iPhone icon" twice, at 4 and at 25, so a position there cannot be
    // recovered from the name alone. The common list has it only once and is thus not a plain
    // joining of the target lists.
    const QStringList developer = presetPaperNames(QStringLiteral("App Developer"));
    EXPECT_EQ(developer.at(4), "iPhone icon");
    EXPECT_EQ(developer.at(25), "iPhone icon");
    EXPECT_EQ(developer.at(23), "iPad toolbar ") << "the trailing space belongs to the name";
    const QStringList common = presetPaperNames(QStringLiteral("Any Printer"));
    EXPECT_EQ(common.count(QStringLiteral("iPhone icon")), 1);
    EXPECT_FALSE(common.contains(QStringLiteral("OS X Icons Set")));
    EXPECT_EQ(common.at(8), "Env C5");
    EXPECT_EQ(common.at(14), "Touch Bar Target");
}

TEST_F(PaperCatalogue, PaperSizes)
{
    // A name without a size of its own gives 612 by 792, the size of US Letter, and this covers
    // unknown names, the empty name and some listed presets. The 0 by 0 of "iPad Retina Touch" is
    // a result in itself and is not replaced by that fallback.
    const struct {
        const char *name;
        Size size;
    } rows[] = {
        {"US Letter", {612, 792}},
        {"A4", {595, 842}},
        {"Env C5", {459, 649}},
        {"Env DL", {312, 624}},      // in no list
        {"Env Monarch", {279, 540}}, // in no list
        {"iPad Launch Portrait", {768, 1014}},
        {"iPad toolbar ", {40, 40}},
        {"Notification@2x", {27.5, 27.5}},
        {"Icon-60", {60, 60}},
        {"Opera Coast", {228, 228}},
        {"iPad Retina Touch", {0, 0}},
        {"Prepress A4", {612, 792}}, // listed, but without a size
        {"Icon", {612, 792}},
        {"IE 10 Metro", {612, 792}},
        {"na-letter", {612, 792}}, // a printing-system name
        {"", {612, 792}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(paperSizeFromDefaultPaperName(QString::fromUtf8(row.name)), row.size);
    }
    EXPECT_EQ(paperSizeFromDefaultPaperName(localizedCustomPaperName()), (Size{612, 792}));
}

TEST_F(PaperCatalogue, ElectronicPagesAreTheTargetPresets)
{
    for (const char *name : {"Full Banner 468x60", "Prepress A4", "Icon", "iPad Retina Touch", "800x600",
                             "Short Look+", "OS X Icons Set", "Large 32x32"})
        EXPECT_TRUE(electronicPageName(QString::fromUtf8(name))) << name;
    // The two CarPlay names are listed presets of the "Car Play" target and still do not count as
    // electronic pages, so being in a target's list is not enough.
    for (const char *name : {"CarPlay", "CarPlay@3x", "US Letter", "Env C5", "A4", "Env DL", "Custom", ""})
        EXPECT_FALSE(electronicPageName(QString::fromUtf8(name))) << name;
}

TEST_F(PaperCatalogue, WithoutPrintersOnlyTheTargetsAreListed)
{
    QStringList printers;
    QStringList papers;
    // Filled beforehand to show that the defaults are emptied when there is no printer, and not
    // merely left alone.
    QString defaultPrinter = QStringLiteral("stale");
    QString defaultPaper = QStringLiteral("stale");
    collectPrinterAndPaperNames(PrinterAccess::none(), QString(), &printers, &papers, &defaultPrinter, &defaultPaper);
    EXPECT_EQ(printers, offeredTargetNames());
    EXPECT_TRUE(defaultPrinter.isEmpty());
    EXPECT_TRUE(defaultPaper.isEmpty());
    EXPECT_EQ(papers, QStringList{"Custom"}) << "no printer name, no presets";

    // "Any Printer" takes the place of system printers here; once there are some, as in the next
    // test, it is not listed.
    EXPECT_EQ(dxfPrinterNames(PrinterAccess::none()), (QStringList{"Electronic Prepress", "Any Printer"}));
}

TEST_F(PaperCatalogue, SystemPrintersComeFirstWithTheirPapers)
{
    FakePrinterAccess access(officeAndPlotter());
    QStringList printers;
    QStringList papers;
    QString defaultPrinter;
    QString defaultPaper;
    collectPrinterAndPaperNames(access, QStringLiteral("Office"), &printers, &papers, &defaultPrinter, &defaultPaper);
    EXPECT_EQ(printers, withTargets({"Office", "Plotter"}));
    EXPECT_EQ(papers, (QStringList{"Custom", "Legal", "A4", "Letter"}));
    EXPECT_EQ(defaultPrinter, "Office");
    EXPECT_EQ(defaultPaper, "Letter");

    setUsesMetricSystem(true);
    // Outputs that are not wanted may be null. Only the measurement system has changed since the
    // call before, and it alone turns the default paper from Letter to A4.
    collectPrinterAndPaperNames(access, QStringLiteral("Office"), nullptr, nullptr, nullptr, &defaultPaper);
    EXPECT_EQ(defaultPaper, "A4");

    // A printer without papers offers the common presets.
    papers.clear();
    collectPrinterAndPaperNames(access, QStringLiteral("Plotter"), nullptr, &papers, &defaultPrinter, &defaultPaper);
    // The 46 common presets plus "Custom" in front. This has to stop the test on failure, because
    // the lines after it index into the list.
    ASSERT_EQ(papers.size(), 47);
    EXPECT_EQ(papers.front(), "Custom");
    EXPECT_EQ(papers.at(1), "US Letter");
    EXPECT_EQ(defaultPrinter, "Office");
    // The variable still held "A4" from the previous call, so this also shows that it is cleared.
    EXPECT_TRUE(defaultPaper.isEmpty());

    EXPECT_EQ(dxfPrinterNames(access), (QStringList{"Electronic Prepress", "Office", "Plotter"}));
}

TEST_F(PaperCatalogue, TargetsListPrintersInReverseAndLookUpNoDefaults)
{
    FakePrinterAccess access(officeAndPlotter());
    QStringList printers;
    QStringList papers;
    QString defaultPrinter;
    QString defaultPaper;
    collectPrinterAndPaperNames(access, QStringLiteral("Keynote"), &printers, &papers, &defaultPrinter, &defaultPaper);
    EXPECT_EQ(printers, withTargets({"Plotter", "Office"}));
    EXPECT_EQ(papers, (QStringList{"Custom", "800x600", "1024x768"}));
    EXPECT_TRUE(defaultPrinter.isEmpty());
    EXPECT_TRUE(defaultPaper.isEmpty());
    // For a target the papers come from the preset tables, so no printer is asked for its papers,
    // even though both default outputs were requested.
    EXPECT_EQ(access.paperQueries, 0);

    papers.clear();
    collectPrinterAndPaperNames(access, QStringLiteral("Any Printer"), nullptr, &papers, nullptr, nullptr);
    EXPECT_EQ(papers.size(), 47);
}

TEST_F(PaperCatalogue, DefaultPaperAloneStillWalksTheDefaultPrinter)
{
    // Named otherwise than "letter", the paper is found by its size.
    FakePrinterAccess access({
        {QStringLiteral("Laser"), false, {{QStringLiteral("A3"), {842, 1191}}}},
        {QStringLiteral("Inkjet"), true,
         {{QStringLiteral("A5"), {420, 595}}, {QStringLiteral("na_letter_8.5x11in"), {612.05, 791.95}}}},
    });
    QString defaultPaper;
    collectPrinterAndPaperNames(access, QString(), nullptr, nullptr, nullptr, &defaultPaper);
    // The size is 0.05 off 612 by 792 in both directions, so the match by size must allow a small
    // difference. The query count of 1 shows that only one of the two printers was asked.
    EXPECT_EQ(defaultPaper, "na_letter_8.5x11in");
    EXPECT_EQ(access.paperQueries, 1);

    // Without a paper of the locale's kind there is no default paper.
    setUsesMetricSystem(true);
    // Neither A5 nor the letter paper is an A4, and the result of the first call must not remain
    // in the variable.
    collectPrinterAndPaperNames(access, QString(), nullptr, nullptr, nullptr, &defaultPaper);
    EXPECT_TRUE(defaultPaper.isEmpty());
}
