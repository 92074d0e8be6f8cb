#include "formats/svg/SvgDocumentWriter.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/svg/CLVDocumentPlaceHolder.h"
#include "formats/svg/GradientSvg.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/SvgFonts.h"
#include "formats/svg/SvgMetadata.h"
#include "formats/svg/SvgExportContext.h"
#include "foundation/CLVXMLElement.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicTag.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/roles/ConnectionUpkeepRole.h"
#include "platform/ByteSink.h"
#include "platform/SpillSink.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

namespace velloran {

namespace {

// The comment after the declaration; readers of our SVG look for the program's name in it.
constexpr char kSvgCreatorComment[] = "<!-- Created with Velloran ( https://velloran.org ) -->\n\n";
constexpr char kSvgSymbolSuffix[] = "-SFSymbol";

QString svgDocNumber(double value)
{
    return compactNumberString(kExportNumberDigits, value);
}

void svgRootProfileAttributes(CLVXMLElement &root, SvgProfile profile)
{
    switch (profile) {
    case SvgProfile::Svg10:
        root.appendAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
        break;
    case SvgProfile::Svg11:
        root.appendAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
        break;
    case SvgProfile::Basic11:
        root.appendAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
        root.appendAttribute(QStringLiteral("baseProfile"), QStringLiteral("basic"));
        break;
    case SvgProfile::Tiny11:
    case SvgProfile::Tiny11Plus:
        root.appendAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
        root.appendAttribute(QStringLiteral("baseProfile"), QStringLiteral("tiny"));
        break;
    case SvgProfile::Tiny12:
        root.appendAttribute(QStringLiteral("version"), QStringLiteral("1.2"));
        root.appendAttribute(QStringLiteral("baseProfile"), QStringLiteral("tiny"));
        break;
    }
}

// A set of ids or tags: those written as a graphic tag writes its number are kept as the number,
// a few bytes each, so that the ids of a million graphics take little room.
class SvgIdSet {
public:
    // Room for this many tags, so that the table is not grown and hashed again step by step.
    void reserveTags(std::size_t count) { tags_.reserve(qsizetype(count)); }
    [[nodiscard]] bool contains(const QString &id) const
    {
        const std::optional<std::uint32_t> tag = asTag(id);
        return tag ? tags_.contains(*tag) : others_.contains(id);
    }
    // Whether the id was new to the set.
    bool insert(const QString &id)
    {
        const std::optional<std::uint32_t> tag = asTag(id);
        const qsizetype before = tag ? tags_.size() : others_.size();
        if (tag)
            tags_.insert(*tag);
        else
            others_.insert(id);
        return (tag ? tags_.size() : others_.size()) > before;
    }
    // Whether the tag was new to the set.
    bool insertTag(std::uint32_t tag)
    {
        const qsizetype before = tags_.size();
        tags_.insert(tag);
        return tags_.size() > before;
    }

private:
    static std::optional<std::uint32_t> asTag(const QString &id)
    {
        if (id.size() != 8)
            return std::nullopt;
        const std::uint32_t tag = graphicTagFromString(id);
        if (graphicTagStringFromTag(tag) != id)
            return std::nullopt;
        return tag;
    }

