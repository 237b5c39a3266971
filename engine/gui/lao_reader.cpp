/*
 * Parses the line-based .lao animation text into AnimationGroupSet entries, and loads such files
 * from the text pack or from loose files. LineCursor cuts the text into lines and each line into
 * fields. Reader walks the nested blocks (Groups, Group, sprite data, keyframe) with one shared
 * cursor; each block reader starts on the line after its Start_ key and returns on its End_ key.
 * Unknown keys are skipped at every level. A block cut off by the end of the text, an unknown mode
 * word or too many parameter values stops the whole read through Fail.
 */
#include "engine/gui/lao_reader.h"

#include <optional>

#include "engine/gui/sprite.h"
#include "engine/platform/files.h"
#include "engine/platform/message_box.h"
#include "engine/platform/resource_pack.h"
#include "engine/util/sjis.h"

namespace gui {

namespace {

using Fields = std::vector<std::string_view>;

// The lines of the text and a cursor into them.
class LineCursor {
public:
  // Splits at every CR and every LF separately, so a CRLF pair leaves an empty line between its
  // halves; for example, "a\r\nb" gives "a", "", "b". Empty lines are harmless because every
  // reader skips keys it does not know. The text after the last break always becomes a line, so
  // lines_ is never empty.
  LineCursor(std::string_view text) : text_(text) {
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' || text[i] == '\n') {
        lines_.push_back(text.substr(start, i - start));
        start = i + 1;
      }
    }
    lines_.push_back(text.substr(start));
  }

  bool AtEnd() const { return index_ >= lines_.size(); }
  void Next() { ++index_; }
  // The current line cut into fields at every '=' and ','; nothing is trimmed.
  const Fields& Current() {
    fields_.clear();
    // The returned reference is fields_ itself, so its contents change on the next call; the views
    // point into the original text. There is always at least one field, so f[0] is readable even
    // on an empty line; for example, "Scale=1.5,2" gives "Scale", "1.5", "2".
    const std::string_view line = lines_[index_];
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '=' || line[i] == ',') {
        fields_.push_back(line.substr(start, i - start));
        start = i + 1;
      }
    }
    fields_.push_back(line.substr(start));
    return fields_;
  }
  // 1-based line number in the file of the current line or, at the end of
  // the text, of the last line that holds anything.
  int LineNumber() const {
    size_t index = index_;
    // At the end, the empty lines that splitting leaves after the last break are passed over, so
    // an error points at a line with content.
    if (AtEnd()) {
      index = lines_.size() - 1;
      while (index > 0 && lines_[index].empty()) --index;
    }
    // The line's offset in the text comes from the address its view holds.
    const size_t offset = static_cast<size_t>(lines_[index].data() - text_.data());
    int number = 1;
    for (size_t i = 0; i < offset; ++i) {
      // A break is an LF or a lone CR, so a CRLF pair counts once; in "a\r\nb" the line "b" at
      // offset 3 gets number 2.
      if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'))) ++number;
    }
    return number;
  }

private:
  std::string_view text_;
  std::vector<std::string_view> lines_;
  size_t index_ = 0;
  Fields fields_;
};

// Value i of a line (1-based); a missing value reads as empty text.
std::string_view Value(const Fields& f, size_t i) { return i < f.size() ? f[i] : std::string_view{}; }
// Values are converted from the raw bytes without any trimming, so surrounding spaces reach the
// conversion as they are.
utility::String Text(const Fields& f, size_t i) { return utility::String::FromBytes(Value(f, i)); }
int Int(const Fields& f, size_t i) { return utility::StringToInt(Text(f, i)); }
float Float(const Fields& f, size_t i) { return utility::StringToFloat(Text(f, i)); }

// A word of the file and the value it stands for.
template <typename E>
struct Word {
  std::string_view word;
  E value;
};

