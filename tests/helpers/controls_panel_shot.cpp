// Draws the controls panel in a real window and writes a screenshot: the rows of the six
// actions with their keys (the first one waiting for a key), the fullscreen and VSync switches, the
// reset and back buttons, over the menus' canvas, in the language asked for.
// Usage: controls_panel_shot OUT.png [es]
#include <cstdio>
#include <string>

#include "content/ui/ControlesBuilder.h"
#include "content/ui/EstiloUi.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlApp.h"
#include "engine/ui/Canvas.h"
#include "game/core/TempoManager.h"
#include "game/story/LanguageManager.h"
#include "game/ui/ControlesPanel.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: controls_panel_shot OUT.png [es]\n");
    return 2;
  }
  eng::Engine engine;
  eng::HeadlessPlatform device;
  device.language =
      argc > 2 && std::string(argv[2]) == "es" ? eng::SystemLanguage::Spanish : eng::SystemLanguage::English;
  engine.services.platform = &device;
  eng::Assets assets(LAB_SOURCE_ASSETS);
  std::vector<std::string> errores;
  if (!assets.LoadPictureFolder("sprites", &errores)) {
    for (auto& e : errores) std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
  }
  engine.services.assets = &assets;
  eng::SdlApp app;
  eng::SdlAppOptions opciones;
  opciones.landscape = true;
  opciones.screenshotFrame = 10;
  opciones.screenshotPath = argv[1];
  std::string error;
  if (!app.Open(engine, opciones, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  game::ControlesPanel* panel = nullptr;
  {
    eng::ConstructionScope obra(engine);
    engine.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    auto* lang = engine.CreateObject("LanguageManager")->AddComponent<game::LanguageManager>();
    std::string hoja;
    if (!assets.ReadText("lang/language_sheet.txt", &hoja, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    lang->languageSheetCSV = hoja;
    eng::Canvas* lienzo = content::LienzoMenus(engine, "Menus", 10);
    panel = content::BuildControlesPanel(engine, &lienzo->gameObject());
  }
  engine.Frame(1.0 / 30);
  panel->Abrir();
  panel->ElegirAccion(0);
  return app.Run();
}
