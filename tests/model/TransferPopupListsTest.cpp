// The transfer rules' option lists in the order the palette offers them, which is not code order:
// each list names every code of its family once, and each name leads back to its code.
#include "model/graphic/CLVTransfer.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace velloran::test {
namespace {

struct PopupListCase {
    const char *family;
    std::function<const QStringList &()> list;
    QStringList expected;
    // The code of a name, by the family's lookup.
    std::function<int(const QString &)> codeOf;
    std::vector<int> expectedCodes;
};

TEST(TransferPopupLists, listEachFamilyInPopupOrderAndLeadBackToTheirCodes)
{
    const PopupListCase cases[] = {
        {"reference", CLVTransfer::referenceTransfers, {"Screen", "Page", "Drawing"},
         [](const QString &name) { return int(CLVTransfer::referenceTransferFromName(name, true)); },
         {7321, 7323, 7322}},
        {"position", CLVTransfer::positionTransfers,
         {"Top Left", "Top Center", "Top Right", "Center Left", "Center", "Center Right", "Bottom Left",
          "Bottom Center", "Bottom Right"},
         [](const QString &name) { return int(CLVTransfer::positionTransferFromName(name, true)); },
         {7322, 7323, 7324, 7325, 7321, 7326, 7327, 7328, 7329}},
        {"size", CLVTransfer::sizeTransfers,
         {"Small Screen", "Medium Screen", "Large Screen", "Small Drawing", "Medium Drawing", "Large Drawing",
          "As Drawn", "Scaled"},
         [](const QString &name) { return int(CLVTransfer::sizeTransferFromName(name, true)); },
         {7022, 7021, 7023, 7024, 7025, 7026, 7028, 7027}},
        {"format", CLVTransfer::formatTransfers, {"Native", "PDF", "TIF"},
         [](const QString &name) { return int(CLVTransfer::formatTransferFromName(name, true)); },
         {7221, 7222, 7223}},
        {"interaction", CLVTransfer::interactionTransfers, {"Edit", "Scale", "Uniform Scale", "Frozen"},
         [](const QString &name) { return int(CLVTransfer::interactionTransferFromName(name, true)); },
         {7124, 7123, 7121, 7122}},
    };
    for (const PopupListCase &row : cases) {
        const QStringList &names = row.list();
        EXPECT_EQ(names, row.expected) << row.family;
        std::vector<int> codes;
        for (const QString &name : names)
            codes.push_back(row.codeOf(name));
        EXPECT_EQ(codes, row.expectedCodes) << row.family;
        // Made once: the same list each time.
        EXPECT_EQ(&row.list(), &names) << row.family;
    }
}

} // namespace
} // namespace velloran::test