// Word tables for the mode keys; LookUp scans them in order and compares whole words.
constexpr Word<OriginMode> kOriginWords[] = {
    {"ORIGIN_LEFT_TOP", OriginMode::ORIGIN_LEFT_TOP},
    {"ORIGIN_LEFT_CENTER", OriginMode::ORIGIN_LEFT_CENTER},
    {"ORIGIN_LEFT_BOTTOM", OriginMode::ORIGIN_LEFT_BOTTOM},
    {"ORIGIN_CENTER_TOP", OriginMode::ORIGIN_CENTER_TOP},
    {"ORIGIN_CENTER_CENTER", OriginMode::ORIGIN_CENTER_CENTER},
    {"ORIGIN_CENTER_BOTTOM", OriginMode::ORIGIN_CENTER_BOTTOM},
    {"ORIGIN_RIGHT_TOP", OriginMode::ORIGIN_RIGHT_TOP},
    {"ORIGIN_RIGHT_CENTER", OriginMode::ORIGIN_RIGHT_CENTER},
    {"ORIGIN_RIGHT_BOTTOM", OriginMode::ORIGIN_RIGHT_BOTTOM},
};
constexpr Word<ColorMode> kColorWords[] = {{"COLORMODE_COLOR", ColorMode::COLORMODE_COLOR}};
constexpr Word<AnimationMode> kAnimationWords[] = {
    {"ANIMMODE_NOT", AnimationMode::ANIMMODE_NOT},
    {"ANIMMODE_ANIM", AnimationMode::ANIMMODE_ANIM},
    {"ANIMMODE_COLOR", AnimationMode::ANIMMODE_COLOR},
    {"ANIMMODE_CEOSSFADE", AnimationMode::ANIMMODE_CEOSSFADE},
};
constexpr Word<PassMode> kPassWords[] = {
    {"PASSMODE_THROUGH", PassMode::PASSMODE_THROUGH},
    {"PASSMODE_STOP", PassMode::PASSMODE_STOP},
    {"PASSMODE_JUMPPLAY", PassMode::PASSMODE_JUMPPLAY},
    {"PASSMODE_JUMPSTOP", PassMode::PASSMODE_JUMPSTOP},
};
// EFFECT_CURVE has no word: only keys built in code start a curve.
constexpr Word<EffectGroup> kEffectWords[] = {
    {"EFFECT_NOT", EffectGroup::EFFECT_NOT},
    {"EFFECT_SCROLL", EffectGroup::EFFECT_SCROLL},
    {"EFFECT_COLOR", EffectGroup::EFFECT_COLOR},
    {"EFFECT_WIPE", EffectGroup::EFFECT_WIPE},
    {"EFFECT_SHAKE", EffectGroup::EFFECT_SHAKE},
    {"EFFECT_GRAYSCALE", EffectGroup::EFFECT_GRAYSCALE},
    {"EFFECT_INVERT", EffectGroup::EFFECT_INVERT},
    {"EFFECT_BOKASHI", EffectGroup::EFFECT_BOKASHI},
    {"EFFECT_SHARP", EffectGroup::EFFECT_SHARP},
    {"EFFECT_MOSAIC", EffectGroup::EFFECT_MOSAIC},
    {"EFFECT_CANCEL", EffectGroup::EFFECT_CANCEL},
};

// The value of `text` (matched exactly, case included); nullopt for any other text.
template <typename E, size_t N>
std::optional<E> LookUp(const Word<E> (&words)[N], std::string_view text) {
  for (const Word<E>& w : words) {
    if (w.word == text) return w.value;
  }
  return std::nullopt;
}

class Reader {
public:
  Reader(std::string_view text, const ParentResolver& parents, LaoError* error)
      : cursor_(text), parents_(parents), error_(error) {}

  bool ReadFile(AnimationTable& table) {
    cursor_.Next();  // line 1 is skipped, whatever it holds
    for (; !cursor_.AtEnd(); cursor_.Next()) {
      // At the top level only a Start_Groups line begins an entry; anything else between blocks is
      // ignored. After a block the cursor rests on its End_Groups line, and the loop's Next moves
      // past it.
      if (cursor_.Current()[0] != "Start_Groups") continue;
      cursor_.Next();
      AnimationGroupSet set;
      // A failing block abandons the rest of the file; entries already placed in the table stay.
      if (!ReadGroupsBlock(set)) return false;
      // A set that never received a Name line is dropped rather than stored.
      if (!set.GetName().IsEmpty()) table.emplace(set.GetName(), std::move(set));
    }
    return true;
  }

private:
  // At the end of the text the line is the last one with content and the key is left empty,
  // because Current would index past lines_.
  bool Fail(const char* reason) {
    if (error_ != nullptr) {
      error_->line = cursor_.LineNumber();
      error_->key = cursor_.AtEnd() ? std::string() : std::string(cursor_.Current()[0]);
      error_->reason = reason;
    }
    return false;
  }

