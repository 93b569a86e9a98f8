/*
 * Makes the two bosses and the spear as templates: closures that create a fresh object under the
 * given parent each time they are called, with pictures taken from that engine's assets. Theseus's
 * template carries the spear's and hands it to his AI as its bullet. AgregarJefes registers all
 * three in the enemy catalogue by sound family.
 */
#include "content/bosses/PlantillasJefes.h"

#include <string>

#include "content/bosses/SonidoSaltoTeseo.h"
#include "content/enemies/CatalogoEnemigos.h"
#include "content/player/PlayerAnimations.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/IAPseudologo.h"
#include "game/bosses/IATeseo.h"
#include "game/enemies/IABala.h"

namespace content {

namespace {

using game::TipoEntidadEnemiga;
using game::TipoSonido;

// As the other enemies: on the floor's layer, over traps, under projectiles and the
// minotaur.
constexpr int kOrdenJefes = 5;
// Higher than kOrdenJefes, so a spear is drawn over the boss who throws it.
constexpr int kOrdenLanza = 7;

// Gives null when the engine has no asset service, so the templates can still be called there and
// their sprites stay null.
const eng::Sprite* Pic(eng::Engine& e, const std::string& nombre) {
  return e.services.assets ? e.services.assets->GetSprite(nombre) : nullptr;
}

}  // namespace

eng::Template PlantillaLanzaTeseo() {
  return [](eng::Engine& e, eng::GameObject* parent) {
    eng::GameObject* o = e.CreateObject("LanzaTeseo", parent);
    auto* sr = o->AddComponent<eng::SpriteRenderer>();
    sr->sprite = Pic(e, "lanza_teseo");
    sr->sortingOrder = kOrdenLanza;
    auto* ia = o->AddComponent<game::IABala>();
    ia->tipoEntidadEnemiga = TipoEntidadEnemiga::Bala;
    ia->tipoSonido = TipoSonido::Teseo;
    ia->sprites = {sr->sprite};
    return o;
  };
}

eng::Template PlantillaTeseo() {
  // Captured by value below, because the returned closure outlives this call and a reference to
  // the local would dangle.
  const eng::Template lanza = PlantillaLanzaTeseo();
  return [lanza](eng::Engine& e, eng::GameObject* parent) {
    eng::GameObject* o = e.CreateObject("Teseo", parent);
    // The picture sits on a child while the animator and the AI sit on the root; the spear keeps
    // everything on one object.
    auto* sr = e.CreateObject("Sprite", o)->AddComponent<eng::SpriteRenderer>();
    sr->sprite = Pic(e, "teseo_idle");
    sr->sortingOrder = kOrdenJefes;
    // Aimed when he is switched on and before every throw.
    e.CreateObject(game::EntidadEnemiga::kNombreSpawnpoint, o)->SetLocalPosition({-1, 0, 0});
    auto* anim = o->AddComponent<eng::Animator>();
    anim->controller = ControladorPasosMinotauro(nullptr, nullptr);
    auto* ia = o->AddComponent<game::IATeseo>();
    ia->idEnemigo = "Teseo";
    ia->tipoEntidadEnemiga = TipoEntidadEnemiga::Enemigo;
    ia->tipoSonido = TipoSonido::Teseo;
    ia->sprites = {Pic(e, "teseo_idle"), Pic(e, "teseo_disparo")};
    ia->estrofasEntreDisparos = 2;
    ia->plantillaBala = lanza;
    ia->tipoEntidadBala = TipoEntidadEnemiga::Bala;
    ia->anim = anim;
    // The first call in the process renders the clip; every Theseus made later shares it.
    ia->saltoTeseoSFX = SonidoSaltoTeseo();
    return o;
  };
}

eng::Template PlantillaPseudologo() {
  return [](eng::Engine& e, eng::GameObject* parent) {
    eng::GameObject* o = e.CreateObject("Pseudologo", parent);
    auto* sr = e.CreateObject("Sprite", o)->AddComponent<eng::SpriteRenderer>();
    sr->sprite = Pic(e, "pseudologo_0");
    sr->sortingOrder = kOrdenJefes;
    auto* anim = o->AddComponent<eng::Animator>();
    anim->controller = ControladorPasosMinotauro(nullptr, nullptr);
    auto* ia = o->AddComponent<game::IAPseudologo>();
    ia->idEnemigo = "Pseudologo";
    ia->tipoEntidadEnemiga = TipoEntidadEnemiga::Enemigo;
    ia->tipoSonido = TipoSonido::Pseudologo;
    ia->sprites = {Pic(e, "pseudologo_0"), Pic(e, "pseudologo_1")};
    ia->anim = anim;
    return o;
  };
}

// The spear and Theseus share the key TipoSonido::Teseo and are told apart by the method, AddBala
// or Add. PlantillaTeseo makes its own copy of the spear's template, so a change to the spear
// belongs in PlantillaLanzaTeseo, where it reaches both.
void AgregarJefes(CatalogoEnemigos& c) {
  c.AddBala(TipoSonido::Teseo, PlantillaLanzaTeseo());
  c.Add(TipoSonido::Teseo, PlantillaTeseo());
  c.Add(TipoSonido::Pseudologo, PlantillaPseudologo());
}

}  // namespace content
