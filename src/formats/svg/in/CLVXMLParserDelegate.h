// The SVG reader's driver. The XML parser calls it back for each element start and end, run of
// characters, comment and CDATA block; it keeps the context stacks SVG nesting needs (graphics,
// attributes, transforms, styles), hands each element to the operations of its row in the
// element table (SvgElementTable.h), collects definitions and style sheets, and gathers the
// results: layers, drawing size, page tiling and background colour.
//
// One import makes one reader and runs one or two parses over the same data with it (a second
// pass when style rules or definitions came after the graphics that use them), then reads the
// results. It never touches an open document. Everything runs on the caller's thread.
#pragma once

#include "formats/svg/in/CLVSVGStyleStack.h"
#include "formats/svg/in/SvgCss.h"
#include "formats/svg/in/SvgFilters.h"
#include "formats/svg/in/SvgImportContext.h"
#include "formats/svg/in/SvgIntaglioRulers.h"
#include "formats/svg/in/SvgStylePool.h"
#include "formats/svg/in/SvgTransforms.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/CLVError.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/XmlEventParser.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velloran {

class CLVGraphic;
class DrawingReadBudget;
class CLVLayer;
struct SvgElementRow;
struct SvgMaskLayers;

// More open elements than this is refused as the parse error: no drawing nests so deep, and the
// stacks of a deeper one would only serve to exhaust memory.
inline constexpr std::size_t kSvgMaximumElementDepth = 4096;
// What the read budget is charged for each element read, whatever it makes: the work and the
// state of reading it. A file of nothing but empty elements spells each in a few bytes, and is
// refused early for what its start already asks rather than parsed to its end.
inline constexpr std::uint64_t kSvgBytesPerElement = 1024;
// And for each graphic made, use copies included: about what one simple graphic holds once made.
inline constexpr std::uint64_t kSvgBytesPerGraphic = 2048;
// An import that would make more graphics than this stops with an error: use elements that copy
// groups of use elements grow exponentially, and a file of a few kilobytes could otherwise ask
// for billions of graphics.
inline constexpr std::uint64_t kSvgMaximumGraphics = 2000000;
// Graphics made by use copies have a limit of their own, well below that: an exponential file
// reaches the total only after gigabytes of copies, and a drawing that places one symbol many
// thousands of times stays far under it.
inline constexpr std::uint64_t kSvgMaximumUseCopies = 100000;
// Copies of copies nested deeper than this stop the import: every level is a level of recursion
// when the drawing is copied, drawn or saved.
inline constexpr int kSvgMaximumUseNesting = 64;

class CLVXMLParserDelegate final : public XmlEventHandler {
public:
    // The rows default to the program's element table; tests hand in rows of their own.
    CLVXMLParserDelegate(QString fileURL, SvgImportContext &context, const std::vector<SvgElementRow> *rows = nullptr);
    ~CLVXMLParserDelegate() override;
    CLVXMLParserDelegate(const CLVXMLParserDelegate &) = delete;
    CLVXMLParserDelegate &operator=(const CLVXMLParserDelegate &) = delete;

    void setNextGraphicTag(std::uint32_t tag) { nextGraphicTag_ = tag; }
    [[nodiscard]] std::uint32_t nextGraphicTag() const { return nextGraphicTag_; }
    void setFontMapSetName(QString name) { fontMapSetName_ = std::move(name); }
    [[nodiscard]] const QString &fontMapSetName() const { return fontMapSetName_; }

    [[nodiscard]] const CLVError &delegateParsingError() const { return parseError_; }
    [[nodiscard]] CLVError *errorOut() { return &parseError_; }
    [[nodiscard]] bool secondPassNeeded() const;
    void clearForSecondPass();
    [[nodiscard]] bool doingSecondPass() const { return doingSecondPass_; }

