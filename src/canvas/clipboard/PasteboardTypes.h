// The program's pasteboard types beside the MIME names they travel under on the desktop's
// clipboard and in drags. Other programs see only the MIME names; the designed identifiers are
// the names the rest of the program speaks of. A reader also takes data offered under the
// identifier itself, which is how the canvas registers its drops.
#pragma once

#include "foundation/TextPasteboardTypes.h"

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
// The graphics of layers copied from a layers drawer, as the drawing's own document data.
inline constexpr char kGraphicPasteboardType[] = "com.calvorn.velloran.graphic";
inline constexpr char kPatternPasteboardType[] = "com.calvorn.dragndrop.pattern";
inline constexpr char kBezierPathPasteboardType[] = "com.calvorn.dragndrop.bezierpath";
inline constexpr char kHatchPasteboardType[] = "com.calvorn.dragndrop.hatch";
inline constexpr char kIconGraphicPasteboardType[] = "com.calvorn.dragndrop.icon.graphic";
// The single attributes a copy of one graphic also offers, for Paste Special and the palettes.
inline constexpr char kGraphicStylePasteboardType[] = "com.calvorn.dragndrop.graphicstyle";
inline constexpr char kAnnotationPasteboardType[] = "com.calvorn.dragndrop.annotation";
inline constexpr char kDimensionPasteboardType[] = "com.calvorn.dragndrop.dimension";
inline constexpr char kTransformPasteboardType[] = "com.calvorn.dragndrop.transform";
inline constexpr char kArrowPasteboardType[] = "com.calvorn.dragndrop.arrow";
inline constexpr char kBrushPasteboardType[] = "com.calvorn.dragndrop.brush";
inline constexpr char kDashesPasteboardType[] = "com.calvorn.dragndrop.dashes";
inline constexpr char kCrossOverPasteboardType[] = "com.calvorn.dragndrop.crossover";
inline constexpr char kGradientFillPasteboardType[] = "com.calvorn.dragndrop.gradientfill";
inline constexpr char kShadowPasteboardType[] = "com.calvorn.dragndrop.shadow";
// An arrange tool dragged out of the Arrange palette: {"ToolTag": its button tag as text, "ToolIcon"}.
inline constexpr char kArrangeToolPasteboardType[] = "com.calvorn.tools.arrange";
// A tool button dragged out of a tool palette: its tool data (ui/panels/tools/ToolData.h).
inline constexpr char kToolPasteboardType[] = "com.calvorn.tool";
// Elements of a library: {"Library Path", "Library Elements", optional "ArchiveMatchStore"}
// (library/LibraryPaste.h).
inline constexpr char kLibraryPasteboardType[] = "com.calvorn.velloran.library";
// The paragraph and tabs kinds are in foundation/TextPasteboardTypes.h, shared with the text editor.
// Equations typeset elsewhere keep the name their program gives them.
inline constexpr char kLatexEquationsPasteboardType[] = "LatexitEquationsPboardType";
// Rows of the font map window's table, copied, cut or dragged; only that window reads them.
inline constexpr char kRowsFontMapPasteboardType[] = "RowsFontMapPasteboardType";

struct PasteboardTypeName {
    const char *type;
    const char *mimeType;
};

inline constexpr std::array<PasteboardTypeName, 24> kPasteboardTypeNames{{
    {kLayerPasteboardType, "application/x-velloran-layer"},
    {kCopyPasteboardType, "application/x-velloran-copy"},
    {kCopyJSONPasteboardType, "application/x-velloran-copy-json"},
    {kPatternPasteboardType, "application/x-velloran-pattern"},
    {kBezierPathPasteboardType, "application/x-velloran-bezierpath"},
    {kHatchPasteboardType, "application/x-velloran-hatch"},
    {kIconGraphicPasteboardType, "application/x-velloran-icon-graphic"},
    {kGraphicStylePasteboardType, "application/x-velloran-graphicstyle"},
    {kAnnotationPasteboardType, "application/x-velloran-annotation"},
    {kDimensionPasteboardType, "application/x-velloran-dimension"},
    {kTransformPasteboardType, "application/x-velloran-transform"},
    {kArrowPasteboardType, "application/x-velloran-arrow"},
    {kBrushPasteboardType, "application/x-velloran-brush"},
    {kDashesPasteboardType, "application/x-velloran-dashes"},
    {kCrossOverPasteboardType, "application/x-velloran-crossover"},
    {kGradientFillPasteboardType, "application/x-velloran-gradientfill"},
    {kShadowPasteboardType, "application/x-velloran-shadow"},
    {kParagraphPasteboardType, "application/x-velloran-paragraph"},
    {kTabsPasteboardType, "application/x-velloran-tabs"},
    {kRowsFontMapPasteboardType, "application/x-velloran-fontmap-rows"},
    {kGraphicPasteboardType, "application/x-velloran-graphic"},
    {kArrangeToolPasteboardType, "application/x-velloran-arrange-tool"},
    {kToolPasteboardType, "application/x-velloran-tool"},
    {kLibraryPasteboardType, "application/x-velloran-library"},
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
