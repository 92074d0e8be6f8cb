/*
 * Reads one SVG document and gives back its layers, page settings and native property list, or an
 * error with a line number. importSvgDrawing fills a context, which the parser delegate shares,
 * scans the bytes for referenced ids, then parses them once, or twice when the delegate asks for
 * it. Only after a clean parse are ids settled, scales and tiles applied to the layers, and the
 * dictionary written, in that order. The layer list is written by several threads, each taking
 * pieces of the graphics, and joined in drawing order.
 */
#include "formats/svg/in/SvgImport.h"

#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "foundation/DocumentDictionaryKeys.h"
#include "foundation/DrawingReadBudget.h"
#include "foundation/ErrorCatalogue.h"
#include "model/document/CLVDocDictOperation.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/FileTypeWriting.h"
#include "model/archive/SharedAttributeDictionaries.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/inspector/LayerImageTiling.h"
#include "attributes/ColorPropertyList.h"
#include "model/page/CLVPagesSpec.h"
#include "model/page/PaperCatalogue.h"
#include "platform/HeapGrowth.h"
#include "platform/WorkerThreads.h"
#include "platform/XmlEventParser.h"

#include <atomic>
#include <cmath>
#include <memory>

namespace velloran {

namespace {

// The pieces per thread that the graphics' dictionaries are made in: several, so that threads
// whose pieces hold more graphics than others' do not hold up the rest.
constexpr std::size_t kSvgDictionaryPiecesPerThread = 4;
// Up to this many pictures in a drawing are never looked at as tiles of one.
constexpr std::uint32_t kSvgImagesNeverTiled = 3;

// The ids that "href" attributes of the data name, found by a plain scan of the bytes before
// parsing; none when a reference is written with a character reference, which only the parser
// resolves.
std::optional<std::vector<std::string>> referencedSvgIds(std::string_view data)
{
    std::vector<std::string> ids;
    constexpr std::string_view key = "href";
    // The search goes on just behind the keyword, whether or not it was an attribute, so
    // "xlink:href" is found by its ending. For example xlink:href = '#a' adds the id "a".
    for (std::size_t at = data.find(key); at != std::string_view::npos; at = data.find(key, at + key.size())) {
        std::size_t i = at + key.size();
        while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
            ++i;
        if (i >= data.size() || data[i] != '=')
            continue;
        ++i;
        while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
            ++i;
        if (i >= data.size() || (data[i] != '"' && data[i] != '\''))
            continue;
        const char quote = data[i++];
        const std::size_t end = data.find(quote, i);
        // A value without its closing quote ends the scan; the ids found so far are still
        // returned.
        if (end == std::string_view::npos)
            break;
        std::string_view value = data.substr(i, end - i);
        // One such value gives up the whole scan, even a web link with "&amp;" in its query. No
        // result means "cannot tell", while an empty list means that nothing is referenced.
        if (value.find('&') != std::string_view::npos)
            return std::nullopt;
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t' || value.front() == '\n' || value.front() == '\r'))
            value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\n' || value.back() == '\r'))
            value.remove_suffix(1);
        // A lone "#" and links to other documents are passed over. An id referenced twice is
        // listed twice.
        if (value.size() > 1 && value.front() == '#')
            ids.emplace_back(value.substr(1));
    }
    return ids;
}

// The parser's own failure: the parse error with the parser's reason.
CLVError svgParserFailure(const std::string &reason)
{
    CLVError parse;
    setSVGParseError(&parse);
    if (reason.empty())
        return parse;
    // Both texts go into one arg call, so a "%1" or "%2" within the parser's reason is not taken
    // for a place to fill.
    return CLVError(parse.code(), parse.description(),
                    QStringLiteral("%1 (%2)").arg(parse.failureReason(), QString::fromUtf8(reason.c_str())),
                    parse.recoverySuggestion());
}

// Describes one page, not the whole drawing. The margins are zero and the scaling 1, so the paper
// is exactly as large as its share of the drawing.
PlistDictionary svgPrintInfoDictionary(Size pageSize)
{
    PlistDictionary info;
    info.insert(QStringLiteral("PrinterName"), PlistValue::string(QString::fromLatin1(kElectronicPrepressPrinterName)));
    info.insert(QStringLiteral("PaperName"), PlistValue::string(QString::fromLatin1(kCustomPaperKey)));
    info.insert(QStringLiteral("PaperSizeWidth"), PlistValue::real(pageSize.width));
    info.insert(QStringLiteral("PaperSizeHeight"), PlistValue::real(pageSize.height));
    info.insert(QStringLiteral("FallBackPaperSizeWidth"), PlistValue::real(pageSize.width));
    info.insert(QStringLiteral("FallBackPaperSizeHeight"), PlistValue::real(pageSize.height));
    info.insert(QStringLiteral("PrintScalingFactor"), PlistValue::real(1));
    for (const char *margin : {"LeftMargin", "RightMargin", "TopMargin", "BottomMargin"})
        info.insert(QString::fromLatin1(margin), PlistValue::real(0));
    info.insert(QStringLiteral("Orientation"), PlistValue::integer(0));
    return info;
}

} // namespace

CLVError svgImportFailureWithLine(const CLVError &error, std::int64_t lineNumber)
{
    CLVError failure = error;
    // A null error still has to be reported as a failure, so it becomes the general parse error.
    if (failure.isNull())
        setSVGParseError(&failure);
    QString suggestion;
    if (failure.failureReason().isEmpty())
        suggestion = QStringLiteral("Problem at line number: %1").arg(lineNumber);
    else if (!failure.failureReason().contains(QLatin1String("line numb"), Qt::CaseInsensitive))
        suggestion = QStringLiteral("%1 (at line number: %2)").arg(failure.failureReason()).arg(lineNumber);
    else
        return failure;
    return CLVError(failure.code(), failure.description(), failure.failureReason(), suggestion);
}

PlistDictionary svgDocumentSettingsDictionary(Size drawingSize, std::uint32_t pagesAcross, std::uint32_t pagesDown,
                                              const std::optional<Color> &backgroundColor, std::int64_t rulers)
{
    PlistDictionary dictionary;
    insertVersionStamps(dictionary, FileTypeCode::NativeXML, 0);
    // Counts of zero become one, as the drawing size is divided by them below.
    const std::uint32_t across = std::max<std::uint32_t>(pagesAcross, 1);
    const std::uint32_t down = std::max<std::uint32_t>(pagesDown, 1);
    // Written key by key: the page settings' factory object reads process-wide settings that
    // belong to the main thread, and the document reader runs elsewhere.
    PlistDictionary pages;
    const auto flag = [](bool on) { return PlistValue::string(QString::fromLatin1(on ? "YES" : "NO")); };
    pages.insert(QStringLiteral("PagesAcross"), PlistValue::integer(across));
    pages.insert(QStringLiteral("PagesDown"), PlistValue::integer(down));
    pages.insert(QStringLiteral("ShowPageBreaks"), flag(across * down > 1));
    if (backgroundColor) {
        // A colour that has no property list form leaves the key out rather than storing an empty
        // value.
        if (const std::optional<PlistDictionary> stored = propertyListFromColor(backgroundColor))
            pages.insert(QStringLiteral("PagesSpecBackgroundRGB"), *stored);
    }
    // Three cases: zero means the file said nothing and leaves the key out, a positive value
    // stores YES and a negative one NO.
    if (rulers != 0)
        pages.insert(QStringLiteral("DisplayRulers"), flag(rulers > 0));
    dictionary.insert(QString::fromLatin1(kPagesSpecDocumentKey), pages);
    // The paper is one page's share: a drawing of 1200 by 800 on 2 pages across and 1 down gets
    // paper of 600 by 800.
    dictionary.insert(QStringLiteral("CLVPrintInfo"),
                      svgPrintInfoDictionary(Size{drawingSize.width / across, drawingSize.height / down}));
    return dictionary;
}

PlistDictionary svgDocumentDictionary(const std::vector<std::shared_ptr<CLVLayer>> &layers, Size drawingSize,
                                      std::uint32_t pagesAcross, std::uint32_t pagesDown,
                                      const std::optional<Color> &backgroundColor, std::int64_t rulers)
{
    PlistDictionary dictionary = svgDocumentSettingsDictionary(drawingSize, pagesAcross, pagesDown, backgroundColor, rulers);
    // The graphics' dictionaries are most of the work, and each depends on its own graphic only:
    // they are made in pieces of a layer's top-level graphics on several threads, then joined
    // in order, so the tree is the one a single thread makes.
    struct Piece {
        // A piece is the half-open range from begin to end within a single layer; it never spans
        // two. Its dictionaries are written by the one thread that takes it and read only after
        // all threads are done.
        std::size_t layer;
        std::size_t begin;
        std::size_t end;
        PlistArray dictionaries;
    };
    std::size_t topLevelGraphics = 0;
    for (const std::shared_ptr<CLVLayer> &layer : layers)
        topLevelGraphics += layer->graphics().size();
    // With a maximum of 8 threads, say, 1000 graphics are divided by 4 * 8 and give 31 per piece.
    // The lower limit of 1 matters for small drawings: with a step of 0 the loop below would never
    // advance.
    const std::size_t perPiece = std::max<std::size_t>(1, topLevelGraphics / (kSvgDictionaryPiecesPerThread * std::size_t(kWorkerThreadsMaximum)));
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::size_t count = layers[i]->graphics().size();
        // The last piece of a layer takes what is left: 70 graphics at 31 per piece make 0-31,
        // 31-62 and 62-70. A layer without graphics makes no piece. The pieces end up sorted by
        // layer and position, which the joining relies on.
        for (std::size_t begin = 0; begin < count; begin += perPiece)
            pieces.push_back({i, begin, std::min(count, begin + perPiece), {}});
    }
    // The only thing the threads change in common; all else they write lies in their own piece.
    std::atomic<std::size_t> nextPiece{0};
    runOnWorkerThreads(workerThreadCount(pieces.size()), [&] {
        // Graphics of the import share their styles: one dictionary per style object and thread.
        const SharedAttributeDictionaries sharedAttributes;
        // The atomic increment gives each index to one thread only, so the pieces need no lock.
        // The vector must not grow while the threads run, since they hold references into it.
        for (std::size_t at = nextPiece++; at < pieces.size(); at = nextPiece++) {
            adviseLargePagesForHeapGrowth();
            Piece &piece = pieces[at];
            const CLVLayer::GraphicList &graphics = layers[piece.layer]->graphics();
            // Several threads can be in this call for the same layer at once, so it must not
            // change the layer or its graphics.
            piece.dictionaries = layers[piece.layer]->dictionariesForObjects(
                CLVLayer::GraphicList(graphics.begin() + std::ptrdiff_t(piece.begin), graphics.begin() + std::ptrdiff_t(piece.end)));
        }
    });
    PlistArray layerList;
    layerList.reserve(Index(layers.size()));
    // Runs on through all layers without being reset, which works because the pieces lie in layer
    // order.
    auto piece = pieces.begin();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        PlistArray graphicDictionaries;
        graphicDictionaries.reserve(Index(layers[i]->graphics().size()));
        for (; piece != pieces.end() && piece->layer == i; ++piece) {
            for (const PlistValue &made : piece->dictionaries)
                graphicDictionaries.append(made);
            // Lets go of each piece's dictionaries once they are joined, instead of holding all
            // pieces until the end.
            piece->dictionaries = PlistArray();
        }
        // A layer without graphics still gets its entry, with an empty list, so the list matches
        // the layers one to one.
        layerList.append(PlistValue(layers[i]->propertyListRepresentationWithDictionaries(std::move(graphicDictionaries))));
    }
    dictionary.insert(QString::fromLatin1(kLayersListKey), layerList);
    return dictionary;
}

