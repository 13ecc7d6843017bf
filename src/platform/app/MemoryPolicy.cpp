#include "MemoryPolicy.h"

#include <malloc.h>

namespace MemoryPolicy {

void keepFreedMemory()
{
    // Snapshots of a few thousand rows are some megabytes: serve them from the heap and
    // keep up to 256 MiB of freed memory instead of handing it back at every close.
    constexpr int keep = 256 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, keep);
}

} // namespace MemoryPolicy
