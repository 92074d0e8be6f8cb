// The graphic as the inspector and the library palettes show it: its record of properties, its
// renaming, its picture in a record rectangle, and the fill-only backing the SVG writer puts under
// a pattern overlay.
#include "model/graphic/CLVGraphic.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NameRules.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/DocumentServices.h"
#include "model/roles/InspectorTreeRole.h"
#include "model/roles/LibraryRecordRole.h"
#include "model/roles/SvgWritingRole.h"
#include "model/hosts/GraphicLayerContext.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

namespace velloran {

namespace {

// Extents at or below this count as nothing. It keeps the scale, which divides by the width and
// height, from becoming infinite or huge.
constexpr double kRecordMinimumExtent = 0.005;
// Leaves a twentieth of the rectangle free at either end of the side that limits the scale.
constexpr double kInspectorRecordMargin = 0.9;

// Collects the names of every graphic of the document except one, groups' members included.
void collectOtherGraphicNames(const CLVGraphic::GraphicList &graphics, const CLVGraphic *skipping, QStringList &names)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        CLVGraphic::GraphicList all;
        // Fills the list with a group's members. Where it yields nothing, the graphic itself is
        // entered, so that its name is not missed.
        graphic->expandedAllGraphics(all);
        if (all.empty())
            all.push_back(graphic);
        for (const std::shared_ptr<CLVGraphic> &member : all)
            if (member && member.get() != skipping && member->nameGraphic())
                names.append(*member->nameGraphic());
    }
}

// Draws the graphic's visible bounds scaled by `scale` about their centre into the rectangle's centre.
void drawRecordPicture(CLVGraphic &graphic, const Rect &rect, double scale, const CLVColorModification *colorMod)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const Rect visible = graphic.visibleBounds();
    context->saveGraphicsState();
    // The last transform applies to a point first: the picture's centre moves to the origin, is
    // scaled there, then moves to the centre of the rectangle. With a visible centre of (50, 20),
    // a scale of 2 and a rectangle centre of (10, 10), the point (55, 20) becomes (5, 0), then
    // (10, 0), then (20, 10).
    context->translate(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
    context->scale(scale, scale);
    context->translate(-(visible.origin.x + visible.size.width / 2), -(visible.origin.y + visible.size.height / 2));
    graphic.drawWithRect(visible, colorMod, 1);
    context->restoreGraphicsState();
}

} // namespace

QString CLVGraphic::gPositionText()
{
    const Rect visible = visibleBounds();
    const Point centre{visible.origin.x + visible.size.width / 2, visible.origin.y + visible.size.height / 2};
    std::optional<std::pair<QString, QString>> texts;
    // The texts of the graphic's own drawing (its layer's scale and display details).
    if (const auto &positionTexts = documentServices().positionTexts)
        texts = positionTexts(*this, centre);
    // Both texts are needed. A missing service, no result or one empty text gives the placeholder,
    // never half a position.
    if (!texts || texts->first.isEmpty() || texts->second.isEmpty())
        return QStringLiteral(" -- ");
    // The form of arg() with two texts replaces both places at once, so a percent sign in the
    // first text cannot be taken for the second place.
    return QStringLiteral("C:(%1, %2)").arg(texts->first, texts->second);
}

PlistDictionary CLVGraphic::gProperties()
{
    PlistDictionary properties;
    properties.insert(QString::fromLatin1(kGPropertyNameKey),
                      PlistValue::string(rare().nameGraphic ? *rare().nameGraphic : clvLocalizedString(QStringLiteral("Enter Name"))));
    // A graphic without a UUID gives a record with its name alone, so readers must not count on
    // the other keys.
    if (!rare().graphicUUID)
        return properties;
    properties.insert(QString::fromLatin1(kGPropertyTagKey), PlistValue::string(*rare().graphicUUID));
    QString type = graphicClass().typeNameForMenu();
    if (type.isEmpty())
        type = clvLocalizedString(QStringLiteral("Graphic"));
    properties.insert(QString::fromLatin1(kGPropertyTypeKey), PlistValue::string(type));
    properties.insert(QString::fromLatin1(kGPropertyPositionKey), PlistValue::string(gPositionText()));
    return properties;
}

std::optional<QString> CLVGraphic::gPropertyForKey(const QString &key)
{
    // The role is asked first and can override any of the keys below; when it has no value, the
    // common answers apply.
    if (auto *tree = role<InspectorTreeRole>()) {
        if (std::optional<QString> own = tree->treePropertyForKey(key))
            return own;
    }
    if (key == QLatin1String(kGPropertyNameKey))
        return rare().nameGraphic ? *rare().nameGraphic : clvLocalizedString(QStringLiteral("Name Here"));
    // Outside a document there is no tag at all. Inside one, a graphic without a UUID shows the
    // text for "not available" instead.
    if (key == QLatin1String(kGPropertyTagKey)) {
        if (!document_)
            return std::nullopt;
        return rare().graphicUUID ? *rare().graphicUUID : localizedNAString();
    }
    if (key == QLatin1String(kGPropertyTypeKey) || key == QLatin1String(kGPropertyDrawGraphicKey))
        return graphicClass().typeNameForMenu();
    if (key == QLatin1String(kGPropertyPositionKey))
        return gPositionText();
    return std::nullopt;
}

