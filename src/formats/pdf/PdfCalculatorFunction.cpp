/*
 * Parses the text of a calculator function into a tree of nodes and evaluates that tree on a stack
 * of tagged values. CalcParser reads the text once by recursive descent, and the finished tree is
 * held read-only by PdfCalculatorProgram. Each run makes a fresh CalcMachine, pushes the inputs as
 * reals, walks the nodes and takes the results from the top of the stack. A failure at any depth
 * travels back as false and becomes an empty optional. The parser ties "if" and "ifelse" to their
 * blocks beforehand, so the machine meets them as conditional nodes and not as operators.
 */
#include "formats/pdf/PdfCalculatorFunction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace velloran {

namespace {

// An operator added here also needs its name in kCalcOpNames, for the parser to find it, and a
// case in CalcMachine::apply, which otherwise falls through to failure.
enum class CalcOp : std::uint8_t {
    Abs, Add, Atan, Ceiling, Cos, Cvi, Cvr, Div, Exp, Floor, Idiv, Ln, Log, Mod, Mul, Neg, Round, Sin,
    Sqrt, Sub, Truncate, And, Bitshift, Eq, Ge, Gt, Le, Lt, Ne, Not, Or, Xor, Copy, Dup, Exch, Index,
    Pop, Roll, If, IfElse,
};

struct CalcOpName {
    const char *name;
    CalcOp op;
};

// Searched from front to back with an exact, case-sensitive match. The size is written out, so it
// has to grow with the list. "if" and "ifelse" are listed so that the lookup accepts them, but the
// parser turns them into conditional nodes.
constexpr std::array<CalcOpName, 40> kCalcOpNames{{
    {"abs", CalcOp::Abs},         {"add", CalcOp::Add},     {"atan", CalcOp::Atan},   {"ceiling", CalcOp::Ceiling},
    {"cos", CalcOp::Cos},         {"cvi", CalcOp::Cvi},     {"cvr", CalcOp::Cvr},     {"div", CalcOp::Div},
    {"exp", CalcOp::Exp},         {"floor", CalcOp::Floor}, {"idiv", CalcOp::Idiv},   {"ln", CalcOp::Ln},
    {"log", CalcOp::Log},         {"mod", CalcOp::Mod},     {"mul", CalcOp::Mul},     {"neg", CalcOp::Neg},
    {"round", CalcOp::Round},     {"sin", CalcOp::Sin},     {"sqrt", CalcOp::Sqrt},   {"sub", CalcOp::Sub},
    {"truncate", CalcOp::Truncate}, {"and", CalcOp::And},   {"bitshift", CalcOp::Bitshift}, {"eq", CalcOp::Eq},
    {"ge", CalcOp::Ge},           {"gt", CalcOp::Gt},       {"le", CalcOp::Le},       {"lt", CalcOp::Lt},
    {"ne", CalcOp::Ne},           {"not", CalcOp::Not},     {"or", CalcOp::Or},       {"xor", CalcOp::Xor},
    {"copy", CalcOp::Copy},       {"dup", CalcOp::Dup},     {"exch", CalcOp::Exch},   {"index", CalcOp::Index},
    {"pop", CalcOp::Pop},         {"roll", CalcOp::Roll},   {"if", CalcOp::If},       {"ifelse", CalcOp::IfElse},
}};

// A value on the stack: a number (integral or real) or a boolean.
struct CalcValue {
    // A boolean is held here as exactly 1 or 0, which lets the comparison and bit operators work
    // on this one field.
    double number = 0;
    bool isBoolean = false;
    // Operators that need whole numbers test this flag and not the value, so a real 2.0 is refused
    // where an integer 2 is accepted.
    bool isInteger = false;
};

} // namespace

