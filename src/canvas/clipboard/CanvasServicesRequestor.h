// The canvas as the requestor of a service: what the selection sends to another program and how
// what that program returns replaces the selection. The round trip is built for LaTeX work: a
// text area's source sent to a typesetting program comes back as PDF that replaces it with an
// equation picture, and an equation picture sent for editing comes back as text that replaces it
// with a text area.
//
// The Linux desktop has no system Services menu, so nothing in the program shows this class or
// calls it yet: it is the model of the exchange, tested directly, for the day a desktop offers a
// way to reach other programs' services.
//
// Kinds travel under their MIME names: plain text as "text/plain" (UTF-8) for
// "public.utf8-plain-text" and "NSStringPboardType", rich text as "text/rtf", PDF as
// "application/pdf" for "com.adobe.pdf", and "image/tiff" and "image/png" for returned pictures.
// The designed identifiers are accepted wherever kinds are named. Rich text with attachments
// (RTFD) has no form here: a request for it alone is refused.
//
// Returned data goes through Paste's checks: a picture is decoded within the reader's limits
// and put in only after the large-image question; data that does not decode changes nothing,
// and the requestor then tries the next kind offered.
#pragma once

#include "platform/Geometry.h"

#include <QByteArray>
#include <QStringList>

class QMimeData;

namespace velloran {

class CLVDocumentView;

// Places a PDF returned by a service: CanvasPdfPlacement (CanvasPdfPaste.h), handed to the
// window program's canvases (CanvasServices::pdfPlacement). Without one a returned PDF is not placed and the requestor tries the
// other kinds offered.
class ServicesPdfPlacementHost {
public:
    virtual ~ServicesPdfPlacementHost() = default;
    // The PDF's pages placed with the first page's top-left corner at the point, selected;
    // false when the data holds no page.
    virtual bool buildMultiPagePDFWithData(CLVDocumentView &view, const QByteArray &data, Point point) = 0;
    // One equation picture of a LaTeX-marked PDF centred on the point, selected; false when no
    // equation can be read from the data.
    virtual bool buildLatexitPDFWithData(CLVDocumentView &view, const QByteArray &data, Point point) = 0;
};

// Whether PDF data carries a LaTeX equation: its text holds "/Preamble (ESannop".
[[nodiscard]] bool pdfDataHasLatexMark(const QByteArray &data);

class CanvasServicesRequestor {
public:
    explicit CanvasServicesRequestor(CLVDocumentView &view) : view_(view) {}

    // The kinds the canvas sends ("public.utf8-plain-text", "com.adobe.pdf") and takes back
    // ("com.adobe.pdf", "public.tiff", "public.utf8-plain-text").
    [[nodiscard]] static const QStringList &sendTypes();
    [[nodiscard]] static const QStringList &returnTypes();
    // Whether the canvas offers itself for the pair: a send kind the selection can give now (an
    // empty one: nothing sent) and a return kind it takes (an empty one: nothing returned).
    [[nodiscard]] bool validRequestorForSendType(const QString &sendType, const QString &returnType) const;

    // Writes the selection for a service in the first requested kind it can give: the text of
    // the first selected text area or of the selected equation (plain text alone, or the whole
    // text as RTF), else the selected picture's PDF. False, with nothing written, when it can
    // give none of the kinds.
    bool writeSelectionToPasteboard(QMimeData &data, const QStringList &types) const;

    // Replaces the selection by what the service returned, as the undo step "Paste": returned
    // text replaces a selected picture by a text area of its width centred on it; a PDF or a
    // picture replaces a selected text area at its centre (or goes to the middle of the view);
    // plain text replaces the text of a selected text area, keeping its attributes. False, with
    // a beep and nothing changed, when nothing returned is usable.
    bool readSelectionFromPasteboard(const QMimeData &data);

private:
    CLVDocumentView &view_;
};

} // namespace velloran
