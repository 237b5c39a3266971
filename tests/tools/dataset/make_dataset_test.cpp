// The generated data set opens the way the game opens it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/pack_config.h"
#include "tests/support/test_support.h"
#include "tools/dataset/picture_set.h"

TEST(MakeDatasetTest, PackConfigurationOpensTheTextPack) {
  testsupport::TempDir dir;
  const std::string command = std::string("'") + MAKE_DATASET_PATH + "' data";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::filesystem::current_path(dir.Path() / "data");
  platform::PackSet packs = platform::MakeDefaultPackSet();
  platform::LoadPackConfig(packs);
  std::filesystem::current_path(dir.Path());
  EXPECT_EQ(packs.text.fileName, utility::String("text.dat"));
  EXPECT_NE(packs.text.file, nullptr);
  for (const auto* loose : {&packs.se, &packs.voice, &packs.bgm}) EXPECT_TRUE(loose->fileName.IsEmpty());
  EXPECT_TRUE(packs.img.fileName.IsEmpty());
  EXPECT_TRUE(packs.movie.fileName.IsEmpty());
  for (const char* folder : {"img", "se", "voice", "bgm", "movie"}) EXPECT_TRUE(dir.Exists(std::string("data/") + folder));
  EXPECT_EQ(dir.Read("data/trial.dat").size(), 1542u);  // a new game's start, no reserve
}

// A picture written by two screens' writers would silently lose the first
// one's pieces: each writer into its own folder, no name twice.
TEST(MakeDatasetTest, EveryPictureHasOneWriter) {
  testsupport::TempDir dir;
  std::map<std::string, std::string> writerOf;
  for (const dataset::PictureWriter& writer : dataset::PictureWriters()) {
    const std::filesystem::path folder = dir.Path() / writer.what;
    ASSERT_TRUE(writer.write(folder)) << writer.what;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string name = std::filesystem::relative(entry.path(), folder).string();
      const auto [it, fresh] = writerOf.emplace(name, writer.what);
      EXPECT_TRUE(fresh) << name << " is written by " << it->second << " and " << writer.what;
    }
  }
  EXPECT_GT(writerOf.size(), 100u);
}
