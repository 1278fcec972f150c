// The fuzz harnesses without libFuzzer: runs one harness over files and
// folders of inputs, as the test build does with the seeds and the saved
// regression inputs. Usage: fuzz_replay [--check-reset] <harness> <file or folder>...
// A crash, a sanitizer report or a leak fails the run as it would the fuzzer.
//
// With --check-reset (the packet harnesses, which keep objects for the whole
// process) the inputs run once in order and again in reverse order: each
// must leave what it left the first time (ProgramObjects::LastInputTrace),
// so the first input, run fresh, and again after all the others, shows that
// no input starts from what another left.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_registry.h"
#include "packet_streams.h"

namespace {

bool ReadAll(const std::filesystem::path& path, std::vector<uint8_t>* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  const bool checkReset = argc > 1 && std::string_view(argv[1]) == "--check-reset";
  if (checkReset) {
    --argc;
    ++argv;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s [--check-reset] <harness> <file or folder>...\n", argv[0]);
    return 2;
  }
  const fuzz::Harness* harness = fuzz::FindHarness(argv[1]);
  if (!harness) {
    std::fprintf(stderr, "no harness named %s\n", argv[1]);
    return 2;
  }
  std::vector<std::filesystem::path> files;
  for (int i = 2; i < argc; ++i) {
    // Absolute: a harness may change the working folder (the packet harnesses
    // work in a folder of their own), and the inputs are read after it did.
    const std::filesystem::path arg = std::filesystem::absolute(argv[i]);
    if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::directory_iterator(arg))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
    } else if (std::filesystem::is_regular_file(arg)) {
      files.push_back(arg);
    } else {
      std::fprintf(stderr, "%s: no such input\n", argv[i]);
      return 2;
    }
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "%s: no inputs\n", argv[1]);
    return 1;
  }
  if (checkReset) fuzz::ProgramObjects::WantInputTraces();
  std::vector<std::string> traces;
  for (const auto& file : files) {
    std::vector<uint8_t> bytes;
    if (!ReadAll(file, &bytes)) {
      std::fprintf(stderr, "%s: cannot read\n", file.c_str());
      return 1;
    }
    harness->run(bytes.data(), bytes.size());
    traces.push_back(fuzz::ProgramObjects::LastInputTrace());
  }
  if (checkReset) {
    for (size_t i = files.size(); i-- > 0;) {
      std::vector<uint8_t> bytes;
      (void)ReadAll(files[i], &bytes);
      harness->run(bytes.data(), bytes.size());
      if (fuzz::ProgramObjects::LastInputTrace() != traces[i]) {
        std::fprintf(stderr, "%s: left otherwise after other inputs\nfirst:\n%s\nagain:\n%s\n", files[i].c_str(),
                     traces[i].c_str(), fuzz::ProgramObjects::LastInputTrace().c_str());
        return 1;
      }
    }
  }
  std::printf("%s: %zu inputs replayed%s\n", argv[1], files.size(), checkReset ? " twice, alike" : "");
  return 0;
}
