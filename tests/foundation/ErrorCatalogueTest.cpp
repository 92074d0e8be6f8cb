/*
 * Checks what the error constructors put into a CLVError, and the rule that an error already
 * filled in is not replaced. Tables pair a constructor with its code and English texts;
 * expectError compares them with the error made, and a later test looks the stored texts up in the
 * English strings table, so one row serves both. Other tests cover exceptions, file sizes, notices
 * and the German translation. Some depend on state outside the test: the default locale, the
 * localisation switch, and an error that is given out only once.
 */
#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"
#include "platform/Bundle.h"

#include "LocalizationFixture.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>

#include <functional>
#include <stdexcept>
#include <vector>

using namespace velloran;

namespace {

// The texts are the stored keys, not the corrected English, because the strings table is searched
// for them as they stand; expectError passes them through shown before comparing. In the rows of
// detailCases the suggestion is instead the finished text with the detail joined on.
struct ExpectedTexts {
    // The number itself is compared, so renumbering an enumerator fails here even though
    // everything would still compile.
    int code;
    const char *description;
    const char *reason; // nullptr: absent
    const char *suggestion;
};

// The English shown for a stored text: the catalogue's misspelt "invaid" and its texts that
// name another platform are keys as they stand, shown corrected.
QString shown(const char *stored)
{
    // An absent text is expected as an empty string. QString treats null and empty as equal, so
    // the tests do not tell the two apart.
    if (!stored)
        return {};
    // The blank after the misspelt word is part of the match: "SVG Error: invaid Units
    // specification." becomes "SVG Error: invalid Units specification." A text without any of
    // these phrases is expected exactly as stored.
    return QString::fromUtf8(stored)
        .replace(QStringLiteral("invaid "), QStringLiteral("invalid "))
        .replace(QStringLiteral("this Mac"), QStringLiteral("this computer"))
        .replace(QStringLiteral("on a Mac with"), QStringLiteral("on a computer with"));
}

// All checks are EXPECT, so one wrong text does not hide the others. The table tests set a
// SCOPED_TRACE first, since a failure here reports only a line of this function and not the row.
void expectError(const CLVError &error, const ExpectedTexts &expected)
{
    EXPECT_EQ(error.domain(), QStringLiteral("Velloran_Error"));
    EXPECT_EQ(int(error.code()), expected.code);
    EXPECT_EQ(error.description(), shown(expected.description));
    EXPECT_EQ(error.failureReason(), shown(expected.reason));
    EXPECT_EQ(error.recoverySuggestion(), shown(expected.suggestion));
}

// The lambda in make hides the arguments, so constructors that take a detail and those that take
// none fit the same table and loop.
struct ReturningCase {
    const char *name;
    std::function<CLVError()> make;
    ExpectedTexts texts;
};

// A filling constructor writes through its pointer and returns false, which lets a reader end a
// failure path with a single return statement.
struct FillingCase {
    const char *name;
    bool (*fill)(CLVError *);
    ExpectedTexts texts;
};

// Constructors that return a finished error and take no detail. A code does not identify its
// constructor: 6 stands here both for the temporary export file and for the support folder, so the
// texts have to be compared too.
const std::vector<ReturningCase> &returningCases()
{
    // Built on the first call and kept until the program ends, so the returned reference, and the
    // address a test takes of it, stay valid.
    static const std::vector<ReturningCase> cases = {
        {"fileSaveError", [] { return fileSaveError(); }, 1, "File Save Error", "Caution Data Did Not Save?", "Please verify results, it appears that nothing was saved."},
        {"libraryIconError", [] { return libraryIconError(); }, 2, "User Library Error: Cannot add icon.", "No library element.", "Create an element then click this button to add the icon graphic."},
        {"divideByZeroError", [] { return divideByZeroError(); }, 3, "Divide By Zero Error.", "Graphic Element Too Small For Operation.", "Operation is ill defined for the small graphic size, Increase size of graphic."},
        {"printOperationError", [] { return printOperationError(); }, 5, "Print Operation Failed.", "Printing the drawing seems to have failed.", "Please verify results, it appears that nothing was printed."},
        {"exportTemporaryFileError", [] { return exportTemporaryFileError(); }, 6, "Export Operation Failed.", "Export of the drawing could not create temporary file in Applications Support folder.", "Please verify results, it appears that nothing was saved."},
        {"applicationSupportFolderError", [] { return applicationSupportFolderError(); }, 6, "Application Support folder not found.", "Unexpected system call result.", "Check system and folder privileges for your Library folder."},
        {"drawingDataPreparationError", [] { return drawingDataPreparationError(); }, 13, "Drawing Data Preparation Error", "Your drawing failed to prepare to write.", "Caution: nothing was saved. Try changing to Velloran Binary format, or Email Velloran support for assistance."},
        {"drawingArchivePreparationError", [] { return drawingArchivePreparationError(); }, 14, "Drawing Archive Preparation Error.", "Your drawing failed to archive for saving to the hard drive.", "Caution: nothing was saved. Fail Safe Proceedure: try changing save format to Velloran Graphic Format."},
        {"drawingReadFileTypeError", [] { return drawingReadFileTypeError(); }, 19, "Drawing Read File Type Error.", "Your drawing failed to read.", "The drawing probably has an incorrect file extension, perhaps it was inadvertently modified."},
        {"fileDeleteError", [] { return fileDeleteError(); }, 59, "File Delete Error", "Possible: Data Not Saved", "Check operating sytem permissions."},
        {"copyNestingError", [] { return copyNestingError(); }, 65, "Copy Error", "Too many nested groups.", "Ungroup nested groups, then regroup with less nesting."},
    };
    return cases;
}

// Constructors that join a detail to their last text with one space.
const std::vector<ReturningCase> &detailCases()
{
    static const std::vector<ReturningCase> cases = {
        {"drawingConversionError", [] { return drawingConversionError(QStringLiteral("code -43")); }, 18, "Drawing Format Conversion Preparation Error.", "Your drawing failed to convert.", "The drawing conversion error. Please contact Velloran support. System details for support engineer follow:  code -43"},
        {"dxfParseError", [] { return dxfParseError(QStringLiteral("line 12")); }, 47, "DXF Parse Error", "Problem with DXF content.", "Use a text editor to investigate the problem at: line 12"},
        {"drawingReadAbortError", [] { return drawingReadAbortError(QStringLiteral("Plan.vdr")); }, 47, "Drawing Read Error for file: ", nullptr, " Shift key abort for drawing:  Plan.vdr"},
        {"intaglioFlatFileError", [] { return intaglioFlatFileError(QStringLiteral("Old.itg")); }, 62, "Intaglio file format not supported.", "This is a flat data file, not a drawing bundle.", "Resave with Intaglio version 3.9.5 in the Drawing format. Contact Velloran support for assistance. File name:  Old.itg"},
    };
    return cases;
}

// Several rows share a code, and setSVGPointsCharacterError and setSVGIllegalCharacterError agree
// in every text as well, so the error does not tell which of them was called.
// setMultiPagePDFNotice belongs here because it returns false like the rest, although its error is
// a notice.
const std::vector<FillingCase> &fillingCases()
{
    // Plain function pointers need the same signature in every row. A constructor with a further
    // argument, such as setDrawingTooLargeError, is tested on its own.
    static const std::vector<FillingCase> cases = {
        {"setSVGPointsCommaError", &setSVGPointsCommaError, 20, "SVG Parse Error of Points sequence, missing comma in point pair.", "Your drawing failed to import.", "Correct the svg source file with a text editor or report the error to the authoring organization."},
        {"setSVGPointsCharacterError", &setSVGPointsCharacterError, 20, "SVG Parse Error of Points sequence, illegal character.", "Your drawing failed to import.", "Correct the svg source file with a text editor or report the error to the authoring organization."},
        {"setSVGIllegalCharacterError", &setSVGIllegalCharacterError, 20, "SVG Parse Error of Points sequence, illegal character.", "Your drawing failed to import.", "Correct the svg source file with a text editor or report the error to the authoring organization."},
        {"setSVGPointsOddCountError", &setSVGPointsOddCountError, 23, "SVG Parse Error of Points sequence, odd number of values.", "Your drawing failed to import.", "Correct the svg source file with a text editor or report the error to the authoring organization."},
        {"setSVGParseError", &setSVGParseError, 25, "SVG Parse Error.", "Your drawing failed to import.", "Correct the svg source file with a text editor or report the error to the authoring organization."},
        {"setMultiPagePDFNotice", &setMultiPagePDFNotice, 26, "Multi-Page PDF.", "Your drawing contains a PDF with multiple pages. The PDF meta data does not provide a current page number.", "Velloran will show one page. Use Graphic Details inspector to manually select the desired pdf page."},
        {"setSVGNoGraphicsError", &setSVGNoGraphicsError, 27, "SVG Error: no graphics found.", "Your drawing failed to import.", "Correct the svg source file with a text editor or report the error to the authoring organization."},
        {"setSVGGeometryError", &setSVGGeometryError, 28, "SVG Error: invalid geometry found.", "Your drawing failed to import.", "Correct the svg source file with a text editor or report the error to the authoring organization."},
        {"setSVGTransformError", &setSVGTransformError, 29, "SVG Error: bad transform.", "Your drawing failed to import.", "Correct the svg source file with a text editor, check case sensitive name error."},
        {"setSVGStyleError", &setSVGStyleError, 30, "SVG Error: bad style.", "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setSVGColorStyleError", &setSVGColorStyleError, 31, "SVG Error: bad style.", "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setSVGHexValueError", &setSVGHexValueError, 32, "SVG Error: incorrect Hexidecimal value.", "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setSVGDashArrayError", &setSVGDashArrayError, 34, "SVG Error: invaid Dash Array sequence.", "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setSVGUnitsError", &setSVGUnitsError, 35, "SVG Error: invaid Units specification.", "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setSVGLengthError", &setSVGLengthError, 36, "SVG Error: invaid Length specification.", "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setSVGDefsError", &setSVGDefsError, 37, "SVG Error: invaid defs specification.", "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setSVGURLError", &setSVGURLError, 38, "SVG Error: unsupported url specification.", "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setSVGTextError", &setSVGTextError, 39, "SVG Error: text processing issue.", "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setSVGTextPathError", &setSVGTextPathError, 40, "SVG Error: text processing issue.", "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setSVGFontError", &setSVGFontError, 41, "SVG Error: font processing error.", "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setSVGTextAnchorError", &setSVGTextAnchorError, 42, "SVG Error: text anchor processing error.", "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setSVGStringEncodingError", &setSVGStringEncodingError, 43, "SVG Error: Unsupported String Encoding.", "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setNewVersionFormatError", &setNewVersionFormatError, 46, "New Version Format.", "File Format Not Understood.", "Arrange to save the drawing in a reverse compatible format."},
        {"setFileReadError", &setFileReadError, 46, "File Read Error", "Corrupt file, incorrect file extension, unsupported file format?", "This drawing did not read properly. The file may be corrupt or Velloran encountered a problem converting the data. Check the contents of the file, or send the problem file to Velloran support for clairification and possible recovery."},
        {"setFileTypeNotSupportedError", &setFileTypeNotSupportedError, 50, "File Type Not Supported", "Caution Velloran Could Be Damaged?", "This file type is not understood by Velloran. The problem could be with the extension."},
        {"setEPSNotSupportedError", &setEPSNotSupportedError, 51, "EPS Not Supported", "EPS file format is not supported by Velloran on this version of macOS.", "Convert to PDF using online service or Use macOS ventura (version 13) or older with Velloran version 11 or older to open and convert. EPS was depricated in 1992."},
        {"setSVGCDataClassError", &setSVGCDataClassError, 55, "SVG CData Error: invaid class name in CData.", "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setSVGCDataAttributeError", &setSVGCDataAttributeError, 56, "SVG CData Error: invaid attribute format.", "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setSVGCDataBracketError", &setSVGCDataBracketError, 57, "SVG CData Error: missing right bracket.", "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setSVGCDataSubstitutionError", &setSVGCDataSubstitutionError, 58, "SVG CData Error: no substitutions found.", "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setIntaglioRulerError", &setIntaglioRulerError, 63, "Intaglio Error: invaid Intaglio Ruler Sequence.", "Intaglio drawing failed to import.", "Correct the svg source file with a text editor."},
        {"setIntaglioGridError", &setIntaglioGridError, 64, "Intaglio Error: invaid Intaglio Grid Sequence.", "Intaglio drawing failed to import.", "Correct the svg source file with a text editor."},
    };
    return cases;
}

// A reader in the catalogue's style: every failure path ends with a filling constructor.
bool readPointPair(const QString &text, CLVError *error)
{
    // The order decides which error a text with both faults gets: "10 #" has no comma and is
    // reported for that alone, while "10,#" passes this check and fails the next.
    if (!text.contains(QLatin1Char(',')))
        return setSVGPointsCommaError(error);
    if (text.contains(QLatin1Char('#')))
        return setSVGPointsCharacterError(error);
    // Success does not touch the error, so one filled by an earlier call stays.
    return true;
}

} // namespace

