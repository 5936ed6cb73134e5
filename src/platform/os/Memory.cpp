#include "platform/os/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace os {

void KeepLargeBuffers() {
#if defined(__GLIBC__)
    // Blocks up to 64 MB come from the heap and stay there; the heap is trimmed only past 256 MB free.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

}  // namespace os
