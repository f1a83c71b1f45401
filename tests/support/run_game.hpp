#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

/// What a run of the game binary printed (stdout and stderr together) and its exit status
/// (-1 when it did not exit by itself).
struct RunResult {
  int status;
  std::string output;
};

/// Runs the game binary with args, after an optional environment prefix ("env -u DISPLAY").
inline RunResult RunGame(const std::string& args, const std::string& envPrefix = "") {
  const std::string cmd = envPrefix + " " + std::string(CUBEFRONT_BINARY) + " " + args + " 2>&1";
  RunResult r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}
