/*
 * Runs the drag as a small state machine: runaAgarrada says a rune is held and indexRuna where it
 * came from. Update sends each frame to at most one of Pulsar, Arrastrar, Soltar and
 * SoltarPorCierre. Cards are found by a physics query under the pointer, and the track changes
 * only on release, through AudioControl::CambiarRuna.
 */
#include "game/rhythm/DragRunas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Physics.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TempoManager.h"
#include "game/rhythm/AudioControl.h"

namespace game {

void DragRunas::Awake() { TempoManager::Registrar(&TempoManager::dragRunas, this); }

void DragRunas::Start() {
  cam = eng::Camera::main(engine());
  audioControl = gameObject().GetComponent<AudioControl>();
}

void DragRunas::Update() {
  TempoManager* tm = TempoManager::instance.get();
  eng::Input* input = engine().services.input;
  if (!tm || !input) return;
  bool enRuneSwap = tm->pantallaDeJuego == PantallaDeJuego::RuneSwap;
  if (input->GetMouseButtonDown(0) && enRuneSwap) {
    Pulsar();
  } else if (runaAgarrada && !enRuneSwap) {
    // Tested before the release, so a button let go once the screen has closed puts the rune back
    // instead of swapping.
    SoltarPorCierre();
  } else if (input->GetMouseButtonUp(0)) {
    Soltar();
  } else if (input->GetMouseButton(0)) {
    Arrastrar();
  }
}

eng::Vec3 DragRunas::PuntoDelPuntero() const {
  eng::Input* input = engine().services.input;
  if (!input || !cam) return {};
  eng::Vec3 p = cam->ScreenToWorldPoint(input->mousePosition());
  p.z = 0;
  return p;
}

int DragRunas::CartaBajoElPuntero() const {
  if (!cam) return -1;
  // The panel lies in front of the room, so of everything under the pointer the ray
  // meets a card first.
  const eng::Collider* carta = nullptr;
  auto golpes = engine().physics.OverlapPointAll(PuntoDelPuntero());
  for (const eng::Collider* c : golpes)
    if (c->gameObject().CompareTag("Runa")) {
      carta = c;
      break;
    }
  if (!carta) return -1;
  int slot = carta->gameObject().GetSiblingIndex();
  // A sibling index outside the track's slots counts as no card, so callers can use the result as
  // a slot after checking only for -1.
  return (slot >= 0 && slot < AudioControl::kSlots) ? slot : -1;
}

void DragRunas::Pulsar() {
  int slot = CartaBajoElPuntero();
  if (slot < 0 || !audioControl) return;
  indexRuna = slot;
  // An empty slot has nothing to pick up. runaAgarrada stays false, so the release swaps nothing
  // and only resets indexRuna.
  if (TurnoEn(audioControl->tipoTurno, indexRuna) == TipoSonido::Empty) return;
  if (runaMovil) {
    const auto& cartas = audioControl->cartas.sprCartas;
    if (static_cast<size_t>(indexRuna) < cartas.size() && cartas[static_cast<size_t>(indexRuna)])
      runaMovil->sprite = cartas[static_cast<size_t>(indexRuna)]->sprite;
    runaMovil->gameObject().SetActive(true);
    runaMovil->gameObject().SetPosition(PuntoDelPuntero());
  }
  audioControl->SemiOcultarRuna(indexRuna, true);
  runaAgarrada = true;
}

void DragRunas::Arrastrar() {
  if (!runaAgarrada || !runaMovil) return;
  runaMovil->gameObject().SetPosition(PuntoDelPuntero());
}

void DragRunas::Soltar() {
  if (runaAgarrada && audioControl) {
    int j = CartaBajoElPuntero();
    if (j >= 0 && j != indexRuna) {
      // Both runes are read before either slot is written, or the second write would copy the
      // first. Fire in slot 2 dropped on an empty slot 5 leaves 2 Empty and 5 Fire.
      TipoSonido a = TurnoEn(audioControl->tipoTurno, indexRuna);
      TipoSonido b = TurnoEn(audioControl->tipoTurno, j);
      audioControl->CambiarRuna(indexRuna, b);
      audioControl->CambiarRuna(j, a);
    }
  }
  // Has to come last, since it resets the indexRuna that the swap uses; it also ends drops on no
  // card or on the same card.
  SoltarPorCierre();
}

void DragRunas::SoltarPorCierre() {
  if (runaMovil) runaMovil->gameObject().SetActive(false);
  if (indexRuna != -1 && audioControl) audioControl->SemiOcultarRuna(indexRuna, false);
  runaAgarrada = false;
  indexRuna = -1;
}

}  // namespace game
