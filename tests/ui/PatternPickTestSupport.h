// Helpers of the pattern and texture pick tests: toolbar pattern and texture lists of a chosen
// length registered in place of the shipped ones, whose tiles tell them apart by pixels.
#pragma once

#include "attributes/Color.h"
#include "model/colorlists/ToolbarPatternColorLists.h"

#include <QColor>
#include <QImage>

#include <cmath>

namespace velloran::test {

// The nothing marker as the tests write it in specifiers.
inline const QString kPatternNothingMarker = QStringLiteral("__nothing__");

// A colour as a recoloured two-tone tile holds it: in the working RGB space, each component cut
// to a byte (trunc(c × 255)), opaque.
inline QColor twoToneTileColour(const Color &color)
{
    const Color rgb = colorConvertedToSupportedColorSpace(color, defaultRGBColorSpace()).value_or(Color::srgb(0, 0, 0));
    const auto byte = [](double c) { return int(std::trunc(c * 255)); };
    return QColor(byte(rgb.components[0]), byte(rgb.components[1]), byte(rgb.components[2]));
}

// An 8 × 8 two-colour tile: black ink on white, with `index % 64` ink pixels so that tiles differ.
inline QImage numberedPatternTile(int index)
{
    QImage tile(8, 8, QImage::Format_Grayscale8);
    tile.fill(Qt::white);
    for (int pixel = 0; pixel <= index % 64; ++pixel)
        tile.setPixelColor(pixel % 8, pixel / 8, Qt::black);
    return tile;
}

// The toolbar pattern list as count keys "P0", "P1", …, registered for the run.
inline void registerNumberedPatternList(int count)
{
    CLVColorList list(QString::fromLatin1(kToolbarPatternListName));
    for (int i = 0; i < count; ++i)
        list.setPatternImageForKey(QStringLiteral("P%1").arg(i), numberedPatternTile(i));
    registerAndSaveColorList(list);
}

// The toolbar texture list as count keys "T0", "T1", … of plain colour tiles (red growing).
inline void registerNumberedTextureList(int count)
{
    CLVColorList list(QString::fromLatin1(kToolbarTextureListName));
    for (int i = 0; i < count; ++i) {
        QImage tile(4, 4, QImage::Format_RGB32);
        tile.fill(QColor(10 * (i % 25), 100, 50));
        list.setPatternImageForKey(QStringLiteral("T%1").arg(i), tile);
    }
    registerAndSaveColorList(list);
}

} // namespace velloran::test
