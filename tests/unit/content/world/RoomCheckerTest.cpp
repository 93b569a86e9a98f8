// The room checker: each rule a level designer can break is caught with a clear message,
// and the labyrinth as shipped passes every rule.
#include <gtest/gtest.h>

#include "content/world/RoomChecker.h"
#include "content/world/RoomFileReader.h"
#include "content/world/RoomFolder.h"
#include "engine/core/Engine.h"

using content::RoomChecker;
using content::RoomFile;
using content::RoomProblem;

namespace {

// A sound room: the exit lies behind the exit door.
const std::string kHead =
    "idSala: Sala_1\ntipoSala: Sala\nnumHabitacion: 2\ncamaraFija: true\nsonidoBase: Fire . . . . . . . . . . . . . . "
    ".\n"
    "enemigosSpawneables: Fire Laser\norigen: 0 10\nsalida 1: Pasillo_1_2\n";
const std::string kGrid = "plano:\n#####\n#S..#\n#...#\n##D##\n##1##\n";

RoomFile Parse(const std::string& text) {
  content::RoomError err;
  auto r = content::RoomFileReader::Parse(text, "room.txt", &err);
  EXPECT_TRUE(r) << err.ToString();
  return r ? *r : RoomFile{};
}

std::string All(const std::vector<RoomProblem>& ps) {
  std::string s;
  for (const RoomProblem& p : ps) s += p.ToString() + "\n";
  return s;
}

void Replace(std::string& s, const std::string& from, const std::string& to) {
  size_t at = s.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  s.replace(at, from.size(), to);
}

}  // namespace

TEST(RoomChecker, SoundRoomPasses) { EXPECT_EQ(All(RoomChecker::CheckRoom(Parse(kHead + kGrid))), ""); }

TEST(RoomChecker, EachBrokenRuleIsNamed) {
  struct Case {
    std::string from, to, message;
    bool inGrid;
  };
  const std::vector<Case> cases = {
      {"#S..#", "#...#", "no player spawn 'S'", true},
      {"Fire . . . . . . . . . . . . . . .", "Fire . . .", "sonidoBase has 4 runes; the track has 16 beats", false},
      {"Fire Laser", "Fire Teseo", "\"Teseo\" cannot be spawned", false},
      {"Fire Laser", "Pseudologo", "\"Pseudologo\" cannot be spawned", false},
      {"##D##\n##1##", "#####\n##1##", "cannot reach an exit tile even with every door open", true},
      {"##D##", "##.##", "can be reached without passing an exit door", true},
      {"#####\n#S..#", ".\n#####\n#S..#", "the thread cannot reach an exit from the tiles around", true},
      {"numHabitacion: 2", "numHabitacion: 3", "numHabitacion 3 breaks the run order: Sala_1 is 2", false},
      {"tipoSala: Sala", "tipoSala: Pasillo", "Sala_1 must have tipoSala Sala", false},
      {"#S..#", "#S...................#", "with camaraFija the view shows 19.2 tiles", true},
      {"origen: 0 10", "origen: 0 21", "lies outside the view's rows", false},
      {"origen: 0 10", "origen: 0 4", "below the phone view's bottom edge", false},
      {"#...#", "#.G.#", "grimoires are checkpoints of corridors", true},
      // Spikes out in a room that never sounds their rune block the only way for good;
      // spikes that start in, or out ones off the way, are fine.
      {"#...#\n##D##", "##*##\n##D##", "they stay out for good and block the only way to an exit", true},
      {"#...#\n##D##", "##^##\n##D##", "", true},
      {"#S..#", "#S.*#", "", true},
  };
  for (const Case& c : cases) {
    std::string head = kHead, grid = kGrid;
    Replace(c.inGrid ? grid : head, c.from, c.to);
    std::string got = All(RoomChecker::CheckRoom(Parse(head + grid)));
    if (c.message.empty())
      EXPECT_EQ(got, "") << c.to << "\n" << got;
    else
      EXPECT_NE(got.find(c.message), std::string::npos) << "expected: " << c.message << "\ngot: " << got;
  }
}

