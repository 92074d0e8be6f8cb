// The settings objects the settings sheets edit, as tables of their edge cases: the copy and
// paste preference (factory lists, places looked up, duplicates made unique, forms moved, at
// least one form on, the resolution), the trackpad and cursor settings (factory lists, their
// readers holding stored numbers to the sheets' ranges) and the delegate that holds them.
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVCopyPastePref.h"
#include "attributes/ColorPropertyList.h"
#include "model/properties/CLVCursorSettings.h"
#include "model/properties/CLVTrackpadSettings.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velloran {
namespace {

// Pins how three kinds of settings read stored property lists, correct bad values and write them
// back. An object is loaded from a dictionary of mostly text values, then its fields, lookups or
// written form are compared. The copy and paste tests turn on the places of four forms, which
// order the copy list and the paste list separately. The last test ties the objects together: a
// delegate hands out factory settings, and a later one restores what was stored.
const QString kTiff = QStringLiteral("public.tiff");
const QString kPdf = QStringLiteral("com.adobe.pdf");
const QString kRtf = QStringLiteral("public.rtf");
const QString kText = QStringLiteral("public.utf8-plain-text");

PlistValue sheetText(const char *text)
{
    return PlistValue::string(QString::fromLatin1(text));
}

// A preference dictionary with the given copy and paste places for bitmap, PDF, rich and plain text.
PlistDictionary copyPastePlaces(std::array<int, 4> copy, std::array<int, 4> paste)
{
    // These keys follow the order of the arrays passed in: bitmap, PDF, rich text, plain text.
    // copyPlaces returns the same order, so loaded and resulting places can be compared index by
    // index. Only places are written; a form loaded without its on and off flags is still listed.
    const char *keys[] = {"TiffCopyPaste", "PDFCopyPaste", "RichTextCopyPaste", "PlainTextCopyPaste"};
    PlistDictionary dictionary;
    for (int form = 0; form < 4; ++form) {
        PlistDictionary spec;
        spec.insert(QStringLiteral("OrderCopy"), PlistValue::string(QString::number(copy[form])));
        spec.insert(QStringLiteral("OrderPaste"), PlistValue::string(QString::number(paste[form])));
        dictionary.insert(QString::fromLatin1(keys[form]), spec);
    }
    return dictionary;
}

std::array<std::int64_t, 4> copyPlaces(const CLVCopyPastePref &pref)
{
    return {pref.tiffCopeePasteSpec().orderCopy, pref.pdfCopeePasteSpec().orderCopy, pref.richTextCopeePasteSpec().orderCopy,
            pref.plainTextCopeePasteSpec().orderCopy};
}

TEST(CLVCopyPastePref, theFactoryListsAndThePlacesLookedUp)
{
    const CLVCopyPastePref pref;
    // The factory places are PDF 1, bitmap 2, rich text 4 and plain text 5, so 3 is free.
    const QStringList factory{kPdf, kTiff, kRtf, kText};
    EXPECT_EQ(pref.copeeTypesArray(), factory);
    EXPECT_EQ(pref.pasteTypesArray(), factory);
    EXPECT_EQ(pref.copeeSpecWithOrder(3), nullptr) << "no form has place 3 in the factory set";
    EXPECT_EQ(pref.copeeSpecWithOrder(1), &pref.pdfCopeePasteSpec());
    EXPECT_EQ(pref.pasteSpecWithOrder(5), &pref.plainTextCopeePasteSpec());
    CLVCopyPastePref outside;
    // The bitmap gets 0 and PDF 10, both outside 1 to 9. Neither is moved to a free place; the two
    // forms simply drop out of the lists.
    outside.loadPropertyListRepresentation(copyPastePlaces({0, 10, 4, 5}, {0, 10, 4, 5}));
    EXPECT_EQ(outside.copeeSpecWithOrder(0), nullptr);
    EXPECT_EQ(outside.copeeSpecWithOrder(10), nullptr) << "places beyond 9 are never looked up";
    EXPECT_EQ(outside.copeeTypesArray(), (QStringList{kRtf, kText}));

    CLVCopyPastePref noPdf;
    // The spec is copied, changed and set again. Switching copying off leaves its place at 1, so
    // the form would come back first if it were switched on again.
    CLVCopyPasteSpec pdf = noPdf.pdfCopeePasteSpec();
    pdf.includeCopy = false;
    noPdf.setPdfCopyPasteSpec(pdf);
    EXPECT_EQ(noPdf.copeeTypesArray(), (QStringList{kTiff, kRtf, kText}));
    EXPECT_EQ(noPdf.pasteTypesArray(), factory) << "the paste list keeps PDF";
    EXPECT_EQ(noPdf.pdfCopeePasteSpec().orderCopy, 1);
}

TEST(CLVCopyPastePref, duplicatePlacesTakeTheLowestFreePlacePairByPair)
{
    struct Row {
        const char *name;
        std::array<int, 4> loaded;
        std::array<std::int64_t, 4> expected;
    };
    // Forms are taken in the order bitmap, PDF, rich, plain, and the later one of a clashing pair
    // moves to the lowest free place. For 1, 2, 7, 7 plain text clashes; 1 and 2 are taken, so it
    // gets 3. For four zeros the bitmap keeps 0 and the others get 1, 2 and 3. A place that is out
    // of range but unshared is not corrected.
    const Row rows[] = {
        {"bitmap and PDF both first", {1, 1, 4, 5}, {1, 2, 4, 5}},
        {"all at 0: the first stays unlisted", {0, 0, 0, 0}, {0, 1, 2, 3}},
        {"both texts at 7: plain text moves, rich text stays", {1, 2, 7, 7}, {1, 2, 7, 3}},
        {"unshared places outside 1 to 9 stay", {12, -3, 4, 5}, {12, -3, 4, 5}},
        {"both texts third: plain text takes the free 4", {1, 2, 3, 3}, {1, 2, 3, 4}},
        {"all first: each later form the next free place", {1, 1, 1, 1}, {1, 2, 3, 4}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVCopyPastePref pref;
        pref.loadPropertyListRepresentation(copyPastePlaces(row.loaded, row.loaded));
        EXPECT_EQ(copyPlaces(pref), row.expected);
        // Index 1 is PDF. The paste places were loaded with the same numbers, so it must be found
        // at its corrected place, except where that is below 1, as with -3.
        EXPECT_EQ(pref.pasteSpecWithOrder(row.expected[1]), row.expected[1] >= 1 ? &pref.pdfCopeePasteSpec() : nullptr);
    }
    CLVCopyPastePref pref;
    pref.loadPropertyListRepresentation(copyPastePlaces({1, 1, 4, 5}, {1, 1, 4, 5}));
    EXPECT_EQ(pref.copeeTypesArray(), (QStringList{kTiff, kPdf, kRtf, kText}));
}

TEST(CLVCopyPastePref, movingAFormShiftsTheOthersAndPlacesOutsideOneToNineAreRefused)
{
    CLVCopyPastePref pref;
    EXPECT_TRUE(pref.updateCopyOrder(1, pref.tiffCopeePasteSpec()));
    // PDF held 1 and the bitmap 2; the bitmap moves to 1 and pushes PDF to 2. Rich and plain text
    // lie outside that span and stay.
    EXPECT_EQ(copyPlaces(pref), (std::array<std::int64_t, 4>{1, 2, 4, 5}));
    EXPECT_TRUE(pref.updateCopyOrder(5, pref.pdfCopeePasteSpec()));
    // PDF leaves 2 for 5, and the forms between move down one: rich text 4 to 3, plain text 5 to
    // 4.
    EXPECT_EQ(copyPlaces(pref), (std::array<std::int64_t, 4>{1, 5, 3, 4}));
    for (const std::int64_t refused : {0, 10, -1}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(pref.updateCopyOrder(refused, pref.richTextCopeePasteSpec()));
        EXPECT_EQ(copyPlaces(pref), (std::array<std::int64_t, 4>{1, 5, 3, 4}));
    }
    EXPECT_TRUE(pref.updatePasteOrder(5, pref.tiffCopeePasteSpec()));
    // The paste places were still the factory ones until here: the bitmap goes from 2 to 5, rich
    // text to 3 and plain text to 4.
    EXPECT_EQ(pref.pasteTypesArray(), (QStringList{kPdf, kRtf, kText, kTiff})) << "the paste places move on their own";
    EXPECT_EQ(copyPlaces(pref), (std::array<std::int64_t, 4>{1, 5, 3, 4}));
}

TEST(CLVCopyPastePref, atLeastOneFormIsWrittenAndAcceptedAndTheResolutionIsHeld)
{
    CLVCopyPastePref pref;
    // copeePasteSpecs gives pointers to the object's own specs, so writing through them switches
    // the forms off at once, without a setter.
    for (CLVCopyPasteSpec *spec : pref.copeePasteSpecs()) {
        spec->includeCopy = false;
        spec->acceptPaste = false;
    }
    EXPECT_TRUE(pref.makeCertainOneCopyOn());
    EXPECT_TRUE(pref.makeCertainOnePasteOn());
    EXPECT_EQ(pref.copeeTypesArray(), QStringList{kTiff});
    EXPECT_EQ(pref.pasteTypesArray(), QStringList{kTiff});
    EXPECT_FALSE(pref.makeCertainOneCopyOn()) << "one is on: nothing switched";

    EXPECT_FALSE(CLVCopyPastePref::copyDPINeedsConfirmation(600));
    EXPECT_TRUE(CLVCopyPastePref::copyDPINeedsConfirmation(601));
    EXPECT_EQ(CLVCopyPastePref::acceptedCopyDPI(5000), 1500);
    struct Row {
        const char *stored;
        std::int64_t read;
    };
    // Stored resolutions are held to 1 to 1500, and text without a number ends at the lower limit.
    // The threshold of 600 plays no part in reading: values from 601 to 1500 call for confirmation
    // but are not cut.
    for (const Row &row : {Row{"300", 300}, Row{"1000000", 1500}, Row{"-20", 1}, Row{"abc", 1}}) {
        SCOPED_TRACE(row.stored);
        CLVCopyPastePref read;
        PlistDictionary dictionary;
        dictionary.insert(QStringLiteral("CopyDPI"), sheetText(row.stored));
        read.loadPropertyListRepresentation(dictionary);
        EXPECT_EQ(read.copyDPI(), row.read) << "a copy at a million dots per inch asks for a bitmap of terabytes";
    }
}

TEST(CLVCopyPastePref, aCopyWithoutATextPromisesNoneAndTheListRoundTrips)
{
    const CLVCopyPastePref pref;
    // The first argument stands for plain text, the second for rich text; a false one takes that
    // form out. The result is a changed copy: pref is const and keeps all four forms.
    EXPECT_EQ(pref.withCopiedTexts(true, false).copeeTypesArray(), (QStringList{kPdf, kTiff, kText}));
    EXPECT_EQ(pref.withCopiedTexts(false, true).copeeTypesArray(), (QStringList{kPdf, kTiff, kRtf}));
    EXPECT_EQ(pref.copeeTypesArray().size(), 4) << "the application's own is never changed";

    CLVCopyPastePref edited;
    edited.updateCopyOrder(9, edited.richTextCopeePasteSpec());
    CLVCopyPasteSpec plain = edited.plainTextCopeePasteSpec();
    plain.acceptPaste = false;
    edited.setPlainTextCopyPasteSpec(plain);
    edited.setCopyDPI(144);
    CLVCopyPastePref read;
    read.loadPropertyListRepresentation(edited.propertyListRepresentation());
    EXPECT_EQ(read.propertyListRepresentation(), edited.propertyListRepresentation());
    EXPECT_EQ(read.copyDPI(), 144);
    EXPECT_EQ(copyPlaces(read), copyPlaces(edited));
}

TEST(CLVTrackpadSettings, theFactoryListAndStoredNumbersHeldToTheSheetsRanges)
{
    const PlistDictionary factory = CLVTrackpadSettings().propertyListRepresentation();
    EXPECT_EQ(factory.value(QStringLiteral("GesturesOnTrackPad")).toString(), QStringLiteral("NO"));
    EXPECT_EQ(factory.value(QStringLiteral("ZoomOnTrackPad")).toString(), QStringLiteral("YES"));
    EXPECT_EQ(factory.value(QStringLiteral("RotateThresholdTrackpad")).toString(), QStringLiteral("2"));
    EXPECT_EQ(factory.value(QStringLiteral("ExpandSpeedTrackpad")).toString(), QStringLiteral("2"));
    EXPECT_EQ(factory.count(), 9);

    struct Row {
        const char *name;
        PlistValue stored;
        double speed;
    };
    // Finite numbers are held to 0.2 to 10. NaN, an infinity or a value of the wrong type gives
    // the factory speed 2 instead; NaN needs a case of its own because comparisons with it are
    // false, so limits alone may let it through. Text that is no number ends at the low limit 0.2,
    // unlike the text "nan".
    const Row rows[] = {
        {"in range", sheetText("3.5"), 3.5},
        {"below", sheetText("0.05"), 0.2},
        {"huge", sheetText("1e9"), 10},
        {"NaN as written", sheetText("nan"), 2},
        {"an infinity", sheetText("-inf"), 2},
        {"a NaN number", PlistValue::real(std::numeric_limits<double>::quiet_NaN()), 2},
        {"no number", sheetText("fast"), 0.2},
        {"wrong type", PlistValue(PlistArray{}), 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVTrackpadSettings settings;
        PlistDictionary dictionary;
        dictionary.insert(QStringLiteral("ZoomSpeedTrackpad"), row.stored);
        settings.loadPropertyListRepresentation(dictionary);
        EXPECT_EQ(settings.zoomSpeedTrackpad, row.speed);
    }
    CLVTrackpadSettings settings;
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("RotateThresholdTrackpad"), sheetText("12"));
    dictionary.insert(QStringLiteral("RotateOnTrackPad"), sheetText("yes"));
    settings.loadPropertyListRepresentation(dictionary);
    EXPECT_EQ(settings.rotateThresholdTrackpad, 12u) << "stored unclamped, held in range where it is used";
    // Code that uses the threshold must pass it through allowedThresholdCount, as the field itself
    // may hold more than 10.
    EXPECT_EQ(CLVTrackpadSettings::allowedThresholdCount(settings.rotateThresholdTrackpad), 10u);
    EXPECT_FALSE(settings.rotateOnTrackpad) << "only \"YES\" is on";
}

TEST(CLVCursorSettings, theFactoryListNamesAndStoredWidthsHeldToTheSheetsRange)
{
    const PlistDictionary factory = CLVCursorSettings::factoryCursorSettingsProperties();
    EXPECT_EQ(factory.value(QStringLiteral("PrimaryWidth")).toString(), QStringLiteral("0.75"));
    EXPECT_EQ(factory.value(QStringLiteral("SecondaryWidth")).toString(), QStringLiteral("0.5"));
    EXPECT_EQ(factory.value(QStringLiteral("ExtendedCursorCursor")).toString(), QStringLiteral("Default Arrow"));
    EXPECT_EQ(factory.value(QStringLiteral("ReadOutPosition")).toString(), QStringLiteral("Along Edge"));
    EXPECT_EQ(factory.value(QStringLiteral("SystemAccentTextCursor")).toString(), QStringLiteral("YES"));
    EXPECT_EQ(colorFromPropertyList(factory.value(QStringLiteral("PrimaryExtendedCursorColor"))), Color::srgb(1, 0, 0, 1));
    EXPECT_FALSE(factory.contains(QString::fromLatin1(CLVCursorSettings::kUseCursorSettingsKey)));
    EXPECT_FALSE(CLVCursorSettings::userModifiedCursorSettingsProperties(factory));

    struct Row {
        const char *name;
        PlistValue stored;
        double width;
    };
    // Widths are factors, so 0.03 is 3 %. They are held to 0.1 to 5, and NaN gives the factory
    // width 0.75; 1e300 is finite and so is merely cut to 5.
    const Row rows[] = {
        {"3 %", sheetText("0.03"), 0.1},
        {"600 %", sheetText("6"), 5},
        {"in range", sheetText("3"), 3},
        {"NaN", sheetText("nan"), 0.75},
        {"huge", sheetText("1e300"), 5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVCursorSettings settings;
        PlistDictionary dictionary;
        dictionary.insert(QStringLiteral("PrimaryWidth"), row.stored);
        settings.loadPropertyListRepresentation(dictionary);
        EXPECT_EQ(settings.primaryWidth, row.width);
    }

    CLVCursorSettings settings;
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("ReadOutsOnlyWithRuler"), sheetText("YES"));
    dictionary.insert(QStringLiteral("DrawContrast"), sheetText("NO"));
    dictionary.insert(QStringLiteral("ExtendedCursorCursor"), sheetText("Crosshair"));
    dictionary.insert(QStringLiteral("ReadOutPosition"), sheetText("Top Right"));
    dictionary.insert(QStringLiteral("ContrastColor"), sheetText("no colour at all"));
    // Set to something other than the default first, so that the unknown name "Crosshair" is seen
    // to reset the field and not just leave it alone.
    settings.extendedCursorCursor = kSquarePointer;
    settings.loadPropertyListRepresentation(dictionary);
    EXPECT_TRUE(settings.readOutsOnlyWithRuler);
    EXPECT_FALSE(settings.drawContrast);
    EXPECT_EQ(settings.extendedCursorCursor, kDefaultArrowPointer) << "a name that matches none reads as 0";
    EXPECT_EQ(settings.readOutPosition, kReadOutTopRight);
    EXPECT_FALSE(settings.contrastColor) << "a colour that does not read is unset";
    EXPECT_FALSE(settings.propertyListRepresentation().contains(QStringLiteral("ContrastColor"))) << "and left out";

    // 7 and -1 match no entry and give the first name, here with the second argument once false
    // and once true.
    EXPECT_EQ(CLVCursorSettings::nameFromExtendedCursorCursor(7, false), QStringLiteral("Default Arrow"));
    EXPECT_EQ(CLVCursorSettings::nameFromReadOutPosition(-1, true), QStringLiteral("Along Edge"));
    EXPECT_EQ(CLVCursorSettings::allExtendedCursorCursorNames().size(), 5);

    const Color accent = Color::srgb(0.1, 0.4, 0.9, 1);
    EXPECT_EQ(settings.returnTextCursorColor(accent), accent);
    // With the flag on, the accent passed in is returned; with it off, the object's own colour is
    // used, which is opaque black here.
    settings.systemAccentTextCursor = false;
    EXPECT_EQ(settings.returnTextCursorColor(accent), Color::srgb(0, 0, 0, 1));
}

// A delegate on a user-defaults domain of the test's own.
struct SheetDelegateRig {
    explicit SheetDelegateRig(const char *domain)
    {
        // Stored state from an earlier run must go before UserDefaults reads the domain, or the
        // factory checks would see it.
        QFile::remove(UserDefaults(QString::fromLatin1(domain)).filePath());
        defaults = std::make_unique<UserDefaults>(QString::fromLatin1(domain));
        delegate = std::make_unique<CLVAppDelegate>(*defaults, scheduler);
    }
    test::FakeOneShotScheduler scheduler;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<CLVAppDelegate> delegate;
};

TEST(AppDelegateSettings, theHeldSettingsComeFromTheStoredOnesOrTheFactoryOnesAndAreNotStored)
{
    SheetDelegateRig rig("SettingsSheetObjectsFactory");
    CLVAppDelegate &delegate = *rig.delegate;
    // restoreAppStates has not been called on this delegate, yet it answers with the factory
    // settings; asking does not write them to the state.
    EXPECT_EQ(delegate.getDefaultCursorSettingsProperties(), CLVCursorSettings::factoryCursorSettingsProperties());
    EXPECT_TRUE(delegate.appStateObjectForKey(QString::fromLatin1(kCursorSettingsDefaultsKey)).isNone()) << "held, not stored";
    EXPECT_EQ(delegate.getTrackpadSettings(), CLVTrackpadSettings());

    PlistDictionary cursor;
    cursor.insert(QStringLiteral("PrimaryWidth"), sheetText("3"));
    cursor.insert(QStringLiteral("ExtendedCursorCursor"), sheetText("Reticle"));
    PlistDictionary trackpad;
    trackpad.insert(QStringLiteral("GesturesOnTrackPad"), sheetText("YES"));
    trackpad.insert(QStringLiteral("RotateSpeedTrackpad"), sheetText("nan"));
    PlistDictionary copy;
    // "1e6" is not read as a million, which would be held to 1500; the resolution comes out as 1.
    copy.insert(QStringLiteral("CopyDPI"), sheetText("1e6"));
    ASSERT_TRUE(delegate.recordAppState(PlistValue(cursor), QString::fromLatin1(kCursorSettingsDefaultsKey)));
    ASSERT_TRUE(delegate.recordAppState(PlistValue(trackpad), QString::fromLatin1(kTrackpadSettingsKey)));
    ASSERT_TRUE(delegate.recordAppState(PlistValue(copy), QString::fromLatin1(kDefaultCopyPastePrefKey)));

    // The next launch restores all three.
    CLVAppDelegate next(*rig.defaults, rig.scheduler);
    next.restoreAppStates();
    EXPECT_EQ(next.cursorSettings().primaryWidth, 3);
    EXPECT_EQ(next.cursorSettings().extendedCursorCursor, kReticlePointer);
    EXPECT_TRUE(next.getTrackpadSettings().gesturesOnTrackpad);
    EXPECT_EQ(next.getTrackpadSettings().rotateSpeedTrackpad, CLVTrackpadSettings::kFactorySpeed);
    EXPECT_EQ(next.clvCopyPastePref().copyDPI(), 1);
}

} // namespace
} // namespace velloran
