#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

/// What a run of the game's own binary printed (stdout and stderr) and its exit status.
struct GameProcessResult {
  int status = -1;  // -1 when it could not start or did not exit normally
  std::string output;
};

/// Runs the cubefront binary with the arguments (passed through the shell as written), after
/// an optional command prefix such as "env -u DISPLAY ".
inline GameProcessResult RunGame(const std::string& args, const std::string& prefix = "") {
  const std::string cmd = prefix + std::string(CUBEFRONT_BINARY) + " " + args + " 2>&1";
  GameProcessResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}
