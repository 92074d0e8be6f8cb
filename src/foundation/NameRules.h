// Names typed by the user (layers, graphics, library elements, brush paths, exported files):
// checking them and making them unique, and two small helpers for lists of names.
#pragma once

#include <QString>
#include <QStringList>

namespace velloran {

// True for an acceptable name. Otherwise false, with the localised reason in *reason (written
// only on failure): nothing entered, leading white space, an illegal (unassigned or
// non-)character, a control character; the first failing test wins.
[[nodiscard]] bool validateName(const QString &name, QString *reason = nullptr);

// A name equal to no entry of inUse: the desired name when it is free, else the alternative (when
// given and free), else the candidate numbered on: "Layer" -> "Layer_01" ... "Layer_09" ->
// "Layer_010", "Item7" -> "Item_08". A number past 999999 is not widened: "_01" is appended
// instead, so the search always ends.
[[nodiscard]] QString uniqueName(const QString &desired, const QStringList &inUse, const QString &alternative = {});

// Removes every later string equal to an earlier one, keeping the first occurrences in order.
void removeDuplicateStrings(QStringList &strings);

// True for "x.plist" names (any case) longer than 6 characters that do not begin with ".".
[[nodiscard]] bool isPlistFileName(const QString &fileName);

} // namespace velloran
