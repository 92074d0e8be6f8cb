/*
 * Builds the errors and notices shown to the user: a code with a description, a reason and a
 * suggestion, mostly looked up from English literals when the error is made. Some functions return
 * a finished CLVError. The set functions instead write into the caller's slot, leave it alone when
 * the pointer is null or an error is already there, and return false either way. Notices use the
 * same slot as errors, and two predicates tell them apart by code. Wording that carries sizes,
 * names or system details is put together after the lookup.
 */
#include "foundation/ErrorCatalogue.h"

#include "foundation/LocalizedStrings.h"

#include <QLocale>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace velloran {

namespace {

// Texts that several errors share.
constexpr char kSVGImportFailed[] = "Your drawing failed to import.";
constexpr char kCorrectSVG[] = "Correct the svg source file with a text editor.";
constexpr char kCorrectSVGOrReport[] =
    "Correct the svg source file with a text editor or report the error to the authoring organization.";
// The suggestion of both the file save error and the export temporary file error, so a change of
// wording reaches both.
constexpr char kNothingSaved[] = "Please verify results, it appears that nothing was saved.";
constexpr char kUnexpectedSystemCall[] = "Unexpected system call result.";
// SVGPointsCharacter and SVGIllegalCharacter both carry this description, with the same reason and
// suggestion, so the code is what tells them apart.
constexpr char kPointsIllegalCharacter[] = "SVG Parse Error of Points sequence, illegal character.";
// SVGStyle and SVGColorStyle read alike to the user for the same reason: the code is their one
// difference.
constexpr char kBadStyle[] = "SVG Error: bad style.";
constexpr char kTextProcessing[] = "SVG Error: text processing issue.";
constexpr char kIntaglioImportFailed[] = "Intaglio drawing failed to import.";

// One catalogue entry; a null text is absent.
struct ErrorTexts {
    // Entries are written as positional braces and the three texts have the same type, so two
    // texts in the wrong order still compile and appear in each other's place.
    CLVErrorCode code;
    // The pointers are not owned. The entries in this file point at string literals, which last as
    // long as the program.
    const char *description;
    const char *reason;
    const char *suggestion;
};

// The English wording itself is handed to the lookup, so editing a literal also changes what is
// looked up. A null pointer gives a null QString without a lookup.
QString localizedErrorText(const char *english)
{
    return english ? clvLocalizedString(QString::fromUtf8(english)) : QString();
}

QString withDetail(const char *english, const QString &detail)
{
    QString text = localizedErrorText(english);
    if (!detail.isEmpty())
        text += QLatin1Char(' ') + detail;
    return text;
}

// The texts are looked up here, at the time of the call, and the resulting error holds strings
// rather than the entry's pointers.
CLVError makeCatalogueError(const ErrorTexts &texts)
{
    return CLVError(texts.code, localizedErrorText(texts.description), localizedErrorText(texts.reason), localizedErrorText(texts.suggestion));
}

// Builds the error only when it will be kept, so a reader that fails repeatedly pays nothing.
bool fillCatalogueError(CLVError *out, const ErrorTexts &texts)
{
    // A null pointer means the caller wants no message. A slot already filled keeps its first
    // error, so a failure that follows from an earlier one cannot hide it.
    if (out && out->isNull())
        *out = makeCatalogueError(texts);
    // False comes back whether or not anything was written, so a reader can report and fail in one
    // statement, as in return setSVGParseError(error). The result says nothing about whether the
    // slot was filled.
    return false;
}

// Supplies the reason these SVG errors share, leaving the code, description and suggestion to the
// setter. A setter that needs a different reason calls fillCatalogueError directly.
bool fillSVGImportError(CLVError *out, CLVErrorCode code, const char *description, const char *suggestion)
{
    return fillCatalogueError(out, {code, description, kSVGImportFailed, suggestion});
}

QString exceptionTypeName(const std::exception &exception)
{
    // Applied to a reference to a polymorphic class, typeid gives the dynamic type: a
    // std::runtime_error passed as std::exception is named as std::runtime_error.
    const char *mangled = typeid(exception).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free and not
    // delete. The pointer owns it until the QString below has its own copy.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    // If demangling fails the mangled name is shown, so the error still names a type.
    return QString::fromUtf8(status == 0 && demangled ? demangled.get() : mangled);
}

} // namespace

