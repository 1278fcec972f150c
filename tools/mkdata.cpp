// Generates the bundled default data folder from our own writers.
// Usage: mkdata <output folder>

#include <cstdio>
#include <string>

#include "tools/default_data_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkdata <output folder>\n");
    return 2;
  }
  const std::string out = argv[1];
  std::string error;
  // "System" (fonts, local scripts) lies beside the data folder, in the
  // program folder.
  if (!tools::WriteDefaultData(out, out + "/..", &error)) {
    std::fprintf(stderr, "mkdata: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
