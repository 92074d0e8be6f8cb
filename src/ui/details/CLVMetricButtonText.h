// The content metric label of the details drawer: it names the measure summed over the
// selection (length, area, characters, words, bytes) and cycles through the measures the
// selection offers at each click. It remembers, for each of the last 20 selections it saw
// (their graphics' tag strings in order), the measures offered and the one shown, so that coming
// back to a selection shows the measure last chosen for it. The history is never stored.
#pragma once

#include "platform/Types.h"

#include <QLabel>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace velloran {

class CLVGraphic;

class CLVMetricButtonText : public QLabel {
public:
    // The selections remembered.
    static constexpr std::size_t kContentMetricHistory = 20;

    explicit CLVMetricButtonText(QWidget *parent = nullptr);

    // What a click calls after it moved to the next measure: the drawer's resynchronisation,
    // which reports it. None forgets the drawer.
    void setGDetailsRef(std::function<void()> syncGDetailsDrawer) { gDetailsRef_ = std::move(syncGDetailsDrawer); }

    // The measure to show for the graphics: the one remembered for the same graphics, else the
    // first the selection offers (None when it offers none), remembered from now on.
    [[nodiscard]] std::int32_t contentMetricWithGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics);

    // The newest selection moves to its next measure, after the last back to the first.
    void cycleContentMetric();

    // --- the history, oldest first ---
    [[nodiscard]] const std::vector<std::vector<QString>> &tagsHistory() const { return tagsHistory_; }
    [[nodiscard]] const std::vector<std::vector<std::int32_t>> &orderedContentMetrics() const
    {
        return orderedContentMetrics_;
    }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<std::vector<QString>> tagsHistory_;
    std::vector<std::vector<std::int32_t>> orderedContentMetrics_;
    std::vector<Index> contentMetricIndex_;
    std::function<void()> gDetailsRef_;
};

} // namespace velloran
