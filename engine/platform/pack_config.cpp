/*
 * Fills the six pack names of a PackSet from the configuration file's key=value lines, then opens
 * the packs that are named. ParsePackConfig only sets names. LoadPackConfig reads the file, parses
 * it, logs each name and opens every pack whose name is not empty, so parsing has to come first
 * for the file's names to be the ones opened.
 */
#include "engine/platform/pack_config.h"

#include <string>

#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/util/sjis.h"
#include "engine/util/text_split.h"

namespace platform {
void ParsePackConfig(std::string_view bytes, PackSet& packs) {
  // Text mode: CR LF arrives as LF; lines come in reads of at most 255 bytes.
  const std::string text = FromCrLf(bytes);
  // Each recognised key points at the name field it sets; a key given twice keeps its last value.
  const struct {
    const char* key;
    utility::String* name;
  } keys[] = {
      {"text", &packs.text.fileName}, {"img", &packs.img.fileName},     {"se", &packs.se.fileName},
      {"voice", &packs.voice.fileName}, {"bgm", &packs.bgm.fileName}, {"movie", &packs.movie.fileName},
  };
  utility::String key;
  utility::String value;
  for (const auto& read : utility::SplitTextReads(text)) {
    utility::SplitKeyValue(read.text, key, value);
    for (const auto& k : keys) {
      if (key == k.key) *k.name = value;
    }
  }
}

void LoadPackConfig(PackSet& packs) {
  // When the file cannot be read, the names already in packs stay as they are.
  if (auto bytes = ReadWholeFile(SJ("読込先ファイル.ini").View())) {
    ParsePackConfig(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), packs);
  }
  WriteLog(("Text=" + packs.text.fileName).View());
  // img and movie are opened as image packs; the other four are opened as resource packs.
  if (!packs.text.fileName.IsEmpty()) OpenResourcePack(packs.text.fileName, packs.text);
  WriteLog(("Img=" + packs.img.fileName).View());
  if (!packs.img.fileName.IsEmpty()) OpenImagePack(packs.img.fileName, packs.img);
  WriteLog(("SE=" + packs.se.fileName).View());
  if (!packs.se.fileName.IsEmpty()) OpenResourcePack(packs.se.fileName, packs.se);
  WriteLog(("Voice=" + packs.voice.fileName).View());
  if (!packs.voice.fileName.IsEmpty()) OpenResourcePack(packs.voice.fileName, packs.voice);
  WriteLog(("Bgm=" + packs.bgm.fileName).View());
  if (!packs.bgm.fileName.IsEmpty()) OpenResourcePack(packs.bgm.fileName, packs.bgm);
  WriteLog(("Movie=" + packs.movie.fileName).View());
  if (!packs.movie.fileName.IsEmpty()) OpenImagePack(packs.movie.fileName, packs.movie);
}

}  // namespace platform
