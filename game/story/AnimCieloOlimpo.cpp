/*
 * Start takes the first child's x as the anchor and Update moves it by frame time; without a child
 * nothing happens.
 */
#include "game/story/AnimCieloOlimpo.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void AnimCieloOlimpo::Start() {
  if (gameObject().childCount() > 0) cielo = gameObject().GetChild(0);
  if (cielo) posXinicial = cielo->position().x;
}

void AnimCieloOlimpo::Update() {
  if (!cielo) return;
  eng::Vec3 p = cielo->position();
  p.x -= velocidad * engine().time.deltaTime;
  // Adding 16 keeps the overshoot: anchored at 0, -16.25 becomes -0.25.
  if (p.x < posXinicial - 16) p.x += 16;
  cielo->SetPosition(p);
}

}  // namespace game
