/*
 * Maps zoom codes to names, names back to codes, and codes to percents, and supplies the ordered
 * list of names for the zoom pop-up. Codes are consecutive integers, so range checks and array
 * offsets rest on the order of the ZoomSelection values.
 */
#include "ui/zoom/ZoomSelections.h"

#include "foundation/LocalizedStrings.h"

#include <array>

namespace velloran {

namespace {

// Indexed by code minus the first code: the order and number of values must match the codes from
// Percent25 to Percent800. Percent25 gives index 0 and so 25.
constexpr std::array<double, 10> kListedZoomPercents{25, 50, 75, 100, 125, 150, 200, 300, 400, 800};
constexpr int kFirstZoomCode = int(ZoomSelection::Percent25);
// Divider has to remain the highest code, or zoomSelectionName would answer codes above it with an
// empty name.
constexpr int kLastZoomCode = int(ZoomSelection::Divider);

bool isListedPercentCode(int code)
{
    return code >= kFirstZoomCode && code <= int(ZoomSelection::Percent800);
}

QString unlocalisedZoomSelectionName(int code)
{
    if (isListedPercentCode(code))
        return QString::number(kListedZoomPercents[std::size_t(code - kFirstZoomCode)]) + QLatin1Char('%');
    switch (ZoomSelection(code)) {
    case ZoomSelection::Calibrate:
        return QStringLiteral("Calibrate");
    case ZoomSelection::Document:
        return QStringLiteral("Document");
    case ZoomSelection::Selection:
        return QStringLiteral("Selection");
    case ZoomSelection::Drag:
        return QStringLiteral("Drag");
    case ZoomSelection::ZoomTools:
        return QStringLiteral("Zoom Tools");
    case ZoomSelection::Current:
        return QStringLiteral("Current");
    case ZoomSelection::Divider:
        return QStringLiteral("Divider");
    default:
        return {};
    }
}

} // namespace

QString zoomSelectionName(int code, bool localize)
{
    if (code < kFirstZoomCode || code > kLastZoomCode)
        return {};
    // Only commands between Calibrate and ZoomTools are translated; percents, Current and Divider
    // read the same either way.
    if (localize && code >= int(ZoomSelection::Calibrate) && code <= int(ZoomSelection::ZoomTools)) {
        // The whole drawing is called "Drawing" on screen, "Document" in stored names.
        const QString shown = code == int(ZoomSelection::Document) ? QStringLiteral("Drawing") : unlocalisedZoomSelectionName(code);
        return clvLocalizedString(shown);
    }
    return unlocalisedZoomSelectionName(code);
}

// The flag must match the one the name was made with, since the whole drawing has a different name
// in each form. The first match wins, percents before commands. An unknown name gives 1119, which
// a caller cannot tell from a real match for that code.
int zoomSelectionFromName(const QString &name, bool localize)
{
    static constexpr std::array<int, 7> kCommandSearchOrder{1127, 1129, 1128, 1130, 1131, 1132, 1126};
    for (int code = kFirstZoomCode; code <= int(ZoomSelection::Percent800); ++code) {
        if (zoomSelectionName(code, localize) == name)
            return code;
    }
    for (int code : kCommandSearchOrder) {
        if (zoomSelectionName(code, localize) == name)
            return code;
    }
    return 1119;
}

// The 0 for a command or an unknown code is what buildZoomMenuEntries uses to tell commands from
// percents.
double percentZoomSelection(int code)
{
    return isListedPercentCode(code) ? kListedZoomPercents[std::size_t(code - kFirstZoomCode)] : 0;
}

const QStringList &zoomSelectionStrings()
{
    // Filled on the first call and kept, so the names stay in the language in use at that moment.
    static const QStringList strings = [] {
        QStringList names;
        for (int code : {1126, 1127, 1128, 1129, 1132})
            names << zoomSelectionName(code, true);
        for (int code = kFirstZoomCode; code <= int(ZoomSelection::Percent800); ++code)
            names << zoomSelectionName(code, true);
        // Code 1132 appears a second time here. The entries after the last percent also give
        // buildZoomMenuEntries a place to insert a zoom above 800.
        names << zoomSelectionName(1132, true) << zoomSelectionName(1130, true);
        return names;
    }();
    return strings;
}

} // namespace velloran