// One step of a program. Only the fields that belong to its kind carry meaning: value for Value,
// op for Operator, the blocks and hasElse for Conditional. The blocks hold further nodes, which
// makes the tree.
struct PdfCalculatorProgram::Node {
    enum class Kind : std::uint8_t { Value, Operator, Conditional } kind = Kind::Value;
    CalcValue value;
    CalcOp op = CalcOp::Add;
    // A conditional's blocks: the one run when true, and (ifelse) the one run when false.
    std::vector<Node> whenTrue;
    std::vector<Node> whenFalse;
    // Separates "ifelse" with an empty second block from a plain "if", since whenFalse is empty in
    // both.
    bool hasElse = false;
};

namespace {

using CalcNode = PdfCalculatorProgram::Node;

// Keeps one read position and one node count across the recursive calls of block, so the node cap
// covers the whole program and not each block. It holds the text by reference and must not outlive
// it.
class CalcParser {
public:
    explicit CalcParser(const QByteArray &text) : text_(text) {}

    // The block that starts at the current "{", through its "}".
    bool block(std::vector<CalcNode> &out, int depth)
    {
        // The outermost block has depth 0, so a block at depth 100 is still read and one at 101
        // fails. This also bounds the recursion here and later in CalcMachine::run, which follows
        // the same nesting.
        if (depth > kPdfCalculatorMaximumNesting || !skipToChar('{'))
            return false;
        ++pos_;
        std::vector<std::vector<CalcNode>> pending;  // blocks waiting for their "if" / "ifelse"
        for (;;) {
            skipSpace();
            // The text ended before the closing brace.
            if (pos_ >= text_.size())
                return false;
            const char c = text_[pos_];
            if (c == '}') {
                ++pos_;
                // A block left waiting here had no "if" or "ifelse" after it, as in "{ true { 1 }
                // }", and fails the program.
                return pending.empty();
            }
            if (c == '{') {
                // No operator takes three blocks, so a third one in a row fails before it is read.
                if (pending.size() >= 2)
                    return false;
                pending.emplace_back();
                // The nested call fills the new entry in place. It has its own pending list, so
                // the reference to this one stays valid meanwhile.
                if (!block(pending.back(), depth + 1))
                    return false;
                continue;
            }
            const QByteArray token = word();
            // numberOf reads the first character without checking, so an empty word must stop
            // here.
            if (token.isEmpty())
                return false;
            CalcNode node;
            if (const std::optional<CalcValue> number = numberOf(token)) {
                // Once a block is waiting, only another block or the conditional operator may
                // follow. The same test guards booleans and ordinary operators below.
                if (!pending.empty())
                    return false;
                node.value = *number;
            } else if (token == "true" || token == "false") {
                if (!pending.empty())
                    return false;
                node.value = CalcValue{token == "true" ? 1.0 : 0.0, true, false};
            } else {
                const auto found = std::find_if(kCalcOpNames.begin(), kCalcOpNames.end(),
                                                [&token](const CalcOpName &n) { return token == n.name; });
                if (found == kCalcOpNames.end())
                    return false;
                if (found->op == CalcOp::If || found->op == CalcOp::IfElse) {
                    // The count must match exactly: "{1} {2} if" fails because two blocks wait,
                    // and "{1} ifelse" because only one does.
                    const std::size_t wanted = found->op == CalcOp::If ? 1 : 2;
                    if (pending.size() != wanted)
                        return false;
                    node.kind = CalcNode::Kind::Conditional;
                    // Blocks wait in reading order, so in "{1} {2} ifelse" the first runs on true
                    // and the second on false.
                    node.whenTrue = std::move(pending[0]);
                    if (wanted == 2) {
                        node.whenFalse = std::move(pending[1]);
                        node.hasElse = true;
                    }
                    pending.clear();
                } else {
                    if (!pending.empty())
                        return false;
                    node.kind = CalcNode::Kind::Operator;
                    node.op = found->op;
                }
            }
            // A conditional counts as one node on top of those inside its blocks: "true { 1 } if"
            // adds three.
            if (++nodes_ > kPdfCalculatorMaximumOperations)
                return false;
            out.push_back(std::move(node));
        }
    }

private:
    // Also skips comments, from "%" to the end of the line. The line break itself is left for the
    // next turn of the loop, which takes it as space.
    void skipSpace()
    {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '%') {
                while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r')
                    ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\0') {
                ++pos_;
            } else {
                return;
            }
        }
    }

    // Skips space and then only tests for the character. The position stays on it, and the caller
    // steps past it.
    bool skipToChar(char wanted)
    {
        skipSpace();
        return pos_ < text_.size() && text_[pos_] == wanted;
    }

    // Reads up to a space, brace or comment sign without consuming it, so "2{" gives the word "2"
    // and leaves the brace for block.
    QByteArray word()
    {
        const qsizetype start = pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '{' || c == '}' || c == '%' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' ||
                c == '\0')
                break;
            ++pos_;
        }
        return text_.mid(start, pos_ - start);
    }

    static std::optional<CalcValue> numberOf(const QByteArray &token)
    {
        const char first = token[0];
        if (!(first == '-' || first == '+' || first == '.' || (first >= '0' && first <= '9')))
            return std::nullopt;
        bool ok = false;
        // The spelling decides the type: "2" is an integer, while "2.0" and "2e0" are reals.
        const bool integral = !token.contains('.') && !token.contains('e') && !token.contains('E');
        const double value = token.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        // A whole number too large for 32 bits is kept as a real, so 3000000000 still works in
        // arithmetic but is refused by idiv or bitshift.
        return CalcValue{value, false, integral && std::fabs(value) < 2147483648.0};
    }

    // A reference, not a copy: the caller's text has to stay alive and unchanged while parsing
    // runs.
    const QByteArray &text_;
    qsizetype pos_ = 0;
    int nodes_ = 0;
};

