#pragma once
// The data the application reads at start-up, as loose files in a test's folder.
#include <gtest/gtest.h>

#include "tests/support/test_support.h"
#include "tools/dataset/animation_writer.h"
#include "tools/dataset/database_writer.h"
#include "tools/dataset/sound_data.h"
#include "tools/dataset/system_pictures.h"

namespace app {

// Every kind as loose files ("読込先ファイル.ini" with empty names) the game database and the animation file in "./text/", the sounds.
inline void WriteLooseDataSet(const testsupport::TempDir& dir) {
  dir.Write("読込先ファイル.ini", "text=\nimg=\nse=\nvoice=\nbgm=\nmovie=\n");
  ASSERT_TRUE(dataset::WriteGameDatabase(dir.Path()));
  ASSERT_TRUE(dataset::WriteAnimationFile(dir.Path()));
  ASSERT_TRUE(dataset::WriteSoundData(dir.Path()));
}

}  // namespace app