TEST(ErrorCatalogue, ReturningFormsCarryTheirCodesAndTexts)
{
    for (const auto *cases : {&returningCases(), &detailCases()}) {
        for (const ReturningCase &c : *cases) {
            SCOPED_TRACE(c.name);
            expectError(c.make(), c.texts);
        }
    }
}

TEST(ErrorCatalogue, FillingFormsCarryTheirCodesAndTexts)
{
    for (const FillingCase &c : fillingCases()) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh error. A filled one keeps its first content, and the second row
        // would then be compared with the first row's texts.
        CLVError error;
        EXPECT_FALSE(c.fill(&error));
        expectError(error, c.texts);
        EXPECT_FALSE(c.fill(nullptr)) << "no out-parameter: nothing made, still a failure";
    }
}

TEST(ErrorCatalogue, TheFirstErrorWinsAndEveryCallFails)
{
    CLVError error;
    EXPECT_FALSE(readPointPair(QStringLiteral("10 20"), &error));
    const CLVError first = error;
    EXPECT_EQ(first.code(), CLVErrorCode::SVGPointsComma);
    // The second failure is still a failure to the caller, and the first error stays.
    EXPECT_FALSE(readPointPair(QStringLiteral("10,#"), &error));
    EXPECT_EQ(error, first);
    EXPECT_FALSE(setSVGParseError(&error));
    EXPECT_EQ(error, first);
    // Only the return value tells that this call succeeded. The error still holds the comma
    // failure from before, so a reused error must not be tested to detect a new failure.
    EXPECT_TRUE(readPointPair(QStringLiteral("10,20"), &error));
    // setFirstError applies the same rule to an error made beforehand, which lets a returning
    // constructor serve an out-parameter as well.
    EXPECT_FALSE(setFirstError(&error, fileSaveError()));
    EXPECT_EQ(error, first);
}

