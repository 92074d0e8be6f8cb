/*
 * Reads, measures and changes the text of a text area for the API. A change request is first
 * tested by apiTextBodyProblem; apiApplyTextBody then builds one evenly styled text from the old
 * text and the body, sets it, and either reflows a linked chain or fits the area's height. The
 * reading functions report text, layout, links and base attributes. Two measuring functions lay
 * out text without keeping it, one in a layout of its own and one by lending the text to an area
 * for a moment.
 */
#include "api/ApiTextForms.h"

#include "api/ApiColorText.h"
#include "api/ApiTextRuns.h"
#include "api/ApiWireObjects.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextFontManager.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <QJsonValue>

#include <array>

namespace velloran {

namespace {

// Chains are walked at most this far, so a damaged chain cannot hold the main thread.
constexpr int kTextChainLimit = 1000;
// A text fits when it needs at most this much more height than its box has.
constexpr double kTextFitSlack = 0.5;

// Larger font sizes are ignored like sizes of the wrong type: laying text out at them would
// hold the main thread and exhaust memory.
constexpr double kTextLargestFontSize = 10000;

// These must match the keys apiTextAttributesForBase reads. An override missing here would be
// refused as an empty request when it is sent alone.
constexpr std::array<const char *, 7> kStyleOverrideKeys{"fontFamily", "fontSize", "bold", "italic", "alignment", "kerning", "color"};

// Used when neither the text nor its base attributes supply a font.
QFont textFormsFallbackFont()
{
    QFont font = textFallbackFont();
    font.setPointSizeF(kTextFallbackFontSize);
    return font;
}

// Letter case is ignored, and an unknown word gives left; it is not refused.
std::int64_t alignmentForName(const QString &name)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("center"))
        return kTextAlignmentCenter;
    if (lower == QLatin1String("right"))
        return kTextAlignmentRight;
    if (lower == QLatin1String("justified"))
        return kTextAlignmentJustified;
    if (lower == QLatin1String("natural"))
        return kTextAlignmentNatural;
    return kTextAlignmentLeft;
}

// The inverse of alignmentForName, with the same fallback to "left" for values outside the list.
QString nameForAlignment(std::int64_t alignment)
{
    switch (alignment) {
    case kTextAlignmentRight:
        return QStringLiteral("right");
    case kTextAlignmentCenter:
        return QStringLiteral("center");
    case kTextAlignmentJustified:
        return QStringLiteral("justified");
    case kTextAlignmentNatural:
        return QStringLiteral("natural");
    default:
        return QStringLiteral("left");
    }
}

// 0 for empty text, else 1 and one for each line feed, carriage return and line or paragraph
// separator.
std::int64_t paragraphCountOf(const QString &text)
{
    // "a\nb" counts 2 and "a\nb\n" counts 3, as a break at the end opens one more, empty,
    // paragraph.
    if (text.isEmpty())
        return 0;
    std::int64_t count = 1;
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029))
            ++count;
    }
    return count;
}

// The wire form of one run's attributes: font family, size and traits, colour, alignment.
PlistDictionary wireAttributesOf(const TextRunAttributes *attributes)
{
    PlistDictionary wire;
    // No attributes give an empty dictionary, while attributes without a font just lack the font
    // keys.
    if (!attributes)
        return wire;
    if (attributes->font) {
        const QFont &font = *attributes->font;
        // A font that names no family is reported by its full description, so the key is not left
        // blank.
        wire.insert(QStringLiteral("fontFamily"), PlistValue::string(font.family().isEmpty() ? font.toString() : font.family()));
        wire.insert(QStringLiteral("fontSize"), PlistValue::real(font.pointSizeF()));
        const std::uint64_t traits = textFontTraits(font);
        wire.insert(QStringLiteral("bold"), PlistValue::boolean(traits & kTextFontTraitBold));
        wire.insert(QStringLiteral("italic"), PlistValue::boolean(traits & kTextFontTraitItalic));
    }
    if (const std::optional<QString> color = apiHexStringForColor(attributes->foreColor))
        wire.insert(QStringLiteral("color"), PlistValue::string(color->toUpper()));
    // Written even without a paragraph style, as "left", so a client can rely on the key whenever
    // there are attributes.
    wire.insert(QStringLiteral("alignment"),
                PlistValue::string(nameForAlignment(attributes->paragraphStyle ? attributes->paragraphStyle->alignment : kTextAlignmentLeft)));
    return wire;
}

