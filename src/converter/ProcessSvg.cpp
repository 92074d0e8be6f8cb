/*
 * Reads an SVG drawing from a plain file, a package folder, a compressed file or memory into a
 * document dictionary. processSVGFile finds the bytes and hands them to processSVGData, which
 * builds the reader's settings from the session and its stored defaults, runs the session's reader
 * and merges what it read into the caller's dictionary. The next graphic tag travels with this:
 * read from the defaults, given to the reader and stored again after a successful read. Input that
 * holds nothing returns true with the result untouched, so a caller must look at the result as
 * well as the return value.
 */
#include "application/ApplicationStateKeys.h"
#include "application/SvgPixelSizeNames.h"
#include "converter/CommandLineOptions.h"
#include "converter/ConversionRoutines.h"
#include "converter/ConversionSession.h"
#include "converter/ConverterLog.h"
#include "converter/OutputNaming.h"
#include "foundation/ErrorCatalogue.h"
#include "model/archive/CLVFontMap.h"
#include "model/document/CLVDocDictOperation.h"
#include "platform/RegularFile.h"
#include "platform/UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velloran {

namespace {

// Takes the code, description and suggestion from the catalogue's read error and replaces only the
// reason.
CLVError fileReadErrorWithReason(const QString &reason)
{
    CLVError catalogue;
    setFileReadError(&catalogue);
    return CLVError(catalogue.code(), catalogue.description(), reason, catalogue.recoverySuggestion());
}

// The inflated text of a compressed SVG file, within what a compressed file of its size may
// inflate to; none with an error when the file cannot be read, is corrupt or truncated, or
// inflates beyond that.
std::optional<QByteArray> inflatedSvgz(const QString &path, CLVError *error)
{
    std::optional<QByteArray> compressed = readInputFile(path, error);
    if (!compressed)
        return std::nullopt;
    CLVError failure;
    std::optional<QByteArray> inflated = inflateCompressedSvg(*compressed, &failure);
    if (inflated)
        return inflated;
    // Only a read failure gets the path put before its reason, as in "a.svgz: reason"; other
    // errors pass on unchanged.
    if (failure.code() == CLVErrorCode::FileRead)
        failure = fileReadErrorWithReason(QStringLiteral("%1: %2").arg(path, failure.failureReason()));
    setFirstError(error, failure);
    return std::nullopt;
}

// A package's one SVG file: its path, or none when the package holds none or several.
std::optional<QString> packageSvgPath(const QString &package, CLVError *error)
{
    const std::optional<QStringList> entries = folderEntryNames(package, error);
    if (!entries)
        return std::nullopt;
    QStringList svgs;
    for (const QString &entry : *entries) {
        if (pathExtension(entry).compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0)
            svgs.append(entry);
    }
    // None without an error: processSVGFile takes this as nothing to read, unlike a folder that
    // cannot be listed.
    if (svgs.size() != 1)
        return std::nullopt;
    const QString svgPath = QDir(package).filePath(svgs.front());
    // A folder named like an SVG file is counted above, so it can make the package ambiguous, but
    // it is never returned.
    if (!QFileInfo(svgPath).isFile())
        return std::nullopt;
    return svgPath;
}

// The scale from SVG pixels to points. The session's override wins over the stored size, and with
// neither it is 72 pixels per inch, a scale of 1; 96 pixels per inch give 72 / 96 = 0.75.
double svgPointsPerPixel(const ConversionSession &session)
{
    int pixelsPerInch = 72;
    if (const std::optional<int> given = session.svgPixelsPerInchOverride()) {
        pixelsPerInch = *given;
    } else {
        const PlistValue stored =
            session.defaults().dictionaryValue(QString::fromLatin1(kApplicationStatesKey)).value(QString::fromLatin1(kSVGPixelSizeKey));
        if (!stored.isNone())
            pixelsPerInch = svgPixelsPerInchOfSize(svgPixelsPerInchFromString(stored.toString()));
    }
    return 72.0 / pixelsPerInch;
}

// None only when no tag is stored. Text that is not a number reads as 0 and still counts as
// stored, and a larger value keeps its low 32 bits: "4294967297" gives 1.
std::optional<std::uint32_t> storedNextGraphicTag(const UserDefaults &defaults)
{
    const PlistValue stored =
        defaults.dictionaryValue(QString::fromLatin1(kPanelStatesKey)).value(QString::fromLatin1(kNextGraphicIDKey));
    if (stored.isNone())
        return std::nullopt;
    if (stored.isString())
        return std::uint32_t(stored.toString().trimmed().toLongLong());
    return std::uint32_t(stored.toInteger());
}

// Reads the whole panel states dictionary, changes one key and puts it back, so the other states
// are kept. The tag is written as decimal text, which storedNextGraphicTag reads back. A failed
// save is only logged; the conversion goes on.
void storeNextGraphicTag(UserDefaults &defaults, std::uint32_t tag, const ConverterLog &log)
{
    PlistDictionary panelStates = defaults.dictionaryValue(QString::fromLatin1(kPanelStatesKey));
    panelStates.insert(QString::fromLatin1(kNextGraphicIDKey), PlistValue::string(QString::number(tag)));
    defaults.setValue(QString::fromLatin1(kPanelStatesKey), panelStates);
    QString message;
    if (!defaults.synchronize(&message))
        log.line(message);
}

// An absent name gives the default set; a stored value that is not a string gives an empty name,
// not the default.
QString svgFontMapSetName(const UserDefaults &defaults)
{
    const PlistValue stored =
        defaults.dictionaryValue(QString::fromLatin1(kApplicationStatesKey)).value(QString::fromLatin1(kFontMapSetNameDefaultsKey));
    if (stored.isNone())
        return QString::fromLatin1(kDefaultFontMapSetName);
    return stored.isString() ? stored.toString() : QString();
}

// The parse failure with the line it stopped at in its recovery suggestion.
CLVError svgParseFailure(const SvgReadResult &read)
{
    CLVError failure = read.error;
    // The reader may fail without setting an error; the catalogue's parse error then stands in.
    if (failure.isNull())
        setSVGParseError(&failure);
    QString suggestion;
    if (failure.failureReason().isEmpty())
        suggestion = QStringLiteral("Problem at line number: %1").arg(read.lineNumber);
    else if (!failure.failureReason().contains(QLatin1String("line numb"), Qt::CaseInsensitive))
        suggestion = QStringLiteral("%1 (at line number: %2)").arg(failure.failureReason()).arg(read.lineNumber);
    else
        return failure;
    return CLVError(failure.code(), failure.description(), failure.failureReason(), suggestion);
}

} // namespace