TEST(ErrorCatalogue, ErrorsFromExceptions)
{
    // The exception's type name becomes the description and its what() text the reason, while the
    // suggestion is a fixed text.
    const CLVError named = errorWithException(std::runtime_error("disk vanished"));
    EXPECT_EQ(named.code(), CLVErrorCode::Exception);
    EXPECT_EQ(named.description(), QStringLiteral("std::runtime_error"));
    EXPECT_EQ(named.failureReason(), QStringLiteral("disk vanished"));
    EXPECT_EQ(named.recoverySuggestion(), QStringLiteral("Report Error to Velloran Support."));

    // This form takes the name and the reason directly. An empty reason stays empty and gets no
    // filler text.
    const CLVError bare = errorWithException(QStringLiteral("NSRangeException"), QString());
    EXPECT_EQ(bare.description(), QStringLiteral("NSRangeException"));
    EXPECT_TRUE(bare.failureReason().isEmpty());
}

TEST(ErrorCatalogue, DrawingTooLargeNamesTheFileSize)
{
    // A default-constructed QLocale is a copy of the current default, so this remembers what to
    // restore. The C locale then guarantees the decimal point in the size expected below.
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    CLVError error;
    // Megabytes are counted in powers of 1000 and keep one decimal: 12,480,000 bytes are 12.48 MB,
    // shown as 12.5.
    EXPECT_FALSE(setDrawingTooLargeError(&error, 12'480'000));
    QLocale::setDefault(saved);
    EXPECT_EQ(error.code(), CLVErrorCode::DrawingTooLarge);
    EXPECT_EQ(error.description(), QStringLiteral("Drawing Too Large to Open"));
    // The sentence is joined from a stored opening, the size, and a stored ending whose "this Mac"
    // is shown as "this computer".
    EXPECT_EQ(error.failureReason(),
              QStringLiteral("The file is 12.5 MB and opening it needs more memory than this computer can provide."));
    EXPECT_FALSE(error.recoverySuggestion().contains(QStringLiteral("Mac"))) << error.recoverySuggestion().toStdString();
    CLVError kept = fileSaveError();
    EXPECT_FALSE(setDrawingTooLargeError(&kept, 1));
    EXPECT_EQ(kept, fileSaveError());
}

