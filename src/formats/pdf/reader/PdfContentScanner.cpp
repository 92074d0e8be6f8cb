/*
 * Runs PDF content: tokens are read, operands stacked, and the function set for each operator is
 * called and takes its operands back with the pop methods. scan and scanBytes both lead to
 * scanDecoded, which gives each content its own frame of operands, so a function may start a
 * nested scan without disturbing the outer stack. m_chain bounds the nesting and catches a stream
 * that is already being scanned. The cost counters, the stopped flag and the first error are
 * shared by all levels. A function has to be set before its operator is met, or the operator is
 * passed over.
 */
#include "formats/pdf/reader/PdfContentScanner.h"

#include "formats/pdf/reader/PdfDocument.h"
#include "formats/pdf/reader/PdfInlineImage.h"

#include "foundation/ErrorCatalogue.h"

#include <cstring>

namespace velloran {

namespace {

// Far more operands than any operator takes: past this the oldest are dropped, so that a stream of
// operands without operators keeps a bounded stack.
constexpr std::size_t kMaxOperands = 4096;

// A document of the scanner's own for the operands of content given as bytes; null without the
// reader module, when such operands read as null.
std::shared_ptr<PdfReaderDocument> scannerDocument()
{
    PdfReaderLibrary *library = pdfReaderLibrary();
    return library ? library->empty() : nullptr;
}

} // namespace

PdfContentScanner::PdfContentScanner() = default;
PdfContentScanner::~PdfContentScanner() = default;

// Packs one to eight bytes into an integer, the unused bytes zero, so a short operator is looked
// up without building a byte array. The byte order is the machine's, which is enough as storing
// and looking up both make their keys here.
std::optional<std::uint64_t> PdfContentScanner::shortKey(QByteArrayView name)
{
    if (name.isEmpty() || name.size() > 8)
        return std::nullopt;
    std::uint64_t key = 0;
    std::memcpy(&key, name.data(), std::size_t(name.size()));
    return key;
}

// A later function for the same name replaces the earlier one. The choice of table has to follow
// the same shortKey test as in operatorNamed, or the name would not be found.
void PdfContentScanner::setOperator(const QByteArray &name, Operator function)
{
    OperatorEntry entry{name, std::move(function)};
    if (const auto key = shortKey(name))
        m_shortOperators.insert_or_assign(*key, std::move(entry));
    else
        m_longOperators.insert(name, std::move(entry));
}

const PdfContentScanner::OperatorEntry *PdfContentScanner::operatorNamed(QByteArrayView name) const
{
    if (const auto key = shortKey(name)) {
        const auto it = m_shortOperators.find(*key);
        return it == m_shortOperators.end() ? nullptr : &it->second;
    }
    // Spares an unknown long keyword the copy that the lookup below makes of it.
    if (m_longOperators.isEmpty())
        return nullptr;
    const auto it = m_longOperators.constFind(name.toByteArray());
    return it == m_longOperators.constEnd() ? nullptr : &*it;
}

// Refused means that nothing was run. Array elements that aren't streams are passed over, so an
// array without any stream is scanned as empty content instead of being refused.
PdfContentScanner::ScanResult PdfContentScanner::scan(const PdfObject &contents)
{
    if (m_stopped)
        return ScanResult::Stopped;
    if (!contents.data())
        return ScanResult::Refused;
    QList<PdfObject> streams;
    if (contents.isStream())
        streams.append(contents);
    else if (contents.isArray()) {
        for (const PdfObject &part : contents.elements()) {
            if (part.isStream())
                streams.append(part);
        }
    } else
        return ScanResult::Refused;
    if (int(m_chain.size()) >= kMaxNesting)
        return ScanResult::Refused;
    // Comes before any decoding, so a stream that reaches itself through its own operators is
    // refused without spending the decoding budget again.
    for (const PdfObject &s : streams) {
        const auto key = s.objectKey();
        if (key && m_chain.contains(*key))
            return ScanResult::Refused;
    }

    // The parts of a page's contents are one stream cut anywhere: join them with a space between.
    QByteArray content;
    for (const PdfObject &s : streams) {
        PdfStreamData data = s.streamData();
        if (data.status == PdfStreamDataStatus::BudgetSpent) {
            CLVError error;
            setDrawingTooLargeError(&error, contents.data()->document()->decoded);
            stop(error);
            return ScanResult::Stopped;
        }
        if (data.status != PdfStreamDataStatus::Decoded)
            continue;  // a damaged part is left out; the others still draw
        if (content.isEmpty())
            content = std::move(data.bytes);
        else {
            // Without a separator, a part ending in "q" and one starting with "Q" would read as
            // "qQ". The line feed also ends a comment left open at the end of a part.
            content.append('\n');
            content.append(data.bytes);
        }
    }
    // A lone stream is passed as itself even when it came in an array, so that its own key enters
    // m_chain.
    return scanDecoded(streams.size() == 1 ? streams.first() : contents, content);
}

// The frame starts without a document; scannerDocument() supplies one at the first operand that
// has to become an object.
PdfContentScanner::ScanResult PdfContentScanner::scanBytes(const QByteArray &content)
{
    if (m_stopped)
        return ScanResult::Stopped;
    if (int(m_chain.size()) >= kMaxNesting)
        return ScanResult::Refused;
    return scanDecoded(PdfObject(), content);
}

PdfContentScanner::ScanResult PdfContentScanner::scanDecoded(const PdfObject &source, const QByteArray &content)
{
    const auto key = source.objectKey();
    // Content without an object key enters as −1, so it still counts towards kMaxNesting.
    m_chain.append(key.value_or(-1));
    m_frames.emplace_back();
    if (source.data())
        m_frames.back().core = source.data()->document();
    // A nested scan puts its own operators in m_operator; restoring it gives the calling function
    // its own name back.
    const QByteArray savedOperator = m_operator;

    PdfContentTokenizer tokenizer{QByteArrayView(content)};
    // Empty content is charged too. When the charge fails the loop is skipped, but the clean-up at
    // the end still runs.
    const bool charged = chargeOperator(kStreamScanCost);
    while (charged) {
        const PdfContentToken token = tokenizer.next();
        if (token.kind == PdfContentToken::Kind::End)
            break;
        if (token.kind == PdfContentToken::Kind::Bad) {
            // Damage in the stream: passed over, or, when nothing after it can be read, the end.
            if (m_frames.back().core)
                m_frames.back().core->warn(QStringLiteral("content stream: unreadable \"%1\"")
                                               .arg(QString::fromLatin1(token.text.first(qMin<qsizetype>(token.text.size(), 40)))));
            if (token.ended)
                break;
            continue;
        }
        if (token.kind != PdfContentToken::Kind::Keyword) {
            // String bytes wait here for the next operator's charge: a string of 10,000 bytes
            // makes that operator cost 10,000 more.
            if (token.kind == PdfContentToken::Kind::Literal || token.kind == PdfContentToken::Kind::Hex)
                m_operandCost += token.text.size();
            pushToken(token);
            continue;
        }
        // Charged before it runs, so the operator that goes over the budget isn't run.
        if (!chargeOperator())
            break;
        // Raw image data follows the entries of "BI" and can't be read as tokens, so this operator
        // needs the tokenizer itself.
        if (token.text == "BI") {
            if (!scanInlineImage(tokenizer))
                break;
        } else {
            runOperator(token.text);
        }
        if (!m_stopped) {
            // Fetched again after the operator, which may have pushed and popped frames in a
            // nested scan.
            const std::shared_ptr<PdfReaderDocument> &core = m_frames.back().core;
            if (core && core->budgetSpent) {
                // An image or nested stream spent the budget: nothing more is read.
                CLVError error;
                setDrawingTooLargeError(&error, core->decoded);
                stop(error);
            }
        }
        if (m_stopped)
            break;
    }

    // Every way out of the loop comes through here. Returning earlier would leave an entry in
    // m_frames and m_chain, and later scans would be refused as too deep.
    if (m_frames.back().core)
        m_frames.back().core->collectWarnings();
    m_operator = savedOperator;
    m_frames.pop_back();
    m_chain.removeLast();
    return m_stopped ? ScanResult::Stopped : ScanResult::Scanned;
}

// False ends the scan of the content around the image; true lets it go on with the next token.
bool PdfContentScanner::scanInlineImage(PdfContentTokenizer &tokenizer)
{
    Frame &frame = m_frames.back();
    frame.operands.clear();  // "BI" takes none
    const auto warn = [&](const QString &text) {
        if (frame.core)
            frame.core->warn(QStringLiteral("inline image: ") + text);
    };
    const PdfInlineImageHeader header = readPdfInlineImageHeader(tokenizer);
    switch (header.status) {
    case PdfInlineImageHeader::Status::Ended:
        warn(QStringLiteral("the content ends before its data"));
        return false;
    case PdfInlineImageHeader::Status::Stray:
        warn(QStringLiteral("no \"ID\" after its entries"));
        return true;  // the operator that came instead runs next
    // Broken entries still lead on to the data, which has to be passed over or its bytes would run
    // as operators.
    case PdfInlineImageHeader::Status::Broken:
    case PdfInlineImageHeader::Status::Read:
        break;
    }
    if (!frame.core)
        frame.core = scannerDocument();
    PdfObject dictionary;
    if (header.status == PdfInlineImageHeader::Status::Read && frame.core)
        dictionary = PdfObject(frame.core->parseObject(QByteArrayView(header.dictionaryText)));
    const std::optional<QByteArrayView> data =
        tokenizer.inlineImageData(dictionary.isDictionary() ? qsizetype(pdfInlineImageDataLength(dictionary)) : -1);
    if (!data) {
        warn(QStringLiteral("no \"EI\" after its data"));
        return false;
    }
    // The data is charged as the bytes of a string operand are, and the image as a stream
    // scanned: each is an object of the document until the conversion ends.
    m_operandCost += data->size() + kStreamScanCost;
    // The cost added above stands even when the entries don't read. It is charged with the next
    // operator, as runOperator charges nothing.
    if (!dictionary.isDictionary()) {
        warn(QStringLiteral("its entries do not read"));
        return true;
    }
    // A dictionary can only have come from frame.core's parser, so frame.core isn't null here.
    const PdfObject stream(frame.core->newStream(dictionary.data(), data->toByteArray()));
    if (!stream.isStream())
        return true;
    // The image becomes the one operand of kInlineImageOperator. frame must not be used after the
    // call, since the function may start scans that add frames.
    pushOperand(stream);
    runOperator(kInlineImageOperator);
    return true;
}

// The total runs on through nested and later scans, so many small streams meet the same limit as
// one large one. Clearing m_operandCost charges each string once.
bool PdfContentScanner::chargeOperator(std::int64_t cost)
{
    m_operatorCost += cost + m_operandCost;
    m_operandCost = 0;
    // A negative budget sets no cost limit, but m_budgetCheck is still asked, once in
    // kBudgetCheckInterval charges.
    bool within = m_operatorBudget < 0 || m_operatorCost <= m_operatorBudget;
    if (within && m_budgetCheck && ++m_operatorsRun % kBudgetCheckInterval == 0)
        within = m_budgetCheck();
    if (within)
        return true;
    CLVError error;
    const std::shared_ptr<PdfReaderDocument> &core = m_frames.back().core;
    setDrawingTooLargeError(&error, core ? core->decoded : 0);
    stop(error);
    return false;
}

void PdfContentScanner::pushToken(const PdfContentToken &token)
{
    std::vector<Operand> &operands = m_frames.back().operands;
    // At 4,096 operands the oldest 2,048 go, and the new one makes 2,049. Dropping them singly
    // would shift the whole stack for each further token.
    if (operands.size() >= kMaxOperands)
        operands.erase(operands.begin(), operands.begin() + std::ptrdiff_t(kMaxOperands / 2));
    Operand &o = operands.emplace_back();
    switch (token.kind) {
    case PdfContentToken::Kind::Integer:
        o.type = PdfObject::Type::Integer;
        o.integer = token.integer;
        o.number = token.number;
        break;
    case PdfContentToken::Kind::Real:
        o.type = PdfObject::Type::Real;
        o.number = token.number;
        o.validNumber = token.validNumber;
        break;
    // Names and strings keep their undecoded bytes until popped, so operands that no function
    // takes cost no decoding.
    case PdfContentToken::Kind::Name:
        o.type = PdfObject::Type::Name;
        o.text = Operand::Text::Name;
        o.bytes = token.text;
        break;
    case PdfContentToken::Kind::Literal:
    case PdfContentToken::Kind::Hex:
        o.type = PdfObject::Type::String;
        o.text = token.kind == PdfContentToken::Kind::Hex ? Operand::Text::Hex : Operand::Text::Literal;
        o.bytes = token.text;
        break;
    case PdfContentToken::Kind::Boolean:
        o.type = PdfObject::Type::Boolean;
        o.boolean = token.boolean;
        break;
    case PdfContentToken::Kind::Compound: {
        // Arrays and dictionaries are few (text arrays, dashes, marked-content properties): qpdf
        // parses them into the document the stream belongs to.
        Frame &frame = m_frames.back();
        if (!frame.core)
            frame.core = scannerDocument();
        if (frame.core) {
            // The type comes from the parsed object, which is how popArray and popDictionary
            // recognise it.
            o.object = PdfObject(frame.core->parseObject(token.text));
            o.type = o.object.type();
        }
        break;
    }
    default:
        break;  // null
    }
}

// Makes a document object from a raw operand. The typed pops read the operand directly and so add
// nothing to the document.
PdfObject PdfContentScanner::objectOf(const Operand &o)
{
    if (o.object.data() || o.type == PdfObject::Type::Null)
        return o.object;
    Frame &frame = m_frames.back();
    if (!frame.core)
        frame.core = scannerDocument();
    if (!frame.core)
        return {};
    PdfReaderDocument &document = *frame.core;
    switch (o.type) {
    case PdfObject::Type::Integer:
        return PdfObject(document.newInteger(o.integer));
    case PdfObject::Type::Real:
        // A real that didn't read as a number becomes a null object.
        return o.validNumber ? PdfObject(document.newReal(o.number)) : PdfObject();
    case PdfObject::Type::Boolean:
        return PdfObject(document.newBoolean(o.boolean));
    case PdfObject::Type::Name:
        return PdfObject(document.newName(PdfContentTokenizer::decodeName(o.bytes)));
    case PdfObject::Type::String:
        return PdfObject(document.newString(o.text == Operand::Text::Hex ? PdfContentTokenizer::decodeHex(o.bytes)
                                                                         : PdfContentTokenizer::decodeLiteral(o.bytes)));
    default:
        break;
    }
    return {};
}

// The pointer holds only until the next push or pop, so a pop takes its value before calling
// pop_back.
PdfContentScanner::Operand *PdfContentScanner::top()
{
    if (m_frames.empty() || m_frames.back().operands.empty())
        return nullptr;
    return &m_frames.back().operands.back();
}

int PdfContentScanner::operandCount() const
{
    return m_frames.empty() ? 0 : int(m_frames.back().operands.size());
}

// The pops look at the object before the raw fields, so those can stay unset. Outside a scan there
// is no frame and the operand is dropped.
void PdfContentScanner::pushOperand(const PdfObject &operand)
{
    if (m_frames.empty())
        return;
    Operand o;
    o.object = operand;
    o.type = operand.type();
    m_frames.back().operands.push_back(std::move(o));
}

// The operands are cleared even when the name is unknown or the function left some behind;
// otherwise the next operator would take them as its own.
void PdfContentScanner::runOperator(QByteArrayView name)
{
    if (m_frames.empty())
        return;
    if (const OperatorEntry *entry = operatorNamed(name); entry && entry->function) {
        m_operator = entry->name;  // shared, not copied
        entry->function(*this);
    }
    if (!m_frames.empty())
        m_frames.back().operands.clear();
}

// The last operand comes first: "10 20 m" gives 20, then 10. An empty stack and a null operand
// both give a null object; operandCount tells them apart.
PdfObject PdfContentScanner::popObject()
{
    Operand *o = top();
    if (!o)
        return {};
    PdfObject object = objectOf(*o);
    m_frames.back().operands.pop_back();
    return object;
}

// Takes integers and reals. Anything else stays on the stack, so a function can go on to try
// another type.
std::optional<double> PdfContentScanner::popNumber()
{
    Operand *o = top();
    if (!o)
        return std::nullopt;
    std::optional<double> v;
    if (o->object.data())
        v = o->object.number();
    else if ((o->type == PdfObject::Type::Integer || o->type == PdfObject::Type::Real) && o->validNumber)
        v = o->number;
    if (v)
        m_frames.back().operands.pop_back();
    return v;
}

// A real isn't taken even when it is whole: 3.0 gives none and stays for popNumber.
std::optional<std::int64_t> PdfContentScanner::popInteger()
{
    Operand *o = top();
    if (!o || o->type != PdfObject::Type::Integer)
        return std::nullopt;
    const std::int64_t v = o->object.data() ? std::int64_t(o->object.number().value_or(0)) : o->integer;
    m_frames.back().operands.pop_back();
    return v;
}

// Once the type is Name the operand is removed, even if its object gives no name.
std::optional<QByteArray> PdfContentScanner::popName()
{
    Operand *o = top();
    if (!o || o->type != PdfObject::Type::Name)
        return std::nullopt;
    std::optional<QByteArray> v = o->object.data() ? o->object.name() : PdfContentTokenizer::decodeName(o->bytes);
    m_frames.back().operands.pop_back();
    return v;
}

// The mark set by pushToken chooses between the hexadecimal and the literal decoding; a string
// pushed as an object needs neither.
std::optional<QByteArray> PdfContentScanner::popString()
{
    Operand *o = top();
    if (!o || o->type != PdfObject::Type::String)
        return std::nullopt;
    std::optional<QByteArray> v;
    if (o->object.data())
        v = o->object.string();
    else
        v = o->text == Operand::Text::Hex ? PdfContentTokenizer::decodeHex(o->bytes) : PdfContentTokenizer::decodeLiteral(o->bytes);
    m_frames.back().operands.pop_back();
    return v;
}

// An array is held as an object, with no raw bytes to decode. It is moved out first because
// pop_back destroys the operand.
std::optional<PdfObject> PdfContentScanner::popArray()
{
    Operand *o = top();
    if (!o || o->type != PdfObject::Type::Array)
        return std::nullopt;
    PdfObject v = std::move(o->object);
    m_frames.back().operands.pop_back();
    return v;
}

// An operand of another type stays, so a function that accepts a dictionary or a name can try this
// first and popName next.
std::optional<PdfObject> PdfContentScanner::popDictionary()
{
    Operand *o = top();
    if (!o || o->type != PdfObject::Type::Dictionary)
        return std::nullopt;
    PdfObject v = std::move(o->object);
    m_frames.back().operands.pop_back();
    return v;
}

// Only sets the flag: the running function finishes, then each scanDecoded leaves its loop from
// the inside out. The first error that isn't null is kept, so one that follows from it can't
// replace it.
void PdfContentScanner::stop(const CLVError &error)
{
    m_stopped = true;
    if (m_error.isNull() && !error.isNull())
        m_error = error;
}

} // namespace velloran
