/*
 * Keeps one fixed table of crossover styles and answers from it the code for a name, the name for
 * a code and the catalogue for clients. Both lookups walk the rows in order and stop at the first
 * hit, so an earlier row hides a later one that shares a name or a code.
 */
#include "api/ApiCrossOverStyles.h"

#include <initializer_list>

namespace velloran {

namespace {

// The code is what a name turns into, while readBack lists the codes that turn into the name. The
// code must be in readBack too, or a style set by name would read back without one.
struct ApiCrossOverStyleRow {
    const char *name;
    const char *group;
    const char *family;
    int code;
    std::initializer_list<const char *> aliases;
    std::initializer_list<int> readBack;
};

// Names and aliases have to stay distinct across rows, case aside. Whole texts are compared, so
// "Hop" alone gives 10 and not the 9 of "Hop (Round)".
const ApiCrossOverStyleRow kApiCrossOverStyles[] = {
    {"Junction", "connection", "junction", 7, {"Dot"}, {7}},
    {"Header", "connection", "header", 8, {"Square"}, {8}},
    {"Terminal", "connection", "terminal", 5, {"Block"}, {5}},
    {"Hop (Round)", "no-connection", "hop", 9, {"Bridge", "Jumper"}, {9, 1}},
    {"Hop (Square)", "no-connection", "hop", 10, {"Hop"}, {10}},
    {"Gap (Plain)", "no-connection", "gap", 0, {"Open"}, {0}},
    {"Gap (Dashed)", "no-connection", "gap", 2, {"Dash", "DashOpen"}, {2}},
    {"Gap (Barred)", "no-connection", "gap", 3, {"Bar"}, {3}},
    {"Gap (Arrow)", "no-connection", "gap", 6, {"Break"}, {6}},
    {"Jog (Z)", "no-connection", "jog", 11, {"Z Break"}, {11}},
    {"Jog (S)", "no-connection", "jog", 12, {"S Break"}, {12}},
    {"Jog (N)", "no-connection", "jog", 13, {"N Break"}, {13}},
    {"Loop (Open)", "no-connection", "marker", 4, {"Eye"}, {4}},
};

PlistArray latinNames(std::initializer_list<const char *> names)
{
    PlistArray array;
    for (const char *name : names)
        array.append(PlistValue::string(QString::fromLatin1(name)));
    return array;
}

} // namespace

std::optional<int> apiCrossOverStyleForName(const QString &name)
{
    for (const ApiCrossOverStyleRow &row : kApiCrossOverStyles) {
        if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return row.code;
        for (const char *alias : row.aliases) {
            if (name.compare(QLatin1String(alias), Qt::CaseInsensitive) == 0)
                return row.code;
        }
    }
    return std::nullopt;
}

std::optional<QString> apiCrossOverNameForStyle(int code)
{
    for (const ApiCrossOverStyleRow &row : kApiCrossOverStyles) {
        // Reading and writing need not mirror each other: a stored 1 reads as "Hop (Round)", and
        // sending that name back stores 9.
        for (const int readBack : row.readBack) {
            if (readBack == code)
                return QString::fromLatin1(row.name);
        }
    }
    return std::nullopt;
}

PlistDictionary apiCrossOverCatalog()
{
    PlistArray styles;
    for (const ApiCrossOverStyleRow &row : kApiCrossOverStyles) {
        PlistDictionary style;
        style.insert(QStringLiteral("name"), PlistValue::string(QString::fromLatin1(row.name)));
        style.insert(QStringLiteral("group"), PlistValue::string(QString::fromLatin1(row.group)));
        style.insert(QStringLiteral("family"), PlistValue::string(QString::fromLatin1(row.family)));
        style.insert(QStringLiteral("aliases"), PlistValue(latinNames(row.aliases)));
        styles.append(PlistValue(std::move(style)));
    }
    PlistDictionary catalog;
    catalog.insert(QStringLiteral("crossoverStyles"), PlistValue(std::move(styles)));
    // These texts are written out here rather than asked of the crossover, so they must be kept in
    // step with the names it reads.
    catalog.insert(QStringLiteral("positions"), PlistValue(latinNames({"Percent", "Across", "Down", "Automatic"})));
    catalog.insert(QStringLiteral("directions"), PlistValue(latinNames({"Path Right", "Path Left", "Alternate"})));
    return catalog;
}

} // namespace velloran
