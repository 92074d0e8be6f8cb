// PostScript calculator functions (PDF function type 4): a program of numbers, booleans,
// operators and braced "if"/"ifelse" blocks, parsed once into a tree and run on a stack for each
// evaluation. A hostile program is an error, never a crash: the program text, its nesting, the
// operand stack and the operations one evaluation runs are all capped, and a program that breaks
// a cap, names an unknown operator or underflows the stack gives no function (when parsed) or no
// outputs (when run).
#pragma once

#include <QByteArray>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace velloran {

inline constexpr int kPdfCalculatorMaximumProgramBytes = 65536;
inline constexpr int kPdfCalculatorMaximumNesting = 100;
inline constexpr int kPdfCalculatorMaximumStack = 100;
inline constexpr int kPdfCalculatorMaximumOperations = 10000;

class PdfCalculatorProgram {
public:
    // The program of a function's decoded stream ("{ ... }"); none when it does not parse or
    // breaks a cap.
    [[nodiscard]] static std::optional<PdfCalculatorProgram> parse(const QByteArray &text);

    // Runs the program on the inputs; the outputs are the stack's last `outputs` values, bottom
    // first. None when the program fails (underflow, overflow, a type error, too many
    // operations) or leaves fewer values than asked.
    [[nodiscard]] std::optional<std::vector<double>> run(std::span<const double> inputs, int outputs) const;

    struct Node;

private:
    std::shared_ptr<const std::vector<Node>> body_;
};

} // namespace velloran
