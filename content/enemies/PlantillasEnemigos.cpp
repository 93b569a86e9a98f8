// The game's enemies as authored: for each family its class, pictures, fire points,
// shots and death key, and what it fires. Which family is which creature is written
// down in docs/enemies.md.
#include <string>
#include <vector>

#include "content/bosses/PlantillasJefes.h"
#include "content/enemies/CatalogoEnemigos.h"
#include "engine/assets/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/IAArana.h"
#include "game/enemies/IABala.h"
#include "game/enemies/IABat.h"
#include "game/enemies/IACalabaza.h"
#include "game/enemies/IADemonio.h"
#include "game/enemies/IADisparador.h"
#include "game/enemies/IALaser.h"
#include "game/enemies/IAPinchos.h"
#include "game/enemies/IATorretaLaser.h"
#include "game/enemies/IAVampiro.h"

namespace content {

namespace {

using game::TipoEntidadEnemiga;
using game::TipoSonido;

// Drawing order on the "Default" layer: traps lie on the floor, enemies stand on it,
// projectiles fly over them; the minotaur (10) is drawn over all of them.
constexpr int kOrdenTrampas = 1;
constexpr int kOrdenEnemigos = 5;
constexpr int kOrdenProyectiles = 7;

const eng::Sprite* Pic(eng::Engine& e, const std::string& nombre) {
  return e.services.assets ? e.services.assets->GetSprite(nombre) : nullptr;
}

std::vector<const eng::Sprite*> Pics(eng::Engine& e, const std::vector<std::string>& nombres) {
  std::vector<const eng::Sprite*> out;
  for (const std::string& n : nombres) out.push_back(Pic(e, n));
  return out;
}

struct Punto {
  eng::Vec3 lugar;  // from the enemy, in tiles
  float giro;       // the way its projectile flies: 0 left, 90 down, 180 right, 270 up
};

// A projectile: its class, kind, family and pictures on its own object.
template <class IA>
eng::Template Proyectil(std::string nombre, TipoEntidadEnemiga tipo, TipoSonido familia,
                        std::vector<std::string> sprites) {
  return [=](eng::Engine& e, eng::GameObject* parent) {
    eng::GameObject* o = e.CreateObject(nombre, parent);
    auto* sr = o->AddComponent<eng::SpriteRenderer>();
    std::vector<const eng::Sprite*> pics = Pics(e, sprites);
    sr->sprite = pics.empty() ? nullptr : pics.front();
    sr->sortingOrder = kOrdenProyectiles;
    auto* ia = o->AddComponent<IA>();
    ia->tipoEntidadEnemiga = tipo;
    ia->tipoSonido = familia;
    ia->sprites = std::move(pics);
    return o;
  };
}

struct Tirador {
  std::string nombre;
  std::string idEnemigo;  // lower-cased it completes the death key "muerte_..."
  TipoSonido familia;
  std::string idle, disparo;
  std::vector<Punto> puntos;
  int estrofasEntreDisparos;
  eng::Template bala;
  TipoEntidadEnemiga tipoBala;
};

// A shooter: the enemy on its root with its fire points, the picture on a child (the
// on-beat swell scales the picture, not the points).
template <class IA>
eng::Template Enemigo(Tirador t) {
  return [t](eng::Engine& e, eng::GameObject* parent) {
    eng::GameObject* o = e.CreateObject(t.nombre, parent);
    auto* sr = e.CreateObject("Sprite", o)->AddComponent<eng::SpriteRenderer>();
    sr->sprite = Pic(e, t.idle);
    sr->sortingOrder = kOrdenEnemigos;
    for (const Punto& p : t.puntos) {
      eng::GameObject* punto = e.CreateObject(game::EntidadEnemiga::kNombreSpawnpoint, o);
      punto->SetLocalPosition(p.lugar);
      punto->SetLocalRotation(p.giro);
    }
    auto* ia = o->AddComponent<IA>();
    ia->idEnemigo = t.idEnemigo;
    ia->tipoEntidadEnemiga = TipoEntidadEnemiga::Enemigo;
    ia->tipoSonido = t.familia;
    ia->sprites = {Pic(e, t.idle), Pic(e, t.disparo)};
    ia->estrofasEntreDisparos = t.estrofasEntreDisparos;
    ia->plantillaBala = t.bala;
    ia->tipoEntidadBala = t.tipoBala;
    return o;
  };
}

eng::Template Trampa() {
  return [](eng::Engine& e, eng::GameObject* parent) {
    eng::GameObject* o = e.CreateObject("Pinchos", parent);
    auto* sr = e.CreateObject("Sprite", o)->AddComponent<eng::SpriteRenderer>();
    sr->sprite = Pic(e, "pinchos_dentro");
    sr->sortingOrder = kOrdenTrampas;
    auto* ia = o->AddComponent<game::IAPinchos>();
    ia->idEnemigo = "Pinchos";
    ia->tipoEntidadEnemiga = TipoEntidadEnemiga::Trampa;
    ia->tipoSonido = TipoSonido::Pinchos;
    ia->sprites = {Pic(e, "pinchos_dentro"), Pic(e, "pinchos_fuera")};
    return o;
  };
}

eng::Template Bala(const char* nombre, TipoSonido familia, const char* picture) {
  return Proyectil<game::IABala>(nombre, TipoEntidadEnemiga::Bala, familia, {picture});
}

}  // namespace

CatalogoEnemigos CatalogoEnemigos::Juego() {
  CatalogoEnemigos c;
  const eng::Template balaBruja = Bala("BalaBruja", TipoSonido::Fire, "bala_bruja");
  const eng::Template balaDemonio = Bala("BalaDemonio", TipoSonido::Fatuo, "bala_demonio");
  const eng::Template balaCalabaza = Bala("BalaCalabaza", TipoSonido::Slime, "bala_calabaza");
  const eng::Template murcielago = Proyectil<game::IABat>("Murcielago", TipoEntidadEnemiga::Bat, TipoSonido::Vampiro,
                                                          {"murcielago_0", "murcielago_1"});
  const eng::Template balaArana = Bala("BalaArana", TipoSonido::Arana, "bala_arana");
  const eng::Template laser = Proyectil<game::IALaser>("Laser", TipoEntidadEnemiga::Bala, TipoSonido::Laser,
                                                       {"laser_cuerpo", "laser_pared", "laser_desvanece"});
  c.AddBala(TipoSonido::Fire, balaBruja);
  c.AddBala(TipoSonido::Fatuo, balaDemonio);
  c.AddBala(TipoSonido::Slime, balaCalabaza);
  c.AddBala(TipoSonido::Vampiro, murcielago);
  c.AddBala(TipoSonido::Arana, balaArana);
  c.AddBala(TipoSonido::Laser, laser);
  const Punto izquierda{{-1, 0, 0}, 0};
  // The witch: a fire curse straight at the middle of the room.
  c.Add(TipoSonido::Fire, Enemigo<game::IABruja>({"Bruja",
                                                  "Bruja",
                                                  TipoSonido::Fire,
                                                  "bruja_idle",
                                                  "bruja_disparo",
                                                  {izquierda},
                                                  2,
                                                  balaBruja,
                                                  TipoEntidadEnemiga::Bala}));
  // The demon, a wisp with horns: three flames abreast.
  c.Add(TipoSonido::Fatuo, Enemigo<game::IADemonio>({"Demonio",
                                                     "Demonio",
                                                     TipoSonido::Fatuo,
                                                     "demonio_idle",
                                                     "demonio_disparo",
                                                     {izquierda, {{0, 1, 0}, 0}, {{0, -1, 0}, 0}},
                                                     2,
                                                     balaDemonio,
                                                     TipoEntidadEnemiga::Bala}));
  // The pumpkin, a green gourd: slime seeds to the four sides, always the same lines.
  c.Add(TipoSonido::Slime, Enemigo<game::IACalabaza>({"Calabaza",
                                                      "Calabaza",
                                                      TipoSonido::Slime,
                                                      "calabaza_idle",
                                                      "calabaza_disparo",
                                                      {izquierda, {{1, 0, 0}, 180}, {{0, 1, 0}, 270}, {{0, -1, 0}, 90}},
                                                      3,
                                                      balaCalabaza,
                                                      TipoEntidadEnemiga::Bala}));
  // The vampire: a bat from below it.
  c.Add(TipoSonido::Vampiro, Enemigo<game::IAVampiro>({"Vampiro",
                                                       "Vampiro",
                                                       TipoSonido::Vampiro,
                                                       "vampiro_idle",
                                                       "vampiro_disparo",
                                                       {{{0, -1, 0}, 0}},
                                                       1,
                                                       murcielago,
                                                       TipoEntidadEnemiga::Bat}));
  // The spider: venom ahead and to both sides, facing the room centre's side.
  c.Add(TipoSonido::Arana, Enemigo<game::IAArana>({"Arana",
                                                   "Arana",
                                                   TipoSonido::Arana,
                                                   "arana_idle",
                                                   "arana_disparo",
                                                   {izquierda, {{0, 1, 0}, 270}, {{0, -1, 0}, 90}},
                                                   2,
                                                   balaArana,
                                                   TipoEntidadEnemiga::Bala}));
  // The laser turret: a beam up to the wall.
  c.Add(TipoSonido::Laser, Enemigo<game::IATorretaLaser>({"TorretaLaser",
                                                          "Laser",
                                                          TipoSonido::Laser,
                                                          "torreta_idle",
                                                          "torreta_disparo",
                                                          {izquierda},
                                                          2,
                                                          laser,
                                                          TipoEntidadEnemiga::Bala}));
  c.Add(TipoSonido::Pinchos, Trampa());
  // Theseus with his spear, and Pseudologos (content/bosses).
  AgregarJefes(c);
  return c;
}

}  // namespace content
