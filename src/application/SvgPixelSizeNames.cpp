/*
 * Translates between a pixel size's index, its pixels per inch and its display name. One table
 * feeds all the functions, so names and numbers cannot drift apart.
 */
#include "application/SvgPixelSizeNames.h"

#include "foundation/LocalizedStrings.h"

#include <array>

namespace velloran {

namespace {

// The position is the size that callers pass, so the order must match the kSvgPixelSize constants.
constexpr std::array<int, 3> kSvgPixelsPerInchBySize{72, 90, 96};

QString svgPixelsPerInchWords(bool localize)
{
    const QString words = QStringLiteral("Pixels Per Inch");
    return localize ? clvLocalizedString(words) : words;
}

} // namespace

QString svgPixelsPerInchName(int size, bool localize)
{
    if (size < 0 || size >= int(kSvgPixelsPerInchBySize.size()))
        return svgPixelsPerInchWords(localize);
    return QString::number(kSvgPixelsPerInchBySize[std::size_t(size)]) + QLatin1Char(' ')
        + svgPixelsPerInchWords(localize);
}

const QStringList &svgPixelsPerInchNameStrings()
{
    // Built on the first call, so the words stay in the language used then.
    static const QStringList names = [] {
        QStringList built;
        for (int size = 0; size < int(kSvgPixelsPerInchBySize.size()); ++size)
            built.append(svgPixelsPerInchName(size, true));
        return built;
    }();
    return names;
}

int svgPixelsPerInchFromString(const QString &name)
{
    for (int size = 0; size < int(kSvgPixelsPerInchBySize.size()); ++size) {
        // The plain name is accepted in any language: "90 Pixels Per Inch" gives 1 even where the
        // localised words differ.
        if (name == svgPixelsPerInchName(size, true) || name == svgPixelsPerInchName(size, false))
            return size;
    }
    return kSvgPixelSize72;
}

int svgPixelsPerInchOfSize(int size)
{
    if (size < 0 || size >= int(kSvgPixelsPerInchBySize.size()))
        return kSvgPixelsPerInchBySize[0];
    return kSvgPixelsPerInchBySize[std::size_t(size)];
}

} // namespace velloran
