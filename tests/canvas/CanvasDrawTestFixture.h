// The window of CanvasFixture made ready for pixel checks: known page, canvas and theme colours,
// two real rectangles on the two layers (red on "Paper" over yellow on "Guides"), and a
// grab of the viewport as an image. Grabs are saved to $VELLORAN_GRAB_DIR when it is set.
#pragma once

#include "CanvasDrawTestKinds.h"
#include "CanvasTestFixture.h"

#include "model/hosts/UserInterfaceThemeHost.h"
#include "support/FakeUserInterfaceTheme.h"
#include "support/widgets/ViewportGrab.h"
#include "canvas/drawing/CanvasViewDrawing.h"

#include <QTest>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace velloran::test {

inline constexpr QRgb kDrawPageRgb = qRgb(255, 255, 255);
inline constexpr QRgb kDrawCanvasRgb = qRgb(204, 204, 204);
inline constexpr QRgb kDrawBorderRgb = qRgb(51, 51, 51);
inline constexpr QRgb kDrawHandleRgb = qRgb(0, 204, 0);
inline constexpr QRgb kDrawRedRgb = qRgb(255, 0, 0);
inline constexpr QRgb kDrawYellowRgb = qRgb(255, 255, 0);
inline constexpr QRgb kDrawBlueRgb = qRgb(0, 0, 255);

// Each channel within the tolerance.
inline testing::AssertionResult rgbNear(QRgb actual, QRgb expected, int tolerance = 3)
{
    if (std::abs(qRed(actual) - qRed(expected)) <= tolerance && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rgb(" << qRed(actual) << ", " << qGreen(actual) << ", " << qBlue(actual)
                                       << ") is not rgb(" << qRed(expected) << ", " << qGreen(expected) << ", "
                                       << qBlue(expected) << ")";
}

// Pixels that differ by more than the tolerance in a channel between the two images, as a
// message; empty when none does.
inline std::string pixelDifferences(const QImage &a, const QImage &b, int tolerance = 0)
{
    if (a.size() != b.size())
        return "sizes differ";
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!rgbNear(a.pixel(x, y), b.pixel(x, y), tolerance) && count++ == 0)
                first = {x, y};
    if (count == 0)
        return {};
    return std::to_string(count) + " pixels differ, first at (" + std::to_string(first.x()) + ", "
           + std::to_string(first.y()) + "): " + rgbNear(a.pixel(first), b.pixel(first), 0).message();
}

// The theme, made before the canvas it is handed to.
struct CanvasDrawTheme {
    FakeUserInterfaceTheme theme;

    [[nodiscard]] CanvasServices themedCanvasServices() const
    {
        CanvasServices services;
        services.theme = theme.handle();
        return services;
    }
};

struct CanvasDrawFixture : CanvasDrawTheme, CanvasFixture {
    CanvasDrawFixture() : CanvasFixture(themedCanvasServices())
    {
        documentServices.theme = theme.handle();
        theme.colors[kThemeGraphicHandleColor] = {0, 0.8, 0, 1};
        CLVPagesSpec pages = document->pagesSpec();
        pages.setBackgroundDisplay(kBackgroundDisplaySolid);
        pages.setBackgroundColor(Color::gray(1));
        pages.setCanvasColor(Color::gray(0.8));
        pages.setCanvasBorderColor(Color::gray(0.2));
        document->setPagesSpec(pages);
        document->undoManager().disableUndoRegistration();
        CLVLayer *paper = document->activeLayer();
        document->setActiveLayer(document->layers().at(1).get());
        yellow = makeStyledRectangle({240, 200, 60, 40}, Color::srgb(1, 1, 0), Color::srgb(0, 0, 1), 4);
        document->addGraphic(yellow);
        document->setActiveLayer(paper);
        red = makeStyledRectangle({200, 160, 60, 60}, Color::srgb(1, 0, 0), Color::srgb(0, 0, 1), 4);
        document->addGraphic(red);
        document->undoManager().enableUndoRegistration();
    }

    void setPages(const std::function<void(CLVPagesSpec &)> &change)
    {
        CLVPagesSpec pages = document->pagesSpec();
        change(pages);
        document->setPagesSpec(pages);
        view->updateCanvasSize();
    }

    // The finished picture: what is left of a redraw under way is drawn first.
    QImage grab(const char *name = nullptr)
    {
        view->drawing().finishDrawing();
        return grabAsShown(name);
    }
    // What a paint drawn in full shows now, without the kept picture, which is drawn again
    // afterwards, whole: what every way of drawing through that picture must show.
    QImage grabInFull()
    {
        view->drawing().drawingCache().setEnabled(false);
        const QImage image = grab();
        view->drawing().drawingCache().setEnabled(true);
        (void)grab();
        return image;
    }
    // Where an image grabbed before differs from what a paint drawn in full shows now. The paint
    // in full drops the kept picture, so the two grabs must not be arguments of one call, which
    // leaves their order to the compiler: grabbed second, the image would show a fresh picture.
    std::string differenceFromFull(const QImage &shown, int tolerance = 0)
    {
        return pixelDifferences(shown, grabInFull(), tolerance);
    }
    // What a repaint shows now, a redraw under way or not.
    QImage grabAsShown(const char *name = nullptr)
    {
        return grabViewportOfWindow(*view->viewport(), *controller->window(), QString::fromLatin1(name));
    }

    std::shared_ptr<CLVRectangle> red;
    std::shared_ptr<CLVRectangle> yellow;
};

} // namespace velloran::test