QString svgSizeLine(qint64 byteCount)
{
    if (byteCount > 1000000)
        return QStringLiteral("Ready to parse svg %1 mBytes.").arg(double(byteCount) / 1000000.0, 0, 'f', 2);
    if (byteCount <= 1000)
        return QStringLiteral("Ready to parse %1 Bytes.").arg(byteCount);
    return QStringLiteral("Ready to parse %1 kBytes.").arg(double(byteCount) / 1000.0, 0, 'f', 2);
}

std::uint32_t fallbackNextGraphicTag(double secondsSince1970)
{
    // Converted explicitly: a value outside the 32-bit range gives the smallest 32-bit integer,
    // where a plain cast would be undefined.
    const double scaled = secondsSince1970 * 31.0;
    std::int32_t tag = std::numeric_limits<std::int32_t>::min();
    // The upper bound is 2^31 exactly, compared with "less than", so a fraction just above the
    // largest integer still truncates to it.
    if (std::isfinite(scaled) && scaled >= double(std::numeric_limits<std::int32_t>::min())
        && scaled < double(std::numeric_limits<std::int32_t>::max()) + 1.0)
        tag = std::int32_t(scaled);
    // The mask clears the same three bits that the second constant sets, so the tag is never zero
    // and fits 24 bits. One second gives 31 (0x1F), masked to 0x0F, then 0x1011F; an out-of-range
    // time gives 0x10110.
    return (std::uint32_t(tag) & 0xFEFEEFu) | 0x10110u;
}

