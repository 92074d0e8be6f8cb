// A general reader of the old sequential archiver's typedstream format, for the archived classes
// whose layout the pattern reader of the foundation (NSRUnarchiver) does not know: it follows
// the format's own grammar (typed value groups, literal and shared strings, class chains,
// objects, C arrays and structs) and answers the object graph without interpreting any class.
// The text area's "Text" key is read through it.
//
// The data is hostile until proven otherwise: every read is checked against the bytes left,
// every reference against the table it names, object and compound nesting is capped, and so is
// the number of values a stream may hold. An object may only refer to objects read completely
// before it, so the graph has no cycles. Safe on loading threads: a read keeps no shared state.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

struct TypedstreamObject;

// A class as the stream records it: its name, version and superclass (null for a root class).
struct TypedstreamClass {
    QByteArray name;
    std::int64_t version = 0;
    std::shared_ptr<const TypedstreamClass> superclass;
};

struct TypedstreamValue {
    enum class Kind : std::uint8_t {
        Nil,     // a nil object, class or string
        Integer, // c C s S i I l L q Q B
        Real,    // f d
        Bytes,   // strings (+ * % :) and arrays of c or C
        Object,  // @
        Class,   // #
        Array,   // any other C array: members
        Struct,  // members, in field order
        Ignored, // ! (a field written as nothing)
    };
    Kind kind = Kind::Nil;
    std::int64_t integer = 0;
    double real = 0;
    QByteArray bytes;
    std::shared_ptr<const TypedstreamObject> object;
    std::shared_ptr<const TypedstreamClass> classRecord;
    std::vector<TypedstreamValue> members;
};

// One call of the archiver: a type encoding ("iI", "@", "[4f]") and one value per type in it.
struct TypedstreamGroup {
    QByteArray encoding;
    std::vector<TypedstreamValue> values;
};

struct TypedstreamObject {
    std::shared_ptr<const TypedstreamClass> classRecord;
    // What the object wrote, its superclasses' groups first as the archiver wrote them.
    std::vector<TypedstreamGroup> groups;

    // The object's class or one of its superclasses has this name.
    [[nodiscard]] bool isKindOf(const char *className) const;
};

struct TypedstreamLimits {
    // Objects, arrays and structs nested deeper than this end the read with an error.
    static constexpr int kMaxDepth = 64;
    // A stream holding more values than this, members of arrays and structs included, is refused.
    static constexpr std::uint64_t kMaxValues = std::uint64_t(1) << 20;
    // Type encodings nested deeper than this are refused.
    static constexpr int kMaxEncodingDepth = 16;
};

// The top-level groups of a typedstream, or none with the reason in *error: no typedstream
// header, an unknown streamer version, or damaged or truncated data anywhere.
[[nodiscard]] std::optional<std::vector<TypedstreamGroup>> readTypedstreamGroups(const QByteArray &data,
                                                                                  QString *error = nullptr);

} // namespace velloran
