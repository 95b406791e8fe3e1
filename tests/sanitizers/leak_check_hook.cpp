// Linked into every program of the sanitizer build. The GL vendor library
// unloads Mesa's driver at exit, before the leak check runs, and leaks from
// inside an unloaded library can no longer be attributed: they could not be
// told apart from ours. Pinning the two libraries keeps every report
// readable and the suppressions exact.

#include <dlfcn.h>
#include <link.h>

#include <string>

namespace {

int pinMesa() {
  void* glx = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
  if (!glx) return 0;
  // The driver sits in dri/ beside the GLX library, wherever the
  // multiarch layout put it.
  link_map* map = nullptr;
  if (dlinfo(glx, RTLD_DI_LINKMAP, &map) == 0 && map) {
    std::string dir = map->l_name;
    dir.erase(dir.rfind('/') + 1);
    dlopen((dir + "dri/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE);
  }
  return 1;
}

const int pinned = pinMesa();

}  // namespace