// The area's required height fits its box.
bool textAreaFits(CLVTextArea &area)
{
    // The height is worked out at the box's present width. In a box 40 high, a text that needs
    // 40.4 fits and one that needs 40.6 does not.
    const Rect bounds = area.hiddenBounds();
    return area.requiredSize(bounds.size.width).height <= bounds.size.height + kTextFitSlack;
}

// Adds nothing when the area has no metrics, so clients must expect these keys to be absent.
void insertFirstLineMetrics(CLVTextArea &area, PlistDictionary &into)
{
    if (const std::optional<TextFirstLineMetrics> metrics = area.firstLineMetrics()) {
        into.insert(QStringLiteral("lineHeight"), PlistValue::real(metrics->lineHeight));
        into.insert(QStringLiteral("firstBaseline"), PlistValue::real(metrics->firstBaseline));
        into.insert(QStringLiteral("ascent"), PlistValue::real(metrics->ascent));
        into.insert(QStringLiteral("descent"), PlistValue::real(metrics->descent));
        into.insert(QStringLiteral("lineCount"), PlistValue::integer(metrics->lineCount));
    }
}

// Undoable change of the vertical alignment.
void swapVerticalAlignment(CLVTextArea &area, std::int32_t alignment, CLVDocument &document)
{
    // The former value is read before the change and given to the undo action, which calls this
    // function again. That call registers the opposite change, which is how redo works.
    const std::int32_t former = area.textVerticalAlignment();
    // A weak pointer, so the undo stack does not keep a deleted area alive; the action does
    // nothing once the area is gone.
    const std::weak_ptr<CLVGraphic> weak = area.weak_from_this();
    CLVDocument *owner = &document;
    documentContextOf(document).undoManager().registerUndo(&area, [weak, former, owner] {
        if (const auto graphic = weak.lock())
            swapVerticalAlignment(*textAreaGraphicOf(graphic.get()), former, *owner);
    });
    area.setTextVerticalAlignment(alignment);
    area.didChange();
}

// Undoable change of the attributes new text takes in an empty area.
void swapEmptyTextAttributes(CLVTextArea &area, std::shared_ptr<const TextRunAttributes> attributes, CLVDocument &document)
{
    // Works like swapVerticalAlignment. The action holds the former attributes by shared pointer,
    // so they last as long as the undo entry.
    std::shared_ptr<const TextRunAttributes> former = area.emptyTextAttributes();
    const std::weak_ptr<CLVGraphic> weak = area.weak_from_this();
    CLVDocument *owner = &document;
    documentContextOf(document).undoManager().registerUndo(&area, [weak, former, owner] {
        if (const auto graphic = weak.lock())
            swapEmptyTextAttributes(*textAreaGraphicOf(graphic.get()), former, *owner);
    });
    area.setEmptyTextAttributes(std::move(attributes));
}

void redrawArea(CLVTextArea &area)
{
    // An area shown in no view has nothing to redraw.
    if (GraphicViewHost *view = area.graphicView())
        view->invalidateGraphic(area);
}

} // namespace

