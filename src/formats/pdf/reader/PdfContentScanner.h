// Runs the operators of PDF content streams: PdfContentTokenizer cuts the stream into operands and
// operators, each operand goes onto the scanner's operand stack as a light value (a number, or a
// view of the stream's bytes decoded only when popped; arrays and dictionaries are parsed by qpdf),
// and each operator calls the function registered under its name, which pops the operands it
// needs (last first). The stack is emptied
// after every operator, so an operator without a function, or one that takes fewer operands than
// were given, leaves nothing behind. An inline image (BI, its entries, ID, its data, EI) is read
// whole into an image stream of the stream's document (PdfInlineImage.h), which is handed as the
// one operand of the operator kInlineImageOperator ("EI"); one whose entries do not read, or whose
// data has no "EI" after it, is passed over with a warning (the latter ends the content).
//
// An operator may scan a further stream (a form, a tiling pattern's cell) at once through the same
// scanner; that nested scan has its own operand stack. A stream already being scanned further out
// is never scanned again, and nesting stops at kMaxNesting streams, so a file whose streams use
// themselves ends. A damaged stream ends its own scan (what it did so far stays); a spent decode
// budget stops every scan, with "Drawing Too Large to Open".
//
// The operators of all scans, nested ones included, are charged to one operator budget: each
// costs one, and one more for each byte of its string operands (a text showing costs its
// glyphs), and each scan of a stream costs kStreamScanCost, about what starting one takes beside
// one operator; so does each inline image, beside the bytes of its data. A form drawn many times is charged each time, so that forms that fan out stop. Every
// kBudgetCheckInterval operators the budget check, when set, is asked too (what the caller
// bounds itself: what was built, the time taken). Either spent stops every scan, with "Drawing
// Too Large to Open".
#pragma once

#include "formats/pdf/reader/PdfContentTokenizer.h"
#include "formats/pdf/reader/PdfObject.h"

#include "foundation/CLVError.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velloran {


class PdfContentScanner {
public:
    using Operator = std::function<void(PdfContentScanner &)>;
    static constexpr int kMaxNesting = 32;
    // The operator that gets an inline image, as an image stream operand.
    static constexpr char kInlineImageOperator[] = "EI";

    enum class ScanResult {
        Scanned,  // the stream ran to its end (or to the damage that ended it)
        Refused,  // already being scanned, nested too deep, or not a stream
        Stopped,  // the scan was stopped: error() tells why when it was an error
    };

    PdfContentScanner();
    PdfContentScanner(const PdfContentScanner &) = delete;
    PdfContentScanner &operator=(const PdfContentScanner &) = delete;

    void setOperator(const QByteArray &name, Operator function);

    static constexpr std::int64_t kBudgetCheckInterval = 1024;
    static constexpr std::int64_t kStreamScanCost = 100;
    // The cost every scan of this scanner may run to in all; below 0 (the default) no budget.
    void setOperatorBudget(std::int64_t cost) { m_operatorBudget = cost; }
    // What the operators have cost so far.
    [[nodiscard]] std::int64_t operatorCost() const { return m_operatorCost; }
    // Asked every kBudgetCheckInterval operators; false stops the scan as too large.
    void setBudgetCheck(std::function<bool()> withinBudget) { m_budgetCheck = std::move(withinBudget); }

    // Scans a content stream, or an array of streams read as one stream (a page's contents).
    ScanResult scan(const PdfObject &contents);
    // Scans content given as decoded bytes (no stream object, so no nesting check of its own).
    ScanResult scanBytes(const QByteArray &content);

    // While an operator runs: its name and operands. Pops take the last operand; a pop of another
    // type, or of an empty stack, gives none and takes nothing.
    [[nodiscard]] const QByteArray &currentOperator() const { return m_operator; }
    [[nodiscard]] int operandCount() const;
    [[nodiscard]] std::optional<double> popNumber();
    [[nodiscard]] std::optional<std::int64_t> popInteger();  // an integer operand only
    [[nodiscard]] std::optional<QByteArray> popName();
    [[nodiscard]] std::optional<QByteArray> popString();
    [[nodiscard]] std::optional<PdfObject> popArray();
    [[nodiscard]] std::optional<PdfObject> popDictionary();
    [[nodiscard]] PdfObject popObject();  // any type; null when empty

    // Ends every scan in progress, outermost too; with an error, error() keeps it.
    void stop(const CLVError &error = {});
    [[nodiscard]] bool stopped() const { return m_stopped; }
    [[nodiscard]] const CLVError &error() const { return m_error; }
    // How many streams are being scanned (0 outside any scan).
    [[nodiscard]] int depth() const { return int(m_chain.size()); }

    ~PdfContentScanner();

    // Puts an object on the operand stack of the scan in progress.
    void pushOperand(const PdfObject &operand);

private:
    // One operand: its kind and number, or its text in the stream being scanned (alive for the
    // whole scan), or an object (arrays, dictionaries, operands pushed back).
    struct Operand {
        PdfObject::Type type = PdfObject::Type::Null;
        enum class Text : std::uint8_t { None, Name, Literal, Hex } text = Text::None;
        bool validNumber = true;
        bool boolean = false;
        std::int64_t integer = 0;
        double number = 0;
        QByteArrayView bytes;
        PdfObject object;
    };
    struct Frame {
        std::vector<Operand> operands;
        std::shared_ptr<PdfReaderDocument> core;  // arrays and dictionaries are parsed into it
    };
    struct OperatorEntry {
        QByteArray name;
        Operator function;
    };

    ScanResult scanDecoded(const PdfObject &source, const QByteArray &content);
    void runOperator(QByteArrayView name);
    // After "BI": reads the inline image and runs its operator; false when the content ended.
    bool scanInlineImage(PdfContentTokenizer &tokenizer);
    [[nodiscard]] const OperatorEntry *operatorNamed(QByteArrayView name) const;
    [[nodiscard]] static std::optional<std::uint64_t> shortKey(QByteArrayView name);
    [[nodiscard]] PdfObject objectOf(const Operand &operand);
    [[nodiscard]] Operand *top();
    void pushToken(const PdfContentToken &token);
    // Charges the operator about to run to the budget; false when that stopped the scan.
    bool chargeOperator(std::int64_t cost = 1);

    std::unordered_map<std::uint64_t, OperatorEntry> m_shortOperators;  // names of up to 8 bytes
    QHash<QByteArray, OperatorEntry> m_longOperators;
    std::vector<Frame> m_frames;  // one per scan in progress
    QList<std::int64_t> m_chain;        // the streams being scanned, outermost first
    QByteArray m_operator;
    bool m_stopped = false;
    CLVError m_error;
    std::int64_t m_operatorBudget = -1;
    std::int64_t m_operatorCost = 0;
    std::int64_t m_operandCost = 0;  // string bytes of the operands waiting for their operator
    std::int64_t m_operatorsRun = 0;
    std::function<bool()> m_budgetCheck;
};

} // namespace velloran
