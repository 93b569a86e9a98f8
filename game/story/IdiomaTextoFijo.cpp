/*
 * Resolves the label first and the language table second, and leaves the label as it is when
 * either of them, or the key, is missing. The table is reached through TempoManager, so that
 * registry has to be filled before this Start runs.
 */
#include "game/story/IdiomaTextoFijo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/TempoManager.h"
#include "game/story/LanguageManager.h"
#include "game/story/TextoUtf8.h"

namespace game {

void IdiomaTextoFijo::Start() {
  if (!textoDondeSeAplica) textoDondeSeAplica = GetComponent<eng::Label>();
  eng::Label* label = textoDondeSeAplica.get();
  if (!label) {
    eng::Log::Warning("IdiomaTextoFijo on " + gameObject().name + ": there is no label to put \"" + idTexto + "\" on.");
    return;
  }
  TempoManager* registro = TempoManager::instance.get();
  LanguageManager* lang = registro ? registro->languageManager.get() : nullptr;
  if (!lang) {
    eng::Log::Warning("IdiomaTextoFijo on " + gameObject().name + ": there is no language table for \"" + idTexto +
                      "\".");
    return;
  }
  // GetText lower-cases its key but does not trim it, so without the trim a key authored with
  // stray spaces would miss its row.
  std::optional<std::string> texto = lang->GetText(TextoUtf8::Recortar(TextoUtf8::Minusculas(idTexto)));
  if (!texto) return;  // the table has logged the missing key; the label keeps its authored text
  label->text = TextoUtf8::ReemplazarTodo(*texto, "[X]", palabraX);
}

}  // namespace game
