// Saved progress and settings: keys, defaults, encodings, the setters' rules, the
// flush after every write, the first start's date, the record's submission and the
// play-time counter on the game clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/store/FileKeyValueStore.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/core/TempoManager.h"
#include "game/services/HighScores.h"
#include "game/ui/SaveManager.h"
#include "tests/helpers/TempFolder.h"

namespace {

using game::SaveManager;

// Stands in for the online leaderboard: remembers what the saved state posted.
class LeaderboardRecorder : public game::HighScores {
 public:
  // Keeps each score in posting order, so a test can check both the values and how many posts were
  // made.
  void AddNewHighscore(int score) override { posted.push_back(score); }
  std::vector<int> posted;
};

// One run of the game as far as the saved state is concerned: the registry, the
// device and a store, and a SaveManager made with each "scene load".
class SavedGame {
 public:
  // The store is borrowed, not owned, and must outlive this object; the tests declare it first for
  // that reason. It may be null, which is how a session without saving is tested. The services are
  // set here, before LoadScene makes a SaveManager that uses them.
  explicit SavedGame(eng::KeyValueStore* store) : driver(engine) {
    engine.services.store = store;
    engine.services.platform = &device;
    engine.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
  }
  // The engine, the device and the store live on across calls, while the SaveManager is replaced,
  // so what it held only in memory is lost. A pointer from an earlier call is dangling afterwards;
  // use the one returned.
  SaveManager* LoadScene() {
    if (saveObject) engine.DestroyImmediate(saveObject);
    saveObject = engine.CreateObject("SaveManager");
    return saveObject->AddComponent<SaveManager>();
  }
  // Only creates the component. The test must also link it to TempoManager's highscoreManager, or
  // no score reaches it.
  LeaderboardRecorder* AddLeaderboard() {
    return engine.CreateObject("HighScores")->AddComponent<LeaderboardRecorder>();
  }
  // Must stay declared before driver, which is constructed from it.
  eng::Engine engine;
  eng::HeadlessPlatform device;
  eng::HeadlessDriver driver;
  eng::GameObject* saveObject = nullptr;
};

// The members are built in this order and depend on it: game takes the store's address, and save
// comes from game. Each test gets a new set, so it starts with an empty store.
class SaveTest : public ::testing::Test {
 protected:
  eng::MemoryKeyValueStore store;
  SavedGame game{&store};
  SaveManager* save = game.LoadScene();
};

// The rows run in order on one SaveManager, so a row may rely on earlier ones. The longest session
// is set to 40 after 125 minutes of play time and is still stored as 40, so SetTiempoJugado alone
// does not feed it. The grimoire row shows that the intro, -1, is stored along with the first one
// unlocked.
TEST_F(SaveTest, EveryWriteIsFlushedAtOnceUnderItsKeyInItsEncoding) {
  using V = eng::MemoryKeyValueStore::Value;
  struct Write {
    const char* what;
    std::function<void()> set;
    const char* key;
    V stored;
  };
  const Write writes[] = {
      {"name", [&] { save->SetName("xYZ"); }, "nickname", V{std::string("Xyz")}},
      {"record", [&] { save->SetRecord(40); }, "record", V{40}},
      {"pack", [&] { save->SetPackSonidos(game::PackSonidos::PackJazz); }, "PackSonido", V{std::string("PackJazz")}},
      {"volume", [&] { save->SetVolumen(7); }, "Volumen", V{7}},
      {"minutes", [&] { save->SetTiempoJugado(125); }, "TiempoJugado", V{125}},
      {"longest", [&] { save->SetMaxTiempoSesion(40); }, "MaxTiempoSesion", V{40}},
      {"first start", [&] { save->SetFechaInicio(); }, "FechaInicio", V{std::string("20240305")}},
      {"grimoire", [&] { save->SetGrimorioDesbloqueado(3); }, "GrimoriosDesbloqueados", V{std::string("-1_3_")}},
      {"last grimoire", [&] { save->SetUltimoGrimorioUsado(3); }, "UltimoGrimorioUsado", V{3}},
      {"its thread", [&] { save->SetHiloEnUltimoGrimorioUsado(12); }, "HiloUltimoGrimorioUsado", V{12}},
      {"corridor", [&] { save->SetUltimoPasilloPisado(9); }, "UltimoPasilloPisado", V{9}},
      {"its thread", [&] { save->SetHiloEnUltimoPasilloUsado(30); }, "HiloUltimoPasilloUsado", V{30}},
      {"continue on", [&] { save->SetPermiteContinuarEntreSesiones(true); }, "PermiteContinuarEntreSesiones", V{1}},
      {"continue off", [&] { save->SetPermiteContinuarEntreSesiones(false); }, "PermiteContinuarEntreSesiones", V{0}},
      {"banner on", [&] { save->SetBannerActivo(true); }, "BannerActivo", V{1}},
      {"pad", [&] { save->SetPosCruceta(4); }, "PosCruceta", V{4}},
  };
  for (const Write& w : writes) {
    // Counted anew for each row: the setter must flush exactly once, neither leaving the write
    // pending nor saving twice.
    const int flushes = store.saveCount();
    w.set();
    EXPECT_EQ(store.saveCount(), flushes + 1) << w.what;
    ASSERT_TRUE(store.values().count(w.key)) << w.what;
    EXPECT_EQ(store.values().at(w.key), w.stored) << w.what;
  }
}

// The values differ from the defaults, and the new SaveManager shares no memory with the old one,
// so a matching getter shows that the value went through the store.
TEST_F(SaveTest, ValuesComeBackFromTheStoreInTheNextScene) {
  save->SetName("ágata");
  save->SetRecord(77);
  save->SetVolumen(3);
  save->SetGrimorioDesbloqueado(5);
  save->SetUltimoGrimorioUsado(5);
  save->SetHiloEnUltimoGrimorioUsado(20);
  save->SetUltimoPasilloPisado(7);
  save->SetHiloEnUltimoPasilloUsado(25);
  save->SetPermiteContinuarEntreSesiones(true);
  save->SetBannerActivo(true);
  save->SetPosCruceta(8);
  // From here on save points to a destroyed component; only next may be used.
  SaveManager* next = game.LoadScene();
  EXPECT_EQ(next->GetName(), "Ágata");
  EXPECT_EQ(next->GetRecord(), 77);
  EXPECT_EQ(next->GetVolumen(), 3);
  EXPECT_EQ(next->GetGrimoriosDesbloqueados(), (std::vector<int>{-1, 5}));
  EXPECT_EQ(next->GetUltimoGrimorioUsado(), 5);
  EXPECT_EQ(next->GetHiloEnUltimoGrimorioUsado(), 20);
  EXPECT_EQ(next->GetUltimoPasilloPisado(), 7);
  EXPECT_EQ(next->GetHiloEnUltimoPasilloUsado(), 25);
  EXPECT_TRUE(next->GetPermiteContinuarEntreSesiones());
  EXPECT_TRUE(next->GetBannerActivo());
  EXPECT_EQ(next->GetPosCruceta(), 8);
}

// The remaining letters go to lower case, even after a space: "mino taur" becomes "Mino taur".
// "ñandú" needs Ñ, a letter outside ASCII, so a conversion of single bytes would not do.
TEST_F(SaveTest, ATypedNameIsSavedWithOnlyItsFirstLetterInUpperCase) {
  struct Case {
    const char* typed;
    const char* saved;
  };
  const Case cases[] = {{"xYZ", "Xyz"}, {"ASTERION", "Asterion"}, {"ñandú", "Ñandú"}, {"mino taur", "Mino taur"}};
  for (const Case& c : cases) {
    save->SetName(c.typed);
    EXPECT_EQ(save->GetName(), c.saved);
    EXPECT_EQ(store.GetString("nickname"), c.saved);
  }
}

TEST_F(SaveTest, AnEmptyNameKeepsTheOldOne) {
  save->SetName("Xyz");
  eng::LogCapture log;
  // Keeps the expected messages out of the test output while the capture still sees them; it is
  // switched back on afterwards because the setting is global.
  eng::Log::SetStderr(false);
  save->SetName("");
  // A name of spaces counts as empty. Each refused call logs its own line, hence the count of 2.
  save->SetName("   ");
  eng::Log::SetStderr(true);
  EXPECT_EQ(save->GetName(), "Xyz");
  EXPECT_EQ(store.GetString("nickname"), "Xyz");
  EXPECT_EQ(log.Count("SaveManager: an empty name is not saved; the player keeps the name they had."), 2u);
}

TEST_F(SaveTest, GrimoiresAreStoredSortedWithoutRepeats) {
  save->SetGrimorioDesbloqueado(7);
  save->SetGrimorioDesbloqueado(3);
  // Each number is followed by an underscore, the last one too, and the order is by value and not
  // by time of unlocking: 7 came first, yet 3 stands before it.
  EXPECT_EQ(store.GetString("GrimoriosDesbloqueados"), "-1_3_7_");
  const int flushes = store.saveCount();
  save->SetGrimorioDesbloqueado(3);
  // The intro is in the list from the start, so unlocking it is a repeat like the second 3 and
  // causes no write.
  save->SetGrimorioDesbloqueado(-1);
  EXPECT_EQ(store.saveCount(), flushes);
  EXPECT_EQ(game.LoadScene()->GetGrimoriosDesbloqueados(), (std::vector<int>{-1, 3, 7}));
}

// With -1, 3 and 7 unlocked, room 6 gives 3, room 3 gives 3 because the limit is inclusive, and
// room 21 gives 7. Room -9 lies below every entry and still gets the intro, so the result is
// always a grimoire in the list.
TEST_F(SaveTest, TheGrimoireBeforeARoomIsTheLargestUnlockedOneNotAboveIt) {
  EXPECT_EQ(save->BuscarGrimorioAnteriorAUnaSala(6), -1);  // only the intro
  save->SetGrimorioDesbloqueado(3);
  save->SetGrimorioDesbloqueado(7);
  struct Case {
    int room;
    int grimoire;
  };
  const Case cases[] = {{6, 3}, {3, 3}, {7, 7}, {21, 7}, {2, -1}, {-1, -1}, {-9, -1}};
  for (const Case& c : cases) EXPECT_EQ(save->BuscarGrimorioAnteriorAUnaSala(c.room), c.grimoire) << c.room;
}

// Unreadable and empty pieces are skipped one by one instead of dropping the whole list: "-1_x_3_"
// still gives 3. A missing intro is added, and the last number counts even without its closing
// underscore, as in "-1_3_7".
TEST_F(SaveTest, ADamagedGrimoireListKeepsEveryReadableNumberAndTheIntro) {
  struct Case {
    const char* stored;
    std::vector<int> list;
  };
  const Case cases[] = {
      {"-1_x_3_", {-1, 3}}, {"3_7_", {-1, 3, 7}}, {"", {-1}}, {"-1_3_7", {-1, 3, 7}}, {"__-1__9_", {-1, 9}},
  };
  eng::Log::SetStderr(false);
  for (const Case& c : cases) {
    store.SetString("GrimoriosDesbloqueados", c.stored);
    EXPECT_EQ(game.LoadScene()->GetGrimoriosDesbloqueados(), c.list) << c.stored;
  }
  eng::Log::SetStderr(true);
  // Unlocking another grimoire then writes the mended list.
  store.SetString("GrimoriosDesbloqueados", "3_oops_");
  eng::Log::SetStderr(false);
  // A new scene is loaded so that the damaged text is what this SaveManager reads.
  SaveManager* s = game.LoadScene();
  s->SetGrimorioDesbloqueado(5);
  eng::Log::SetStderr(true);
  EXPECT_EQ(store.GetString("GrimoriosDesbloqueados"), "-1_3_5_");
}

// The values are put in the store after save was made, so the getters have to look there when
// called. The second reads of the name and the banner add no line, which leaves three in all, one
// for each damaged key.
TEST_F(SaveTest, AValueOfAnotherKindReadsAsTheDefaultAndIsReportedOnce) {
  store.SetString("record", "lots");
  store.SetInt("nickname", 7);
  store.SetString("BannerActivo", "1");
  store.SetInt("Volumen", 5);  // the default itself, of the right kind: nothing to say
  eng::LogCapture log;
  eng::Log::SetStderr(false);
  EXPECT_EQ(save->GetRecord(), 0);
  EXPECT_EQ(save->GetName(), "");
  EXPECT_EQ(save->GetName(), "");
  EXPECT_FALSE(save->GetBannerActivo());
  EXPECT_FALSE(save->GetBannerActivo());
  // A stored 5 equals the default but has the right kind, so a wrong kind cannot be detected just
  // by getting the default back.
  EXPECT_EQ(save->GetVolumen(), 5);
  eng::Log::SetStderr(true);
  EXPECT_EQ(
      log.Count("SaveManager: \"record\" holds a value of another kind; it reads as 0 until the game writes it again."),
      1u);
  EXPECT_EQ(
      log.Count(
          "SaveManager: \"nickname\" holds a value of another kind; it reads as \"\" until the game writes it again."),
      1u);
  EXPECT_EQ(
      log.Count(
          "SaveManager: \"BannerActivo\" holds a value of another kind; it reads as 0 until the game writes it again."),
      1u);
  EXPECT_EQ(log.Lines().size(), 3u);
  save->SetRecord(4);  // the game's own write replaces it
  EXPECT_EQ(store.GetInt("record"), 4);
}

TEST_F(SaveTest, ARecordIsKeptAndPostedOnlyWhenItBeatsTheOldOne) {
  LeaderboardRecorder* leaderboard = game.AddLeaderboard();
  // SetRecord finds the leaderboard through this link, so it has to be set before the first
  // record.
  game::TempoManager::instance->highscoreManager = leaderboard;
  store.SetInt("record", 10);
  // Loaded after the 10 was stored, so the old record comes from the store. Then 10 and 9 cause
  // neither a flush nor a post, and 12 causes both.
  SaveManager* s = game.LoadScene();
  const int flushes = store.saveCount();
  s->SetRecord(10);
  s->SetRecord(9);
  EXPECT_EQ(store.saveCount(), flushes);
  EXPECT_TRUE(leaderboard->posted.empty());
  s->SetRecord(12);
  EXPECT_EQ(store.GetInt("record"), 12);
  EXPECT_EQ(s->GetRecord(), 12);
  EXPECT_EQ(leaderboard->posted, std::vector<int>{12});
}

// Nothing is linked to highscoreManager here; the missing leaderboard must stop neither the write
// nor the game.
TEST_F(SaveTest, ARecordIsStillKeptWhileThereIsNoLeaderboard) {
  save->SetRecord(5);
  EXPECT_EQ(store.GetInt("record"), 5);
}

// A negative length is dropped before it reaches the store, so the corridor's key is not even
// created. Zero is a valid length. Writing 4 over 4 and then 0 makes two flushes, as these setters
// do not compare with the old value.
TEST_F(SaveTest, NegativeThreadIsIgnoredAndAnEqualValueIsWrittenAgain) {
  save->SetHiloEnUltimoGrimorioUsado(4);
  int flushes = store.saveCount();
  save->SetHiloEnUltimoGrimorioUsado(-1);
  save->SetHiloEnUltimoPasilloUsado(-1);
  EXPECT_EQ(store.saveCount(), flushes);
  EXPECT_EQ(save->GetHiloEnUltimoGrimorioUsado(), 4);
  EXPECT_FALSE(store.HasKey("HiloUltimoPasilloUsado"));
  save->SetHiloEnUltimoGrimorioUsado(4);
  save->SetHiloEnUltimoGrimorioUsado(0);
  EXPECT_EQ(store.saveCount(), flushes + 2);
  EXPECT_EQ(store.GetInt("HiloUltimoGrimorioUsado"), 0);
}

// The new value is compared with the current one, which is the default -1 while nothing is stored.
// Setting -1 therefore writes nothing, and of the two equal calls for each key only the first is
// written: two flushes in all.
TEST_F(SaveTest, LastGrimoireAndPadAreWrittenOnlyWhenTheyChange) {
  save->SetUltimoGrimorioUsado(-1);  // the default: nothing to write
  save->SetPosCruceta(-1);
  EXPECT_EQ(store.saveCount(), 0);
  save->SetUltimoGrimorioUsado(3);
  save->SetUltimoGrimorioUsado(3);
  save->SetPosCruceta(2);
  save->SetPosCruceta(2);
  EXPECT_EQ(store.saveCount(), 2);
}

// Only the integer 1 means true; 2 and -1 read as false, unlike an ordinary conversion to bool.
TEST_F(SaveTest, BooleansReadTrueOnlyFromAStoredOne) {
  struct Case {
    int stored;
    bool read;
  };
  for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    store.SetInt("BannerActivo", c.stored);
    store.SetInt("PermiteContinuarEntreSesiones", c.stored);
    EXPECT_EQ(save->GetBannerActivo(), c.read) << c.stored;  // read from the store every time
    EXPECT_EQ(save->GetPermiteContinuarEntreSesiones(), c.read) << c.stored;
  }
  store.SetString("BannerActivo", "1");  // a value of another type reads as the default
  eng::Log::SetStderr(false);
  EXPECT_FALSE(save->GetBannerActivo());
  eng::Log::SetStderr(true);
}

