#pragma once
// Fills one fixed label of a panel (a button's caption, a title, a notice) from the
// language table, once, before the label is first drawn. Every "[X]" in the text is
// replaced by the authored word `palabraX`, so one text can carry a value that the
// scene sets ("Version [X]").
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

namespace game {

class IdiomaTextoFijo : public eng::Behaviour {
 public:
  // Authored: the label to fill; when empty, the label on this component's own object.
  eng::Ref<eng::Label> textoDondeSeAplica;
  // Authored: the key of the text (trimmed and lower-cased before the lookup).
  std::string idTexto;
  // Authored: the word that replaces every "[X]"; empty removes them.
  std::string palabraX;

  // Looks the text up and puts it on the label. It is not filled again later.
  void Start() override;
};

}  // namespace game
