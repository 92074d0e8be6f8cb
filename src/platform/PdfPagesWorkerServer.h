// The PDF page worker's side of PdfPagesWorkerProtocol.h: the loop that velloran-pdf-worker runs
// (app/PdfWorkerMain.cpp), reading requests from one descriptor and answering on another until
// the program closes its end. It parses and draws through the PDF pages module (PdfImageRep's
// loadPdfPagesReader), within the limits the protocol names:
// - memory: the process's data segment (RLIMIT_DATA) is held to what it used when it started,
//   plus 16 times the bytes of the documents it holds, plus kPdfPageMemoryAllowance;
// - time: each page's drawing gets kPdfPageProcessorSeconds of processor time, each opening
//   kPdfOpenProcessorSeconds; past it the process is ended by SIGPROF's default action (the
//   program sees the socket close and knows why from the exit status);
// - the drawing handed back: at most 16 times the document's bytes plus kPdfPagePictureAllowance,
//   and at most kPdfPageDrawingCostBudget of drawing commands (counted from its records in the
//   worker, PictureDrawingCost.h), so that no page stalls the program's paints. The program
//   checks the bytes it is handed as it first replays them: a damaged answer draws nothing.
// A crash inside poppler ends the worker, which is the point: the program starts another.
#pragma once

namespace velloran {

// Serves until the request stream ends; the answer is the process's exit code.
int runPdfPagesWorker(int requests, int answers);

} // namespace velloran
