// Heap settings for Mesa's software renderer.
#include "render/RendererMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepRendererMemory() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
#endif
}