// Chooses one starting set of attributes and lays the overrides over it. Each override of the
// wrong type is skipped by itself, so the others still apply.
std::shared_ptr<const TextRunAttributes> apiTextAttributesForBase(const AttributedText *base,
                                                                  const std::shared_ptr<const TextRunAttributes> &baseAttributes,
                                                                  const QJsonObject &overrides)
{
    TextRunAttributes attributes;
    // The first run of a text that is not empty wins, then the base attributes, then a bare
    // fallback font. Later runs have no say.
    if (base && !base->text.isEmpty() && !base->runs.empty() && base->runs.front().attributes)
        attributes = *base->runs.front().attributes;
    else if (baseAttributes)
        attributes = *baseAttributes;
    else
        attributes.font = textFormsFallbackFont();
    // Empty means that the object has no keys at all. apiApplyTextBody passes the whole request
    // body, so {"text": "a"} goes on through the steps below and ends with a font set.
    if (overrides.isEmpty())
        return std::make_shared<const TextRunAttributes>(std::move(attributes));

    QFont font = attributes.font ? *attributes.font : textFormsFallbackFont();
    const QJsonValue family = overrides.value(QStringLiteral("fontFamily"));
    // Conversion through the font manager is tried first; when it finds nothing, the family name
    // is put on the font as given.
    if (family.isString() && !family.toString().isEmpty()) {
        if (std::optional<QFont> converted = convertFontToFamily(font, family.toString()))
            font = *converted;
        else
            font.setFamily(family.toString());
    }
    const QJsonValue size = overrides.value(QStringLiteral("fontSize"));
    // Sizes such as 0, -3 and 10001 are ignored and the font keeps its size; 10000 itself is still
    // taken.
    if (size.isDouble() && size.toDouble() > 0 && size.toDouble() <= kTextLargestFontSize) {
        if (std::optional<QFont> converted = convertFontToSize(font, size.toDouble()))
            font = *converted;
    }
    // The two traits are applied in turn to the font built so far, so both can hold. A value that
    // is not true or false leaves its trait alone.
    for (const auto &[key, trait] : {std::pair{"bold", kTextFontTraitBold}, std::pair{"italic", kTextFontTraitItalic}}) {
        const QJsonValue value = overrides.value(QLatin1String(key));
        if (!value.isBool())
            continue;
        const std::optional<QFont> converted = value.toBool() ? convertFontToHaveTrait(font, trait) : convertFontToNotHaveTrait(font, trait);
        // If no converted face is found, the flag is set on the font directly, so the request
        // still has an effect.
        if (converted)
            font = *converted;
        else if (trait == kTextFontTraitBold)
            font.setBold(value.toBool());
        else
            font.setItalic(value.toBool());
    }
    attributes.font = font;
    const QJsonValue color = overrides.value(QStringLiteral("color"));
    if (color.isString()) {
        if (const std::optional<Color> parsed = apiColorFromHexString(color.toString()))
            attributes.foreColor = parsed;
    }
    const QJsonValue kerning = overrides.value(QStringLiteral("kerning"));
    if (kerning.isString()) {
        const QString name = kerning.toString().toLower();
        // "off" sets an explicit kern of 0. An unknown word such as "wide" clears hasKern, so it
        // removes a kern the base had.
        attributes.hasKern = name == QLatin1String("off") || name == QLatin1String("tight") || name == QLatin1String("loose");
        // Computed from the font after family and size were applied, so this must stay below them.
        // At 12 points "tight" gives -0.24 and "loose" 0.96.
        attributes.kern = name == QLatin1String("tight") ? font.pointSizeF() * -0.02
                          : name == QLatin1String("loose") ? font.pointSizeF() * 0.08
                                                           : 0;
    }
    const QJsonValue alignment = overrides.value(QStringLiteral("alignment"));
    if (alignment.isString()) {
        // Starts from the existing paragraph style, so its other settings survive a change of
        // alignment.
        ParagraphStyle paragraph = attributes.paragraphStyle.value_or(ParagraphStyle{});
        paragraph.alignment = alignmentForName(alignment.toString());
        attributes.paragraphStyle = paragraph;
    }
    return std::make_shared<const TextRunAttributes>(std::move(attributes));
}

AttributedText apiAttributedTextForBase(const AttributedText *base, const std::shared_ptr<const TextRunAttributes> &baseAttributes,
                                        const std::optional<QString> &text, const QJsonObject &overrides)
{
    AttributedText result;
    // New text wins, even when it is empty; without it the base's text is kept and merely
    // restyled.
    result.text = text ? *text : base ? base->text : QString();
    // One run covers the whole text. If the base is "ab" in red and "cd" in blue, a bold override
    // gives "abcd" all red and bold. Empty text gets no run, so its attributes must be kept
    // elsewhere, as apiApplyTextBody does.
    if (!result.text.isEmpty())
        result.runs.push_back(TextRun{0, result.text.size(), apiTextAttributesForBase(base, baseAttributes, overrides)});
    return result;
}