    // --- results, read after a parse without error ---
    [[nodiscard]] const std::vector<std::shared_ptr<CLVLayer>> &parserResultLayers() const { return resultLayers_; }
    [[nodiscard]] Size svgDrawingSize() const { return drawingSize_; }
    [[nodiscard]] std::uint32_t svgPagesAcross() const { return pagesAcross_; }
    [[nodiscard]] std::uint32_t svgPagesDown() const { return pagesDown_; }
    [[nodiscard]] const std::optional<Color> &svgBackgroundColor() const { return backgroundColor_; }
    [[nodiscard]] std::uint32_t imageCountParser() const { return imageCount_; }
    [[nodiscard]] bool postMultiPagePDFWarning() const { return postMultiPagePDFWarning_; }
    // 1 rulers shown, -1 hidden, 0 not given.
    [[nodiscard]] std::int64_t rulers() const { return rulers_; }
    // An Intaglio file's ruler scale and guide grid; none when not given or not readable.
    [[nodiscard]] const std::optional<CLVScale> &drawingScale() const { return drawingScale_; }
    [[nodiscard]] const std::optional<IntaglioGrid> &intaglioGrid() const { return intaglioGrid_; }
    // The root's "intaglio:ruler" and "intaglio:grid" texts; a failure sets the error (63, 64)
    // and leaves the result none.
    void parseIntaglioRuler(std::string_view text);
    void parseIntaglioGuides(std::string_view text);

    // --- the parser's callbacks ---
    bool startElement(std::string_view name, XmlAttributes &attributes) override;
    bool endElement(std::string_view name) override;
    bool characters(std::string_view text) override;
    bool comment(std::string_view text) override;
    bool cdata(std::string_view text) override;

    // --- services of the element operations ---
    [[nodiscard]] SvgImportContext &context() { return context_; }
    [[nodiscard]] SvgScratch &scratch() { return scratch_; }
    [[nodiscard]] CLVSVGStyleStack &styleStack() { return *styleStack_; }
    // The styles of the graphics made, equal ones shared.
    [[nodiscard]] SvgStylePool &svgStylePool() { return stylePool_; }
    [[nodiscard]] SvgDefinitions &definitions() { return definitions_; }
    [[nodiscard]] const SvgCssRules *cssRules() const { return cssRules_ ? &*cssRules_ : nullptr; }
    [[nodiscard]] std::vector<SvgDefinition> &graphicStack() { return graphicStack_; }
    void pushGraphicStack(SvgDefinition entry) { graphicStack_.push_back(std::move(entry)); }
    [[nodiscard]] std::vector<SvgAttributes> &attributesStack() { return attributesStack_; }
    [[nodiscard]] std::vector<CLVAffineTrans> &transformStack() { return transformStack_; }
    [[nodiscard]] const CLVAffineTrans &currentTransform() const { return transformStack_.back(); }
    // The bottom of the transform stack, under the root (the identity unless the starter sets it).
    void setInitialTransform(const CLVAffineTrans &transform);
    [[nodiscard]] bool insideDrawing() const { return drawingGraphics_.has_value(); }
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> *drawingGraphics()
    {
        return drawingGraphics_ ? &*drawingGraphics_ : nullptr;
    }
    [[nodiscard]] Size currentRefSizeForPercent() const { return refSizeForPercent_; }
    // Also tells the style stack the normalised diagonal that percentage line widths refer to.
    void setCurrentRefSizeForPercent(Size size);
    [[nodiscard]] int buildingDefs() const { return buildingDefs_; }
    void setBuildingDefs(int depth) { buildingDefs_ = depth; }
    void markSecondPassNeeded() { secondPassMarked_ = true; }
    void setLookingForStyleSubstitutions(bool flag) { lookingForStyleSubstitutions_ = flag; }

    // The context pop that every end operation of an element with a context push does last.
    bool popAttributesStack();

    // A new tag from the counter; past 0xFF000000 bit 26 is cleared first so the counter never
    // runs into the tags reserved at the top of the range.
    [[nodiscard]] std::uint32_t makeNewGraphicTag();
    // A graphic keeps a tag string it has, else takes a new tag.
    void createTagForGraphicXML(CLVGraphic &graphic);
    // Eight hexadecimal digits in "id" become the tag string; any other id becomes the name and a
    // new tag is made; without an id a new tag is made.
    void loadGraphicTag(CLVGraphic &graphic, const SvgAttributes &attributes);
    // Gives the graphic an element's id as its name, remembering that the name is an id.
    void setNameFromId(CLVGraphic &graphic, QString id);
    // One id, one graphic: where several graphics of the drawing carry one element's id (copies
    // a "use" made, an id the file repeats), the first keeps it, as its tag string or its name,
    // and each later one gets a new tag and loses the name. Every graphic of the layers, group
    // members included, is looked at.
    void giveEachIdToOneGraphic(const std::vector<std::shared_ptr<CLVLayer>> &layers);

