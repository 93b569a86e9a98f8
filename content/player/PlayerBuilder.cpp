/*
 * Loads the pictures, then assembles the minotaur's object tree inside one construction scope and
 * returns its root. The trigger volume and the step animator sit on the root while the picture
 * hangs below it, so a step can offset the picture without moving the volume. PlayerControl
 * supplies the names of the children and is added last, when the objects it is wired to already
 * exist.
 */
#include "content/player/PlayerBuilder.h"

#include <string>

#include "content/player/PlayerAnimations.h"
#include "content/player/SonidoEscudo.h"
#include "content/player/SpritesPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/PlayerControl.h"

namespace content {

namespace {
const eng::Sprite* Pic(eng::Engine& e, const char* nombre) {
  return e.services.assets ? e.services.assets->GetSprite(nombre) : nullptr;
}
}  // namespace

eng::GameObject* BuildPlayer(eng::Engine& engine, eng::GameObject* parent) {
  // The result is not needed here: a failed load has already been logged, and the build goes on
  // with null pictures.
  CargarSpritesPlayer(engine);
  eng::ConstructionScope scope(engine);
  const eng::Sprite* idle0 = Pic(engine, "minotauro_idle0");
  const eng::Sprite* idle1 = Pic(engine, "minotauro_idle1");
  const eng::Sprite* paso = Pic(engine, "minotauro_paso");

  eng::GameObject* player = engine.CreateObject("Player", parent);
  player->tag = "Player";
  auto* volumen = player->AddComponent<eng::Collider>();
  volumen->size = {0.8f, 0.8f, 0};
  volumen->isTrigger = true;
  auto* anim = player->AddComponent<eng::Animator>();
  anim->controller = ControladorPasosMinotauro(paso, idle0);

  eng::GameObject* sprite = engine.CreateObject(game::PlayerControl::kHijoSprite, player);
  auto* spr = sprite->AddComponent<eng::SpriteRenderer>();
  spr->sprite = idle0;
  spr->sortingLayerName = kSortingLayerPlayer;
  spr->sortingOrder = kOrdenPlayer;

  // A child of the sprite and not of the root, so the ring travels with the picture during a
  // step's glide.
  eng::GameObject* escudo = engine.CreateObject(game::PlayerControl::kHijoEscudo, sprite);
  auto* sprEscudo = escudo->AddComponent<eng::SpriteRenderer>();
  sprEscudo->sprite = Pic(engine, "minotauro_escudo");
  sprEscudo->sortingLayerName = kSortingLayerPlayer;
  sprEscudo->sortingOrder = kOrdenPlayer + 1;
  auto* animEscudo = escudo->AddComponent<eng::Animator>();
  animEscudo->controller = ControladorEscudo();
  // Matches how "EscudoOut" ends, with the object switched off, so the shield rests in the same
  // state before and after use.
  escudo->SetActive(false);

  // The rune-swap hint floats over his head: the Space key on a desktop, the pad's
  // action rune on a phone.
  eng::GameObject* texto = engine.CreateObject(game::PlayerControl::kHijoTexto, player);
  texto->SetLocalPosition({0, 0.55f, 0});
  auto* sprTexto = texto->AddComponent<eng::SpriteRenderer>();
  const bool movil = engine.services.platform && engine.services.platform->isMobile();
  sprTexto->sprite = Pic(engine, movil ? "minotauro_aviso_accion" : "minotauro_aviso_espacio");
  sprTexto->sortingLayerName = kSortingLayerPlayer;
  sprTexto->sortingOrder = kOrdenPlayer + 2;
  auto* animTexto = texto->AddComponent<eng::Animator>();
  animTexto->controller = ControladorAviso();
  texto->SetActive(false);

  auto* control = player->AddComponent<game::PlayerControl>();
  control->sprites = {idle0, idle1};
  control->textoPulsarEspacio = texto;
  // Rendered on the first build only; players built by later scene reloads share the same clip.
  static const eng::AudioClipRef sonidoEscudo = CrearSonidoEscudo();
  control->escudoSFX = sonidoEscudo;
  return player;
}

}  // namespace content
