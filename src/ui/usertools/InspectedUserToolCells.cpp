/*
 * Searches a short list of name and index pairs from the front; a lookup that finds its name also
 * stores the index in last_, which answers later lookups that find nothing.
 */
#include "ui/usertools/InspectedUserToolCells.h"

namespace velloran {

void InspectedUserToolCells::remember(int index, const QString &name)
{
    if (name.isEmpty())
        return;
    for (auto &pair : pairs_) {
        if (pair.first == name) {
            pair.second = index;
            return;
        }
    }
    pairs_.insert(pairs_.begin(), {name, index});
    if (pairs_.size() > std::size_t(kRemembered))
        pairs_.pop_back();
}

int InspectedUserToolCells::index(const QString &name)
{
    for (const auto &pair : pairs_) {
        if (pair.first == name) {
            last_ = pair.second;
            break;
        }
    }
    return last_;
}

} // namespace velloran
