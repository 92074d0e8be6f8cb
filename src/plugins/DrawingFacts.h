// The facts about a drawing file that the preview page lists beside its picture: size, dates,
// layers, graphics, pages and title, each as the line shown ("??" for what cannot be had).
#pragma once

#include "platform/PropertyList.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

struct DrawingFacts {
    QString sizeText;
    QString createdText;
    QString modifiedText;
    QString layersText;
    QString graphicsText;
    QString pagesText;
    QString titleText;
};

// The text shown for what cannot be had.
inline constexpr char kUnknownFactText[] = "??";

// The facts of the file at path with the document dictionary read from it (none when it gave
// none). Dates and numbers follow the user's locale.
[[nodiscard]] DrawingFacts drawingFacts(const QString &path, const std::optional<PlistDictionary> &dictionary);

// "Size: 1,234.0 kB": the size divided by 1000 (whole division), with grouping; "Size: ??" without.
[[nodiscard]] QString drawingSizeText(std::optional<std::int64_t> bytes);
// A date in the locale's medium date and short time; "??" for an invalid one.
[[nodiscard]] QString drawingDateText(const QDateTime &date);
// The graphics of a layer list: every graphic dictionary counts one and adds its group members,
// to a nesting depth of kPluginMaximumNestingDepth (deeper members are not counted).
[[nodiscard]] std::int64_t countOfLayerGraphics(const PlistArray &layers);

} // namespace velloran
