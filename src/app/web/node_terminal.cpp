// The batch solver under Node (built only by the web build): whether a
// standard stream is a terminal is Node's answer for the real stream, as it
// is the C library's in the native program. (The emscripten library alone
// calls every standard stream a terminal, so a batch with its input from a
// file would stop at the first yes/no question to read an answer.)
#include <emscripten.h>

EM_JS(int, tangra_node_isatty, (int fd), {
  try {
    return require("tty").isatty(fd) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

extern "C" int isatty(int fd) { return tangra_node_isatty(fd); }
