/*
 * Builds the leaderboard panel and wires it to its DisplayHighscores. The rank labels are created
 * empty and handed over in rank order through highscoreText, and both buttons simply forward their
 * clicks to the display. The caller gets the panel back hidden, together with pointers to the
 * display and the two buttons.
 */
#include "content/services/PanelHighscores.h"

#include <string>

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

PanelHighscores BuildPanelHighscores(eng::Engine& engine, eng::GameObject* canvasParent) {
  using eng::UiBuilder;
  // Holds back Awake while the panel is being built, so the components added below first get their
  // idTexto, highscoreText and panel.
  eng::ConstructionScope obra(engine);
  PanelHighscores out;
  eng::Assets* assets = engine.services.assets;
  auto pic = [assets](const char* n) { return assets ? assets->GetSprite(n) : nullptr; };

  // A dim veil over the menu, the tablet in the middle.
  eng::RectTransform* fondo = UiBuilder::Stretched(engine, canvasParent, "PanelHighscores");
  UiBuilder::AddImage(fondo, nullptr, kVeloPanel);
  out.panel = &fondo->gameObject();

  eng::RectTransform* tabla = UiBuilder::Pinned(engine, out.panel, "Tabla", {0.5f, 0.5f}, {0, 10}, {460, 640});
  eng::Image* marco = UiBuilder::AddImage(tabla, pic("panel_piedra"), eng::Color::White());
  marco->sliceScale = 4;
  // Without the sprite the image would stay white behind gold and parchment text.
  if (!marco->sprite) marco->color = kPiedra;

  eng::RectTransform* titulo =
      UiBuilder::Pinned(engine, &tabla->gameObject(), "Titulo", {0.5f, 1}, {0, -34}, {400, 52});
  UiBuilder::AddLabel(titulo, "", 36, kOro, eng::TextAlign::Center, true);
  titulo->gameObject().AddComponent<game::IdiomaTextoFijo>()->idTexto = "Highscore_Titulo";

  eng::GameObject* lineasObj = engine.CreateObject("Lineas", &tabla->gameObject());
  // The insets of 34 leave 460 - 68 = 392 units, the width of a rank line. The other two leave 640
  // - 206 = 434 in height, and ten lines need 9 * 43 + 40 = 427.
  lineasObj->AddComponent<eng::RectTransform>()->Stretch(34, 110, 34, 96);
  std::vector<eng::Label*> lineas;
  for (int i = 0; i < kLineasHighscores; ++i) {
    eng::RectTransform* rt = UiBuilder::Pinned(engine, lineasObj, "Linea_" + std::to_string(i), {0.5f, 1},
                                               {0, -22.0f - 43.0f * static_cast<float>(i)}, {392, 40});
    eng::Label* l = UiBuilder::AddLabel(rt, "", 26, i < 3 ? kOro : kPergamino, eng::TextAlign::MiddleLeft, i == 0);
    // Names come from the service: shown as they are written, never as markup.
    l->richText = false;
    l->wordWrap = false;
    lineas.push_back(l);
  }

  out.botonActualizar = UiBuilder::MakeButton(engine, &tabla->gameObject(), "BotonActualizar", {0.5f, 0}, {-100, 56},
                                              {180, 64}, pic("boton_piedra"), "Refresh", 26, kPergamino);
  // MakeButton has to name its label object Texto, since the result of Find is used at once.
  out.botonActualizar->gameObject().Find("Texto")->AddComponent<game::IdiomaTextoFijo>()->idTexto =
      "Highscore_Actualizar";
  out.botonCerrar = UiBuilder::MakeButton(engine, &tabla->gameObject(), "BotonCerrar", {0.5f, 0}, {100, 56}, {180, 64},
                                          pic("boton_piedra"), "X", 30, kPergamino);
  for (eng::Button* b : {out.botonActualizar, out.botonCerrar})
    if (auto* img = b->GetComponent<eng::Image>()) {
      img->sliceScale = 4;
      if (!img->sprite) img->color = kPiedraOscura;
    }

  eng::GameObject* displayObj = engine.CreateObject("DisplayHighscores");
  out.display = displayObj->AddComponent<game::DisplayHighscores>();
  out.display->highscoreText = lineas;
  out.display->panel = out.panel;
  // The listeners copy this pointer, because out is a local and a reference to it would not
  // outlast the function.
  game::DisplayHighscores* display = out.display;
  out.botonActualizar->onClick.AddListener([display] { display->ActivamosPuntuacionesPorBoton(); });
  out.botonCerrar->onClick.AddListener([display] { display->Cerrar(); });
  out.panel->SetActive(false);
  return out;
}

}  // namespace content
