#include "tools/hpak_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/byte_writer.h"
#include "platform/codepage.h"
#include "platform/compression.h"
#include "resource/hpak_cipher.h"
#include "resource/hpak_name_key.h"
#include "tools/data_writer.h"

namespace tools {

namespace {

std::vector<uint8_t> Deflate(std::span<const uint8_t> data) {
  std::vector<uint8_t> out;
  if (!plat::Compress(data, out, 9)) throw std::runtime_error("compress failed");
  return out;
}

uint8_t SwapNibbles(uint8_t b) { return static_cast<uint8_t>((b >> 4) | (b << 4)); }

uint8_t ExtensionFlag(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    std::string ext(name.substr(dot));
    for (char& c : ext) c = LowerAsciiLetter(c);
    if (ext == ".gnd" || ext == ".gat" || ext == ".act" || ext == ".str") return hpak::kFlagLeadingCipher;
  }
  return hpak::kFlagMixedCipher;
}

void PadToBlocks(std::vector<uint8_t>& bytes) {
  bytes.resize((bytes.size() + hpak::kBlockSize - 1) / hpak::kBlockSize * hpak::kBlockSize, 0);
}

}  // namespace

HPakFile& HPakWriter::Add(std::string_view name, std::span<const uint8_t> data, uint8_t flags) {
  HPakFile& file = m_files.emplace_back();
  file.name = std::string(name);
  file.data.assign(data.begin(), data.end());
  file.flags = flags;
  return file;
}

HPakFile& HPakWriter::Add(std::string_view name, std::string_view text, uint8_t flags) {
  return Add(name, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), flags);
}

void HPakWriter::EncodeMixed(std::vector<uint8_t>& bytes, int digits) {
  const uint32_t cycle = hpak::MixedCycle(digits);
  const size_t blocks = bytes.size() / hpak::kBlockSize;
  int copied = 0;
  for (size_t b = 0; b < blocks; ++b) {
    uint8_t* block = bytes.data() + b * hpak::kBlockSize;
    if (b < hpak::kLeadingBlocks || b % cycle == 0) {
      HPakCipher::TransformBlock(block, block);
    } else if (copied != hpak::kCopiedRun) {
      ++copied;
    } else {
      HPakCipher::UnrearrangeBlock(block, block);
      copied = 1;
    }
  }
}

void HPakWriter::EncodeLeading(std::vector<uint8_t>& bytes) {
  const size_t blocks = std::min<size_t>(bytes.size() / hpak::kBlockSize, hpak::kLeadingBlocks);
  for (size_t b = 0; b < blocks; ++b) {
    uint8_t* block = bytes.data() + b * hpak::kBlockSize;
    HPakCipher::TransformBlock(block, block);
  }
}

std::vector<uint8_t> HPakWriter::Build() const {
  const bool oldLayout = (m_version & hpak::kLayoutMask) == hpak::kLayoutOld;
  plat::ByteWriter out;
  out.Bytes(hpak::kMagic, hpak::kMagicSize);
  out.Bytes(std::vector<uint8_t>(14, 0).data(), 14);
  out.U32(0);  // table offset, patched below
  out.U32(m_countSeed);
  out.U32(static_cast<uint32_t>(m_files.size()) + m_countSeed + hpak::kCountBias);
  out.U32(m_version);

  struct Record {
    uint32_t packed, stored, real, offset;
    uint8_t flags;
  };
  std::vector<Record> records;
  for (const HPakFile& file : m_files) {
    uint8_t effective = oldLayout ? static_cast<uint8_t>(file.flags | ExtensionFlag(file.name)) : file.flags;
    std::vector<uint8_t> stored = (effective & hpak::kFlagCompressed) ? Deflate(file.data) : file.data;
    const uint32_t packed = static_cast<uint32_t>(stored.size());
    if (effective & (hpak::kFlagMixedCipher | hpak::kFlagLeadingCipher)) {
      PadToBlocks(stored);
      if (effective & hpak::kFlagMixedCipher)
        EncodeMixed(stored, hpak::DecimalDigits(packed));
      else
        EncodeLeading(stored);
    }
    Record r;
    r.offset = static_cast<uint32_t>(out.Size() - hpak::kHeaderSize);
    r.packed = packed;
    r.stored = static_cast<uint32_t>(stored.size());
    r.real = static_cast<uint32_t>(file.data.size());
    r.flags = file.flags;
    out.Bytes(stored.data(), stored.size());
    r.packed = file.recordPacked.value_or(r.packed);
    r.stored = file.recordStored.value_or(r.stored);
    r.real = file.recordReal.value_or(r.real);
    r.offset = file.recordOffset.value_or(r.offset);
    records.push_back(r);
  }

  out.PatchU32(hpak::kTableOffsetPos, static_cast<uint32_t>(out.Size() - hpak::kHeaderSize));
  if (!oldLayout) {
    plat::ByteWriter table;
    for (size_t i = 0; i < m_files.size(); ++i) {
      const Record& r = records[i];
      table.Text(m_files[i].name);
      table.U8(0);
      table.U32(r.packed);
      table.U32(r.stored);
      table.U32(r.real);
      table.U8(r.flags);
      table.U32(r.offset);
    }
    std::vector<uint8_t> packedTable = Deflate(table.Data());
    out.U32(static_cast<uint32_t>(packedTable.size()));
    out.U32(static_cast<uint32_t>(table.Size()));
    out.Bytes(packedTable.data(), packedTable.size());
    return std::move(out.Data());
  }

  for (size_t i = 0; i < m_files.size(); ++i) {
    const Record& r = records[i];
    std::vector<uint8_t> name(m_files[i].name.begin(), m_files[i].name.end());
    name.push_back(0);
    std::vector<uint8_t> field;
    if (m_version == hpak::kVersionOldSwappedNames) {
      field = name;
    } else {
      PadToBlocks(name);
      EncodeMixed(name, 1);
      field.assign(hpak::kOldNameLead, 0x5C);
      field.insert(field.end(), name.begin(), name.end());
      field.insert(field.end(), hpak::kOldNameTrail, 0xA3);
    }
    for (size_t k = 0; k < field.size(); ++k) {
      bool cipherPart = m_version == hpak::kVersionOldSwappedNames ||
                        (k >= hpak::kOldNameLead && k < field.size() - hpak::kOldNameTrail);
      if (cipherPart) field[k] = SwapNibbles(field[k]);
    }
    out.U32(static_cast<uint32_t>(field.size()));
    out.Bytes(field.data(), field.size());
    out.U32(r.packed + r.real + hpak::kOldPackedBias);
    out.U32(r.stored + hpak::kOldStoredBias);
    out.U32(r.real);
    out.U8(r.flags);
    out.U32(r.offset);
  }
  return std::move(out.Data());
}

bool HPakWriter::WriteFile(const std::string& hostPath) const {
  std::vector<uint8_t> bytes = Build();
  std::ofstream file(hostPath, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

bool PackFolder(const std::string& folder, const std::string& archivePath, const PackOptions& options) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  std::vector<fs::path> paths;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec)) paths.push_back(it->path());
  }
  if (ec) return false;
  std::sort(paths.begin(), paths.end());  // the same archive for the same folder

  HPakWriter writer(options.version);
  for (const fs::path& path : paths) {
    std::string relative = fs::relative(path, folder, ec).generic_string();
    if (ec) return false;
    std::replace(relative.begin(), relative.end(), '/', '\\');
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return false;
    writer.Add(options.prefix + plat::FromUtf8(relative, 949), data, options.flags);
  }
  return writer.WriteFile(archivePath);
}

}  // namespace tools
