// Moving through the table of the current work area: by record number
// (Go, whatever the record's visibility), to the first or last visible
// record, over visible records (Skip), and off a record an edit has hidden.
// A record is visible as visibility.h says; the order is the index's when
// the table has index files open, else record-number order.
#pragma once

#include <cstdint>

namespace pw {

// Reads record n. A number outside 1 .. record count fails with 212 and
// leaves end of file (EOF set) with the record image as it was; on an empty
// table BOF is set as well and the record is blank. The count of a shared
// table is refreshed first when n lies beyond it.
void Go(std::int32_t n);

// Go for the index engine: no refresh, no hooks, BOF left as it is; n beyond
// the record count gives end of file with a blank record. Failures are
// reported with " [Dbf4RawGo]".
void RawGo(std::int32_t n);

// The first visible record; end of file (BOF and EOF set) when no record is
// visible. The record count of a shared table is refreshed first, so records
// appended by another process are reached. An empty table stays as it is.
void GoTop();

// The last visible record, otherwise as GoTop.
void GoBottom();

// n > 0: forward over n visible records, or to end of file (EOF set, BOF
// clear, blank record) when fewer follow; fails at end of file already.
// n < 0: back over -n visible records, or to the first visible record with
// BOF set when fewer precede; does nothing when BOF is already set.
// n = 0: re-reads the current record (a blank record at end of file).
void Skip(std::int32_t n);

// When the current record is no longer visible (deleted while deleted
// records are hidden, or no longer passing the filter): releases the work
// area's locks and moves to the next visible record, or to the previous one
// when none follows. Returns whether it moved.
bool Resync();

}  // namespace pw
