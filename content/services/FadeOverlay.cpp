#include "content/services/FadeOverlay.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/services/FadeController.h"

namespace content {

namespace {

// The night of the labyrinth rather than pure black, so a fade reads as the game's own.
constexpr eng::Color kNoche{0.035f, 0.027f, 0.047f, 1};

eng::ClipPtr Alfa(const char* nombre, float desde, float hasta) {
  auto clip = std::make_shared<eng::AnimationClip>();
  clip->name = nombre;
  clip->length = 1;
  clip->Track("Velo", eng::AnimProperty::ColorA, {{0, desde}, {1, hasta}});
  return clip;
}

std::shared_ptr<const eng::AnimatorController> ControladorFade() {
  static const std::shared_ptr<const eng::AnimatorController> controlador = [] {
    auto c = std::make_shared<eng::AnimatorController>();
    c->State("Quieto", nullptr).State("FadeIn", Alfa("FadeIn", 0, 1)).State("FadeOut", Alfa("FadeOut", 1, 0));
    c->defaultState = "Quieto";
    c->triggers = {"FadeIn", "FadeOut"};
    // From any state, also into itself: a second fade of the same kind starts over.
    for (const char* t : {"FadeIn", "FadeOut"}) {
      eng::AnimTransition tr;
      tr.to = t;
      tr.conditions = {{eng::AnimCondition::Kind::Trigger, t}};
      tr.canTransitionToSelf = true;
      c->transitions.push_back(tr);
    }
    return c;
  }();
  return controlador;
}

}  // namespace

game::FadeController* BuildFadeController(eng::Engine& engine) {
  eng::ConstructionScope obra(engine);  // Awake once every field is set
  eng::Canvas* canvas = eng::UiBuilder::MakeCanvas(engine, "FadeCanvas", {540, 960}, 0, kOrdenFade);
  eng::GameObject* canvasObj = &canvas->gameObject();
  eng::RectTransform* velo = eng::UiBuilder::Stretched(engine, canvasObj, "Velo");
  eng::Color transparente = kNoche;
  transparente.a = 0;
  // Fades never eat a tap: the panels under the sheet keep their input.
  eng::UiBuilder::AddImage(velo, nullptr, transparente)->raycastTarget = false;
  auto* anim = canvasObj->AddComponent<eng::Animator>();
  anim->controller = ControladorFade();

  auto* fade = engine.CreateObject("FadeController")->AddComponent<game::FadeController>();
  fade->canvasObj = canvasObj;
  fade->anim = anim;
  return fade;
}

}  // namespace content
