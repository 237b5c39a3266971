/*
 * Routes every message box through one process-wide service held in an atomic pointer; when none
 * is installed, a static headless service answers instead. HeadlessMessageBox prints the box to
 * standard error and returns the default answer. RecordingMessageBox keeps each request and
 * answers from a queue, all under one mutex, so boxes shown on other threads can be read back.
 * ShowFatalError posts its confirmed close request only after its box has been answered.
 */
#include "engine/platform/message_box.h"

#include <atomic>
#include <cstdio>

#include "engine/platform/close_request.h"
#include "engine/platform/codepage.h"
#include "engine/platform/key_codes.h"

namespace platform {
namespace {

// Atomic so that setting and getting may happen on different threads; the pointer is not owned, so
// an installed service must outlive every call that can still load it.
std::atomic<MessageBoxService*> current{nullptr};

// A function-local static, built on first use, so a fallback exists even before any service is
// installed.
HeadlessMessageBox& DefaultService() {
  static HeadlessMessageBox service;
  return service;
}

}  // namespace

MessageBoxResult DefaultAnswer(MessageBoxButtons buttons) {
  return buttons == MessageBoxButtons::YesNo ? MessageBoxResult::Yes : MessageBoxResult::Ok;
}

std::optional<MessageBoxResult> YesNoAnswerOfKey(int key) {
  if (key == dik::kY) return MessageBoxResult::Yes;
  if (key == dik::kN) return MessageBoxResult::No;
  return std::nullopt;
}

MessageBoxResult HeadlessMessageBox::Show(const MessageBoxRequest& request) {
  std::fprintf(stderr, "[message box] %s: %s\n", Cp932ToUtf8(request.title).c_str(),
               Cp932ToUtf8(request.text).c_str());
  return DefaultAnswer(request.buttons);
}

MessageBoxResult RecordingMessageBox::Show(const MessageBoxRequest& request) {
  std::lock_guard lock(mutex_);
  shown_.push_back(request);
  // Once the script has run out, the default answer applies: an OkCancel box gets Ok, a YesNo box
  // Yes.
  if (answers_.empty()) return DefaultAnswer(request.buttons);
  MessageBoxResult answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void RecordingMessageBox::QueueAnswer(MessageBoxResult answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(answer);
}

std::vector<MessageBoxRequest> RecordingMessageBox::Take() {
  std::lock_guard lock(mutex_);
  std::vector<MessageBoxRequest> out;
  // The swap hands out the record and leaves it empty in one step under the lock, so a box shown
  // meanwhile lands in this result or the next, never in neither.
  out.swap(shown_);
  return out;
}

size_t RecordingMessageBox::Count() const {
  std::lock_guard lock(mutex_);
  return shown_.size();
}

void SetMessageBoxService(MessageBoxService* service) { current.store(service); }

MessageBoxService& GetMessageBoxService() {
  MessageBoxService* s = current.load();
  return s ? *s : DefaultService();
}

MessageBoxResult ShowMessageBox(std::string_view text, std::string_view title, MessageBoxButtons buttons) {
  return GetMessageBoxService().Show(MessageBoxRequest{std::string(title), std::string(text), buttons});
}

void ShowFatalError(std::string_view text, std::string_view title) {
  ShowMessageBox(text, title, MessageBoxButtons::Ok);
  // Posted after Show returns, so the game ends only once the player has answered the box (or it
  // has been printed).
  PostConfirmedCloseRequest();
}

}  // namespace platform
