// The step scripts of DialogController: which line each step of each conversation
// shows, and the intro's events some steps start. Each script reads `indexDialogo`
// after NextDialogo raised it.
#include "game/story/DialogController.h"
#include "game/story/IntroManager.h"

namespace game {

void DialogController::Linea(TipoDialogo tipo, const std::string& clave, bool derecha, float retardoBoton) {
  tipoDial = tipo;
  stringIdDialogo = clave;
  retratoDerecha = derecha;
  if (tipo == TipoDialogo::Chat) Retrasar("InvokeActivarBotonNext", retardoBoton);
}

// The conversation on Olympus: Hera, Hercules, the bull's fall and walk, the pact and
// the name.
void DialogController::GuionOlimpo() {
  constexpr bool der = true, izq = false;
  switch (indexDialogo) {
    case 0:
      Linea(TipoDialogo::Chat, "hera1", der, 1.25f);
      break;
    case 1:
      tipoDial = TipoDialogo::None;
      Retrasar("TirarToro", 0.75);
      Retrasar("NextDialogo", 3.5);
      break;
    case 2:
      Linea(TipoDialogo::Chat, "herc2", izq, 1.0f);
      break;
    case 3:
      Linea(TipoDialogo::Chat, "hera3", der, 1.75f);
      break;
    case 4:
      tipoDial = TipoDialogo::None;
      if (introManager) introManager->CambiarEscenaIntro(IntroScene::ColocateDerecha);
      Retrasar("LevantarseToro", 1.0);
      Retrasar("NextDialogo", 20.0);
      break;
    case 5:    // the bull stood still for 20 s
    case 6:    // it walked down to the southern row
    case 7:    // it reached the right-hand spot
    case 8: {  // it reached the left-hand spot
      static const char* const kClaves[] = {"hera4", "hera5", "hera6", "hera7"};
      const std::string clave = kClaves[indexDialogo - 5];
      if (introManager) introManager->DesactivarToroJugable();
      indexDialogo = 8;
      Linea(TipoDialogo::Chat, clave, der, 1.0f);
      break;
    }
    case 9:
      indexDialogo = 10;  // the developer's plea is only for a "no"
      Linea(TipoDialogo::Chat, "hera8", der, 1.75f);
      break;
    case 10:
      Linea(TipoDialogo::Chat, "deve11", izq, 1.75f);
      break;
    case 11:
      if (introManager) introManager->CambiarEscenaIntro(IntroScene::PactoConHera);
      Linea(TipoDialogo::SiNo, "toro9", izq);
      break;
    case 12:
      Linea(TipoDialogo::Chat, "toro10", izq, 1.75f);
      break;
    case 13:
      Linea(TipoDialogo::Chat, "hera12", der, 1.75f);
      break;
    case 14:
      Linea(TipoDialogo::Chat, "toro13", izq, 1.75f);
      break;
    case 15:
      ultimoInputIntroducido.clear();
      Linea(TipoDialogo::Chat, "hera14", der, 1.75f);
      break;
    case 16:
      inputDefault = ultimoInputIntroducido.empty() ? NombreGuardado() : ultimoInputIntroducido;
      Linea(TipoDialogo::Input, "toro15", izq);
      break;
    case 17:
      Linea(TipoDialogo::SiNo, "hera16", der);
      break;
    case 18:
      GuardarNombre();
      Linea(TipoDialogo::Chat, "toro18", izq, 1.75f);
      break;
    case 19:
      Linea(TipoDialogo::Chat, "hera19", der, 1.75f);
      break;
    case 20:
      Linea(TipoDialogo::Chat, "hera20", der, 1.75f);
      break;
    default:
      tipoDial = TipoDialogo::None;
      FinalizarDialogoOlimpo();
      break;
  }
}

// The main menu's skip: the developer asks for the name and sends the bull on.
void DialogController::GuionSkipIntro() {
  switch (indexDialogo) {
    case 0:
      inputDefault = ultimoInputIntroducido.empty() ? NombreGuardado() : ultimoInputIntroducido;
      Linea(TipoDialogo::Input, "deve1", true);
      break;
    case 1:
      GuardarNombre();
      Linea(TipoDialogo::Chat, "deve2", true, 1.0f);
      break;
    default:
      tipoDial = TipoDialogo::None;
      FinalizarDialogoOlimpo();
      break;
  }
}

// In-game conversations: Chat lines with the next button after 1 s, then play resumes.
void DialogController::GuionInGame(std::initializer_list<std::pair<const char*, bool>> lineas) {
  if (indexDialogo >= 0 && indexDialogo < static_cast<int>(lineas.size())) {
    const auto& [clave, derecha] = *(lineas.begin() + indexDialogo);
    Linea(TipoDialogo::Chat, clave, derecha, 1.0f);
  } else {
    tipoDial = TipoDialogo::None;
    FinalizarDialogoInGame();
  }
}

void DialogController::GuionTeseoPresentacion() { GuionInGame({{"tese1", true}, {"mino1", false}}); }
void DialogController::GuionSalaLaser() { GuionInGame({{"mino2", false}, {"mino3", false}}); }
void DialogController::GuionPseudologo() { GuionInGame({{"pseu1", true}}); }
void DialogController::GuionGrimorio() { GuionInGame({{"grim1", true}}); }

// Hades greets a revived minotaur by the number of revives in a row (16 and on share
// one line); the next step always ends it.
void DialogController::GuionRevivir() {
  if (indexDialogoHades < indexDialogo) {
    tipoDial = TipoDialogo::None;
    FinalizarDialogoInGame();
    return;
  }
  indexDialogo = indexDialogoHades;
  if (indexDialogoHades > 16) indexDialogoHades = 16;
  Linea(TipoDialogo::Chat, "hade" + std::to_string(indexDialogoHades), true, 1.0f);
}

}  // namespace game
