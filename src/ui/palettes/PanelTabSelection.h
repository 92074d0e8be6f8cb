// The page a palette with tab pages shows (the gradient and hatch palettes): the page chosen
// while the palette has no window yet is kept and shown once its tab view is made; from then on
// the tab view's own choice is the one. A code past the last page chooses the first.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class QObject;
class QTabWidget;

namespace velloran {

class PanelTabSelection {
public:
    explicit PanelTabSelection(std::uint64_t lastTab) : lastTab_(lastTab) {}

    // The palette's tab view, made with its window (the receiver owns the connection): each page
    // the user turns to is kept, then changed runs.
    void attach(QTabWidget &tabs, QObject &receiver, std::function<void()> changed);
    // Shows the kept page (the first when none was kept) without announcing it, and keeps what the
    // view shows; nothing before the view is made.
    void showKept();
    // The page to show; past the last page, the first is kept and the view left as it is.
    void select(std::uint64_t tab);
    // The page shown, or kept while there is no view; the first when none was kept.
    [[nodiscard]] std::uint64_t selected() const;

private:
    std::uint64_t lastTab_;
    QTabWidget *tabs_ = nullptr;
    std::optional<std::uint64_t> kept_;
};

} // namespace velloran
