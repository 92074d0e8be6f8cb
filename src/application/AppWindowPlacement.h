// Where new drawing windows go, as the application sees it: the platform's screens (the
// primary one first, each with its available area as the visible frame), the delegate's
// preference for new drawings with the stored palette states and "NewDrawingsCurrent.Calvorn"
// behind it, and the frames of the open drawings' windows. Rectangles are answered in the
// stored form, y upwards from the bottom of the main screen.
#pragma once

#include "model/hosts/WindowPlacementHost.h"

#include <functional>
#include <memory>

namespace velloran {

class CLVAppDelegate;
class UserDefaults;

inline constexpr char kNewDrawingsCurrentKey[] = "NewDrawingsCurrent.Calvorn";

// A rectangle in Qt's coordinates (y down from the primary screen's top) in the stored form,
// given the main screen's frame in Qt's coordinates. The window translates the same way.
[[nodiscard]] Rect qtRectToStoredForm(const Rect &onScreen, const Rect &mainScreenFrame);

class AppWindowPlacement final : public WindowPlacementHost {
public:
    // The open drawings in the application's document order.
    using OpenDocuments = std::function<std::vector<std::shared_ptr<CLVDocument>>()>;

    // Both must outlive the placement.
    AppWindowPlacement(const CLVAppDelegate &delegate, const UserDefaults &defaults, OpenDocuments openDocuments);

    [[nodiscard]] std::vector<Rect> screenVisibleFrames() const override;
    [[nodiscard]] std::int32_t newDrawings() const override;
    [[nodiscard]] std::optional<QString> storedNewDrawings() const override;
    [[nodiscard]] std::optional<PlistDictionary> newDrawingsCurrent() const override;
    [[nodiscard]] std::vector<OpenDrawingWindow> openDrawingWindows() const override;

private:
    const CLVAppDelegate &delegate_;
    const UserDefaults &defaults_;
    OpenDocuments openDocuments_;
};

} // namespace velloran