// Also the base of fileSaveErrorWithReason, which keeps this code, description and suggestion.
CLVError fileSaveError()
{
    return makeCatalogueError({CLVErrorCode::FileSave, "File Save Error", "Caution Data Did Not Save?", kNothingSaved});
}

CLVError fileSaveErrorWithReason(const QString &systemReason)
{
    const CLVError catalogue = fileSaveError();
    if (systemReason.isEmpty())
        return catalogue;
    // The system's own reason takes the place of the general one and is shown as received, without
    // a lookup. An empty reason has already returned the catalogue text, so the user does not get
    // a blank reason.
    return CLVError(catalogue.code(), catalogue.description(), systemReason, catalogue.recoverySuggestion());
}

// The name becomes the description and the reason is passed on, both as given; the suggestion is
// the one text looked up.
CLVError errorWithException(const QString &name, const QString &reason)
{
    return CLVError(CLVErrorCode::Exception, name, reason, localizedErrorText("Report Error to Velloran Support."));
}

CLVError errorWithException(const std::exception &exception)
{
    // The type name stands in for the exception's name, and what() is read as UTF-8.
    return errorWithException(exceptionTypeName(exception), QString::fromUtf8(exception.what()));
}

CLVError libraryIconError()
{
    return makeCatalogueError({CLVErrorCode::LibraryIcon, "User Library Error: Cannot add icon.", "No library element.",
                      "Create an element then click this button to add the icon graphic."});
}

CLVError divideByZeroError()
{
    return makeCatalogueError({CLVErrorCode::DivideByZero, "Divide By Zero Error.", "Graphic Element Too Small For Operation.",
                      "Operation is ill defined for the small graphic size, Increase size of graphic."});
}

CLVError printOperationError()
{
    return makeCatalogueError({CLVErrorCode::PrintOperation, "Print Operation Failed.",
                      "Printing the drawing seems to have failed.",
                      "Please verify results, it appears that nothing was printed."});
}

CLVError exportTemporaryFileError()
{
    return makeCatalogueError({CLVErrorCode::ExportTemporaryFile, "Export Operation Failed.",
                      "Export of the drawing could not create temporary file in Applications Support folder.",
                      kNothingSaved});
}

CLVError applicationSupportFolderError()
{
    return makeCatalogueError({CLVErrorCode::ApplicationSupportFolder, "Application Support folder not found.",
                      kUnexpectedSystemCall, "Check system and folder privileges for your Library folder."});
}

// Returns the error once per run of the program and nullopt from then on, so callers must be ready
// for no error although the file could not be created.
std::optional<CLVError> applicationSupportFileError()
{
    static std::atomic<bool> reported{false};
    // The exchange sets the flag and reads its old value in one step, so of two threads arriving
    // together exactly one sees false and gets the error.
    if (reported.exchange(true))
        return std::nullopt;
    return makeCatalogueError({CLVErrorCode::ApplicationSupportFile, "Application Support file create error.",
                      kUnexpectedSystemCall, "Check system and privileges for your Application support folder."});
}

CLVError drawingDataPreparationError()
{
    return makeCatalogueError({CLVErrorCode::DrawingDataPreparation, "Drawing Data Preparation Error",
                      "Your drawing failed to prepare to write.",
                      "Caution: nothing was saved. Try changing to Velloran Binary format, or Email Velloran support "
                      "for assistance."});
}

// The sizes are doubles and are printed without decimals, so a width of 40000 reads "40,000" in a
// US English locale.
CLVError pictureTooLargeError(double wide, double high, double largestSide, double largestPixels)
{
    const QLocale locale;
    // The lookup gets the text with its %1 to %4 markers still in place, so a translation must
    // keep them but may reorder them. Passing the four numbers in a single arg call fills the
    // markers in one pass.
    const QString reason = localizedErrorText("The picture would be %1 × %2 pixels, and a picture can have at most %3 "
                                              "pixels on a side and %4 in all.")
                               .arg(locale.toString(wide, 'f', 0), locale.toString(high, 'f', 0),
                                    locale.toString(largestSide, 'f', 0), locale.toString(largestPixels, 'f', 0));
    // Carries the same code as drawingDataPreparationError, so code that compares codes cannot
    // tell a picture that is too large from a general failure to prepare.
    return CLVError(CLVErrorCode::DrawingDataPreparation, localizedErrorText("Drawing Data Preparation Error"), reason,
                    localizedErrorText("Caution: nothing was saved. Export the selected graphics or at a smaller scale, or "
                                       "export PDF, where each page of the drawing is a page of its own."));
}

