#include "tables/xls/sector_file.h"

#include <algorithm>

#include "platform/paths.h"
#include "tables/xls/text_convert.h"

SectorFile::~SectorFile() { Close(); }

bool SectorFile::Open(std::u16string_view name, int mode) { return Open(YExcel::WideToNarrow(name), mode); }
bool SectorFile::Create(std::u16string_view name) { return Create(YExcel::WideToNarrow(name)); }

bool SectorFile::Open(std::string_view name, int mode) {
  if ((mode & (kRead | kWrite)) == 0) return false;
  if (m_stream.IsOpen()) m_stream.Close();
  // Only existing files open: a read/write open of the host file would create one.
  if (!plat::IsRegularFile(name)) return false;
  const auto hostMode = (mode & kWrite) ? plat::HostFile::Mode::ReadWrite : plat::HostFile::Mode::Read;
  if (!m_stream.Open(name, hostMode)) return false;
  fileName.assign(name);
  openMode = mode;
  const int64_t size = m_stream.Size();
  fileSize = size > 0 ? static_cast<uint64_t>(size) : 0;
  SetBlockSize(blockSize);
  return true;
}

bool SectorFile::Create(std::string_view name) {
  if (m_stream.IsOpen()) m_stream.Close();
  plat::HostFile file;
  if (!file.Open(name, plat::HostFile::Mode::Write)) return false;
  file.Close();
  return Open(name, kRead | kWrite);
}

bool SectorFile::Close() {
  m_stream.Close();
  fileName.clear();
  fileSize = 0;
  blockCount = 0;
  blockSize = 512;
  return !m_stream.IsOpen();
}

uint32_t SectorFile::SetBlockSize(uint32_t size) {
  if (size == 0) return 0;
  blockSize = size;
  const uint64_t count = fileSize / size + (fileSize % size != 0 ? 1 : 0);
  blockCount = static_cast<uint32_t>(std::min<uint64_t>(count, UINT32_MAX));
  return static_cast<uint32_t>(std::min<uint64_t>(fileSize / size, UINT32_MAX));
}

bool SectorFile::ReadBlock(uint32_t index, uint8_t* buffer) {
  if (!(openMode & kRead) || !m_stream.IsOpen() || index >= blockCount) return false;
  if (!m_stream.Seek(static_cast<int64_t>(index) * blockSize, 0)) return false;
  const int64_t got = m_stream.Read(buffer, blockSize);
  if (got < 0) return false;
  // The last block of a file whose length is not a whole number of blocks.
  if (static_cast<uint64_t>(got) < blockSize) std::fill(buffer + got, buffer + blockSize, uint8_t{0});
  return static_cast<uint64_t>(got) == blockSize;
}

bool SectorFile::WriteBlock(uint32_t index, const uint8_t* data) {
  if (!(openMode & kWrite) || !m_stream.IsOpen() || index > blockCount ||
      !m_stream.Seek(static_cast<int64_t>(index) * blockSize, 0) || !m_stream.Write(data, blockSize)) {
    writeFailed = true;
    return false;
  }
  if (index >= blockCount) {
    blockCount = index + 1;
    fileSize = std::max<uint64_t>(fileSize, static_cast<uint64_t>(blockCount) * blockSize);
  }
  return true;
}

bool SectorFile::InsertBlock(uint32_t index, const uint8_t* data) {
  if (!(openMode & kWrite)) return false;
  if (index >= blockCount) return WriteBlock(index, data);
  const uint32_t oldCount = blockCount;
  if (!WriteBlock(oldCount, data)) return false;
  return MoveBlock(oldCount, index);
}

bool SectorFile::MoveBlock(uint32_t from, uint32_t to) {
  if (!(openMode & kWrite) || from >= blockCount || to >= blockCount) return false;
  if (from == to) return true;
  // One read of the blocks in between and one write instead of pairwise swaps.
  const uint32_t low = std::min(from, to);
  const uint32_t high = std::max(from, to);
  std::vector<uint8_t> run(static_cast<size_t>(high - low + 1) * blockSize);
  for (uint32_t i = low; i <= high; ++i)
    if (!ReadBlock(i, run.data() + static_cast<size_t>(i - low) * blockSize)) return false;
  if (from > to)
    std::rotate(run.begin(), run.end() - blockSize, run.end());
  else
    std::rotate(run.begin(), run.begin() + blockSize, run.end());
  for (uint32_t i = low; i <= high; ++i)
    if (!WriteBlock(i, run.data() + static_cast<size_t>(i - low) * blockSize)) return false;
  return true;
}

bool SectorFile::SwapBlocks(uint32_t a, uint32_t b) {
  if (!(openMode & kWrite) || a >= blockCount || b >= blockCount) return false;
  if (a == b) return true;
  std::vector<uint8_t> first(blockSize), second(blockSize);
  if (!ReadBlock(a, first.data()) || !ReadBlock(b, second.data())) return false;
  return WriteBlock(a, second.data()) && WriteBlock(b, first.data());
}

bool SectorFile::DeleteBlocks(const std::vector<uint32_t>& blocks) {
  if (!(openMode & kWrite) || !m_stream.IsOpen()) return false;
  std::vector<bool> drop(blockCount, false);
  uint32_t dropped = 0;
  for (uint32_t b : blocks) {
    if (b >= blockCount) return false;
    if (!drop[b]) ++dropped;
    drop[b] = true;
  }
  std::vector<uint8_t> kept;
  kept.reserve(static_cast<size_t>(blockCount - dropped) * blockSize);
  std::vector<uint8_t> block(blockSize);
  for (uint32_t i = 0; i < blockCount; ++i) {
    if (drop[i]) continue;
    if (!ReadBlock(i, block.data())) std::fill(block.begin(), block.end(), uint8_t{0});
    kept.insert(kept.end(), block.begin(), block.end());
  }
  const std::string name = fileName;
  const int mode = openMode;
  m_stream.Close();
  plat::HostFile out;
  bool ok = out.Open(name, plat::HostFile::Mode::Write) && out.Write(kept.data(), kept.size());
  out.Close();
  const auto hostMode = (mode & kWrite) ? plat::HostFile::Mode::ReadWrite : plat::HostFile::Mode::Read;
  ok = m_stream.Open(name, hostMode) && ok;
  blockCount -= dropped;
  fileSize = kept.size();
  if (!ok) writeFailed = true;
  return ok;
}

bool SectorFile::DeleteBlock(uint32_t index) {
  if (index >= blockCount) return false;
  return DeleteBlocks({index});
}