// The evaluator for a single run. The stack and the operation count live as long as the object, so
// a second program run on it would start from what the first left behind.
class CalcMachine {
public:
    bool run(const std::vector<CalcNode> &nodes)
    {
        for (const CalcNode &node : nodes) {
            // The count is a member, so nodes run inside conditional blocks add to the same total
            // as those around them.
            if (++operations_ > kPdfCalculatorMaximumOperations)
                return false;
            switch (node.kind) {
            case CalcNode::Kind::Value:
                if (!push(node.value))
                    return false;
                break;
            case CalcNode::Kind::Conditional: {
                const std::optional<CalcValue> condition = pop();
                // The condition must be a real boolean, from a comparison or "true"/"false". A
                // number fails even when it is 1.
                if (!condition || !condition->isBoolean)
                    return false;
                if (condition->number != 0) {
                    if (!run(node.whenTrue))
                        return false;
                } else if (node.hasElse && !run(node.whenFalse)) {
                    // A false condition with a plain "if" runs nothing and succeeds.
                    return false;
                }
                break;
            }
            case CalcNode::Kind::Operator:
                if (!apply(node.op))
                    return false;
                break;
            }
        }
        return true;
    }

    // Public because PdfCalculatorProgram::run reads the results from it. Values enter through
    // push, which keeps the size cap and the finite-number rule; the last element is the top.
    std::vector<CalcValue> stack;

    // Takes the value by copy, so callers can pass an element of the stack itself even though
    // push_back may move the storage.
    bool push(CalcValue value)
    {
        if (int(stack.size()) >= kPdfCalculatorMaximumStack)
            return false;
        // The one place that catches undefined results: sqrt of -1 gives NaN and ln of 0 gives
        // minus infinity, and both fail here, so the operators need no range checks of their own.
        if (!value.isBoolean && !std::isfinite(value.number))
            return false;
        stack.push_back(value);
        return true;
    }

private:
    std::optional<CalcValue> pop()
    {
        if (stack.empty())
            return std::nullopt;
        const CalcValue value = stack.back();
        stack.pop_back();
        return value;
    }

    static CalcValue real(double v) { return CalcValue{v, false, false}; }
    static CalcValue integer(double v) { return CalcValue{v, false, true}; }
    static CalcValue boolean(bool v) { return CalcValue{v ? 1.0 : 0.0, true, false}; }

