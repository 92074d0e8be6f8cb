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

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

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

// Every graphic written carries a tag string of its own for the length of the export: one that
// repeats an earlier graphic's (a pasted group's members keep their originals' tags) takes a new
// one that no graphic of the drawing holds, so that the element ids made from tags (the
// graphic's own, its clip paths, gradients and shadows, and the references to them) never meet.
// The tags come back when the export ends, however it ends.
class SvgUniqueTags {
public:
    explicit SvgUniqueTags(const std::vector<CLVLayer *> &layers)
    {
        std::vector<std::shared_ptr<CLVGraphic>> graphics;
        for (CLVLayer *layer : layers) {
            for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics())
                graphic->addIndividualGraphicsToMutableArray(graphics);
        }
        QSet<QString> held;
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            held.insert(graphic->graphicTagString());
        QSet<QString> seen;
        std::uint32_t next = 1;
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            const QString tag = graphic->graphicTagString();
            if (tag.isEmpty())
                continue;
            if (seen.contains(tag)) {
                QString fresh = graphicTagStringFromTag(graphicTagFromString(tag) + next);
                while (held.contains(fresh) || !isValidGraphicTag(graphicTagFromString(fresh)))
                    fresh = graphicTagStringFromTag(graphicTagFromString(tag) + ++next);
                held.insert(fresh);
                graphic->setGraphicTagString(fresh);
                renamed_.emplace_back(graphic, tag);
            }
            seen.insert(tag);
        }
    }
    ~SvgUniqueTags()
    {
        for (const auto &[graphic, tag] : renamed_)
            graphic->setGraphicTagString(tag);
    }
    SvgUniqueTags(const SvgUniqueTags &) = delete;
    SvgUniqueTags &operator=(const SvgUniqueTags &) = delete;

private:
    std::vector<std::pair<std::shared_ptr<CLVGraphic>, QString>> renamed_;
};

// Whether the element's id is written: always in the definitions, else with DOM ids on or when
// the element requires it.
bool svgIdIsWritten(const CLVXMLElement &element, bool inDefinitions, const XmlWriteOptions &options)
{
    return inDefinitions || options.domIDs || element.requiredID();
}

// Every written id, and whether the renaming walk has passed an element that writes it.
using WrittenSvgIds = QHash<QString, bool>;

void collectWrittenSvgIds(const CLVXMLElement &element, bool inDefinitions, const XmlWriteOptions &options,
                          std::vector<QString> &ids)
{
    if (const std::optional<QString> id = element.elementID(); id && svgIdIsWritten(element, inDefinitions, options))
        ids.push_back(*id);
    const bool definitions = element.as<CLVXMLDefElement>() != nullptr;
    for (const std::shared_ptr<CLVXMLElement> &child : element.children())
        if (child)
            collectWrittenSvgIds(*child, definitions, options, ids);
}

void renameRepeatedSvgIds(CLVXMLElement &element, bool inDefinitions, const XmlWriteOptions &options, WrittenSvgIds &ids)
{
    if (const std::optional<QString> id = element.elementID(); id && svgIdIsWritten(element, inDefinitions, options)) {
        bool &seen = ids[*id];
        if (seen) {
            QString unique;
            for (int n = 2;; ++n) {
                unique = QStringLiteral("%1_%2").arg(*id).arg(n);
                if (!ids.contains(unique))
                    break;
            }
            element.replaceAttributeValue(unique, QStringLiteral("id"));
            ids.insert(unique, true);
        } else {
            seen = true;
        }
    }
    const bool definitions = element.as<CLVXMLDefElement>() != nullptr;
    for (const std::shared_ptr<CLVXMLElement> &child : element.children())
        if (child)
            renameRepeatedSvgIds(*child, definitions, options, ids);
}

// No id is written twice: an element whose id an earlier one wrote (two layers or two named
// graphics of one name) takes the id with "_2", "_3", ... after it, the first number free. The
// ids go into one table made at its full size, each hashed once a walk: a set of all ids and
// another of those passed, grown step by step, hashed every id five times or more.
void makeWrittenSvgIdsUnique(CLVXMLElement &root, const XmlWriteOptions &options)
{
    std::vector<QString> written;
    collectWrittenSvgIds(root, false, options, written);
    WrittenSvgIds ids;
    ids.reserve(qsizetype(written.size()) + 16);
    for (QString &id : written)
        ids.insert(std::move(id), false);
    written = {};
    renameRepeatedSvgIds(root, false, options, ids);
}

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

