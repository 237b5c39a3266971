#pragma once
// The fatal texture error: a grid could not be built for a picture of
// positive size. The program then closes at once, without asking.
#include <functional>

namespace graphics {

// Installed by the application: sets its exit-dialog state to 2 (exit
// confirmed), so the close request that follows ends the program without the
// exit question. Called on the main thread; null removes it.
void SetExitConfirmedHook(std::function<void()> hook);

// Shows "テクスチャの作成に失敗しました。メモリ不足などが考えられます。" titled
// "エラーでございます", confirms the exit through the hook and posts a confirmed close request.
void ReportTextureError();

}  // namespace graphics
