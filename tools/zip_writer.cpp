#include "tools/zip_writer.h"

#include "platform/byte_writer.h"
#include "platform/compression.h"

namespace tools {

std::vector<uint8_t> WriteStoredZip(const std::vector<ZipEntry>& entries) {
  std::vector<uint8_t> out;
  std::vector<uint8_t> central;
  plat::ByteWriter w(out);
  plat::ByteWriter c(central);
  constexpr uint16_t kVersion = 20;
  constexpr uint16_t kDate = 0x21;  // 1980-01-01
  for (const ZipEntry& e : entries) {
    const uint32_t crc = plat::Crc32(e.data);
    const uint32_t size =
        e.declaredSize >= 0 ? static_cast<uint32_t>(e.declaredSize) : static_cast<uint32_t>(e.data.size());
    const uint32_t offset = static_cast<uint32_t>(out.size());
    const auto nameLength = static_cast<uint16_t>(e.name.size());
    // Local header: signature, version, flags, method (stored), time, date, crc, sizes, name and extra lengths.
    w.U32(0x04034b50);
    w.U16(kVersion);
    w.U16(0);
    w.U16(0);
    w.U16(0);
    w.U16(kDate);
    w.U32(crc);
    w.U32(size);
    w.U32(size);
    w.U16(nameLength);
    w.U16(0);
    w.Bytes(e.name.data(), e.name.size());
    w.Bytes(e.data.data(), e.data.size());
    // Central entry: the same and the comment length, disk, attributes and offset.
    c.U32(0x02014b50);
    c.U16(kVersion);
    c.U16(kVersion);
    c.U16(0);
    c.U16(0);
    c.U16(0);
    c.U16(kDate);
    c.U32(crc);
    c.U32(size);
    c.U32(size);
    c.U16(nameLength);
    c.U16(0);
    c.U16(0);
    c.U16(0);
    c.U16(0);
    c.U32(0);
    c.U32(offset);
    c.Bytes(e.name.data(), e.name.size());
  }
  const uint32_t centralOffset = static_cast<uint32_t>(out.size());
  const auto count = static_cast<uint16_t>(entries.size());
  w.Bytes(central.data(), central.size());
  w.U32(0x06054b50);
  w.U16(0);
  w.U16(0);
  w.U16(count);
  w.U16(count);
  w.U32(static_cast<uint32_t>(central.size()));
  w.U32(centralOffset);
  w.U16(0);
  return out;
}

}  // namespace tools