    // The root element's results.
    void beginDrawing(Size size);
    void setDrawingSize(Size size) { drawingSize_ = size; }
    void setPages(std::uint32_t across, std::uint32_t down)
    {
        pagesAcross_ = across;
        pagesDown_ = down;
    }
    void finishDrawing(std::vector<std::shared_ptr<CLVLayer>> layers, std::optional<Color> background);
    // The transform from the root's view box to drawing points; none when the two agree.
    [[nodiscard]] const std::optional<CLVAffineTrans> &viewingBoxTransform() const { return viewingBoxTransform_; }
    void setViewingBoxTransform(std::optional<CLVAffineTrans> transform) { viewingBoxTransform_ = std::move(transform); }

    // --- placement of finished graphics (SvgPlacement.cpp) ---
    // Styles and clips a finished graphic and hands it to the innermost open container, to the
    // definitions inside defs, or to the drawing. Markers, when given, are grouped with it.
    void pushGraphic(std::shared_ptr<CLVGraphic> graphic, std::vector<std::shared_ptr<CLVGraphic>> *markers);
    // The graphic in the crop group of the clip path the reference names among the definitions;
    // itself when it names none; null when the clip leaves nothing of it.
    [[nodiscard]] std::shared_ptr<CLVGraphic> clipGraphic(std::shared_ptr<CLVGraphic> graphic, const std::string &reference,
                                                          const CLVAffineTrans &transform);
    // The graphic with the shadow its element's filter property makes, when the filter is a drop
    // shadow (SvgFilters.h); any other filter is noted and the graphic stays as it is.
    void applySvgFilter(CLVGraphic &graphic, const SvgAttributes &attributes, const CLVAffineTrans &userToDrawing);
    // The graphic shown through the mask its element's mask property names (SvgMasks.h): crop
    // groups of it at the mask's opacities, or none when the mask hides all of it; the graphic
    // itself, the feature noted, when the mask has no form in the drawing.
    [[nodiscard]] std::shared_ptr<CLVGraphic> maskGraphic(std::shared_ptr<CLVGraphic> graphic, const SvgAttributes &attributes,
                                                          const CLVAffineTrans &transform);
    // The layers of the mask the element's mask property names, for the graphic; none without
    // the property or a mask it names, and none (the feature noted) when the mask has no form.
    [[nodiscard]] std::optional<SvgMaskLayers> ownMaskLayers(CLVGraphic &graphic, const SvgAttributes &attributes,
                                           const CLVAffineTrans &transform);
    // The graphic with a stroke that names a gradient painted by it (SvgStrokePaint.h).
    [[nodiscard]] std::shared_ptr<CLVGraphic> paintSvgStroke(std::shared_ptr<CLVGraphic> graphic,
                                                             const CLVAffineTrans &userToDrawing);
    // Keeps a copy built with the element's own transform for later use references.
    void cleanPushGraphic(std::shared_ptr<CLVGraphic> graphic, const CLVAffineTrans &transform);
    // An opacity over each graphic pushed from now on as a whole (a shape with its markers and
    // clip), applied after the styling and clipping above; 1 for none.
    void setPushedOpacity(double opacity) { pushedOpacity_ = opacity; }
    // The object "#id" names: among the drawing's graphics, the definitions, the clean copies and
    // the open containers, in that order.
    [[nodiscard]] SvgDefinition clvLinkObject(std::string_view text) const;
    // The gradient or pattern "#id" names among the definitions and the open elements.
    [[nodiscard]] SvgDefinition clvPaintServer(std::string_view text) const;
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> &useGraphics() { return useGraphics_; }
    // The drop shadow the filter of the id makes (SvgFilters.h); none for another filter.
    [[nodiscard]] const SvgDropShadow *filterShadow(std::string_view id) const
    {
        const auto found = filterShadows_.find(std::string(id));
        return found == filterShadows_.end() ? nullptr : &found->second;
    }
    // Undrawn copies of definition paths that carry a text path's text, placed when the text ends.
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> &textPathCarriers() { return textPathCarriers_; }
    // Adds graphics to the count of those the import made, and charges them to the read budget;
    // past kSvgMaximumGraphics, or when the budget cannot cover them, it sets the error and
    // answers false.
    bool countMadeGraphics(std::uint64_t count);
    // The budget that the elements and graphics of this pass are charged to, paced by the bytes
    // that the parser has read of the file; none charges nothing.
    void setReadBudget(DrawingReadBudget *budget, const XmlEventParser *parser)
    {
        readBudget_ = budget;
        budgetParser_ = parser;
    }
    [[nodiscard]] std::uint64_t madeGraphics() const { return madeGraphics_; }
    void setMaximumGraphics(std::uint64_t count) { maximumGraphics_ = count; }
    // The ids that references in the file may name ("#id" after an href); clean copies for use
    // references are built only for elements with one of them. None: every id may be named.
    void setReferencedIds(std::optional<std::vector<std::string>> ids);
    [[nodiscard]] bool mayBeReferenced(const std::string &id) const;
    // Adds graphics copied by a use element to both counts; false with the error past a limit.
    bool countUseCopies(std::uint64_t count);
    [[nodiscard]] std::uint64_t maximumGraphics() const { return maximumGraphics_; }
    // defs: fresh stacks for its content, the enclosing ones put aside until its end.
    void beginDefinitions();
    bool endDefinitions();
    // Viewports that clip (nested svg, symbol copies): the outline in the coordinates the open
    // group at that depth of the graphic stack ends in.
    struct ViewportClip {
        std::size_t graphicDepth;
        BezierPath outline;
    };
    [[nodiscard]] std::vector<ViewportClip> &viewportClips() { return viewportClips_; }
    // The attributes of the symbol whose content became the graphic, for the use elements that
    // place it: its viewport, view box and overflow. Kept through the second pass, like the
    // definitions.
    void rememberSymbol(const std::shared_ptr<CLVGraphic> &graphic, const SvgAttributes &attributes)
    {
        symbols_[graphic.get()] = {graphic, attributes};
    }
    [[nodiscard]] const SvgAttributes *symbolAttributes(const CLVGraphic *graphic) const;
    // Graphics whose element set visibility itself, with whether it made them visible: a use's
    // visibility reaches only the graphics of its copy that did not.
    void rememberOwnVisibility(const std::shared_ptr<CLVGraphic> &graphic, bool visible)
    {
        ownVisibility_[graphic.get()] = {graphic, visible};
    }
    [[nodiscard]] std::optional<bool> ownVisibility(const CLVGraphic *graphic) const;
    // Remembers the visibility the element's attributes set, when they set one.
    void rememberOwnVisibilityOf(const std::shared_ptr<CLVGraphic> &graphic, const SvgAttributes &attributes);
    // The languages systemLanguage is matched against: the context's, else the system locale's
    // ("en" where it names none).
    [[nodiscard]] const std::vector<std::string> &userLanguages();
    // Skips everything inside the element being started: its children are neither read nor drawn.
    void skipContentOfOpenElement() { skippedFrom_ = openElements_.size(); }
    void setImageCount(std::uint32_t count) { imageCount_ = count; }
    void setPostMultiPagePDFWarning(bool flag) { postMultiPagePDFWarning_ = flag; }
    [[nodiscard]] const QString &fileURL() const { return fileURL_; }

private:
    bool contextPush(const SvgAttributes &attributes, std::string_view elementName, bool isSymbol);
    bool stopIfError(bool answer) const { return answer || parseError_.isNull(); }
    // After a start that failed on a value of the element: notes the element's tag as dropped
    // and clears the error, so the element is skipped and the file read on; false for any other
    // error (and for the root, which has nothing to fall back on).
    bool skipUnreadableElement(std::string_view name);
    // Charges the bytes to the read budget; false with its error when it cannot cover them.
    bool chargeReadBudget(std::uint64_t bytes);

