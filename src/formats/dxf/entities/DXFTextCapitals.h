// DXF text heights are the height of the text's capitals: a font is sized so that its capitals
// stand that tall, whatever share of its point size its capitals take.
#pragma once

#include "platform/Geometry.h"

#include <QFont>

#include <optional>

namespace velloran {

// The capitals' height as a share of the font's point size (at 72 dots per inch): the face's cap
// height, else the bounding box of its "H", measured at a size fonts measure well and scaled.
[[nodiscard]] double dxfCapitalShare(const QFont &font);
// The point size at which the font's capitals are `capitals` points tall.
[[nodiscard]] double dxfPointSizeForCapitals(const QFont &font, double capitals);

class CLVTextArea;

// Where an area lays out its first and last glyphs (their baselines' points) and the rect its lines
// use, laid out as the area lays it out in its box unstretched by `stretch`; none when the layout
// places neither.
struct DXFAreaGlyphPlaces {
    Point first;
    Point last;
    Rect used;
};
[[nodiscard]] std::optional<DXFAreaGlyphPlaces> dxfAreaGlyphPlaces(CLVTextArea &area, double stretch);

// The extents CAD programs give a laid-out text: across, its lines' advances (its box when
// stretched); down, from the top of its first line's capitals to the bottom of its last line's
// descenders (document points). None without text.
[[nodiscard]] std::optional<Rect> dxfCapitalsExtents(CLVTextArea &area);

} // namespace velloran