    // Applies f to the top value. With keepInteger an integer operand gives an integer result, so
    // "5 neg" can still feed idiv; without it the result is a real, as for "4 sqrt".
    bool unaryNumber(double (*f)(double), bool keepInteger)
    {
        const std::optional<CalcValue> a = pop();
        if (!a || a->isBoolean)
            return false;
        const double v = f(a->number);
        return push(keepInteger && a->isInteger ? integer(v) : real(v));
    }

    // Each operator pops its operands and pushes its result. Operands taken before a failure are
    // not put back, so after false the stack is of no further use and the run has to end.
    bool apply(CalcOp op)
    {
        switch (op) {
        case CalcOp::Abs: return unaryNumber([](double v) { return std::fabs(v); }, true);
        case CalcOp::Neg: return unaryNumber([](double v) { return -v; }, true);
        case CalcOp::Ceiling: return unaryNumber([](double v) { return std::ceil(v); }, true);
        case CalcOp::Floor: return unaryNumber([](double v) { return std::floor(v); }, true);
        // Halves go up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2. std::round would
        // give -3 for the latter.
        case CalcOp::Round: return unaryNumber([](double v) { return std::floor(v + 0.5); }, true);
        case CalcOp::Truncate: return unaryNumber([](double v) { return std::trunc(v); }, true);
        case CalcOp::Sqrt: return unaryNumber([](double v) { return std::sqrt(v); }, false);
        // Angles are in degrees, the C++ functions take radians.
        case CalcOp::Sin: return unaryNumber([](double v) { return std::sin(v * std::numbers::pi / 180); }, false);
        case CalcOp::Cos: return unaryNumber([](double v) { return std::cos(v * std::numbers::pi / 180); }, false);
        case CalcOp::Ln: return unaryNumber([](double v) { return std::log(v); }, false);
        case CalcOp::Log: return unaryNumber([](double v) { return std::log10(v); }, false);
        case CalcOp::Cvr: return unaryNumber([](double v) { return v; }, false);
        case CalcOp::Cvi: {
            const std::optional<CalcValue> a = pop();
            // Tested before truncation, so the result always fits a signed 32-bit integer.
            if (!a || a->isBoolean || std::fabs(a->number) >= 2147483648.0)
                return false;
            return push(integer(std::trunc(a->number)));
        }
        case CalcOp::Add:
        case CalcOp::Sub:
        case CalcOp::Mul:
        case CalcOp::Div:
        case CalcOp::Exp:
        case CalcOp::Atan: {
            // The right operand lies on top and is popped first: "7 2 sub" pops b = 2, then a = 7,
            // and pushes 5. The other operators with two operands follow the same order.
            const std::optional<CalcValue> b = pop();
            const std::optional<CalcValue> a = pop();
            if (!a || !b || a->isBoolean || b->isBoolean)
                return false;
            const bool ints = a->isInteger && b->isInteger;
            switch (op) {
            case CalcOp::Add: return push(ints ? integer(a->number + b->number) : real(a->number + b->number));
            case CalcOp::Sub: return push(ints ? integer(a->number - b->number) : real(a->number - b->number));
            case CalcOp::Mul: return push(ints ? integer(a->number * b->number) : real(a->number * b->number));
            // Division gives a real even for two integers: "6 3 div" is a real 2, which needs cvi
            // before idiv will take it.
            case CalcOp::Div: return b->number != 0 && push(real(a->number / b->number));
            case CalcOp::Exp: return push(real(std::pow(a->number, b->number)));
            default: {
                // The angle of a zero vector is undefined, though atan2 would return a number for
                // it.
                if (a->number == 0 && b->number == 0)
                    return false;
                double degrees = std::atan2(a->number, b->number) * 180 / std::numbers::pi;
                // atan2 answers from -180 to 180, and negative angles move up a full turn: "-1 0
                // atan" gives -90, then 270.
                if (degrees < 0)
                    degrees += 360;
                return push(real(degrees));
            }
            }
        }
        case CalcOp::Idiv:
        case CalcOp::Mod:
        case CalcOp::Bitshift: {
            const std::optional<CalcValue> b = pop();
            const std::optional<CalcValue> a = pop();
            if (!a || !b || !a->isInteger || !b->isInteger)
                return false;
            const auto x = std::int64_t(a->number);
            const auto y = std::int64_t(b->number);
            if (op == CalcOp::Bitshift) {
                // Shifting a 32-bit value by 32 or more is undefined in C++, so the answer is
                // given directly: every bit has been shifted out.
                if (y >= 32 || y <= -32)
                    return push(integer(0));
                const auto bits = std::uint32_t(std::int32_t(x));
                // Shifting unsigned bits fills with zeros from the left, also for negative
                // numbers: "-1 -28 bitshift" turns 0xFFFFFFFF into 15. A left shift may reach the
                // sign bit, so "1 31 bitshift" gives -2147483648.
                const std::uint32_t shifted = y >= 0 ? bits << y : bits >> -y;
                return push(integer(double(std::int32_t(shifted))));
            }
            if (y == 0)
                return false;
            // Both follow C++ division, which cuts towards zero: "-7 2 idiv" gives -3 and "-7 2
            // mod" gives -1.
            return push(integer(double(op == CalcOp::Idiv ? x / y : x % y)));
        }
        case CalcOp::And:
        case CalcOp::Or:
        case CalcOp::Xor: {
            const std::optional<CalcValue> b = pop();
            const std::optional<CalcValue> a = pop();
            // Both operands must be booleans or both integers; a mix such as "true 1 and" fails,
            // and so does any real.
            if (!a || !b || a->isBoolean != b->isBoolean || (!a->isBoolean && (!a->isInteger || !b->isInteger)))
                return false;
            const auto x = std::int64_t(a->number);
            const auto y = std::int64_t(b->number);
            const std::int64_t r = op == CalcOp::And ? (x & y) : op == CalcOp::Or ? (x | y) : (x ^ y);
            return push(a->isBoolean ? boolean(r != 0) : integer(double(r)));
        }
        case CalcOp::Not: {
            const std::optional<CalcValue> a = pop();
            if (!a || (!a->isBoolean && !a->isInteger))
                return false;
            // A boolean is flipped by comparison because inverting its bits would turn 1 into -2.
            // Integers do invert: "5 not" gives -6.
            return push(a->isBoolean ? boolean(a->number == 0) : integer(double(~std::int64_t(a->number))));
        }
        case CalcOp::Eq:
        case CalcOp::Ne:
        case CalcOp::Ge:
        case CalcOp::Gt:
        case CalcOp::Le:
        case CalcOp::Lt: {
            const std::optional<CalcValue> b = pop();
            const std::optional<CalcValue> a = pop();
            if (!a || !b)
                return false;
            if (op == CalcOp::Eq || op == CalcOp::Ne) {
                // Types are compared as well, so "true 1 eq" is false although both hold the
                // number 1. An integer and a real of the same value are equal.
                const bool equal = a->isBoolean == b->isBoolean && a->number == b->number;
                return push(boolean(op == CalcOp::Eq ? equal : !equal));
            }
            if (a->isBoolean || b->isBoolean)
                return false;
            const double x = a->number;
            const double y = b->number;
            return push(boolean(op == CalcOp::Ge ? x >= y : op == CalcOp::Gt ? x > y : op == CalcOp::Le ? x <= y : x < y));
        }
        case CalcOp::Dup: {
            if (stack.empty())
                return false;
            return push(stack.back());
        }
        case CalcOp::Pop: return pop().has_value();
        case CalcOp::Exch: {
            if (stack.size() < 2)
                return false;
            std::swap(stack[stack.size() - 1], stack[stack.size() - 2]);
            return true;
        }
        case CalcOp::Copy: {
            const std::optional<CalcValue> n = pop();
            // The count has already been popped, so it is checked against the values beneath it.
            if (!n || !n->isInteger || n->number < 0 || n->number > double(stack.size()))
                return false;
            const std::size_t count = std::size_t(n->number);
            const std::size_t start = stack.size() - count;
            // start is fixed before the loop because each push grows the stack. With 1 2 3 and a
            // count of 2, start is 1, and 2 and 3 are pushed to give 1 2 3 2 3.
            for (std::size_t i = 0; i < count; ++i) {
                if (!push(stack[start + i]))
                    return false;
            }
            return true;
        }
        case CalcOp::Index: {
            const std::optional<CalcValue> n = pop();
            if (!n || !n->isInteger || n->number < 0 || n->number >= double(stack.size()))
                return false;
            // Zero means the top: with 5 6 7 on the stack, "1 index" reads element 3 - 1 - 1 = 1
            // and pushes 6.
            return push(stack[stack.size() - 1 - std::size_t(n->number)]);
        }
        case CalcOp::Roll: {
            const std::optional<CalcValue> j = pop();
            const std::optional<CalcValue> n = pop();
            if (!j || !n || !j->isInteger || !n->isInteger || n->number < 0 || n->number > double(stack.size()))
                return false;
            const auto count = std::int64_t(n->number);
            // Returns before the remainder below, which would divide by zero.
            if (count == 0)
                return true;
            // Brings any shift, negative or longer than the group, into 0 to count - 1. For a
            // group of 3, -1 becomes 2 and 4 becomes 1.
            std::int64_t shift = std::int64_t(j->number) % count;
            if (shift < 0)
                shift += count;
            // A positive shift moves the top elements down: rotate right by `shift`.
            const auto first = stack.end() - count;
            // With a b c on the stack, "3 1 roll" makes c the first of the group and gives c a b;
            // "3 -1 roll" has shift 2 and gives b c a.
            std::rotate(first, stack.end() - shift, stack.end());
            return true;
        }
        // The parser makes no operator node with these two; they are listed so that the switch
        // names each CalcOp.
        case CalcOp::If:
        case CalcOp::IfElse:
            return false;
        }
        return false;
    }

