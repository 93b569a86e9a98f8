/*
 * Writes a run as a text recording, line by line, and reads one back. The recorder's Open writes
 * the header, seed, room and options; from there on the order of the lines carries meaning, with
 * focus changes before the frame they belong to and input events after it. Load rebuilds that
 * grouping, checks numbers before turning them into enums or sizes, and replaces the Replay only
 * once the whole text is accepted. TakeRecordedOptions merges recorded options into the given ones
 * and stops at a contradiction.
 */
#include "app/Replay.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/OutsideText.h"
#include "engine/platform/LanguageCodes.h"
#include "game/core/EnumNombres.h"
#include "game/core/SalaActual.h"

namespace laberinto {

namespace {

constexpr const char* kHeader = "laberinto replay 1";
constexpr size_t kMaxReplayBytes = size_t{512} << 20;  // hours of play

// Two lower-case digits a byte, high half first: "J" (74) becomes "4a". Plain text could hold
// blanks or line breaks and upset the split into words; the "-" keeps an empty text as a word, so
// an E line still has its 8.
std::string Hex(const std::string& s) {
  if (s.empty()) return "-";
  static const char* d = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    out.push_back(d[c >> 4]);
    out.push_back(d[c & 15]);
  }
  return out;
}

// Takes only the digits Hex writes: "4a" gives 4 * 16 + 10 = 74, "J". On a bad digit `out` keeps
// the bytes decoded before it, so it counts only after a true result.
bool Unhex(const std::string& s, std::string* out) {
  out->clear();
  if (s == "-") return true;
  if (s.size() % 2) return false;
  for (size_t i = 0; i < s.size(); i += 2) {
    auto v = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    int hi = v(s[i]), lo = v(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out->push_back(static_cast<char>(hi * 16 + lo));
  }
  return true;
}

// strtod also reads the hexadecimal floats the recorder writes with %a. errno is cleared first
// because a successful call does not reset it, and `end` must reach the end of the word, so "1.5x"
// fails.
bool Number(const std::string& w, double* out) {
  if (w.empty()) return false;
  char* end = nullptr;
  errno = 0;
  *out = std::strtod(w.c_str(), &end);
  return end == w.c_str() + w.size() && errno == 0;
}

// `out` is written before the range test, so it may hold a refused value when the result is false.
bool Integer(const std::string& w, long long lo, long long hi, long long* out) {
  if (w.empty()) return false;
  char* end = nullptr;
  errno = 0;
  *out = std::strtoll(w.c_str(), &end, 10);
  return end == w.c_str() + w.size() && errno == 0 && *out >= lo && *out <= hi;
}

// Whether a recorded option's value is one the game takes ("" if so, else what is wrong).
std::string CheckOption(const std::string& name, const std::string& v) {
  if (name == "platform")
    return v == "linux" || v == "android" || v == "iphone" ? "" : "not a platform (linux, android or iphone)";
  if (name == "ads") return v == "none" || v == "local" ? "" : "not an advertising provider (none or local)";
  // Every name other than the two above is judged as a language; Load calls this with "platform",
  // "lang" and "ads" only. Passing either test is enough.
  return eng::LanguageCodes::IsLanguageCode(v) || eng::LanguageCodes::FromCode(v) != eng::SystemLanguage::Unknown
             ? ""
             : "not a language";
}

// Two values of an option that make the same run ("es" and "Spanish" are one language).
bool SameOption(const std::string& name, const std::string& a, const std::string& b) {
  if (name == "lang") return eng::LanguageCodes::FromCode(a) == eng::LanguageCodes::FromCode(b);
  return a == b;
}

}  // namespace

bool TakeRecordedOptions(const std::map<std::string, std::string>& recorded, const std::string& file,
                         std::map<std::string, std::string>* given, std::string* error) {
  // Only recorded names are visited, so an option that was given but not recorded stays as it is.
  // Where both agree, the given spelling is kept. Options filled in before a contradiction stay in
  // `given`.
  for (const auto& [name, value] : recorded) {
    auto it = given->find(name);
    if (it == given->end()) {
      (*given)[name] = value;
    } else if (!SameOption(name, value, it->second)) {
      *error = file + ": recorded with --" + name + " " + value + ", replayed with --" + name + " " + it->second +
               "; leave out --" + name;
      return false;
    }
  }
  return true;
}

bool Replay::Load(const std::string& path, std::string* error) {
  std::string text;
  if (!eng::ReadOutsideFile(path, "the replay", &text, error, kMaxReplayBytes)) return false;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  auto fail = [&](const std::string& why) {
    *error = path + ":" + std::to_string(n) + ": " + why;
    return false;
  };
  Replay r;
  bool seed = false, room = false;
  std::vector<bool> focus;  // told before the next frame
  while (std::getline(in, line)) {
    ++n;
    std::istringstream ws(line);
    std::vector<std::string> w;
    for (std::string x; ws >> x;) w.push_back(x);
    // The first line is compared whole, before the split into words matters, so another format
    // number or even a trailing blank is refused.
    if (n == 1) {
      if (line != kHeader) return fail("not a replay of this game (it starts with \"" + std::string(kHeader) + "\")");
      continue;
    }
    if (w.empty()) continue;
    // The `!seed`, `!room` and count tests belong to the conditions: a second seed, room or option
    // line matches no branch and ends as an unknown line.
    if (w[0] == "seed" && w.size() == 2 && !seed) {
      char* end = nullptr;
      errno = 0;
      r.seed = std::strtoull(w[1].c_str(), &end, 10);
      // strtoull accepts a minus sign and wraps the value, turning "-1" into 18446744073709551615,
      // so the sign is refused separately.
      if (w[1].empty() || end != w[1].c_str() + w[1].size() || errno != 0 || w[1][0] == '-')
        return fail("the seed " + eng::Quoted(w[1], 40, '"') + " is not a number");
      seed = true;
    } else if (w[0] == "room" && w.size() == 2 && !room) {
      r.room = w[1] == "-" ? "" : w[1];
      // A run recorded in an area this game does not have cannot be played again here.
      if (!r.room.empty()) {
        auto sala = game::DesdeNombre<game::SalaActual>(r.room);
        if (!sala || *sala == game::SalaActual::Ninguna)
          return fail("the room " + eng::Quoted(r.room, 40, '"') + " is not an area of this game");
      }
      room = true;
    } else if ((w[0] == "platform" || w[0] == "lang" || w[0] == "ads") && w.size() == 2 && !r.options.count(w[0])) {
      const std::string why = CheckOption(w[0], w[1]);
      if (!why.empty()) return fail("the " + w[0] + " " + eng::Quoted(w[1], 40, '"') + " is " + why);
      r.options[w[0]] = w[1];
    } else if (w[0] == "F" && w.size() == 6) {
      ReplayFrame f;
      double dpi = 0;
      long long width = 0, height = 0, full = 0;
      // The range is tested in negated form so that a NaN, which strtod accepts, fails too: every
      // ordered comparison with it is false. The density below is tested the same way.
      if (!Number(w[1], &f.dt) || !(f.dt >= 0 && f.dt < 3600)) return fail("a frame's length is not a time");
      if (!Integer(w[2], 1, 100000, &width) || !Integer(w[3], 1, 100000, &height) || !Number(w[4], &dpi) ||
          !(dpi > 0 && dpi < 10000) || !Integer(w[5], 0, 1, &full))
        return fail("a frame's screen is not a size, a density and 0 or 1");
      f.screen.width = static_cast<int>(width);
      f.screen.height = static_cast<int>(height);
      f.screen.dpi = static_cast<float>(dpi);
      f.screen.fullScreen = full == 1;
      // The focus changes gathered since the previous F line go to this frame. A moved-from vector
      // has no promised contents, so it is cleared before it gathers the next ones.
      f.focus = std::move(focus);
      focus.clear();
      r.frames.push_back(std::move(f));
    } else if (w[0] == "A" && w.size() == 2 && (w[1] == "0" || w[1] == "1")) {
      focus.push_back(w[1] == "1");
    } else if (w[0] == "E" && w.size() == 8) {
      // An event is filed under the last frame read, so there must be one.
      if (r.frames.empty()) return fail("an event before the first frame");
      eng::Input::Event e;
      long long kind = 0, a = 0, down = 0, src = 0;
      double x = 0, y = 0;
      // These bounds also keep the later casts exact: `a` fits an int and the source fits its
      // uint8_t.
      if (!Integer(w[1], 0, eng::Input::Event::ReleaseAll, &kind) || !Integer(w[2], -1000000, 1000000, &a) ||
          !Integer(w[3], 0, 1, &down) || !Integer(w[4], 0, 255, &src) || !Number(w[5], &x) || !Number(w[6], &y) ||
          !Unhex(w[7], &e.text))
        return fail("a malformed event");
      // Every kind's number must name something of its kind.
      if ((kind == eng::Input::Event::KeyEv && (a <= 0 || a >= static_cast<long long>(eng::Key::Count))) ||
          (kind == eng::Input::Event::PadButton && (a < 0 || a >= static_cast<long long>(eng::GamepadButton::Count))) ||
          (kind == eng::Input::Event::MouseButton && (a < 0 || a > 2)) ||
          (kind == eng::Input::Event::TouchEv && src > static_cast<long long>(eng::TouchPhase::Ended)))
        return fail("an event of something there is not");
      e.kind = static_cast<eng::Input::Event::Kind>(kind);
      e.a = static_cast<int>(a);
      e.down = down == 1;
      e.src = static_cast<uint8_t>(src);
      e.pos = {static_cast<float>(x), static_cast<float>(y)};
      r.frames.back().events.push_back(std::move(e));
    } else {
      return fail("unknown line " + eng::Quoted(line, 40, '"'));
    }
  }
  // n is still 0 only when getline gave no line at all, in which case the header test never ran.
  if (n == 0) return fail("empty");
  // Only the seed is required: without a room line the room stays empty, and a recording without
  // frames still loads.
  if (!seed) return fail("no seed line");
  *this = std::move(r);
  return true;
}

// Finishes a recording that was not closed by hand; after an explicit Close this does nothing
// more.
ReplayRecorder::~ReplayRecorder() { Close(); }

bool ReplayRecorder::Open(const std::string& path, uint64_t seed, const std::string& room,
                          const std::map<std::string, std::string>& options, std::string* error) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    *error = "--record: " + path + ": " + std::strerror(errno);
    return false;
  }
  path_ = path;
  std::fprintf(file_, "%s\nseed %llu\nroom %s\n", kHeader, static_cast<unsigned long long>(seed),
               room.empty() ? "-" : room.c_str());
  // Each value must be a single word, since Load takes an option line only when it splits into
  // exactly two.
  for (const auto& [name, value] : options) std::fprintf(file_, "%s %s\n", name.c_str(), value.c_str());
  return true;
}