TEST(RoomChecker, TheseusLastLeapMustLandOnTheFloor) {
  // A hall 13 tiles wide (x 0..12): his leap ends at the centre's x + 9.
  const std::string grid = "plano:\n#############\n#S.........t.\n#...........#\n######D######\n######1######\n";
  struct Case {
    const char* centro;
    const char* message;
  };
  const Case cases[] = {
      {"centroSala: 3 9\n", ""},                                     // (12, 9): the floor at the hall's east end
      {"centroSala: 3 8\n", "Theseus' last leap lands at (12, 8)"},  // the wall
      {"centroSala: 5 9\n", "Theseus' last leap lands at (14, 9)"},  // past the room
  };
  for (const Case& c : cases) {
    std::string got = All(RoomChecker::CheckRoom(Parse(kHead + "enemigo t: Teseo 2\n" + c.centro + grid)));
    if (!*c.message)
      EXPECT_EQ(got, "") << c.centro << got;
    else
      EXPECT_NE(got.find(c.message), std::string::npos) << "expected: " << c.message << "\ngot: " << got;
  }
}

TEST(RoomChecker, AWispsVolleyMustLeaveAWayOutOfItsLanes) {
  // Two chambers joined by a passage three tiles wide and nine long: a wisp in either
  // chamber fires its three flames abreast down the whole of it. Niches in the passage's
  // walls give a step out of the lanes; witches alone fire one lane.
  const std::string pared = "#...#########...#\n";
  const std::string nichos = "#...#.#.#.#.#...#\n";
  auto sala = [](const std::string& familias, const std::string& muro) {
    std::string t = kHead;
    Replace(t, "enemigosSpawneables: Fire Laser", "enemigosSpawneables: " + familias);
    Replace(t, "camaraFija: true", "camaraFija: false");
    return t + "plano:\n#################\n" + muro + "#S..............#\n#...............#\n#...............#\n" +
           muro + "##############D##\n##############1##\n";
  };
  const std::string trampa = All(RoomChecker::CheckRoom(Parse(sala("Fire Fatuo", pared))));
  EXPECT_NE(trampa.find("fires its three flames abreast down a passage they fill: 9 tiles"), std::string::npos)
      << trampa;
  EXPECT_EQ(All(RoomChecker::CheckRoom(Parse(sala("Fire Fatuo", nichos)))), "");
  EXPECT_EQ(All(RoomChecker::CheckRoom(Parse(sala("Fire", pared)))), "");
}

TEST(RoomChecker, CorridorsAreSafeAndNeedNoDoor) {
  std::string corridor = "idSala: Pasillo_1_2\ntipoSala: Pasillo\nnumHabitacion: 3\nsalida 1: Sala_2\nplano:\nS...1\n";
  EXPECT_EQ(All(RoomChecker::CheckRoom(Parse(corridor))), "");
  std::string trap = "idSala: Pasillo_1_2\ntipoSala: Pasillo\nnumHabitacion: 3\nsalida 1: Sala_2\nplano:\nS.^.1\n";
  EXPECT_NE(All(RoomChecker::CheckRoom(Parse(trap))).find("corridors are safe zones"), std::string::npos);
}

TEST(RoomChecker, RunOrderNumbers) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"Olimpo", -1},  {"Sala_0", 0},         {"Pasillo_0_1", 1},     {"Sala_5", 10},    {"Pasillo_5_6", 11},
      {"Sala_10", 20}, {"Pasillo_10_11", 21}, {"Pasillo_5_100", 199}, {"Sala_100", 200},
  };
  for (auto& [name, n] : cases) {
    int got = -99;
    EXPECT_TRUE(RoomChecker::ExpectedNumHabitacion(name, &got)) << name;
    EXPECT_EQ(got, n) << name;
  }
  int dummy;
  EXPECT_FALSE(RoomChecker::ExpectedNumHabitacion("Ninguna", &dummy));
}

