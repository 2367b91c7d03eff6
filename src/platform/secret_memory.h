// Secrets in this process's memory: kept out of core dumps and wiped once
// used.
#pragma once

#include <cstddef>

namespace pw::platform {

// Marks the process as not dumpable (PR_SET_DUMPABLE 0): no core dump and
// no attaching debugger of the same user from now on. The password passes
// through buffers of the network library that cannot be wiped, so only the
// whole process can be kept out. False when the kernel refused.
bool KeepProcessOutOfCoreDumps();

// Overwrites `size` bytes at `data` with zeros in a way the compiler keeps.
void WipeBytes(void* data, std::size_t size);

}  // namespace pw::platform