// Call this before the frame's Event calls and after the Focus calls that precede it, as Load
// groups the lines by that order. %a keeps the exact binary value: a dt of 0.015625 is written as
// 0x1p-6.
void ReplayRecorder::Frame(double dt, const eng::Screen& s) {
  if (!file_) return;
  if (std::fprintf(file_, "F %a %d %d %a %d\n", dt, s.width, s.height, static_cast<double>(s.dpi),
                   s.fullScreen ? 1 : 0) < 0)
    failed_ = true;
  // A frame at a time reaches the disk: a run that crashes keeps what led to it.
  if (std::fflush(file_) != 0) failed_ = true;
}

// Does nothing while no file is open, so callers need not ask whether a recording runs. A failed
// write is only remembered here; Close reports it.
void ReplayRecorder::Event(const eng::Input::Event& e) {
  if (!file_) return;
  if (std::fprintf(file_, "E %d %d %d %d %a %a %s\n", static_cast<int>(e.kind), e.a, e.down ? 1 : 0,
                   static_cast<int>(e.src), static_cast<double>(e.pos.x), static_cast<double>(e.pos.y),
                   Hex(e.text).c_str()) < 0)
    failed_ = true;
}

void ReplayRecorder::Focus(bool gained) {
  if (!file_) return;
  if (std::fprintf(file_, "A %d\n", gained ? 1 : 0) < 0) failed_ = true;
}

bool ReplayRecorder::Close() {
  if (!file_) return !failed_;
  // Buffered text may fail to reach the disk only now, so the result of fclose counts as well.
  // Clearing file_ lets a second Close just repeat the verdict without logging again.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  if (failed_) eng::Log::Error("The replay " + path_ + " could not be written whole.");
  return !failed_;
}

}  // namespace laberinto
