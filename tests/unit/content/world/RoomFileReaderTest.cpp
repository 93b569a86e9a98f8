// The room file reader: what a designer writes becomes the room's tiles and rules, and
// every mistake is pointed at by path, line and column.
#include <gtest/gtest.h>

#include <fstream>

#include "content/world/RoomFileReader.h"
#include "content/world/RoomFolder.h"
#include "tests/helpers/TempFolder.h"

using content::RoomError;
using content::RoomFile;
using content::RoomFileReader;

namespace {

// With origen 2 10 the top-left '#' is cell (2, 10). Each character adds one to x and each row
// takes one from y, so 'S' in the second row lands on (3, 9) and '1' in the last row on (5, 6).
// The letters t and p get their meaning from the enemigo lines above the grid. The counts and
// positions in ReadsHeaderAndGrid depend on these exact rows, so moving one character means
// working them out again.
const char* kSmallRoom = R"(# a test room
idSala: Sala_1
tipoSala: Sala
numHabitacion: 2
camaraFija: true
iniciaConHilo: true
hiloNecesarioParaCompletarse: 12
sonidoBase: Fire . . . | . . . . | Fire . . . | . . . .   # two fires
enemigosSpawneables: Fire Fatuo
hiloEntreSpawneos: 5
estrofasParaRespawn: 3
origen: 2 10
salida 1: Pasillo_1_2
enemigo t: Laser 4
enemigo p: Pinchos 2 fuera
plano:
#######
#S.R.t#
#^*.p.#
#P.D..#
###1###
)";

}  // namespace

TEST(RoomFileReader, ReadsHeaderAndGrid) {
  RoomError err;
  auto r = RoomFileReader::Parse(kSmallRoom, "test.txt", &err);
  ASSERT_TRUE(r) << err.ToString();
  // Area names come out as numbers: Sala_1 is 4, and the exit's Pasillo_1_2 further down is 5.
  EXPECT_EQ(r->idSala, 4);
  EXPECT_EQ(r->tipoSala, 0);
  EXPECT_EQ(r->numHabitacion, 2);
  EXPECT_TRUE(r->camaraFija);
  EXPECT_TRUE(r->iniciaConHilo);
  EXPECT_EQ(r->hiloNecesarioParaCompletarse, 12);
  // The bars group the slots without taking one, and the trailing comment is dropped, which leaves
  // four groups of four. The second Fire opens the third group, so its index is 2 * 4 = 8.
  ASSERT_EQ(r->sonidoBase.size(), 16u);
  EXPECT_EQ(r->sonidoBase[0], 1);
  EXPECT_EQ(r->sonidoBase[8], 1);
  EXPECT_EQ(r->sonidoBase[1], 0);
  EXPECT_EQ(r->enemigosSpawneables, (std::vector<int>{1, 2}));
  EXPECT_EQ(r->hiloEntreSpawneos, 5);
  // The text has no such field, so this 0 is the default.
  EXPECT_EQ(r->hiloMinimoParaSpawneo, 0);
  EXPECT_EQ(r->estrofasParaRespawn, 3);

  // The top-left cell sits at the origin; rows go down in y.
  ASSERT_EQ(r->spawnpoints.size(), 1u);
  EXPECT_TRUE(r->spawnpoints[0].ExactlyEqual({3, 9, 0}));
  ASSERT_EQ(r->salidas.size(), 1u);
  EXPECT_TRUE(r->salidas[0].pos.ExactlyEqual({5, 6, 0}));
  EXPECT_EQ(r->salidas[0].destino, 5);
  // The single exit cell is listed here as well as in salidas.
  EXPECT_EQ(r->baldosasSalida.size(), 1u);
  ASSERT_EQ(r->puertasDeSalida.size(), 1u);
  EXPECT_TRUE(r->puertasDeSalida[0].ExactlyEqual({5, 7, 0}));
  ASSERT_EQ(r->puertasDeEntrada.size(), 1u);
  EXPECT_TRUE(r->puertasDeEntrada[0].ExactlyEqual({3, 7, 0}));
  ASSERT_EQ(r->casillasCambioRuna.size(), 1u);
  EXPECT_TRUE(r->casillasCambioRuna[0].ExactlyEqual({5, 9, 0}));
  // Walls and the shut entrance gate are not floor; everything else placed on the grid is.
  EXPECT_EQ(r->muroAntibalas.size(), 7u + 2 + 2 + 2 + 6);
  // Floor by row, from the second down: 5 and 5 inside the walls, 4 beside the gate 'P', and the
  // exit cell alone, 15 in total. Cells that hold the spawn point, the rune, the exit gate, a trap
  // or the turret count as floor too.
  EXPECT_EQ(r->baldosas.size(), 5u + 5 + 4 + 1);
  // Traps from '^', '*' and a hand-placed Pinchos; the laser turret with its slot.
  ASSERT_EQ(r->trampas.size(), 3u);
  // Traps keep the order of the grid row, left to right: '^', '*', then p, which takes its slot 2
  // and its fuera from the enemigo line.
  EXPECT_FALSE(r->trampas[0].pinchosEmpiezanFuera);
  EXPECT_TRUE(r->trampas[1].pinchosEmpiezanFuera);
  EXPECT_TRUE(r->trampas[2].pinchosEmpiezanFuera);
  EXPECT_EQ(r->trampas[2].indexSpawneo, 2);
  ASSERT_EQ(r->enemigos.size(), 1u);
  // The family decides the list: t and p are both declared with enemigo, but the Laser goes to
  // enemigos and the Pinchos to trampas.
  EXPECT_EQ(r->enemigos[0].familia, 3);
  EXPECT_EQ(r->enemigos[0].indexSpawneo, 4);
  EXPECT_TRUE(r->enemigos[0].pos.ExactlyEqual({7, 9, 0}));
  // No centre written: the middle of the grid's tiles.
  EXPECT_TRUE(r->centroSala.ExactlyEqual({5, 8, 0}));
}

