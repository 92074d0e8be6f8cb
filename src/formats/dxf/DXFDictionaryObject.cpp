/*
 * Reads a dictionary's pairs into two parallel lists and a few kept values, and can turn them back
 * into pairs for export. The constructor does the reading in one pass. A rebuild runs
 * clearDictionary, then registerToDictionary for each object to list, then
 * buildDictionaryLinePairs, which appends to the pair list and so needs it emptied first.
 */
#include "formats/dxf/DXFDictionaryObject.h"

#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/DXFReactors.h"

namespace velloran {

namespace {

// The flags are integers written as text in some files and as integer pairs in others.
std::int64_t flagFromText(const QString &text)
{
    return dxfIntegerFromText(text.toLatin1());
}

// The pair must not be null; callers test for a following pair first.
bool isEntryPair(const DXFLinePair *pair, std::int32_t code)
{
    return pair->codeLinePair() == code && !pair->stringLinePair().isEmpty();
}

} // namespace

DXFDictionaryObject::DXFDictionaryObject(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFObject(pairs, index, arena)
{
    const DXFPairList &own = linePairsObject();
    for (std::size_t i = 0; i < own.size(); ++i) {
        const DXFLinePair *pair = own[i];
        const DXFLinePair *next = i + 1 < own.size() ? own[i + 1] : nullptr;
        switch (pair->codeLinePair()) {
        case 3:
            // A name counts only when a filled 350 follows directly; otherwise it is dropped, so
            // the lists stay equally long. Taking both pairs at once keeps 3 A, 350 1F, 3 B, 350
            // 20 as A with 1F and B with 20, since the 350 case never sees 1F and cannot pair it
            // with B.
            if (next && isEntryPair(next, 350)) {
                entryNames_.append(pair->stringLinePair());
                entryHandles_.append(next->stringLinePair());
                ++i;
            }
            break;
        case 350:
            if (pair->stringLinePair().isEmpty())
                break;
            entryHandles_.append(pair->stringLinePair());
            if (next && isEntryPair(next, 3)) {
                entryNames_.append(next->stringLinePair());
                ++i;
            } else {
                // The empty name holds the place, so that index i means the same entry in both
                // lists.
                entryNames_.append(QString());
            }
            break;
        case 280:
            if (!pair->stringLinePair().isEmpty()) {
                hardOwner_ = flagFromText(pair->stringLinePair());
                // Presence is kept apart from the value, so a flag of 0 is still written on export
                // and an absent one is not.
                haveHardOwner_ = true;
            }
            break;
        case 281:
            if (!pair->stringLinePair().isEmpty()) {
                duplicateRecord_ = flagFromText(pair->stringLinePair());
                haveDuplicateRecord_ = true;
            }
            break;
        case 330:
            // The last 330 met by this walk wins. The pointer is kept, not a copy, and the rebuild
            // puts the same pair back in the list.
            owner_ = pair;
            break;
        case 102: {
            // Only the reactor group is read as one; an extension-dictionary group
            // ("{ACAD_XDICTIONARY" … "}") would otherwise send the reactor reader on to the end of
            // the object and lose the entries after it.
            if (pair->stringLinePair() != QLatin1String("{ACAD_REACTORS"))
                break;
            // The reader moves its own index; if it stops at 9, i becomes 8 and the loop's
            // increment resumes at 9.
            std::size_t at = i;
            reactors_ = std::make_unique<DXFReactors>(own, &at);
            // The walk goes on after the group's "}".
            i = at == 0 ? 0 : at - 1;
            break;
        }
        default:
            break;
        }
    }
}

// Defined here because destroying the unique_ptr needs the full DXFReactors type, which the header
// only declares.
DXFDictionaryObject::~DXFDictionaryObject() = default;

void DXFDictionaryObject::clearDictionary()
{
    mutableLinePairs().clear();
    entryNames_.clear();
    entryHandles_.clear();
}

void DXFDictionaryObject::registerToDictionary(const DXFObject &object)
{
    const DXFLinePair *handle = object.handleForDXFObject();
    if (!handle || !handle->handleValid())
        return;
    // Both lists grow together, and no check is made for an object already entered.
    entryHandles_.append(handle->stringLinePair());
    entryNames_.append(object.hasNameDXFObject() ? object.nameDXFObject() : QString());
}

void DXFDictionaryObject::buildDictionaryLinePairs()
{
    DXFPairArena &store = arena();
    DXFPairList &pairs = mutableLinePairs();
    const auto add = [&](DXFLinePair pair) { pairs.push_back(store.add(std::move(pair))); };
    add(DXFLinePair::codeZero(QStringLiteral("DICTIONARY")));
    if (const DXFLinePair *handle = handleForDXFObject())
        add(DXFLinePair::string(5, handle->stringLinePair()));
    if (reactors_) {
        reactors_->buildReactorLinePairs(store);
        pairs.insert(pairs.end(), reactors_->linePairsReactor().begin(), reactors_->linePairsReactor().end());
    }
    if (owner_)
        pairs.push_back(owner_);
    add(DXFLinePair::string(100, QStringLiteral("AcDbDictionary")));
    if (haveHardOwner_)
        add(DXFLinePair::integer(280, hardOwner_));
    if (haveDuplicateRecord_)
        add(DXFLinePair::integer(281, duplicateRecord_));
    // The name goes out before its handle, the order in which the constructor pairs them.
    for (qsizetype i = 0; i < entryHandles_.size(); ++i) {
        if (!entryNames_.at(i).isEmpty())
            add(DXFLinePair::string(3, entryNames_.at(i)));
        if (!entryHandles_.at(i).isEmpty())
            add(DXFLinePair::string(350, entryHandles_.at(i)));
    }
}

} // namespace velloran
