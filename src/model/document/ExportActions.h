// The export commands of the File menu, each named by its action, and the file type each
// exports. The document's export command (checkSpellingAndExportWithFileType) runs them.
#pragma once

#include "model/archive/FileTypes.h"

#include <QStringView>

#include <array>
#include <optional>

namespace velloran {

struct ExportAction {
    const char *action;
    FileTypeCode type;
};

inline constexpr std::array<ExportAction, 11> kExportActions{{
    {"exportPDF:", FileTypeCode::PDF},
    {"exportEPS:", FileTypeCode::PostScript},
    {"exportTIF:", FileTypeCode::TIFF},
    {"exportJPG:", FileTypeCode::JPEG},
    {"exportPNG:", FileTypeCode::PNG},
    {"exportGIF:", FileTypeCode::GIF},
    {"exportBMP:", FileTypeCode::BMP},
    {"exportSVG:", FileTypeCode::SVG},
    {"exportDXF:", FileTypeCode::DXF},
    {"exportCSV:", FileTypeCode::CSV},
    {"exportKeynote:", FileTypeCode::Keynote},
}};

// The file type of an export action; none for any other action.
[[nodiscard]] std::optional<FileTypeCode> exportFileTypeForAction(QStringView action);

} // namespace velloran
