// A property list made while it is written: the bytes of each form equal those of the same value
// built whole, wherever the streamed key sorts and however deep the streaming goes, and faults
// are told as the tree writer tells them.
#include "platform/ByteSink.h"
#include "platform/PlistStream.h"
#include "support/ListElementSource.h"

#include <gtest/gtest.h>

#include <functional>

using namespace velloran;

namespace {

using test::ListElementSource;
using test::streamedListDictionary;
using test::streamedValueWhole;

PlistDictionary streamedSettings(std::initializer_list<const char *> keys)
{
    // Values number the keys in the order given, from 1: {"A", "C"} gives A = 1 and C = 2.
    PlistDictionary dictionary;
    int n = 0;
    for (const char *key : keys)
        dictionary.insert(QString::fromLatin1(key), PlistValue::integer(++n));
    return dictionary;
}

// A graphic-like dictionary: shared keys and style names, a unique path text, a real and a flag.
PlistStreamedValue streamedGraphic(int i)
{
    PlistDictionary graphic;
    graphic.insert(QStringLiteral("Class"), PlistValue::string(i % 3 ? QStringLiteral("CLVBezier") : QStringLiteral("CLVShape")));
    // Twelve distinct style names recur through a drawing while the path differs for each number,
    // so the binary form meets both shared and unshared strings.
    graphic.insert(QStringLiteral("Style"), PlistValue::string(QString::number(i % 12)));
    graphic.insert(QStringLiteral("Path"), PlistValue::string(QStringLiteral("M%1 0C1 2 3 4 5 6Zé").arg(i)));
    graphic.insert(QStringLiteral("Angle"), PlistValue::real(i * 0.5));
    graphic.insert(QStringLiteral("Locked"), PlistValue::boolean(i % 2 == 0));
    // No key and a null source: this value stands whole and nothing is streamed into it.
    return {PlistValue(graphic), {}, nullptr};
}

// Layers whose graphics are streamed in turn; a layer without graphics stands whole.
PlistStreamedValue streamedDrawing(int layers, int graphicsPerLayer, const QString &layersKey)
{
    std::vector<PlistStreamedValue> layerItems;
    for (int l = 0; l < layers; ++l) {
        PlistDictionary layer;
        layer.insert(QStringLiteral("LayerName"), PlistValue::string(QStringLiteral("Layer %1").arg(l)));
        // Such a layer has no GraphicsList key at all, which differs from a layer whose streamed
        // list is empty.
        if (graphicsPerLayer == 0) {
            layerItems.push_back({PlistValue(layer), {}, nullptr});
            continue;
        }
        std::vector<PlistStreamedValue> graphics;
        // Numbering runs on across layers, so with 4 graphics a layer the third one holds 8 to 11
        // and no path text repeats in the drawing.
        for (int g = 0; g < graphicsPerLayer; ++g)
            graphics.push_back(streamedGraphic(l * graphicsPerLayer + g));
        layerItems.push_back(streamedListDictionary(layer, QStringLiteral("GraphicsList"), graphics));
    }
    // These keys leave room on both sides and between: AAA sorts before AAAA_Version,
    // CLVLayersList after ArchiveMatchStore and before PrintInfo, and ZZZ after WindowState.
    return streamedListDictionary(streamedSettings({"AAAA_Version", "ArchiveMatchStore", "PrintInfo", "WindowState"}), layersKey,
                              layerItems);
}

QByteArray streamedBytes(const PlistStreamedValue &root, PlistFormat format, QString *error = nullptr)
{
    ByteArraySink sink;
    // A failed write answers empty bytes, whatever the sink had already taken, so callers can read
    // emptiness as failure.
    if (!plistWriteStreamed(root, format, sink, error))
        return {};
    return sink.takeBytes();
}

const PlistFormat kStreamedForms[] = {PlistFormat::Xml, PlistFormat::Binary};

} // namespace

