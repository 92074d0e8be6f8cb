// The shared default of the connector settings: read from "ConnectorSpec.Calvorn" entry by entry,
// refusing what is not a setting anyone chose, and written back when it changes.
#include "model/connectors/CLVConnectionTarget.h"
#include "model/connectors/ConnectorSpecDefaults.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The shared default and the user defaults outlive a single test, so the fixture puts both back
// before and after each one. Resetting before guards against what ran earlier, and resetting after
// keeps these settings away from other tests that create connectors.
class ConnectorSpecDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override { resetStoredConnectorDefault(); }
    void TearDown() override { resetStoredConnectorDefault(); }

    static void resetStoredConnectorDefault()
    {
        useConnectorSpecDefaults(std::nullopt);
    }
    // Sets the shared default and the stored entry from the same raw value. The order matters: the
    // value is read first and moved into the defaults last, since after the move it no longer
    // holds the entry.
    static void storeConnectorDefault(PlistValue value)
    {
        // As the next launch finds it: the shared default read from what is stored.
        setSharedDefaultConnectorSpec(connectorSpecDefaultFromStoredValue(value), ConnectorSpecStoring::ForThisRun);
        UserDefaults::standard().setValue(QString::fromLatin1(kConnectorSpecDefaultsKey), std::move(value));
    }
};

// Gives a dictionary with a single setting, so a row can spoil one entry while every other setting
// is simply absent.
PlistDictionary connectorDefaultsEntry(const char *key, PlistValue value)
{
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(key), std::move(value));
    return dictionary;
}

// The entries hold text, numbers and flags included: a distance is "12.5" and a flag is "YES" or
// "NO".
PlistValue connectorDefaultsText(const char *text)
{
    return PlistValue::string(QString::fromUtf8(text));
}

// Each row is refused for its own reason: the wrong type, an unknown word, or a number out of
// range. "nan" and "inf" need a check of their own because they parse as numbers, and "1e300" is
// finite yet still too large to be taken.
TEST_F(ConnectorSpecDefaultsTest, badStoredEntriesKeepTheFactorySettings)
{
    struct BadRow {
        const char *name;
        PlistValue stored;
    };
    const BadRow rows[] = {
        {"not a dictionary", connectorDefaultsText("Thirds")},
        {"a number instead of its text", connectorDefaultsEntry("SnapDistance", PlistValue::real(7))},
        {"a distance that is no number", connectorDefaultsEntry("SnapDistance", connectorDefaultsText("wide"))},
        {"a distance that is not finite", connectorDefaultsEntry("SnapDistance", connectorDefaultsText("nan"))},
        {"an infinite radius", connectorDefaultsEntry("OrthogonalJoinRadius", connectorDefaultsText("inf"))},
        {"a negative distance", connectorDefaultsEntry("SnapDistance", connectorDefaultsText("-4"))},
        {"a huge distance", connectorDefaultsEntry("SnapDistance", connectorDefaultsText("1e300"))},
        {"an unknown resolution", connectorDefaultsEntry("ConnectorResolution", connectorDefaultsText("Sevenths"))},
        {"an unknown join", connectorDefaultsEntry("OrthogonalJoin", connectorDefaultsText("Rounded"))},
        {"a flag that is neither YES nor NO", connectorDefaultsEntry("ConnectCenter", connectorDefaultsText("nope"))},
        {"a flag stored as a boolean", connectorDefaultsEntry("DynamicSnapDistance", PlistValue::boolean(false))},
        {"a nested dictionary", connectorDefaultsEntry("ConnectorResolution", PlistDictionary())},
    };
    const CLVConnectorSpec factory;
    for (const BadRow &row : rows) {
        SCOPED_TRACE(row.name);
        storeConnectorDefault(row.stored);
        // Compares the complete property lists, so a bad entry that disturbed a different setting
        // is caught as well.
        EXPECT_EQ(sharedDefaultConnectorSpec().sharedPropertyList(), factory.sharedPropertyList());
    }
}

