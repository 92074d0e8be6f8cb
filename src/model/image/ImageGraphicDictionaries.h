// Dictionaries of new image graphics, built by the readers of picture and PDF files on their
// loading threads and read by the graphic factory like any stored image graphic: the picture
// comes from "DataImage", the image point is the rectangle's origin and the bounds are the
// rectangle. Plain functions without state.
#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace velloran {

// "Class" "CLVImage" (or "CLVJPGImage", for JPEG bytes kept as they came), then the keys below.
void loadImageGraphicDictionary(PlistDictionary *dictionary, const std::optional<QByteArray> &data, const Rect &rect,
                                std::uint32_t *nextGraphicTag = nullptr);
void loadJPGImageGraphicDictionary(PlistDictionary *dictionary, const std::optional<QByteArray> &data, const Rect &rect,
                                   std::uint32_t *nextGraphicTag = nullptr);
// "GraphicID" the tag after *nextGraphicTag (which is advanced) when a counter is given,
// "Bounds" the rectangle, then the data keys with the rectangle's origin and no transform.
void loadNewImageGraphicKeys(PlistDictionary *dictionary, const std::optional<QByteArray> &data, const Rect &rect,
                             std::uint32_t *nextGraphicTag = nullptr);
// "Class" "CLVPDFImage", "PageNumber" the page (decimal, pages counted from 0), then the data keys
// with the transform when given and the image point (x, y): one page of a PDF document placed.
void loadPDFImageGraphicDictionary(PlistDictionary *dictionary, std::int64_t pageNumber, const QByteArray &data,
                                   const AffineTransform *transform, double x, double y);
// "DataImage" the bytes when given, every attribute switched off, "XImagePoint" and
// "YImagePoint", and "ImageTransform" when a transform is given. Nothing for no dictionary.
void loadImageDataKeys(PlistDictionary *dictionary, const std::optional<QByteArray> &data,
                       const AffineTransform *transform, double x, double y);

} // namespace velloran