    QSet<std::uint32_t> tags_;
    QSet<QString> others_;
};

// Every graphic written carries a tag string of its own for the length of the export: one that
// repeats an earlier graphic's (a pasted group's members keep their originals' tags) takes a new
// one that no graphic of the drawing holds, so that the element ids made from tags (the
// graphic's own, its clip paths, gradients and shadows, and the references to them) never meet.
// The tags come back when the export ends, however it ends. A graphic whose tag text is its
// tag's own is met by its number, without its text being made.
class SvgUniqueTags {
public:
    explicit SvgUniqueTags(const std::vector<CLVLayer *> &layers)
    {
        std::vector<std::shared_ptr<CLVGraphic>> graphics;
        for (CLVLayer *layer : layers) {
            for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics())
                graphic->addIndividualGraphicsToMutableArray(graphics);
        }
        // One set: a tag it holds already repeats an earlier graphic's, so the graphics that
        // take new tags are known as the set fills, in their order, and take them once every
        // tag of the drawing is in it (a new tag must miss the later graphics' tags too).
        held_.reserveTags(graphics.size());
        std::vector<std::pair<const std::shared_ptr<CLVGraphic> *, QString>> repeated;
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            if (graphic->tagStringIsTagsText()) {
                const std::uint32_t tag = graphic->graphicTag();
                if (!held_.insertTag(tag))
                    repeated.emplace_back(&graphic, graphicTagStringFromTag(tag));
                continue;
            }
            QString tag = graphic->graphicTagString();
            if (!held_.insert(tag) && !tag.isEmpty())
                repeated.emplace_back(&graphic, std::move(tag));
        }
        for (const auto &[graphic, tag] : repeated)
            renameRepeated(*graphic, tag);
    }
    ~SvgUniqueTags()
    {
        for (const auto &[graphic, tag] : renamed_)
            graphic->setGraphicTagString(tag);
    }
    SvgUniqueTags(const SvgUniqueTags &) = delete;
    SvgUniqueTags &operator=(const SvgUniqueTags &) = delete;

private:
    // Gives the graphic the first tag after its own, counting on from the last one given, that
    // no graphic holds.
    void renameRepeated(const std::shared_ptr<CLVGraphic> &graphic, const QString &tag)
    {
        QString fresh = graphicTagStringFromTag(graphicTagFromString(tag) + next_);
        while (held_.contains(fresh) || !isValidGraphicTag(graphicTagFromString(fresh)))
            fresh = graphicTagStringFromTag(graphicTagFromString(tag) + ++next_);
        held_.insert(fresh);
        graphic->setGraphicTagString(fresh);
        renamed_.emplace_back(graphic, tag);
    }

    SvgIdSet held_;
    std::uint32_t next_ = 1;
    std::vector<std::pair<std::shared_ptr<CLVGraphic>, QString>> renamed_;
};

// Whether the element's id is written: always in the definitions, else with DOM ids on or when
// the element requires it.
bool svgIdIsWritten(const CLVXMLElement &element, bool inDefinitions, const XmlWriteOptions &options)
{
    return inDefinitions || options.domIDs || element.requiredID();
}

// No id is written twice: an element whose id an earlier one wrote (two layers or two named
// graphics of one name) takes the id with "_2", "_3", ... after it, the first number no element
// met before took. The elements are met in the order the reader meets them.
class SvgWrittenIds {
public:
    explicit SvgWrittenIds(const XmlWriteOptions &options) : options_(options) {}

    // The element's id and, unless told otherwise, those of its subtree.
    void take(CLVXMLElement &element, bool inDefinitions, bool withChildren = true)
    {
        if (const std::optional<QString> id = element.elementID();
            id && svgIdIsWritten(element, inDefinitions, options_) && !seen_.insert(*id)) {
            QString unique;
            for (int n = 2;; ++n) {
                unique = QStringLiteral("%1_%2").arg(*id).arg(n);
                if (seen_.insert(unique))
                    break;
            }
            element.replaceAttributeValue(unique, QStringLiteral("id"));
        }
        if (!withChildren)
            return;
        const bool definitions = element.as<CLVXMLDefElement>() != nullptr;
        for (const std::shared_ptr<CLVXMLElement> &child : element.children())
            if (child)
                take(*child, definitions);
    }

private:
    const XmlWriteOptions &options_;
    SvgIdSet seen_;
};

// The layers' text, written as each graphic's element is made and let go: it goes through a
// buffer of a chunk into the sink. The definitions a graphic adds are met before its element,
// since they are written before the layers.
class SvgBodyStream {
public:
    SvgBodyStream(ByteSink &sink, const XmlWriteOptions &options, SvgWrittenIds &ids,
                  std::function<std::shared_ptr<CLVXMLElement>()> madeDefinitions)
        : sink_(sink), options_(options), ids_(ids), madeDefinitions_(std::move(madeDefinitions))
    {
    }

    [[nodiscard]] const XmlWriteOptions &options() const { return options_; }
    [[nodiscard]] SvgWrittenIds &ids() { return ids_; }
    [[nodiscard]] QByteArray &text() { return text_; }