bool CLVGraphic::changeName(const QString &name, QString *error)
{
    QString reason;
    // A name that breaks the rules leaves the graphic as it was, and the reason is handed over
    // only if the caller asked for it.
    if (!validateName(name, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    // Names are gathered over all layers, since they are kept unique in the whole document.
    // Without a document the list stays empty.
    QStringList inUse;
    if (document_)
        for (const std::shared_ptr<CLVLayer> &layer : documentContext()->layers())
            if (layer)
                collectOtherGraphicNames(layerContextOf(layer.get())->graphics(), this, inUse);
    // The name stored can differ from the one asked for if another graphic has it already, so
    // callers should read it back after success.
    setNameGraphic(uniqueName(name, inUse));
    didChange();
    return true;
}

bool CLVGraphic::changeUUID(const QString &uuid, QString *error)
{
    // A UUID in use is refused, not altered as a name is in changeName(). Without a document there
    // is nothing to compare with and any value is taken.
    if (document_ && documentContext()->uuidInUse(uuid, this)) {
        if (error)
            *error = clvLocalizedString(QStringLiteral("The UUID \"%1\" is already used in this drawing.")).arg(uuid);
        return false;
    }
    setGraphicUUID(uuid);
    return true;
}

bool CLVGraphic::buildItemTagTree(std::vector<QString> &tagStrings, const QString &tagString)
{
    QString own = graphicTagString();
    // A graphic without a tag never matches, not even an empty search text.
    if (own.isEmpty() || own != tagString)
        return false;
    tagStrings.push_back(std::move(own));
    return true;
}

void CLVGraphic::drawLibRecordInRect(const Rect &rect)
{
    // A kind with a library picture of its own draws it completely, without the size checks below.
    if (auto *record = role<LibraryRecordRole>()) {
        record->drawLibraryRecord(rect);
        return;
    }
    const Rect visible = visibleBounds();
    // Written as a negated test so that a size that is not a number is turned down as well.
    if (!(visible.size.width > kRecordMinimumExtent && visible.size.height > kRecordMinimumExtent))
        return;
    // The smaller ratio lets the whole picture fit and keeps its proportions. A picture of 200 by
    // 50 in a rectangle of 100 by 50 gives min(0.5, 1) = 0.5.
    const double scale = std::min(rect.size.width / visible.size.width, rect.size.height / visible.size.height);
    drawRecordPicture(*this, rect, scale, nullptr);
}

void CLVGraphic::drawGRecordInRect(const Rect &rect)
{
    if (!(rect.size.width > kRecordMinimumExtent && rect.size.height > kRecordMinimumExtent))
        return;
    const Rect visible = visibleBounds();
    // A graphic without width or height has no finite scale; it has nothing to show either.
    if (!(visible.size.width > kRecordMinimumExtent && visible.size.height > kRecordMinimumExtent))
        return;
    // The same fit, reduced for the margin. A picture of 200 by 50 in a rectangle of 100 by 50
    // gets the scale 0.45 and is drawn 90 by 22.5.
    const double scale = kInspectorRecordMargin
        * std::min(rect.size.width / visible.size.width, rect.size.height / visible.size.height);
    drawRecordPicture(*this, rect, scale, nullptr);
}

bool CLVGraphic::svgNeedsBacking(GradientSvgForm hasSvgForm)
{
    // A text area writes the fill under its pattern overlay itself, in its box.
    if (const SvgWritingRole *svg = role<SvgWritingRole>(); svg && svg->svgWritesOwnBacking())
        return false;
    // Backing is needed only beneath an overlay; any other pattern, or none, ends the matter here.
    if (!patternIsOn() || !attributes_->pattern || !attributes_->pattern->patternOverlay())
        return false;
    // A gradient takes precedence over the plain fill. Without a test function every gradient is
    // assumed to need backing; with one, its answer decides.
    if (gradientFillIsOn())
        return !hasSvgForm || hasSvgForm(*attributes_->gradientFill, this);
    return graphicStyle() && graphicStyle()->drawsFill();
}

void CLVGraphic::svgFlatLoadGraphicsThatNeedBacking(GraphicList &graphics, GradientSvgForm hasSvgForm)
{
    if (!svgNeedsBacking(hasSvgForm))
        return;
    // A graphic that no shared pointer owns cannot be put in the list and is passed over.
    if (std::shared_ptr<CLVGraphic> self = weak_from_this().lock())
        graphics.push_back(std::move(self));
}

// Leaves the graphic with its fill alone until restoreFromSVGBackingCall() is given the same
// state. Each call needs its partner, or the graphic stays without its pattern and line.
void CLVGraphic::prepareForSVGBackingCall(SvgBackingState &saved)
{
    // Both have to be saved before the setters below replace them.
    saved.pattern = attributes_->pattern;
    saved.style = graphicStyle();
    saved.prepared = true;
    setGraphicPattern(nullptr);
    if (saved.style && saved.style->drawsLine()) {
        // The style is constant and may be shared with other graphics, so the line is switched off
        // in a copy. A style that draws no line can stay in place.
        auto fillOnly = std::make_shared<CLVMutableGraphicStyle>(*saved.style);
        fillOnly->setDrawsLine(false);
        // The cast makes the new object a plain CLVGraphicStyle, so what the graphic holds can no
        // longer be changed through the mutable type.
        setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(*fillOnly)));
    }
}

void CLVGraphic::restoreFromSVGBackingCall(const SvgBackingState &saved)
{
    // A state that was never filled holds null pointers, which would wipe out the pattern and the
    // style.
    if (!saved.prepared)
        return;
    setGraphicPattern(saved.pattern);
    setGraphicStyle(saved.style);
}

} // namespace velloran
