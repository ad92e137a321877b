// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace toolkit {

void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    // Zero leaves no spare room on top of the heap.
    malloc_trim(0);
#endif
}

} // namespace toolkit
