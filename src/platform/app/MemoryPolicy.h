#pragma once

// The allocator policy of the program: memory freed by a closed window stays with the
// process, so that the next recordset of the same size does not fault its pages in again.
namespace MemoryPolicy {
void keepFreedMemory();
}
