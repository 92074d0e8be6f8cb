// The program's watch over the open graphic palettes: a palette moved so that its top-left corner
// comes within 10 points of another open palette's bottom-left corner snaps to touch it exactly,
// so palettes stack into tidy columns by hand.
//
// One instance lives as long as the program's window services (WindowProgram in
// src/app/ProgramServices.cpp makes and installs it); graphic palettes join it while their
// observers are on and report each move of their window. Without an installed monitor nothing
// snaps. Main thread only.
#pragma once

#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

namespace velloran {

class CLVGraphicPanel;

class CLVPaletteMonitor {
public:
    // A corner closer than kSnapMin already touches; one kSnapMax or farther away is left alone.
    static constexpr double kSnapMin = 0.2;
    static constexpr double kSnapMax = 10;

    CLVPaletteMonitor() = default;
    ~CLVPaletteMonitor();
    CLVPaletteMonitor(const CLVPaletteMonitor &) = delete;
    CLVPaletteMonitor &operator=(const CLVPaletteMonitor &) = delete;

    // The installed monitor; none before the program installs one.
    [[nodiscard]] static CLVPaletteMonitor *installed();
    // Installs the monitor (nullptr removes it) and lists every graphic palette made so far.
    static void install(CLVPaletteMonitor *monitor);

    void openingGraphicPanel(CLVGraphicPanel &palette);
    void closingGraphicPanel(CLVGraphicPanel &palette);
    // The palettes listed, in the order they joined.
    [[nodiscard]] const std::vector<CLVGraphicPanel *> &openGraphicPanels() const { return openGraphicPanels_; }

    // The palette's window moved: snaps it under the first other open palette, in list order,
    // whose bottom-left corner lies near its top-left corner.
    void windowMoved(CLVGraphicPanel &palette);
    // Where a window framed so would go: its new top-left corner, none when nothing is near.
    // Frames are top-left based (y down), title bars included.
    [[nodiscard]] static std::optional<QPoint> snappedTopLeft(const QRect &movedFrame,
                                                              const std::vector<QRect> &otherFrames);

private:
    std::vector<CLVGraphicPanel *> openGraphicPanels_;
};

} // namespace velloran
