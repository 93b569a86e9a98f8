#include "content/services/LineasHighscores.h"

#include <string>
#include <vector>

#include "content/services/EstiloServicios.h"
#include "content/ui/EstiloUi.h"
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

  std::vector<eng::Label*> lineas;
  for (int i = 0; i < kLineasHighscores; ++i) {
    eng::RectTransform* rt = UiBuilder::Pinned(engine, contenido, "Linea_" + std::to_string(i), {0.5f, 1},
                                               {0, -24.0f - 44.0f * static_cast<float>(i)}, {404, 40});
    // The podium in gold, the rest on parchment.
    eng::Label* l = UiBuilder::AddLabel(rt, "", 24, i < 3 ? kOro : kPergamino, eng::TextAlign::MiddleLeft, i < 3);
    // Names come from the service: shown as they are written, never as markup.
    l->richText = false;
    // Ranks stay on one line; the first also carries the failure text, which wraps down
    // over the rank lines left empty then.
    l->wordWrap = i == 0;
    if (i == 0) l->alignment = eng::TextAlign::TopLeft;
    lineas.push_back(l);
  }

  out.display = engine.CreateObject("DisplayHighscores")->AddComponent<game::DisplayHighscores>();
  out.display->highscoreText = lineas;
  out.display->panel = panel;
  game::DisplayHighscores* display = out.display;
  // The menu's own stone button.
  out.botonActualizar = Boton(engine, contenido, "BotonActualizar", {0.5f, 0}, {0, 34}, {220, 56},
                              "Highscore_Actualizar", 22, [display] { display->ActivamosPuntuacionesPorBoton(); });
  return out;
}

}  // namespace content
