// The document reader of picture files (TIFF, JPEG, PNG, GIF, BMP, HEIC): a picture opens as a
// drawing of one page the picture's size, a pixel to a point, holding one image graphic at the
// canvas margin. PNG and JPEG files keep their own bytes (a JPEG becomes a JPEG image graphic);
// the other kinds are stored as PNG of the picture as it shows. Runs on the document's operation
// queue and touches nothing shared.
#pragma once

#include "model/document/CLVDocDictOperation.h"
#include "model/document/DocReaderRegistry.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

// The document dictionary of a picture file's bytes read as the code's kind: pages spec and
// print information for one page of the picture's size, and one page layer holding its image
// graphic (its tag the one after nextGraphicTag). None, with the decoder's reason in *reason,
// when the bytes hold no picture the decoder reads within its caps.
[[nodiscard]] std::optional<PlistDictionary> bitmapDocumentDictionary(const QByteArray &contents, FileTypeCode fileType,
                                                                      std::uint32_t nextGraphicTag,
                                                                      std::uint64_t presentationOptions, QString *reason);

class CLVDocBitmapImageOperation final : public CLVDocDictOperation {
public:
    explicit CLVDocBitmapImageOperation(const DocReaderRequest &request);

protected:
    void main() override;

private:
    std::uint32_t nextGraphicTag_ = 0;
};

// Registers the operation for every picture code (TIFF, JPEG, PNG, GIF, BMP, HEIC); with false,
// removes it.
void registerBitmapDocReaders(bool install = true);

} // namespace velloran
