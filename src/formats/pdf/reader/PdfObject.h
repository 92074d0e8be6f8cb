// One object of an open PDF, as the import reads it: a type and a value, with arrays,
// dictionaries and streams reached by index or key. Objects are values: copying one is cheap and
// keeps its document open, so an object may outlive the PdfDocument that handed it out.
// Indirect references are followed where they are read, never seen by the caller. A missing key,
// an index past the end or a value of another type reads as nothing (a null object, or none),
// never as an error: a PDF that is only partly sound still gives what it can.
//
// Stream data is decoded through the document's decode budget: every decoded byte of every
// stream counts, and once the budget is spent no stream decodes again (the conversion stops).
//
// The objects themselves are qpdf's, in the module that platform/PdfReaderModule.h opens at the
// first PDF read; these classes keep the import's sources free of it.
#pragma once

#include "platform/PdfReaderModule.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

class PdfObject {
public:
    using Type = PdfValueType;

    PdfObject();  // the null object
    explicit PdfObject(PdfReaderObjectPtr data);

    [[nodiscard]] Type type() const;
    [[nodiscard]] bool isNull() const { return type() == Type::Null; }
    [[nodiscard]] bool isBoolean() const { return type() == Type::Boolean; }
    [[nodiscard]] bool isNumber() const { return type() == Type::Integer || type() == Type::Real; }
    [[nodiscard]] bool isName() const { return type() == Type::Name; }
    [[nodiscard]] bool isString() const { return type() == Type::String; }
    [[nodiscard]] bool isArray() const { return type() == Type::Array; }
    [[nodiscard]] bool isDictionary() const { return type() == Type::Dictionary; }
    [[nodiscard]] bool isStream() const { return type() == Type::Stream; }

    // Integers and reals both read as reals.
    [[nodiscard]] std::optional<double> number() const;
    [[nodiscard]] std::optional<bool> boolean() const;
    // A name without its leading solidus, "#xx" escapes decoded.
    [[nodiscard]] std::optional<QByteArray> name() const;
    // The string's bytes as written (literal escapes and hexadecimal decoded).
    [[nodiscard]] std::optional<QByteArray> string() const;
    [[nodiscard]] bool isNamed(const char *name) const;

    // Arrays: the element count and an element (null past the end).
    [[nodiscard]] int count() const;
    [[nodiscard]] PdfObject at(int index) const;
    [[nodiscard]] QList<PdfObject> elements() const;

    // Dictionaries, and the dictionary of a stream: a key's value (null when absent).
    [[nodiscard]] PdfObject value(const char *key) const;
    [[nodiscard]] bool hasKey(const char *key) const;
    [[nodiscard]] QList<QByteArray> keys() const;
    // A stream's dictionary; null for other objects.
    [[nodiscard]] PdfObject streamDictionary() const;

    // The stream's data through every filter (all but a final "DCTDecode"), counted against the
    // document's budget. maxBytes < 0: no limit of the caller's own.
    [[nodiscard]] PdfStreamData streamData(std::int64_t maxBytes = -1) const;

    // One number per indirect object of the document, none for a direct object: streams are
    // always indirect, so this tells a stream already being read from another.
    [[nodiscard]] std::optional<std::int64_t> objectKey() const;

    // The same object of the same document (indirect ones by their number, direct ones by value
    // identity).
    [[nodiscard]] bool sameObject(const PdfObject &other) const;

    // The reader module's object; null for the null object made here.
    [[nodiscard]] const PdfReaderObject *data() const { return m_data.get(); }

private:
    PdfReaderObjectPtr m_data;
};

} // namespace velloran
