#pragma once
// The message-box service. Titles and texts are CP932 bytes, as the game
// writes them; the service converts them for the host. Never show a box
// while holding a lock that another thread needs: Show blocks.
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class MessageBoxButtons { Ok, OkCancel, YesNo };
enum class MessageBoxResult { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
  std::string title;  // CP932
  std::string text;   // CP932
  MessageBoxButtons buttons = MessageBoxButtons::Ok;
};

class MessageBoxService {
public:
  virtual ~MessageBoxService() = default;
  virtual MessageBoxResult Show(const MessageBoxRequest& request) = 0;
};

// The answer a box gets when nobody can answer it: OK, or Yes.
MessageBoxResult DefaultAnswer(MessageBoxButtons buttons);

// The answer a key (a number of key_codes.h) gives a yes/no question: Y yes,
// N no, any other key none. The game's Escape question and the boxes drawn in
// its window both take it.
std::optional<MessageBoxResult> YesNoAnswerOfKey(int key);

// With no display: writes the box to standard error (UTF-8) and takes the default answer.
class HeadlessMessageBox final : public MessageBoxService {
public:
  MessageBoxResult Show(const MessageBoxRequest& request) override;
};

// Records every box and answers from a script (the default answer once the script is empty).
class RecordingMessageBox final : public MessageBoxService {
public:
  MessageBoxResult Show(const MessageBoxRequest& request) override;
  void QueueAnswer(MessageBoxResult answer);
  std::vector<MessageBoxRequest> Take();  // the boxes shown so far; clears the record
  size_t Count() const;

private:
  mutable std::mutex mutex_;
  std::vector<MessageBoxRequest> shown_;
  std::deque<MessageBoxResult> answers_;
};

// Installs `service` (not owned) or, with nullptr, the headless service.
void SetMessageBoxService(MessageBoxService* service);
MessageBoxService& GetMessageBoxService();

// Shows a box through the current service. Text and title are CP932.
MessageBoxResult ShowMessageBox(std::string_view text, std::string_view title,
                                MessageBoxButtons buttons = MessageBoxButtons::Ok);

// A box that tells the player the game ends (OK only), then the close
// request that ends it without the close question.
void ShowFatalError(std::string_view text, std::string_view title);

}  // namespace platform
