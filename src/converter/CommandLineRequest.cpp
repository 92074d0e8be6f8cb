/*
 * Builds one CommandLineRequest from the argument list in two steps. readArguments goes left to
 * right, turning option words into fields and flags and gathering existing paths as inputs;
 * expandAndFilterInputs then replaces plain folders by the drawings found in them and moves
 * unusable files to the refusals. Both steps share the request's error: once it is set, the
 * argument loop, the input loop and the folder walk stop, so the first error is the one kept.
 * Input that is merely unusable, such as a missing file, is recorded or logged and the reading
 * goes on.
 */
#include "converter/CommandLineRequest.h"

#include "converter/ArgumentEncoding.h"
#include "converter/CommandLineDriver.h"
#include "converter/ConverterLog.h"
#include "converter/OutputNaming.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace velloran {

namespace {

// A path argument as the file system names it: by the argument's own bytes.
QString filePathOfArgument(const char *argument) { return QFile::decodeName(argument); }

// An unknown word after -t and one after -I give the same error code; only the description tells
// them apart.
CLVError optionError(const QString &description, const QString &reason = {})
{
    return CLVError(CLVErrorCode::FileTypeNotSupported, description, reason);
}

// -o: an existing folder is used, a missing folder made with the folders above it. Anything else
// standing at the path (a file, a device) is refused: the outputs would otherwise land somewhere
// the user did not name.
void chooseOutputFolder(CommandLineRequest &request, const QString &path)
{
    // QFileInfo follows symbolic links, so a link to a folder counts as a folder here.
    const QFileInfo info(path);
    if (info.exists()) {
        if (info.isDir())
            request.outputFolder = path;
        else
            request.error = CLVError(CLVErrorCode::FileSave,
                                     QStringLiteral("The output folder “%1” is a file, not a folder.").arg(path),
                                     QStringLiteral("-o names the folder the outputs are written into."));
        return;
    }
    // The folder is made as soon as -o is read, so it exists even when a later argument ends the
    // run with an error. The error-code form reports a failure here instead of throwing; parent
    // folders made before the failure stay.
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

// The argument comes in two forms: path, from its raw bytes, goes to the file system, and text,
// its decoded form, is what messages show.
void addPathArgument(CommandLineRequest &request, const QString &path, const QString &text, const ConverterLog &log)
{
    const QFileInfo info(path);
    // A symbolic link that leads nowhere is still something the user named: it is read (and
    // refused) like any other input rather than reported as missing.
    if (!info.exists() && !info.isSymLink()) {
        // Reached only when nothing of that name exists, so an existing file whose name begins
        // with a dash is still taken as an input.
        if (text.startsWith(QLatin1Char('-')))
            log.line(QStringLiteral("Unknown option ignored: %1").arg(text));
        else
            request.refusals.emplace_back(text, QStringLiteral("File not found."));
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

// Since case is ignored, -l is the same option as -L, and a new option must differ from the others
// by more than case.
bool isOption(const QString &text, const char *option) { return text.compare(QLatin1String(option), Qt::CaseInsensitive) == 0; }

CommandLineRequest readArguments(int argc, const char *const *argv, const CommandLineSelection &selection,
                                 const ConverterLog &log)
{
    CommandLineRequest request;
    // With "velloran -C -E 4 a.svg", commandIndex is 1 and encodingIndex is 2, so 0 to 3 are
    // skipped and reading begins at a.svg. A commandIndex of -1 matches no argument.
    const auto skipped = [&selection](int index) {
        return index == 0 || index == selection.commandIndex
            || (selection.encodingIndex >= 0 && (index == selection.encodingIndex || index == selection.encodingIndex + 1));
    };
    for (int i = 1; i < argc && request.error.isNull(); ++i) {
        if (skipped(i))
            continue;
        const std::optional<QString> decoded = decodeArgument(QByteArrayView(argv[i]), selection.encoding);
        if (!decoded) {
            log.line(QStringLiteral("Argument %1 skipped: it is not valid text in the argument encoding.").arg(i));
            continue;
        }
        const QString &text = *decoded;
        // Each option listed here needs its own branch below: the last else stands for -o, so one
        // listed without a branch would have its value taken as the output folder.
        static constexpr const char *kOptionsWithValue[] = {"-t", "-I", "-F", "-Z", "-U", "-p", "-L", "-o"};
        const bool takesValue = std::any_of(std::begin(kOptionsWithValue), std::end(kOptionsWithValue),
                                            [&text](const char *option) { return isOption(text, option); });
        if (takesValue) {
            if (i + 1 >= argc)
                continue;
            // Moves past the value before it is decoded, so a value that cannot be decoded is
            // dropped with its option and not read again as a path.
            ++i;
            const std::optional<QString> value = decodeArgument(QByteArrayView(argv[i]), selection.encoding);
            if (!value) {
                log.line(QStringLiteral("Argument %1 skipped: it is not valid text in the argument encoding.").arg(i));
                continue;
            }
            if (isOption(text, "-t")) {
                if (const std::optional<FileTypeCode> type = outputTypeForWord(*value))
                    request.outputType = *type;
                else
                    request.error = optionError(QStringLiteral("Unknown output type “%1” after -t.").arg(*value),
                                                QStringLiteral("velloran -C -h lists the types."));
            } else if (isOption(text, "-I")) {
                request.standardInput = true;
                // Standard input has no extension for the later filter to judge, so the
                // preparations for SVG and PDF are asked for here.
                if (const std::optional<FileTypeCode> type = standardInputTypeForWord(*value)) {
                    request.standardInputType = *type;
                    if (*type == FileTypeCode::SVG)
                        request.svgPreparation = true;
                    if (*type == FileTypeCode::PDF)
                        request.pdfInput = true;
                } else {
                    request.error = optionError(QStringLiteral("Unknown standard input type “%1” after -I.").arg(*value),
                                                QStringLiteral("velloran -C -h lists the types."));
                }
            } else if (isOption(text, "-F")) {
                request.flags = flagsWithYAxisWord(request.flags, *value);
            } else if (isOption(text, "-Z")) {
                request.flags = flagsWithOriginWord(request.flags, *value);
            } else if (isOption(text, "-U")) {
                request.flags = flagsWithUnitsWord(request.flags, *value);
            } else if (isOption(text, "-p")) {
                // The default flags already hold 72 pixels per inch, so the flags alone can't show
                // whether -p was used. svgPixelsPerInch is filled only when the word named a size:
                // "-p 96" sets the field to 3 and this value to 96, while an unknown word changes
                // neither.
                bool given = false;
                request.flags = flagsWithPixelSizeWord(request.flags, *value, &given);
                if (given)
                    request.svgPixelsPerInch = pixelsPerInchOfFlags(request.flags);
            } else if (isOption(text, "-L")) {
                // The entry keeps the number of inputs gathered so far: in "a.svg -L x b.svg",
                // with both files present, that is 1.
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
        else if (isOption(text, "-G"))
            request.flags |= kConversionUngroupPdf;
        else if (isOption(text, "-h") || isOption(text, "--help"))
            request.helpRequested = true;
        else
            addPathArgument(request, filePathOfArgument(argv[i]), text, log);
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
    std::vector<std::pair<QString, QString>> named;
    // Going backwards lets entries be removed and drawings appended without disturbing the indexes
    // still to visit. With folders F and G named in that order, G is replaced first, so its
    // drawings precede those of F.
    for (Index i = Index(request.inputs.size()) - 1; i >= 0 && request.error.isNull(); --i) {
        const QString path = request.inputs.at(i);
        const FileTypeCode type = commandLineInputType(pathExtension(path));
        // A package is a folder on disk but counts as a single drawing, so it stays in the list.
        if (QFileInfo(path).isDir() && type != FileTypeCode::IntaglioPackage) {
            request.inputs.removeAt(i);
            addDrawingFilesInFolder(request.inputs, path, request.outputType, request.recursive, walked, &request.error);
            continue;
        }
        if (type == FileTypeCode::SVG || type == FileTypeCode::CompressedSVG || type == FileTypeCode::IntaglioPackage)
            request.svgPreparation = true;
        if (type == FileTypeCode::Unrecognized || type == request.outputType) {
            // Named on the command line (the folder walk adds only files it takes), so the user
            // learns why it is not converted.
            named.emplace(named.begin(), path,
                          type == FileTypeCode::Unrecognized
                              ? QStringLiteral("Not a kind of drawing the converter reads (by its extension).")
                              : QStringLiteral("Already of the output type."));
            request.inputs.removeAt(i);
            removeLayerConfigurationPosition(request.layerEntries, i);
        }
    }
    // Missing files, recorded while the arguments were read, come first; these follow in
    // command-line order, since each was put at the front during the backward walk.
    request.refusals.insert(request.refusals.end(), named.begin(), named.end());
    // The folders' drawings are in the list by now.
    for (const QString &path : request.inputs)
        if (commandLineInputType(pathExtension(path)) == FileTypeCode::PDF)
            request.pdfInput = true;
}

} // namespace

void addDrawingFilesInFolder(QStringList &inputs, const QString &folder, FileTypeCode outputType, bool recursive,
                             WalkedFolders &walked, CLVError *error)
{
    struct stat status {};
    // A folder whose status can't be read adds nothing and sets no error.
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return;
    // Device and inode identify the folder whatever path led to it. The set is shared by the
    // recursion and by all folders named in the run, so links that form a circle end here and a
    // folder named twice is walked once.
    if (!walked.insert({static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino)}).second)
        return;
    const std::optional<QStringList> entries = folderEntryNames(folder, error);
    if (!entries)
        return;
    const QDir dir(folder);
    for (const QString &name : *entries) {
        // An error from a subfolder ends the walk of its parents too; with a null error pointer
        // the walk goes on to the next entry.
        if (error && !error->isNull())
            return;
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        // Passes over links that lead nowhere, without a refusal, as the user did not name them.
        if (!info.exists())
            continue;
        // Tested before the extension, so a package met inside a folder is treated as a plain
        // folder: entered with -r, otherwise passed over.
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

// The filter must wait until every argument is read, because -t and -r may follow the paths they
// affect: in "a.svg -t svg" the file is refused only once the output type is known.
CommandLineRequest readCommandLineRequest(int argc, const char *const *argv, const CommandLineSelection &selection,
                                          const ConverterLog &log)
{
    CommandLineRequest request = readArguments(argc, argv, selection, log);
    expandAndFilterInputs(request);
    return request;
}

} // namespace velloran
