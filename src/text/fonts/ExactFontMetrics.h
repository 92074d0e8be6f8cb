// A font's measures at its exact size. The font engine sizes a font in whole pixels, so on the
// 72-dot-per-inch devices that texts are measured on a font of 10.5 points measures as one of
// 11. These measure a font as the text layout lays it out: at the layout's whole multiple of
// its size, every length divided back. A font of a whole size, or one sized in pixels, measures
// exactly as QFontMetricsF and QRawFont measure it.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRawFont>

class QPainterPath;
class QRectF;

namespace velloran {

class ExactFontMetrics {
public:
    // The font at its own resolution: a layout font (TextLayoutManager::layoutFont) measures in points.
    explicit ExactFontMetrics(const QFont &font);

    [[nodiscard]] double ascent() const { return metrics_.ascent() / scale_; }
    [[nodiscard]] double descent() const { return metrics_.descent() / scale_; }
    [[nodiscard]] double leading() const { return metrics_.leading() / scale_; }
    [[nodiscard]] double height() const { return metrics_.height() / scale_; }
    [[nodiscard]] double lineSpacing() const { return metrics_.lineSpacing() / scale_; }
    [[nodiscard]] double xHeight() const { return metrics_.xHeight() / scale_; }
    [[nodiscard]] double horizontalAdvance(const QString &text) const { return metrics_.horizontalAdvance(text) / scale_; }
    [[nodiscard]] double rightBearing(QChar character) const { return metrics_.rightBearing(character) / scale_; }
    [[nodiscard]] QRectF boundingRect(const QString &text) const;
    // How many times larger than the font the measuring font is (1 for a whole size).
    [[nodiscard]] double scale() const { return scale_; }

private:
    double scale_ = 1;
    QFontMetricsF metrics_;
};

// The unhinted raw font of a text font as the layout measures it (at 72 dots per inch, lengths in
// points), with its glyphs' outlines at the font's exact size.
class ExactRawFont {
public:
    explicit ExactRawFont(const QFont &font);

    [[nodiscard]] bool isValid() const { return raw_.isValid(); }
    [[nodiscard]] const QRawFont &measuringFont() const { return raw_; }
    [[nodiscard]] QList<quint32> glyphIndexesForString(const QString &text) const { return raw_.glyphIndexesForString(text); }
    // The glyph's outline at the origin, on its baseline, y down.
    [[nodiscard]] QPainterPath pathForGlyph(quint32 glyph) const;
    [[nodiscard]] double scale() const { return scale_; }

private:
    double scale_ = 1;
    QRawFont raw_;
};

} // namespace velloran
