// The stepping protocol's commands: the input is a session's lines, played on one
// headless game in Sala_1 that lives as long as the fuzzer (its steps kept short).
// Every line that is not blank gets exactly one answer, a JSON object with "ok" and
// "frame"; a refused command says why; the frame count never goes back.
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/GameOptions.h"
#include "app/GameSession.h"
#include "app/StdioProtocol.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

struct Game {
  std::unique_ptr<laberinto::GameSession> session;
  std::unique_ptr<laberinto::StdioProtocol> protocol;
};

Game& TheGame() {
  static Game g = [] {
    Game game;
    laberinto::GameOptions o;
    std::string error;
    if (!o.Parse({"--headless", "--stdio", "--room", "Sala_1", "--seed", "3", "--ads", "none"}, &error))
      fuzz::Broken("the fuzzer's own options parse");
    game.session = std::make_unique<laberinto::GameSession>(o);
    if (!game.session->Open("fuzz_stdio_protocol", &error)) fuzz::Broken("the headless game opens");
    game.protocol = std::make_unique<laberinto::StdioProtocol>(*game.session, 60);
    return game;
  }();
  return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Game& g = TheGame();
  if (g.session->engine().quitRequested()) return 0;  // the game ended itself: nothing more runs
  std::string text(fuzz::Text(data, size));
  std::istringstream in(text);
  std::ostringstream out;
  const int64_t before = g.session->engine().time.frameCount;
  g.protocol->Serve(in, out);

  // The lines Serve reads up to the first quit, as it splits them.
  size_t commands = 0;
  bool quitSeen = false;
  {
    std::istringstream again(text);
    std::string line;
    while (!quitSeen && std::getline(again, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.find_first_not_of(" \t") == std::string::npos) continue;
      ++commands;
      auto j = nlohmann::json::parse(line, nullptr, false);
      quitSeen = j.is_object() && j.contains("cmd") && j["cmd"] == "quit";
    }
  }
  std::istringstream answers(out.str());
  std::string answer;
  size_t n = 0;
  int64_t last = before;
  while (std::getline(answers, answer)) {
    ++n;
    auto a = nlohmann::json::parse(answer, nullptr, false);
    if (!a.is_object()) fuzz::Broken("an answer is one JSON object");
    if (!a.contains("ok") || !a["ok"].is_boolean()) fuzz::Broken("an answer says ok");
    if (!a.contains("frame") || !a["frame"].is_number_integer()) fuzz::Broken("an answer has the frame");
    if (!a["ok"].get<bool>() && (!a.contains("error") || !a["error"].is_string() || a["error"].empty()))
      fuzz::Broken("a refused command says why");
    const int64_t f = a["frame"].get<int64_t>();
    if (f < last) fuzz::Broken("the frame count never goes back");
    last = f;
  }
  // A step that ends the game stops the session early; otherwise each command is answered.
  if (!g.session->engine().quitRequested() && n != commands) fuzz::Broken("every command gets one answer");
  return 0;
}
