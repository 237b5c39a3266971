// Entry of the game. The application spine grows here.
#include <cstdio>

#include "engine/platform/log.h"

int main() {
  platform::OpenLog("system.log");
  platform::WriteLog("start");
  std::puts("The game's start-up is not built yet.");
  return 0;
}