TEST_F(SaveTest, TheLongestSessionOnlyGrowsAndEachCountedMinuteFeedsIt) {
  save->SetMaxTiempoSesion(10);
  save->SetMaxTiempoSesion(4);
  EXPECT_EQ(store.GetInt("MaxTiempoSesion"), 10);
  save->SetTiempoJugado(10);
  // 10 minutes become 11 and not 15. As 11 exceeds the longest session of 10, that is raised to 11
  // too.
  save->IncrementarTiempoJugado(5);  // one minute, whatever the argument
  EXPECT_EQ(store.GetInt("TiempoJugado"), 11);
  EXPECT_EQ(save->GetTiempoJugado(), 11);
  EXPECT_EQ(store.GetInt("MaxTiempoSesion"), 11);
}

// The first read returns the default -9 but must not keep it as the known value, or the 5 written
// afterwards would stay unseen.
TEST_F(SaveTest, TheLastCorridorKeepsReadingTheStoreUntilOneIsRecorded) {
  EXPECT_EQ(save->GetUltimoPasilloPisado(), -9);
  store.SetInt("UltimoPasilloPisado", 5);  // another writer, e.g. a second copy of the game
  EXPECT_EQ(save->GetUltimoPasilloPisado(), 5);
}

// The date is written when the first frame runs and not when the component is made, so the key is
// absent before RunFrames. The later scene finds the key and leaves it, although the device's date
// has moved on.
TEST_F(SaveTest, TheFirstStartRecordsTodayOnceAndKeepsIt) {
  EXPECT_FALSE(store.HasKey("FechaInicio"));
  game.driver.RunFrames(1);
  EXPECT_EQ(store.GetString("FechaInicio"), "20240305");
  EXPECT_EQ(save->GetFechaInicio(), "20240305");
  game.device.today = {2025, 12, 31};
  SaveManager* later = game.LoadScene();
  game.driver.RunFrames(1);
  EXPECT_EQ(later->GetFechaInicio(), "20240305");
  EXPECT_EQ(store.GetString("FechaInicio"), "20240305");
}

