/*
 * Loads the keyword index on demand and answers queries from it. A query is split into terms, the
 * entries of matching index texts are collected, and their weights are summed by page file name
 * before the result objects read the pages themselves. searchFieldDidStartSearching must have
 * succeeded first, or each query comes back empty.
 */
#include "application/help/CLVHelpSearch.h"

#include "application/help/HelpIndexBuilder.h"
#include "foundation/HelpSearchTerms.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace velloran {

namespace {

// An index larger than this is not one we wrote.
constexpr qint64 kHelpIndexMaxBytes = 64 * 1024 * 1024;

} // namespace

CLVHelpSearch::CLVHelpSearch(QString helpFolderPath)
    : helpFolderPath_(std::move(helpFolderPath))
{
}

bool CLVHelpSearch::searchFieldDidStartSearching()
{
    // A loaded index is kept for the life of the object, so later changes to the file are not
    // seen.
    if (searchWordIndex_)
        return true;
    const QString indexPath = helpIndexFilePath(helpFolderPath_);
    if (!QFileInfo(helpFolderPath_).isDir() || !QFileInfo(QFileInfo(indexPath).path()).isDir())
        return false;
    QFile file(indexPath);
    // The size is tested before reading, so an oversized file is never taken into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kHelpIndexMaxBytes)
        return false;
    const PlistValue index = plistFromData(file.readAll());
    if (!index.isDictionary())
        return false;
    searchWordIndex_ = index.toDictionary();
    return true;
}

std::vector<CLVSearchPageResult> CLVHelpSearch::helpSearchAction(const QString &query) const
{
    if (!searchWordIndex_)
        return {};
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    const QStringList words = query.toLower().trimmed().split(whiteSpace, Qt::SkipEmptyParts);
    const QStringList terms = helpSearchTerms(words);
    if (terms.isEmpty())
        return {};

    std::vector<CLVWordIndex> matches;
    for (const QString &term : terms) {
        for (const auto &[key, value] : searchWordIndex_->entries()) {
            // A term may match inside a longer text, and a text containing two of the terms adds
            // its entries twice, weighing its pages more.
            if (!key.contains(term, Qt::CaseInsensitive))
                continue;
            for (const PlistValue &entry : value.toArray()) {
                if (entry.isDictionary())
                    matches.emplace_back(entry.toDictionary());
            }
        }
    }

    // Each page once, weighing the sum of its matches; the first match of a page speaks for it.
    struct PageTotal {
        // Points into matches, which must not grow once totals are being made, as growing could
        // move its elements.
        const CLVWordIndex *first;
        std::int64_t total;
    };
    std::vector<PageTotal> pages;
    // Holds positions, not pointers, because pages still grows while this is in use.
    QHash<QString, std::size_t> pageOfFile;
    for (const CLVWordIndex &match : matches) {
        const auto found = pageOfFile.constFind(match.fileName());
        if (found == pageOfFile.cend()) {
            pageOfFile.insert(match.fileName(), pages.size());
            pages.push_back({&match, match.wordRank()});
        } else {
            // A page matched with weights 8 and 4 totals 12 and goes ahead of a page matched once
            // with 10.
            pages[*found].total += match.wordRank();
        }
    }
    std::vector<CLVSearchPageResult> results;
    results.reserve(pages.size());
    // Building a result reads its page from disk, so this comes after merging: one read for each
    // page, not for each match.
    for (const PageTotal &page : pages)
        results.emplace_back(page.first->propertyList().value_or(PlistDictionary()), page.total, helpFolderPath_);
    std::stable_sort(results.begin(), results.end(),
                     [](const CLVSearchPageResult &a, const CLVSearchPageResult &b) { return a.wordRank() > b.wordRank(); });
    return results;
}

} // namespace velloran
