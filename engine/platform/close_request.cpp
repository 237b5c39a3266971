/*
 * Posts raise an atomic count, a confirmed post also sets a flag, and a take clears both; open
 * close questions are counted so plain posts are dropped meanwhile. Post calls the waker from a
 * copy taken under its mutex, so the waker runs without the lock held.
 */
#include "engine/platform/close_request.h"

#include <atomic>
#include <mutex>

namespace platform {
namespace {

std::atomic<int> pending{0};
std::atomic<bool> confirmed{false};
std::atomic<int> questionsOpen{0};
std::mutex wakerMutex;
std::function<void()> wakerFn;

void Post() {
  pending.fetch_add(1);
  std::function<void()> w;
  {
    std::lock_guard lock(wakerMutex);
    w = wakerFn;
  }
  if (w) w();
}

}  // namespace

void PostCloseRequest() {
  // The question on screen is the answer to this request too.
  if (questionsOpen.load() > 0) return;
  Post();
}

void PostConfirmedCloseRequest() {
  confirmed.store(true);
  Post();
}

CloseQuestionScope::CloseQuestionScope() { questionsOpen.fetch_add(1); }
CloseQuestionScope::~CloseQuestionScope() { questionsOpen.fetch_sub(1); }

bool HasConfirmedCloseRequest() { return confirmed.load(); }

CloseRequestKind TakeCloseRequestKind() {
  // The confirmed flag is cleared even when nothing is pending; for example, one plain and one
  // confirmed post give Confirmed and leave the count at 0.
  const bool wasConfirmed = confirmed.exchange(false);
  if (pending.exchange(0) == 0) return CloseRequestKind::None;
  return wasConfirmed ? CloseRequestKind::Confirmed : CloseRequestKind::Ask;
}

bool TakeCloseRequest() { return TakeCloseRequestKind() != CloseRequestKind::None; }

bool HasCloseRequest() { return pending.load() > 0; }

void SetCloseRequestWaker(std::function<void()> waker) {
  std::lock_guard lock(wakerMutex);
  wakerFn = std::move(waker);
}

}  // namespace platform
