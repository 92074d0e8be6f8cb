// The program's pasteboard types beside the MIME names they travel under on the desktop's
// clipboard and in drags. Other programs see only the MIME names; the designed identifiers are
// the names the rest of the program speaks of. A reader also takes data offered under the
// identifier itself, which is how the canvas registers its drops.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

class QMimeData;

namespace velloran {

// The program's own kinds. This table is the one place their MIME names are given: the copy and
// drag writers write under the MIME name, and the canvas takes a drop under either name, since
// older peers and palettes offer the identifier itself.
inline constexpr char kLayerPasteboardType[] = "com.calvorn.velloran.layer.pasteboard";
inline constexpr char kCopyPasteboardType[] = "com.calvorn.velloran.copy";
inline constexpr char kCopyJSONPasteboardType[] = "com.calvorn.velloran.copy.json";
inline constexpr char kPatternPasteboardType[] = "com.calvorn.dragndrop.pattern";
inline constexpr char kBezierPathPasteboardType[] = "com.calvorn.dragndrop.bezierpath";
inline constexpr char kHatchPasteboardType[] = "com.calvorn.dragndrop.hatch";
inline constexpr char kIconGraphicPasteboardType[] = "com.calvorn.dragndrop.icon.graphic";

struct PasteboardTypeName {
    const char *type;
    const char *mimeType;
};

inline constexpr std::array<PasteboardTypeName, 7> kPasteboardTypeNames{{
    {kLayerPasteboardType, "application/x-velloran-layer"},
    {kCopyPasteboardType, "application/x-velloran-copy"},
    {kCopyJSONPasteboardType, "application/x-velloran-copy-json"},
    {kPatternPasteboardType, "application/x-velloran-pattern"},
    {kBezierPathPasteboardType, "application/x-velloran-bezierpath"},
    {kHatchPasteboardType, "application/x-velloran-hatch"},
    {kIconGraphicPasteboardType, "application/x-velloran-icon-graphic"},
}};

// The system's kinds that a copy of graphics also offers.
inline constexpr char kPdfMimeType[] = "application/pdf";
inline constexpr char kPngMimeType[] = "image/png";
inline constexpr char kSvgMimeType[] = "image/svg+xml";
inline constexpr char kTiffMimeType[] = "image/tiff";

// The MIME name of a designed type; the text itself for any other type (a MIME type already).
[[nodiscard]] QString mimeTypeForPasteboardType(QStringView type);
// The designed type of a MIME name; the text itself for any other name.
[[nodiscard]] QString pasteboardTypeForMimeType(QStringView mimeType);
// The data of a designed type: under its MIME name, else under the identifier; empty when the
// data offers neither.
[[nodiscard]] QByteArray pasteboardData(const QMimeData &data, const char *type);
[[nodiscard]] bool hasPasteboardData(const QMimeData &data, const char *type);

} // namespace velloran
