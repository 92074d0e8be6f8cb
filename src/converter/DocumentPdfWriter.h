// The converter's writer of an opened drawing: every page of the drawing as one PDF, the pages
// the drawing's own paper and pagination give. It makes no other type.
#pragma once

#include "model/document/FileTypeWriting.h"

namespace velloran {

class DocumentPdfWriter final : public DocumentExportWriter {
public:
    [[nodiscard]] std::optional<QByteArray> svgDataForDocument(CLVDocument &document) override;
    // PDF only; none for any other type and when a page cannot be made.
    [[nodiscard]] std::optional<QByteArray> exportDataWithType(CLVDocument &document, FileTypeCode type) override;
    [[nodiscard]] std::optional<FileWrapper> keynoteFileWrapper(CLVDocument &document) override;
};

} // namespace velloran
