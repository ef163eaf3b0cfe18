#pragma once

namespace svyhost {

// Registers the documents of the sample binder, listed in the shipped
// app/sample/SampleDocs.csv (CP932, CRLF: cabinet, file, title; cabinet 0 is the given
// current one) with their files in app/sample/documents/, in the cabinets of the current
// binder, each cabinet only while it holds no documents yet. Prints what each cabinet
// holds; the number of documents, or -1 on failure.
long FillSampleDocuments(int nCurCabinetNo);

}  // namespace svyhost
