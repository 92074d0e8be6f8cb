// The QString of a text the program holds as a constant (`inline constexpr char kName[]`, a
// table's name entry): made once per thread and address, then shared by every dictionary that
// stores it. Writers name every key of every graphic; building each name again per graphic was a
// large share of turning a drawing into its dictionary.
//
// Only for constants: the text at an address must never change, since the address is the key.
#pragma once

#include <QString>

namespace velloran {

[[nodiscard]] const QString &constantText(const char *name);

} // namespace velloran