    int operations_ = 0;
};

} // namespace

std::optional<PdfCalculatorProgram> PdfCalculatorProgram::parse(const QByteArray &text)
{
    // Checked before any parsing, so an oversized text costs nothing more than this test.
    if (text.size() > kPdfCalculatorMaximumProgramBytes)
        return std::nullopt;
    CalcParser parser(text);
    // Shared ownership lets copies of the program use one tree. A failed parse drops the partly
    // filled tree with this pointer.
    auto body = std::make_shared<std::vector<Node>>();
    if (!parser.block(*body, 0))
        return std::nullopt;
    PdfCalculatorProgram program;
    program.body_ = std::move(body);
    return program;
}

std::optional<std::vector<double>> PdfCalculatorProgram::run(std::span<const double> inputs, int outputs) const
{
    // A default-constructed program has no body and gives no outputs.
    if (!body_ || outputs < 0)
        return std::nullopt;
    CalcMachine machine;
    for (const double input : inputs) {
        // Inputs go in as reals, even whole ones, so a program has to apply cvi before an integer
        // operator can use them.
        if (!machine.push(CalcValue{input, false, false}))
            return std::nullopt;
    }
    if (!machine.run(*body_) || int(machine.stack.size()) < outputs)
        return std::nullopt;
    std::vector<double> result;
    result.reserve(std::size_t(outputs));
    // Takes the top values and ignores any beneath: with 1 2 3 left and two outputs asked, it
    // starts at element 1 and returns 2, 3. A boolean comes out as 1 or 0.
    for (std::size_t i = machine.stack.size() - std::size_t(outputs); i < machine.stack.size(); ++i)
        result.push_back(machine.stack[i].number);
    return result;
}

} // namespace velloran
