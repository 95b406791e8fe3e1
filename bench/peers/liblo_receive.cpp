// liblo's own receiving: a server thread with one method that counts three-float messages.
// Prints RESULT rate=<messages per second> lost=<count>.
// Usage: liblo_receive [N]

#include <lo/lo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "../osc_send.h"

namespace {
std::atomic<int> received{0};
int lastSeen = -1, outOfOrder = 0;
int onMessage(const char*, const char*, lo_arg** argv, int, lo_message, void*) {
  const int i = static_cast<int>(argv[0]->f * 4);
  if (i != lastSeen + 1) ++outOfOrder;
  lastSeen = i;
  received.fetch_add(1, std::memory_order_release);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
  lo_server_thread st = lo_server_thread_new(nullptr, nullptr);
  lo_server_thread_add_method(st, "/bench/xyz", "fff", onMessage, nullptr);
  lo_server_thread_start(st);
  const double secs = sendCounted(lo_server_thread_get_port(st), n, received);
  lo_server_thread_free(st);
  std::printf("RESULT rate=%.0f lost=%d disordered=%d\n", n / secs, n - received.load(),
              outOfOrder);
}
