#pragma once
// The close request of the main window ("post WM_CLOSE"). Any thread may post
// it; the window's event pump takes it on the main thread and asks the player.
#include <functional>

namespace platform {

// Posts a close request and wakes the event pump; dropped while the close
// question is open (CloseQuestionScope).
void PostCloseRequest();
// Posts a close request that needs no answer: a box has just told the player
// that the game ends (a fatal error). The pump turns it into the orderly end.
void PostConfirmedCloseRequest();
// True while a confirmed close request waits to be taken.
bool HasConfirmedCloseRequest();
enum class CloseRequestKind { None, Ask, Confirmed };
// Takes (and clears) the pending close requests and says whether any was confirmed.
CloseRequestKind TakeCloseRequestKind();
// Takes (and clears) the pending close requests; true when at least one was posted.
bool TakeCloseRequest();
// True while a close request waits to be taken.
bool HasCloseRequest();
// Marks the close question as open for its lifetime: a close request posted
// meanwhile (the close box pressed again) is the same question, not a new one.
// A confirmed close request still counts.
class CloseQuestionScope {
public:
  CloseQuestionScope();
  ~CloseQuestionScope();
  CloseQuestionScope(const CloseQuestionScope&) = delete;
  CloseQuestionScope& operator=(const CloseQuestionScope&) = delete;
};

// Called after each post, from the posting thread (the window layer wakes its pump with it).
void SetCloseRequestWaker(std::function<void()> waker);

}  // namespace platform
