// svyhost: the stand-in host program that loads the survey-document module and drives it.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "svyhost/Demo.h"
#include "svyhost/Script.h"

static void Usage() {
  std::printf(
      "usage: svyhost COMMAND [ARGS]\n"
      "\n"
      "commands:\n"
      "  demo [FOLDER]   lay out a product folder and a sample binder under FOLDER\n"
      "                  (default: ./svyhost-demo) and run the module's main job on it\n"
      "  run SCRIPT      run a script of user actions against the host's windows\n"
      "  --help          show this text\n");
}

int main(int argc, char** argv) {
  // No arguments and a request for help print the same text, but the first exits with 2 and the
  // second with 0.
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    Usage();
    return argc < 2 ? 2 : 0;
  }
  std::string cmd = argv[1];
  // The exit code is RunScript's own; a missing script name also gives 2, without the usage text.
  if (cmd == "run") return argc > 2 ? svyhost::RunScript(argv[2], std::cout) : 2;
  if (cmd == "demo") return svyhost::RunDemo(argc > 2 ? argv[2] : "svyhost-demo");
  // The error goes to stderr, the usage text after it to stdout.
  std::fprintf(stderr, "svyhost: unknown command '%s'\n", cmd.c_str());
  Usage();
  return 2;
}