    // Meets the definitions added since the last call.
    void takeNewDefinitions()
    {
        if (!madeDefinitions_)
            return;
        const std::shared_ptr<CLVXMLElement> defs = madeDefinitions_();
        if (!defs)
            return;
        if (!definitionsSeen_)
            ids_.take(*defs, false, false);
        definitionsSeen_ = true;
        std::vector<std::shared_ptr<CLVXMLElement>> &children = defs->children();
        for (; definitionsMet_ < children.size(); ++definitionsMet_)
            if (children[definitionsMet_])
                ids_.take(*children[definitionsMet_], true);
    }

    // Hands the text over once it holds a chunk, or whatever it holds when asked to.
    bool drain(bool all = false)
    {
        if (text_.isEmpty() || (!all && std::size_t(text_.size()) < sink_.chunkBytes()))
            return !sink_.failed();
        const bool written = sink_.write(text_.constData(), std::size_t(text_.size()));
        text_.clear();
        return written;
    }

private:
    ByteSink &sink_;
    const XmlWriteOptions &options_;
    SvgWrittenIds &ids_;
    std::function<std::shared_ptr<CLVXMLElement>()> madeDefinitions_;
    std::size_t definitionsMet_ = 0;
    bool definitionsSeen_ = false;
    QByteArray text_;
};

// Moves the graphics for the export and back when it ends, however it ends.
class SvgGraphicsShift {
public:
    SvgGraphicsShift(std::vector<CLVGraphic *> graphics, double dx, double dy) : graphics_(std::move(graphics)), dx_(dx), dy_(dy)
    {
        for (CLVGraphic *graphic : graphics_) {
            CLVLayer *layer = graphic->graphicLayer();
            if (layer && std::find(layers_.begin(), layers_.end(), layer) == layers_.end())
                layers_.push_back(layer);
        }
        shift(dx_, dy_);
    }
    ~SvgGraphicsShift() { shift(-dx_, -dy_); }
    SvgGraphicsShift(const SvgGraphicsShift &) = delete;
    SvgGraphicsShift &operator=(const SvgGraphicsShift &) = delete;

private:
    void shift(double dx, double dy)
    {
        if (dx == 0 && dy == 0)
            return;
        // The scale's origin goes with the graphics, so that a dimension measured while they are
        // moved reports the positions it reports in place.
        for (CLVLayer *layer : layers_) {
            const Point origin = layer->clvScale().origin();
            layer->clvScale().setOrigin({origin.x + dx, origin.y + dy});
        }
        for (CLVGraphic *graphic : graphics_) {
            // A group tells its members of a move only while its bounds are known: a drawing
            // read without a window may not have asked for them yet.
            graphic->makeBoundsValid();
            graphic->moveBy(dx, dy);
            // Every graphic goes by the same vector: joined walls stay joined as drawn.
            graphic->didMoveWithDrawing(dx, dy);
        }
        // A connector moves its attached ends only with their graphics, and a drawing read
        // without a window tells it of no move: each end is put on its graphic's point again.
        for (CLVGraphic *graphic : graphics_) {
            if (auto *upkeep = graphic->role<ConnectionUpkeepRole>())
                upkeep->snapConnectorEnds();
        }
    }
    std::vector<CLVGraphic *> graphics_;
    std::vector<CLVLayer *> layers_;
    double dx_;
    double dy_;
};

// Gives the graphic a longer name for one call and its own back afterwards, however it ends.
class SvgSymbolRename {
public:
    SvgSymbolRename(CLVGraphic &graphic, const QString &suffix) : graphic_(graphic), name_(graphic.nameGraphic())
    {
        graphic_.setNameGraphic(name_.value_or(QString()) + suffix);
    }
    ~SvgSymbolRename() { graphic_.setNameGraphic(name_); }
    SvgSymbolRename(const SvgSymbolRename &) = delete;
    SvgSymbolRename &operator=(const SvgSymbolRename &) = delete;

private:
    CLVGraphic &graphic_;
    std::optional<QString> name_;
};