// An empty result means that the body can be applied. Type errors in "text" and
// "verticalAlignment" are reported before the test for a body that asks for nothing.
QString apiTextBodyProblem(const QJsonObject &body)
{
    const QJsonValue text = body.value(QStringLiteral("text"));
    if (!text.isUndefined() && !text.isString())
        return QStringLiteral("\"text\" must be a string");
    const QJsonValue vertical = body.value(QStringLiteral("verticalAlignment"));
    std::int32_t alignment = 0;
    // The name reader serves as the test here, and the alignment it writes is not used.
    if (!vertical.isUndefined() && !(vertical.isString() && CLVTextArea::textVerticalAlignmentFromName(&alignment, PlistValue::string(vertical.toString()))))
        return QStringLiteral("\"verticalAlignment\" must be \"top\", \"center\" or \"bottom\"");
    // The presence of one such key is enough, whatever its value, since unusable overrides are
    // skipped later.
    for (const char *key : kStyleOverrideKeys) {
        if (body.contains(QLatin1String(key)))
            return {};
    }
    const QJsonValue autoHeight = body.value(QStringLiteral("autoHeight"));
    const QJsonValue link = body.value(QStringLiteral("allowTextLink"));
    if (autoHeight.isBool() || autoHeight.isDouble() || !text.isUndefined() || !vertical.isUndefined() || link.isBool() || link.isDouble())
        return {};
    return QStringLiteral("Provide \"text\", a style override, or \"allowTextLink\"");
}

bool apiTextBodyResizes(const QJsonObject &body)
{
    const QJsonValue autoHeight = body.value(QStringLiteral("autoHeight"));
    // Numbers count as flags too: 0 is false and 1 is true. Text and null are not requests to
    // resize.
    return (autoHeight.isBool() || autoHeight.isDouble()) && autoHeight.toVariant().toBool();
}

// The order matters: the editor is closed before the old contents are read, the contents are set
// before any reflow or fitting, and the change is announced once everything is in place.
void apiApplyTextBody(const QJsonObject &body, CLVTextArea &area, CLVDocument &document)
{
    // Text typed in the in-place editor is kept first, so that the body applies over it.
    if (DocumentControllerHost *controller = documentContextOf(document).graphicController())
        controller->endEditing();
    // No new text is different from empty text: without the key the old text is restyled, while ""
    // clears the area.
    const QJsonValue text = body.value(QStringLiteral("text"));
    const std::optional<QString> newText = text.isString() ? std::optional<QString>(text.toString()) : std::nullopt;
    // Old contents and base attributes are read before setTextContents, because both are needed
    // again after it.
    const AttributedText old = area.clvAttributedContents();
    const std::shared_ptr<const TextRunAttributes> base = area.baseTextAttributes();
    const AttributedText contents = apiAttributedTextForBase(&old, base, newText, body);
    area.setTextContents(contents);
    // An empty text has no run to carry the style, so the attributes are stored for the text that
    // is typed next.
    if (contents.text.isEmpty())
        swapEmptyTextAttributes(area, apiTextAttributesForBase(&old, base, body), document);

    // Swapped only when the value differs, so a request that repeats the present setting registers
    // no undo for it.
    const QJsonValue link = body.value(QStringLiteral("allowTextLink"));
    if ((link.isBool() || link.isDouble()) && link.toVariant().toBool() != area.allowTextLink())
        area.swapWithUndoAllowTextLink(link.toVariant().toBool(), area.allowTextLink());
    std::int32_t vertical = 0;
    const QJsonValue verticalName = body.value(QStringLiteral("verticalAlignment"));
    // The name is read before the comparison, which depends on the value it writes.
    if (verticalName.isString() && CLVTextArea::textVerticalAlignmentFromName(&vertical, PlistValue::string(verticalName.toString()))
        && vertical != area.textVerticalAlignment())
        swapVerticalAlignment(area, vertical, document);

    // Reflow takes precedence: in an area where it applies, "autoHeight" is not looked at.
    if (area.reflowApplies()) {
        // The following areas are emptied first, so that the reflow spreads the new text alone.
        const std::vector<CLVTextArea *> chain = area.linkedChainFromHere();
        // Starts at 1, because entry 0 is the area itself and holds the text just set.
        for (std::size_t i = 1; i < chain.size() && int(i) < kTextChainLimit; ++i) {
            if (!chain[i]->clvContents().isEmpty())
                chain[i]->setTextContents(AttributedText{});
        }
        area.setNeedsReflow(true);
        area.fullReflowText();
        // Redraws from the head of the chain, which may lie before this area, and not just the
        // areas that follow.
        if (CLVTextArea *first = area.firstLinkedArea()) {
            const std::vector<CLVTextArea *> whole = first->linkedChainFromHere();
            for (std::size_t i = 0; i < whole.size() && int(i) < kTextChainLimit; ++i)
                redrawArea(*whole[i]);
        }
    } else if (apiTextBodyResizes(body)) {
        // setTextAreaSize changes the bounds directly, so it serves here to find the fitted size.
        // The former bounds are then put back, so that the undoable setter starts from them and an
        // undo returns to them.
        const Rect former = area.storedHiddenBounds();
        area.setTextAreaSize();
        const Rect fitted = area.storedHiddenBounds();
        area.setBoundsTextArea(former);
        area.undoSetBoundsTextArea(fitted);
    }
    area.didChange();
    redrawArea(area);
}

