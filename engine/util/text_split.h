#pragma once
// Small splitters for the game's text files: CSV rows, key/value lines,
// pieces cut at delimiter characters, and text-mode line reads. All work on
// CP932 bytes. Their quirks are kept on purpose: the data files rely on them.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/util/string.h"

namespace utility {

// True for the first byte of a double-byte CP932 character.
bool IsCp932LeadByte(unsigned char c);

using CsvRow = std::vector<String>;
using CsvRows = std::vector<CsvRow>;

// Appends the rows of a CSV text. Fields are cut at ',' only (no quoting);
// a row ends at CR LF (a bare LF does not end a row); leading blanks and
// tabs of a field are dropped, trailing ones stay; the field that ends a
// CR LF line keeps its CR. The text's last byte is never scanned, so callers
// pass the text with one byte to spare (LoadCsvText drops the file's last byte).
void SplitCsvText(const String& text, CsvRows& rows);

// Splits "key=value\n". Before any '=', a LF ends the key (the value stays
// empty); after it, a LF ends the value; further '=' belong to the value.
// A line without a LF loses its pending part. CR is not removed.
void SplitKeyValue(const String& line, String& key, String& value);

// The lines a text-mode reader with a `maxChars` buffer hands out, one per
// read: each ends after its LF, or after `maxChars` bytes, or at the end of
// the text. `text` has its CR LF already turned into LF.
struct TextRead {
  String text;
  bool reachedEnd = false;  // the read stopped at the end of the text, not at a LF or the buffer's size
};
std::vector<TextRead> SplitTextReads(std::string_view text, size_t maxChars = 255);

// Pieces of a text cut at any of the delimiter bytes: consecutive delimiters
// give empty pieces; an empty text gives one empty piece. A CP932 double-byte
// character is never cut, even when its trail byte equals a delimiter.
class StringTokens {
public:
  StringTokens() = default;
  StringTokens(const String& text, const String& delimiters);

  int GetCount() const { return static_cast<int>(pieces_.size()); }
  // Piece i; throws std::out_of_range unless 0 <= i < GetCount().
  const String& GetAt(int i) const;
  void Add(const String& piece) { pieces_.push_back(piece); }
  // Appends every piece to `out`.
  void CopyTo(std::vector<String>& out) const;

private:
  std::vector<String> pieces_;
};

}  // namespace utility
