// The error value that every failure reaching the user is made of: a code in the program's error
// domain and three localised texts (the alert's title, the failure reason and the recovery
// suggestion). A default-constructed value holds no error.
#pragma once

#include <QString>

namespace velloran {

inline constexpr char kCLVErrorDomain[] = "Velloran_Error";

// Codes of the error catalogue. Several failures share a code; the names say which.
enum class CLVErrorCode : int {
    None = 0,
    FileSave = 1,
    Exception = 2,
    LibraryIcon = 2,
    DivideByZero = 3,
    PrintOperation = 5,
    ExportTemporaryFile = 6,
    ApplicationSupportFolder = 6,
    ApplicationSupportFile = 6,
    DrawingDataPreparation = 13,
    DrawingArchivePreparation = 14,
    DrawingConversion = 18,
    DrawingReadFileType = 19,
    SVGPointsComma = 20,
    SVGPointsCharacter = 20,
    SVGIllegalCharacter = 20,
    SVGPointsOddCount = 23,
    SVGParse = 25,
    MultiPagePDFNotice = 26,
    SVGNoGraphics = 27,
    SVGGeometry = 28,
    SVGTransform = 29,
    SVGStyle = 30,
    SVGColorStyle = 31,
    SVGHexValue = 32,
    SVGDashArray = 34,
    SVGUnits = 35,
    SVGLength = 36,
    SVGDefs = 37,
    SVGURL = 38,
    SVGText = 39,
    SVGTextPath = 40,
    SVGFont = 41,
    SVGTextAnchor = 42,
    SVGStringEncoding = 43,
    NewVersionFormat = 46,
    FileRead = 46,
    DXFParse = 47,
    DrawingReadAbort = 47,
    FileTypeNotSupported = 50,
    EPSNotSupported = 51,
    SVGCDataClass = 55,
    SVGCDataAttribute = 56,
    SVGCDataBracket = 57,
    SVGCDataSubstitution = 58,
    FileDelete = 59,
    IntaglioFlatFile = 62,
    IntaglioRuler = 63,
    IntaglioGrid = 64,
    CopyNesting = 65,
    JSON = 66,
    DrawingTooLarge = 68,
    SVGDroppedFeaturesNotice = 69,
    DXFCutShortNotice = 70,
};

class CLVError {
public:
    CLVError() = default;
    // An error in the program's domain; an empty text counts as absent.
    CLVError(CLVErrorCode code, QString description, QString failureReason = {}, QString recoverySuggestion = {});

    [[nodiscard]] bool isNull() const { return domain_.isEmpty(); }
    [[nodiscard]] const QString &domain() const { return domain_; }
    [[nodiscard]] CLVErrorCode code() const { return code_; }
    [[nodiscard]] const QString &description() const { return description_; }
    [[nodiscard]] const QString &failureReason() const { return failureReason_; }
    [[nodiscard]] const QString &recoverySuggestion() const { return recoverySuggestion_; }

    friend bool operator==(const CLVError &a, const CLVError &b) = default;

private:
    QString domain_;
    CLVErrorCode code_ = CLVErrorCode::None;
    QString description_;
    QString failureReason_;
    QString recoverySuggestion_;
};

// The "first error wins" rule of every reader: stores error in *out unless out is null or
// already holds an error. Always answers false, so a failure path can end with
// "return setFirstError(out, ...);" and no caller mistakes a second failure for success.
bool setFirstError(CLVError *out, const CLVError &error);

} // namespace velloran
