// The on-screen log: the lines it shows and how, its bound, F3, and lines from other
// threads.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "content/services/OverlayLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Label.h"
#include "game/services/MyLog.h"

namespace {

// Each test runs the log component in an engine stepped one thirtieth of a second at a time. A
// test writes through eng::Log, runs a frame, then looks at the kept lines, the joined text and
// the label. The constructor has already run one frame, so a log that starts switched on has its
// own "Log activado" line ahead of the test's.
class MyLogTest : public ::testing::Test {
 protected:
  explicit MyLogTest(bool activo = true) {
    eng::Log::SetStderr(false);
    input.Attach(engine);
    log = content::BuildMyLog(engine, activo);
    script = std::make_unique<eng::ScriptedInput>(engine, input);
    Frame();
  }
  ~MyLogTest() override {
    // The script goes first, while the engine and input it was built on still exist. The roots are
    // then walked from a copy, so destroying an object cannot upset the loop.
    script.reset();
    std::vector<eng::GameObject*> roots = engine.roots();
    for (eng::GameObject* r : roots) engine.DestroyImmediate(r);
    eng::Log::SetStderr(true);
  }
  void Frame() { engine.Frame(1.0 / 30); }
  // Press and release are stamped with the current frame and each gets its own Frame(), so a
  // second call counts as a new press.
  void PressF3() {
    script->Key(engine.time.frameCount, eng::Key::F3, true);
    Frame();
    script->Key(engine.time.frameCount, eng::Key::F3, false);
    Frame();
  }

  eng::Engine engine;
  eng::Input input;
  std::unique_ptr<eng::ScriptedInput> script;
  game::MyLog* log = nullptr;
};

TEST_F(MyLogTest, ThreeMessagesShowAsThreeLinesWithTheirKinds) {
  eng::Log::Info("Subida completada");
  eng::Log::Warning("Error: timed out");
  eng::Log::Write(eng::LogKind::Error, "<b>not markup</b>");
  Frame();
  EXPECT_EQ(log->myLog,
            "\n [Log] : Log activado"
            "\n [Log] : Subida completada"
            "\n [Warning] : Error: timed out"
            "\n [Error] : <b>not markup</b>");
  EXPECT_EQ(log->texto->text, log->myLog);
  // With rich text off, the <b> tags above are drawn as typed.
  EXPECT_FALSE(log->texto->richText);
  EXPECT_TRUE(log->overlay->activeSelf());
  EXPECT_FLOAT_EQ(log->texto->fontSize, 15);
  EXPECT_GT(log->texto->color.r, 0.9f);
  EXPECT_LT(log->texto->color.g, 0.3f);
}

TEST_F(MyLogTest, KeepsTheNewestLinesAndDrawsTheNewestThatFit) {
  for (int i = 0; i < 1000; ++i) eng::Log::Info("linea " + std::to_string(i));
  Frame();
  ASSERT_EQ(log->myLogQueue.size(), game::MyLog::kKeptLines);
  EXPECT_EQ(log->myLogQueue.front(), "\n [Log] : linea " + std::to_string(1000 - game::MyLog::kKeptLines));
  EXPECT_EQ(log->myLogQueue.back(), "\n [Log] : linea 999");
  // Every line begins with one '\n', so counting newlines counts the lines drawn.
  size_t drawn = 0;
  for (char c : log->myLog) drawn += c == '\n';
  EXPECT_EQ(drawn, static_cast<size_t>(game::MyLog::kDrawnLines));
  EXPECT_EQ(log->myLog.substr(log->myLog.size() - 9), "linea 999");
}

TEST_F(MyLogTest, F3SwitchesItOffAndOn) {
  PressF3();
  EXPECT_FALSE(log->activo());
  EXPECT_FALSE(log->overlay->activeSelf());
  // Written while the log is off. Its absence later shows that such lines are dropped, not merely
  // hidden.
  eng::Log::Info("unheard");
  PressF3();
  EXPECT_TRUE(log->activo());
  EXPECT_TRUE(log->overlay->activeSelf());
  EXPECT_EQ(log->Todo().find("unheard"), std::string::npos);
}

TEST_F(MyLogTest, LinesFromAnotherThreadArriveOnTheNextFrame) {
  std::thread t([] { eng::Log::Warning("from the mixer"); });
  // The join ends the write before the first check, so the line is absent because it waits for a
  // frame, not because the thread is late.
  t.join();
  EXPECT_EQ(log->Todo().find("from the mixer"), std::string::npos);
  Frame();
  EXPECT_NE(log->Todo().find("\n [Warning] : from the mixer"), std::string::npos);
}

class MyLogOff : public MyLogTest {
 protected:
  MyLogOff() : MyLogTest(false) {}
};

TEST_F(MyLogOff, OffByDefaultHearsNothing) {
  eng::Log::Info("quiet");
  // The frame gives a waiting line its chance to arrive.
  Frame();
  EXPECT_FALSE(log->overlay->activeSelf());
  EXPECT_TRUE(log->myLogQueue.empty());
}

}  // namespace