  bool ReadGroupsBlock(AnimationGroupSet& set) {
    // Starts from an empty group list, so each set holds only this block's groups.
    set.GetGroups().clear();
    for (; !cursor_.AtEnd(); cursor_.Next()) {
      const Fields& f = cursor_.Current();
      // Each nested reader returns with the cursor on its End_ line, so this loop's Next resumes
      // on the line after it.
      if (f[0] == "Start_Group") {
        cursor_.Next();
        AnimationGroup group(nullptr);
        if (!ReadGroupBlock(group)) return false;
        set.GetGroups().push_back(std::move(group));
      } else if (f[0] == "Name") {
        set.SetName(Text(f, 1));
      } else if (f[0] == "SkipSpeed") {
        set.SetSkipSpeed(Int(f, 1));
      } else if (f[0] == "End_Groups") {
        return true;
      }
    }
    return Fail("the text ends inside a Groups block");
  }

  bool ReadGroupBlock(AnimationGroup& group) {
    for (; !cursor_.AtEnd(); cursor_.Next()) {
      const Fields& f = cursor_.Current();
      // A second Start_Root in one Group reads into the same track again, and its keys replace the
      // first set because ReadSpriteDataBlock clears them.
      if (f[0] == "Start_Root") {
        cursor_.Next();
        if (!ReadSpriteDataBlock(group.track)) return false;
      } else if (f[0] == "Parent") {
        // Without a resolver, or when it finds no sprite of that name, the group's target stays as
        // constructed.
        if (parents_) {
          if (Sprite* sprite = parents_(Text(f, 1))) group.target = sprite;
        }
      } else if (f[0] == "End_Group") {
        return true;
      }
    }
    return Fail("the text ends inside a Group block");
  }

  bool ReadSpriteDataBlock(Animation& track) {
    // Clears the track's keys so that only this block's keyframes remain.
    track.GetKeys().clear();
    for (; !cursor_.AtEnd(); cursor_.Next()) {
      const Fields& f = cursor_.Current();
      if (f[0] == "FlameEnd") {
        track.SetLastFrame(Int(f, 1));
      } else if (f[0] == "Start_AnimationData") {
        cursor_.Next();
        AnimationData key;
        if (!ReadAnimationDataBlock(key)) return false;
        track.GetKeys().push_back(std::move(key));
      } else if (f[0] == "End_SpriteData") {
        return true;
      }
    }
    return Fail("the text ends inside a sprite data block");
  }

  bool ReadParams(const Fields& f, std::array<int, 4>& params) {
    // A line holds its key plus at most four values; for example, "Param1=1,2,3" fills params[0]
    // to params[2] and leaves params[3] as it was.
    if (f.size() > 5) return Fail("more than four parameter values");
    for (size_t i = 1; i < f.size(); ++i) params[i - 1] = Int(f, i);
    return true;
  }

