#include "tools/zip_writer.h"

#include "platform/byte_writer.h"
#include "platform/compression.h"

namespace tools {

std::vector<uint8_t> WriteZipArchive(const std::vector<ZipEntry>& entries) {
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
    // A deflated entry holds the raw deflate stream: the zlib stream without
    // its 2-byte header and 4-byte check value.
    std::vector<uint8_t> packed;
    if (e.deflate) {
      plat::Compress(e.data, packed, 9);
      packed = std::vector<uint8_t>(packed.begin() + 2, packed.end() - 4);
    }
    const std::vector<uint8_t>& stored = e.deflate ? packed : e.data;
    const uint16_t method = e.deflate ? 8 : 0;
    const uint32_t storedSize = e.deflate ? static_cast<uint32_t>(packed.size()) : size;
    const uint32_t offset = static_cast<uint32_t>(out.size());
    const auto nameLength = static_cast<uint16_t>(e.name.size());
    // Local header: signature, version, flags, method, time, date, crc, sizes, name and extra lengths.
    w.U32(0x04034b50);
    w.U16(kVersion);
    w.U16(0);
    w.U16(method);
    w.U16(0);
    w.U16(kDate);
    w.U32(crc);
    w.U32(storedSize);
    w.U32(size);
    w.U16(nameLength);
    w.U16(0);
    w.Bytes(e.name.data(), e.name.size());
    w.Bytes(stored.data(), stored.size());
    // Central entry: the same and the comment length, disk, attributes and offset.
    c.U32(0x02014b50);
    c.U16(kVersion);
    c.U16(kVersion);
    c.U16(0);
    c.U16(method);
    c.U16(0);
    c.U16(kDate);
    c.U32(crc);
    c.U32(storedSize);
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
