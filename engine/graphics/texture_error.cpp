/*
 * Reports the fatal texture error by running the installed exit hook and then showing the fatal
 * error box.
 */
#include "engine/graphics/texture_error.h"

#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"

namespace graphics {
namespace {
// A function-local static is built on first use, so it does not depend on the order of static
// initialization.
std::function<void()>& ExitConfirmedHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void SetExitConfirmedHook(std::function<void()> hook) { ExitConfirmedHook() = std::move(hook); }

void ReportTextureError() {
  if (ExitConfirmedHook()) ExitConfirmedHook()();
  platform::ShowFatalError(SJ("テクスチャの作成に失敗しました。メモリ不足などが考えられます。").View(),
                           SJ("エラーでございます").View());
}

}  // namespace graphics
