// Certificates are checked: an HTTPS server on 127.0.0.1 with a self-made certificate
// is refused, though the same server is reachable (openssl and python3 make it).
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <thread>

#include "engine/net/CurlHttpClient.h"
#include "tests/helpers/TempFolder.h"

extern char** environ;

namespace {

// The shell's "command -v" exits with 0 when the tool is found. The name is pasted into a shell
// command, so pass plain literals only.
bool Have(const char* tool) {
  std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

TEST(NetTls, SelfMadeCertificateIsRefused) {
  if (!Have("openssl") || !Have("python3")) GTEST_SKIP() << "needs openssl and python3 (tools/setup --test)";
  TempFolder dir;
  std::string cert = dir / "cert.pem", key = dir / "key.pem";
  std::string make =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
      key + "' -out '" + cert + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0);

  int out[2], in[2];
  ASSERT_EQ(::pipe(out), 0);
  ASSERT_EQ(::pipe(in), 0);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // The child's stdout goes into one pipe and its stdin comes from the other. It closes the
  // parent's ends, as holding in[1] itself would keep its stdin from ever reaching end of file.
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  posix_spawn_file_actions_addclose(&fa, in[1]);
  std::string script = std::string(LAB_TEST_DIR) + "/helpers/tls_server.py";
  char* argv[] = {const_cast<char*>("python3"), script.data(), cert.data(), key.data(), nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawnp(&pid, "python3", &fa, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&fa);
  ::close(out[1]);
  ::close(in[0]);
  // A failed ASSERT returns early, so a destructor stops and reaps the server. The folder was
  // declared earlier and is therefore removed after the server has gone.
  struct Stop {
    pid_t pid;
    int in, out;
    ~Stop() {
      ::close(in);
      ::close(out);
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  } stop{pid, in[1], out[0]};

  pollfd p{out[0], POLLIN, 0};
  ASSERT_GT(::poll(&p, 1, 10000), 0) << "the TLS server did not start";
  char buf[32] = {};
  // One byte is left unread so that the zeroed buffer stays terminated for atoi.
  ASSERT_GT(::read(out[0], buf, sizeof buf - 1), 0);
  int port = std::atoi(buf);
  ASSERT_GT(port, 0);

  eng::CurlHttpClient client;
  std::optional<eng::HttpResponse> got;
  client.Get("https://127.0.0.1:" + std::to_string(port) + "/ok", [&](const eng::HttpResponse& r) { got = r; });
  for (int i = 0; i < 5000 && !got; ++i) {
    client.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->result, eng::HttpResponse::Result::NetworkError);
  // Requiring this word keeps a plain connection failure from passing as a refused certificate.
  EXPECT_NE(got->error.find("certificate"), std::string::npos) << got->error;
  EXPECT_TRUE(got->body.empty());
}

}  // namespace