  bool ReadAnimationDataBlock(AnimationData& key) {
    for (; !cursor_.AtEnd(); cursor_.Next()) {
      const Fields& f = cursor_.Current();
      const std::string_view k = f[0];
      if (k == "End_AnimationData") {
        return true;
      } else if (k == "Label") {
        key.SetLabel(Text(f, 1));
      } else if (k == "FlameStart") {
        key.SetFrameStart(Int(f, 1));
      } else if (k == "FlameLength") {
        key.SetFrameLength(Int(f, 1));
      } else if (k == "OriginMode") {
        // OriginMode and ColorMode fall back to their NONE value on an unknown word, while the
        // three mode keys below stop the read instead.
        key.SetOriginMode(LookUp(kOriginWords, Value(f, 1)).value_or(OriginMode::ORIGIN_NONE));
      } else if (k == "ColorMode") {
        key.SetColorMode(LookUp(kColorWords, Value(f, 1)).value_or(ColorMode::COLORMODE_NONE));
      } else if (k == "AnimationMode") {
        const auto mode = LookUp(kAnimationWords, Value(f, 1));
        if (!mode) return Fail("unknown AnimationMode word");
        key.SetAnimationMode(*mode);
      } else if (k == "PassMode") {
        const auto mode = LookUp(kPassWords, Value(f, 1));
        if (!mode) return Fail("unknown PassMode word");
        key.SetPassMode(*mode);
      } else if (k == "EffectGroup") {
        const auto effect = LookUp(kEffectWords, Value(f, 1));
        if (!effect) return Fail("unknown EffectGroup word");
        key.SetEffectGroup(*effect);
      } else if (k == "Scale") {
        // A missing second value reads as empty text, like every absent field.
        key.SetScale(Float(f, 1), Float(f, 2));
      } else if (k == "Rotation") {
        key.SetRotation(Float(f, 1));
      } else if (k == "ImgRect") {
        key.SetImgRect({Int(f, 1), Int(f, 2), Int(f, 3), Int(f, 4)});
      } else if (k == "ImgPos") {
        key.SetImgPos({Int(f, 1), Int(f, 2), Int(f, 3), Int(f, 4)});
      } else if (k == "color") {
        // Each channel is cast to a byte, so a value outside 0 to 255 is reduced modulo 256.
        key.SetColor({static_cast<uint8_t>(Int(f, 1)), static_cast<uint8_t>(Int(f, 2)),
                      static_cast<uint8_t>(Int(f, 3)), static_cast<uint8_t>(Int(f, 4))});
      } else if (k == "JumpLabel") {
        key.SetJumpLabel(Text(f, 1));
      } else if (k == "Param1") {
        if (!ReadParams(f, key.param1)) return false;
      } else if (k == "Param2") {
        if (!ReadParams(f, key.param2)) return false;
      }
    }
    return Fail("the text ends inside a keyframe block");
  }

  LineCursor cursor_;
  const ParentResolver& parents_;
  LaoError* error_;
};

// The file's bytes, or nullopt after the missing-file box (loose files) or
// silently (an entry missing from the text pack).
std::optional<std::vector<uint8_t>> FetchTextFile(const utility::String& fileName) {
  // An empty pack file name means no text pack is in use, so the file is read from "./text/"
  // instead.
  const platform::ResourcePack& pack = platform::GetPacks().text;
  if (pack.fileName.IsEmpty()) {
    auto bytes = platform::ReadWholeFile(("./text/" + fileName).View());
    if (!bytes) {
      platform::ShowFatalError(SJ("ファイルが開けません").View(), fileName.View());
    }
    return bytes;
  }
  std::vector<uint8_t> data;
  if (!platform::ReadPackEntry(fileName, pack, data)) return std::nullopt;
  return data;
}

}  // namespace

ParentResolver ResolveFromSprites(const std::vector<Sprite*>& sprites) {
  // A null entry in the list is skipped, and with no match the resolver returns null.
  return [sprites](const utility::String& name) -> Sprite* {
    for (Sprite* sprite : sprites) {
      if (sprite != nullptr && sprite->GetName() == name) return sprite;
    }
    return nullptr;
  };
}

bool ReadAnimationText(std::string_view bytes, AnimationTable& table, const ParentResolver& parents,
                       LaoError* error) {
  if (bytes.empty()) {
    // An empty input fails before any parsing and leaves the table untouched.
    if (error != nullptr) *error = {0, {}, "the file is empty"};
    return false;
  }
  // The file's last byte is its terminator (the file ends with a line
  // break), and the text ends at its first zero byte.
  std::string_view text = bytes.substr(0, bytes.size() - 1);
  // With no zero byte, find returns npos and substr keeps the whole text; for example, the bytes
  // "ab\0c\n" give "ab".
  text = text.substr(0, text.find('\0'));
  Reader reader(text, parents, error);
  return reader.ReadFile(table);
}

bool LoadAnimationFile(const utility::String& fileName, AnimationTable& table, const ParentResolver& parents) {
  const auto bytes = FetchTextFile(fileName);
  if (!bytes) return false;
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  // No error record is passed here, so the details of a failure are not kept.
  const bool ok = ReadAnimationText(text, table, parents);
  // Whatever was stored is compiled, so no entry is left without its timeline.
  for (auto& [name, set] : table) set.Compile();
  // The failure box comes only after every stored entry has been compiled.
  if (!ok) {
    platform::ShowFatalError(SJ("アニメーションデータ読込失敗！！").View(), fileName.View());
  }
  return ok;
}

}  // namespace gui
