/*
 * Start copies the tile positions under the sibling BaldosasOlimpo and hides that object, so the
 * list alone says where the bull may stand. Update times the steps, Mover checks the target
 * against the list and moves, and ComprobarPosicion compares the new place with three goals. A
 * match sets the DialogController's index and advances the conversation from there.
 */
#include "game/story/ControlToro.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TempoManager.h"
#include "game/player/InputManager.h"
#include "game/story/DialogController.h"

namespace game {

namespace {
constexpr float kIntervaloPaso = 1.0f / 6.0f;
}

void ControlToro::Start() {
  anim = gameObject().GetComponent<eng::Animator>();
  if (gameObject().childCount() > 0) {
    sprTransform = gameObject().GetChild(0);
    sprToro = sprTransform->GetComponent<eng::SpriteRenderer>();
  }
  if (eng::GameObject* padre = gameObject().parent()) {
    for (eng::GameObject* hijo : padre->children()) {
      if (hijo->name != "BaldosasOlimpo") continue;
      for (eng::GameObject* b : hijo->children()) baldosasOlimpo.push_back(b->position());
      hijo->SetActive(false);
      break;
    }
  }
  if (TempoManager* tm = TempoManager::instance.get()) input_ = tm->inputManager;
}

void ControlToro::Update() {
  dirPulsada = input_ ? input_->GetInputInGame() : -1;
  std::string eje;
  if (dirPulsada == 1 || dirPulsada == 3) eje = "Horizontal";
  if (dirPulsada == 0 || dirPulsada == 2) eje = "Vertical";
  // The axis is compared, not the direction. Releasing empties it, so the next press steps at
  // once, while switching from left to right without a gap waits out the running interval.
  if (eje != axisDown) {
    axisDown = eje;
    // Any value above kIntervaloPaso would do.
    tiempoPulsado = 10;  // a new press steps at once
  }
  if (dirPulsada == -1) return;
  tiempoPulsado += engine().time.deltaTime;
  if (tiempoPulsado < kIntervaloPaso) return;
  tiempoPulsado = 0;
  Mover(dirPulsada);
}

// The comparison is exact, so the bull's start and the tiles must lie on the same grid of whole
// steps; a tile a fraction off is never matched.
bool ControlToro::EsBaldosa(const eng::Vec3& p) const {
  for (const eng::Vec3& b : baldosasOlimpo)
    if (b.x == p.x && b.y == p.y && b.z == p.z) return true;
  return false;
}

void ControlToro::Mover(int dir) {
  static const eng::Vec3 kDirs[4] = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};
  static const char* const kCues[4] = {"Arriba", "Derecha", "Abajo", "Izquierda"};
  if (dir < 0 || dir > 3) return;
  const eng::Vec3 d = kDirs[dir];
  if (dir == 1 && sprToro) sprToro->flipX = false;
  // The flip comes before the tile test, so he turns to face a side he cannot walk to.
  if (dir == 3 && sprToro) sprToro->flipX = true;
  const eng::Vec3 p = gameObject().position();
  const eng::Vec3 destino{p.x + d.x, p.y + d.y, p.z + d.z};
  if (!EsBaldosa(destino)) return;
  // The picture starts a tile behind and the cue glides it home.
  if (sprTransform) sprTransform->SetLocalPosition({-d.x, -d.y, -d.z});
  if (anim) anim->SetTrigger(kCues[dir]);
  gameObject().SetPosition(destino);
  // Checked only after a real step, so standing on a goal does not set it off again.
  ComprobarPosicion();
}

void ControlToro::ComprobarPosicion() {
  TempoManager* tm = TempoManager::instance.get();
  DialogController* dc = tm ? tm->dialogController.get() : nullptr;
  if (!dc) return;
  const eng::Vec3 p = gameObject().position();
  int paso = -1;
  // The row is matched on y alone, at any x, and is tested before the two spots.
  if (p.y == posYToroIrseAlSur)
    paso = 5;
  else if (p == posToroDer)
    paso = 6;
  else if (p == posToroIzq)
    paso = 7;
  if (paso < 0) return;
  // NextDialogo adds 1 before it picks the step, so 5 here runs step 6.
  dc->indexDialogo = paso;
  dc->NextDialogo();
}

}  // namespace game
