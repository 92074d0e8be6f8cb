// The lower part of the pattern palette: a pop-up of the pattern lists and a grid of swatches,
// one for each pattern colour of the chosen list, with a slider for the swatch size (40 to 112
// points, 64 at start). Choosing a swatch hands its list and key to the palette, which applies
// the pattern at once.
//
// Swatches are drawn once per key and size and cached: while the slider is dragged only the
// items' size changes (the cached swatches are scaled), and they are drawn anew when it is let go.
// Keys whose colours are no patterns get an empty item with their key as tool tip.
#pragma once

#include "model/colorlists/CLVColorList.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QListView;
class QSlider;

namespace velloran {

class PatternSwatchModel;

class CLVPatternBrowser : public QWidget {
public:
    using ChooseHandler = std::function<void(const CLVColorList &list, const QString &key)>;

    explicit CLVPatternBrowser(QWidget *parent = nullptr);
    ~CLVPatternBrowser() override;

    // Who hears of a chosen swatch (the palette).
    void setChooseHandler(ChooseHandler handler) { chooseHandler_ = std::move(handler); }

    // Refills the list pop-up (the built-in lists installed first) and shows its first list, or
    // keeps the shown list when it is still offered.
    void reloadPatternBrowseLists();
    // Shows the list; nothing for none.
    void loadPatternBrowseList(const std::shared_ptr<const CLVColorList> &list);
    [[nodiscard]] const std::shared_ptr<const CLVColorList> &shownList() const;
    // The swatch of the key at the current size (cached), or a null image.
    [[nodiscard]] QImage browseSwatchForKey(const QString &key) const;
    [[nodiscard]] int cellSize() const;

    [[nodiscard]] QComboBox *listPopup() const { return listPopup_; }
    [[nodiscard]] QListView *grid() const { return grid_; }
    [[nodiscard]] QSlider *sizeSlider() const { return sizeSlider_; }

private:
    void browsePatternListAction();
    // The slider's value: the items take it at once; the swatches are drawn again unless the
    // slider is still being dragged.
    void browseSwatchSizeAction(bool dragging);
    void chooseSwatch(int row);

    QComboBox *listPopup_ = nullptr;
    QListView *grid_ = nullptr;
    QSlider *sizeSlider_ = nullptr;
    PatternSwatchModel *model_ = nullptr;
    ChooseHandler chooseHandler_;
};

} // namespace velloran
