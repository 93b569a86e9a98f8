/*
 * Drives a headless game session from a text stream, one JSON command per line and one JSON line
 * back for each. Serve cuts the input into lines and passes them to Handle, which checks a
 * command, carries it out on the session and returns the answer. Time stands still between
 * commands: key and type put input in the script at the current frame, and a later step runs the
 * frames that can take it. The down and tap records live on between commands, so a key press that
 * contradicts an earlier one is refused before it reaches the script.
 */
#include "app/StdioProtocol.h"

#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/GameSession.h"
#include "app/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/core/OutsideText.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/StopSignals.h"

namespace laberinto {

namespace {

using Json = nlohmann::ordered_json;

// Indent -1 keeps the document on one line, and line breaks inside strings come out escaped, so an
// answer can't be split in two. Broken UTF-8 is replaced instead of throwing.
std::string Line(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A text from outside, quoted for an error answer: control bytes shown, cut short.
std::string Shown(const std::string& s) { return eng::Quoted(s, 40, '"'); }

}  // namespace

int64_t StdioProtocol::frame() const { return session_.engine().time.frameCount; }

// Sets `quit` to true when the session is over and otherwise leaves it alone, so the caller must
// start it at false.
std::string StdioProtocol::Handle(const std::string& line, bool* quit) {
  auto answer = [this](Json j) {
    Json a;
    a["ok"] = true;
    // Read after the command has run: a step from frame 10 by 5 that isn't cut short answers with
    // 15.
    a["frame"] = frame();
    for (auto& [k, v] : j.items()) a[k] = v;
    return Line(a);
  };
  auto refuse = [this](const std::string& why) {
    Json a;
    a["ok"] = false;
    a["frame"] = frame();
    a["error"] = why;
    return Line(a);
  };
  if (line.size() > kMaxLine) return refuse("the command is longer than " + std::to_string(kMaxLine) + " bytes");
  // With exceptions off, bad JSON comes back as a discarded value, tested next.
  Json cmd = Json::parse(line, nullptr, false);
  if (cmd.is_discarded()) return refuse("not a JSON object: " + Shown(line));
  if (!cmd.is_object()) return refuse("a command is a JSON object, such as {\"cmd\":\"step\",\"frames\":1}");
  auto c = cmd.find("cmd");
  if (c == cmd.end() || !c->is_string()) return refuse("the command has no \"cmd\" text");
  const std::string name = c->get<std::string>();
  auto text = [&cmd](const char* field, std::string* out) {
    auto f = cmd.find(field);
    if (f == cmd.end() || !f->is_string()) return false;
    *out = f->get<std::string>();
    return true;
  };

  if (name == "step") {
    auto f = cmd.find("frames");
    // 2.0 is refused, being a float. An unsigned number too big for int64_t turns negative in the
    // conversion and is refused too.
    if (f == cmd.end() || !f->is_number_integer() || f->get<int64_t>() < 0 || f->get<int64_t>() > maxStep_)
      return refuse("step needs \"frames\", a whole number from 0 to " + std::to_string(maxStep_));
    const int64_t n = f->get<int64_t>();
    eng::Engine& engine = session_.engine();
    // Checked before each frame, so a stop in mid-step leaves the remaining frames unrun.
    for (int64_t i = 0; i < n && !engine.quitRequested() && !eng::StopSignals::Received(); ++i)
      session_.HeadlessFrame();
    Json extra;
    if (engine.quitRequested() || eng::StopSignals::Received()) {
      // The game ended itself (or was told to stop): nothing more runs.
      *quit = true;
      extra["ended"] = true;
    }
    return answer(extra);
  }
  if (name == "key") {
    std::string keyName, action;
    if (!text("key", &keyName)) return refuse("key needs \"key\", a key's name such as \"Right\" or \"Space\"");
    if (!text("action", &action)) return refuse("key needs \"action\": \"down\", \"up\" or \"tap\"");
    const eng::Key k = eng::KeyFromName(keyName);
    if (k == eng::Key::None) return refuse("unknown key " + Shown(keyName));
    if (action != "down" && action != "up" && action != "tap")
      return refuse("unknown action " + Shown(action) + " (down, up or tap)");
    const int64_t now = frame();
    // Keyed by the key itself and tested before any action, since another event would mix with the
    // release already scripted.
    auto busy = busyUntil_.find(k);
    if (busy != busyUntil_.end() && now < busy->second)
      return refuse(std::string(eng::KeyName(k)) + " is being tapped until frame " + std::to_string(busy->second));
    // A key not seen before is entered here as up.
    bool& isDown = down_[k];
    eng::ScriptedInput& in = session_.scripted();
    if (action == "down") {
      if (isDown) return refuse(std::string(eng::KeyName(k)) + " is already down");
      in.Key(now, k, true);
      isDown = true;
    } else if (action == "up") {
      if (!isDown) return refuse(std::string(eng::KeyName(k)) + " is not down");
      in.Key(now, k, false);
      isDown = false;
    } else {
      if (isDown) return refuse(std::string(eng::KeyName(k)) + " is already down");
      in.Key(now, k, true);
      in.Key(now + 1, k, false);
      // A tap at frame 10 goes down at 10 and up at 11; the key is free again at 12.
      busyUntil_[k] = now + 2;
    }
    return answer(Json::object());
  }
  if (name == "type") {
    std::string t;
    if (!text("text", &t) || t.empty()) return refuse("type needs \"text\", the text to type");
    session_.scripted().Text(frame(), t);
    return answer(Json::object());
  }
  if (name == "state") {
    StateDump::RunInfo run;
    run.seed = session_.seed();
    run.room = session_.options().room;
    run.logTotal = session_.logTotal();
    Json extra;
    extra["state"] = StateDump::Build(session_.engine(), run, session_.logLines());
    return answer(extra);
  }
  if (name == "quit") {
    *quit = true;
    return answer(Json::object());
  }
  return refuse("unknown command " + Shown(name) + " (step, key, type, state, quit)");
}

void StdioProtocol::Serve(std::istream& in, std::ostream& out) {
  std::string line;
  bool quit = false;
  while (!quit && !eng::StopSignals::Received()) {
    line.clear();
    // A line at a time, never more than kMaxLine (and one) bytes held.
    bool tooLong = false, any = false;
    for (int ch; (ch = in.get()) != EOF;) {
      any = true;
      if (ch == '\n') break;
      // The one byte over the limit leaves room for a '\r' after a line of full length. The rest
      // of a longer line is read and dropped, so the next command starts cleanly.
      if (line.size() <= kMaxLine)
        line.push_back(static_cast<char>(ch));
      else
        tooLong = true;
    }
    if (!any) break;  // the end of the input: as "quit"
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;  // blank lines are skipped
    // An overlong line is replaced by blanks one over the limit, which Handle refuses by size. The
    // flush matters because the other side may wait for this answer before it sends more.
    out << Handle(tooLong ? std::string(kMaxLine + 1, ' ') : line, &quit) << '\n' << std::flush;
  }
}

}  // namespace laberinto
