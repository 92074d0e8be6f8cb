// The SVG of a placed picture: an "image" element over the graphic's geometric bounds whose link
// is the picture's bytes as data text (embedding on) or a file saved beside the SVG file (the
// path the export run recorded last). A linked picture is saved once per export however many
// graphics show it; its file name is kept to one plain name inside the SVG file's folder.
#pragma once

#include "foundation/CLVXMLElement.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class CLVGraphic;
class SvgImageRole;
struct SvgExportContext;

// The picture's element; none when embedding is on and the picture gives no bytes.
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgImageRepresentation(SvgImageRole &image, CLVGraphic &graphic,
                                                                    SvgExportContext &context);

// The link of a picture saved beside the output path, writing its file when needed; none without
// bytes, without an output path or when no file could be written.
[[nodiscard]] std::optional<QString> urlForSavedImage(SvgImageRole &image, CLVGraphic &graphic, SvgExportContext &context,
                                                      const QString &outputPath);

// The name reduced to one component that stays in its folder: separators become "_", leading
// dots are dropped; empty when nothing is left.
[[nodiscard]] QString svgSafeImageFileName(const QString &name);

} // namespace velloran
