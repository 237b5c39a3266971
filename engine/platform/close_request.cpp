#include "engine/platform/close_request.h"

#include <atomic>
#include <mutex>

namespace platform {
namespace {

std::atomic<int> pending{0};
std::mutex wakerMutex;
std::function<void()> wakerFn;

}  // namespace

void PostCloseRequest() {
  pending.fetch_add(1);
  std::function<void()> w;
  {
    std::lock_guard lock(wakerMutex);
    w = wakerFn;
  }
  if (w) w();
}

bool TakeCloseRequest() { return pending.exchange(0) > 0; }

bool HasCloseRequest() { return pending.load() > 0; }

void SetCloseRequestWaker(std::function<void()> waker) {
  std::lock_guard lock(wakerMutex);
  wakerFn = std::move(waker);
}

}  // namespace platform
