#include "content/story/PanelDialogos.h"

#include <memory>

#include "content/player/CrucetaBuilder.h"
#include "content/story/VocesPersonajes.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/story/DialogController.h"
#include "game/story/IdiomaTextoFijo.h"

namespace content {

const char* const kRetratos[9] = {
    "retrato_hera", "retrato_herc", "retrato_mino", "retrato_tese", "retrato_deve",
    "retrato_toro", "retrato_hade", "retrato_pseu", "retrato_grim",
};

namespace {

using eng::AnimProperty;

// Sizes in canvas units (the canvas is 540 wide on a phone held upright).
constexpr float kAnchoPanel = 524;
constexpr float kAltoPanel = 300;
constexpr float kLadoRetrato = 96;  // 48-pixel portraits at two units a pixel
constexpr float kMargen = 14;
constexpr float kAltoTexto = 212;  // eight lines of the pixel font at size 16
constexpr float kBajada = 1100;    // how far below its place the closed panel waits (off any screen)

const eng::Color kTinta = eng::Color::FromBytes(244, 236, 216);
const eng::Color kOro = eng::Color::FromBytes(244, 208, 96);
const eng::Color kTintaTenue = eng::Color::FromBytes(150, 140, 170);

const eng::Sprite* Pic(eng::Engine& e, const char* nombre) {
  return e.services.assets ? e.services.assets->GetSprite(nombre) : nullptr;
}

eng::ClipPtr Clip(const char* nombre, float largo,
                  std::vector<std::pair<std::string, std::pair<AnimProperty, std::vector<eng::AnimKey>>>> pistas,
                  bool bucle = false) {
  auto clip = std::make_shared<eng::AnimationClip>();
  clip->name = nombre;
  clip->length = largo;
  clip->loop = bucle;
  for (auto& [ruta, pista] : pistas) clip->Track(ruta, pista.first, pista.second);
  return clip;
}

// The panel's states: closed below the screen, opening, open, the portrait (with the
// name and the line) going and coming back, and the line alone fading out and in.
std::shared_ptr<const eng::AnimatorController> ControladorPanel() {
  static const auto controlador = [] {
    auto c = std::make_shared<eng::AnimatorController>();
    const float t = 0.3f;
    auto alfa = [](const char* ruta, float a, float b, float dur) {
      return std::make_pair(std::string(ruta),
                            std::make_pair(AnimProperty::ColorA, std::vector<eng::AnimKey>{{0, a}, {dur, b}}));
    };
    auto subir = [](float a, float b, float dur) {
      return std::make_pair(std::string(),
                            std::make_pair(AnimProperty::PositionY, std::vector<eng::AnimKey>{{0, a}, {dur, b}}));
    };
    c->State("Cerrado", Clip("Cerrado", 0.01f, {subir(-kBajada, -kBajada, 0.01f)}));
    c->State("AbrirPanel", Clip("AbrirPanel", 0.35f,
                                {subir(-kBajada, 0, 0.35f), alfa("Retrato", 1, 1, 0.35f), alfa("Nombre", 1, 1, 0.35f),
                                 alfa("Texto", 1, 1, 0.35f)}));
    c->State("CerrarPanel", Clip("CerrarPanel", t, {subir(0, -kBajada, t)}));
    c->State("QuitarRetrato",
             Clip("QuitarRetrato", t,
                  {subir(0, 0, t), alfa("Retrato", 1, 0, t), alfa("Nombre", 1, 0, t), alfa("Texto", 1, 0, t)}));
    c->State("PonerRetrato",
             Clip("PonerRetrato", t,
                  {subir(0, 0, t), alfa("Retrato", 0, 1, t), alfa("Nombre", 0, 1, t), alfa("Texto", 0, 1, t)}));
    c->State("QuitarTexto", Clip("QuitarTexto", t, {subir(0, 0, t), alfa("Texto", 1, 0, t)}));
    c->State("PonerTexto", Clip("PonerTexto", t, {subir(0, 0, t), alfa("Texto", 0, 1, t)}));
    c->defaultState = "Cerrado";
    for (const char* trigger :
         {"AbrirPanel", "CerrarPanel", "QuitarRetrato", "PonerRetrato", "QuitarTexto", "PonerTexto"}) {
      c->triggers.push_back(trigger);
      c->OnTrigger("", trigger, trigger);
    }
    return c;
  }();
  return controlador;
}

// The next button pops in, then bobs gently while it waits; it shrinks away when hidden.
std::shared_ptr<const eng::AnimatorController> ControladorBotonSiguiente() {
  static const auto controlador = [] {
    auto c = std::make_shared<eng::AnimatorController>();
    auto escala = [](std::vector<eng::AnimKey> k) {
      return std::vector<std::pair<std::string, std::pair<AnimProperty, std::vector<eng::AnimKey>>>>{
          {"", {AnimProperty::ScaleX, k}}, {"", {AnimProperty::ScaleY, k}}};
    };
    c->State("Oculto", Clip("Oculto", 0.01f, escala({{0, 0}, {0.01f, 0}})));
    c->State("SpawnBotonSiguiente", Clip("SpawnBotonSiguiente", 0.25f, escala({{0, 0}, {0.17f, 1.15f}, {0.25f, 1}})));
    c->State("Esperando", Clip("Esperando", 1.2f,
                               {{"", {AnimProperty::ScaleX, {{0, 1}, {1.2f, 1}}}},
                                {"", {AnimProperty::ScaleY, {{0, 1}, {1.2f, 1}}}},
                                {"", {AnimProperty::PositionY, {{0, 0}, {0.6f, 5}, {1.2f, 0}}}}},
                               true));
    c->State("DeSpawnBotonSiguiente", Clip("DeSpawnBotonSiguiente", 0.15f, escala({{0, 1}, {0.15f, 0}})));
    c->defaultState = "Oculto";
    c->AfterExit("SpawnBotonSiguiente", "Esperando");
    return c;
  }();
  return controlador;
}

// On a screen wider than tall (a desktop window) the canvas is 960 units high and the
// panel would read small: it grows by kEscalaApaisada about the screen's bottom centre. Checked
// every frame, so a resized window follows.
class EscalaApaisada : public eng::Behaviour {
 public:
  void LateUpdate() override {
    auto* rt = gameObject().GetComponent<eng::RectTransform>();
    eng::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    const eng::Vec2 tam = canvas->size();
    const float s = tam.x > tam.y ? kEscalaApaisada : 1.0f;
    gameObject().SetLocalScale({s, s, 1});
  }
};

void TextoFijo(eng::Label* label, const char* clave) {
  auto* fijo = label->gameObject().AddComponent<game::IdiomaTextoFijo>();
  fijo->textoDondeSeAplica = label;
  fijo->idTexto = clave;
}

}  // namespace

game::DialogController* BuildPanelDialogos(eng::Engine& engine, eng::GameObject* canvas, bool movil) {
  using eng::UiBuilder;
  eng::ConstructionScope scope(engine);
  eng::RectTransform* capa = UiBuilder::Stretched(engine, canvas, "CanvasDialogos");
  eng::GameObject* capaObj = &capa->gameObject();
  // The panel and its button hang from the bottom centre of the layer, and grow there on
  // a screen wider than tall.
  eng::RectTransform* disposicion =
      UiBuilder::Pinned(engine, capaObj, "Disposicion", {0.5f, 0}, {0, 0}, {kAnchoPanel, kAltoPanel * 2});
  disposicion->gameObject().AddComponent<EscalaApaisada>();
  eng::GameObject* dispObj = &disposicion->gameObject();

  // The panel sits on the screen's lower edge, or over the pad on a phone.
  const float base = movil ? 24 + kLadoPanelCruceta + 16 : 52;
  eng::RectTransform* panel = UiBuilder::Pinned(engine, dispObj, "PanelDialogos", {0.5f, 0}, {0, base + kAltoPanel / 2},
                                                {kAnchoPanel, kAltoPanel});
  panel->pivot = {0.5f, 0.5f};
  eng::GameObject* panelObj = &panel->gameObject();
  eng::Image* marco = UiBuilder::AddImage(panel, Pic(engine, "dialogo_marco"));
  marco->sliceScale = 3;
  auto* animPanel = panelObj->AddComponent<eng::Animator>();
  animPanel->controller = ControladorPanel();

  // Every part is placed by its centre, so that mirroring the panel for a left speaker
  // moves the parts across while each one, mirrored again, reads as drawn.
  const eng::Vec2 centro{0.5f, 0.5f};
  const float borde = kAnchoPanel / 2 - kMargen - 4;
  const float xRetrato = borde - kLadoRetrato / 2;
  const float yRetrato = kAltoPanel / 2 - kMargen - 6 - kLadoRetrato / 2;
  eng::RectTransform* retratoRt =
      UiBuilder::Pinned(engine, panelObj, "Retrato", centro, {xRetrato, yRetrato}, {kLadoRetrato, kLadoRetrato});
  eng::Image* retrato = UiBuilder::AddImage(retratoRt, Pic(engine, kRetratos[0]));
  retrato->preserveAspect = true;

  // The name and the line fill the rest, left of the portrait.
  const float izquierda = -borde;
  const float derecha = xRetrato - kLadoRetrato / 2 - kMargen;
  const float anchoTexto = derecha - izquierda;
  const float xTexto = (izquierda + derecha) / 2;
  const float arriba = kAltoPanel / 2 - kMargen;
  eng::RectTransform* nombreRt =
      UiBuilder::Pinned(engine, panelObj, "Nombre", centro, {xTexto, arriba - 15}, {anchoTexto, 30});
  eng::Label* nombre = UiBuilder::AddLabel(nombreRt, "", 22, kOro, eng::TextAlign::MiddleLeft, true);
  nombre->wordWrap = false;

  eng::RectTransform* textoRt = UiBuilder::Pinned(engine, panelObj, "Texto", centro,
                                                  {xTexto, arriba - 36 - kAltoTexto / 2}, {anchoTexto, kAltoTexto});
  eng::Label* texto = UiBuilder::AddLabel(textoRt, "", 16, kTinta, eng::TextAlign::MiddleLeft);
  texto->lineSpacing = 1.05f;

  // Under the line: the name field, or the yes and no buttons.
  const float yAbajo = -kAltoPanel / 2 + kMargen + 4 + 22;
  eng::InputField* campo =
      UiBuilder::MakeInputField(engine, panelObj, "InputField", centro, {xTexto, yAbajo}, {anchoTexto, 44},
                                Pic(engine, "dialogo_campo"), "", 20, kTinta, kTintaTenue);
  campo->characterLimit = 16;
  if (auto* fondo = campo->GetComponent<eng::Image>()) fondo->sliceScale = 3;
  TextoFijo(campo->placeholder, "Dialogo_Nombre");

  eng::RectTransform* siNoRt =
      UiBuilder::Pinned(engine, panelObj, "BotonesSiNo", centro, {xTexto, yAbajo}, {anchoTexto, 44});
  eng::GameObject* siNo = &siNoRt->gameObject();
  eng::Button* si = UiBuilder::MakeButton(engine, siNo, "BotonSi", centro, {-70, 0}, {124, 44},
                                          Pic(engine, "dialogo_boton"), "", 20, kTinta);
  eng::Button* no = UiBuilder::MakeButton(engine, siNo, "BotonNo", centro, {70, 0}, {124, 44},
                                          Pic(engine, "dialogo_boton"), "", 20, kTinta);
  for (auto [boton, clave] : {std::pair{si, "Dialogo_Si"}, std::pair{no, "Dialogo_No"}}) {
    if (auto* img = boton->GetComponent<eng::Image>()) img->sliceScale = 3;
    eng::Label* l = UiBuilder::AddLabel(UiBuilder::Stretched(engine, &boton->gameObject(), "Texto"), "", 20, kTinta,
                                        eng::TextAlign::Center, true);
    TextoFijo(l, clave);
  }

  // The next button hangs from the middle of the panel's lower edge, so it stays in
  // place (and points the right way) when the panel is mirrored.
  eng::Button* siguiente = UiBuilder::MakeButton(engine, dispObj, "BotonSiguiente", {0.5f, 0}, {0, base - 22}, {88, 52},
                                                 Pic(engine, "dialogo_siguiente"), "", 18, kTinta);
  if (auto* img = siguiente->GetComponent<eng::Image>()) img->preserveAspect = true;
  auto* animSiguiente = siguiente->gameObject().AddComponent<eng::Animator>();
  animSiguiente->controller = ControladorBotonSiguiente();
  siguiente->interactable = false;

  auto* control = engine.CreateObject("DialogController")->AddComponent<game::DialogController>();
  control->canvasDialogos = capaObj;
  control->panelDialogos = panelObj;
  control->animPanel = animPanel;
  control->inputField = campo;
  control->botonesSiNo = siNo;
  control->botonSiguiente = siguiente;
  control->retratoDialogo = retrato;
  control->nombreDialogo = nombre;
  control->textoDialogo = texto;
  for (const char* r : kRetratos) control->spritesRetrato.push_back(Pic(engine, r));
  const VocesDialogo& voces = VocesDeLosPersonajes();
  control->sonidosPersonajes.assign(voces.personajes.begin(), voces.personajes.end());
  control->sonidosHera.assign(voces.hera.begin(), voces.hera.end());

  siguiente->onClick.AddListener([control] { control->BotonNextDialogo(); });
  si->onClick.AddListener([control] { control->BotonSi(); });
  no->onClick.AddListener([control] { control->BotonNo(); });
  campo->onValueChanged.AddListener([control](const std::string&) { control->CheckearInput(); });
  // Return in the name field works as the next button once the name is long enough.
  eng::Engine* e = &engine;
  campo->onEndEdit.AddListener([control, siguiente, e](const std::string&) {
    const eng::Input* in = e->services.input;
    if (in && in->GetKeyDown(eng::Key::Return) && control->tipoDial == game::TipoDialogo::Input &&
        siguiente->interactable)
      control->BotonNextDialogo();
  });
  return control;
}

}  // namespace content
