// The PNG pictures a Keynote package carries beside its presentation XML: graphics Keynote cannot
// show natively and fills it cannot express (gradients, patterns), each rendered at one pixel per
// point and stored under a name the XML refers to. Names are unique within one export: a second
// picture asking for a name already taken gets "_2", "_3", ... before ".png", so that no picture
// replaces another in the package.
#pragma once

#include "platform/Geometry.h"

#include <QByteArray>
#include <QImage>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace velloran {

class CLVGraphic;
class GraphicsContext;

class KeynoteImageCollection {
public:
    // Stores the PNG data under base + tag + ".png" (made unique) and answers the name.
    QString addImage(const QString &base, const QString &tag, QByteArray png);
    [[nodiscard]] const std::vector<QByteArray> &keynoteImages() const { return images_; }
    [[nodiscard]] const std::vector<QString> &keynoteImageNames() const { return names_; }

private:
    std::vector<QByteArray> images_;
    std::vector<QString> names_;
    QSet<QString> taken_;
};

// A transparent picture of the size (points, at least one pixel) into which `draw` paints with
// the rectangle's origin at the picture's top left; none for a size beyond the image limits.
[[nodiscard]] std::optional<QImage> keynoteRenderedImage(const Rect &rect,
                                                         const std::function<void(GraphicsContext &)> &draw);
// The graphic drawn over its rectangle.
[[nodiscard]] std::optional<QImage> keynoteGraphicImage(CLVGraphic &graphic, const Rect &rect);
// The 16 x 16 stand-in of a graphic too small to draw: a red square inset by 2 points.
[[nodiscard]] QImage keynotePlaceholderImage();
// PNG bytes of the picture; none when it cannot be encoded.
[[nodiscard]] std::optional<QByteArray> keynotePngData(const QImage &image);

} // namespace velloran
