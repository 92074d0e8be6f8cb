/*
 * Turns one attribute into a graphics list holding a single carrier shape. The makers share one
 * route: take a property holder, put the attribute on it, then pass it to
 * attributeHolderDictionary with a name and the TransferScope that matches the attribute. Fills,
 * whole styles and shadows ride on a rounded rectangle, stroke attributes and annotations on a
 * line, and dimensions on an auto line. The attribute has to be on the holder before that last
 * call, because the dictionary is written from the holder there.
 */
#include "library/CLVLibAttributeElements.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "foundation/LocalizedStrings.h"
#include "model/colorlists/CLVColorList.h"
#include "model/dimensiongraphics/CLVAutoLine.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVTransfer.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/roles/PathRole.h"
#include "model/shapes/rounded/CLVRadiusRectangle.h"

namespace velloran {

namespace {

// Names the holder, gives it the transfer of its one attribute and answers the copy dictionary.
PlistDictionary attributeHolderDictionary(CLVGraphic &holder, const QString &name, TransferScope scope)
{
    // Name and transfer are set before the holder is written out below; set any later, they would
    // be missing from the dictionary.
    holder.setNameGraphic(name);
    holder.setCLVTransfer(std::make_shared<CLVTransfer>(CLVTransfer::attributeTransfer(scope)));
    holder.didChange();
    PlistArray list;
    list.append(PlistValue(holder.propertyListRepresentation()));
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("GraphicsList"), PlistValue(std::move(list)));
    return dictionary;
}

// The key has to be Latin-1 text, since each byte becomes one character; a key in UTF-8 with
// accents would be looked up as different text.
QString holderName(const char *key)
{
    return clvLocalizedString(QString::fromLatin1(key));
}

// Styles are held as shared const objects, so a change is made on a mutable copy and put back as a
// new style. The copy starts from the holder's own style, so settings that edit leaves alone are
// kept; a holder without a style starts from the default one.
template <typename Edit>
void editHolderStyle(CLVGraphic &holder, Edit edit)
{
    CLVMutableGraphicStyle style = holder.graphicStyle() ? CLVMutableGraphicStyle(*holder.graphicStyle())
                                                         : CLVMutableGraphicStyle();
    edit(style);
    holder.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
}

// Null when the graphic has no path role. Callers test for that and then skip the attribute, yet
// still answer a holder.
PathRole *pathOf(CLVGraphic &graphic)
{
    return graphic.role<PathRole>();
}

} // namespace

PlistDictionary colorGraphicsListDictWithColor(const Color &color)
{
    const std::shared_ptr<CLVRadiusRectangle> holder = CLVRadiusRectangle::propertyHolderRadiusRectangle();
    editHolderStyle(*holder, [&color](CLVMutableGraphicStyle &style) {
        // The fill is switched on along with the colour, so the holder shows it even if its own
        // style draws no fill.
        style.setFillColor(color);
        style.setDrawsFill(true);
    });
    QString name = CLVColorList::colorNameWithColor(color);
    // A colour the lists have no name for gets the general localised name.
    if (name.isEmpty())
        name = holderName("Color");
    return attributeHolderDictionary(*holder, name, TransferScope::FillColor);
}

PlistDictionary hatchGraphicsListDictWithHatch(std::shared_ptr<const CLVHatch> hatch)
{
    const std::shared_ptr<CLVRadiusRectangle> holder = CLVRadiusRectangle::propertyHolderRadiusRectangle();
    // The name is read before the hatch is moved into the holder, which leaves this pointer empty.
    // A missing hatch and an unnamed one both end up with the general name.
    QString name = hatch ? hatch->nameHatch() : QString();
    if (hatch)
        holder->setGraphicHatch(std::move(hatch));
    if (name.isEmpty())
        name = holderName("Hatch");
    return attributeHolderDictionary(*holder, name, TransferScope::Hatch);
}

PlistDictionary patternGraphicsListDictWithPattern(std::shared_ptr<const CLVPattern> pattern)
{
    const std::shared_ptr<CLVRadiusRectangle> holder = CLVRadiusRectangle::propertyHolderRadiusRectangle();
    QString name = pattern ? pattern->patternColorName() : QString();
    // The pattern is const and may be shared, so the fill is turned on in a copy and the caller's
    // pattern stays as it was. A pattern whose fill is already on skips this and is handed over as
    // the same object.
    if (pattern && !pattern->patternFill()) {
        CLVMutablePattern filled(*pattern);
        filled.setPatternFill(true);
        pattern = std::make_shared<const CLVPattern>(filled);
    }
    if (pattern)
        holder->setGraphicPattern(std::move(pattern));
    if (name.isEmpty())
        name = holderName("Pattern");
    return attributeHolderDictionary(*holder, name, TransferScope::Pattern);
}

