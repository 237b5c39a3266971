/*
 * Implements the CP932 text splitters: CSV and key/value splitting walk byte indexes by hand, text
 * reads slice a view into bounded pieces, and tokens are cut at delimiter bytes with double-byte
 * characters kept whole.
 */
#include "engine/util/text_split.h"

#include <stdexcept>

namespace utility {

bool IsCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

void SplitCsvText(const String& text, CsvRows& rows) {
  const std::string& t = text.Bytes();
  // With an empty text n is -1, so neither scan runs and one row holding one empty field is
  // appended.
  const long n = static_cast<long>(t.size()) - 1;  // the last byte is never a field byte
  CsvRow row;
  long i = 0;
  for (;;) {
    while (i < n && (t[i] == ' ' || t[i] == '\t')) ++i;
    long j = i;
    while (j < n && t[j] != ',') {
      // t[j + 1] is read only when j < n, so it never passes the last byte; the break leaves j on
      // the LF.
      if (t[j] == '\r' && t[j + 1] == '\n') {  // j + 1 <= n: still inside the text
        ++j;
        break;
      }
      ++j;
    }
    row.push_back(String::FromBytes(std::string_view(t).substr(static_cast<size_t>(i), static_cast<size_t>(j - i))));
    // Only a LF reached after a CR ends a row, and j >= n ends the text; e.g. "a,b\r\nc." gives
    // rows {a, b\r} and {c}.
    if (j >= n || t[j] == '\n') {
      rows.push_back(std::move(row));
      row.clear();
      if (j >= n) return;
    }
    i = j + 1;
  }
}

void SplitKeyValue(const String& line, String& key, String& value) {
  key = String();
  value = String();
  const std::string_view t = line.View();
  size_t valueStart = 0;
  bool afterEquals = false;
  for (size_t i = 0; i < t.size(); ++i) {
    if (!afterEquals) {
      if (t[i] == '=') {
        key = String::FromBytes(t.substr(0, i));
        afterEquals = true;
        valueStart = i + 1;
      } else if (t[i] == '\n') {
        key = String::FromBytes(t.substr(0, i));
        return;
      }
    } else if (t[i] == '\n') {
      value = String::FromBytes(t.substr(valueStart, i - valueStart));
      return;
    }
  }
  // No line feed: the pending part (key or value) is lost.
}

std::vector<TextRead> SplitTextReads(std::string_view text, size_t maxChars) {
  std::vector<TextRead> reads;
  if (maxChars == 0) return reads;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = pos;
    bool sawLineFeed = false;
    while (end < text.size() && end - pos < maxChars) {
      if (text[end++] == '\n') {
        sawLineFeed = true;
        break;
      }
    }
    TextRead read;
    read.text = String::FromBytes(text.substr(pos, end - pos));
    // A read that fills the buffer is not marked as ending, even at the text's end: with maxChars
    // 3, "abc" gives one read "abc" with reachedEnd false.
    read.reachedEnd = !sawLineFeed && end - pos < maxChars;
    reads.push_back(std::move(read));
    pos = end;
  }
  return reads;
}

StringTokens::StringTokens(const String& text, const String& delimiters) {
  const std::string_view t = text.View();
  const std::string_view delims = delimiters.View();
  std::string piece;
  for (size_t i = 0; i < t.size(); ++i) {
    const auto c = static_cast<unsigned char>(t[i]);
    // A lead byte takes its trail byte along, so a trail byte equal to a delimiter never splits; a
    // lead byte that is the last byte is judged alone.
    if (IsCp932LeadByte(c) && i + 1 < t.size()) {
      piece += t[i];
      piece += t[++i];
    } else if (delims.find(t[i]) != std::string_view::npos) {
      pieces_.push_back(String::FromBytes(piece));
      piece.clear();
    } else {
      piece += t[i];
    }
  }
  // The last piece is pushed after the loop, so a trailing delimiter yields a final empty piece.
  pieces_.push_back(String::FromBytes(piece));
}

const String& StringTokens::GetAt(int i) const {
  if (i < 0 || i >= GetCount()) throw std::out_of_range("utility::StringTokens::GetAt");
  return pieces_[static_cast<size_t>(i)];
}

void StringTokens::CopyTo(std::vector<String>& out) const { out.insert(out.end(), pieces_.begin(), pieces_.end()); }

}  // namespace utility
