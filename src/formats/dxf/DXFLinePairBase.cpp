/*
 * Turns a stretch of a flat pair list into one record and looks its group codes up for the typed
 * loaders. A read record holds its type pair apart from pairs_, so the export passes handle it
 * first and the searches do not meet it. The loaders scan pairs_ from the start on each call and
 * clear informationFound_ for a missing required code, so a subclass can load several fields and
 * check once. The record owns no pair: the arena, or the store after keepCompactly, must outlive
 * its use of them.
 */
#include "formats/dxf/DXFLinePairBase.h"

#include "formats/dxf/DXFOutputBuffer.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/DXFRecordStore.h"

namespace velloran {

DXFLinePairBase::DXFLinePairBase(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : arena_(&arena), autoCADVersion_(10)
{
    std::size_t i = *index;
    // A pair that is not text, or an index at the end, starts no record: nothing is taken and
    // *index stays put, so a caller looping over records must check that it moved.
    if (i < pairs.size() && pairs[i]->isStringPair()) {
        typePair_ = pairs[i];
        ++i;
        // The record's pairs run to the next separator: counted first, so that the list takes
        // exactly their room (a drawing holds hundreds of thousands of these lists).
        std::size_t end = i;
        while (end < pairs.size() && !pairs[end]->isFileSeparator())
            ++end;
        pairs_.reserve(end - i);
        while (i < pairs.size()) {
            const DXFLinePair *pair = pairs[i];
            if (pair->isFileSeparator())
                break;
            // A later handle pair replaces an earlier one as handle_; both stay in pairs_ and are
            // written back in their places.
            if (pair->isHandlePair())
                handle_ = pair;
            pairs_.push_back(pair);
            ++i;
        }
    }
    *index = i;
    // True until a loader misses a required code, even for a record that took no pair.
    informationFound_ = true;
}

DXFLinePairBase::DXFLinePairBase(DXFPairArena &arena, const std::optional<QString> &handleString)
    : arena_(&arena)
{
    // The handle pair is made but not put in pairs_, so the export passes leave it out until the
    // subclass appends it.
    handle_ = arena.add(handleString ? DXFLinePair::handle(5, *handleString) : DXFLinePair::newHandle(5));
}

DXFLinePairBase::~DXFLinePairBase() = default;

void DXFLinePairBase::keepCompactly(DXFRecordStore &store)
{
    if (typePair_)
        typePair_ = store.sharedPair(*typePair_);
    if (handle_)
        handle_ = store.keptPair(*handle_);
    // Swapping with an empty list gives the memory back, which clear() would keep; the loaders
    // find no code from here on.
    DXFPairList().swap(pairs_);
    keptCompactly_ = true;
}

const QString &DXFLinePairBase::nameEntity() const
{
    static const QString none;
    return typePair_ ? typePair_->stringLinePair() : none;
}

void DXFLinePairBase::addExportLength(std::uint64_t *length) const
{
    if (typePair_)
        *length += typePair_->lengthLinePair();
    addLinePairsExportLength(pairs_, length);
}

void DXFLinePairBase::exportRecord(DXFOutputBuffer &buffer) const
{
    if (typePair_)
        typePair_->exportTo(buffer);
    exportLinePairs(pairs_, buffer);
}

const DXFLinePair *DXFLinePairBase::appendNewPair(DXFLinePair pair)
{
    const DXFLinePair *made = arena_->add(std::move(pair));
    pairs_.push_back(made);
    return made;
}

const DXFLinePair *DXFLinePairBase::firstPairWithCode(std::int32_t code) const
{
    for (const DXFLinePair *pair : pairs_) {
        if (pair->codeLinePair() == code)
            return pair;
    }
    return nullptr;
}

bool DXFLinePairBase::absent(bool required)
{
    if (required)
        informationFound_ = false;
    return false;
}

bool DXFLinePairBase::loadString(QString *value, std::int32_t code, bool required)
{
    const DXFLinePair *pair = firstPairWithCode(code);
    if (!pair || !pair->isStringPair())
        return absent(required);
    *value = pair->stringLinePair();
    return true;
}

bool DXFLinePairBase::loadValue(double *value, std::int32_t code, bool required)
{
    const DXFLinePair *pair = firstPairWithCode(code);
    if (!pair || !pair->isFloatPair())
        return absent(required);
    *value = pair->floatLinePair();
    return true;
}

bool DXFLinePairBase::loadInteger(std::int64_t *value, std::int32_t code, bool required)
{
    const DXFLinePair *pair = firstPairWithCode(code);
    if (!pair || !pair->isIntegerPair())
        return absent(required);
    *value = pair->integerLinePair();
    return true;
}

bool DXFLinePairBase::loadFlag(bool *value, int flagBit, std::int32_t code, bool required)
{
    std::int64_t integer = 0;
    if (!loadInteger(&integer, code, required))
        return false;
    // The remainder keeps the shift below 64, from where on it would be undefined: flagBit 66
    // reads bit 2, which is set in the integer 5 (binary 101).
    const unsigned bit = unsigned(flagBit) % 64u;
    *value = ((std::uint64_t(integer) >> bit) & 1u) != 0;
    return true;
}

bool DXFLinePairBase::loadArray(std::vector<DXFArrayValue> *values, std::int32_t code, bool required)
{
    bool appended = false;
    for (const DXFLinePair *pair : pairs_) {
        if (pair->codeLinePair() != code)
            continue;
        if (pair->isIntegerPair())
            values->emplace_back(pair->integerLinePair());
        else if (pair->isFloatPair())
            values->emplace_back(pair->floatLinePair());
        else
            values->emplace_back(pair->stringLinePair());
        appended = true;
    }
    if (!appended)
        return absent(required);
    return true;
}

// With code 40 and defer code 41, pairs of the codes 41, 40, 40 load the second pair, 40, 40 load
// the last, and 40, 41, 40 load nothing. Unlike the other loaders it sets informationFound_ both
// ways, so its result replaces what earlier loaders left there.
bool DXFLinePairBase::loadValueDeferred(double *value, std::int32_t code, std::int32_t deferCode)
{
    informationFound_ = false;
    // The first defer pair, and the pair of the code that counts: the first one after the defer
    // pair, else the last one when there is no defer pair.
    std::optional<std::size_t> deferAt;
    std::optional<std::size_t> codeAt;
    std::optional<std::size_t> firstCodeAt;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        const std::int32_t pairCode = pairs_[i]->codeLinePair();
        if (pairCode == deferCode) {
            if (!deferAt)
                deferAt = i;
            if (codeAt)
                break;
        } else if (pairCode == code) {
            if (!firstCodeAt)
                firstCodeAt = i;
            codeAt = i;
            if (deferAt)
                break;
        }
    }
    if (!codeAt)
        return false;
    if (deferAt && *firstCodeAt < *deferAt)
        return false;
    // A pair of another class still counts here: its text is read as a real, giving 0 when it
    // holds no number.
    const DXFLinePair *pair = pairs_[*codeAt];
    *value = pair->isFloatPair() ? pair->floatLinePair() : dxfRealFromText(pair->stringLinePair().toLatin1());
    informationFound_ = true;
    return true;
}

std::int64_t DXFLinePairBase::checkForData(std::int32_t code, const QString &name, bool required)
{
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        const DXFLinePair *pair = pairs_[i];
        if (pair->codeLinePair() != code || pair->stringLinePair().compare(QLatin1StringView("ACAD"), Qt::CaseInsensitive) != 0)
            continue;
        if (i + 1 >= pairs_.size())
            break;
        const DXFLinePair *next = pairs_[i + 1];
        // With "ACAD" at index 3 and the name at 4 the answer is 5, which equals the list's size
        // when nothing follows the name, so test it before indexing.
        if (next->codeLinePair() == 1000 && next->stringLinePair().compare(name, Qt::CaseInsensitive) == 0)
            return std::int64_t(i + 2);
        ++i; // the pair after a lone "ACAD" is passed over
    }
    if (required)
        informationFound_ = false;
    return kDXFNotFound;
}

} // namespace velloran
