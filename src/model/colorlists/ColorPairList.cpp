/*
 * Keeps gradients as neighbouring keys of a colour list and turns a menu title back into the
 * gradient's colours and type. addColorPair refuses unsuitable or already listed colours, then
 * names and stores the start before the end. The title search rebuilds each pair's title from its
 * keys, so a title has meaning only against the list it came from. Walks over the list step by two
 * from key 0 and rely on start colours standing at even positions.
 */
#include "model/colorlists/ColorPairList.h"

#include "attributes/ColorTables.h"
#include "model/colorlists/CLVColorList.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr int kColorPairMaximumSuffix = 99;
constexpr int kColorPairLastTypeCode = 19;

// Each component times 255 cut toward zero, as every colour-list name is made: 0.5 is 7F.
QString colorPairHexByte(double component)
{
    return QStringLiteral("%1").arg(colorComponentByte(component), 2, 16, QLatin1Char('0')).toUpper();
}

// The alpha digits, only for a colour whose alpha byte is at most 254.
QString colorPairAlphaHex(double alpha)
{
    // An alpha of 1 gives byte 255 and adds nothing, while 0.5 gives 127 and adds 7F.
    return colorComponentByte(alpha) <= 254 ? colorPairHexByte(alpha) : QString();
}

// The name when the list holds it neither bare nor with the suffix, else the first numbered form
// it holds in neither way; the suffix follows.
QString colorPairUniqueName(const CLVColorList &list, const QString &base, const QString &suffix)
{
    // A name is free only if neither form is taken, since start colours are stored bare and end
    // colours with a code.
    const auto free = [&list, &suffix](const QString &name) {
        return list.indexOfKey(name) == kNotFound && list.indexOfKey(name + suffix) == kNotFound;
    };
    if (free(base))
        return base + suffix;
    for (int number = 1; number <= kColorPairMaximumSuffix; ++number) {
        const QString candidate = QStringLiteral("%1_%2").arg(base).arg(number, 2, 10, QLatin1Char('0'));
        if (free(candidate))
            return candidate + suffix;
    }
    return base + suffix;
}

bool colorPairIsComponentColor(const Color &color)
{
    return !color.isPattern() && !color.isCatalog();
}

QString colorPairName(const CLVColorList &list, const Color &color, const QString &suffix)
{
    return color.model() == ColorModel::CMYK ? cmykNameWithColor(list, color, suffix) : rgbNameWithColor(list, color, suffix);
}

// Every component and the alpha of the two colours differ by less than the tolerance.
bool colorPairComponentsClose(const Color &a, const Color &b)
{
    if (a.model() != b.model())
        return false;
    for (int i = 0; i < a.componentCount(); ++i) {
        // Negated so that a NaN component counts as different. The tolerance of 1/128 (0.00781)
        // lets colours one byte step apart (1/255, 0.00392) pass as the same, but not two steps
        // (2/255, 0.00784).
        if (!(std::fabs(a.components[std::size_t(i)] - b.components[std::size_t(i)]) < kColorPairTolerance))
            return false;
    }
    return std::fabs(a.alpha - b.alpha) < kColorPairTolerance;
}

GraphicsColor colorPairBlend(const GraphicsColor &start, const GraphicsColor &end, double fraction)
{
    return GraphicsColor{start.red + (end.red - start.red) * fraction, start.green + (end.green - start.green) * fraction,
                         start.blue + (end.blue - start.blue) * fraction, start.alpha + (end.alpha - start.alpha) * fraction};
}

} // namespace

QString rgbNameWithColor(const CLVColorList &list, const Color &color, const QString &suffix)
{
    QString name = QStringLiteral("RGB_") + colorPairHexByte(color.components[0]) + colorPairHexByte(color.components[1])
                   + colorPairHexByte(color.components[2]);
    name += colorPairAlphaHex(color.alpha);
    return colorPairUniqueName(list, name, suffix);
}

QString cmykNameWithColor(const CLVColorList &list, const Color &color, const QString &suffix)
{
    QString name = QStringLiteral("CMYK_");
    for (const double component : color.components)
        name += colorPairHexByte(component);
    name += colorPairAlphaHex(color.alpha);
    return colorPairUniqueName(list, name, suffix);
}

bool addGradientFillPair(CLVColorList &list, const CLVGradientFill &gradient)
{
    if (!gradient.startGradientColor() || !gradient.endGradientColor())
        return false;
    return addColorPair(list, *gradient.startGradientColor(), *gradient.endGradientColor(), gradient.gradientFillType());
}