// Month and day are padded to two digits, and so is a short year: year 7 gives "07" and the whole
// date "070102". Called directly, the setter replaces the date already stored; keeping the first
// one is up to the start-up step.
TEST_F(SaveTest, TheDateIsYearMonthAndDayDigits) {
  struct Case {
    eng::LocalDate day;
    const char* stored;
  };
  const Case cases[] = {{{2024, 3, 5}, "20240305"}, {{1999, 12, 31}, "19991231"}, {{7, 1, 2}, "070102"}};
  for (const Case& c : cases) {
    game.device.today = c.day;
    save->SetFechaInicio();
    EXPECT_EQ(store.GetString("FechaInicio"), c.stored);
  }
}

// At 59 s nothing is counted, and at 60.5 s one minute is. The 120 s with a time scale of 0 add
// nothing, because the counter follows game time and not real time. Another 60 s bring the total
// to 120.5 s and the second minute.
TEST_F(SaveTest, PlayTimeCountsWholeMinutesOfUnpausedGameTime) {
  game.driver.RunSeconds(59);
  EXPECT_EQ(store.GetInt("TiempoJugado"), 0);
  game.driver.RunSeconds(1.5);
  EXPECT_EQ(store.GetInt("TiempoJugado"), 1);
  EXPECT_EQ(store.GetInt("MaxTiempoSesion"), 1);
  game.engine.time.timeScale = 0;  // the pause panel
  game.driver.RunSeconds(120);
  EXPECT_EQ(store.GetInt("TiempoJugado"), 1);
  game.engine.time.timeScale = 1;
  game.driver.RunSeconds(60);
  EXPECT_EQ(store.GetInt("TiempoJugado"), 2);
}