CLVError drawingArchivePreparationError()
{
    return makeCatalogueError({CLVErrorCode::DrawingArchivePreparation, "Drawing Archive Preparation Error.",
                      "Your drawing failed to archive for saving to the hard drive.",
                      "Caution: nothing was saved. Fail Safe Proceedure: try changing save format to Velloran "
                      "Graphic Format."});
}

// The system details follow the translated suggestion untranslated, in the form support needs to
// see them.
CLVError drawingConversionError(const QString &systemDetails)
{
    return CLVError(CLVErrorCode::DrawingConversion, localizedErrorText("Drawing Format Conversion Preparation Error."),
                    localizedErrorText("Your drawing failed to convert."),
                    withDetail("The drawing conversion error. Please contact Velloran support. System details for "
                               "support engineer follow: ",
                               systemDetails));
}

CLVError drawingReadFileTypeError()
{
    return makeCatalogueError({CLVErrorCode::DrawingReadFileType, "Drawing Read File Type Error.",
                      "Your drawing failed to read.",
                      "The drawing probably has an incorrect file extension, perhaps it was inadvertently modified."});
}

CLVError dxfParseError(const QString &location)
{
    return CLVError(CLVErrorCode::DXFParse, localizedErrorText("DXF Parse Error"), localizedErrorText("Problem with DXF content."),
                    withDetail("Use a text editor to investigate the problem at:", location));
}

// For a caller that already has a precise reason and suggestion: both are used as passed, so any
// translation has to be done beforehand. The code and description match those of dxfParseError.
CLVError dxfContentError(const QString &reason, const QString &suggestion)
{
    return CLVError(CLVErrorCode::DXFParse, localizedErrorText("DXF Parse Error"), reason, suggestion);
}

// The reason is left null on purpose of the layout: the file name goes at the end of the
// suggestion instead.
CLVError drawingReadAbortError(const QString &fileName)
{
    return CLVError(CLVErrorCode::DrawingReadAbort, localizedErrorText("Drawing Read Error for file: "), QString(),
                    withDetail(" Shift key abort for drawing: ", fileName));
}

CLVError fileDeleteError()
{
    return makeCatalogueError({CLVErrorCode::FileDelete, "File Delete Error", "Possible: Data Not Saved",
                      "Check operating sytem permissions."});
}

CLVError intaglioFlatFileError(const QString &fileName)
{
    return CLVError(CLVErrorCode::IntaglioFlatFile, localizedErrorText("Intaglio file format not supported."),
                    localizedErrorText("This is a flat data file, not a drawing bundle."),
                    withDetail("Resave with Intaglio version 3.9.5 in the Drawing format. Contact Velloran support "
                               "for assistance. File name: ",
                               fileName));
}

CLVError copyNestingError()
{
    return makeCatalogueError({CLVErrorCode::CopyNesting, "Copy Error", "Too many nested groups.",
                      "Ungroup nested groups, then regroup with less nesting."});
}

// Shares the FileRead code with setFileReadError, but describes a file that could be read and
// merely holds something other than a library.
CLVError libraryStructureError()
{
    return makeCatalogueError({CLVErrorCode::FileRead, "The file is not a library.",
                               "It reads, but what it holds is not arranged as a library's elements and settings.",
                               "Open it with the command for what it holds, or choose the library's own file."});
}

bool setSVGPointsCommaError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGPointsComma,
                              "SVG Parse Error of Points sequence, missing comma in point pair.", kCorrectSVGOrReport);
}

bool setSVGPointsCharacterError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGPointsCharacter, kPointsIllegalCharacter, kCorrectSVGOrReport);
}

