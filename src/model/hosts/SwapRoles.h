// What the document's undoable swaps need of graphic kinds built above the core: the arc's
// angles, the image's data and the placed PDF page. Those kinds derive from CLVGraphic and from
// their role here and answer it from roleFor; the document asks role<R>().
#pragma once

#include "model/graphic/GraphicRole.h"
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace velloran {

class ArcRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::Arc;
    // Radians.
    [[nodiscard]] virtual double startAngleArc() const = 0;
    [[nodiscard]] virtual double endAngleArc() const = 0;
    virtual void setStartAngleArc(double radians) = 0;
    virtual void setEndAngleArc(double radians) = 0;
    // Rebuilds the arc's path from its parameters.
    virtual void bezCreate() = 0;

protected:
    ~ArcRole() = default;
};

class ImageDataRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::ImageData;
    // Rebuilds the image, or its resampled image, from new image data.
    virtual void buildImageWithNewData(const QByteArray &data) = 0;
    virtual void buildResampledImageWithNewData(const QByteArray &data) = 0;

protected:
    ~ImageDataRole() = default;
};

// A placed PDF image showing one page of its document: the pages it has and the one it shows,
// counted from 0.
class PdfPageRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::PdfPage;
    [[nodiscard]] virtual std::int64_t pageCount() const = 0;
    [[nodiscard]] virtual std::int64_t pageNumber() const = 0;
    virtual void setPageNumber(std::int64_t pageNumber) = 0;
    // The tag of the document's shared data the page's PDF comes from; empty when it holds its own.
    [[nodiscard]] virtual QString pdfSharedDataTag() const { return {}; }
    // The PDF's bytes the page holds itself; empty while it holds none.
    [[nodiscard]] virtual QByteArray pdfPageBytes() const { return {}; }
    // The page takes these bytes as its own, parsed and shown (a pasted page that named a record
    // carried along with it).
    virtual void takePdfPageBytes(const QByteArray &data) { (void)data; }

protected:
    ~PdfPageRole() = default;
};

} // namespace velloran
