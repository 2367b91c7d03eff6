#include "engine/table/navigation.h"

#include <string>

#include "common/error_codes.h"
#include "common/error_state.h"
#include "engine/table/engine_hooks.h"
#include "engine/table/lock.h"
#include "engine/table/record_count.h"
#include "engine/table/record_io.h"
#include "engine/table/visibility.h"
#include "engine/table/work_areas.h"

namespace pw {
namespace {

// Where a walk over the table's order stopped.
enum class Walk { kOnVisible, kPastTheEnd, kNoKey, kFailed };

// One step from the current record in the table's order: the record number
// to read, or `end` when no record is left that way. False after a reported
// failure (an index step gives 0 then).
bool StepInOrder(WorkArea& area, IndexHooks* index, bool forward, const char* operation, long& next,
                 bool& end) {
  if (index != nullptr) {
    next = forward ? index->IndexNext(area) : index->IndexPrev(area);
    if (next == 0) return false;
    // At either end the index gives the same record again.
    end = next == area.recordNumber ||
          (forward ? index->IndexAtEnd(area) : index->IndexAtStart(area));
  } else if (forward) {
    next = area.recordNumber + 1L;
    // Records another program appended meanwhile are walked too.
    if (!RefreshCountReported(area, operation)) return false;
  } else {
    next = area.recordNumber - 1L;
    end = next < 1;
  }
  end = end || (forward && next > area.recordCount);
  return true;
}

// The one walk of GoTop, GoBottom and Skip: from the current record, record
// after record in the table's order until a visible one is read. A filter
// that reports an error stops the walk on the record it failed on.
Walk WalkToVisible(WorkArea& area, IndexHooks* index, bool forward, const char* operation) {
  for (;;) {
    long next = 0;
    bool end = false;
    if (!StepInOrder(area, index, forward, operation, next, end)) return Walk::kFailed;
    if (end) return Walk::kPastTheEnd;
    if (ReadRecord(area, static_cast<std::int32_t>(next)) != 0) return Walk::kFailed;
    if (IsVisible(area)) return Walk::kOnVisible;
    if (EngineErrorCode() != 0) return Walk::kFailed;
  }
}

// The first (or last) record in the table's order, read, then the walk
// inwards to the first visible one. kNoKey: the index order holds no key.
Walk ToVisibleEdge(WorkArea& area, IndexHooks* index, bool last, const char* operation) {
  long n = last ? area.recordCount : 1;
  if (index != nullptr) {
    n = last ? index->IndexLast(area) : index->IndexFirst(area);
    if (n == area.recordCount + 1L) return Walk::kNoKey;
  }
  if (ReadRecord(area, static_cast<std::int32_t>(n)) != 0) return Walk::kFailed;
  if (IsVisible(area)) return Walk::kOnVisible;
  if (EngineErrorCode() != 0) return Walk::kFailed;
  return WalkToVisible(area, index, !last, operation);
}

void GoToVisibleEdge(bool last, const char* operation) {
  ClearEngineError();
  if (CheckInUse(operation)) return;
  WorkArea& area = CurrentArea();
  // A shared table opened empty would otherwise never reach the records
  // another program appended since.
  if (!RefreshCountReported(area, operation) || area.recordCount == 0) return;
  IndexHooks* index = ActiveIndex(area);
  if (index != nullptr) index->IndexNavigate(area, true);
  const Walk walk = ToVisibleEdge(area, index, last, operation);
  if (walk == Walk::kNoKey || walk == Walk::kPastTheEnd) SetEndOfFileState(area);
  if (index == nullptr) return;
  if (walk == Walk::kPastTheEnd) {
    index->IndexPositionLost(area);
    index->IndexSetStart(area);
    index->IndexSetEnd(area);
  }
  // The index reading prepared above is released on a failure as well.
  if (walk == Walk::kOnVisible || walk == Walk::kPastTheEnd) index->IndexSync(area);
  index->IndexNavigate(area, false);
}

void RereadCurrent(WorkArea& area) {
  if (area.recordCount >= 1 && !area.eof) {
    ReadRecord(area, area.recordNumber);
  } else {
    BlankRecord(area);
  }
}

// Past the last visible record: end of file with BOF clear.
void RunOffTheEnd(WorkArea& area, IndexHooks* index) {
  BlankRecord(area);
  area.recordNumber = area.recordCount + 1;
  area.eof = true;
  if (index != nullptr) index->IndexPositionLost(area);
}

// Before the first visible record: that record with BOF set.
void RunOffTheStart(WorkArea& area, IndexHooks* index) {
  GoTop();
  area.bof = true;
  if (index != nullptr) index->IndexSetStart(area);
  if (area.eof) BlankRecord(area);
}

void ReportInvalidNumber(const WorkArea& area, std::int32_t n) {
  SetError(kOutOfRange, "Invalid record number = " + std::to_string(n) + " Database \"" +
                            area.fileName + "\" [GO]");
}

}  // namespace

void Go(std::int32_t n) {
  if (CheckInUse("GO()")) return;
  ClearEngineError();
  WorkArea& area = CurrentArea();
  if (n > area.recordCount && !RefreshCountReported(area, "GO()")) return;
  if (area.recordCount == 0) {
    area.bof = true;
    area.eof = true;
    BlankRecord(area);
    ReportInvalidNumber(area, n);
    return;
  }
  area.bof = false;
  area.eof = false;
  if (n < 1 || n > area.recordCount) {
    area.recordNumber = area.recordCount + 1;
    area.eof = true;
    ReportInvalidNumber(area, n);
    return;
  }
  IndexHooks* index = ActiveIndex(area);
  if (index != nullptr) index->IndexNavigate(area, true);
  const bool read = ReadRecord(area, n) == 0;
  if (index != nullptr) {
    index->IndexPositionLost(area);
    if (read) index->IndexSync(area);
    index->IndexNavigate(area, false);
  }
}

void RawGo(std::int32_t n) {
  ClearEngineError();
  WorkArea& area = CurrentArea();
  std::uint16_t code = 0;
  if (!area.occupied) {
    code = kNoDatabaseInUse;
  } else if (n > area.recordCount) {
    area.recordNumber = area.recordCount + 1;
    area.eof = true;
    BlankRecord(area);
  } else if (n <= 0) {
    code = kOutOfRange;
  } else {
    const bool bof = area.bof;
    {
      // The read's own message gives way to this operation's.
      AutoDispatchOff quiet;
      code = static_cast<std::uint16_t>(ReadRecord(area, n));
    }
    area.bof = bof;
  }
  if (code != 0) SetError(code, " [Dbf4RawGo]");
}

void GoTop() {
  GoToVisibleEdge(false, "GoTop");
}

void GoBottom() {
  GoToVisibleEdge(true, "GoBottom");
}

void Skip(std::int32_t n) {
  ClearEngineError();
  if (CheckInUse("SKIP()")) return;
  WorkArea& area = CurrentArea();
  if (n == 0) {
    RereadCurrent(area);
    return;
  }
  if (area.eof && n > 0) {
    SetError(kOutOfRange, "Database \"" + area.fileName + "\" is past EOF. [SKIP]");
    return;
  }
  if (area.recordCount == 0) {
    area.bof = true;
    area.eof = true;
    SetError(kOutOfRange, "Database \"" + area.fileName + "\" is empty. [SKIP]");
    return;
  }
  if (area.bof && n < 0) return;

  area.bof = false;
  area.eof = false;
  IndexHooks* index = ActiveIndex(area);
  if (index != nullptr) index->IndexNavigate(area, true);
  const bool forward = n > 0;
  Walk walk = Walk::kOnVisible;
  for (std::int32_t left = n; left != 0 && walk == Walk::kOnVisible; left += forward ? -1 : 1) {
    walk = WalkToVisible(area, index, forward, "SKIP()");
  }
  if (walk == Walk::kFailed) {
    if (index != nullptr) index->IndexNavigate(area, false);
    return;
  }
  if (walk == Walk::kPastTheEnd) {
    if (forward) {
      RunOffTheEnd(area, index);
    } else {
      RunOffTheStart(area, index);
    }
  }
  if (index != nullptr) {
    index->IndexNavigate(area, false);
    index->IndexSync(area);
  }
}

bool Resync() {
  if (CheckInUse("Resync")) return false;
  WorkArea& area = CurrentArea();
  if (IsVisible(area)) return false;
  Unlock();
  const std::int32_t hidden = area.recordNumber;
  Skip(1);
  if (area.eof) {
    if (hidden >= 1 && hidden <= area.recordCount) Go(hidden);
    Skip(-1);
  }
  return true;
}

}  // namespace pw
