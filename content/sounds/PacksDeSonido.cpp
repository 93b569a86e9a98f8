/*
 * Renders the sound packs on background makers and hands them out as one shared list. A single
 * table gives each pack's type and name key, and its order is the order of both makers and list.
 * Starting the makers early only saves waiting: the first request for the packs collects every
 * result and keeps it for the rest of the process.
 */
#include "content/sounds/PacksDeSonido.h"

#include <array>
#include <memory>

#include "content/sounds/SoundPackClips.h"
#include "engine/core/Prepared.h"

namespace content {

namespace {

struct Entrada {
  game::PackSonidos tipo;
  const char* clave;
};
constexpr std::array<Entrada, 5> kEntradas = {{
    {game::PackSonidos::PackRetro, "Pack_Retro"},
    {game::PackSonidos::PackBongo, "Pack_Bongo"},
    {game::PackSonidos::PackBeatbox, "Pack_Beatbox"},
    {game::PackSonidos::PackChillHouse, "Pack_ChillHouse"},
    {game::PackSonidos::PackJazz, "Pack_Jazz"},
}};

using PackPreparado = eng::Prepared<game::CrearPackSonidos>;

// One maker a pack, so that the five render side by side.
std::array<std::unique_ptr<PackPreparado>, 5>& Preparados() {
  // A local static, so the starter and the collector reach the same makers whichever runs first.
  static std::array<std::unique_ptr<PackPreparado>, 5> preparados = [] {
    std::array<std::unique_ptr<PackPreparado>, 5> out;
    for (size_t i = 0; i < kEntradas.size(); ++i) {
      // Captured by value below, since this local is gone by the time a helper thread runs the
      // lambda.
      const game::PackSonidos tipo = kEntradas[i].tipo;
      out[i] = std::make_unique<PackPreparado>(std::string("sound pack ") + kEntradas[i].clave,
                                               [tipo] { return BuildSoundPackClips(tipo); });
    }
    return out;
  }();
  return preparados;
}

}  // namespace

void PrepararPacksDeSonido() {
  for (auto& p : Preparados()) p->Start();
}

const std::vector<game::PackSonidosRef>& PacksDeSonido() {
  static const std::vector<game::PackSonidosRef> packs = [] {
    std::vector<game::PackSonidosRef> out;
    for (size_t i = 0; i < kEntradas.size(); ++i) {
      // Runs inside the static's initialiser, so each maker is taken from once only.
      auto p = std::make_shared<game::CrearPackSonidos>(Preparados()[i]->Take());
      p->idLangPackSonidos = kEntradas[i].clave;
      out.push_back(std::move(p));
    }
    return out;
  }();
  return packs;
}

}  // namespace content
