// The arrows and crossovers palettes over a small drawing: paths added with an arrow, selected
// through the canvas stand-in, each user step one undo group; the palettes show lengths in
// points whatever the locale.
#pragma once

#include "../panels/GraphicPanelTestDrawing.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVMutableArrow.h"
#include "model/path/CLVBezier.h"
#include "platform/BezierPath.h"
#include "platform/UserDefaults.h"
#include "ui/panels/CLVPanel.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace velloran::test {

inline std::shared_ptr<const CLVArrow> arrowWith(const std::function<void(CLVMutableArrow &)> &edit)
{
    CLVMutableArrow arrow;
    edit(arrow);
    return arrow.arrow();
}

struct ArrowPanelDrawing : GraphicPanelTestDrawing {
    // A straight path from (x, 10) to (x + 100, 30) with the arrow.
    std::shared_ptr<CLVBezier> addPath(std::shared_ptr<const CLVArrow> arrow, double x = 0)
    {
        auto path = std::make_shared<CLVBezier>();
        BezierPath outline;
        outline.moveTo({x, 10});
        outline.lineTo({x + 100, 30});
        path->setBezPath(std::move(outline));
        path->setArrow(std::move(arrow));
        document->layers().front()->insertGraphic(path, kNotFound);
        return path;
    }
    // Typed into the field and entered, as one user step.
    void type(QLineEdit *field, const QString &text)
    {
        userStep([&] {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        });
    }
};

// A palette of its own over the drawing, its lengths in points so that typed numbers are points,
// and the attribute for new paths (kept under key) at its factory value before and after. The
// palette is made with the services a subclass hands (paletteServices).
template <typename Palette, typename Value>
class PaletteOverDrawing : public ::testing::Test, protected ArrowPanelDrawing {
protected:
    PaletteOverDrawing(const char *key, void (*install)(std::shared_ptr<const Value>)) : key_(key), install_(install) {}
    void SetUp() override
    {
        UserDefaults::standard().removeValue(QString::fromLatin1(key_));
        install_(Value::sharedDefaultDefault());
        palette = std::make_unique<Palette>(paletteServices());
        palette->fineScale().setUnitsFineScale(CLVUnits::points());
        palette->fineScale().syncFormatters();
        palette->window()->show();
        palette->setMainWindowDocument(document);
        syncManager().flush();
    }
    void TearDown() override
    {
        palette.reset();
        UserDefaults::standard().removeValue(QString::fromLatin1(key_));
        install_(nullptr);
    }
    [[nodiscard]] virtual CLVPanelServices paletteServices() { return {}; }
    void showSelection(std::vector<std::shared_ptr<CLVGraphic>> graphics)
    {
        select(std::move(graphics));
        palette->syncPanel();
    }

    std::unique_ptr<Palette> palette;

private:
    const char *key_;
    void (*install_)(std::shared_ptr<const Value>);
};

} // namespace velloran::test
