// A scroll of the canvas, by the mouse wheel or by the scroll position, moves the kept picture and
// draws only what comes in: once drawn, the window shows pixel for pixel what a fresh paint in
// full shows at that position, and so after the scroll back, at 100 % and at a zoom. The drawing
// is of the kind users make, read from SVG: translated groups two deep of curved paths,
// rectangles, rounded rectangles, ellipses and short texts, some gradient-filled or translucent.
#include "CanvasDrawTestFixture.h"

#include "formats/svg/in/SvgImport.h"
#include "model/layer/CLVLayer.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Groups of ten groups of elements over a page a little larger than the viewport, laid out by
// plain arithmetic so that the drawing is the same at every run.
QByteArray mixedDrawing()
{
    QByteArray defs;
    QByteArray body;
    int index = 0;
    for (int outer = 0; outer < 4; ++outer) {
        body += QByteArray("<g transform=\"translate(") + QByteArray::number(outer * 3 - 5) + ","
                + QByteArray::number(7 - outer * 4) + ")\">\n";
        for (int inner = 0; inner < 6; ++inner) {
            body += QByteArray("<g transform=\"translate(") + QByteArray::number(inner * 2.5 - 6) + ","
                    + QByteArray::number(inner % 3 * 3.5) + ")\">\n";
            for (int i = 0; i < 10; ++i, ++index) {
                const double x = 20 + (index * 137) % 900;
                const double y = 20 + (index * 89) % 1100;
                const QByteArray colour = QByteArray("#") + QByteArray::number(0x204060 + index * 0x1F3A7 % 0xDFDFDF, 16).rightJustified(6, '0');
                QByteArray fill = colour;
                if (index % 7 == 3) {
                    const QByteArray id = "g" + QByteArray::number(index);
                    const QByteArray kind = index % 2 ? "linearGradient" : "radialGradient";
                    defs += "<" + kind + " id=\"" + id + "\"><stop offset=\"0\" stop-color=\"#ff2000\"/>"
                            "<stop offset=\"0.5\" stop-color=\"" + colour + "\"/><stop offset=\"1\" stop-color=\"#0030ff\"/></"
                            + kind + ">\n";
                    fill = "url(#" + id + ")";
                }
                QByteArray style = "fill=\"" + fill + "\" stroke=\"#203040\" stroke-width=\"" + QByteArray::number(0.5 + index % 5 * 0.6) + "\"";
                if (index % 11 == 5)
                    style += " opacity=\"0.55\"";
                const QByteArray px = QByteArray::number(x), py = QByteArray::number(y);
                switch (index % 10) {
                case 0: case 1: case 2: case 3: case 4:
                    body += "<path d=\"M" + px + "," + py + " C" + QByteArray::number(x + 40) + "," + QByteArray::number(y - 25) + " "
                            + QByteArray::number(x + 70) + "," + QByteArray::number(y + 30) + " " + QByteArray::number(x + 45) + ","
                            + QByteArray::number(y + 50) + " C" + QByteArray::number(x + 20) + "," + QByteArray::number(y + 70) + " "
                            + QByteArray::number(x - 20) + "," + QByteArray::number(y + 30) + " " + px + "," + py + " Z\" " + style + "/>\n";
                    break;
                case 5: case 6:
                    body += "<rect x=\"" + px + "\" y=\"" + py + "\" width=\"" + QByteArray::number(30 + index % 60) + "\" height=\""
                            + QByteArray::number(20 + index % 45) + "\"" + (index % 10 == 6 ? " rx=\"7\"" : "") + " " + style + "/>\n";
                    break;
                case 7: case 8:
                    body += "<ellipse cx=\"" + px + "\" cy=\"" + py + "\" rx=\"" + QByteArray::number(8 + index % 35) + "\" ry=\""
                            + QByteArray::number(6 + index % 25) + "\" " + style + "/>\n";
                    break;
                default:
                    body += "<text x=\"" + px + "\" y=\"" + py + "\" font-family=\"DejaVu Sans\" font-size=\""
                            + QByteArray::number(9 + index % 4 * 2) + "\" fill=\"" + colour + "\">valve " + QByteArray::number(index)
                            + "</text>\n";
                    break;
                }
            }
            body += "</g>\n";
        }
        body += "</g>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1200\" "
           "viewBox=\"0 0 1000 1200\">\n<defs>"
           + defs + "</defs>\n" + body + "</svg>\n";
}

struct ScrollFixture : CanvasDrawFixture {
    ScrollFixture()
    {
        SvgImportSettings settings;
        settings.layersInDictionary = false;
        const SvgImportOutcome outcome = importSvgDrawing(mixedDrawing(), settings);
        EXPECT_TRUE(outcome.ok && !outcome.layers.empty());
        document->undoManager().disableUndoRegistration();
        if (outcome.ok && !outcome.layers.empty())
            for (const std::shared_ptr<CLVGraphic> &graphic : outcome.layers.front()->graphics())
                document->addGraphic(graphic);
        document->undoManager().enableUndoRegistration();
        controller->window()->resize(640, 480);
        QCoreApplication::processEvents();
        (void)grab();
    }

    // Turns of the event loop until the picture beyond the viewport is drawn too, as while the
    // user looks before scrolling.
    void drawAhead()
    {
        (void)grab();
        for (int i = 0; i < 2000 && !view->drawing().drawingCache().outstandingRegion().isEmpty(); ++i)
            QCoreApplication::processEvents();
    }
    // Steps of the mouse wheel over the middle of the viewport, down (negative) or up.
    void wheel(int steps)
    {
        QWidget *viewport = view->viewport();
        const QPointF at = QRectF(viewport->rect()).center();
        for (int i = 0; i < std::abs(steps); ++i) {
            QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, steps < 0 ? -120 : 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &event);
        }
    }
    [[nodiscard]] int verticalScroll() const { return view->verticalScrollBar()->value(); }
};

