/*
 * Builds a small showcase scene in code and loads the pictures it uses. Build makes the world
 * first, then a controller object, then the canvas, because the controller is handed the
 * minotaur's animator from the world and the widgets from the canvas. Sprites are looked up by
 * name while objects are being made, so LoadAssets has to succeed beforehand; neither Build nor
 * Register calls it. Without an asset store the objects are still created, with null sprites.
 */
#include "content/demo/DemoScene.h"

#include "content/demo/DemoController.h"
#include "content/demo/DemoSpinner.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace content {

using eng::AnimProperty;
using eng::Color;
using eng::Engine;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

namespace {

const eng::Sprite* Pic(Engine& e, const char* name) {
  return e.services.assets ? e.services.assets->GetSprite(name) : nullptr;
}

// Returns the renderer rather than the object, so callers can set flips or colour directly and
// reach the object through gameObject(). The position is local to the parent.
eng::SpriteRenderer* SpriteObject(Engine& e, GameObject* parent, const char* name, const char* picture, Vec3 pos,
                                  const char* layer, int order = 0) {
  GameObject* g = e.CreateObject(name, parent);
  g->SetLocalPosition(pos);
  auto* sr = g->AddComponent<eng::SpriteRenderer>();
  sr->sprite = Pic(e, picture);
  sr->sortingLayerName = layer;
  sr->sortingOrder = order;
  return sr;
}

// Both clips move the child called "Sprite", not the object that carries the animator, so the
// minotaur's own place at {-3, -2} stays put and the offsets start from 0. The track path must
// match the child's name in BuildWorld.
eng::ControllerPtr MinotaurController() {
  auto idle = std::make_shared<eng::AnimationClip>();
  idle->name = "Quieto";
  idle->loop = true;
  idle->Track("Sprite", AnimProperty::ScaleY, {{0, 1}, {0.5f, 1.06f}, {1, 1}});
  idle->Track("Sprite", AnimProperty::PositionY, {{0, 0}, {0.5f, 0.03f}, {1, 0}});
  auto jump = std::make_shared<eng::AnimationClip>();
  jump->name = "Salto";
  jump->Track("Sprite", AnimProperty::PositionY, {{0, 0}, {0.2f, 0.7f}, {0.4f, 0}});
  // The height is squashed to 0.9 at 0.4, just as the position track lands on 0, and recovers by
  // 0.5.
  jump->Track("Sprite", AnimProperty::ScaleY, {{0, 0.85f}, {0.1f, 1.1f}, {0.35f, 1}, {0.4f, 0.9f}, {0.5f, 1}});
  jump->Track("Sprite", AnimProperty::Rotation, {{0, 0}, {0.1f, 8}, {0.3f, -8}, {0.4f, 0}});
  auto c = std::make_shared<eng::AnimatorController>();
  c->State("Quieto", idle).State("Salto", jump);
  c->defaultState = "Quieto";
  c->OnTrigger("", "Saltar", "Salto");
  c->AfterExit("Salto", "Quieto");
  return c;
}

void BuildWorld(Engine& e) {
  GameObject* cam = e.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->SetLocalPosition({0, 0.6f, -10});
  auto* c = cam->AddComponent<eng::Camera>();
  c->orthographicSize = 7.5f;  // 64 pixels per tile on a 960-pixel-high screen
  c->backgroundColor = Color::FromBytes(0x14, 0x10, 0x1c);

  GameObject* floor = e.CreateObject("Suelo");
  for (int y = -3; y <= 4; ++y)
    for (int x = -4; x <= 4; ++x) {
      // A fixed pattern, the same on each build: a tile is cracked when 7x + 13y is a multiple of
      // 5. Tile (1, 1) gives 20 and is cracked; tile (-4, -3) gives -67, whose remainder -2 is
      // lifted to 3, so it is plain.
      bool cracked = ((x * 7 + y * 13) % 5 + 5) % 5 == 0;
      SpriteObject(e, floor, "Baldosa", cracked ? "suelo_b" : "suelo_a", {float(x), float(y), 0}, "Suelo");
    }

  GameObject* hilo = e.CreateObject("Hilo");
  auto* line = hilo->AddComponent<eng::LineRenderer>();
  line->width = 0.16f;
  line->color = Color::FromBytes(0xd9, 0x34, 0x2b);
  line->sortingLayerName = "Hilo";
  // The first point is the minotaur's position and the last is the ball's, so moving either one
  // means editing this list too.
  line->SetPositions({{-3, -2}, {-3, 0}, {-1, 0}, {-1, 2}, {2, 2}, {2, -1}, {3, -1}});
  SpriteObject(e, nullptr, "Ovillo", "ovillo", {3, -1, 0}, "Personajes");

  GameObject* mino = e.CreateObject("Minotauro");
  mino->SetLocalPosition({-3, -2, 0});
  SpriteObject(e, mino, "Sprite", "minotauro", {0, 0, 0}, "Personajes", 1);
  auto* anim = mino->AddComponent<eng::Animator>();
  anim->controller = MinotaurController();

  auto* runa = SpriteObject(e, nullptr, "Runa", "runa", {1, 0, 0}, "Personajes");
  runa->gameObject().SetLocalScale({1.25f, 1.25f, 1});
  runa->gameObject().AddComponent<DemoSpinner>()->degreesPerSecond = 90;

  // The same arrow as drawn, mirrored left-right, turned a quarter and mirrored upside down.
  auto* f1 = SpriteObject(e, nullptr, "Flecha", "flecha", {-3, 4, 0}, "Personajes");
  auto* f2 = SpriteObject(e, nullptr, "FlechaEspejo", "flecha", {-1, 4, 0}, "Personajes");
  f2->flipX = true;
  auto* f3 = SpriteObject(e, nullptr, "FlechaGirada", "flecha", {1, 4, 0}, "Personajes");
  f3->gameObject().SetLocalRotation(90);
  auto* f4 = SpriteObject(e, nullptr, "FlechaVolteada", "flecha", {3, 4, 0}, "Personajes");
  f4->flipY = true;
  f4->color = Color(0.6f, 1, 0.9f, 0.8f);
  (void)f1;
}

void BuildUi(Engine& e, DemoController* ctl) {
  using eng::UiBuilder;
  eng::Canvas* canvas = UiBuilder::MakeCanvas(e, "Canvas", {540, 960}, 0);
  GameObject* root = &canvas->gameObject();
  const Color gold = Color::FromBytes(0xf2, 0xc1, 0x4e);
  const Color ink = Color::FromBytes(0x24, 0x16, 0x0e);
  const Color paper = Color::FromBytes(0xef, 0xe4, 0xc8);

  auto* top = UiBuilder::Stretched(e, root, "Cabecera");
  top->anchorMin = {0, 1};
  top->anchorMax = {1, 1};
  top->pivot = {0.5f, 1};
  // The anchors span the canvas width, so the size is relative to it: 540 - 24 = 516 wide, leaving
  // 12 units on each side, while the height is a plain 150.
  top->sizeDelta = {-24, 150};
  top->anchoredPosition = {0, -12};
  auto* topImg = UiBuilder::AddImage(top, Pic(e, "panel"));
  topImg->sliceScale = 3;
  UiBuilder::AddLabel(UiBuilder::Stretched(e, &top->gameObject(), "Titulo", 24, 70, 24, 18), "Laberinto", 46, gold,
                      eng::TextAlign::TopCenter, true);
  UiBuilder::AddLabel(
      UiBuilder::Stretched(e, &top->gameObject(), "Lema", 28, 14, 28, 78),
      "¿Listo para entrar? <b>¡Sigue el hilo!</b>\n<color=#3fd0c9>Teseo</color> te espera en el corazón.", 21, paper,
      eng::TextAlign::TopCenter);

  auto* bottom = UiBuilder::Stretched(e, root, "Mandos");
  bottom->anchorMin = {0, 0};
  bottom->anchorMax = {1, 0};
  bottom->pivot = {0.5f, 0};
  bottom->sizeDelta = {-24, 236};
  bottom->anchoredPosition = {0, 12};
  UiBuilder::AddImage(bottom, Pic(e, "panel"))->sliceScale = 3;
  GameObject* b = &bottom->gameObject();

  eng::Button* saltar =
      UiBuilder::MakeButton(e, b, "BotonSaltar", {0, 1}, {28, -26}, {200, 72}, Pic(e, "boton"), "¡Salta!", 30, ink);
  saltar->GetComponent<eng::Image>()->sliceScale = 3;
  // With the pivot on the same top-left corner as the anchor, {28, -26} places the button's own
  // corner. The rows below rely on this: the button covers 26 to 98 from the panel's top, the name
  // field 118 to 176 and the greeting 186 to 226, inside a height of 236.
  saltar->GetComponent<eng::RectTransform>()->pivot = {0, 1};

  auto* lamp = UiBuilder::Pinned(e, b, "Lampara", {0, 1}, {248, -30}, {64, 64});
  lamp->pivot = {0, 1};
  auto* lampImg = UiBuilder::AddImage(lamp, nullptr, Color::FromBytes(0x4a, 0x42, 0x54));
  auto* count = UiBuilder::AddLabel(UiBuilder::Pinned(e, b, "Contador", {0, 1}, {330, -30}, {180, 64}), "Saltos: 0", 26,
                                    paper, eng::TextAlign::MiddleLeft, true);
  count->GetComponent<eng::RectTransform>()->pivot = {0, 1};

  eng::InputField* field =
      UiBuilder::MakeInputField(e, b, "CampoNombre", {0, 1}, {28, -118}, {380, 58}, Pic(e, "campo"),
                                "Escribe tu nombre…", 24, ink, Color::FromBytes(0x85, 0x7c, 0x90));
  field->GetComponent<eng::RectTransform>()->pivot = {0, 1};
  field->GetComponent<eng::Image>()->sliceScale = 2;
  field->characterLimit = 16;

  auto* ring = UiBuilder::Pinned(e, b, "Anillo", {1, 1}, {-28, -118}, {58, 58});
  ring->pivot = {1, 1};
  auto* ringImg = UiBuilder::AddImage(ring, Pic(e, "circulo"), Color::FromBytes(0x3f, 0xd0, 0xc9));
  ringImg->fillMethod = eng::Image::FillMethod::Radial360;

  auto* greet = UiBuilder::AddLabel(UiBuilder::Pinned(e, b, "Saludo", {0, 1}, {28, -186}, {480, 40}), "", 22, paper,
                                    eng::TextAlign::MiddleLeft);
  greet->GetComponent<eng::RectTransform>()->pivot = {0, 1};

  // The controller component already exists by now, so code of its own that uses these widgets can
  // only run after this point.
  ctl->botonSaltar = saltar;
  ctl->contador = count;
  ctl->lampara = lampImg;
  ctl->campoNombre = field;
  ctl->saludo = greet;
  ctl->anillo = ringImg;
}

}  // namespace

bool DemoScene::LoadAssets(Engine& engine, std::string* error) {
  if (!engine.services.assets) {
    if (error) *error = "no asset store";
    return false;
  }
  // One picture stands for the whole set: if it is in the store, the file is not read again. A
  // picture added to the file needs no change here.
  if (engine.services.assets->HasSprite("minotauro")) return true;
  return engine.services.assets->LoadPictures("pictures/demo.pix", error);
}

void DemoScene::Build(Engine& e) {
  // Layers are matched by the strings used in BuildWorld, so a renamed layer has to change in both
  // places. A missing renderer skips only this step.
  if (e.services.render) e.services.render->sortingLayers.Set({"Suelo", "Default", "Hilo", "Personajes"});
  BuildWorld(e);
  GameObject* demo = e.CreateObject("Demo");
  auto* ctl = demo->AddComponent<DemoController>();
  // BuildWorld must have run and left "Minotauro" without a parent under exactly this name,
  // because the lookup result is used directly.
  ctl->minotauro = e.FindRoot("Minotauro")->GetComponent<eng::Animator>();
  BuildUi(e, ctl);
}

void DemoScene::Register(Engine& engine) {
  engine.scenes.Add({kName, [](Engine& e) { Build(e); }, {}});
}

}  // namespace content
