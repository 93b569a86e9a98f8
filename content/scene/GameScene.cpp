#include "content/scene/GameScene.h"

#include <map>
#include <string>

#include "content/enemies/CatalogoEnemigos.h"
#include "content/player/CrucetaBuilder.h"
#include "content/player/PlayerBuilder.h"
#include "content/rhythm/RitmoBuilder.h"
#include "content/scene/DibujoDeSala.h"
#include "content/services/FadeOverlay.h"
#include "content/services/OverlayLog.h"
#include "content/sounds/PacksDeSonido.h"
#include "content/story/OlimpoBuilder.h"
#include "content/story/PanelDialogos.h"
#include "content/story/VocesPersonajes.h"
#include "content/thread/HiloBuilder.h"
#include "content/ui/GameCanvas.h"
#include "content/ui/MenuBuilder.h"
#include "content/ui/PopUpsBuilder.h"
#include "content/world/RoomCatalogue.h"
#include "content/world/RoomFolder.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StartupTimes.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelFont.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CamEffects.h"
#include "game/camera/CamRatio.h"
#include "game/core/InicioDePartida.h"
#include "game/core/TempoManager.h"
#include "game/enemies/SpawnController.h"
#include "game/player/InputManager.h"
#include "game/services/AdsManager.h"
#include "game/services/HighScores.h"
#include "game/story/LanguageManager.h"
#include "game/ui/MenuController.h"
#include "game/ui/SaveManager.h"
#include "game/world/Mapa.h"