// The seconds of an unfinished minute live in the SaveManager and go with it: 59 s before and 59 s
// after the reload make 118 s, yet no minute is counted. Two more seconds take the new counter
// past 60.
TEST_F(SaveTest, TheMinuteInProgressIsLostAtARestart) {
  game.driver.RunSeconds(59);
  game.LoadScene();
  game.driver.RunSeconds(59);
  EXPECT_EQ(store.GetInt("TiempoJugado"), 0);
  game.driver.RunSeconds(2);
  EXPECT_EQ(store.GetInt("TiempoJugado"), 1);
}

// A store whose disk has gone away: every save fails.
class FailingStore : public eng::MemoryKeyValueStore {
 public:
  // Only the flush fails; the setters still change the values in memory, which is why the record
  // can be read back after the failed save.
  bool Save() override { return false; }
};

TEST(SaveFailure, AWriteThatCannotReachTheDiskIsReported) {
  FailingStore store;
  SavedGame game(&store);
  SaveManager* save = game.LoadScene();
  eng::LogCapture log;
  eng::Log::SetStderr(false);
  save->SetRecord(3);
  eng::Log::SetStderr(true);
  EXPECT_TRUE(log.Contains(
      "SaveManager: the saved progress could not be written to disk (last change: \"record\"); it is kept in memory "
      "and written with the next change."));
  EXPECT_EQ(save->GetRecord(), 3);
}

