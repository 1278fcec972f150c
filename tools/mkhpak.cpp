// Packs a folder into a resource archive.
// Usage: mkhpak [--version 0xNNNN] [--flags N] [--prefix P] <folder> <archive>
// Names are the prefix ("data\" by default) and the path below the folder
// with backslashes; flags are the entry kind bits (1 compressed, 2 and 4
// enciphered); version 0x0100-0x0103 writes the first table layout.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/hpak_writer.h"

int main(int argc, char** argv) {
  tools::PackOptions options;
  int i = 1;
  for (; i + 1 < argc && argv[i][0] == '-' && argv[i][1] == '-'; i += 2) {
    std::string option = argv[i];
    if (option == "--version") {
      options.version = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 0));
    } else if (option == "--flags") {
      options.flags = static_cast<uint8_t>(std::strtoul(argv[i + 1], nullptr, 0));
    } else if (option == "--prefix") {
      options.prefix = argv[i + 1];
    } else {
      break;
    }
  }
  if (argc - i != 2) {
    std::fprintf(stderr, "usage: mkhpak [--version 0xNNNN] [--flags N] [--prefix P] <folder> <archive>\n");
    return 2;
  }
  if (!tools::PackFolder(argv[i], argv[i + 1], options)) {
    std::fprintf(stderr, "mkhpak: cannot pack %s into %s\n", argv[i], argv[i + 1]);
    return 1;
  }
  return 0;
}
