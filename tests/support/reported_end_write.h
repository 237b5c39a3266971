#pragma once
// The end write of an abrupt end, told on standard error and not made: its
// bytes follow "end write: ", and the write then fails, so no file is left.
// Raw writes only: the thread that ends may not take stdio's lock, which the
// main thread can hold in these tests.
#include <string_view>

#include "engine/platform/abrupt_end.h"
#include "engine/platform/replacing_write.h"

namespace testsupport {

class ReportedEndWrite final : public platform::ReplacingWriteSteps {
public:
  ReportedEndWrite() { platform::SetReplacingWriteSteps(this); }
  ~ReportedEndWrite() override { platform::SetReplacingWriteSteps(nullptr); }
  ReportedEndWrite(const ReportedEndWrite&) = delete;
  ReportedEndWrite& operator=(const ReportedEndWrite&) = delete;
  long Write(int, std::string_view bytes) override {
    platform::WriteParts(2, {"end write: ", bytes, "\n"});
    return -1;
  }
};

}  // namespace testsupport
