// The base of every DXF record that is one group-code-0 record of a file: entities, table
// records, view ports, hatch boundaries and pattern lines. A read record takes its pairs out of
// the flat pair list of its section and keeps its type name and handle; the typed loaders fill a
// subclass's fields from its group codes. A record made for export starts empty, with a handle,
// and its subclass appends the pairs it will write.
//
// A record's pairs are those of its drawing (the same objects, owned by the drawing's arena);
// the record never changes a read pair.
#pragma once

#include "formats/dxf/DXFLinePair.h"
#include "platform/Geometry.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

namespace velloran {

class DXFOutputBuffer;
class DXFPairArena;
class DXFRecordStore;

// What index searches over pairs answer when they find nothing.
inline constexpr std::int64_t kDXFNotFound = std::numeric_limits<std::int64_t>::max();

// One element that loadArray appends: the integer of an integer pair, the real of a real pair,
// the text of any other.
using DXFArrayValue = std::variant<std::int64_t, double, QString>;

class DXFLinePairBase {
public:
    // Reads one record from the pair at *index (its code-0 pair) and leaves *index at the next
    // record's code-0 pair, at a structural pair, or at the end of the list. The arena is the
    // drawing's, where the record makes any pair it adds.
    DXFLinePairBase(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    // An empty record for export: its handle pair (code 5) of the text, or of a newly allocated
    // handle when there is none.
    DXFLinePairBase(DXFPairArena &arena, const std::optional<QString> &handleString);
    virtual ~DXFLinePairBase();

    DXFLinePairBase(const DXFLinePairBase &) = delete;
    DXFLinePairBase &operator=(const DXFLinePairBase &) = delete;

    [[nodiscard]] const DXFPairList &linePairsBase() const { return pairs_; }
    // The text of the record's code-0 pair ("LINE", "LAYER"); empty when it had none.
    [[nodiscard]] const QString &nameEntity() const;
    // The record's handle pair (the last one read), or none.
    [[nodiscard]] const DXFLinePair *handleEntity() const { return handle_; }
    [[nodiscard]] bool informationFound() const { return informationFound_; }
    // The AutoCAD version number of the file: 10 after a read until the entity crosslink sets the
    // header's, 0 for export records.
    [[nodiscard]] std::int32_t autoCADVersion() const { return autoCADVersion_; }
    void setAutoCADVersion(std::int32_t version) { autoCADVersion_ = version; }
    [[nodiscard]] DXFPairArena &arena() const { return *arena_; }
    // The code-0 pair a read record started with; none for an export record, whose subclass
    // appends its type pair among its own.
    [[nodiscard]] const DXFLinePair *typePair() const { return typePair_; }

    // Lets the record's pairs go once it has read them, keeping its type and handle pairs in the
    // store (a record read only to build its graphic, whose pairs the next record's reuse):
    // kinds that keep texts of their own take them into the store too. The record writes
    // nothing from then on.
    virtual void keepCompactly(DXFRecordStore &store);
    [[nodiscard]] bool keptCompactly() const { return keptCompactly_; }

    // The record's extent in DXF units, which the header unites into the drawing's extent; the
    // zero rectangle (which the union ignores) for records that draw nothing.
    [[nodiscard]] virtual Rect dxfBounds() const { return {}; }

    // The writer's two passes over the record: its type pair when it was read, then its pairs.
    virtual void addExportLength(std::uint64_t *length) const;
    virtual void exportRecord(DXFOutputBuffer &buffer) const;

    // Typed loaders. Each takes the FIRST pair of the code: when it is of the expected class the
    // value is stored and the answer is true; when it is of another class, or there is none, the
    // code counts as absent: the value is left unchanged, the answer is false, and a required
    // code clears informationFound.
    bool loadString(QString *value, std::int32_t code, bool required);
    bool loadValue(double *value, std::int32_t code, bool required);
    bool loadInteger(std::int64_t *value, std::int32_t code, bool required);
    bool loadSignedInteger(std::int64_t *value, std::int32_t code, bool required) { return loadInteger(value, code, required); }
    // Bit flagBit (0 the lowest, modulo 64) of an integer pair.
    bool loadFlag(bool *value, int flagBit, std::int32_t code, bool required);
    // Appends one element for every pair of the code, in file order; true when any was appended.
    bool loadArray(std::vector<DXFArrayValue> *values, std::int32_t code, bool required);
    // The real of the code, deferred to a later code: with the defer code before every pair of the
    // code, the first pair of the code after it; with a pair of the code before the first defer
    // code, nothing; without the defer code, the last pair of the code. Sets informationFound to
    // whether it loaded, and answers that.
    bool loadValueDeferred(double *value, std::int32_t code, std::int32_t deferCode);
    // Extended data of the application "ACAD": the index of the pair after a pair of the code
    // whose text is "ACAD" followed by a pair 1000 of the name (both without regard to case), or
    // kDXFNotFound (clearing informationFound when required).
    std::int64_t checkForData(std::int32_t code, const QString &name, bool required);

protected:
    // For export records: appends a pair the subclass made (in the arena) or shares.
    void appendPair(const DXFLinePair *pair) { pairs_.push_back(pair); }
    // Makes the pair in the record's arena and appends it.
    const DXFLinePair *appendNewPair(DXFLinePair pair);
    void setInformationFound(bool found) { informationFound_ = found; }
    [[nodiscard]] DXFPairList &mutablePairs() { return pairs_; }

private:
    [[nodiscard]] const DXFLinePair *firstPairWithCode(std::int32_t code) const;
    bool absent(bool required);

    DXFPairList pairs_;
    const DXFLinePair *handle_ = nullptr;
    const DXFLinePair *typePair_ = nullptr;
    DXFPairArena *arena_;
    std::int32_t autoCADVersion_ = 0;
    bool informationFound_ = false;
    bool keptCompactly_ = false;
};

} // namespace velloran
