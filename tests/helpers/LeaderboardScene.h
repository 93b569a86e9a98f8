/*
 * Builds the leaderboard's objects in code and gives tests short ways to reach them. The
 * constructor fills the engine's services, registers Build as scene 0, loads it and runs one
 * frame; Reload loads that scene again over the same engine and store. The accessors start from
 * TempoManager::instance on each call, so they need a scene that has registered its managers.
 */
#pragma once
// A scene with what the leaderboard talks to: the registry, the saves (over an
// in-memory store), the language table (a two-line sheet), the client with its
// settings and the panel's ten lines, reloaded like the game's scene. The HTTP client is
// the test's: scripted, or the real one against a local server.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TempoManager.h"
#include "game/services/DisplayHighscores.h"
#include "game/services/HighScores.h"
#include "game/story/LanguageManager.h"
#include "game/ui/SaveManager.h"

namespace lbtest {

// Build puts this in the English column under Highscore_Slot, so a test can compare a shown line
// with it.
inline constexpr const char* kSinConexion = "No leaderboard today";

struct Cuenta {
  std::string url = "http://127.0.0.1:9/lb/";
  std::string privateCode = "PrivadoDePrueba0123456789";
  std::string publicCode = "0123456789abcdef01234567";
};

class LeaderboardScene {
 public:
  // The caller keeps ownership of `http`, which must outlive this object because the destructor
  // detaches it; null runs the scene without a client.
  LeaderboardScene(eng::HttpClient* http, Cuenta cuenta, int lineas = 10)
      : driver(engine), cuenta_(std::move(cuenta)), lineas_(lineas) {
    engine.services.store = &store;
    engine.services.platform = &device;
    engine.services.http = http;
    if (http) http->AttachTo(engine);
    // The callback captures this, so the object must stay where it was built, hence the deleted
    // copies.
    engine.scenes.Add({"Juego", [this](eng::Engine& e) { Build(e); }, {}});
    engine.scenes.LoadNow(0);
    driver.RunFrames(1);
  }

  ~LeaderboardScene() {
    if (engine.services.http) engine.services.http->Detach();
  }
  LeaderboardScene(const LeaderboardScene&) = delete;
  LeaderboardScene& operator=(const LeaderboardScene&) = delete;

  void Reload() {
    engine.scenes.LoadNow(0);
    driver.RunFrames(1);
  }

  game::TempoManager& registry() const { return *game::TempoManager::instance; }
  game::HighScores& client() const { return *registry().highscoreManager; }
  game::DisplayHighscores& display() const { return *registry().displayHighscores; }
  game::SaveManager& save() const { return *registry().saveManager; }
  std::vector<eng::Label*> lines() const { return display().highscoreText; }
  // Line i's text if it is shown, "-" when hidden.
  std::string Line(size_t i) const {
    // at() throws when i is past the last line: with the default ten, 0 to 9 are valid.
    eng::Label* l = lines().at(i);
    return l->gameObject().activeSelf() ? l->text : "-";
  }

  // Declared before driver, which is constructed from it.
  eng::Engine engine;
  eng::MemoryKeyValueStore store;
  eng::HeadlessPlatform device;
  eng::HeadlessDriver driver;

 private:
  void Build(eng::Engine& e) {
    e.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    e.CreateObject("SaveManager")->AddComponent<game::SaveManager>();
    auto* lang = e.CreateObject("LanguageManager")->AddComponent<game::LanguageManager>();
    // Tabs separate the columns and "|" closes each row.
    lang->languageSheetCSV = std::string("ID\tEnglish\tSpanish|\nHighscore_Slot\t") + kSinConexion + "\tHoy no|\n";
    auto* hs = e.CreateObject("HighScores")->AddComponent<game::HighScores>();
    hs->webURL = cuenta_.url;
    hs->privateCode = cuenta_.privateCode;
    hs->publicCode = cuenta_.publicCode;
    hs->limites = {1000, 1500, 64 * 1024};
    eng::GameObject* panel = e.CreateObject("Panel");
    panel->AddComponent<eng::RectTransform>();
    auto* display = e.CreateObject("DisplayHighscores")->AddComponent<game::DisplayHighscores>();
    display->panel = panel;
    for (int i = 0; i < lineas_; ++i) {
      eng::GameObject* l = e.CreateObject("Linea_" + std::to_string(i), panel);
      l->AddComponent<eng::RectTransform>();
      // Labels are added in creation order, so Line(3) reads Linea_3.
      display->highscoreText.push_back(l->AddComponent<eng::Label>());
    }
  }
  // Kept as members because Build reads them again on every load.
  Cuenta cuenta_;
  int lineas_;
};

}  // namespace lbtest
