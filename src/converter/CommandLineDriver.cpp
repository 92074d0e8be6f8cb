#include "converter/CommandLineDriver.h"

#include "application/CLVAppDelegate.h"
#include "converter/ArgumentEncoding.h"
#include "converter/CommandLineOptions.h"
#include "converter/ConversionRoutines.h"
#include "converter/ConversionSession.h"
#include "converter/ConverterLog.h"
#include "converter/OutputNaming.h"
#include "foundation/NumberText.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace velloran {

namespace {

constexpr qsizetype kMinStandardInputBytes = 10;

// What the options and paths of one run set.
struct CommandLineRequest {
    FileTypeCode outputType = FileTypeCode::NativeXML;
    bool standardInput = false;
    FileTypeCode standardInputType = FileTypeCode::Unrecognized;
    QStringList inputs;
    std::vector<LayerConfigurationEntry> layerEntries;
    QString outputFolder;
    bool recursive = false;
    bool folderNamed = false;
    bool svgPreparation = false;
    ConversionFlags flags = kConversionFlagsDefault;
    std::optional<int> svgPixelsPerInch;
    CLVError error;
};

// A path argument as the file system names it: by the argument's own bytes.
QString filePathOfArgument(const char *argument) { return QFile::decodeName(argument); }

// -o: an existing folder is used, an existing file ignored, a missing folder made with the folders
// above it.
void chooseOutputFolder(CommandLineRequest &request, const QString &path)
{
    const QFileInfo info(path);
    if (info.exists()) {
        if (info.isDir())
            request.outputFolder = path;
        return;
    }
    std::error_code code;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), code);
    if (code) {
        request.error = CLVError(CLVErrorCode::FileSave,
                                 QStringLiteral("The output folder “%1” could not be created.").arg(path),
                                 QString::fromStdString(code.message()));
        return;
    }
    request.outputFolder = path;
}

void addPathArgument(CommandLineRequest &request, const QString &path, const QString &text)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        if (isVerbose(request.flags))
            converterLog(QStringLiteral("File not found: %1").arg(text));
        return;
    }
    request.inputs.append(path);
    if (!info.isDir())
        return;
    if (commandLineInputType(pathExtension(path)) == FileTypeCode::IntaglioPackage)
        request.svgPreparation = true;
    else
        request.folderNamed = true;
}

bool isOption(const QString &text, const char *option) { return text.compare(QLatin1String(option), Qt::CaseInsensitive) == 0; }

// The second pass: every argument but the program's own path (which, run from a folder holding a
// folder of the same name, would convert that folder), -C, -E and the value of -E.
CommandLineRequest readArguments(int argc, const char *const *argv, const CommandLineSelection &selection)
{
    CommandLineRequest request;
    const auto skipped = [&selection](int index) {
        return index == 0 || index == selection.commandIndex
            || (selection.encodingIndex >= 0 && (index == selection.encodingIndex || index == selection.encodingIndex + 1));
    };
    for (int i = 1; i < argc && request.error.isNull(); ++i) {
        if (skipped(i))
            continue;
        const std::optional<QString> decoded = decodeArgument(QByteArrayView(argv[i]), selection.encoding);
        if (!decoded) {
            converterLog(QStringLiteral("Argument %1 skipped: it is not valid text in the argument encoding.").arg(i));
            continue;
        }
        const QString &text = *decoded;
        static constexpr const char *kOptionsWithValue[] = {"-t", "-I", "-F", "-Z", "-U", "-p", "-L", "-o"};
        const bool takesValue = std::any_of(std::begin(kOptionsWithValue), std::end(kOptionsWithValue),
                                            [&text](const char *option) { return isOption(text, option); });
        if (takesValue) {
            if (i + 1 >= argc)
                continue;
            ++i;
            const std::optional<QString> value = decodeArgument(QByteArrayView(argv[i]), selection.encoding);
            if (!value) {
                converterLog(QStringLiteral("Argument %1 skipped: it is not valid text in the argument encoding.").arg(i));
                continue;
            }
            if (isOption(text, "-t")) {
                request.outputType = outputTypeForWord(*value).value_or(request.outputType);
            } else if (isOption(text, "-I")) {
                request.standardInput = true;
                if (const std::optional<FileTypeCode> type = standardInputTypeForWord(*value)) {
                    request.standardInputType = *type;
                    if (*type == FileTypeCode::SVG)
                        request.svgPreparation = true;
                }
            } else if (isOption(text, "-F")) {
                request.flags = flagsWithYAxisWord(request.flags, *value);
            } else if (isOption(text, "-Z")) {
                request.flags = flagsWithOriginWord(request.flags, *value);
            } else if (isOption(text, "-U")) {
                request.flags = flagsWithUnitsWord(request.flags, *value);
            } else if (isOption(text, "-p")) {
                bool given = false;
                request.flags = flagsWithPixelSizeWord(request.flags, *value, &given);
                if (given)
                    request.svgPixelsPerInch = pixelsPerInchOfFlags(request.flags);
            } else if (isOption(text, "-L")) {
                request.layerEntries.push_back({text, *value, Index(request.inputs.size())});
            } else {
                chooseOutputFolder(request, filePathOfArgument(argv[i]));
            }
            continue;
        }
        if (isOption(text, "-r"))
            request.recursive = true;
        else if (isOption(text, "-v"))
            request.flags |= kConversionVerbose;
        else
            addPathArgument(request, filePathOfArgument(argv[i]), text);
    }
    return request;
}

