#pragma once
// One character slot record of the character server (155 bytes, the bytes
// as received), read and written at fixed little-endian offsets. The login
// mode keeps the account's records; the character windows read them and fill
// the make record.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

struct CharacterInfo {
  static constexpr size_t kSize = 155;
  static constexpr size_t kNameOffset = 88;
  static constexpr size_t kMapOffset = 122;
  std::array<uint8_t, kSize> bytes{};

  int32_t CharId() const { return static_cast<int32_t>(plat::LoadLeU32(&bytes[0])); }
  int32_t I32(size_t offset) const { return static_cast<int32_t>(plat::LoadLeU32(&bytes[offset])); }
  int64_t I64(size_t offset) const { return static_cast<int64_t>(plat::LoadLeU64(&bytes[offset])); }
  int16_t I16(size_t offset) const { return static_cast<int16_t>(plat::LoadLeU16(&bytes[offset])); }
  uint16_t U16(size_t offset) const { return plat::LoadLeU16(&bytes[offset]); }
  int16_t Job() const { return I16(64); }
  std::string Name() const { return std::string(plat::FixedTextView(&bytes[kNameOffset], 24)); }
  uint8_t Slot() const { return bytes[118]; }
  std::string MapName() const { return std::string(plat::FixedTextView(&bytes[kMapOffset], 16)); }
  uint32_t DeleteTime() const { return plat::LoadLeU32(&bytes[138]); }
  void SetDeleteTime(uint32_t t) { plat::StoreLeU32(&bytes[138], t); }
  uint8_t Sex() const { return bytes[154]; }
  void SetU16(size_t offset, uint16_t v) { plat::StoreLeU16(&bytes[offset], v); }
  void SetU32(size_t offset, uint32_t v) { plat::StoreLeU32(&bytes[offset], v); }
  // Writes the name, cut to 23 bytes and zero-padded.
  void SetName(std::string_view name) { SetField(kNameOffset, 24, name); }
  // Writes the map file name, cut to 15 bytes and zero-padded.
  void SetMapName(std::string_view name) { SetField(kMapOffset, 16, name); }

 private:
  void SetField(size_t offset, size_t width, std::string_view text) {
    std::fill(bytes.begin() + offset, bytes.begin() + offset + width, 0);
    std::copy_n(text.begin(), std::min(text.size(), width - 1), bytes.begin() + offset);
  }
};