bool setSVGIllegalCharacterError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGIllegalCharacter, kPointsIllegalCharacter, kCorrectSVGOrReport);
}

bool setSVGPointsOddCountError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGPointsOddCount,
                              "SVG Parse Error of Points sequence, odd number of values.", kCorrectSVGOrReport);
}

bool setSVGParseError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGParse, "SVG Parse Error.", kCorrectSVGOrReport);
}

// A notice travels in the error slot like a failure, and the false returned here does not mean the
// drawing was refused. Use isDrawingLoadNotice on the slot to tell the two apart.
bool setMultiPagePDFNotice(CLVError *error)
{
    return fillCatalogueError(error, {CLVErrorCode::MultiPagePDFNotice, "Multi-Page PDF.",
                             "Your drawing contains a PDF with multiple pages. The PDF meta data does not provide a "
                             "current page number.",
                             "Velloran will show one page. Use Graphic Details inspector to manually select the "
                             "desired pdf page."});
}

// Gives the feature list twice: on one line in the description and one feature per line in the
// reason. For "filter" and "mask" the description ends "not imported: filter, mask".
bool setSVGDroppedFeaturesNotice(CLVError *error, const QStringList &features)
{
    // Tested before any text is joined or looked up, with the same rule as fillCatalogueError: a
    // null pointer or an error already present leaves everything as it was.
    if (!error || !error->isNull())
        return false;
    *error = CLVError(CLVErrorCode::SVGDroppedFeaturesNotice,
                      withDetail("Some SVG features were not imported:", features.join(QStringLiteral(", "))),
                      features.join(QLatin1Char('\n')),
                      localizedErrorText("Velloran shows the drawing without them."));
    return false;
}

// Says where a DXF file stopped. endsAt is a byte count for a binary file and a line number for a
// text file, so the caller must pass the unit that matches the flag.
bool setDXFCutShortNotice(CLVError *error, const QString &fileName, std::uint64_t endsAt, bool binary)
{
    if (!error || !error->isNull())
        return false;
    // Built first and then set into the sentence below: with binary true and endsAt 512 and no
    // file name, the result is "The DXF file ends after byte 512, before its end of file."
    const QString where = binary ? localizedErrorText("after byte %1").arg(endsAt)
                                 : localizedErrorText("at line %1").arg(endsAt);
    // The file name and position go in through one arg call, so a name that itself contains "%2"
    // is not mistaken for a marker. Two chained calls would replace it.
    const QString description =
        fileName.isEmpty() ? localizedErrorText("The DXF file ends %1, before its end of file.").arg(where)
                           : localizedErrorText("The DXF file \u201C%1\u201D ends %2, before its end of file.").arg(fileName, where);
    *error = CLVError(CLVErrorCode::DXFCutShortNotice, description,
                      localizedErrorText("The file may have been cut short while it was copied or written."),
                      localizedErrorText("Velloran shows what was read up to there; the rest of the drawing is missing."));
    return false;
}

// True for the codes that the three notice setters above write. A new notice must be added here
// too, or it will be taken for a failure.
bool isDrawingLoadNotice(const CLVError &error)
{
    return error.code() == CLVErrorCode::MultiPagePDFNotice || error.code() == CLVErrorCode::SVGDroppedFeaturesNotice
        || error.code() == CLVErrorCode::DXFCutShortNotice;
}

// Narrower than isDrawingLoadNotice: of the notices, just the cut-short DXF means that part of the
// drawing is missing. The other two concern a page choice and unsupported features.
bool isPartialReadNotice(const CLVError &error)
{
    return !error.isNull() && error.code() == CLVErrorCode::DXFCutShortNotice;
}

bool setSVGNoGraphicsError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGNoGraphics, "SVG Error: no graphics found.", kCorrectSVGOrReport);
}

bool setSVGGeometryError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGGeometry, "SVG Error: invalid geometry found.",
                              kCorrectSVGOrReport);
}

bool setSVGTransformError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGTransform, "SVG Error: bad transform.",
                              "Correct the svg source file with a text editor, check case sensitive name error.");
}

