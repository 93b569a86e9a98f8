#include "content/services/LineasHighscores.h"

#include <string>
#include <vector>

#include "content/services/EstiloServicios.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/services/DisplayHighscores.h"
#include "game/story/IdiomaTextoFijo.h"

namespace content {

LineasHighscores BuildLineasHighscores(eng::Engine& engine, eng::GameObject* contenido, eng::GameObject* panel) {
  using eng::UiBuilder;
  eng::ConstructionScope obra(engine);
  LineasHighscores out;
  eng::Assets* assets = engine.services.assets;
  const eng::Sprite* boton = assets ? assets->GetSprite("boton_piedra") : nullptr;

  std::vector<eng::Label*> lineas;
  for (int i = 0; i < kLineasHighscores; ++i) {
    eng::RectTransform* rt = UiBuilder::Pinned(engine, contenido, "Linea_" + std::to_string(i), {0.5f, 1},
                                               {0, -24.0f - 44.0f * static_cast<float>(i)}, {404, 40});
    // The podium in gold, the rest on parchment.
    eng::Label* l = UiBuilder::AddLabel(rt, "", 24, i < 3 ? kOro : kPergamino, eng::TextAlign::MiddleLeft, i < 3);
    // Names come from the service: shown as they are written, never as markup.
    l->richText = false;
    l->wordWrap = false;
    lineas.push_back(l);
  }

  out.botonActualizar = UiBuilder::MakeButton(engine, contenido, "BotonActualizar", {0.5f, 0}, {0, 34}, {200, 52},
                                              boton, "Refresh", 22, kPergamino);
  if (auto* img = out.botonActualizar->GetComponent<eng::Image>()) {
    img->sliceScale = 4;
    if (!img->sprite) img->color = kPiedraOscura;
  }
  out.botonActualizar->gameObject().Find("Texto")->AddComponent<game::IdiomaTextoFijo>()->idTexto =
      "Highscore_Actualizar";

  out.display = engine.CreateObject("DisplayHighscores")->AddComponent<game::DisplayHighscores>();
  out.display->highscoreText = lineas;
  out.display->panel = panel;
  game::DisplayHighscores* display = out.display;
  out.botonActualizar->onClick.AddListener([display] { display->ActivamosPuntuacionesPorBoton(); });
  return out;
}

}  // namespace content
