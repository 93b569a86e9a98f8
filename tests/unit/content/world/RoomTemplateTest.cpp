// The room template built from a room file: the objects that act in the room carry
// what the file says, and hand-placed enemies reach the enemy builder.
#include <gtest/gtest.h>

#include "content/enemies/ColocacionEnemiga.h"
#include "content/world/RoomFileReader.h"
#include "content/world/RoomTemplate.h"
#include "engine/core/Physics.h"
#include "game/world/TriggerCambioDeSala.h"
#include "game/world/TriggerFinDelLaberinto.h"
#include "game/world/TriggerSalidaDeSala.h"

namespace {

// The first grid row starts with a blank that counts as a cell: with origen 10 5, exit 1 is at
// (11, 5) and exit 2 at (13, 5). Losing that blank would move both exits one tile left, and exit 1
// would no longer stand over the gate 'D' at (11, 4).
const char* kRoom = R"(idSala: Sala_3
tipoSala: Sala
numHabitacion: 6
origen: 10 5
salida 1: Pasillo_3_4
salida 2: Fin
enemigo a: Laser 8
plano:
 1 2
#D###
#a.^*
#S..#
)";

content::RoomFile Room() {
  content::RoomError err;
  auto r = content::RoomFileReader::Parse(kRoom, "t", &err);
  EXPECT_TRUE(r) << err.ToString();
  return *r;
}

}  // namespace

TEST(RoomTemplate, ObjectsCarryTheFile) {
  eng::Engine e;
  eng::GameObject* root = e.Instantiate(content::RoomTemplate::Build(Room()));
  EXPECT_EQ(root->name, "Sala_3");
  auto* cambio = root->Find("CambiosDeSala/TriggerCambioDeSala");
  ASSERT_NE(cambio, nullptr);
  // The exit's target picks the trigger: an area gives a room change that carries the destination,
  // while Fin gives the end of the labyrinth.
  EXPECT_EQ(cambio->GetComponent<game::TriggerCambioDeSala>()->salaDestino, game::SalaActual::Pasillo_3_4);
  EXPECT_TRUE(cambio->position().ExactlyEqual({11, 5, 0}));
  EXPECT_NE(root->Find("CambiosDeSala/TriggerFinDelLaberinto")->GetComponent<game::TriggerFinDelLaberinto>(), nullptr);

  auto* puerta = root->Find("PuertasDeSalida/TriggerSalidaDeSala");
  ASSERT_NE(puerta, nullptr);
  EXPECT_EQ(puerta->GetChild(0)->name, "Puerta");
  EXPECT_TRUE(puerta->GetChild(0)->position().ExactlyEqual({11, 4, 0}));
  auto box = puerta->GetComponent<eng::Collider>()->WorldBox();
  // The gate fills one cell, but its trigger is five units wide, as wide as the grid's rows.
  EXPECT_FLOAT_EQ(box.maxX - box.minX, 5);

  // No enemy builder: markers with the family and slot stay on the tiles.
  auto* marca = root->Find("Enemigos/ColocacionEnemiga")->GetComponent<content::ColocacionEnemiga>();
  EXPECT_EQ(marca->familia, game::TipoSonido::Laser);
  EXPECT_EQ(marca->indexSpawneo, 8);
  // '^' and '*' become trap markers without any enemigo line. They keep their order in the row, so
  // child 1 is '*', the one that starts out.
  EXPECT_EQ(root->Find("Trampas")->childCount(), 2);
  EXPECT_TRUE(root->Find("Trampas")->GetChild(1)->GetComponent<content::ColocacionEnemiga>()->pinchosEmpiezanFuera);
}

TEST(RoomTemplate, HandPlacedEnemiesGoToTheEnemyBuilder) {
  std::vector<std::string> hechos;
  // A builder that knows only lasers: the traps keep their markers.
  content::EnemyBuilder b = [&](eng::Engine& e, eng::GameObject* parent, const content::RoomEnemy& en) {
    // Recorded before the family is tested, so the enemies this builder refuses appear in hechos
    // too.
    hechos.push_back(parent->name + " " + std::to_string(en.familia) + " " + std::to_string(en.indexSpawneo));
    if (en.familia != static_cast<int>(game::TipoSonido::Laser)) return false;
    e.CreateObject("Enemigo", parent)->SetLocalPosition(en.pos);
    return true;
  };
  eng::Engine e;
  eng::GameObject* root = e.Instantiate(content::RoomTemplate::Build(Room(), b));
  // The traps come first, with family 8 and slot 0 because '^' and '*' name no slot; the laser
  // follows with family 3 and slot 8.
  EXPECT_EQ(hechos, (std::vector<std::string>{"Trampas 8 0", "Trampas 8 0", "Enemigos 3 8"}));
  EXPECT_EQ(root->Find("Enemigos")->GetChild(0)->name, "Enemigo");
  // Returning true means the builder made the object, so no marker is added beside it. Returning
  // false for the traps leaves their markers in place.
  EXPECT_EQ(root->Find("Enemigos")->childCount(), 1);
  EXPECT_NE(root->Find("Trampas")->GetChild(0)->GetComponent<content::ColocacionEnemiga>(), nullptr);
  EXPECT_EQ(root->Find("Trampas")->childCount(), 2);
}