// Folders are replaced by the drawings found in them (appended at the end); every other entry
// without an extension, of an unknown type or of the output type leaves the list.
void expandAndFilterInputs(CommandLineRequest &request)
{
    if (!request.error.isNull() || request.inputs.isEmpty())
        return;
    WalkedFolders walked;
    for (Index i = Index(request.inputs.size()) - 1; i >= 0 && request.error.isNull(); --i) {
        const QString path = request.inputs.at(i);
        const FileTypeCode type = commandLineInputType(pathExtension(path));
        if (QFileInfo(path).isDir() && type != FileTypeCode::IntaglioPackage) {
            request.inputs.removeAt(i);
            addDrawingFilesInFolder(request.inputs, path, request.outputType, request.recursive, walked, &request.error);
            continue;
        }
        if (type == FileTypeCode::SVG || type == FileTypeCode::CompressedSVG || type == FileTypeCode::IntaglioPackage)
            request.svgPreparation = true;
        if (type == FileTypeCode::Unrecognized || type == request.outputType) {
            request.inputs.removeAt(i);
            removeLayerConfigurationPosition(request.layerEntries, i);
        }
    }
}

// Step 7's report; false when nothing is to be converted.
bool reportInputs(const CommandLineRequest &request)
{
    const CLVError &error = request.error;
    if (!error.isNull()) {
        converterLog(QStringLiteral("Processing aborted due to preliminary check error."));
        if (!error.description().isEmpty())
            converterLog(QStringLiteral("Error:  %1").arg(error.description()));
        if (!error.failureReason().isEmpty())
            converterLog(QStringLiteral("Failure Reason: %1").arg(error.failureReason()));
        if (!error.description().isEmpty())
            converterLog(QStringLiteral("Failure Description: %1").arg(error.description()));
        if (!error.recoverySuggestion().isEmpty())
            converterLog(QStringLiteral("Recovery Suggestion: %1").arg(error.recoverySuggestion()));
        return false;
    }
    if (request.inputs.isEmpty() && !request.standardInput) {
        converterLog(QStringLiteral("Command Line Procesing, no graphic user interface.\n"));
        converterLog(QStringLiteral("No files to process. Exit, nothing done.\n"));
        return false;
    }
    if (!isVerbose(request.flags))
        return true;
    converterLog(QStringLiteral("Command Line Procesing, no graphic user interface."));
    converterLog(QStringLiteral("Output file type:  %1").arg(displayNameForFileType(request.outputType)));
    converterLog(QStringLiteral("Input file count: %1").arg(request.inputs.size()));
    if (!request.inputs.isEmpty()) {
        converterLog(QStringLiteral("The following drawing files passed preliminary checks for processing:"));
        for (const QString &path : request.inputs)
            converterLog(path);
    }
    if (request.standardInput)
        converterLog(QStringLiteral("Standard input will be processed"));
    return true;
}

bool isLiveExportType(FileTypeCode type)
{
    switch (type) {
    case FileTypeCode::NativeJSON:
    case FileTypeCode::PDF:
    case FileTypeCode::TIFF:
    case FileTypeCode::JPEG:
    case FileTypeCode::PNG:
        return true;
    default:
        return false;
    }
}

// Every byte up to the real end of input (a byte of value 255 is data like any other).
QByteArray readStandardInput()
{
    QByteArray data;
    char buffer[65536];
    for (;;) {
        const std::size_t read = std::fread(buffer, 1, sizeof buffer, stdin);
        if (read > 0)
            data.append(buffer, qsizetype(read));
        if (read < sizeof buffer)
            break;
    }
    return data;
}

