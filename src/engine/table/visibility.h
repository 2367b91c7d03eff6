// Which records navigation stops on, and setting it: a record is hidden when
// the work area hides deleted records and it is marked deleted, or when the
// work area has a filter that the record does not pass. The filter is a
// condition compiled once and tested on every record a movement visits. Go
// ignores visibility.
#pragma once

#include <string>

#include "engine/table/work_area.h"

namespace pw {

// Whether the current record (raw record and image) is visible.
bool IsVisible(WorkArea& area);

// Whether the current record of the current work area passes its filter,
// whatever its deleted flag; true when there is no filter or no expression
// unit.
bool FilterPasses();

// Releases the current filter and, unless `expression` is empty or blank,
// compiles it as the new one. A failed compilation is reported by the
// expression unit and leaves no filter. The result type is not checked and
// the position does not change; the caller repositions. Returns false after
// reporting a failure.
bool SetFilter(const std::string& expression);

// Stores the hide-deleted flag and re-reads the current record (Skip(0));
// returns the previous flag. It stays on a record that has just become
// hidden: Resync moves off it.
bool SetIgnoreDel(bool hide);

}  // namespace pw
