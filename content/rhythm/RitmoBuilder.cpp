/*
 * Lays out the rhythm bar, the rune swap panel and the track object, then wires them together and
 * returns the pointers the scene needs. Holes, cards, marker and panel volumes share one spacing
 * function under a single scaled row, so they stay aligned at any scale. The track object comes
 * last because it is given the cards, marker, panel and dragged rune built before it.
 */
#include "content/rhythm/RitmoBuilder.h"

#include <array>
#include <string>

#include "content/sounds/SoundPackClips.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/rhythm/ActualizarMensajeCambiarRunas.h"
#include "game/rhythm/AudioControl.h"
#include "game/rhythm/BarraEnVista.h"
#include "game/rhythm/DragRunas.h"

namespace content {

using game::TipoSonido;

std::vector<TipoSonido> PrimerPatron() {
  // A slow heartbeat for Olympus: fire on the strong beats, wisps answering, spikes
  // closing the stanza.
  const TipoSonido F = TipoSonido::Fire, W = TipoSonido::Fatuo, P = TipoSonido::Pinchos, _ = TipoSonido::Empty;
  // Sixteen entries, one per card: fire at 0, 8 and 10, wisps at 4 and 12, spikes at 14.
  return {F, _, _, _, W, _, _, _, F, _, F, _, W, _, P, _};
}

DisposicionRitmo DisposicionRitmo::ParaPantalla(bool telefono) {
  DisposicionRitmo d;
  const float anchoVisible = (telefono ? 12.0f : 10.75f) * 0.8f * 2.0f;
  // Solves for the scale that makes the backing fill the width. On a phone 19.2 - 0.2 = 19 tiles
  // over 16 * 1.04 + 0.5 = 17.14 gives about 1.11; on a desktop 17 / 17.14 gives about 0.99. The
  // divisor must stay the same sum as in MedioAncho().
  d.escala = (anchoVisible - 0.2f) / (16 * d.paso + 0.5f);
  return d;
}

namespace {

const eng::Sprite* Dibujo(eng::Engine& e, const char* nombre) {
  return e.services.assets ? e.services.assets->GetSprite(nombre) : nullptr;
}

// The picture may be null: the cards and the dragged rune start that way and get theirs later.
eng::SpriteRenderer* Figura(eng::Engine& e, const char* nombre, eng::GameObject* padre, const eng::Sprite* dibujo,
                            int orden) {
  eng::GameObject* g = e.CreateObject(nombre, padre);
  auto* spr = g->AddComponent<eng::SpriteRenderer>();
  spr->sprite = dibujo;
  spr->sortingOrder = orden;
  return spr;
}

}  // namespace

Ritmo BuildRitmo(eng::Engine& e, eng::GameObject* parent, std::vector<game::PackSonidosRef> packs,
                 const DisposicionRitmo& d) {
  eng::ConstructionScope obra(e);
  Ritmo r;

  // The bar: backing, holes, cards, marker; the panel and the dragged rune over it.
  r.barraRitmica = e.CreateObject("BarraRitmica", parent);
  eng::GameObject* fila = e.CreateObject("Fila", r.barraRitmica);
  fila->SetLocalPosition(d.posicionFila);
  // Everything under the row inherits this scale, so the positions and sizes below are in unscaled
  // units.
  fila->SetLocalScale({d.escala, d.escala, 1});
  // Centres sixteen cards on the row's origin: with a step of 1.04, card 0 lies at -7.8 and card
  // 15 at 7.8. The 7.5 holds for sixteen slots only.
  auto x = [&](int i) { return (static_cast<float>(i) - 7.5f) * d.paso; };

  auto* fondo = Figura(e, "Fondo", fila, e.services.assets ? e.services.assets->white() : nullptr, d.ordenBase);
  fondo->color = eng::Color::FromBytes(11, 8, 20, 220);
  // The same extents as in MedioAncho() and MedioAlto(), before scaling; change them together or
  // BarraEnVista will work with a size the bar does not have.
  fondo->gameObject().SetLocalScale({16 * d.paso + 0.5f, 1.25f + 0.5f, 1});
  auto* enVista = r.barraRitmica->AddComponent<game::BarraEnVista>();
  enVista->medioAncho = d.MedioAncho();
  enVista->medioAlto = d.MedioAlto();

  eng::GameObject* huecos = e.CreateObject("Huecos", fila);
  eng::GameObject* cartas = e.CreateObject("Cartas", fila);
  const eng::Sprite* hueco = Dibujo(e, "hueco_runa");
  for (int i = 0; i < game::AudioControl::kSlots; ++i) {
    Figura(e, "Hueco", huecos, hueco, d.ordenBase + 1)->gameObject().SetLocalPosition({x(i), 0, 0});
    Figura(e, ("Carta_" + std::to_string(i)).c_str(), cartas, nullptr, d.ordenBase + 2)
        ->gameObject()
        .SetLocalPosition({x(i), 0, 0});
  }
  auto* marco = Figura(e, "Marco", fila, Dibujo(e, "marco_beat"), d.ordenBase + 3);
  marco->gameObject().SetLocalPosition({x(0), 0, 0});

  // The panel: a veil over the room, one volume per card in slot order, the hint.
  r.menuCambioRuna = e.CreateObject("PanelCambioRunas", fila);
  // One below the backing, so the veil darkens the room but leaves the bar bright.
  auto* velo =
      Figura(e, "Velo", r.menuCambioRuna, e.services.assets ? e.services.assets->white() : nullptr, d.ordenBase - 1);
  velo->color = eng::Color::FromBytes(6, 4, 12, 150);
  velo->gameObject().SetLocalScale({60, 80, 1});
  eng::GameObject* runas = e.CreateObject("Runas", r.menuCambioRuna);
  for (int i = 0; i < game::AudioControl::kSlots; ++i) {
    eng::GameObject* g = e.CreateObject("Runa_" + std::to_string(i), runas);
    g->tag = "Runa";
    g->SetLocalPosition({x(i), 0, 0});
    auto* col = g->AddComponent<eng::Collider>();
    col->size = {d.paso, 1.25f + 0.6f, 0};  // touching neighbours, taller than a card: easy to hit
  }
  eng::GameObject* lienzo = e.CreateObject("Indicaciones", r.menuCambioRuna);
  auto* canvas = lienzo->AddComponent<eng::Canvas>();
  canvas->sortingOrder = 5;
  eng::GameObject* textoObj = e.CreateObject("TextoCambioRunas", lienzo);
  auto* rt = textoObj->AddComponent<eng::RectTransform>();
  rt->anchorMin = {0.05f, 0.80f};
  rt->anchorMax = {0.95f, 0.95f};
  // No extra size beyond the anchors, so the label takes exactly the span they mark out.
  rt->sizeDelta = {0, 0};
  auto* texto = textoObj->AddComponent<eng::Label>();
  texto->alignment = eng::TextAlign::Center;
  texto->fontSize = 30;
  texto->color = eng::Color::FromBytes(255, 236, 170);
  r.menuCambioRuna->SetActive(false);

  // Sorted above the marker, so a dragged rune passes over the whole row.
  auto* movil = Figura(e, "RunaMovil", fila, nullptr, d.ordenBase + 4);
  movil->gameObject().SetActive(false);

  // The track object.
  r.objeto = e.CreateObject("AudioControl", parent);
  r.objeto->AddComponent<eng::AudioSource>();  // the effect source
  r.audioControl = r.objeto->AddComponent<game::AudioControl>();
  r.dragRunas = r.objeto->AddComponent<game::DragRunas>();
  r.mensajes = r.objeto->AddComponent<game::ActualizarMensajeCambiarRunas>();
  game::AudioControl& ac = *r.audioControl;
  ac.GORitmo = e.CreateObject("GORitmo", r.objeto);
  *ac.tipoTurno = PrimerPatron();
  ac.cartas.padreCartas = cartas;
  ac.cartas.marcoCartas = &marco->gameObject();
  // A name's place here is its index in spriteCartas, so reordering the list changes the picture
  // each index gives.
  const char* nombres[8] = {"runa_fuego",   "runa_fatuo", "runa_laser",   "runa_slime",
                            "runa_vampiro", "runa_arana", "runa_pinchos", "runa_teseo"};
  for (size_t i = 0; i < 8; ++i) ac.cartas.spriteCartas[i] = Dibujo(e, nombres[i]);
  ac.sonidos.packsDeSonido = std::move(packs);
  ac.sonidos.corteFiltroPasoAlto = static_cast<float>(kMuffleHighPassHz);
  ac.sonidos.corteFiltroPasoBajo = static_cast<float>(kMuffleLowPassHz);
  ac.menuCambioRuna = r.menuCambioRuna;
  // The same panel AudioControl receives, so both act on one object.
  r.dragRunas->menuCambioRuna = r.menuCambioRuna;
  r.dragRunas->runaMovil = movil;
  r.mensajes->textoCambioRunas = texto;
  return r;
}

}  // namespace content
