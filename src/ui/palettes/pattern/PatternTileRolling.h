// Rolling a tile like a torus, as the pixel editor's hand tool does: every pixel moves `over`
// columns right and `down` rows down, and what leaves one edge comes back at the opposite edge.
#pragma once

#include <QImage>

namespace velloran {

// The tile rolled, for colour tiles with or without alpha; grey tiles (and a null image) are
// answered unchanged, since the hand keeps their layout untouched. Offsets of any size wrap.
[[nodiscard]] QImage rolledTileImage(const QImage &tile, int over, int down);

} // namespace velloran