// Leaves the optional fields out, so a changed default shows up here. The centre is written this
// time, and the written value is used instead of the grid's middle.
TEST(RoomFileReader, DefaultsAreTheDescriptionsOwn) {
  RoomError err;
  auto r = RoomFileReader::Parse(
      "idSala: Pasillo_0_1\ntipoSala: Pasillo\nnumHabitacion: 1\ncentroSala: 4 5\nsalida 1: Sala_1\nplano:\nS.1\n",
      "c.txt", &err);
  ASSERT_TRUE(r) << err.ToString();
  EXPECT_EQ(r->sonidoBase, std::vector<int>(16, 0));
  EXPECT_EQ(r->estrofasParaRespawn, 25);
  EXPECT_EQ(r->contieneDialogo, 0);
  EXPECT_FALSE(r->camaraFija);
  EXPECT_TRUE(r->centroSala.ExactlyEqual({4, 5, 0}));
}

// The area decides whether the grid may be missing: Olimpo parses without one, while Sala_2 is
// refused. The Olimpo text also shows that numHabitacion may be negative and centroSala
// fractional.
TEST(RoomFileReader, OlympusNeedsNoGrid) {
  RoomError err;
  auto r =
      RoomFileReader::Parse("idSala: Olimpo\ntipoSala: Sala\nnumHabitacion: -1\ncentroSala: -91.5 8\n", "o.txt", &err);
  ASSERT_TRUE(r) << err.ToString();
  EXPECT_TRUE(r->baldosas.empty());
  EXPECT_FALSE(RoomFileReader::Parse("idSala: Sala_2\ntipoSala: Sala\nnumHabitacion: 4\n", "s.txt", &err));
  EXPECT_EQ(err.message, "no grid: the room's tiles follow a line \"plano:\"");
}

