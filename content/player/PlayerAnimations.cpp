#include "content/player/PlayerAnimations.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace content {

namespace {

using eng::AnimKey;
using eng::AnimProperty;

// A glide from `desde` (one tile back) to 0, fast at first and settling softly.
std::vector<AnimKey> Deslizar(float desde) {
  const float t = kDuracionPaso;
  return {{0, desde}, {t * 0.3f, desde * 0.5f}, {t * 0.65f, desde * 0.15f}, {t, 0}};
}

eng::ClipPtr ClipPaso(const std::string& nombre, float dx, float dy, const eng::Sprite* paso,
                      const eng::Sprite* quieto) {
  auto clip = std::make_shared<eng::AnimationClip>();
  clip->name = nombre;
  // The clip holds its last pose a little past the glide, so the frame that reaches
  // the end draws him home before the state leaves.
  clip->length = kDuracionPaso + 0.05f;
  const float t = kDuracionPaso;
  clip->Track("Sprite", AnimProperty::PositionX, dx != 0 ? Deslizar(dx) : std::vector<AnimKey>{{0, 0}});
  if (dy != 0) {
    clip->Track("Sprite", AnimProperty::PositionY, Deslizar(dy));
    // Walking up or down the screen he leans into the stride instead of hopping.
    clip->Track("Sprite", AnimProperty::ScaleY, {{0, 0.9f}, {t * 0.5f, 1.06f}, {t, 1}});
    clip->Track("Sprite", AnimProperty::ScaleX, {{0, 1.08f}, {t * 0.5f, 0.96f}, {t, 1}});
  } else {
    // Sideways he hops: up two pixels at mid-stride and down again.
    clip->Track("Sprite", AnimProperty::PositionY, {{0, 0}, {t * 0.45f, 0.14f}, {t, 0}});
    clip->Track("Sprite", AnimProperty::ScaleY, {{0, 1}});
    clip->Track("Sprite", AnimProperty::ScaleX, {{0, 1}});
  }
  if (paso && quieto) {
    auto& pic = clip->Track("Sprite", AnimProperty::Picture, {{0, 0}, {t * 0.7f, 1}});
    pic.sprites = {paso, quieto};
  }
  return clip;
}

}  // namespace

eng::ControllerPtr ControladorPasosMinotauro(const eng::Sprite* paso, const eng::Sprite* quieto) {
  auto c = std::make_shared<eng::AnimatorController>();
  c->State("Quieto", nullptr);
  c->defaultState = "Quieto";
  struct Cue {
    const char* nombre;
    float dx, dy;
  };
  // The picture starts one tile back against the step: below for up, left for right...
  const Cue cues[] = {{"Arriba", 0, -1}, {"Derecha", -1, 0}, {"Abajo", 0, 1}, {"Izquierda", 1, 0}};
  for (const Cue& q : cues) {
    c->State(q.nombre, ClipPaso(q.nombre, q.dx, q.dy, paso, quieto));
    c->triggers.push_back(q.nombre);
    eng::AnimTransition tr;
    tr.from = "";
    tr.to = q.nombre;
    tr.conditions.push_back({eng::AnimCondition::Kind::Trigger, q.nombre});
    tr.canTransitionToSelf = true;  // a held direction steps again before the glide ends
    c->transitions.push_back(tr);
    c->AfterExit(q.nombre, "Quieto");
  }
  return c;
}

eng::ControllerPtr ControladorEscudo() {
  auto entrar = std::make_shared<eng::AnimationClip>();
  entrar->name = "EscudoIn";
  entrar->Track("", AnimProperty::Active, {{0, 1}});
  entrar->Track("", AnimProperty::ScaleX, {{0, 0.2f}, {0.16f, 1.18f}, {0.26f, 1}});
  entrar->Track("", AnimProperty::ScaleY, {{0, 0.2f}, {0.16f, 1.18f}, {0.26f, 1}});
  entrar->Track("", AnimProperty::ColorA, {{0, 0}, {0.12f, 1}, {0.26f, 0.95f}});

  auto activo = std::make_shared<eng::AnimationClip>();
  activo->name = "EscudoActivo";
  activo->loop = true;
  activo->length = 0.6f;  // four beats of shimmer
  activo->Track("", AnimProperty::ScaleX, {{0, 1}, {0.3f, 1.05f}, {0.6f, 1}});
  activo->Track("", AnimProperty::ScaleY, {{0, 1}, {0.3f, 1.05f}, {0.6f, 1}});
  activo->Track("", AnimProperty::ColorA, {{0, 0.95f}, {0.3f, 0.7f}, {0.6f, 0.95f}});

  auto salir = std::make_shared<eng::AnimationClip>();
  salir->name = "EscudoOut";
  salir->Track("", AnimProperty::ScaleX, {{0, 1}, {0.3f, 1.4f}});
  salir->Track("", AnimProperty::ScaleY, {{0, 1}, {0.3f, 1.4f}});
  salir->Track("", AnimProperty::ColorA, {{0, 0.95f}, {0.3f, 0}});
  salir->Track("", AnimProperty::Active, {{0, 1}, {0.3f, 0}});

  auto c = std::make_shared<eng::AnimatorController>();
  c->State("Oculto", nullptr).State("EscudoIn", entrar).State("EscudoActivo", activo).State("EscudoOut", salir);
  c->defaultState = "Oculto";
  c->AfterExit("EscudoIn", "EscudoActivo");
  return c;
}

eng::ControllerPtr ControladorAviso() {
  auto flotar = std::make_shared<eng::AnimationClip>();
  flotar->name = "Flotar";
  flotar->loop = true;
  flotar->length = 1.2f;  // eight beats
  flotar->Track("", AnimProperty::PositionY, {{0, 0.55f}, {0.6f, 0.68f}, {1.2f, 0.55f}});
  auto c = std::make_shared<eng::AnimatorController>();
  c->State("Flotar", flotar);
  return c;
}

}  // namespace content
