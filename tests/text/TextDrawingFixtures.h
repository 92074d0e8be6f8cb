// A view host that lays text out, as a canvas does, for tests of text areas that draw or measure
// through the shared layout, and DejaVu Sans text for them.
#pragma once

#include "support/FakeViewHost.h"
#include "support/TestFonts.h"

#include "model/archive/ArchivedTextAttributes.h"
#include "text/area/CLVTextArea.h"
#include "text/drawing/CLVDrawTextView.h"
#include "text/drawing/TextDrawingHost.h"

#include <QImage>

namespace velloran::test {

class FakeTextDrawingView : public FakeViewHost, public TextDrawingHost {
public:
    TextDrawingHost *asTextDrawingHost() override { return this; }
    CLVDrawTextView *drawTextView() override { return hasLayout ? &layout : nullptr; }
    Rect textCanvasBounds() const override { return {{0, 0}, {1000, 1000}}; }
    const CLVGraphic *creatingTextGraphic() const override { return creating; }

    CLVDrawTextView layout;
    bool hasLayout = true;
    const CLVGraphic *creating = nullptr;
};

// The text in DejaVu Sans of the size and colour, in one run.
inline AttributedText dejaVuText(const QString &string, double pointSize, const Color &color)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = dejaVuSans(pointSize);
    attributes->foreColor = color;
    return {string, {TextRun{0, Index(string.size()), attributes}}};
}

// A text area in a view that lays text out: controller, view and area wired as a window's are.
struct DrawnTextAreaFixture {
    FakeTextDrawingView view;
    FakeDocumentController controller{nullptr, &view};
    std::shared_ptr<CLVTextArea> area = std::make_shared<CLVTextArea>();

    DrawnTextAreaFixture(const AttributedText &text, const Rect &bounds)
    {
        area->setCLVContents(text);
        area->setHiddenBounds(bounds);
        area->copyControllerTriad(&controller, nullptr);
    }
};

// Pixels of the image whose colour is mostly the channel: 'r', 'g' or 'b'.
inline int countPixelsOfChannel(const QImage &image, const QRect &region, char channel)
{
    int count = 0;
    for (int y = std::max(0, region.top()); y <= std::min(image.height() - 1, region.bottom()); ++y) {
        for (int x = std::max(0, region.left()); x <= std::min(image.width() - 1, region.right()); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 100)
                continue;
            const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
            const bool hit = channel == 'r' ? r > 150 && g < 90 && b < 90
                           : channel == 'g' ? g > 150 && r < 90 && b < 90
                                            : b > 150 && r < 90 && g < 90;
            count += hit;
        }
    }
    return count;
}

} // namespace velloran::test
