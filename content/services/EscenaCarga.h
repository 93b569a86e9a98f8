#pragma once
// The loading scene, the first of the game's build: the night backdrop, the logo, the
// loading bar (a golden thread filling a stone frame), and on a first launch the consent
// panel in the device's language. Its CargarJuego loads the next scene of the build (the
// game scene) in the background and lets it in 1.5 s after the logo shows.
#include <string>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng
namespace game {
class PoliticaPrivacidad;
class CargarJuego;
}  // namespace game

namespace content {

struct EscenaCargaOptions {
  std::string urlPolitica;  // the privacy-policy page (a setting)
};

class EscenaCarga {
 public:
  static constexpr const char* kName = "Carga";
  // Adds the scene to the engine's build list (before the game scene).
  static int Register(eng::Engine& engine, const EscenaCargaOptions& options);
  static void Build(eng::Engine& engine, const EscenaCargaOptions& options);
  // The text of `key` from the language sheet's text, in the column of the game's
  // language for the device (the loading scene has no language manager).
  static std::string Texto(const std::string& hoja, const std::string& key, int columna);
};

}  // namespace content