struct ScrollCase {
    const char *name;
    // Zoom before the scrolls, in percent.
    double zoom;
    // Whether the picture beyond the viewport is drawn before each scroll.
    bool ahead;
    std::function<void(ScrollFixture &)> scroll;
    std::function<void(ScrollFixture &)> back;
};

TEST(CanvasScrollRedraw, aScrollAndTheScrollBackShowWhatAFullPaintShows)
{
    const auto wheelDown = [](ScrollFixture &f) { f.wheel(-3); };
    const auto wheelUp = [](ScrollFixture &f) { f.wheel(3); };
    const auto originBy = [](double dx, double dy) {
        return [dx, dy](ScrollFixture &f) {
            const Point origin = f.view->canvasGeometry().scrollOrigin();
            f.view->setScrollOrigin({origin.x + dx, origin.y + dy});
        };
    };
    const ScrollCase cases[] = {
        {"the wheel, drawn ahead", 100, true, wheelDown, wheelUp},
        {"the wheel, at once", 100, false, wheelDown, wheelUp},
        {"the wheel at a zoom", 150, true, wheelDown, wheelUp},
        {"the scroll position by whole pixels", 100, true, originBy(37, 61), originBy(-37, -61)},
        {"the scroll position beyond what is drawn ahead", 100, true, originBy(0, 230), originBy(0, -230)},
    };
    for (const ScrollCase &test : cases) {
        SCOPED_TRACE(test.name);
        ScrollFixture fixture;
        if (test.zoom != 100)
            fixture.controller->setZoomPercent(test.zoom);
        // Clear of the canvas's border, whose edge a part drawn again may shade differently.
        fixture.view->setScrollOrigin({120, 150});
        const auto drawn = [&](const char *step) {
            const QImage shown = fixture.grab(step);
            EXPECT_EQ(pixelDifferences(shown, fixture.grabInFull()), "") << step;
        };
        if (test.ahead)
            fixture.drawAhead();
        drawn("before");
        const int start = fixture.verticalScroll();
        if (test.ahead)
            fixture.drawAhead();
        test.scroll(fixture);
        EXPECT_NE(fixture.verticalScroll(), start) << "the view scrolled";
        drawn("scrolled");
        if (test.ahead)
            fixture.drawAhead();
        test.back(fixture);
        EXPECT_EQ(fixture.verticalScroll(), start) << "the view scrolled back";
        drawn("scrolled back");
    }
}

} // namespace
} // namespace velloran::test