// A named graphic that is not a group, in a symbol layer: a "g" named after it (its id written
// even with DOM ids off) around the graphic, whose id is the name with "-Path" ("_Path" when a
// list of graphics is exported).
std::shared_ptr<CLVXMLElement> svgSymbolLayerChild(CLVGraphic &graphic, SvgExportContext &context, bool withList)
{
    const std::optional<QString> &name = graphic.nameGraphic();
    if (!name || name->isEmpty() || svgWritesAsGroup(graphic))
        return svgRepresentationCallTop0(graphic, context);
    const QString symbol = *name;
    std::shared_ptr<CLVXMLElement> member;
    {
        const SvgSymbolRename rename(graphic, QLatin1String(withList ? "_Path" : "-Path"));
        member = svgRepresentationCallTop0(graphic, context);
    }
    if (!member)
        return nullptr;
    auto group = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
    group->appendAttribute(QStringLiteral("id"), symbol);
    group->setRequiredID(true);
    group->setUseNewlines(true);
    group->addChild(std::move(member));
    return group;
}

bool svgIsSymbolLayerName(const QString &name)
{
    return name.size() >= 10 && name.endsWith(QLatin1String(kSvgSymbolSuffix))
           && name.left(name.size() - qsizetype(std::strlen(kSvgSymbolSuffix))) == QLatin1String("Symbols");
}

// The whole-numbered corner at or before the bounds' corner (the corner itself where it is no
// finite number of a size whole numbers hold).
Point svgContentWholeOrigin(const Rect &content)
{
    const auto whole = [](double value) {
        const double floored = std::floor(value);
        return std::isfinite(floored) && std::fabs(floored) < 1e15 ? floored : value;
    };
    return {whole(content.minX()), whole(content.minY())};
}

// The layer's "g" and its graphics, each written as it is made; false once the sink refuses
// the text.
// The graphics of a list of them are the listed ones, sorted by address; without a list every
// graphic of the layer is written, moved by the canvas margin.
bool writeSvgLayer(CLVLayer &layer, const std::optional<std::vector<const CLVGraphic *>> &listed, double canvasMargin,
                   const Rect &content, SvgExportContext &context, SvgBodyStream &body, const QString &indent)
{
    CLVXMLElement element(QStringLiteral("g"));
    element.appendAttribute(QStringLiteral("id"), svgLayerIdentifier(layer.layerName()));
    element.setUseNewlines(true);
    // The layer's "g" draws fill and line in black; graphics write only what differs.
    CLVMutableGraphicStyle layerStyle;
    layerStyle.setDrawsFill(true);
    layerStyle.setDrawsLine(true);
    layerStyle.setFillColor(Color::gray(0));
    layerStyle.setLineColor(Color::gray(0));
    if (const std::optional<QString> style = svgStyleStringAgainstStyle(layerStyle, nullptr, context))
        element.appendAttribute(QStringLiteral("style"), *style);
    body.ids().take(element, false);
    const CLVGraphicStyle *previousStyle = std::exchange(context.layerStyle, &layerStyle);
    const QString previousName = std::exchange(context.layerName, layer.layerName());

    std::vector<CLVGraphic *> exported;
    double dx = 0;
    double dy = 0;
    const bool withList = listed.has_value();
    if (withList) {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer.graphics()) {
            if (std::binary_search(listed->begin(), listed->end(), graphic.get(), std::less<>()))
                exported.push_back(graphic.get());
        }
        const Point origin = svgContentWholeOrigin(content);
        dx = -origin.x;
        dy = -origin.y;
    } else {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer.graphics())
            exported.push_back(graphic.get());
        if (canvasMargin > 2)
            dx = dy = -canvasMargin;
    }
    // Graphics moved by the canvas margin are written plainly; the others of a symbol layer wrap
    // their named graphics.
    const bool symbols = svgIsSymbolLayerName(layer.layerName()) && (withList || dx == 0);
    const QString childIndent = xmlChildIndent(indent, body.options());
    bool opened = false;
    bool written = true;
    {
        const SvgGraphicsShift shift(exported, dx, dy);
        for (CLVGraphic *graphic : exported) {
            const std::shared_ptr<CLVXMLElement> child = symbols ? svgSymbolLayerChild(*graphic, context, withList)
                                                                 : svgRepresentationCallTop0(*graphic, context);
            body.takeNewDefinitions();
            if (!child)
                continue;
            body.ids().take(*child, false);
            if (!opened)
                element.writeOpeningLine(body.text(), indent, body.options());
            opened = true;
            // A text span is written inline.
            child->writeToData(body.text(), child->name() == u"tspan" ? QString() : childIndent, body.options());
            if (!body.drain()) {
                written = false;
                break;
            }
        }
    }
    context.layerStyle = previousStyle;
    context.layerName = previousName;
    // A layer without graphics is one empty element.
    if (opened)
        element.writeClosingLine(body.text(), indent);
    else
        element.writeToData(body.text(), indent, body.options());
    return written && body.drain();
}

} // namespace

