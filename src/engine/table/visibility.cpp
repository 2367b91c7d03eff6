#include "engine/table/visibility.h"

#include "common/error_codes.h"
#include "common/error_state.h"
#include "common/text_routines.h"
#include "engine/table/engine_hooks.h"
#include "engine/table/navigation.h"
#include "engine/table/work_areas.h"

namespace pw {
namespace {

// A filter naming another work area's fields may leave that work area
// current; the one that was current is made current again.
bool PassesFilter(WorkArea& area) {
  ExprHooks* expr = RegisteredHooks().expr;
  if (area.filter == nullptr || expr == nullptr) return true;
  const int current = CurrentWorkArea();
  const bool passes = expr->FilterPasses(area);
  if (CurrentWorkArea() != current) Select(current);
  return passes;
}

}  // namespace

bool IsVisible(WorkArea& area) {
  if (area.hideDeleted && !area.raw.empty() && area.raw[0] == '*') return false;
  return PassesFilter(area);
}

bool FilterPasses() {
  return PassesFilter(CurrentArea());
}

bool SetFilter(const std::string& expression) {
  ClearEngineError();
  ExprHooks* expr = RegisteredHooks().expr;
  if (expr == nullptr) {
    SetError(kInvalidParameter, "VORerave unit not linked in. [Set_Filter_To]");
    return false;
  }
  if (CheckInUse("Set_Filter_To")) return false;
  WorkArea& area = CurrentArea();
  area.filter.reset();
  if (TrimTrailing(expression).empty()) return true;
  area.filter = expr->AssignExpr(expression);
  return area.filter != nullptr;
}

bool SetIgnoreDel(bool hide) {
  if (CheckInUse("SetIgnoreDel()")) return false;
  WorkArea& area = CurrentArea();
  const bool previous = area.hideDeleted;
  area.hideDeleted = hide;
  Skip(0);
  return previous;
}

}  // namespace pw
