#include "text/fonts/ExactFontMetrics.h"

#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextLayoutParagraph_p.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

namespace velloran {

// The scale and the font made larger by it are the layout's own, so that these measures follow
// it wherever it lays a size out; scaledTextFont keeps the font's resolution.
ExactFontMetrics::ExactFontMetrics(const QFont &font)
    : scale_(textLayoutScaleForFont(font)), metrics_(scaledTextFont(font, scale_))
{
}

QRectF ExactFontMetrics::boundingRect(const QString &text) const
{
    const QRectF measured = metrics_.boundingRect(text);
    if (scale_ == 1.0)
        return measured;
    return {measured.topLeft() / scale_, measured.size() / scale_};
}

ExactRawFont::ExactRawFont(const QFont &font)
{
    QFont measured = TextLayoutManager::layoutFont(font);
    measured.setHintingPreference(QFont::PreferNoHinting);
    scale_ = textLayoutScaleForFont(measured);
    raw_ = QRawFont::fromFont(scaledTextFont(measured, scale_));
}

QPainterPath ExactRawFont::pathForGlyph(quint32 glyph) const
{
    const QPainterPath path = raw_.pathForGlyph(glyph);
    if (scale_ == 1.0)
        return path;
    return QTransform::fromScale(1 / scale_, 1 / scale_).map(path);
}

} // namespace velloran
