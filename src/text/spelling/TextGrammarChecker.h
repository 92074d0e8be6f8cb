// What the spelling handler asks of a grammar checker: the next sentence with issues at or after
// an index, with one detail per issue (its range relative to the sentence's start). No grammar
// library exists on Linux, so the program's checker (NoGrammarChecker) finds nothing; the
// spelling handler still walks grammar the full way, and tests drive that walk through a double.
#pragma once

#include "model/archive/CLVRange.h"

#include <QString>

#include <vector>

namespace velloran {

struct GrammarDetail {
    CLVRange range; // relative to the sentence's location
    QString description;
};

class TextGrammarChecker {
public:
    virtual ~TextGrammarChecker() = default;
    // The sentence's range, or the not-found range; the details are filled when one is found.
    [[nodiscard]] virtual CLVRange checkGrammarOfString(const QString &text, Index startingAt,
                                                        std::vector<GrammarDetail> &details) = 0;
};

class NoGrammarChecker final : public TextGrammarChecker {
public:
    CLVRange checkGrammarOfString(const QString &, Index, std::vector<GrammarDetail> &details) override
    {
        details.clear();
        return kNotFoundRange;
    }
};

} // namespace velloran