TEST(PlistStreamedValue, WritesTheBytesOfTheValueBuiltWhole)
{
    struct Case {
        const char *name;
        // A function and not a value, so the large drawings are built when their row runs and
        // dropped before the next one.
        std::function<PlistStreamedValue()> make;
    };
    const Case cases[] = {
        {"key sorts between others", [] { return streamedDrawing(3, 4, QStringLiteral("CLVLayersList")); }},
        {"key sorts first", [] { return streamedDrawing(2, 3, QStringLiteral("AAA")); }},
        {"key sorts last", [] { return streamedDrawing(2, 3, QStringLiteral("ZZZ")); }},
        {"keys differing only in case", [] { return streamedDrawing(1, 2, QStringLiteral("printInfo")); }},
        {"no elements", [] { return streamedListDictionary(streamedSettings({"A", "C"}), QStringLiteral("B"), {}); }},
        {"the streamed key alone", [] { return streamedListDictionary({}, QStringLiteral("Only"), {streamedGraphic(1)}); }},
        {"layers without graphics", [] { return streamedDrawing(3, 0, QStringLiteral("CLVLayersList")); }},
        // Past 255 and 65,535 objects the references widen, which the source's count decides.
        {"two-byte references", [] { return streamedDrawing(4, 30, QStringLiteral("CLVLayersList")); }},
        {"four-byte references", [] { return streamedDrawing(4, 2000, QStringLiteral("CLVLayersList")); }},
        {"a whole value", [] { return PlistStreamedValue{PlistValue(streamedSettings({"A", "B"})), {}, nullptr}; }},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const PlistStreamedValue root = row.make();
        const PlistValue whole = streamedValueWhole(root);
        // The count is needed before the streamed elements have been written, as it sets the width
        // of the references. With 4 layers of 30 graphics, the 120 dictionaries, 120 paths and 120
        // angles alone pass 255 objects.
        EXPECT_EQ(plistBinaryObjectCount(root), plistBinaryObjectCount(whole));
        for (PlistFormat format : kStreamedForms) {
            SCOPED_TRACE(format == PlistFormat::Xml ? "XML" : "binary");
            QString error;
            const QByteArray streamed = streamedBytes(root, format, &error);
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            // Equal bytes are the stronger check; reading them back then shows that the shared
            // result is a sound list and not the same mistake made twice.
            EXPECT_EQ(streamed, plistToData(whole, format));
            EXPECT_EQ(plistFromData(streamed), whole);
        }
    }
}

TEST(PlistStreamedValue, EachElementIsMadeOncePerWrite)
{
    for (PlistFormat format : kStreamedForms) {
        // A new source for each form, held here as well as in the root, so its counter can be read
        // after the write and does not add up over both forms.
        auto source = std::make_shared<ListElementSource>(std::vector<PlistStreamedValue>{streamedGraphic(1), streamedGraphic(2)});
        const PlistStreamedValue root{PlistValue(PlistDictionary()), QStringLiteral("List"), source};
        EXPECT_FALSE(streamedBytes(root, format).isEmpty());
        // A writer that fetched the two elements once to count objects and again to write them
        // would have asked four times.
        EXPECT_EQ(source->asked, 2);
    }
}

TEST(PlistStreamedValue, FaultsAreToldAsTheTreeWriterTellsThem)
{
    PlistDictionary withNone;
    withNone.insert(QStringLiteral("Broken"), PlistValue());
    PlistValue deep = PlistValue::integer(1);
    // 520 wrappers go past the 512 levels a list may nest.
    for (int i = 0; i < 520; ++i) {
        PlistArray wrapper;
        wrapper.append(deep);
        deep = PlistValue(wrapper);
    }
    PlistDictionary withNul;
    withNul.insert(QStringLiteral("Text"), PlistValue::string(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
    struct Case {
        const char *name;
        PlistValue element;
    };
    const Case cases[] = {
        {"a none value in an element", PlistValue(withNone)},
        {"an element nested too deep", deep},
        {"a NUL character", PlistValue(withNul)},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // A good element stands first, so the fault lies inside the streamed array and not at its
        // start.
        const PlistStreamedValue root =
            streamedListDictionary(streamedSettings({"A"}), QStringLiteral("List"), {streamedGraphic(1), {row.element, {}, nullptr}});
        for (PlistFormat format : kStreamedForms) {
            QString streamedError;
            QString wholeError;
            EXPECT_TRUE(streamedBytes(root, format, &streamedError).isEmpty());
            EXPECT_TRUE(plistToData(streamedValueWhole(root), format, &wholeError).isEmpty());
            // Needed beside the comparison below, which two empty messages would also pass.
            EXPECT_FALSE(streamedError.isEmpty());
            EXPECT_EQ(streamedError, wholeError);
        }
    }
}

TEST(PlistStreamedValue, AStreamedKeyMustBeANewDictionaryEntry)
{
    // Here the dictionary already holds the key List, and the second root is an integer with no
    // entries at all. Both sources are empty, so the error can come from the root alone and not
    // from an element.
    const PlistStreamedValue clash = streamedListDictionary(streamedSettings({"List"}), QStringLiteral("List"), {});
    const PlistStreamedValue notDictionary{PlistValue::integer(4), QStringLiteral("List"),
                                           std::make_shared<ListElementSource>(std::vector<PlistStreamedValue>{})};
    // Pointers, so the list holds the two roots themselves and no copies of them.
    for (const PlistStreamedValue *root : {&clash, &notDictionary}) {
        for (PlistFormat format : kStreamedForms) {
            QString error;
            EXPECT_TRUE(streamedBytes(*root, format, &error).isEmpty());
            EXPECT_EQ(error, QStringLiteral("A streamed array must be a new entry of a dictionary."));
        }
    }
}
