// The pop-up of named dash patterns shared by the dashes palette's two forms: "None", "Custom",
// the named patterns with a sample of each, "Save" and "Remove". Items carry their role as data.
// Which items are enabled is decided here, not by the combo box: "Save" only while "Custom" is
// shown, "Remove" only while a named pattern is.
#pragma once

#include "platform/Types.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QColor;
class QComboBox;

namespace velloran {

class CLVDashPattern;

// The width and height of a pattern's sample, in points.
inline constexpr int kDashSampleWidth = 40;
inline constexpr int kDashSampleHeight = 8;

// A pattern's sample: a line 1 point wide with round caps along the middle, the counted lengths
// scaled by 40 / longestTotal drawn alternately as dash and gap from the left edge until the width
// is filled. A null image when longestTotal is not above 0.01.
[[nodiscard]] QImage dashPatternSampleImage(const CLVDashPattern &pattern, double longestTotal, const QColor &color,
                                            qreal devicePixelRatio = 1);

class DashNamePopup {
public:
    enum class Role { None, Custom, Named, Save, Remove };

    explicit DashNamePopup(QComboBox *popup);

    // Rebuilds the whole menu from the patterns (normally namedDashPatterns()).
    void construct(const std::vector<std::shared_ptr<const CLVDashPattern>> &patterns);
    // Shows the item for the pattern: "None" with dashing off (or none), else the first named
    // pattern it matches (phase aside), else "Custom"; then decides Save and Remove.
    void syncWithDashPattern(const CLVDashPattern *pattern);

    [[nodiscard]] Role roleAt(int item) const;
    // The named pattern's index of the item; kNotFound for other items.
    [[nodiscard]] Index namedIndexAt(int item) const;
    // The named pattern the shown pattern matched at the last sync; kNotFound.
    [[nodiscard]] Index dashMatchIndex() const { return matchIndex_; }
    [[nodiscard]] int saveItem() const { return saveItem_; }
    [[nodiscard]] int removeItem() const { return removeItem_; }
    [[nodiscard]] int noneItem() const { return noneItem_; }
    [[nodiscard]] int customItem() const { return customItem_; }

private:
    void enableItem(int item, bool enabled);

    QComboBox *popup_;
    std::vector<std::shared_ptr<const CLVDashPattern>> patterns_;
    Index matchIndex_ = kNotFound;
    int noneItem_ = -1;
    int customItem_ = -1;
    int saveItem_ = -1;
    int removeItem_ = -1;
    int firstNamedItem_ = -1;
};

} // namespace velloran
