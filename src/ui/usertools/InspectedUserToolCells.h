// The inspected cell of each tool set the user tools editor showed, by the set's name: at most
// nine, newest first, so that a set opened again shows the cell the user last looked at.
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace velloran {

class InspectedUserToolCells {
public:
    static constexpr int kRemembered = 9;
    // A recorded name keeps its place with the new index; a new one goes first, the oldest out.
    // A set without a name is not recorded.
    void remember(int index, const QString &name);
    // The index recorded for the name; when it is not recorded, the last index answered.
    [[nodiscard]] int index(const QString &name);
    [[nodiscard]] const std::vector<std::pair<QString, int>> &pairs() const { return pairs_; }

private:
    std::vector<std::pair<QString, int>> pairs_;
    int last_ = 0;
};

} // namespace velloran