// The notice of an SVG drawing opened without some features: their list after the text, one per
// line in the reason; it is a notice, never a refusal, and like the others the first error wins.
TEST(ErrorCatalogue, DroppedSvgFeaturesNoticeListsThem)
{
    // The notice comes back with false just like a failure, so the return value does not separate
    // it from a refusal. That takes a call of isDrawingLoadNotice on the error.
    CLVError notice;
    EXPECT_FALSE(setSVGDroppedFeaturesNotice(&notice, {QStringLiteral("stroke-linejoin"), QStringLiteral("<filter>")}));
    EXPECT_EQ(notice.code(), CLVErrorCode::SVGDroppedFeaturesNotice);
    // The same list appears in two forms, separated by commas here and by line breaks in the
    // reason. A name such as <filter> is kept as given, without escaping it as markup.
    EXPECT_EQ(notice.description(), QStringLiteral("Some SVG features were not imported: stroke-linejoin, <filter>"));
    EXPECT_EQ(notice.failureReason(), QStringLiteral("stroke-linejoin\n<filter>"));
    EXPECT_EQ(notice.recoverySuggestion(), QStringLiteral("Velloran shows the drawing without them."));
    EXPECT_TRUE(isDrawingLoadNotice(notice));
    CLVError multiPage;
    setMultiPagePDFNotice(&multiPage);
    EXPECT_TRUE(isDrawingLoadNotice(multiPage));
    CLVError refusal;
    setSVGStyleError(&refusal);
    EXPECT_FALSE(isDrawingLoadNotice(refusal));
    // An error that was never filled is no notice either, so a drawing that loads without remarks
    // is not mistaken for one with a notice.
    EXPECT_FALSE(isDrawingLoadNotice(CLVError()));
    CLVError kept = fileSaveError();
    EXPECT_FALSE(setSVGDroppedFeaturesNotice(&kept, {QStringLiteral("fill")}));
    EXPECT_EQ(kept, fileSaveError());
}