namespace content {

namespace {

// The labyrinth with its hand-placed enemies, built once per process (and room folder)
// from the room files and the enemy catalogue.
const Catalogo& CatalogoDelJuego(const std::string& carpetaSalas) {
  static std::map<std::string, Catalogo> catalogos;
  auto it = catalogos.find(carpetaSalas);
  if (it != catalogos.end()) return it->second;
  Catalogo c = RoomCatalogue::Build(RoomCatalogue::GameRooms(carpetaSalas), CatalogoEnemigos::Juego().Constructor());
  return catalogos.emplace(carpetaSalas, std::move(c)).first->second;
}

}  // namespace

int GameScene::Register(eng::Engine& engine, const GameSceneOptions& options) {
  // What a background load prepares, one step a frame: the sound packs' clips rendered,
  // the room files read. A direct load does the same inside its build.
  std::vector<std::function<void(eng::Engine&)>> preparacion = {
      [](eng::Engine&) { PacksDeSonido(); },
      [](eng::Engine& e) {
        CatalogoDelJuego(e.services.assets ? e.services.assets->Path("rooms") : RoomFolder::DefaultFolder());
      },
  };
  return engine.scenes.Add({kName, [options](eng::Engine& e) { Build(e, options); }, std::move(preparacion)});
}

void GameScene::PrepareSounds() {
  PrepararPacksDeSonido();
  PrepararVocesDeLosPersonajes();
}

bool GameScene::LoadAssets(eng::Engine& engine, std::string* error) {
  eng::Assets* assets = engine.services.assets;
  if (!assets) {
    *error = "the game scene needs the asset store";
    return false;
  }
  std::vector<std::string> errors;
  const bool loaded = assets->LoadPictureFolder("sprites", &errors);
  eng::StartupTimes::Mark("pictures (.pix) read");
  if (!loaded) {
    *error = errors.empty() ? "pictures did not load" : errors.front();
    for (size_t i = 1; i < errors.size(); ++i) *error += "\n" + errors[i];
    return false;
  }
  // Every label of the game in the house's pixel font (content/assets/sprites/story/fuente.pix).
  if (engine.services.render) engine.services.render->SetPixelFont(eng::PixelFont::FromAssets(*assets, "fuente_"));
  return true;
}

void GameScene::Build(eng::Engine& engine, const GameSceneOptions& options) {
  // The registry first: its Awake must run before every manager's.
  engine.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
  engine.CreateObject("SaveManager")->AddComponent<game::SaveManager>();

  auto* lang = engine.CreateObject("LanguageManager")->AddComponent<game::LanguageManager>();
  lang->nombreHoja = "lang/language_sheet.txt";
  if (eng::Assets* assets = engine.services.assets) {
    std::string text, err;
    if (assets->ReadText(lang->nombreHoja, &text, &err))
      lang->languageSheetCSV = std::move(text);
    else
      eng::Log::Error(err);
  }

  eng::StartupTimes::Mark("scene: language sheet read");

  // The leaderboard's client: the first one survives every reload, later copies go.
  auto* highscores = engine.CreateObject("HighScores")->AddComponent<game::HighScores>();
  highscores->webURL = options.servicios.leaderboardUrl;
  highscores->privateCode = options.servicios.privateCode;
  highscores->publicCode = options.servicios.publicCode;

  // Input before the player: the player reads it from his first frame.
  auto* input = engine.CreateObject("InputManager")->AddComponent<game::InputManager>();

  // The camera rig: following and centring move the rig, the shake moves the camera.
  eng::GameObject* rig = engine.CreateObject("CamPadre");
  rig->SetLocalPosition({0, 0, -10});
  eng::GameObject* camObj = engine.CreateObject("Main Camera", rig);
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographicSize = 11;
  cam->backgroundColor = eng::Color::FromBytes(18, 14, 22);
  auto* camRatio = camObj->AddComponent<game::CamRatio>();
  camObj->AddComponent<game::CamEffects>();

  // The map with the whole catalogue; the live room is built under its container.
  eng::GameObject* mapaObj = engine.CreateObject("Mapa");
  auto* mapa = mapaObj->AddComponent<game::Mapa>();
  eng::GameObject* contenedor = engine.CreateObject("MapaContainer", mapaObj);
  contenedor->AddComponent<DibujoDeSala>();
  mapa->mapaContainer = contenedor;
  // The rooms of the asset folder the game runs with (--data-path or the search order).
  eng::StartupTimes::Mark("scene: registry, managers, camera");
  mapa->listaSalas =
      CatalogoDelJuego(engine.services.assets ? engine.services.assets->Path("rooms") : RoomFolder::DefaultFolder());
  eng::StartupTimes::Mark("scene: room catalogue");

  // The spawner with the enemy templates, and the containers of enemies and projectiles.
  auto* spawner = engine.CreateObject("SpawnController")->AddComponent<game::SpawnController>();
  spawner->torretaContainer = engine.CreateObject("TorretaContainer");
  spawner->balaContainer = engine.CreateObject("BalaContainer");
  CatalogoEnemigos::Juego().LlenarSpawner(*spawner);
  BuildPlayer(engine, nullptr);
  // The thread after the player: its root follows his sprite after he has moved.
  BuildHilo(engine);

  // The user-interface layer: a canvas laid out for a phone held upright.
  eng::Canvas* canvas = BuildGameCanvas(engine);
  eng::GameObject* canvasObj = &canvas->gameObject();
  const bool telefono = engine.services.platform && engine.services.platform->isMobile();
  DisposicionRitmo disposicion = DisposicionRitmo::ParaPantalla(telefono);
  eng::StartupTimes::Mark("scene: spawner, player, thread, canvas");
  const std::vector<game::PackSonidosRef>& packs = PacksDeSonido();
  eng::StartupTimes::Mark("scene: sound packs");
  Ritmo ritmo = BuildRitmo(engine, nullptr, packs, disposicion);
  mapa->barraRitmica = ritmo.barraRitmica;
  BuildBannerSuperior(engine, canvasObj);
  eng::GameObject* pad = BuildCruceta(engine, canvasObj);
  input->crucetaPadre = pad;
  // The dialogue layer over the pad.
  BuildPanelDialogos(engine, canvasObj, telefono);
  eng::StartupTimes::Mark("scene: rune bar, pad, dialogue panel (the speakers' voices)");
  BuildOlimpo(engine);
  camRatio->canvasScaler = canvas;
  camRatio->cruceta = pad;

  BuildFadeController(engine);
  BuildMyLog(engine, options.logOverlay);

  engine.CreateObject("AdsManager")->AddComponent<game::AdsManager>();
  eng::GameObject* panelCruceta = pad->Find("CrucetaPanel");
  game::MenuController* menu =
      BuildMenus(engine, panelCruceta ? panelCruceta->GetComponent<eng::RectTransform>() : nullptr);
  BuildPopUps(engine, menu);
  eng::StartupTimes::Mark("scene: Olympus, fades, log, menus, pop-ups");

  if (options.sala) {
    menu->arranqueDirecto = true;
    auto* inicio = engine.CreateObject("InicioDePartida")->AddComponent<game::InicioDePartida>();
    inicio->sala = *options.sala;
  }
}

}  // namespace content
