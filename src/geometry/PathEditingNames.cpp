// The titles of the segment types in the details drawer's segment pop-up.
#include "geometry/PathEditing.h"

#include "foundation/LocalizedStrings.h"

#include <iterator>

namespace velloran {

namespace {

// Indexed by type code.
constexpr const char *kSegTypeTitles[] = {
    "Start", "Join", "Line", "Curve", "Quadratic", "Close",
    "Linear", "Stutter Quadratic", "Stutter", "Zero Line", "Zero Quadratic", "Zero Curve",
};
constexpr int kSegTypeTitleCount = static_cast<int>(std::size(kSegTypeTitles));

// The pop-up's order; the quadratic stutter has no entry of its own.
constexpr BezSegType kSegTypeMenuOrder[] = {
    BezSegType::Start, BezSegType::Join, BezSegType::Line, BezSegType::Quadratic,
    BezSegType::Curve, BezSegType::Close, BezSegType::Linear, BezSegType::Stutter,
    BezSegType::ZeroLine, BezSegType::ZeroQuadratic, BezSegType::ZeroCurve,
};

QString segTypeTitle(int code, bool localize)
{
    const QString title = QString::fromLatin1(kSegTypeTitles[code]);
    return localize ? clvLocalizedString(title) : title;
}

} // namespace

QString bSegTypeName(int code, bool localize)
{
    if (code < 0 || code >= kSegTypeTitleCount)
        return {};
    return segTypeTitle(code, localize);
}

BezSegType bSegTypeFromName(const QString &title, bool localize)
{
    // Only the pop-up's titles are read back.
    for (BezSegType type : kSegTypeMenuOrder) {
        if (title == segTypeTitle(static_cast<int>(type), localize))
            return type;
    }
    return BezSegType::Join;
}

const QStringList &bSegTypeNames()
{
    static const QStringList titles = [] {
        QStringList list;
        for (BezSegType type : kSegTypeMenuOrder)
            list << segTypeTitle(static_cast<int>(type), true);
        return list;
    }();
    return titles;
}

} // namespace velloran