TEST(RoomChecker, LinksBetweenRooms) {
  RoomFile a = Parse(kHead + kGrid);
  std::string toNowhere = kHead + kGrid;
  Replace(toNowhere, "salida 1: Pasillo_1_2", "salida 1: Sala_2");
  std::string got = All(RoomChecker::CheckLabyrinth({Parse(toNowhere)}));
  EXPECT_NE(got.find("exit '1' leads to Sala_2, which is not in the catalogue"), std::string::npos) << got;
  EXPECT_NE(got.find("no room file describes Sala_0"), std::string::npos);

  std::string roomToRoom = "idSala: Sala_2\ntipoSala: Sala\nnumHabitacion: 4\nsalida 1: Pasillo_2_3\nplano:\nS1\n";
  got = All(RoomChecker::CheckLabyrinth({Parse(toNowhere), Parse(roomToRoom)}));
  EXPECT_NE(got.find("rooms lead to corridors and corridors to rooms"), std::string::npos) << got;

  got = All(RoomChecker::CheckLabyrinth({a, a}));
  EXPECT_NE(got.find("Sala_1 is already described by room.txt"), std::string::npos) << got;
}

TEST(RoomChecker, BuiltTreeNeedsTheSixGroupsAtOneZ) {
  eng::Engine e;
  eng::GameObject* root = e.CreateObject("Sala");
  for (const std::string& g : RoomChecker::GroupNames())
    if (g != "Antibalas") e.CreateObject(g, root);
  e.CreateObject("b", root->Find("Baldosas"))->SetLocalPosition({1, 2, 0});
  e.CreateObject("otro", root->Find("Baldosas"))->SetLocalPosition({1, 3, 0.5f});
  std::string got = All(RoomChecker::CheckTree(*root, "t"));
  EXPECT_NE(got.find("no group \"Antibalas\""), std::string::npos) << got;
  EXPECT_NE(got.find("the group \"Spawnpoints\" is empty"), std::string::npos) << got;
  EXPECT_NE(got.find("lies at z = "), std::string::npos) << got;
}

// The labyrinth as shipped: every room file reads and every rule holds.
TEST(RoomChecker, ShippedLabyrinthIsSound) {
  std::vector<content::RoomError> errors;
  std::vector<RoomFile> rooms = content::RoomFolder::ReadAll(content::RoomFolder::DefaultFolder(), &errors);
  for (const content::RoomError& e : errors) ADD_FAILURE() << e.ToString();
  EXPECT_EQ(rooms.size(), 25u);
  EXPECT_EQ(All(RoomChecker::CheckLabyrinth(rooms)), "");
}

// A broken link in the shipped labyrinth: the areas cut off are named together, and a
// run without its way out is caught.
TEST(RoomChecker, RunMustReachEveryAreaAndTheWayOut) {
  std::vector<content::RoomError> errors;
  std::vector<RoomFile> rooms = content::RoomFolder::ReadAll(content::RoomFolder::DefaultFolder(), &errors);
  for (RoomFile& r : rooms) {
    if (r.idSalaNombre == "Pasillo_1_2") r.salidas[0].destino = 10;  // skips ahead to Sala_4
    if (r.idSalaNombre == "Pasillo_10_11") r.salidas.clear();
  }
  std::string got = All(RoomChecker::CheckLabyrinth(rooms));
  EXPECT_NE(got.find("cannot be reached from Sala_0 through the triggers: Sala_2, Pasillo_2_3, Sala_3, Pasillo_3_4\n"),
            std::string::npos)
      << got;
  EXPECT_NE(got.find("no way out of the labyrinth (an exit to Fin) can be reached from Sala_0"), std::string::npos)
      << got;
}
