#include "tools/eot_writer.h"

#include "platform/byte_writer.h"
#include "tools/data_writer.h"

namespace tools {

namespace {

constexpr uint32_t kEotVersion = 0x00020001;
constexpr uint16_t kEotMagic = 0x504C;

// A name record: uint16 byte size, then the text as UTF-16LE (ASCII only).
void PutName(plat::ByteWriter& w, const std::string& text) {
  w.U16(static_cast<uint16_t>(text.size() * 2));
  for (char c : text) w.U16(static_cast<uint8_t>(c));
}

}  // namespace

std::vector<uint8_t> WrapTtfAsEot(const std::vector<uint8_t>& ttf, const EotNames& names) {
  plat::ByteWriter w;
  w.U32(0);  // EOTSize, patched below
  w.U32(static_cast<uint32_t>(ttf.size()));
  w.U32(kEotVersion);
  w.U32(0);                              // flags: no subsetting, compression or XOR
  for (int i = 0; i < 10; ++i) w.U8(0);  // PANOSE
  w.U8(1);                               // default character set
  w.U8(0);                               // not italic
  w.U32(400);
  w.U16(0);  // fsType: installable embedding
  w.U16(kEotMagic);
  for (int i = 0; i < 6; ++i) w.U32(0);  // Unicode and code-page ranges
  w.U32(0);                              // checksum adjustment
  for (int i = 0; i < 4; ++i) w.U32(0);  // reserved
  w.U16(0);                              // padding
  PutName(w, names.family);
  w.U16(0);
  PutName(w, names.style);
  w.U16(0);
  PutName(w, names.version);
  w.U16(0);
  PutName(w, names.full.empty() ? names.family : names.full);
  w.U16(0);
  PutName(w, names.root);
  w.Bytes(ttf.data(), ttf.size());
  w.PatchU32(0, static_cast<uint32_t>(w.Size()));
  return w.Data();
}

}  // namespace tools
