#pragma once

// The few services the frame needs from the operating system and the
// OpenGL binding. Everything platform-specific sits behind this header.

#include <cstddef>
#include <cstdint>

// Milliseconds of a monotonic clock, wrapping after 2^32 ms.
uint32_t ofPlatformMillis();

// Milliseconds since the system started, for seeding the random generator.
uint32_t ofPlatformTickCount();

// Blocks the calling thread; a signal does not cut the wait short.
// 0 only gives up the rest of the time slice; a negative wait returns at once.
void ofPlatformSleepMillis(int millis);
// As ofPlatformSleepMillis, but returns early, with true, when input from the
// X server of the current GL context is waiting (so a key is handled now, not
// after the frame's sleep). Without a context, or with a test's sleep, it sleeps.
bool ofPlatformWaitForInput(int millis);

// Sets the swap interval of the current OpenGL context through whichever
// swap-control extension the binding advertises. Returns false, and changes
// nothing, when none is available (or the interval can't be expressed).
bool ofPlatformSetSwapInterval(int interval);

// Whether an X display can be opened (DISPLAY set and the server answering).
bool ofPlatformHasDisplay();

// Whether the calling thread has a current OpenGL context.
bool ofPlatformHasGLContext();

// Whether p points into the calling thread's stack; false when that can't be told.
bool ofPlatformIsOnStack(const void* p);

// Tunes the C library's allocator for a frame loop, once per process:
// freed heap memory stays with the process rather than going back to the
// kernel at every free, and blocks up to 32 MB come from the heap rather
// than from fresh mappings. Mesa's software renderer allocates and frees
// its per-frame command memory in 64 KB blocks; with glibc's defaults that
// memory is returned and faulted in again every frame. Does nothing, and
// returns false, when the user's environment tunes the allocator itself
// (GLIBC_TUNABLES naming glibc.malloc, or any MALLOC_* variable); true
// once the settings are applied.
bool ofPlatformTuneAllocator();

// Asks the kernel to back a large buffer with huge pages before it is first
// written: a big picture or sound then takes a few dozen page faults instead of
// thousands. Does nothing under 8 MB or where the kernel declines.
void ofPlatformAdviseHugePages(void* bytes, size_t size);

// Test seams: replace the clock or the sleep; nullptr restores the real one.
using ofPlatformClockFn = uint32_t (*)();
using ofPlatformSleepFn = void (*)(int millis);
void ofPlatformSetClock(ofPlatformClockFn fn);
void ofPlatformSetSleep(ofPlatformSleepFn fn);
