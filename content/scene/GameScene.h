#pragma once
// The game scene, assembled the way an editor would lay it out: the registry first, then
// every manager of the game, each wired to the others only through the registry, and the
// user-interface layer over the world. Every scene reload (back to the menu, a replay, a
// revive) runs the same build again; the surviving registry discards the fresh copy.
//
// Order of the scene's objects (Awake calls follow it):
//   TempoManager · SaveManager · LanguageManager · InputManager ·
//   CamPadre > Main Camera (Camera, CamRatio, CamEffects) · Mapa (with its room
//   container) · Player · AudioControl (GORitmo, packs) and the rhythm bar ·
//   Canvas (pad, rune-swap panel) · AdsManager · Menus (MenuController) · PopUps
//   (PopUpNuevoObjeto, PopUpGameOver) · InicioDePartida (with a chosen start room)
#include <optional>
#include <string>

#include "game/core/SalaActual.h"
#include "game/services/ServiceSettings.h"

namespace eng {
class Engine;
}

namespace content {

struct GameSceneOptions {
  // With an area, the first load starts a run there directly (past the menus, for
  // tests and tools); without one the game starts as a player meets it: the Olympus
  // intro on a first launch, the main menu afterwards. Reloads always show the menu.
  std::optional<game::SalaActual> sala;
  // The online services' settings (the leaderboard's address and codes, the policy page).
  game::ServiceSettings servicios;
  // The on-screen log shown from the start (F3 switches it in any case).
  bool logOverlay = false;
};

class GameScene {
 public:
  static constexpr const char* kName = "Juego";
  // Adds the scene to the engine's build list. `options` are kept for every reload.
  static int Register(eng::Engine& engine, const GameSceneOptions& options);
  // Loads what every build of the scene draws from (pictures) into the asset store;
  // false with a message naming the file on failure.
  static bool LoadAssets(eng::Engine& engine, std::string* error);
  // Starts, on helper threads, the work of the first build that needs nothing of the
  // engine: the five sound packs and the speakers' voices are rendered while the window
  // and its renderer are made. The build takes them (waiting for any not yet done), so
  // the scene is the same with or without this call.
  static void PrepareSounds();
  // Builds the scene into the engine (inside the caller's construction).
  static void Build(eng::Engine& engine, const GameSceneOptions& options);
};

}  // namespace content
