/*
 * Builds the game-over and new-item pop-ups with the same skeleton. Raiz makes a full-screen root
 * with an Animator, PanelDe adds the sliding child, and the pop-up component on the root then
 * receives pointers to the panel, the animator and the widgets it fills in. The slide addresses
 * its target by the name "Panel", so Raiz and PanelDe must be used together. BuildPopUps puts both
 * on one canvas.
 */
#include "content/ui/PopUpsBuilder.h"

#include <memory>

#include "content/ui/EstiloUi.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/TempoManager.h"
#include "game/ui/MenuController.h"
#include "game/ui/PopUpGameOver.h"
#include "game/ui/PopUpNuevoObjeto.h"

namespace content {

namespace {

using eng::Vec2;
constexpr Vec2 kArriba{0.5f, 1};
// Larger than kAltoCanvas by 240 units, so a panel as tall as the 960-unit reference is fully out
// of sight.
constexpr float kFuera = -1200;    // the panel's offset when slid out, below the screen
constexpr float kDeslizar = 0.3f;  // seconds of the slide

// In and out on "MostrarPanel": the panel (child "Panel") rises from below and sinks back.
eng::ControllerPtr Deslizamiento() {
  // The two clips mirror each other, from -1200 to 0 and from 0 to -1200, so each starts where the
  // other ends. Changing an end value in only one of them would make the panel jump when the state
  // changes.
  auto entrar = std::make_shared<eng::AnimationClip>();
  entrar->Track("Panel", eng::AnimProperty::PositionY, {{0, kFuera}, {kDeslizar, 0}});
  auto salir = std::make_shared<eng::AnimationClip>();
  salir->Track("Panel", eng::AnimProperty::PositionY, {{0, 0}, {kDeslizar, kFuera}});
  auto c = std::make_shared<eng::AnimatorController>();
  c->bools.push_back("MostrarPanel");
  c->State("Entrar", entrar).State("Salir", salir);
  // The machine starts in "Entrar", and the transitions depend only on the bool. While it is false
  // "Entrar" gives way to "Salir", and true leads back again, so a pop-up that is to stay hidden
  // needs the bool false.
  c->defaultState = "Entrar";
  c->OnBool("Entrar", "MostrarPanel", false, "Salir").OnBool("Salir", "MostrarPanel", true, "Entrar");
  return c;
}

// Each root gets a controller of its own from Deslizamiento. The Animator is added here, before
// the pop-up component, so that the builders can fetch it with GetComponent.
eng::GameObject* Raiz(eng::Engine& e, eng::GameObject* lienzo, const std::string& name) {
  eng::RectTransform* rt = eng::UiBuilder::Stretched(e, lienzo, name);
  auto* anim = rt->gameObject().AddComponent<eng::Animator>();
  anim->controller = Deslizamiento();
  // Unscaled time keeps the slide running when the game's time scale is lowered or set to zero.
  anim->useUnscaledTime = true;
  return &rt->gameObject();
}

// The child must keep the name "Panel", which the animation tracks look for. It carries the dark
// backdrop at 0.7 opacity, so the backdrop slides together with the content.
eng::GameObject* PanelDe(eng::Engine& e, eng::GameObject* raiz) {
  eng::RectTransform* rt = eng::UiBuilder::Stretched(e, raiz, "Panel");
  eng::Color sombra = kColorFondo;
  sombra.a = 0.7f;
  eng::UiBuilder::AddImage(rt, nullptr, sombra);
  return &rt->gameObject();
}

}  // namespace

// Besides the panel and animator, the pop-up gets the widgets whose content changes: portrait,
// message, metres, bar and next room. The captions come from fixed text ids and are not stored.
game::PopUpGameOver* BuildPopUpGameOver(eng::Engine& e, eng::GameObject* lienzo, game::MenuController* m) {
  eng::GameObject* raiz = Raiz(e, lienzo, "PopUpGameOver");
  eng::GameObject* panel = PanelDe(e, raiz);
  auto* pop = raiz->AddComponent<game::PopUpGameOver>();
  pop->panel = panel;
  pop->anim = raiz->GetComponent<eng::Animator>();

  // From the top: the title, the killer, his message, the metres, the room's bar and the
  // next goal; from the bottom: menu, replay and the revive with its note.
  eng::GameObject* caja = &Caja(e, panel, "Caja", {0, 0}, {500, 900})->gameObject();
  Texto(e, caja, "Titulo", kArriba, {0, -36}, {440, 60}, "GameOver_Titulo", 42, kColorTitulo, eng::TextAlign::Center,
        true);
  // Built before the portrait so that it is drawn behind it, and shifted 6 units right and 6 down
  // to look like a cast shadow.
  eng::RectTransform* sombra = eng::UiBuilder::Pinned(e, caja, "SombraAsesino", kArriba, {6, -116}, {136, 136});
  pop->rndSombraAsesino = eng::UiBuilder::AddImage(sombra, nullptr, eng::Color(0, 0, 0, 0.55f));
  eng::RectTransform* retrato = eng::UiBuilder::Pinned(e, caja, "Asesino", kArriba, {0, -110}, {136, 136});
  pop->rndAsesino = eng::UiBuilder::AddImage(retrato, nullptr);
  // Neither picture takes presses. Both start without a sprite; the pop-up has the pointers to set
  // them.
  pop->rndAsesino->raycastTarget = pop->rndSombraAsesino->raycastTarget = false;
  pop->descripcionObjeto = Texto(e, caja, "Mensaje", kArriba, {0, -258}, {430, 116}, "", 20, kColorTexto);

  Texto(e, caja, "RotuloMetros", kArriba, {0, -384}, {430, 28}, "GameOver_Metros", 19, kColorTenue);
  pop->metrosRecorridos =
      Texto(e, caja, "Metros", kArriba, {0, -410}, {300, 62}, "", 48, kColorTitulo, eng::TextAlign::Center, true);
  eng::RectTransform* barra = eng::UiBuilder::Pinned(e, caja, "Progresion", kArriba, {0, -480}, {400, 24});
  eng::UiBuilder::AddImage(barra, nullptr, eng::Color(0.16f, 0.13f, 0.2f, 1));
  // The fill is a stretched child of the bar, and the slider is told to use it as fillRect; the
  // bar's own image stays behind as the empty track.
  eng::RectTransform* relleno = eng::UiBuilder::Stretched(e, &barra->gameObject(), "Relleno");
  eng::UiBuilder::AddImage(relleno, nullptr, eng::Color(0.85f, 0.22f, 0.18f, 1))->raycastTarget = false;
  auto* slider = barra->gameObject().AddComponent<eng::Slider>();
  slider->fillRect = relleno;
  // The slider only displays progress here, so the player must not be able to drag it.
  slider->interactable = false;
  pop->sliderProgresion = slider;
  Texto(e, caja, "RotuloSiguiente", kArriba, {0, -516}, {430, 26}, "GameOver_Siguiente", 18, kColorTenue);
  pop->idSiguienteSala =
      Texto(e, caja, "SiguienteSala", kArriba, {0, -542}, {430, 34}, "", 24, kColorTexto, eng::TextAlign::Center, true);

  // Reviving is handled by the pop-up itself, while replay and menu go to the MenuController, so
  // both objects must outlive these buttons.
  eng::Button* revivir = Boton(e, caja, "BotonRevivir", {0.5f, 0}, {0, 186}, {420, 70}, "GameOver_Revivir", 26,
                               [pop] { pop->PulsarBotonRevivir(); });
  Texto(e, &revivir->gameObject(), "Nota", {0.5f, 1}, {0, 30}, {440, 28}, "GameOver_RevivirAnuncio", 16, kColorTenue);
  // The note is a child of this button, so hiding the button's object hides the note as well.
  pop->botonRevivir = &revivir->gameObject();
  Boton(e, caja, "BotonReplay", {0.5f, 0}, {0, 106}, {420, 64}, "GameOver_Repetir", 24, [m] { m->BotonReplay(); });
  Boton(e, caja, "BotonMenu", {0.5f, 0}, {0, 30}, {420, 64}, "GameOver_Menu", 24, [m] { m->BotonBackGameOver(); });

  // Position in this list becomes the index in spritesAsesinos, so inserting a name in the middle
  // changes the portrait of each later index. The list has ten names; a larger kRetratos would
  // leave null pointers at its end, a smaller one would not compile.
  const char* retratos[game::PopUpGameOver::kRetratos] = {
      "retrato_desconocido", "retrato_demonio", "retrato_calabaza", "retrato_bruja", "retrato_vampiro",
      "retrato_arana",       "retrato_teseo",   "retrato_pinchos",  "retrato_laser", "retrato_pseudologo"};
  for (int i = 0; i < game::PopUpGameOver::kRetratos; ++i)
    pop->spritesAsesinos[static_cast<size_t>(i)] = Dibujo(e, retratos[i]);
  return pop;
}

// Follows the same steps as the game-over panel, but has no buttons and so needs no controller.
game::PopUpNuevoObjeto* BuildPopUpNuevoObjeto(eng::Engine& e, eng::GameObject* lienzo) {
  eng::GameObject* raiz = Raiz(e, lienzo, "PopUpNuevoObjeto");
  eng::GameObject* panel = PanelDe(e, raiz);
  auto* pop = raiz->AddComponent<game::PopUpNuevoObjeto>();
  pop->panel = panel;
  pop->anim = raiz->GetComponent<eng::Animator>();
  eng::GameObject* caja = &Caja(e, panel, "Caja", {0, 0}, {480, 600})->gameObject();
  // Same shadow arrangement as the killer's portrait: created first, 6 units right and 6 down.
  eng::RectTransform* sombra = eng::UiBuilder::Pinned(e, caja, "SombraObjeto", kArriba, {6, -46}, {160, 160});
  pop->rndSombraObjeto = eng::UiBuilder::AddImage(sombra, nullptr, eng::Color(0, 0, 0, 0.55f));
  eng::RectTransform* dibujo = eng::UiBuilder::Pinned(e, caja, "Objeto", kArriba, {0, -40}, {160, 160});
  pop->rndObjeto = eng::UiBuilder::AddImage(dibujo, nullptr);
  pop->rndObjeto->raycastTarget = pop->rndSombraObjeto->raycastTarget = false;
  pop->cabeceraObjeto =
      Texto(e, caja, "Cabecera", kArriba, {0, -214}, {430, 50}, "", 32, kColorTitulo, eng::TextAlign::Center, true);
  pop->descripcionObjeto =
      Texto(e, caja, "Descripcion", kArriba, {0, -280}, {420, 280}, "", 22, kColorTexto, eng::TextAlign::TopCenter);
  // Links an item's enum value to its picture and text id. The thread is the one item registered
  // here; another item needs an entry of its own.
  pop->scriptablesObjetos.push_back({game::ListaObjetosObtenibles::Hilo, Dibujo(e, "objeto_hilo"), "Obj_Hilo"});
  return pop;
}

// The game-over panel is added last, so it is drawn over the new-item panel if both are showing.
// The returned pointers are not needed, as the components live on the canvas.
void BuildPopUps(eng::Engine& e, game::MenuController* menu) {
  eng::GameObject* lienzo = &LienzoMenus(e, "PopUps", 200)->gameObject();
  BuildPopUpNuevoObjeto(e, lienzo);
  BuildPopUpGameOver(e, lienzo, menu);
}

}  // namespace content