PlistDictionary apiTextDictForTextArea(CLVTextArea &area)
{
    PlistDictionary dictionary;
    apiAddTypeKeys(area, dictionary);
    const QString text = area.clvContents();
    dictionary.insert(QStringLiteral("text"), PlistValue::string(text));

    const Rect bounds = area.hiddenBounds();
    // Uses the present width and the same slack as textAreaFits, so "fits" here agrees with
    // "chainFits" for an area that is alone.
    const Size required = area.requiredSize(bounds.size.width);
    PlistDictionary layout;
    layout.insert(QStringLiteral("bounds"), PlistValue(apiRectDict(bounds)));
    layout.insert(QStringLiteral("requiredSize"), PlistValue(apiSizeDict(required)));
    layout.insert(QStringLiteral("fits"), PlistValue::boolean(required.height <= bounds.size.height + kTextFitSlack));
    layout.insert(QStringLiteral("charCount"), PlistValue::integer(text.size()));
    layout.insert(QStringLiteral("paragraphCount"), PlistValue::integer(paragraphCountOf(text)));
    insertFirstLineMetrics(area, layout);
    dictionary.insert(QStringLiteral("layout"), PlistValue(std::move(layout)));

    PlistDictionary flow;
    // In a chain of three, the first area is linked and lead, the other two are linked but not
    // lead. An area with no connector is neither.
    const bool before = area.preLinkTextConnector() != nullptr;
    const bool after = area.postLinkTextConnector() != nullptr;
    flow.insert(QStringLiteral("allowTextLink"), PlistValue::boolean(area.allowTextLink()));
    flow.insert(QStringLiteral("linked"), PlistValue::boolean(before || after));
    flow.insert(QStringLiteral("isLead"), PlistValue::boolean(!before && after));
    CLVTextArea *first = area.firstLinkedArea();
    // Without a first area the walk starts here, so "chainFits" still covers whatever chain this
    // area begins.
    const std::vector<CLVTextArea *> chain = (first ? first : &area)->linkedChainFromHere();
    // Held between 1 and the limit: an empty chain reports 1 and one of 1500 areas reports 1000.
    const std::size_t length = std::min<std::size_t>(std::max<std::size_t>(chain.size(), 1), kTextChainLimit);
    // Starts true and stays false after the first area that does not fit, so the areas after that
    // one are not measured.
    bool chainFits = true;
    for (std::size_t i = 0; i < chain.size() && i < length; ++i)
        chainFits = chainFits && textAreaFits(*chain[i]);
    flow.insert(QStringLiteral("chainLength"), PlistValue::integer(std::int64_t(length)));
    flow.insert(QStringLiteral("chainFits"), PlistValue::boolean(chainFits));
    dictionary.insert(QStringLiteral("flow"), PlistValue(std::move(flow)));

    PlistDictionary base;
    // The vertical alignment belongs to the area and not to its text, so it is added even when
    // there are no base attributes.
    if (const std::shared_ptr<const TextRunAttributes> attributes = area.baseTextAttributes())
        base = wireAttributesOf(attributes.get());
    base.insert(QStringLiteral("verticalAlignment"), PlistValue::string(CLVTextArea::textVerticalAlignmentName(area.textVerticalAlignment())));
    dictionary.insert(QStringLiteral("base"), PlistValue(std::move(base)));
    return dictionary;
}

PlistDictionary apiRunsDictForTextArea(CLVTextArea &area)
{
    // Runs read the same on every text route: the run routes' form, after the area's kind.
    PlistDictionary dictionary;
    apiAddTypeKeys(area, dictionary);
    for (const auto &[key, value] : apiRunsDictForText(area.clvAttributedContents()))
        dictionary.insert(key, value);
    return dictionary;
}

