#pragma once
// Helpers shared by every test program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/codepage.h"
#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"

namespace testsupport {

// The message-box service every test runs with; emptied before each test.
platform::RecordingMessageBox& MessageBoxes();

// A fixture that fails the test when a message box was shown and not taken
// with MessageBoxes().Take().
class HeadlessTest : public ::testing::Test {
protected:
  void TearDown() override;
};

// A fresh temporary folder that is the working folder while the object lives.
// One made in a child of the test program (a death test's, which ends with
// _exit) lies inside a folder the program removes at its end.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes a file below the folder (`relative` is a UTF-8 host path); folders are created.
  void Write(const std::string& relative, std::string_view bytes) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// The test program's main, around its run: makes the folder its children's
// TempDirs go into (they inherit its name), and then removes it. A child
// (one that inherited a name) makes and removes none.
void TakeChildTempFolders();
void RemoveChildTempFolders();

// The texts of system.log's lines (CP932, each ended by "\r\n"), without
// their time stamps ("YYYY/MM/DD hh:mm:ss ").
inline constexpr size_t kLogStampSize = 20;
std::vector<std::string> LogTexts(std::string_view log);

// The CP932 bytes of UTF-8 text, as a std::string (for building fixtures).
inline std::string Sjis(std::string_view utf8) { return platform::Utf8ToCp932(utf8); }

}  // namespace testsupport
