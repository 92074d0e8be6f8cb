// Which of the kinds the canvas takes counts for a paste or a drop: the first, in the canvas's
// order of preference, that the data offers. Paste and drops share the one order:
//   1 copied layers, 2 copied graphics, 3 copied graphics as JSON, 4 a pattern, 5 a hatch,
//   6 dimension settings (dragged off the dimension palette), 7 a brush (dragged off the brushes
//   palette or copied from its list), 8 a colour, 9 local files, 10 a Bezier path, 11-13 a whole
//   drawing (XML, binary, JSON), 14 the paste kinds of the copy-and-paste settings in their order
//   (PDF, TIFF, rich text, plain text by default), 15 every picture kind Qt reads, 16 rich text,
//   17 plain text, 18 other addresses.
// On the desktop files and web addresses both travel as one URI list: it counts as files (9)
// when it names at least one local file, else as addresses (18). The system's rich text with
// attachments has no desktop form and is not taken.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QMimeData;

namespace velloran {

enum class CanvasAcceptedKind {
    Layers,
    Copy,
    CopyJSON,
    Pattern,
    Hatch,
    Dimension,
    Brush,
    Color,
    FileURL,
    BezierPath,
    DrawingXML,
    DrawingBinary,
    DrawingJSON,
    PDF,
    TIFF,
    Image,
    RichText,
    PlainText,
    URL,
};

struct CanvasAcceptedType {
    CanvasAcceptedKind kind;
    // The MIME format the data is read under.
    QString format;
};

// The first kind of the order above that the data offers, reading the settings' paste kinds
// in the given order; none when it offers none of them.
[[nodiscard]] std::optional<CanvasAcceptedType> firstCanvasAcceptedType(const QMimeData &data,
                                                                       const QStringList &pasteTypes);
// The same with the factory paste kinds.
[[nodiscard]] std::optional<CanvasAcceptedType> firstCanvasAcceptedType(const QMimeData &data);
// The first that Edit > Paste takes: the same but never a brush (CanvasDragTypes.h,
// canvasPasteTypes).
[[nodiscard]] std::optional<CanvasAcceptedType> firstCanvasPasteType(const QMimeData &data);

// The local files of the data's URI list, in order.
[[nodiscard]] QStringList localFilesOfMimeData(const QMimeData &data);

} // namespace velloran