bool setSVGStyleError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGStyle, kBadStyle, kCorrectSVG);
}

bool setSVGColorStyleError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGColorStyle, kBadStyle, kCorrectSVG);
}

bool setSVGHexValueError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGHexValue, "SVG Error: incorrect Hexidecimal value.", kCorrectSVG);
}

bool setSVGDashArrayError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGDashArray, "SVG Error: invaid Dash Array sequence.", kCorrectSVG);
}

bool setSVGUnitsError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGUnits, "SVG Error: invaid Units specification.", kCorrectSVG);
}

bool setSVGLengthError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGLength, "SVG Error: invaid Length specification.", kCorrectSVG);
}

bool setSVGDefsError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGDefs, "SVG Error: invaid defs specification.", kCorrectSVG);
}

bool setSVGURLError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGURL, "SVG Error: unsupported url specification.", kCorrectSVG);
}

bool setSVGTextError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGText, kTextProcessing, kCorrectSVG);
}

bool setSVGTextPathError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGTextPath, kTextProcessing, kCorrectSVG);
}

bool setSVGFontError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGFont, "SVG Error: font processing error.", kCorrectSVG);
}

bool setSVGTextAnchorError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGTextAnchor, "SVG Error: text anchor processing error.",
                              kCorrectSVG);
}

bool setSVGStringEncodingError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGStringEncoding, "SVG Error: Unsupported String Encoding.",
                              kCorrectSVG);
}

bool setNewVersionFormatError(CLVError *error)
{
    return fillCatalogueError(error, {CLVErrorCode::NewVersionFormat, "New Version Format.", "File Format Not Understood.",
                             "Arrange to save the drawing in a reverse compatible format."});
}

bool setFileReadError(CLVError *error)
{
    return fillCatalogueError(error, {CLVErrorCode::FileRead, "File Read Error",
                             "Corrupt file, incorrect file extension, unsupported file format?",
                             "This drawing did not read properly. The file may be corrupt or Velloran encountered a "
                             "problem converting the data. Check the contents of the file, or send the problem file "
                             "to Velloran support for clairification and possible recovery."});
}

bool setFileTypeNotSupportedError(CLVError *error)
{
    return fillCatalogueError(error, {CLVErrorCode::FileTypeNotSupported, "File Type Not Supported",
                             "Caution Velloran Could Be Damaged?",
                             "This file type is not understood by Velloran. The problem could be with the extension."});
}

bool setEPSNotSupportedError(CLVError *error)
{
    return fillCatalogueError(error, {CLVErrorCode::EPSNotSupported, "EPS Not Supported",
                             "EPS file format is not supported by Velloran on this version of macOS.",
                             "Convert to PDF using online service or Use macOS ventura (version 13) or older with "
                             "Velloran version 11 or older to open and convert. EPS was depricated in 1992."});
}

bool setSVGCDataClassError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGCDataClass, "SVG CData Error: invaid class name in CData.",
                              kCorrectSVG);
}

bool setSVGCDataAttributeError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGCDataAttribute, "SVG CData Error: invaid attribute format.",
                              kCorrectSVG);
}

bool setSVGCDataBracketError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGCDataBracket, "SVG CData Error: missing right bracket.",
                              kCorrectSVG);
}

bool setSVGCDataSubstitutionError(CLVError *error)
{
    return fillSVGImportError(error, CLVErrorCode::SVGCDataSubstitution, "SVG CData Error: no substitutions found.",
                              kCorrectSVG);
}

bool setIntaglioRulerError(CLVError *error)
{
    return fillCatalogueError(error, {CLVErrorCode::IntaglioRuler, "Intaglio Error: invaid Intaglio Ruler Sequence.",
                             kIntaglioImportFailed, kCorrectSVG});
}

bool setIntaglioGridError(CLVError *error)
{
    return fillCatalogueError(error, {CLVErrorCode::IntaglioGrid, "Intaglio Error: invaid Intaglio Grid Sequence.",
                             kIntaglioImportFailed, kCorrectSVG});
}