// Lays the text out in a storage, manager and container that live only for this call, so no area
// or document is involved.
PlistDictionary apiMeasureText(const QString &text, const std::shared_ptr<const TextRunAttributes> &attributes, double width, double padding)
{
    // The empty text is measured as one space, so that it has the height of a line.
    const QString laid = text.isEmpty() ? QStringLiteral(" ") : text;
    // Declared before the manager, which is given its address: locals are destroyed in reverse
    // order, so the storage outlives the manager.
    TextStorage storage(AttributedText{laid, {TextRun{0, laid.size(), attributes ? attributes : emptyTextRunAttributes()}}});
    TextLayoutManager manager;
    manager.setTextStorage(&storage);
    // A width of 0 or less means no wrapping width, and the large extent takes its place. The
    // height is the large extent in both cases, so the box does not cut the text short.
    auto container = std::make_shared<TextContainer>(Size{width > 0 ? width : kLargeTextContainerExtent, kLargeTextContainerExtent});
    container->setLineFragmentPadding(padding);
    manager.addTextContainer(container);
    const Rect used = manager.usedRectForTextContainer(*container);
    PlistDictionary measured;
    // The reported width is one unit more than the layout used: 99.2 used gives 100.2. The height
    // is passed on unchanged.
    measured.insert(QStringLiteral("requiredSize"), PlistValue(apiSizeDict(Size{used.size.width + 1, used.size.height})));
    const std::span<const LineFragment> lines = manager.lineFragments();
    // The space laid out for an empty text makes a line, so the count is set to 0 here while the
    // height stays that of a line.
    measured.insert(QStringLiteral("lineCount"), PlistValue::integer(text.isEmpty() ? 0 : std::int64_t(lines.size())));
    double lineHeight = 0, firstBaseline = 0, ascent = 0, descent = 0;
    if (!lines.empty()) {
        const LineFragment &first = lines.front();
        lineHeight = first.rect.size.height;
        firstBaseline = first.baseline;
        // The metrics come from the font as the layout uses it, with the manager's default when
        // the attributes name none.
        const QFont font = TextLayoutManager::layoutFont(attributes && attributes->font ? *attributes->font : manager.defaultFont());
        descent = TextLayoutManager::baselineDescentForFont(font);
        // Ascent is what the line height leaves above the descent: a height of 14 with a descent
        // of 3 gives 11.
        ascent = TextLayoutManager::defaultLineHeightForFont(font) - descent;
    }
    measured.insert(QStringLiteral("lineHeight"), PlistValue::real(lineHeight));
    measured.insert(QStringLiteral("firstBaseline"), PlistValue::real(firstBaseline));
    measured.insert(QStringLiteral("ascent"), PlistValue::real(ascent));
    measured.insert(QStringLiteral("descent"), PlistValue::real(descent));
    return measured;
}

// Measures by putting the contents into the real area, so the area's own width and settings count.
// Everything between the two calls of setCLVContents sees the trial text; a return added there
// would leave that text in the area.
PlistDictionary apiMeasureDictForTextArea(CLVTextArea &area, const AttributedText &contents)
{
    const AttributedText kept = area.clvAttributedContents();
    // Saved apart from the contents, since an empty text carries no run that could hold these
    // attributes.
    const std::shared_ptr<const TextRunAttributes> keptEmpty = area.emptyTextAttributes();
    area.setCLVContents(contents);
    PlistDictionary measured;
    const Rect bounds = area.hiddenBounds();
    const Size required = area.requiredSize(bounds.size.width);
    measured.insert(QStringLiteral("bounds"), PlistValue(apiRectDict(bounds)));
    measured.insert(QStringLiteral("requiredSize"), PlistValue(apiSizeDict(required)));
    measured.insert(QStringLiteral("fits"), PlistValue::boolean(required.height <= bounds.size.height + kTextFitSlack));
    insertFirstLineMetrics(area, measured);
    // Contents go back first and the empty-text attributes last, so the saved attributes are what
    // the area ends with.
    area.setCLVContents(kept);
    area.setEmptyTextAttributes(keptEmpty);
    return measured;
}

} // namespace velloran