std::shared_ptr<CLVXMLElement> svgLayerElement(CLVLayer &layer, const SvgDrawingSource &source, const Rect &content,
                                               SvgExportContext &context)
{
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
    element->appendAttribute(QStringLiteral("id"), svgLayerIdentifier(layer.layerName()));
    element->setUseNewlines(true);
    // The layer's "g" draws fill and line in black; graphics write only what differs.
    CLVMutableGraphicStyle layerStyle;
    layerStyle.setDrawsFill(true);
    layerStyle.setDrawsLine(true);
    layerStyle.setFillColor(Color::gray(0));
    layerStyle.setLineColor(Color::gray(0));
    if (const std::optional<QString> style = svgStyleStringAgainstStyle(layerStyle, nullptr, context))
        element->appendAttribute(QStringLiteral("style"), *style);
    const CLVGraphicStyle *previousStyle = std::exchange(context.layerStyle, &layerStyle);
    const QString previousName = std::exchange(context.layerName, layer.layerName());

    std::vector<CLVGraphic *> exported;
    double dx = 0;
    double dy = 0;
    const bool withList = source.graphics && !source.graphics->empty();
    if (withList) {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer.graphics()) {
            if (std::any_of(source.graphics->begin(), source.graphics->end(),
                            [&graphic](const std::shared_ptr<CLVGraphic> &g) { return g == graphic; }))
                exported.push_back(graphic.get());
        }
        const Point origin = svgContentWholeOrigin(content);
        dx = -origin.x;
        dy = -origin.y;
    } else {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer.graphics())
            exported.push_back(graphic.get());
        if (source.canvasMargin > 2)
            dx = dy = -source.canvasMargin;
    }
    // Graphics moved by the canvas margin are written plainly; the others of a symbol layer wrap
    // their named graphics.
    const bool symbols = svgIsSymbolLayerName(layer.layerName()) && (withList || dx == 0);
    {
        const SvgGraphicsShift shift(exported, dx, dy);
        for (CLVGraphic *graphic : exported) {
            std::shared_ptr<CLVXMLElement> child = symbols ? svgSymbolLayerChild(*graphic, context, withList)
                                                           : svgRepresentationCallTop0(*graphic, context);
            if (child)
                element->addChild(std::move(child));
        }
    }
    context.layerStyle = previousStyle;
    context.layerName = previousName;
    return element;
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

std::optional<QByteArray> svgDataForDrawing(const SvgDrawingSource &source, const SvgExportOptions &options,
                                            std::int32_t exportContents)
{
    SvgExportContext context(options);
    context.destinationPath = source.destinationPath;
    context.definitions = source.definitions;
    QByteArray data;
    CLVXMLProcessingElement::processingInstructionVersion1_UTF8()->writeToData(data, QString(), context.writeOptions);
    data += kSvgCreatorComment;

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

    root->addChild(svgMetadataElement());

    SvgDrawingSource layersSource = source;
    if (!withList)
        layersSource.graphics.reset();
    std::vector<CLVLayer *> layers;
    if (exportContents == 3) {
        if (source.activeLayer)
            layers.push_back(source.activeLayer);
    } else {
        layers.assign(source.visibleLayers.rbegin(), source.visibleLayers.rend());
    }
    {
        const SvgUniqueTags tags(layers);
        for (CLVLayer *layer : layers)
            root->addChild(svgLayerElement(*layer, layersSource, content, context));
    }
    // The fonts the text gathered, with the glyph set's fixed characters, before the metadata.
    if (SvgFontTables *fonts = svgFontTables(context)) {
        std::vector<std::shared_ptr<CLVXMLElement>> elements = fonts->fontElementsForGlyphSet(options.glyphs);
        for (const std::shared_ptr<CLVXMLElement> &element : elements)
            element->setParentWeak(root.get());
        root->children().insert(root->children().begin(), elements.begin(), elements.end());
    }
    if (source.madeDefinitions) {
        if (std::shared_ptr<CLVXMLElement> defs = source.madeDefinitions()) {
            svgInlineSingleUseStopLists(*defs);
            defs->setParentWeak(root.get());
            root->children().insert(root->children().begin(), std::move(defs));
        }
    }
    makeWrittenSvgIdsUnique(*root, context.writeOptions);
    root->writeToData(data, QString(), context.writeOptions);
    if (source.dropDefinitions)
        source.dropDefinitions();
    return data;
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
