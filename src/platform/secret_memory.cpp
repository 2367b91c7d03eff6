#include "platform/secret_memory.h"

#include <sys/prctl.h>

#include <cstring>

namespace pw::platform {

bool KeepProcessOutOfCoreDumps() {
  return prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
}

void WipeBytes(void* data, std::size_t size) {
  if (data && size) explicit_bzero(data, size);
}

}  // namespace pw::platform