// A missing file, a package without exactly one SVG file and an empty file return true and add
// nothing to the result.
bool processSVGFile(ConversionSession &session, const QString &path, FileTypeCode inputType, PlistDictionary &result,
                    ConversionFlags flags, CLVError *error)
{
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    QString dataPath = path;
    std::optional<QByteArray> data;
    // An input typed as SVG may also be a folder, and is then searched like a package.
    if ((inputType == FileTypeCode::SVG || inputType == FileTypeCode::IntaglioPackage) && info.isDir()) {
        CLVError listError;
        const std::optional<QString> svgPath = packageSvgPath(path, &listError);
        // Listing has its own error so that an unreadable folder can be told from one that merely
        // holds no single SVG file.
        if (!listError.isNull())
            return setFirstError(error, listError);
        if (!svgPath)
            return true;
        // The reader is then given the path of the file inside the package, not that of the
        // package.
        dataPath = *svgPath;
        data = readInputFile(dataPath, error);
    } else if (inputType == FileTypeCode::IntaglioPackage) {
        return setFirstError(error, intaglioFlatFileError(inputStem(path)));
    } else if (inputType == FileTypeCode::CompressedSVG) {
        data = inflatedSvgz(path, error);
    } else {
        data = readInputFile(path, error);
    }
    if (!data)
        return false;
    if (data->isEmpty())
        return true;
    return processSVGData(session, *data, dataPath, result, flags, error);
}

bool processSVGData(ConversionSession &session, const QByteArray &data, const QString &fileURL, PlistDictionary &result,
                    ConversionFlags flags, CLVError *error)
{
    SvgReadSettings settings;
    settings.fileURL = fileURL;
    settings.pointsPerPixel = svgPointsPerPixel(session);
    // An error already set by the caller also ends the call here with true and nothing read, so
    // pass a clear one.
    if (data.isEmpty() || (error && !error->isNull()))
        return true;
    session.log().line(svgSizeLine(data.size()));
    const ConverterServices &services = session.services();
    if (!services.readSvgDrawing) {
        // Without a reader no drawing can come of the data: a failure, not an empty success.
        session.log().line(QStringLiteral("SVG reading is not available in this build."));
        return setFileTypeNotSupportedError(error);
    }
    session.log().line(QStringLiteral("SVG - XML parser launched with %1 bytes.").arg(data.size()));
    UserDefaults &defaults = session.defaults();
    const std::optional<std::uint32_t> storedTag = storedNextGraphicTag(defaults);
    settings.nextGraphicTag =
        storedTag.value_or(fallbackNextGraphicTag(double(QDateTime::currentSecsSinceEpoch())));
    settings.fontMapSetName = svgFontMapSetName(defaults);

    SvgReadResult read;
    if (!services.readSvgDrawing(data, settings, &read)) {
        // The refusal line names the error; the line the reader stopped at comes before it.
        const CLVError failure = svgParseFailure(read);
        session.log().line(failure.recoverySuggestion());
        return setFirstError(error, failure);
    }
    if (isVerbose(flags))
        session.log().droppedSvgFeatures(read.droppedFeatures);
    for (const auto &[key, value] : read.documentDictionary)
        result.insert(key, value);
    // The tag goes back only if one was stored before. A run that started from the time-based
    // fallback leaves the defaults without one, and a failed read never gets here.
    if (storedTag)
        storeNextGraphicTag(defaults, read.nextGraphicTag, session.log());
    return true;
}

} // namespace velloran
