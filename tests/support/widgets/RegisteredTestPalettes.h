// Small palettes registered in the palette registry under layout names of palettes that are not
// built, so that layouts, ordering and the window utilities can be driven with windows whose
// colour, place and size a test chooses. Each window is a plain tool window filled with its
// colour; a palette may carry a tab view or a colour well.
#pragma once

#include "application/WindowFrontOrder.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/CLVToolMatrix.h"

#include <QColor>
#include <QPalette>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace velloran::test {

class RegisteredTestPalette : public CLVWindowController {
public:
    RegisteredTestPalette(QColor color, bool withTabs) : color_(color), withTabs_(withTabs) {}

    [[nodiscard]] CLVColorWell *colorWell() const { return well_; }
    [[nodiscard]] QTabWidget *tabs() const { return tabs_; }

protected:
    QWidget *makeWindow() override
    {
        auto *window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, color_);
        window->setPalette(palette);
        window->setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(2, 2, 2, 2);
        well_ = new CLVColorWell(window);
        layout->addWidget(well_);
        if (withTabs_) {
            tabs_ = new QTabWidget(window);
            tabs_->addTab(new QWidget, QStringLiteral("One"));
            tabs_->addTab(new QWidget, QStringLiteral("Two"));
            layout->addWidget(tabs_);
        }
        layout->addStretch();
        window->resize(160, 120);
        return window;
    }

private:
    QColor color_;
    bool withTabs_;
    CLVColorWell *well_ = nullptr;
    QTabWidget *tabs_ = nullptr;
};

// A tool palette that is never shown by the tests that only reload tool images.
class RegisteredTestToolPalette : public CLVToolController {
public:
    [[nodiscard]] CLVToolMatrix *toolMatrix() const override { return matrix_; }

protected:
    QWidget *makeWindow() override
    {
        auto *window = new QWidget(nullptr, Qt::Tool);
        matrix_ = new CLVToolMatrix(1, 2, window);
        return window;
    }

private:
    CLVToolMatrix *matrix_ = nullptr;
};

// The test palettes: "Blend" (red), "Brush" (green; the member named pattern), "Grid" (blue, with
// tabs), and the two forms of "Arrow" (full yellow, compact cyan); made once and registered on
// each call. "Blend", "Brush", "Grid" and the full "Arrow" form take the class names of the program's
// blends, brushes, grids and arrows palettes (the compact "Arrow" form too), so that each stands in
// for that palette rather than coming after it.
struct RegisteredTestPalettes {
    RegisteredTestPalette &blend = shared("CLVBlendPanel", "Blend", 0, Qt::red, false);
    RegisteredTestPalette &pattern = shared("CLVBrushesPanel", "Brush", 0, Qt::green, false);
    RegisteredTestPalette &grid = shared("CLVGridPanel", "Grid", 0, Qt::blue, true);
    RegisteredTestPalette &arrowFull = shared("CLVArrowPanel", "Arrow", 9798, Qt::yellow, false);
    RegisteredTestPalette &arrowMini = shared("CLVArrowMini", "Arrow", 9799, Qt::cyan, false);

    // Hides the window of every registered palette, these and the application's own.
    static void hideAll()
    {
        for (const PaletteRegistration &registration : registeredPalettes()) {
            CLVWindowController &palette = registration.sharedController();
            if (palette.windowHasLoaded())
                palette.window()->hide();
        }
    }

    static RegisteredTestPalette &shared(const char *className, const char *layoutName, std::int32_t form,
                                         QColor color, bool withTabs)
    {
        static std::vector<std::pair<QString, RegisteredTestPalette *>> made;
        const QString name = QString::fromLatin1(className);
        RegisteredTestPalette *palette = nullptr;
        for (const auto &[madeName, madePalette] : made) {
            if (madeName == name)
                palette = madePalette;
        }
        if (!palette) {
            // Kept for the process, as shared palettes are.
            palette = new RegisteredTestPalette(color, withTabs);
            made.emplace_back(name, palette);
        }
        registerPalette({name, QString::fromLatin1(layoutName), form,
                         [palette]() -> CLVWindowController & { return *palette; }, false, {}});
        return *palette;
    }
};

// Shows the palette's window at the place, in front of the others.
inline void showRegisteredTestPalette(RegisteredTestPalette &palette, QPoint place)
{
    palette.window()->move(place);
    palette.window()->show();
    palette.window()->raise();
    WindowFrontOrder::shared().noteFront(palette.window()->windowHandle());
}

} // namespace velloran::test