// The name is still usable from memory. The message comes once, although both the setter and the
// first frame run without a store.
TEST(SaveFailure, WithoutAStoreTheSessionRunsAndSaysItSavesNothing) {
  SavedGame game(nullptr);
  SaveManager* save = game.LoadScene();
  eng::LogCapture log;
  eng::Log::SetStderr(false);
  save->SetName("xYZ");
  game.driver.RunFrames(1);
  eng::Log::SetStderr(true);
  EXPECT_EQ(save->GetName(), "Xyz");
  EXPECT_EQ(log.Count("SaveManager: the engine has no key-value store; nothing of this session will be saved."), 1u);
}

// The inner block destroys the first game and then its store before the same folder is opened
// again, so the second game can only know what reached the files.
TEST(SaveOnDisk, ProgressSurvivesClosingAndReopeningTheGame) {
  TempFolder folder;
  {
    eng::FileKeyValueStore store(folder.path());
    SavedGame game(&store);
    SaveManager* save = game.LoadScene();
    // The start date is written during a frame. The second game runs none, so the date it reads
    // back comes from the disk.
    game.driver.RunFrames(1);
    save->SetName("xYZ");
    save->SetGrimorioDesbloqueado(7);
    save->SetGrimorioDesbloqueado(3);
    save->SetRecord(42);
    save->SetPackSonidos(game::PackSonidos::PackBongo);
  }  // the process ends: nothing more is written
  eng::FileKeyValueStore store(folder.path());
  SavedGame game(&store);
  SaveManager* save = game.LoadScene();
  EXPECT_EQ(save->GetName(), "Xyz");
  EXPECT_EQ(save->GetGrimoriosDesbloqueados(), (std::vector<int>{-1, 3, 7}));
  EXPECT_EQ(save->GetRecord(), 42);
  EXPECT_EQ(save->GetPackSonidosEnString(), "PackBongo");
  EXPECT_EQ(save->GetFechaInicio(), "20240305");
}

}  // namespace
