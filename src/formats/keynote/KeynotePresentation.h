// The Keynote presentation XML of a drawing: one "presentation" with its metadata and a slide
// list, one "slide" per exported unit (the whole export, each layer from the top one down, or
// each page holding graphics), and in each slide a "drawables" element with one element per
// graphic: native lines (with their arrow heads as shapes) and shapes, text boxes, groups, or
// pictures of what Keynote cannot show; a path's text annotation as a text box or a picture.
#pragma once

#include "foundation/CLVXMLElement.h"
#include "platform/Geometry.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class CLVLayer;
class KeynoteImageCollection;

using KeynoteGraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

// The value of "xmlns" and "xmlns:plugin".
inline constexpr char kKeynoteNamespace[] = "http://developer.apple.com/schemas/APXL";

// Keynote draws the graphic natively: no active shadow matrix; a line, text or group; or a path
// kind other than the wall line, automatic line and connector, and full dimension.
[[nodiscard]] bool keynoteSupportedGraphic(CLVGraphic &graphic);

class KeynotePresentation {
public:
    explicit KeynotePresentation(KeynoteImageCollection &images);
    // One slide of the graphics, placed relative to the rectangle's origin.
    void addSlide(const KeynoteGraphicList &graphics, const Rect &rect);
    [[nodiscard]] int slideCount() const { return slides_; }
    // The XML, UTF-8, written with ids and tidy formatting.
    [[nodiscard]] QByteArray data() const;

    // The graphic's element(s) appended to the parent.
    void drawGraphic(CLVGraphic &graphic, const Rect &rect, CLVXMLElement &parent);

private:
    KeynoteImageCollection &images_;
    std::shared_ptr<CLVXMLElement> root_;
    std::shared_ptr<CLVXMLElement> slideList_;
    int slides_ = 0;
};

// The three drivers.
[[nodiscard]] QByteArray keynoteXmlForGraphics(const KeynoteGraphicList &graphics, const Rect &rect,
                                               KeynoteImageCollection &images);
[[nodiscard]] QByteArray keynoteXmlForLayers(const std::vector<std::shared_ptr<CLVLayer>> &layers, const Rect &rect,
                                             KeynoteImageCollection &images);
[[nodiscard]] QByteArray keynoteXmlForPages(CLVDocument &document, KeynoteImageCollection &images);

} // namespace velloran