// Assembles its reason around the file size, so it repeats the slot test itself instead of using
// an ErrorTexts entry. DrawingReadBudget also calls it, with size 0, to obtain the description.
bool setDrawingTooLargeError(CLVError *error, std::int64_t fileSizeBytes)
{
    if (!error || !error->isNull())
        return false;
    // The sentence is made of two looked-up halves with the size between them: 2,500,000,000 bytes
    // gives "The file is 2.5 GB and opening it needs more memory than this Mac can provide." where
    // the decimal sign is a point.
    const QString reason = localizedErrorText("The file is") + QLatin1Char(' ') + fileStyleByteCount(fileSizeBytes)
        + QLatin1Char(' ') + localizedErrorText("and opening it needs more memory than this Mac can provide.");
    *error = CLVError(CLVErrorCode::DrawingTooLarge, localizedErrorText("Drawing Too Large to Open"), reason,
                      localizedErrorText("The drawing carries an image far larger than a drawing needs. Open it on a Mac with "
                                "more memory and downsample the image (Velloran offers this when a large image is "
                                "inserted), or send the file to Velloran support for recovery."));
    return false;
}

// Adds the offending attribute and value to an error that a value parser has just set. The caller
// must note whether the slot was null before parsing, then call this afterwards with that answer.
void nameRefusedSVGValue(CLVError *error, bool errorWasNull, std::string_view attribute, std::string_view value)
{
    // If the slot was filled beforehand, the error in it belongs to some earlier value and must
    // not be given this one's name. If it is still null, nothing was refused.
    if (!error || !errorWasNull || error->isNull())
        return;
    // The limit counts UTF-8 bytes, not characters, and keeps a long path or point list from
    // swamping the message.
    constexpr std::size_t kShownValueBytes = 60;
    QString shown = QString::fromUtf8(value.data(), qsizetype(std::min(value.size(), kShownValueBytes)));
    // The ellipsis marks a shortened value; one of exactly 60 bytes is shown whole and gets none.
    if (value.size() > kShownValueBytes)
        shown += QChar(0x2026);
    // Both strings come from the drawing and go in through one arg call, so a "%2" inside the
    // attribute name stays as it is.
    const QString named = QStringLiteral("The value of %1, \"%2\", cannot be read.")
                              .arg(QString::fromUtf8(attribute.data(), qsizetype(attribute.size())), shown);
    // The new sentence follows the existing reason, so a refused width of "12qq" reads "Your
    // drawing failed to import. The value of width, "12qq", cannot be read."
    const QString reason = error->failureReason().isEmpty() ? named : error->failureReason() + QLatin1Char(' ') + named;
    *error = CLVError(error->code(), error->description(), reason, error->recoverySuggestion());
}

// Formats a size in decimal units, 1000 bytes to the kB, with the number written for the default
// locale. Negative sizes keep their sign.
QString fileStyleByteCount(std::int64_t bytes)
{
    if (bytes < 1000 && bytes > -1000)
        return bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes);
    // kB without decimals, MB with one, larger units with two; trailing zeros are dropped.
    static constexpr const char *kUnits[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
    double value = double(bytes) / 1000.0;
    int unit = 0;
    // Moving up at 999.5 rather than 1000 avoids a rounded "1000 kB": 999,600 bytes is 999.6 kB,
    // becomes 0.9996 MB and prints as "1 MB". The bound of 5 stops at the last entry of kUnits.
    while (std::abs(value) >= 999.5 && unit < 5) {
        value /= 1000.0;
        ++unit;
    }
    int decimals = unit == 0 ? 0 : unit == 1 ? 1 : 2;
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale);
    // Works out how many decimals are worth printing; rounded is not itself printed. For
    // 2,000,000,000 bytes it goes 200, 20, 2 and decimals drops from 2 to 0, giving "2 GB"; for
    // 1,500,000 bytes it is 15, so one decimal stays and the text is "1.5 MB".
    while (decimals > 0 && std::fmod(rounded, 10.0) == 0.0) {
        --decimals;
        rounded /= 10.0;
    }
    // The locale rounds value to the decimals left, which loses nothing more because the dropped
    // digits were zeros.
    return QLocale().toString(value, 'f', decimals) + QLatin1Char(' ') + QLatin1String(kUnits[unit]);
}

} // namespace velloran
