#include "lua_test_util.h"

#include <cstdlib>

#include "support/temp_dir.h"

namespace testsupport {

std::vector<uint8_t> CompileLua(const std::string& source, bool strip) {
  TempDir dir;
  WriteHostFile(dir.File("in.lua"), source);
  const std::string cmd = std::string("'") + TOLV_LUAC + "' " + (strip ? "-s " : "") + "-o '" + dir.File("out.luac") +
                          "' '" + dir.File("in.lua") + "'";
  if (std::system(cmd.c_str()) != 0) return {};
  const std::string bytes = ReadHostFile(dir.File("out.luac"));
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace testsupport
