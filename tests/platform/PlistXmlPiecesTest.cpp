// Large arrays of containers are written as XML in pieces on several threads. The streamed writer
// writes the same arrays element by element on one thread, so it is the reference: the bytes and
// the first fault must be the same, wherever the piece boundaries fall.
#include "platform/ByteSink.h"
#include "platform/PlistStream.h"
#include "support/ListElementSource.h"

#include <gtest/gtest.h>

#include <functional>

using namespace velloran;

namespace {

using test::streamedListDictionary;
using test::streamedValueWhole;

PlistValue piecesGraphic(int i)
{
    PlistDictionary graphic;
    graphic.insert(QStringLiteral("Class"), PlistValue::string(i % 3 ? QStringLiteral("CLVBezier") : QStringLiteral("CLVShape")));
    // Markup characters, a non-ASCII letter and a carriage return need care when written as XML,
    // so escaping is compared in the pieces too.
    graphic.insert(QStringLiteral("Path"), PlistValue::string(QStringLiteral("M%1 0L5 6Z <&> é\r").arg(i)));
    graphic.insert(QStringLiteral("Angle"), PlistValue::real(i * 0.25));
    if (i % 7 == 0) {
        // A large array inside a piece is written by that piece's thread alone.
        PlistArray members;
        // Forty members are past the 32 elements that the cases below name as the fewest for
        // pieces.
        for (int m = 0; m < 40; ++m)
            members.append(PlistValue(PlistDictionary()));
        graphic.insert(QStringLiteral("Graphics"), PlistValue(members));
    }
    return PlistValue(graphic);
}

// A graphic with enough values that a few dozen of them are written in pieces.
PlistValue heavyGraphic(int i)
{
    PlistDictionary graphic = piecesGraphic(i).toDictionary();
    PlistArray points;
    // With 600 numbers in each graphic, 32 graphics hold over 19,000 values, enough for pieces at
    // a small element count.
    for (int p = 0; p < 600; ++p)
        points.append(PlistValue::integer(i * p));
    graphic.insert(QStringLiteral("Points"), PlistValue(points));
    return PlistValue(graphic);
}

std::vector<PlistStreamedValue> piecesElements(int count, const std::function<PlistValue(int)> &make = piecesGraphic)
{
    std::vector<PlistStreamedValue> elements;
    // The maker is called once for each index, in rising order, and is done with when this
    // returns.
    for (int i = 0; i < count; ++i)
        elements.push_back({make(i), {}, nullptr});
    return elements;
}

PlistStreamedValue piecesRoot(std::vector<PlistStreamedValue> elements)
{
    PlistDictionary settings;
    // A sorts before List and Z after it, so the pieces have to join up with text on both sides.
    settings.insert(QStringLiteral("A"), PlistValue::integer(1));
    settings.insert(QStringLiteral("Z"), PlistValue::string(QStringLiteral("end")));
    return streamedListDictionary(settings, QStringLiteral("List"), std::move(elements));
}

QByteArray streamedXml(const PlistStreamedValue &root, QString *error)
{
    ByteArraySink sink;
    // Empty bytes stand for a failed write; the reason is in the error string.
    if (!plistWriteStreamed(root, PlistFormat::Xml, sink, error))
        return {};
    return sink.takeBytes();
}

// Refuses every write after the first `accepted` bytes.
class RefusingSink final : public ByteSink {
public:
    explicit RefusingSink(std::size_t accepted)
        : accepted_(accepted)
    {
    }
    [[nodiscard]] std::size_t chunkBytes() const override { return 4096; }
    std::size_t taken = 0;

protected:
    bool take(const char *, std::size_t size) override
    {
        // A chunk that would cross the limit is refused whole, so the count cannot pass it: at a
        // limit of 10,000, chunks of 4,096 bytes stop after two, with 8,192 taken.
        if (taken + size > accepted_)
            return false;
        taken += size;
        return true;
    }
    bool startOver() override { return true; }

private:
    std::size_t accepted_;
};

} // namespace

