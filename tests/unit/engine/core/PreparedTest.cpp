// A value made ahead on a helper thread: taken once, made once, the same either way.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Prepared.h"

namespace {

// Carries the made values together with the id of the thread that made them, so the tests can tell
// a helper's work from the caller's while Hacer counts how often it ran.
struct Hecho {
  std::vector<int> valores;
  std::thread::id hilo;
};

Hecho Hacer(std::atomic<int>* veces) {
  ++*veces;
  Hecho h;
  for (int i = 0; i < 1000; ++i) h.valores.push_back(i * i % 97);
  h.hilo = std::this_thread::get_id();
  return h;
}

TEST(Prepared, MadeOnceOnAHelperWhenStartedOnTheCallerOtherwiseAndTheSameEitherWay) {
  std::atomic<int> veces{0};
  eng::Prepared<Hecho> adelantado("test", [&] { return Hacer(&veces); });
  adelantado.Start();
  adelantado.Start();  // a second start makes nothing more
  const Hecho a = adelantado.Take();
  EXPECT_EQ(veces.load(), 1);
  EXPECT_NE(a.hilo, std::this_thread::get_id());
  adelantado.Start();  // after the take: nothing
  EXPECT_EQ(veces.load(), 1);

  std::atomic<int> otras{0};
  eng::Prepared<Hecho> sinEmpezar("test", [&] { return Hacer(&otras); });
  // Never started, so Take makes the value itself on the calling thread, and started() stays false
  // afterwards.
  const Hecho b = sinEmpezar.Take();
  EXPECT_EQ(otras.load(), 1);
  EXPECT_EQ(b.hilo, std::this_thread::get_id());
  EXPECT_FALSE(sinEmpezar.started());
  EXPECT_EQ(a.valores, b.valores);
}

TEST(Prepared, AHelperStillAtWorkIsWaitedForWhenNobodyTakesTheValue) {
  std::atomic<bool> terminado{false};
  {
    // The inner scope ends while the helper is still asleep. The destructor has to wait for it,
    // since the lambda writes to a flag on this stack.
    eng::Prepared<int> adelantado("test", [&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      terminado = true;
      return 1;
    });
    adelantado.Start();
  }
  EXPECT_TRUE(terminado.load());
}

}  // namespace
