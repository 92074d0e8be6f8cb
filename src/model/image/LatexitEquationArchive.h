// The equations an equation editor puts on the clipboard under "LatexitEquationsPboardType": a
// keyed archive whose root is an array of equation objects, each holding its PDF under
// "pdfData" and, beside it, its source and preamble as plain or styled strings.
//
// Only what pasting needs is read: each equation's PDF, and the record its PDF's annotation
// gives (the archive's own source and preamble filling what the annotation lacks). The archive
// comes from another program, so it is read defensively: the reader never recurses, every
// reference is checked against the object table, an equation that is not an object of the
// equation class or has no PDF is passed over, and at most kMostArchivedEquations are read.
#pragma once

#include "model/image/LatexitEquation.h"

#include <QByteArray>

#include <vector>

namespace velloran {

inline constexpr char kLatexitEquationClassName[] = "LatexitEquation";
// More equations than anyone pastes at once; the rest of a larger array is not read.
inline constexpr std::size_t kMostArchivedEquations = 1000;

// The equations in order, each with its PDF data set; empty when the data is no keyed archive,
// its root is no array, or no member is an equation with PDF data.
[[nodiscard]] std::vector<LatexitEquation> latexitEquationsFromArchiveData(const QByteArray &data);

} // namespace velloran