// Converts standard input to standard output; false when the conversion set an error.
bool convertStandardInput(ConversionSession &session, const CommandLineRequest &request,
                          const std::optional<QString> &layerConfiguration)
{
    const bool verbose = isVerbose(request.flags);
    const FileTypeCode outputType =
        request.outputType == FileTypeCode::NativeBinary ? FileTypeCode::NativeXML : request.outputType;
    const QByteArray data = readStandardInput();
    if (data.size() < kMinStandardInputBytes) {
        if (verbose)
            converterLog(QStringLiteral("Standard input too few bytes: %1").arg(data.size()));
        return true;
    }
    if (verbose)
        converterLog(QStringLiteral("%1 bytes read from Stdin").arg(data.size()));
    CLVError error;
    const std::optional<QByteArray> result = processDrawingData(session, data, request.standardInputType, outputType,
                                                                layerConfiguration, request.flags, &error);
    if (verbose)
        converterLog(QStringLiteral("%1 bytes returned from processDrawingData").arg(result ? result->size() : 0));
    if (result && !result->isEmpty()) {
        std::fwrite(result->constData(), 1, std::size_t(result->size()), stdout);
        std::fflush(stdout);
    }
    return error.isNull();
}

} // namespace

void addDrawingFilesInFolder(QStringList &inputs, const QString &folder, FileTypeCode outputType, bool recursive,
                             WalkedFolders &walked, CLVError *error)
{
    struct stat status {};
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return;
    if (!walked.insert({static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino)}).second)
        return;
    const std::optional<QStringList> entries = folderEntryNames(folder, error);
    if (!entries)
        return;
    const QDir dir(folder);
    for (const QString &name : *entries) {
        if (error && !error->isNull())
            return;
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        if (!info.exists())
            continue;
        if (info.isDir()) {
            if (recursive)
                addDrawingFilesInFolder(inputs, path, outputType, recursive, walked, error);
            continue;
        }
        const QString extension = pathExtension(name);
        if (isFolderWalkExtension(extension) && commandLineInputType(extension) != outputType)
            inputs.append(path);
    }
}

std::optional<int> processCommandLine(int argc, const char *const *argv, const std::function<void()> &makeApplication)
{
    loadFileTypeUTTypes();
    setCurrentArchivePrecision(kDefaultArchivePrecision);
    const CommandLineSelection selection = commandLineFirstPass(argc, argv);
    if (!selection.commandLine)
        return std::nullopt;

    CommandLineRequest request = readArguments(argc, argv, selection);
    expandAndFilterInputs(request);
    const bool nothingToConvert = request.inputs.isEmpty() && !request.standardInput;
    // The application object comes before the report when there is work: the report names the
    // output type through the bundle, which finds its resources beside the program only once
    // the application object exists.
    if (request.error.isNull() && !nothingToConvert && makeApplication)
        makeApplication();
    if (!reportInputs(request))
        return request.error.isNull() ? kConverterExitSuccess : kConverterExitPreliminaryCheckFailed;

    const CLVAppDelegate delegate;
    setCommandLineMode(true);
    if (request.svgPreparation && isVerbose(request.flags))
        converterLog(QStringLiteral("SVG first initialize"));

    ConversionSession session(UserDefaults::standard());
    session.setSvgPixelsPerInchOverride(request.svgPixelsPerInch);
    bool failed = false;
    CLVError error;
    std::optional<QString> layerConfiguration;
    for (Index k = 0; k < Index(request.inputs.size()); ++k) {
        layerConfiguration = layerConfigurationNameAt(request.layerEntries, k);
        const QString &path = request.inputs.at(k);
        const bool converted = isLiveExportType(request.outputType)
            ? exportLiveDocumentFile(session, path, request.outputType, request.outputFolder, layerConfiguration,
                                     request.flags, &error)
            : convertDrawingFile(session, path, request.outputType, request.outputFolder, layerConfiguration,
                                 request.flags, &error);
        if (!converted)
            failed = true;
        // An error ends the batch silently; the verbose lines of the routines are its trace.
        if (!error.isNull()) {
            failed = true;
            break;
        }
    }
    if (request.standardInput && error.isNull() && !convertStandardInput(session, request, layerConfiguration))
        failed = true;
    return failed ? kConverterExitConversionFailed : kConverterExitSuccess;
}

} // namespace velloran
