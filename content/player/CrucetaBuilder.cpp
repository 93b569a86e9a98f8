/*
 * Assembles the touch pad as nested UI objects and returns the outermost one. The player's
 * pictures are loaded before any button is made, because each button takes its released and
 * pressed sprites by name at that moment. A missing asset store gives null sprites but the same
 * hierarchy.
 */
#include "content/player/CrucetaBuilder.h"

#include <string>

#include "content/player/SpritesPlayer.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/SprBotonCruceta.h"

namespace content {

eng::GameObject* BuildCruceta(eng::Engine& engine, eng::GameObject* canvasParent) {
  CargarSpritesPlayer(engine);
  eng::ConstructionScope scope(engine);
  eng::Assets* assets = engine.services.assets;
  auto pic = [assets](const std::string& n) { return assets ? assets->GetSprite(n) : nullptr; };

  eng::GameObject* holder = engine.CreateObject("Cruceta", canvasParent);
  holder->AddComponent<eng::RectTransform>()->Stretch();

  eng::GameObject* panel = engine.CreateObject("CrucetaPanel", holder);
  panel->AddComponent<eng::RectTransform>()->Pin({0.5f, 0}, {0, 24}, {kLadoPanelCruceta, kLadoPanelCruceta});
  // The panel's side is 2 * 104 + 100 = 308 units, so at this scale it covers about 246.
  panel->SetLocalScale({0.8f, 0.8f, 1});

  eng::GameObject* pad = engine.CreateObject("CrucetaBotones", panel);
  pad->AddComponent<eng::RectTransform>()->Stretch();

  struct Boton {
    const char* cara;
    float x, y;
  };
  // The order here is the button number, so entries must not be rearranged. Centres 104 apart with
  // sides of 100 leave gaps of 4, and the outer edges at 104 + 50 = 154 meet the panel's border.
  const Boton botones[] = {{"arriba", 0, kSeparacionCruceta},
                           {"derecha", kSeparacionCruceta, 0},
                           {"abajo", 0, -kSeparacionCruceta},
                           {"izquierda", -kSeparacionCruceta, 0},
                           {"accion", 0, 0}};
  for (int i = 0; i < 5; ++i) {
    const Boton& b = botones[i];
    eng::GameObject* obj = engine.CreateObject("Boton_" + std::to_string(i), pad);
    obj->tag = "Cruceta";
    obj->AddComponent<eng::RectTransform>()->Pin({0.5f, 0.5f}, {b.x, b.y}, {kLadoBotonCruceta, kLadoBotonCruceta});
    auto* img = obj->AddComponent<eng::Image>();
    // The face completes the picture name: "arriba" gives "cruceta_arriba_suelto" and
    // "cruceta_arriba_pulsado".
    const std::string base = std::string("cruceta_") + b.cara;
    img->sprite = pic(base + "_suelto");
    auto* spr = obj->AddComponent<game::SprBotonCruceta>();
    spr->botonDespulsado = pic(base + "_suelto");
    spr->botonPulsado = pic(base + "_pulsado");
  }
  return holder;
}

}  // namespace content
