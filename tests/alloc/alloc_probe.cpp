// Reports how this process's heap treats what a frame frees, after the
// toolkit's start-up. Usage: alloc_probe direct|window
//   direct  calls ofPlatformTuneAllocator() alone (no display needed);
//   window  opens a window with ofSetupOpenGL, as a program does.
// Prints "applied=A trimmed=T large_on_heap=L", each 0 or 1:
//   trimmed        freeing 96 MB of 64 KB blocks at the top of the heap gave
//                  memory back to the kernel (the break moved down);
//   large_on_heap  a 16 MB block came from the heap, not a mapping of its own.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ofMain.h"
#include "ofPlatform.h"

int main(int argc, char** argv) {
  const bool window = argc > 1 && std::strcmp(argv[1], "window") == 0;
  ofAppGlutWindow glutWindow;
  if (window) ofSetupOpenGL(&glutWindow, 64, 64, OF_SCREEN_WINDOW);
  // Already applied by the window, when there is one: this only reads it.
  const bool applied = ofPlatformTuneAllocator();

  // 64 KB: the size of the blocks Mesa's software renderer records a
  // frame in; 96 MB is above any trim threshold glibc sets by itself.
  std::vector<void*> blocks(96 * 16);
  for (void*& b : blocks) b = std::malloc(64 * 1024);
  char* const top = static_cast<char*>(sbrk(0));
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
  const bool trimmed = static_cast<char*>(sbrk(0)) < top;

  char* const low = static_cast<char*>(std::malloc(16));
  char* const large = static_cast<char*>(std::malloc(16 << 20));
  const bool onHeap = large > low && large < static_cast<char*>(sbrk(0));
  std::printf("applied=%d trimmed=%d large_on_heap=%d\n", applied, trimmed, onHeap);
  std::free(large);
  std::free(low);
  return 0;
}
