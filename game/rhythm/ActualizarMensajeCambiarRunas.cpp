#include "game/rhythm/ActualizarMensajeCambiarRunas.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Label.h"
#include "game/core/TempoManager.h"
#include "game/story/LanguageManager.h"

namespace game {

void ActualizarMensajeCambiarRunas::Start() {
  eng::Platform* plataforma = engine().services.platform;
  plataformaPC = !(plataforma && plataforma->isMobile());
  TempoManager* tm = TempoManager::instance.get();
  LanguageManager* lang = tm ? tm->languageManager.get() : nullptr;
  auto texto = [&](const char* clave) { return lang ? lang->GetText(clave).value_or(std::string()) : std::string(); };
  if (textoCambioRunas) textoCambioRunas->text = texto(plataformaPC ? "Runas_PC" : "Runas_Movil");
  if (textoSpace) textoSpace->text = plataformaPC ? texto("Runas_Espacio") : std::string("[\u00b7]");
}

}  // namespace game
