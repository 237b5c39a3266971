/*
 * Frees the seven shared pictures that the set-up scenes load again later.
 */
#include "game/core/shared_pictures.h"

namespace core {

void SharedPictures::Release() {
  partySheet.Release();
  titles.Release();
  mapSheet.Release();
  menu.Release();
  portraits.Release();
  black.Release();
  background.Release();
}

}  // namespace core
