// Placed PDF pages that show one file are written naming one stored record instead of each
// holding the file: a 40-page placement stores the PDF once, not 40 times. The record is the
// document's shared data of older releases ("SharedData": the bytes, "SharedDataTag", the
// "Subscribers"), which every release reads; each page writes the record's "SharedDataTag" in
// place of its "DataImage".
//
// The document gathers its pages into one SharedPdfDataWriting before a save (and the pasteboard
// before a copy, which carries the records along), and writes the records; while the graphics
// are written, a SharedPdfDataScope on the writing thread makes it the one the pages ask. Outside
// a scope (undo, duplicates, requests) every page writes its bytes, as a single page always does.
#pragma once

#include "platform/PropertyList.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

namespace velloran {

class SharedPdfDataWriting {
public:
    struct Record {
        QString tag;
        QByteArray data;
        // The graphic tags of the pages written with it.
        std::vector<QString> subscribers;
    };

    // A page showing these bytes, with its graphic tag.
    void addPage(const QByteArray &data, const QString &graphicTag);
    // The pages in a stored dictionary of a layer never read (the converter writes those as they
    // were read), at any depth.
    void addStoredPages(const PlistValue &stored);
    // Keeps the files that two or more pages show, each under a tag made from its bytes (so that a
    // record pasted into another drawing is never taken for another file's); call once after the
    // last page.
    void finish();

    // The tag a page with these bytes writes; empty when it writes its bytes.
    [[nodiscard]] QString tagFor(const QByteArray &data) const;
    [[nodiscard]] const std::vector<Record> &records() const { return records_; }
    // The stored dictionary with its pages of shared files naming their records in place of
    // their bytes.
    [[nodiscard]] PlistDictionary rewrittenStored(const PlistDictionary &stored) const;

private:
    // Bytes shared by pointer are found without reading them; equal bytes of separate buffers by
    // their hash.
    [[nodiscard]] qsizetype recordOf(const QByteArray &data) const;

    std::vector<Record> records_;
    QHash<const char *, qsizetype> byBuffer_;
    QMultiHash<std::size_t, qsizetype> byHash_;
};

// The writing the pages ask on this thread while it lives (scopes nest; null for none).
class SharedPdfDataScope {
public:
    explicit SharedPdfDataScope(const SharedPdfDataWriting *writing);
    ~SharedPdfDataScope();
    SharedPdfDataScope(const SharedPdfDataScope &) = delete;
    SharedPdfDataScope &operator=(const SharedPdfDataScope &) = delete;

    [[nodiscard]] static const SharedPdfDataWriting *current();

private:
    const SharedPdfDataWriting *saved_;
};

} // namespace velloran