// One bad entry among good ones must not cost the others. The words map to counts, so "Tenths"
// gives 10, and the radius "nan" falls back to the factory's 3 while the join beside it is taken.
TEST_F(ConnectorSpecDefaultsTest, validEntriesAreTakenOneByOne)
{
    PlistDictionary stored = connectorDefaultsEntry("ConnectorResolution", connectorDefaultsText("Tenths"));
    stored.insert(QStringLiteral("SnapDistance"), connectorDefaultsText("12.5"));
    stored.insert(QStringLiteral("DynamicSnapDistance"), connectorDefaultsText("NO"));
    stored.insert(QStringLiteral("OrthogonalJoin"), connectorDefaultsText("Radius"));
    stored.insert(QStringLiteral("OrthogonalJoinRadius"), connectorDefaultsText("nan"));
    stored.insert(QStringLiteral("ConnectCenter"), connectorDefaultsText("NO"));
    storeConnectorDefault(stored);

    // A new connector starts from the stored settings; the bad radius alone is the factory's.
    const CLVConnectionTarget target;
    EXPECT_EQ(target.connectorSpec().connectorResolution(), 10);
    EXPECT_DOUBLE_EQ(target.connectorSpec().snapDistance(), 12.5);
    EXPECT_FALSE(target.connectorSpec().dynamicSnapDistance());
    EXPECT_FALSE(target.connectorSpec().connectCenter());
    EXPECT_EQ(target.connectorSpec().orthogonalJoin(), CLVConnectorSpec::kOrthogonalJoinRadius);
    EXPECT_DOUBLE_EQ(target.connectorSpec().orthogonalJoinRadius(), 3);
}

TEST_F(ConnectorSpecDefaultsTest, aChangedDefaultIsStoredAndReadBack)
{
    CLVConnectorSpec spec;
    spec.setConnectorResolution(3);
    spec.setSnapDistance(20);
    spec.setDynamicSnapDistance(false);
    spec.setOrthogonalJoin(CLVConnectorSpec::kOrthogonalJoinMiter);
    // Called without the second argument, unlike in the fixture, so the change is also written to
    // the user defaults, as the checks below require.
    setSharedDefaultConnectorSpec(spec);
    EXPECT_EQ(CLVConnectionTarget().connectorSpec().connectorResolution(), 3);

    const PlistValue &stored = UserDefaults::standard().value(QString::fromLatin1(kConnectorSpecDefaultsKey));
    ASSERT_TRUE(stored.isDictionary());
    // The resolution is stored as a word and not as the number 3, which is the form the reading
    // side expects.
    EXPECT_EQ(stored.toDictionary().value(QStringLiteral("ConnectorResolution")).toString(), QStringLiteral("Thirds"));
    // The next launch reads the stored default back.
    const CLVConnectorSpec read = connectorSpecDefaultFromStoredValue(stored);
    EXPECT_DOUBLE_EQ(read.snapDistance(), 20);
    EXPECT_FALSE(read.dynamicSnapDistance());
    EXPECT_EQ(read.orthogonalJoin(), CLVConnectorSpec::kOrthogonalJoinMiter);

    // The preferences' reset: no stored entry, the factory settings again.
    useConnectorSpecDefaults(std::nullopt);
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kConnectorSpecDefaultsKey)).isNone());
    // The reset reaches the running default too, not just the stored entry: the resolution goes
    // from 3 back to 2.
    EXPECT_EQ(sharedDefaultConnectorSpec().connectorResolution(), 2);
}

// The same rule for settings read from a drawing, which do not pass through the shared default. A
// number that is not finite is skipped, so the distance stays 2 and the radius stays 3, the values
// the settings had before loading.
TEST_F(ConnectorSpecDefaultsTest, aDrawingsNumbersThatAreNotFiniteKeepTheSettings)
{
    CLVConnectorSpec spec;
    PlistDictionary written = connectorDefaultsEntry("SnapDistance", connectorDefaultsText("nan"));
    written.insert(QStringLiteral("OrthogonalJoinRadius"), connectorDefaultsText("-inf"));
    spec.loadPropertyListRepresentation(PlistValue(written));
    EXPECT_DOUBLE_EQ(spec.snapDistance(), 2);
    EXPECT_DOUBLE_EQ(spec.orthogonalJoinRadius(), 3);
}

} // namespace
} // namespace velloran