    QString fileURL_;
    SvgImportContext &context_;
    const std::vector<SvgElementRow> &rows_;
    std::optional<std::vector<std::shared_ptr<CLVGraphic>>> drawingGraphics_;
    SvgDefinitions definitions_;
    std::vector<std::shared_ptr<CLVGraphic>> useGraphics_;
    std::vector<std::shared_ptr<CLVGraphic>> textPathCarriers_;
    std::vector<SvgDefinition> graphicStack_;
    std::vector<SvgAttributes> attributesStack_;
    SvgStylePool stylePool_;
    std::vector<CLVAffineTrans> transformStack_;
    CLVAffineTrans initialTransform_;
    SvgScratch scratch_;
    CLVError parseError_;
    std::unique_ptr<CLVSVGStyleStack> styleStack_;
    Size drawingSize_{1024, 1024};
    std::uint32_t pagesAcross_ = 1;
    std::uint32_t pagesDown_ = 1;
    Size refSizeForPercent_{1024, 1024};
    int buildingDefs_ = 0;
    bool lookingForStyleSubstitutions_ = false;
    std::optional<SvgCssRules> cssRules_;
    std::uint32_t imageCount_ = 0;
    std::vector<std::shared_ptr<CLVLayer>> resultLayers_;
    bool secondPassMarked_ = false;
    bool doingSecondPass_ = false;
    std::optional<Color> backgroundColor_;
    std::uint32_t nextGraphicTag_ = 0;
    // The names given from element ids, which only one graphic may keep.
    QSet<QString> namesFromIds_;
    QString fontMapSetName_;
    std::int64_t rulers_ = 0;
    std::optional<CLVScale> drawingScale_;
    std::optional<IntaglioGrid> intaglioGrid_;
    bool postMultiPagePDFWarning_ = false;
    std::optional<CLVAffineTrans> viewingBoxTransform_;
    std::uint64_t madeGraphics_ = 0;
    std::uint64_t maximumGraphics_ = kSvgMaximumGraphics;
    std::uint64_t useCopies_ = 0;
    DrawingReadBudget *readBudget_ = nullptr;
    const XmlEventParser *budgetParser_ = nullptr;
    std::optional<std::vector<std::string>> referencedIds_;
    struct SetAside {
        std::vector<SvgDefinition> graphics;
        std::vector<SvgAttributes> attributes;
        std::vector<CLVAffineTrans> transforms;
    };
    std::vector<SetAside> setAside_;
    std::vector<ViewportClip> viewportClips_;
    // Keyed by the graphic, whose weak pointer tells a living graphic from a later one made at the
    // address of a graphic gone.
    struct RememberedSymbol {
        std::weak_ptr<CLVGraphic> graphic;
        SvgAttributes attributes;
    };
    std::unordered_map<const CLVGraphic *, RememberedSymbol> symbols_;
    struct RememberedVisibility {
        std::weak_ptr<CLVGraphic> graphic;
        bool visible;
    };
    std::unordered_map<const CLVGraphic *, RememberedVisibility> ownVisibility_;
    std::optional<std::vector<std::string>> userLanguages_;
    double pushedOpacity_ = 1;
    // The depth of open elements from which everything is skipped; 0 when none is.
    std::size_t skippedFrom_ = 0;
    // One entry per open element: the row it was dispatched to (null for an ignored or skipped
    // element) and whether its start took the context push.
    struct OpenElement {
        const SvgElementRow *row;
        bool pushed;
        // A switch whose child has been chosen: its later children are skipped.
        bool switchChose = false;
        // Nothing under it is drawn (display none, or an element left out for a value it could
        // not read); definitions under it are still read.
        bool hidesChildren = false;
    };
    std::vector<OpenElement> openElements_;
    // The filter element being read past: its id, the depth of its open element and the
    // primitives inside it, in document order.
    struct FilterBeingRead {
        std::string id;
        std::size_t depth = 0;
        std::vector<SvgFilterPrimitive> primitives;
    };
    std::optional<FilterBeingRead> filterBeingRead_;
    std::unordered_map<std::string, SvgDropShadow> filterShadows_;
    // The open elements as style-sheet selectors see them; slots past the depth are kept for
    // their string capacity.
    std::vector<SvgCssElement> cssAncestry_;
    std::size_t cssDepth_ = 0;
    SvgCssScratch cssScratch_;
    // Takes the element into the ancestry and writes the style sheets' rules over its attributes.
    void cascadeStyles(std::string_view name, XmlAttributes &attributes);

    // Where among the definitions each element name was last met, for the paint-server lookup
    // of every filled shape, so a drawing of many gradients is not searched once per shape.
    // Definitions only ever grow, and an element has its name from its start, before it is one:
    // the index takes in the new ones when asked.
    mutable std::unordered_map<QString, std::size_t> definitionsByName_;
    mutable std::size_t definitionsIndexed_ = 0;
    [[nodiscard]] const SvgDefinition *lastDefinitionNamed(const QString &name) const;
};

} // namespace velloran
