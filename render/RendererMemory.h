// Heap settings for Mesa's software renderer.
#pragma once

// Mesa's software renderer frees several megabytes every frame and takes them back in the
// next; by default the C library hands them back to the system each time and every page
// faults in again, about a fifth of a flat-shaded frame. Keeping up to 64 MB at the top of
// the heap saves that. Call once at start, before any GL context is made.
void KeepRendererMemory();
