#include "fuzz_support.h"

#include <cstdlib>
#include <memory>

#include "comparison_gate.h"
#include "platform/message_box.h"
#include "platform/outbound.h"
#include "resource/res.h"
#include "support/temp_dir.h"

namespace fuzz {

std::atomic<int> g_comparisonsUnheard{0};

namespace {

void DropErrorBox(const plat::BoxText&) {}

std::unique_ptr<testsupport::TempDir>& Scratch() {
  static std::unique_ptr<testsupport::TempDir> dir;
  return dir;
}

}  // namespace

void Init() {
  static const bool once = [] {
    setenv("TOLV_HEADLESS", "1", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Hostile inputs name servers to connect to, web services and pages to
    // open: none of it may leave the process.
    plat::BlockOutbound(true);
    SetResErrorBoxHandler(&DropErrorBox);
    return true;
  }();
  (void)once;
}

void EndInput() { plat::ClearMessageBoxLog(); }

const std::string& ScratchFolder() {
  if (!Scratch()) Scratch() = std::make_unique<testsupport::TempDir>();
  return Scratch()->Path();
}

std::string ScratchFile(std::string_view name, std::span<const uint8_t> bytes) {
  const std::string path = ScratchFolder() + "/" + std::string(name);
  testsupport::WriteHostFile(path, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return path;
}

}  // namespace fuzz
