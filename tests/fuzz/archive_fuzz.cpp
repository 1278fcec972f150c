// Resource archives: the header and table of any layout, then every entry the
// table kept, read and decoded.

#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_support.h"
#include "resource/hpak.h"
#include "resource/mem_map_file.h"

namespace {

// Hands out a fresh copy of exactly the bytes asked for, so that a read past
// them is seen by AddressSanitizer.
class BytesSource : public CMemFile {
 public:
  explicit BytesSource(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
  uint32_t GetSize() override { return static_cast<uint32_t>(m_bytes.size()); }
  const uint8_t* Read(uint32_t offset, uint32_t length) override {
    if (uint64_t{offset} + length > m_bytes.size()) return nullptr;
    m_view = std::make_unique<uint8_t[]>(length ? length : 1);
    if (length) std::memcpy(m_view.get(), m_bytes.data() + offset, length);
    return m_view.get();
  }

 private:
  std::span<const uint8_t> m_bytes;
  std::unique_ptr<uint8_t[]> m_view;
};

// Entries claiming more than this are looked up but not read whole.
constexpr uint32_t kMaxReadSize = 1 << 24;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  BytesSource source({data, size});
  CHPak pak;
  if (pak.Open(&source)) {
    for (uint32_t i = 0; i < pak.GetEntryCount(); ++i) {
      HPakEntry entry;
      if (!pak.GetEntry(i, &entry)) continue;
      HPakEntry found;
      (void)pak.FindEntry(entry.key, &found);
      if (entry.realSize > kMaxReadSize) continue;
      std::vector<uint8_t> out(entry.realSize);
      (void)pak.ReadEntry(entry, out.data());
    }
  }
  fuzz::EndInput();
  return 0;
}
