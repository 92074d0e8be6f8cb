// What the clipboard holds for the Edit menu's paste items, kept in bits 50-63 of the canvas's
// flags word: a paragraph, tabs, a gradient fill, a shadow, a hatch, a pattern, a cross-over,
// dashes, a transform, a dimension, an annotation, an arrow, a brush or a graphic style. The bits
// are recomputed only when the clipboard changed since the canvas last looked (every
// QClipboard::dataChanged counts one change).
#pragma once

#include "canvas/context/DocViewFlags.h"

#include <QStringList>

#include <array>

class QMimeData;

namespace velloran {

class CLVDocumentView;

struct PasteboardFlag {
    DocViewFlagBit bit;
    const char *type;
};

// The bits after the named ones of DocViewFlags.h, one per attribute type.
inline constexpr std::array<PasteboardFlag, 14> kPasteboardFlags{{
    {DocViewFlagBit(50), "com.calvorn.dragndrop.paragraph"},
    {DocViewFlagBit(51), "com.calvorn.dragndrop.tabs"},
    {DocViewFlagBit(52), "com.calvorn.dragndrop.gradientfill"},
    {DocViewFlagBit(53), "com.calvorn.dragndrop.shadow"},
    {DocViewFlagBit(54), "com.calvorn.dragndrop.hatch"},
    {DocViewFlagBit(55), "com.calvorn.dragndrop.pattern"},
    {DocViewFlagBit(56), "com.calvorn.dragndrop.crossover"},
    {DocViewFlagBit(57), "com.calvorn.dragndrop.dashes"},
    {DocViewFlagBit(58), "com.calvorn.dragndrop.transform"},
    {DocViewFlagBit(59), "com.calvorn.dragndrop.dimension"},
    {DocViewFlagBit(60), "com.calvorn.dragndrop.annotation"},
    {DocViewFlagBit(61), "com.calvorn.dragndrop.arrow"},
    {DocViewFlagBit(62), "com.calvorn.dragndrop.brush"},
    {DocViewFlagBit(63), "com.calvorn.dragndrop.graphicstyle"},
}};

// The bit of an attribute type; none for any other type.
[[nodiscard]] const PasteboardFlag *pasteboardFlagOfType(const char *type);

// Recomputes the canvas's clipboard bits when the clipboard changed since its last check.
void checkPasteboard(CLVDocumentView &view);
// The bits from the data as it stands (no change count involved).
void setPasteboardFlagsFromData(CLVDocumentView &view, const QMimeData *data);

// The kinds the canvas pastes.
[[nodiscard]] QStringList typesWeCanPaste();
// Whether the clipboard now offers any of the kinds.
[[nodiscard]] bool clipboardOffersAnyType(const QStringList &types);

} // namespace velloran
