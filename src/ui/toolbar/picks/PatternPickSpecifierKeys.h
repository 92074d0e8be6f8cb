// What the pattern and texture picks share in building specifiers and fills.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

namespace velloran {

class CLVPattern;

// The keys in order up to the first empty one (an array built from keys ends at the first
// missing key), followed by the nothing marker when asked; empty when the first key is missing.
[[nodiscard]] QStringList specifierFromKeys(std::initializer_list<QString> keys, bool withNothingMarker);
// A pattern fill (fill on, overlay off) of the tile; a specifier of one key records the list and
// the key as the pattern's origin. None for a null tile.
[[nodiscard]] std::shared_ptr<const CLVPattern> patternFillWithTile(const QImage &tile, const QStringList &specifier,
                                                                    const QString &listName);

} // namespace velloran
