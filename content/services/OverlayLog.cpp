#include "content/services/OverlayLog.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/services/MyLog.h"

namespace content {

game::MyLog* BuildMyLog(eng::Engine& engine, bool activo) {
  eng::ConstructionScope obra(engine);  // Awake once every field is set
  eng::Canvas* canvas = eng::UiBuilder::MakeCanvas(engine, "LogCanvas", {540, 960}, 1, kOrdenLog);
  // Text of 15 screen pixels on every screen: one canvas unit is one pixel.
  canvas->scaleWithScreenSize = false;
  eng::RectTransform* rt = eng::UiBuilder::Stretched(engine, &canvas->gameObject(), "Texto", 6, 6, 6, 6);
  eng::Label* texto = eng::UiBuilder::AddLabel(rt, "", 15, eng::Color::White(), eng::TextAlign::TopLeft);
  // Logged text is shown as it was written, never read as markup.
  texto->richText = false;
  auto* log = engine.CreateObject("MyLog")->AddComponent<game::MyLog>();
  log->overlay = &canvas->gameObject();
  log->texto = texto;
  log->activoAlEmpezar = activo;
  return log;
}

}  // namespace content