TEST(ErrorCatalogue, FileStyleByteCounts)
{
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    // The unit is chosen after rounding: 999,400 bytes round to 999 kB, but 999,600 would become
    // 1000 kB and so are shown as 1 MB. Kilobytes have no decimals, megabytes up to one and
    // gigabytes up to two, without trailing zeros, as in 2 MB. A half rounds up: 1,250,000 bytes
    // are 1.25 MB, shown as 1.3.
    const struct {
        std::int64_t bytes;
        const char *text;
    } cases[] = {
        {0, "0 bytes"},         {1, "1 byte"},          {999, "999 bytes"},   {1000, "1 kB"},
        {1499, "1 kB"},         {999'400, "999 kB"},    {999'600, "1 MB"},    {1'250'000, "1.3 MB"},
        {2'000'000, "2 MB"},    {3'456'789'012, "3.46 GB"}, {5'100'000'000'000, "5.1 TB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(fileStyleByteCount(c.bytes), QString::fromLatin1(c.text));
    }
    // Failed checks still reach this line, because EXPECT does not leave the function. An ASSERT
    // in the loop could return early and leave the C locale set for the tests that follow.
    QLocale::setDefault(saved);
}

TEST(ErrorCatalogue, ApplicationSupportFileErrorIsMadeOnce)
{
    // Whether the error was already given out is remembered between calls, so this test must be
    // the first in its process to ask for it.
    const std::optional<CLVError> first = applicationSupportFileError();
    // ASSERT ends the test when there is no error, as reading an empty optional below would be
    // undefined.
    ASSERT_TRUE(first);
    expectError(*first, {6, "Application Support file create error.", "Unexpected system call result.",
                         "Check system and privileges for your Application support folder."});
    EXPECT_FALSE(applicationSupportFileError());
}

TEST(ErrorCatalogue, EveryTextIsAKeyOfTheEnglishTable)
{
    // The table is read from the source tree and parsed directly, so the switch and the spelling
    // corrections behind clvLocalizedString play no part.
    QFile file(test::sourceResourcesPath(QStringLiteral("en.lproj/LocStrings.strings")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QString parseError;
    const auto table = parseStringsTable(file.readAll(), &parseError);
    ASSERT_TRUE(table) << parseError.toStdString();
    auto expectKey = [&](const char *text) {
        // An absent reason, as in drawingReadAbortError, leaves nothing to look up.
        if (!text)
            return;
        const QString key = QString::fromUtf8(text);
        // The English table maps each stored text to itself, misspelt ones such as "SVG Error:
        // invaid defs specification." included. The corrected wording is not looked up here.
        EXPECT_EQ(table->value(key), key) << text;
    };
    for (const ReturningCase &c : returningCases()) {
        expectKey(c.texts.description);
        expectKey(c.texts.reason);
        expectKey(c.texts.suggestion);
    }
    for (const ReturningCase &c : detailCases()) {
        expectKey(c.texts.description);
        expectKey(c.texts.reason);
    }
    for (const FillingCase &c : fillingCases()) {
        expectKey(c.texts.description);
        expectKey(c.texts.reason);
        expectKey(c.texts.suggestion);
    }
    // Texts that the loops above do not look up, among them the parts that are joined with
    // details, sizes or feature names. Leading and trailing blanks belong to the key, as in "
    // Shift key abort for drawing: ", so trimming one would miss the entry.
    for (const char *text : {"Report Error to Velloran Support.", "The file is",
                             "The drawing conversion error. Please contact Velloran support. System details for "
                             "support engineer follow: ",
                             "Use a text editor to investigate the problem at:", " Shift key abort for drawing: ",
                             "Resave with Intaglio version 3.9.5 in the Drawing format. Contact Velloran support "
                             "for assistance. File name: ",
                             "and opening it needs more memory than this Mac can provide.",
                             "no name was entered.", " names cannot begin with white space.",
                             "an illegal character was used in the name.",
                             "a control character was used in the name.", "Start", "Center", "End", "Interval",
                             "Count", "NA", "Some SVG features were not imported:",
                             "Velloran shows the drawing without them."})
        expectKey(text);
}

// A stored key whose own text is misspelt stays the key that translations know; only the
// English shown for it, untranslated or translated to itself, is corrected.
TEST_F(GermanLocalization, MisspeltKeysAreShownCorrectedAndStillTranslated)
{
    // Switching localisation off leaves the corrected English to be seen, although the fixture
    // provides German.
    setLocalizationEnabled(false);
    CLVError untranslated;
    setSVGDashArrayError(&untranslated);
    EXPECT_EQ(untranslated.description(), QStringLiteral("SVG Error: invalid Dash Array sequence."));
    EXPECT_EQ(clvLocalizedString(QStringLiteral("and opening it needs more memory than this Mac can provide.")),
              QStringLiteral("and opening it needs more memory than this computer can provide."));
    // The correction goes by the complete key and not word by word, so other text that happens to
    // contain the word is left alone.
    EXPECT_EQ(clvLocalizedString(QStringLiteral("invaid")), QStringLiteral("invaid")) << "only whole stored keys";
    setLocalizationEnabled(true);
    // A second error is needed, since the first one is already filled and would keep its English
    // text.
    CLVError translated;
    setSVGDashArrayError(&translated);
    // The German entry is found under the key that contains "invaid". Correcting the spelling in
    // the constructor alone would lose this translation.
    EXPECT_EQ(translated.description(), QStringLiteral("SVG-Fehler: ungültige Strichfolge."));
}

TEST_F(GermanLocalization, ErrorTextsAreLocalised)
{
    // fileSaveError is called anew for each check, so each error is made under the current setting
    // of the switch.
    EXPECT_EQ(fileSaveError().description(), QStringLiteral("Fehler beim Sichern"));
    // Each text is looked up by itself: this reason falls back to its English key while the
    // description of the same error is translated.
    EXPECT_EQ(fileSaveError().failureReason(), QStringLiteral("Caution Data Did Not Save?")) << "untranslated";
    setLocalizationEnabled(false);
    EXPECT_EQ(fileSaveError().description(), QStringLiteral("File Save Error"));
}