QString svgLayerIdentifier(const QString &layerName)
{
    // At most five ampersands become "a"; further ones stay (and are escaped when written).
    QString name = layerName;
    qsizetype from = 0;
    for (int replaced = 0; replaced < 5; ++replaced) {
        from = name.indexOf(QLatin1Char('&'), from);
        if (from < 0)
            break;
        name[from] = QLatin1Char('a');
    }
    if (name.size() >= 10 && name.endsWith(QLatin1String(kSvgSymbolSuffix)))
        return name.left(name.size() - qsizetype(std::strlen(kSvgSymbolSuffix)));
    if (!name.contains(QLatin1String("layer"), Qt::CaseInsensitive))
        return QStringLiteral("layer_") + name;
    return name;
}

bool writeSvgForDrawing(const SvgDrawingSource &source, const SvgExportOptions &options, std::int32_t exportContents,
                        ByteSink &sink)
{
    SvgExportContext context(options);
    context.destinationPath = source.destinationPath;
    context.definitions = source.definitions;

    Size size;
    Rect content;
    bool withList = false;
    if (exportContents == 2 || exportContents == 3) {
        size = source.documentSize;
    } else if ((exportContents == 0 || exportContents == 1) && source.graphics && !source.graphics->empty()) {
        bool first = true;
        for (const std::shared_ptr<CLVGraphic> &graphic : *source.graphics) {
            const Rect bounds = graphic->visibleBounds();
            content = first ? thickenFlatRect(bounds) : unionRectWithLines(content, bounds);
            first = false;
        }
        size = content.size;
        withList = true;
    }
    auto root = std::make_shared<CLVXMLElement>(QStringLiteral("svg"));
    svgRootProfileAttributes(*root, options.profile);
    root->appendAttribute(QStringLiteral("xmlns:dc"), QStringLiteral("http://purl.org/dc/elements/1.1/"));
    root->appendAttribute(QStringLiteral("xmlns:cc"), QStringLiteral("http://creativecommons.org/ns#"));
    root->appendAttribute(QStringLiteral("xmlns:rdf"), QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#"));
    root->appendAttribute(QStringLiteral("xmlns:svg"), QStringLiteral("http://www.w3.org/2000/svg"));
    root->appendAttribute(QStringLiteral("xmlns:xlink"), QStringLiteral("http://www.w3.org/1999/xlink"));
    root->appendAttribute(QStringLiteral("xmlns"), QStringLiteral("http://www.w3.org/2000/svg"));
    const double perPixel = options.pixelScale > 0 ? options.pixelScale : 1;
    root->appendAttribute(QStringLiteral("width"), svgDocNumber(size.width / perPixel));
    root->appendAttribute(QStringLiteral("height"), svgDocNumber(size.height / perPixel));
    // Graphics cropped to their bounds are moved by whole units only, so that their numbers keep
    // the digits they had; the view box starts at what is left of the bounds' corner.
    Point viewOrigin{0, 0};
    if (withList) {
        const Point whole = svgContentWholeOrigin(content);
        viewOrigin = {content.minX() - whole.x, content.minY() - whole.y};
    }
    root->appendAttribute(QStringLiteral("viewBox"), QStringLiteral("%1, %2, %3, %4")
                                                         .arg(svgDocNumber(viewOrigin.x), svgDocNumber(viewOrigin.y),
                                                              svgDocNumber(size.width), svgDocNumber(size.height)));
    root->appendAttribute(QStringLiteral("preserveAspectRatio"), QStringLiteral("none"));
    root->appendAttribute(QStringLiteral("id"), QStringLiteral("svg2"));
    root->setUseNewlines(true);

    SvgWrittenIds ids(context.writeOptions);
    ids.take(*root, false);
    const std::shared_ptr<CLVXMLElement> metadata = svgMetadataElement();
    ids.take(*metadata, false);

    std::vector<CLVLayer *> layers;
    if (exportContents == 3) {
        if (source.activeLayer)
            layers.push_back(source.activeLayer);
    } else {
        layers.assign(source.visibleLayers.rbegin(), source.visibleLayers.rend());
    }
    // The layers are made before the definitions and fonts they gather, which the document holds
    // before them: their text waits in the spill, on disk once it is large.
    const QString childIndent = xmlChildIndent(QString(), context.writeOptions);
    SpillSink layersText;
    bool written = true;
    // Looked up once per graphic of every layer: a list of a million graphics is no walk of it.
    std::optional<std::vector<const CLVGraphic *>> listed;
    if (withList) {
        listed.emplace();
        listed->reserve(source.graphics->size());
        for (const std::shared_ptr<CLVGraphic> &graphic : *source.graphics)
            listed->push_back(graphic.get());
        std::sort(listed->begin(), listed->end(), std::less<>());
    }
    {
        SvgBodyStream body(layersText, context.writeOptions, ids, source.madeDefinitions);
        const SvgUniqueTags tags(layers);
        for (CLVLayer *layer : layers) {
            if (!writeSvgLayer(*layer, listed, source.canvasMargin, content, context, body, childIndent)) {
                written = false;
                break;
            }
        }
        written = written && body.drain(true);
    }
    std::shared_ptr<CLVXMLElement> defs = source.madeDefinitions ? source.madeDefinitions() : nullptr;
    if (defs)
        svgInlineSingleUseStopLists(*defs);
    // The fonts the text gathered, with the glyph set's fixed characters, before the metadata.
    std::vector<std::shared_ptr<CLVXMLElement>> fonts;
    if (SvgFontTables *tables = svgFontTables(context))
        fonts = tables->fontElementsForGlyphSet(options.glyphs);
    for (const std::shared_ptr<CLVXMLElement> &font : fonts)
        ids.take(*font, false);

    QByteArray head;
    CLVXMLProcessingElement::processingInstructionVersion1_UTF8()->writeToData(head, QString(), context.writeOptions);
    head += kSvgCreatorComment;
    root->writeOpeningLine(head, QString(), context.writeOptions);
    if (defs)
        defs->writeToData(head, childIndent, context.writeOptions);
    for (const std::shared_ptr<CLVXMLElement> &font : fonts)
        font->writeToData(head, childIndent, context.writeOptions);
    metadata->writeToData(head, childIndent, context.writeOptions);
    defs.reset();
    if (source.dropDefinitions)
        source.dropDefinitions();
    if (!written || !sink.write(head.constData(), std::size_t(head.size())) || !layersText.copyInto(sink))
        return false;
    QByteArray end;
    root->writeClosingLine(end, QString());
    return sink.write(end.constData(), std::size_t(end.size()));
}

std::optional<QByteArray> svgDataForDrawing(const SvgDrawingSource &source, const SvgExportOptions &options,
                                            std::int32_t exportContents)
{
    ByteArraySink sink;
    if (!writeSvgForDrawing(source, options, exportContents, sink))
        return std::nullopt;
    return sink.takeBytes();
}

std::optional<QByteArray> svgDataForDocument(CLVDocument &document, const SvgExportOptions &options,
                                             std::int32_t exportContents,
                                             std::optional<std::vector<std::shared_ptr<CLVGraphic>>> graphics,
                                             const QString &destinationPath)
{
    SvgDrawingSource source;
    source.destinationPath = destinationPath;
    document.loadVisibleLayers(&source.visibleLayers);
    source.activeLayer = document.activeLayer();
    source.documentSize = document.documentSize();
    source.canvasMargin = document.pagesSpec().canvasMargin();
    source.graphics = std::move(graphics);
    source.definitions = [&document]() -> CLVXMLElement & { return document.getSVGDefs(); };
    source.madeDefinitions = [&document] { return document.svgDefs(); };
    source.dropDefinitions = [&document] { document.setSVGDefs(nullptr); };
    return svgDataForDrawing(source, options, exportContents);
}

} // namespace velloran
