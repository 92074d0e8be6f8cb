// The error catalogue: one small constructor per failure that reaches the user, so that the codes
// and texts of every subsystem stay in one place. Each English text is also the key of its
// translation in the "LocStrings" table; a detail (file name, location, system details, size) is
// joined to its localised text with one space.
//
// Returning forms answer a new error. Filling forms store their error in *error only when error is
// given and still holds no error (the first error of an operation wins), and always answer false,
// so that a reader can end any failure path with "return setSVGParseError(error);".
#pragma once

#include "foundation/CLVError.h"

#include <QStringList>

#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>

namespace velloran {

// Returning forms.
[[nodiscard]] CLVError fileSaveError();
// The file save error with the system's reason for the failure (a full disk, a read-only file
// system) as its failure reason; the plain one when there is no reason.
[[nodiscard]] CLVError fileSaveErrorWithReason(const QString &systemReason);
// The exception's name as the description and its reason as the failure reason, each when present.
[[nodiscard]] CLVError errorWithException(const QString &name, const QString &reason);
// The exception's type as its name and what() as its reason.
[[nodiscard]] CLVError errorWithException(const std::exception &exception);
[[nodiscard]] CLVError libraryIconError();
[[nodiscard]] CLVError divideByZeroError();
[[nodiscard]] CLVError printOperationError();
[[nodiscard]] CLVError exportTemporaryFileError();
[[nodiscard]] CLVError applicationSupportFolderError();
// Made only the first time in a run, so that a series of failing file operations shows one alert;
// nothing afterwards. Nothing here still means failure: the error was reported before.
[[nodiscard]] std::optional<CLVError> applicationSupportFileError();
[[nodiscard]] CLVError drawingDataPreparationError();
// A picture export that would be `wide` × `high` pixels, past the `largestSide` pixels a side or
// the `largestPixels` in all that a picture may have: its size, the limits and what to do instead.
[[nodiscard]] CLVError pictureTooLargeError(double wide, double high, double largestSide, double largestPixels);
[[nodiscard]] CLVError drawingArchivePreparationError();
[[nodiscard]] CLVError drawingConversionError(const QString &systemDetails);
[[nodiscard]] CLVError drawingReadFileTypeError();
[[nodiscard]] CLVError dxfParseError(const QString &location);
// A DXF file refused for a cause its reason names (binary, empty, cut short before any entity).
[[nodiscard]] CLVError dxfContentError(const QString &reason, const QString &suggestion);
[[nodiscard]] CLVError drawingReadAbortError(const QString &fileName);
[[nodiscard]] CLVError fileDeleteError();
[[nodiscard]] CLVError intaglioFlatFileError(const QString &fileName);
[[nodiscard]] CLVError copyNestingError();
// A file of a library's type that reads as a property list or as JSON and holds no library (a
// list, a drawing, another program's settings).
[[nodiscard]] CLVError libraryStructureError();

// Filling forms.
bool setSVGPointsCommaError(CLVError *error);
bool setSVGPointsCharacterError(CLVError *error);
bool setSVGIllegalCharacterError(CLVError *error);
bool setSVGPointsOddCountError(CLVError *error);
bool setSVGParseError(CLVError *error);
bool setMultiPagePDFNotice(CLVError *error);
// The drawing opened without the features listed (attribute and property names, element tags):
// the description names them after its text, the failure reason holds one per line.
bool setSVGDroppedFeaturesNotice(CLVError *error, const QStringList &features);
// A DXF file that ends before its "EOF": the drawing opens with what was read, and the notice
// names the file and where it ends (its last line read, or its length in bytes for a binary file).
bool setDXFCutShortNotice(CLVError *error, const QString &fileName, std::uint64_t endsAt, bool binary);
// The notices a reader posts for a drawing that still opens.
[[nodiscard]] bool isDrawingLoadNotice(const CLVError &error);
// The load notices that say the drawing opened holds only part of its file.
[[nodiscard]] bool isPartialReadNotice(const CLVError &error);
bool setSVGNoGraphicsError(CLVError *error);
bool setSVGGeometryError(CLVError *error);
bool setSVGTransformError(CLVError *error);
bool setSVGStyleError(CLVError *error);
bool setSVGColorStyleError(CLVError *error);
bool setSVGHexValueError(CLVError *error);
bool setSVGDashArrayError(CLVError *error);
bool setSVGUnitsError(CLVError *error);
bool setSVGLengthError(CLVError *error);
bool setSVGDefsError(CLVError *error);
bool setSVGURLError(CLVError *error);
bool setSVGTextError(CLVError *error);
bool setSVGTextPathError(CLVError *error);
bool setSVGFontError(CLVError *error);
bool setSVGTextAnchorError(CLVError *error);
bool setSVGStringEncodingError(CLVError *error);
bool setNewVersionFormatError(CLVError *error);
bool setFileReadError(CLVError *error);
bool setFileTypeNotSupportedError(CLVError *error);
bool setEPSNotSupportedError(CLVError *error);
bool setSVGCDataClassError(CLVError *error);
bool setSVGCDataAttributeError(CLVError *error);
bool setSVGCDataBracketError(CLVError *error);
bool setSVGCDataSubstitutionError(CLVError *error);
bool setIntaglioRulerError(CLVError *error);
bool setIntaglioGridError(CLVError *error);
// The size is written in file style ("12.5 MB") between the two parts of the reason.
bool setDrawingTooLargeError(CLVError *error, std::int64_t fileSizeBytes);

// Names what was refused in an error that reading one attribute's value has just made: its
// reason gains the attribute and its text ("The value of viewBox, "NaN 0 10 10", cannot be
// read."; a long text is cut). Any other error is left as it is; errorWasNull says whether the
// error was still empty before the value was read.
void nameRefusedSVGValue(CLVError *error, bool errorWasNull, std::string_view attribute, std::string_view value);

// A byte count as file sizes are shown: decimal units, "512 bytes", "3 kB", "12.5 MB", "1.25 GB",
// with the user's decimal separator.
[[nodiscard]] QString fileStyleByteCount(std::int64_t bytes);

} // namespace velloran