// On failure ok stays false and the layers, sizes and dictionary keep their defaults; the error,
// line number, tag counter, generator code and second pass flag are filled in all the same.
SvgImportOutcome importSvgDrawing(const QByteArray &data, const SvgImportSettings &settings)
{
    SvgImportOutcome outcome;
    SvgImportContext context;
    context.pixelFactor = settings.pointsPerPixel;
    context.generatorCode = kSvgGeneratorUnknown;
    context.workingRGBSpace = settings.workingRGBSpace;
    context.userLanguages = settings.userLanguages;
    context.imageTiling = settings.imageTiling;

    // The reader and this function work on the same context: the font settings made below still
    // reach the reader, and what it learns, such as the generator code, is read back after
    // parsing.
    CLVXMLParserDelegate reader(settings.fileURL, context, settings.rows);
    reader.setNextGraphicTag(settings.nextGraphicTag);
    reader.setInitialTransform(CLVAffineTrans(settings.initialTransform));
    reader.setMaximumGraphics(settings.maximumGraphics);
    reader.setFontMapSetName(settings.fontMapSetName);
    context.fontMapping.setName = settings.fontMapSetName;
    context.fontMapping.set = settings.fontMapSet;
    context.fontMapping.makeRecords = settings.makeFontConversionRecords;
    context.clearXMLSpaceStack();
    // A view of the caller's bytes, not a copy; the encoding check, the id scan and both passes
    // read through it.
    const std::string_view bytes(data.constData(), std::size_t(data.size()));
    context.detectXMLUTF8Encoding(bytes);
    reader.setReferencedIds(referencedSvgIds(bytes));

    // Each pass builds its drawing afresh (the second frees the first's), within the budget of the
    // text's size, paced by how far it has read.
    const std::uint64_t budgetBytes =
        DrawingReadBudget::bytesForFile(std::uint64_t(data.size()), docMemoryLimitBytes());
    XmlEventParser parser(reader);
    auto budget = std::make_unique<DrawingReadBudget>(budgetBytes);
    // The budget measures against the parser's progress, so it is tied to the parser of the
    // current pass.
    reader.setReadBudget(budget.get(), &parser);
    bool parsed = parser.parse(bytes);
    // A second pass is worth its time only if the first one ended without any error; otherwise the
    // first error is reported.
    if (parsed && reader.delegateParsingError().isNull() && reader.secondPassNeeded()) {
        reader.clearForSecondPass();
        // The count starts again, or pictures read in both passes would be charged twice.
        context.pictureReadCost = 0;
        outcome.secondPass = true;
        XmlEventParser second(reader);
        // The assignment destroys the first pass's budget, so the reader must be given the new one
        // before parsing starts.
        budget = std::make_unique<DrawingReadBudget>(budgetBytes);
        reader.setReadBudget(budget.get(), &second);
        parsed = second.parse(bytes);
        outcome.lineNumber = second.lineNumber();
        if (!parsed && reader.delegateParsingError().isNull())
            outcome.error = svgParserFailure(second.errorText());
    } else {
        outcome.lineNumber = parser.lineNumber();
        // The parser's own error is used only when the delegate has none; a delegate error says
        // more about the cause and is taken over below.
        if (!parsed && reader.delegateParsingError().isNull())
            outcome.error = svgParserFailure(parser.errorText());
    }
    // The reader must not keep pointers to a parser or budget that does not live as long as it
    // does, so both are dropped before it is used further.
    reader.setReadBudget(nullptr, nullptr);
    outcome.nextGraphicTag = reader.nextGraphicTag();
    outcome.generatorCode = context.generatorCode;
    if (!reader.delegateParsingError().isNull())
        outcome.error = reader.delegateParsingError();
    if (!outcome.error.isNull())
        return outcome;
    if (reader.parserResultLayers().empty()) {
        // No root svg element: nothing of the data is a drawing.
        setSVGParseError(&outcome.error);
        return outcome;
    }
    outcome.ok = true;
    // Comes before the tag counter is read again, so that any tags used up here are counted as
    // well.
    reader.giveEachIdToOneGraphic(reader.parserResultLayers());
    outcome.nextGraphicTag = reader.nextGraphicTag();
    outcome.layers = reader.parserResultLayers();
    outcome.drawingSize = reader.svgDrawingSize();
    outcome.pagesAcross = reader.svgPagesAcross();
    outcome.pagesDown = reader.svgPagesDown();
    outcome.backgroundColor = reader.svgBackgroundColor();
    outcome.rulers = reader.rulers();
    outcome.drawingScale = reader.drawingScale();
    outcome.intaglioGrid = reader.intaglioGrid();
    outcome.multiPagePDF = reader.postMultiPagePDFWarning();
    outcome.droppedFeatures = context.droppedFeatures.features();
    outcome.fontMapSet = context.fontMapping.set;
    // Each layer gets its own copy of the scale, before the dictionary is written from the layers.
    if (outcome.drawingScale)
        for (const std::shared_ptr<CLVLayer> &layer : outcome.layers)
            layer->clvScale() = *outcome.drawingScale;
    // A picture the drawing's maker cut into abutting tiles becomes one picture again.
    if (reader.imageCountParser() > kSvgImagesNeverTiled)
        for (const std::shared_ptr<CLVLayer> &layer : outcome.layers)
            layerImageTilingCheck(*layer, settings.imageTiling);
    // Written last because it records the layers as they now stand, scaled and with tiles joined.
    // Without the layer list the costly part, the graphics' dictionaries, is skipped.
    outcome.documentDictionary =
        settings.layersInDictionary
            ? svgDocumentDictionary(outcome.layers, outcome.drawingSize, outcome.pagesAcross, outcome.pagesDown,
                                    outcome.backgroundColor, outcome.rulers)
            : svgDocumentSettingsDictionary(outcome.drawingSize, outcome.pagesAcross, outcome.pagesDown,
                                            outcome.backgroundColor, outcome.rulers);
    // Added here because neither dictionary function knows of the grid; it goes in with or without
    // the layer list.
    if (outcome.intaglioGrid)
        outcome.documentDictionary.insert(QString::fromLatin1(kGridsKey),
                                          intaglioGridPairPropertyList(*outcome.intaglioGrid));
    return outcome;
}

} // namespace velloran