// Every malformed file names the place of its fault.
TEST(RoomFileReader, ReportsPathLineAndColumn) {
  const std::string head = "idSala: Sala_1\ntipoSala: Sala\nnumHabitacion: 2\n";
  struct Case {
    std::string text;
    int line, column;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"idSala: Sala_77\n", 1, 9, "\"Sala_77\" is not an area of the labyrinth"},
      {head + "camaraFija: yes\nplano:\nS1\n", 4, 13, "\"yes\" is not true or false"},
      {head + "sonidoBase: Fire Fuego\nplano:\nS\n", 4, 18, "is not a rune"},
      {head + "hiloEntreSpawneos: 4x\nplano:\nS\n", 4, 20, "\"4x\" is not a whole number"},
      {head + "colour: red\nplano:\nS\n", 4, 1, "unknown field \"colour\""},
      {head + "numHabitacion: 3\nplano:\nS\n", 4, 1, "\"numHabitacion\" is given twice"},
      {head + "just words\nplano:\nS\n", 4, 1, "expected \"field: value\""},
      {head + "plano:\n#S..\n#.X.\n", 6, 3, "unknown grid character 'X'"},
      {head + "plano:\nS.1\n", 5, 3, "exit '1' has no \"salida 1: <area>\""},
      {head + "salida 2: Sala_2\nplano:\nS.\n", 4, 1, "exit '2' is declared but not in the grid"},
      {head + "plano:\nS.q\n", 5, 3, "enemy 'q' has no \"enemigo q: <family> <slot>\""},
      {head + "enemigo a: Laser 16\nplano:\nSa\n", 4, 18, "\"16\" is not a track slot"},
      {head + "enemigo a: Random 1\nplano:\nSa\n", 4, 12, "is not a family with an enemy"},
      {head + "enemigo a: Fire 1 fuera\nplano:\nSa\n", 4, 19, "only a spike trap"},
      {head + "salida X: Sala_2\nplano:\nS\n", 4, 8, "exits are marked 1 to 9"},
      {head + "plano:\nS.\t.\n", 5, 3, "a tab in the grid"},
      {"tipoSala: Sala\nnumHabitacion: 2\nplano:\nS\n", 1, 1, "missing header field \"idSala\""},
      {head + "origen: 1\nplano:\nS\n", 4, 9, "takes a position"},
  };
  for (const Case& c : cases) {
    // A fresh error for each case keeps the place found by the previous one from passing the
    // checks.
    RoomError err;
    EXPECT_FALSE(RoomFileReader::Parse(c.text, "rooms/x.txt", &err)) << c.text;
    EXPECT_EQ(err.path, "rooms/x.txt");
    EXPECT_EQ(err.line, c.line) << c.text << " → " << err.ToString();
    EXPECT_EQ(err.column, c.column) << c.text << " → " << err.ToString();
    EXPECT_NE(err.message.find(c.message), std::string::npos) << c.text << " → " << err.ToString();
  }
}

TEST(RoomFileReader, MissingFileIsNamed) {
  RoomError err;
  EXPECT_FALSE(RoomFileReader::Read("/nonexistent/room.txt", &err));
  // Real places count from 1, so 0:0 cannot be mistaken for a position inside the file.
  EXPECT_EQ(err.ToString(), "/nonexistent/room.txt:0:0: the room file cannot be read");
}

// A folder with one broken file: the broken one is reported by place, the rest load,
// and files that are not room files are not read.
TEST(RoomFolder, ABrokenFileIsReportedAndTheOthersLoad) {
  TempFolder dir;
  // The stream is a temporary that closes at the end of the statement, so the text is written out
  // before ReadAll runs.
  auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; };
  write("a.txt", "idSala: Pasillo_0_1\ntipoSala: Pasillo\nnumHabitacion: 1\nsalida 1: Sala_1\nplano:\nS.1\n");
  write("b.txt", "idSala: Sala_1\ntipoSala: Sala\nnumHabitacion: 2\nplano:\nS.?\n");
  write("notas.md", "not a room");
  std::vector<content::RoomError> errors;
  auto rooms = content::RoomFolder::ReadAll(dir.path(), &errors);
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].idSalaNombre, "Pasillo_0_1");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].ToString(), dir / "b.txt" + ":5:3: unknown grid character '?' (legend in docs/rooms.md)");
}