PlistDictionary colorAndStyleGraphicsListDictWithGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style)
{
    const std::shared_ptr<CLVRadiusRectangle> holder = CLVRadiusRectangle::propertyHolderRadiusRectangle();
    // The given style replaces the holder's whole style; nothing is merged.
    if (style)
        holder->setGraphicStyle(std::move(style));
    return attributeHolderDictionary(*holder, holderName("Style"), TransferScope::ColorAndStyle);
}

PlistDictionary gradientGraphicsListDictWithGradientFill(std::shared_ptr<const CLVGradientFill> gradient)
{
    const std::shared_ptr<CLVRadiusRectangle> holder = CLVRadiusRectangle::propertyHolderRadiusRectangle();
    if (gradient)
        holder->setGradientFill(std::move(gradient));
    return attributeHolderDictionary(*holder, holderName("Gradient"), TransferScope::Gradient);
}

PlistDictionary arrowGraphicsListDictWithGraphicArrow(std::shared_ptr<const CLVArrow> arrow)
{
    const std::shared_ptr<CLVLine> holder = CLVLine::propertyHolderLine();
    // Arrows belong to the path role, not to the graphic itself, so both the role and the arrow
    // must be there.
    if (PathRole *path = pathOf(*holder); path && arrow)
        path->setArrow(std::move(arrow));
    return attributeHolderDictionary(*holder, holderName("Arrow"), TransferScope::Arrows);
}

PlistDictionary brushGraphicsListDictWithGraphicBrush(std::shared_ptr<const CLVBrush> brush)
{
    const std::shared_ptr<CLVLine> holder = CLVLine::propertyHolderLine();
    if (PathRole *path = pathOf(*holder); path && brush)
        path->setBrush(std::move(brush));
    return attributeHolderDictionary(*holder, holderName("Brush"), TransferScope::Brush);
}

PlistDictionary dashGraphicsListDictWithDashPattern(std::shared_ptr<const CLVDashPattern> dashes)
{
    const std::shared_ptr<CLVLine> holder = CLVLine::propertyHolderLine();
    // Unlike arrow and brush, dashes are set on the graphic itself, so no path role is needed.
    if (dashes)
        holder->setDashPattern(std::move(dashes));
    // Every language keeps this one name.
    return attributeHolderDictionary(*holder, QStringLiteral("Dash"), TransferScope::Dashes);
}

PlistDictionary crossOverGraphicsListDictWithCrossOver(std::shared_ptr<const CLVCrossOver> crossOver)
{
    const std::shared_ptr<CLVLine> holder = CLVLine::propertyHolderLine();
    if (PathRole *path = pathOf(*holder); path && crossOver)
        path->setCrossOver(std::move(crossOver));
    return attributeHolderDictionary(*holder, holderName("Cross Over"), TransferScope::CrossOver);
}

PlistDictionary lineStyleGraphicsListDictWithGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style)
{
    const std::shared_ptr<CLVLine> holder = CLVLine::propertyHolderLine();
    // Takes the same style type as the colour and style maker; the line holder and the LineStyle
    // scope make the difference.
    if (style)
        holder->setGraphicStyle(std::move(style));
    return attributeHolderDictionary(*holder, holderName("Line Style"), TransferScope::LineStyle);
}

PlistDictionary shadowGraphicsListDictWithShadow(std::shared_ptr<const CLVShadow> shadow)
{
    const std::shared_ptr<CLVRadiusRectangle> holder = CLVRadiusRectangle::propertyHolderRadiusRectangle();
    if (shadow)
        holder->setGraphicShadow(std::move(shadow));
    // Runs with or without a shadow, so the holder looks the same in both cases. The fill and
    // outline serve the holder only, as the transfer's scope is Shadow.
    editHolderStyle(*holder, [](CLVMutableGraphicStyle &style) {
        style.setDrawsFill(true);
        style.setDrawsLine(true);
        style.setFillColor(Color::gray(1));
    });
    return attributeHolderDictionary(*holder, holderName("Shadow"), TransferScope::Shadow);
}

PlistDictionary annotationGraphicsListDictWithAnnotation(const CLVAnnotation *annotation)
{
    const std::shared_ptr<CLVLine> holder = CLVLine::propertyHolderLine();
    // The pointer is only borrowed: the path gets a copy, and the caller keeps its annotation.
    if (PathRole *path = pathOf(*holder); path && annotation)
        path->setAnnotation(annotation->copyAnnotation());
    return attributeHolderDictionary(*holder, holderName("Annotation"), TransferScope::Annotation);
}

PlistDictionary dimensionGraphicsListDictWithDimension(const CLVDimensionAnnotation *dimension)
{
    const std::shared_ptr<CLVAutoLine> holder = CLVAutoLine::propertyHolderAutoLine();
    // A dimension goes into the same annotation slot of the path as a plain annotation, again as a
    // copy; the Dimension scope tells the two apart.
    if (PathRole *path = pathOf(*holder); path && dimension)
        path->setAnnotation(dimension->copyAnnotation());
    return attributeHolderDictionary(*holder, holderName("Dimension"), TransferScope::Dimension);
}

} // namespace velloran