bool addColorPair(CLVColorList &list, const Color &start, const Color &end, GradientFillType type)
{
    if (!colorPairIsComponentColor(start) || !colorPairIsComponentColor(end))
        return false;
    // The models are equal once the first test has passed, so testing the start for grey covers
    // the end too.
    if (start.model() != end.model() || start.model() == ColorModel::Gray)
        return false;
    // A pair already listed, however it came there (the same gradient added twice included).
    const QStringList &keys = list.allKeys();
    // A last key without a partner is passed over. The type is not compared, so the same two
    // colours with another gradient type count as listed.
    for (qsizetype i = 0; i + 1 < keys.size(); i += 2) {
        const std::optional<Color> listedStart = list.colorWithKey(keys[i]);
        const std::optional<Color> listedEnd = list.colorWithKey(keys[i + 1]);
        if (!listedStart || !listedEnd || !colorPairIsComponentColor(*listedStart) || !colorPairIsComponentColor(*listedEnd))
            continue;
        if (colorPairComponentsClose(*listedStart, start) && colorPairComponentsClose(*listedEnd, end))
            return false;
    }
    // The start goes in before the end is named, so that the end's name avoids it: red to red with
    // code VT in an empty list gives RGB_FF0000 and RGB_FF0000_01.VT.
    list.setColorForKey(colorPairName(list, start, QString()), start);
    const QString code = gradientTypeCode(type);
    list.setColorForKey(colorPairName(list, end, code.isEmpty() ? QString() : QLatin1Char('.') + code), end);
    return true;
}

QImage colorPairMenuImage(const Color &start, const Color &end)
{
    QImage image(kColorPairImageSide, kColorPairImageSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const GraphicsColor from = graphicsColorFromColor(start);
    const GraphicsColor to = graphicsColorFromColor(end);
    QPainter painter(&image);
    for (int x = 0; x < kColorPairImageSide; ++x) {
        // Dividing by the side makes column 0 the start colour and column 15 a blend 15/16 of the
        // way, so the pure end colour is not drawn.
        const QColor column = toQColor(colorPairBlend(from, to, double(x) / kColorPairImageSide));
        painter.fillRect(QRect(x, 0, 1, kColorPairImageSide), column);
    }
    return image;
}

QString colorPairMenuTitle(const QString &firstKey, const QString &secondKey)
{
    // Without an underscore indexOf gives -1, and mid(0) keeps the whole second key. RGB_FF0000
    // and RGB_0000FF.VT give RGB_FF0000/0000FF.VT.
    const qsizetype underscore = secondKey.indexOf(QLatin1Char('_'));
    return firstKey + QLatin1Char('/') + secondKey.mid(underscore + 1);
}

std::optional<ColorPairChoice> colorPairAndGradientCodeWithTitle(const CLVColorList &list, const QString &title)
{
    const QStringList &keys = list.allKeys();
    for (qsizetype i = 0; i + 1 < keys.size(); i += 2) {
        if (colorPairMenuTitle(keys[i], keys[i + 1]) != title)
            continue;
        const std::optional<Color> start = list.colorWithKey(keys[i]);
        const std::optional<Color> end = list.colorWithKey(keys[i + 1]);
        if (!start || !end)
            return std::nullopt;
        // A key ending in .VT gives VT; a longer code is cut to its last two characters, which the
        // second pass of gradientTypeForPairCode allows for.
        return ColorPairChoice{*start, *end, keys[i + 1].right(2)};
    }
    return std::nullopt;
}

GradientFillType gradientTypeForPairCode(const QString &code)
{
    // Exact matches are tried over the whole range first, so that a type whose longer code merely
    // ends with the text cannot win over the type whose full code it is.
    for (int type = 1; type <= kColorPairLastTypeCode; ++type) {
        if (gradientTypeCode(GradientFillType(type)) == code)
            return GradientFillType(type);
    }
    for (int type = 1; type <= kColorPairLastTypeCode; ++type) {
        // Every string ends with the empty string, so without the emptiness test an empty code
        // would match the first type here.
        if (!code.isEmpty() && gradientTypeCode(GradientFillType(type)).endsWith(code))
            return GradientFillType(type);
    }
    return GradientFillType::None;
}

} // namespace velloran