TEST(PlistXmlPieces, LargeArraysAreWrittenAsOneThreadWritesThem)
{
    struct Case {
        const char *name;
        std::vector<PlistStreamedValue> elements;
    };
    // Two thresholds are tried. 31 and 32 heavy graphics lie on either side of the element count.
    // The 1000 plain graphics have elements enough but only about 9,900 values: four for each
    // graphic, and 41 more for each of the 143 whose number divides by seven.
    const Case cases[] = {
        {"one element short of pieces", piecesElements(31, heavyGraphic)},
        {"the fewest elements in pieces", piecesElements(32, heavyGraphic)},
        {"pieces of one element", piecesElements(100, heavyGraphic)},
        {"too few values for pieces", piecesElements(1000)},
        {"many full pieces and a short one", piecesElements(20001)},
        {"arrays as elements", piecesElements(300, [](int i) {
             PlistArray inner;
             for (int k = 0; k < 100; ++k)
                 inner.append(PlistValue::integer(i + k));
             return PlistValue(inner);
         })},
        {"scalars", piecesElements(20000, [](int i) {
             // A dictionary comes first and strings follow, so a writer that judged the array by
             // its first element would take it for one of containers.
             return i == 0 ? PlistValue(PlistDictionary()) : PlistValue::string(QString::number(i));
         })},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const PlistStreamedValue root = piecesRoot(row.elements);
        QString error;
        const QByteArray serial = streamedXml(root, &error);
        // Checked before the bytes are compared, since two failed writes would both give empty
        // bytes and pass as equal.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        const PlistValue whole = streamedValueWhole(root);
        const QByteArray inPieces = plistToData(whole, PlistFormat::Xml, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(inPieces, serial);
        EXPECT_EQ(plistFromData(inPieces), whole);
    }
}

TEST(PlistXmlPieces, TheFirstFaultInOrderIsTold)
{
    PlistDictionary withNul;
    withNul.insert(QStringLiteral("Text"), PlistValue::string(QStringLiteral("a") + QChar(0)));
    PlistDictionary withNone;
    withNone.insert(QStringLiteral("Broken"), PlistValue());
    PlistValue deep = PlistValue::integer(1);
    for (int i = 0; i < 520; ++i) {
        PlistArray wrapper;
        wrapper.append(deep);
        deep = PlistValue(wrapper);
    }
    struct Case {
        const char *name;
        // The index in the array and the value put there. Two rows list the later index first, so
        // the expected fault follows the position in the array and not the order in the row.
        std::vector<std::pair<int, PlistValue>> faults;
    };
    const Case cases[] = {
        {"in the first element", {{0, PlistValue(withNul)}}},
        {"in a middle piece", {{2500, PlistValue(withNone)}}},
        {"in the last element", {{4999, deep}}},
        {"a late piece's fault after an early one's", {{4000, PlistValue(withNul)}, {1200, PlistValue(withNone)}}},
        {"two in one piece", {{701, PlistValue(withNone)}, {700, deep}}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const auto faults = row.faults;
        // Capturing by reference is enough: the elements are all made before piecesElements
        // returns.
        const PlistStreamedValue root = piecesRoot(piecesElements(5000, [&faults](int i) {
            for (const auto &[at, fault] : faults) {
                if (at == i)
                    return fault;
            }
            return piecesGraphic(i);
        }));
        QString serialError;
        QString piecesError;
        EXPECT_TRUE(streamedXml(root, &serialError).isEmpty());
        EXPECT_TRUE(plistToData(streamedValueWhole(root), PlistFormat::Xml, &piecesError).isEmpty());
        // Without this, two writers that both failed silently would count as agreeing.
        EXPECT_FALSE(piecesError.isEmpty());
        EXPECT_EQ(piecesError, serialError);
    }
}

TEST(PlistXmlPieces, ASinkThatRefusesStopsTheWrite)
{
    const PlistValue whole = streamedValueWhole(piecesRoot(piecesElements(5000)));
    // The limits stop the write at its first byte, early on, and well into the list. An element
    // takes more than 100 bytes of XML, so the 5000 of them pass 500,000 bytes and even the
    // largest limit is reached.
    for (std::size_t accepted : {std::size_t(0), std::size_t(10000), std::size_t(300000)}) {
        SCOPED_TRACE(accepted);
        RefusingSink sink(accepted);
        QString error;
        EXPECT_FALSE(plistWrite(whole, PlistFormat::Xml, sink, &error));
        EXPECT_TRUE(sink.failed());
        EXPECT_EQ(error, QStringLiteral("The property list could not be written out."));
        EXPECT_LE(sink.taken, accepted);
    }
}
