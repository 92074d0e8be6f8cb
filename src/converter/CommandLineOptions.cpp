/*
 * Reads command line words into file types, flag bits and argument positions. Type words and
 * extensions share one lookup over three tables that differ in what they accept. The first pass
 * works on the raw arguments, since it finds the encoding that the others are to be decoded with.
 * The flag functions change no state: each returns an altered copy of the flags, which the caller
 * must pass on to the next, and pixelsPerInchOfFlags reads back the field that
 * flagsWithPixelSizeWord stores.
 */
#include "converter/CommandLineOptions.h"

#include "converter/ArgumentEncoding.h"

#include <array>
#include <utility>

namespace velloran {

namespace {

using WordType = std::pair<const char *, FileTypeCode>;

// The size and the list must change together: a size larger than the list would leave an entry
// with a null name, which an empty word would match.
constexpr std::array<WordType, 12> kOutputTypeWords{{
    {"vlodoc", FileTypeCode::NativeXML},
    {"vlodata", FileTypeCode::NativeBinary},
    {"vlojson", FileTypeCode::NativeJSON},
    {"svg", FileTypeCode::SVG},
    {"dxf", FileTypeCode::DXF},
    {"pdf", FileTypeCode::PDF},
    {"png", FileTypeCode::PNG},
    {"heic", FileTypeCode::HEIC},
    {"gif", FileTypeCode::GIF},
    {"jpeg", FileTypeCode::JPEG},
    {"jpg", FileTypeCode::JPEG},
    {"tiff", FileTypeCode::TIFF},
}};

// Narrower than the output words: "vlojson" and "jpg" give none here.
constexpr std::array<WordType, 10> kStandardInputTypeWords{{
    {"vlodoc", FileTypeCode::NativeXML},
    {"vlodata", FileTypeCode::NativeBinary},
    {"svg", FileTypeCode::SVG},
    {"dxf", FileTypeCode::DXF},
    {"pdf", FileTypeCode::PDF},
    {"png", FileTypeCode::PNG},
    {"heic", FileTypeCode::HEIC},
    {"gif", FileTypeCode::GIF},
    {"jpeg", FileTypeCode::JPEG},
    {"tiff", FileTypeCode::TIFF},
}};

// Files are typed by extension alone, so spellings such as "tif" need their own entry. Folder
// walks draw on this table too, through isFolderWalkExtension.
constexpr std::array<WordType, 15> kInputExtensions{{
    {"vlodoc", FileTypeCode::NativeXML},
    {"vlodata", FileTypeCode::NativeBinary},
    {"vlojson", FileTypeCode::NativeJSON},
    {"svg", FileTypeCode::SVG},
    {"svgz", FileTypeCode::CompressedSVG},
    {"intaglio", FileTypeCode::IntaglioPackage},
    {"dxf", FileTypeCode::DXF},
    {"pdf", FileTypeCode::PDF},
    {"png", FileTypeCode::PNG},
    {"heic", FileTypeCode::HEIC},
    {"gif", FileTypeCode::GIF},
    {"jpeg", FileTypeCode::JPEG},
    {"jpg", FileTypeCode::JPEG},
    {"tiff", FileTypeCode::TIFF},
    {"tif", FileTypeCode::TIFF},
}};

// The whole word must match, in either case: "SVG" finds svg, "sv" finds nothing.
template <std::size_t N>
std::optional<FileTypeCode> typeOfWord(const std::array<WordType, N> &table, QStringView word)
{
    for (const auto &[name, code] : table) {
        if (word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return code;
    }
    return std::nullopt;
}

// An empty word gives the null character, which matches no case label, so the callers' switches
// take their default.
QChar firstLetterUpper(QStringView word) { return word.isEmpty() ? QChar() : word.front().toUpper(); }

} // namespace

CommandLineSelection commandLineFirstPass(int argc, const char *const *argv)
{
    CommandLineSelection selection;
    bool encodingSeen = false;
    // The first -C and the first -E win, and the scan ends once both are found.
    for (int i = 0; i < argc && !(selection.commandLine && encodingSeen); ++i) {
        const char *argument = argv[i];
        if (!argument || argument[0] != '-' || argument[1] == '\0')
            continue;
        // Only this letter is looked at, so "-Cv" selects the command as "-c" does, while "--C"
        // does not.
        const char letter = argument[1];
        if ((letter == 'C' || letter == 'c') && !selection.commandLine) {
            selection.commandLine = true;
            selection.commandIndex = i;
        } else if ((letter == 'E' || letter == 'e') && !encodingSeen) {
            encodingSeen = true;
            selection.encodingIndex = i;
            if (i + 1 < argc) {
                // An unknown value leaves selection.encoding as it was, yet the option counts as
                // seen, so a later -E is not tried.
                if (const std::optional<std::uint32_t> encoding = argumentEncodingFromText(QByteArrayView(argv[i + 1])))
                    selection.encoding = *encoding;
                // The value is stepped over so that it is not read as an option: in "-E -C" the
                // "-C" does not select the command.
                ++i;
            }
        }
    }
    return selection;
}

std::optional<FileTypeCode> outputTypeForWord(QStringView word) { return typeOfWord(kOutputTypeWords, word); }

std::optional<FileTypeCode> standardInputTypeForWord(QStringView word)
{
    return typeOfWord(kStandardInputTypeWords, word);
}

ConversionFlags flagsWithUnitsWord(ConversionFlags flags, QStringView word)
{
    // An unknown or empty word therefore sets kConversionNoUnits rather than keeping the units
    // given before.
    ConversionFlags units = kConversionNoUnits;
    // Matched whole and before the switch, which goes by first letter in either case and has none
    // for M: "cm" gives 7, "Inches" gives 1.
    if (word == u"mm") {
        units = 8;
    } else {
        switch (firstLetterUpper(word).unicode()) {
        case u'C': units = 7; break;
        case u'F': units = 0; break;
        case u'I': units = 1; break;
        case u'K': units = 5; break;
        case u'P': units = 12; break;
        case u'Y': units = 2; break;
        default: break;
        }
    }
    // The old units are cleared first, so a second word replaces them; 8 followed by 1 would
    // otherwise combine to 9.
    return (flags & ~kConversionUnitsMask) | units;
}

ConversionFlags flagsWithPixelSizeWord(ConversionFlags flags, QStringView word, bool *given)
{
    // Zero stands for no size given, which is why the stored values start at 1. Only the start of
    // the word counts: "96dpi" gives 3, "72" gives 1.
    ConversionFlags field = 0;
    if (word.startsWith(u"96"))
        field = 3;
    else if (word.startsWith(u"90"))
        field = 2;
    else if (word.startsWith(u"7"))
        field = 1;
    if (given)
        *given = field != 0;
    // An unknown word keeps the size set earlier; the caller learns of it through given, which may
    // be null.
    if (field == 0)
        return flags;
    return (flags & ~kConversionPixelSizeMask) | (field << kConversionPixelSizeShift);
}

ConversionFlags flagsWithYAxisWord(ConversionFlags flags, QStringView word)
{
    // Unlike the units, an unknown word changes nothing here, nor in flagsWithOriginWord.
    switch (firstLetterUpper(word).unicode()) {
    case u'N': return flags | kConversionYAxisN;
    case u'Y': return flags | kConversionYAxisY;
    default: return flags;
    }
}

ConversionFlags flagsWithOriginWord(ConversionFlags flags, QStringView word)
{
    switch (firstLetterUpper(word).unicode()) {
    case u'C': return flags | kConversionOriginC;
    case u'D': return flags | kConversionOriginD;
    case u'N': return flags | kConversionOriginN;
    default: return flags;
    }
}

// The reverse of flagsWithPixelSizeWord: "90" is stored as 2 and comes back as 90, and an unset
// field gives none.
std::optional<int> pixelsPerInchOfFlags(ConversionFlags flags)
{
    switch ((flags & kConversionPixelSizeMask) >> kConversionPixelSizeShift) {
    case 1: return 72;
    case 2: return 90;
    case 3: return 96;
    default: return std::nullopt;
    }
}

QString pathExtension(QStringView path)
{
    // Without a slash this is -1, so the name starts at 0 and is the whole path. Cutting at the
    // slash keeps a dot in a folder's name out: "a.b/c" has no extension.
    const qsizetype slash = path.lastIndexOf(u'/');
    const QStringView name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Covers both no dot (-1) and a leading one (0), so ".svg" has no extension. "plan.old.svg"
    // gives "svg", and "plan." gives an empty text.
    if (dot <= 0)
        return {};
    return name.mid(dot + 1).toString();
}

// Expects the extension without its dot, as pathExtension returns it; an empty one is
// Unrecognized.
FileTypeCode commandLineInputType(QStringView extension)
{
    return typeOfWord(kInputExtensions, extension).value_or(FileTypeCode::Unrecognized);
}

bool isFolderWalkExtension(QStringView extension)
{
    const FileTypeCode type = commandLineInputType(extension);
    // Compressed SVG and Intaglio packages are left out of walks only; commandLineInputType still
    // knows them. An extension added to the table with another type is walked without a change
    // here.
    return type != FileTypeCode::Unrecognized && type != FileTypeCode::CompressedSVG
        && type != FileTypeCode::IntaglioPackage;
}

QString converterUsageText()
{
    // The type words and unit names are written out by hand, so a change to the tables or switches
    // above must be repeated here.
    return QStringLiteral(
        "Usage: velloran -C [options] [files and folders...]\n"
        "Converts drawings without a window; each output goes beside its input unless -o names a folder.\n"
        "Exit status: 0 all converted, 1 a file was refused, failed or written in part (one line each on stderr), 2 the options were refused.\n"
        "\n"
        "  -C             Convert without a window (this mode).\n"
        "  -h, --help     Print this list and exit.\n"
        "  -t TYPE        Output type: vlodoc (default), vlodata, vlojson, svg, dxf, pdf, png, jpeg, tiff.\n"
        "  -o FOLDER      Write the outputs into FOLDER, made when missing.\n"
        "  -r             Walk the folders named, and the folders in them.\n"
        "  -v             Report the inputs and each step.\n"
        "  -G             Take placed PDF pages apart (Ungroup PDF): for vlojson, pdf, pictures, and any type of a PDF.\n"
        "  -I TYPE        Also convert standard input of TYPE (vlodoc or svg) to standard output.\n"
        "  -L NAME        Show the drawings named after it with the layer configuration NAME.\n"
        "  -l NAME        Show only the next drawing named with the layer configuration NAME.\n"
        "  -U UNITS       DXF units: feet, inches, yards, km, cm, mm, points.\n"
        "  -Z C|D|N       DXF origin mode.\n"
        "  -F N|Y         DXF y axis.\n"
        "  -p 72|90|96    SVG pixels per inch.\n"
        "  -E ENCODING    Text encoding of the arguments (a number; UTF-8 by default).\n");
}

} // namespace velloran
