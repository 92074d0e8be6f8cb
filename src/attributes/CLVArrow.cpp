#include "attributes/CLVArrow.h"

#include "attributes/AttributeValues_p.h"

namespace velloran {

using namespace attributevalues;

namespace {

KeptUserDefault<CLVArrow> &keptUserDefaultArrow()
{
    static KeptUserDefault<CLVArrow> kept(kArrowDefaultsKey);
    return kept;
}

} // namespace

CLVArrow::CLVArrow() : KeptPropertyListAttribute(PlistDictionary()) {}

CLVArrow::CLVArrow(const PlistDictionary &propertyList) : KeptPropertyListAttribute(propertyList) {}

const std::shared_ptr<const CLVArrow> &CLVArrow::sharedDefaultDefault()
{
    static const std::shared_ptr<const CLVArrow> shared = std::make_shared<const CLVArrow>();
    return shared;
}

bool CLVArrow::arrowWillDraw() const
{
    if (arrowAtFrontEnd() || arrowAtBackEnd())
        return true;
    const PlistValue &along = storedPropertyList().value(keyString(kAlongArrowShapeKey));
    return along.isDictionary() && positiveNumberForKey(along.toDictionary(), kRepeatAlongArrowShapeKey);
}

std::shared_ptr<const CLVArrow> userDefaultArrow()
{
    return keptUserDefaultArrow().get();
}

void setUserDefaultArrow(std::shared_ptr<const CLVArrow> arrow)
{
    keptUserDefaultArrow().set(std::move(arrow));
}

} // namespace velloran

namespace velloran {

namespace {

// The forms drawn as open strokes: their heads have no fill.
bool arrowFormIsOpen(const QString &form)
{
    static const QStringList strokes{QStringLiteral("Line"),        QStringLiteral("Up Line"),   QStringLiteral("Down Line"),
                                     QStringLiteral("Bar"),         QStringLiteral("Diode Line"), QStringLiteral("Slash"),
                                     QStringLiteral("Back Slash"),  QStringLiteral("Integral"),  QStringLiteral("X"),
                                     QStringLiteral("Tail Feather Lines"), QStringLiteral("Origin")};
    return form.startsWith(QLatin1String("Open"), Qt::CaseInsensitive) || strokes.contains(form, Qt::CaseInsensitive);
}

} // namespace

bool CLVArrow::useCurveFillAndStrokeColor() const
{
    const PlistValue &value = storedPropertyList().value(QStringLiteral("UseCurveFillAndStroke"));
    return !value.isString() || value.toString() == QLatin1String("YES");
}

double CLVArrow::arrowSize() const
{
    return attributevalues::finiteDouble(storedPropertyList().value(QStringLiteral("ArrowSize"))).value_or(8);
}

double CLVArrow::arrowPitchInDegrees() const
{
    return attributevalues::finiteDouble(storedPropertyList().value(QStringLiteral("ArrowAngle"))).value_or(160);
}

QString CLVArrow::arrowFormName() const
{
    const PlistValue &value = storedPropertyList().value(QStringLiteral("ArrowForm"));
    return value.isString() && !value.toString().isEmpty() ? value.toString() : QStringLiteral("Solid");
}

bool CLVArrow::arrowHasFill() const
{
    return !arrowFormIsOpen(arrowFormName());
}

namespace {

std::optional<CLVArrowShape> storedArrowShape(const PlistDictionary &stored, const QString &key)
{
    const PlistValue &value = stored.value(key);
    if (!value.isDictionary())
        return std::nullopt;
    return CLVArrowShape::fromPropertyList(value.toDictionary());
}

} // namespace

std::optional<CLVArrowShape> CLVArrow::startArrowShape() const
{
    return storedArrowShape(storedPropertyList(), keyString(kStartArrowShapeKey));
}

std::optional<CLVArrowShape> CLVArrow::endArrowShape() const
{
    return storedArrowShape(storedPropertyList(), keyString(kEndArrowShapeKey));
}

std::optional<PlistDictionary> CLVArrow::arrowGraphicStyleDictionary() const
{
    const PlistValue &value = storedPropertyList().value(QStringLiteral("ArrowGraphicStyle"));
    if (useCurveFillAndStrokeColor() || !value.isDictionary())
        return std::nullopt;
    return value.toDictionary();
}

} // namespace velloran
