// Header, allocation tables and sector chains of a compound document.

#include "tables/xls/compound_document.h"

#include <algorithm>
#include <cstring>

#include "tables/xls/byte_order.h"

namespace {

constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr uint32_t kEntriesPerTableSector = 128;
constexpr uint32_t kHeaderSlots = 109;
constexpr uint32_t kSlotEntries = kHeaderSlots * kEntriesPerTableSector;  // 13,952
constexpr uint32_t kSmallSector = 64;

// Members of a sorted list below v, and not above v.
uint32_t Below(const std::vector<uint32_t>& sorted, uint32_t v) {
  return static_cast<uint32_t>(std::lower_bound(sorted.begin(), sorted.end(), v) - sorted.begin());
}
uint32_t UpTo(const std::vector<uint32_t>& sorted, uint32_t v) {
  return static_cast<uint32_t>(std::upper_bound(sorted.begin(), sorted.end(), v) - sorted.begin());
}
bool IsSectorNumber(uint32_t v) { return v < TableSector; }

size_t TrailingFree(const std::vector<uint32_t>& table) {
  size_t n = 0;
  while (n < table.size() && table[table.size() - 1 - n] == FreeSector) ++n;
  return n;
}

}  // namespace

// Keeps a local sector number in step while the operation it belongs to
// inserts or cuts out sectors of its own size: a small-sector number moves
// only when small sectors are cut out, never when big ones are.
struct LiveSector {
  LiveSector(CompoundDocument& doc, uint32_t* value, bool big) : m_doc(doc) {
    m_doc.m_liveSectors.push_back({value, big});
  }
  ~LiveSector() { m_doc.m_liveSectors.pop_back(); }
  LiveSector(const LiveSector&) = delete;
  LiveSector& operator=(const LiveSector&) = delete;

 private:
  CompoundDocument& m_doc;
};

StorageHeader::StorageHeader() {
  std::memcpy(signature, kSignature, 8);
  std::memset(classId, 0, sizeof classId);
  minorVersion = 0x003B;
  majorVersion = 3;
  byteOrder = 0xFFFE;
  sectorShift = 9;
  smallSectorShift = 6;
  reserved1 = 0;
  reserved2 = 0;
  tableSectorCount = 1;
  firstDirectorySector = 1;
  transactionSignature = 0;
  smallStreamCutoff = kSmallStreamLimit;
  firstSmallTableSector = EndOfChain;
  smallTableSectorCount = 0;
  firstExtensionSector = EndOfChain;
  extensionSectorCount = 0;
  tableSectorSlots[0] = 0;
  for (uint32_t i = 1; i < kHeaderSlots; ++i) tableSectorSlots[i] = FreeSector;
  UpdateSizes();
}

void StorageHeader::Read(const uint8_t* b) {
  std::memcpy(signature, b, 8);
  std::memcpy(classId, b + 8, 16);
  minorVersion = plat::LoadLeU16(b + 24);
  majorVersion = plat::LoadLeU16(b + 26);
  byteOrder = plat::LoadLeU16(b + 28);
  sectorShift = static_cast<int16_t>(plat::LoadLeU16(b + 30));
  smallSectorShift = plat::LoadLeU32(b + 32);
  reserved1 = plat::LoadLeU32(b + 36);
  reserved2 = plat::LoadLeU32(b + 40);
  tableSectorCount = plat::LoadLeU32(b + 44);
  firstDirectorySector = plat::LoadLeU32(b + 48);
  transactionSignature = plat::LoadLeU32(b + 52);
  smallStreamCutoff = plat::LoadLeU32(b + 56);
  firstSmallTableSector = plat::LoadLeU32(b + 60);
  smallTableSectorCount = plat::LoadLeU32(b + 64);
  firstExtensionSector = plat::LoadLeU32(b + 68);
  extensionSectorCount = plat::LoadLeU32(b + 72);
  for (uint32_t i = 0; i < kHeaderSlots; ++i) tableSectorSlots[i] = plat::LoadLeU32(b + 76 + 4 * i);
  UpdateSizes();
}

void StorageHeader::Write(uint8_t* b) const {
  std::memcpy(b, signature, 8);
  std::memcpy(b + 8, classId, 16);
  plat::StoreLeU16(b + 24, minorVersion);
  plat::StoreLeU16(b + 26, majorVersion);
  plat::StoreLeU16(b + 28, byteOrder);
  plat::StoreLeU16(b + 30, static_cast<uint16_t>(sectorShift));
  plat::StoreLeU32(b + 32, smallSectorShift);
  plat::StoreLeU32(b + 36, reserved1);
  plat::StoreLeU32(b + 40, reserved2);
  plat::StoreLeU32(b + 44, tableSectorCount);
  plat::StoreLeU32(b + 48, firstDirectorySector);
  plat::StoreLeU32(b + 52, transactionSignature);
  plat::StoreLeU32(b + 56, smallStreamCutoff);
  plat::StoreLeU32(b + 60, firstSmallTableSector);
  plat::StoreLeU32(b + 64, smallTableSectorCount);
  plat::StoreLeU32(b + 68, firstExtensionSector);
  plat::StoreLeU32(b + 72, extensionSectorCount);
  for (uint32_t i = 0; i < kHeaderSlots; ++i) plat::StoreLeU32(b + 76 + 4 * i, tableSectorSlots[i]);
}

void StorageHeader::UpdateSizes() {
  // Shifts outside 0..31 give 0; LoadHeader refuses every size but 512 and 64.
  sectorSize = (sectorShift >= 0 && sectorShift < 32) ? (1u << sectorShift) : 0;
  smallSectorSize = smallSectorShift < 32 ? (1u << smallSectorShift) : 0;
}

bool CompoundDocument::LoadHeader() {
  sectorBuffer.assign(512, 0);
  if (!file.ReadBlock(0, sectorBuffer.data())) return false;
  header.Read(sectorBuffer.data());
  if (std::memcmp(header.signature, kSignature, 8) != 0) return false;
  // Only the 512-byte form is supported: the tables and the directory are
  // laid out for it throughout.
  if (header.sectorSize != 512 || header.smallSectorSize != kSmallSector) return false;
  file.SetBlockSize(header.sectorSize);
  return HeaderFitsFile();
}

// Every table sector the header names must lie inside the file, so that the
// tables can never be larger than the file they describe.
bool CompoundDocument::HeaderFitsFile() const {
  if (file.blockCount < 1) return false;
  const uint64_t sectors = file.blockCount - 1;
  if (header.tableSectorCount < 1 || header.tableSectorCount > kHeaderSlots) return false;
  for (uint32_t k = 0; k < header.tableSectorCount; ++k)
    if (header.tableSectorSlots[k] >= sectors) return false;
  if (header.extensionSectorCount > 0) {
    if (header.tableSectorCount != kHeaderSlots) return false;
    if (uint64_t{header.firstExtensionSector} + header.extensionSectorCount > sectors) return false;
  }
  if (header.smallTableSectorCount > 0 &&
      uint64_t{header.firstSmallTableSector} + header.smallTableSectorCount > sectors)
    return false;
  return header.firstDirectorySector < sectors;
}

void CompoundDocument::LoadTables() {
  auto load = [this](std::vector<uint32_t>& table, uint64_t firstEntry, uint32_t sector) {
    table.resize(std::max<size_t>(table.size(), firstEntry + kEntriesPerTableSector), FreeSector);
    // A block that cannot be read leaves its entries free.
    if (uint64_t{sector} + 1 >= file.blockCount || !file.ReadBlock(sector + 1, sectorBuffer.data())) return;
    for (uint32_t i = 0; i < kEntriesPerTableSector; ++i)
      table[firstEntry + i] = plat::LoadLeU32(sectorBuffer.data() + 4 * i);
  };
  allocationTable.clear();
  smallAllocationTable.clear();
  for (uint32_t k = 0; k < header.tableSectorCount; ++k)
    load(allocationTable, uint64_t{k} * kEntriesPerTableSector, header.tableSectorSlots[k]);
  for (uint32_t j = 0; j < header.extensionSectorCount; ++j)
    load(allocationTable, kSlotEntries + uint64_t{j} * kEntriesPerTableSector, header.firstExtensionSector + j);
  for (uint32_t j = 0; j < header.smallTableSectorCount; ++j)
    load(smallAllocationTable, uint64_t{j} * kEntriesPerTableSector, header.firstSmallTableSector + j);
}

bool CompoundDocument::SaveHeader() {
  sectorBuffer.assign(header.sectorSize, 0);
  header.Write(sectorBuffer.data());
  return file.WriteBlock(0, sectorBuffer.data());
}

void CompoundDocument::SaveTables() {
  auto save = [this](const std::vector<uint32_t>& table, uint64_t firstEntry, uint32_t sector) {
    std::fill(sectorBuffer.begin(), sectorBuffer.end(), uint8_t{0xFF});
    for (uint32_t i = 0; i < kEntriesPerTableSector && firstEntry + i < table.size(); ++i)
      plat::StoreLeU32(sectorBuffer.data() + 4 * i, table[firstEntry + i]);
    file.WriteBlock(sector + 1, sectorBuffer.data());
  };
  sectorBuffer.assign(header.sectorSize, 0);
  for (uint32_t k = 0; k < header.tableSectorCount && k < kHeaderSlots; ++k)
    save(allocationTable, uint64_t{k} * kEntriesPerTableSector, header.tableSectorSlots[k]);
  for (uint32_t j = 0; j < header.extensionSectorCount; ++j)
    save(allocationTable, kSlotEntries + uint64_t{j} * kEntriesPerTableSector, header.firstExtensionSector + j);
  for (uint32_t j = 0; j < header.smallTableSectorCount; ++j)
    save(smallAllocationTable, uint64_t{j} * kEntriesPerTableSector, header.firstSmallTableSector + j);
}

bool CompoundDocument::GetChain(uint32_t start, std::vector<uint32_t>& chain, bool big) {
  const std::vector<uint32_t>& table = big ? allocationTable : smallAllocationTable;
  chain.clear();
  uint32_t current = start;
  while (current != EndOfChain) {
    // A chain longer than the table has come back on itself.
    if (current >= table.size() || chain.size() >= table.size()) {
      chain.clear();
      return false;
    }
    chain.push_back(current);
    current = table[current];
  }
  return true;
}

bool CompoundDocument::ReadContainer(std::vector<uint8_t>& container) {
  container.clear();
  if (entries.empty()) return false;
  const DirectoryEntry& rootEntry = *entries[0];
  if (!ReadChain(rootEntry.startSector, container, true)) return false;
  if (rootEntry.size > container.size()) return false;
  container.resize(rootEntry.size);
  return true;
}

bool CompoundDocument::ReadChain(uint32_t start, std::vector<uint8_t>& data, bool big) {
  data.clear();
  std::vector<uint32_t> chain;
  if (!GetChain(start, chain, big)) return false;
  if (big) {
    const uint32_t ss = header.sectorSize;
    data.resize(chain.size() * ss);
    for (size_t i = 0; i < chain.size(); ++i)
      if (!file.ReadBlock(chain[i] + 1, data.data() + i * ss)) return false;
    return true;
  }
  if (chain.empty()) return true;
  std::vector<uint8_t> container;
  if (!ReadContainer(container)) return false;
  data.resize(chain.size() * kSmallSector);
  for (size_t i = 0; i < chain.size(); ++i) {
    const uint64_t at = uint64_t{chain[i]} * kSmallSector;
    if (at + kSmallSector > container.size()) return false;
    std::memcpy(data.data() + i * kSmallSector, container.data() + at, kSmallSector);
  }
  return true;
}

uint32_t CompoundDocument::AllocateSector(bool big) {
  std::vector<uint32_t>& table = big ? allocationTable : smallAllocationTable;
  auto it = std::find(table.begin(), table.end(), FreeSector);
  if (it == table.end()) {
    GrowTable(big);
    it = std::find(table.begin(), table.end(), FreeSector);
  }
  *it = EndOfChain;
  return static_cast<uint32_t>(it - table.begin());
}

void CompoundDocument::GrowTable(bool big) {
  sectorBuffer.assign(header.sectorSize, 0xFF);
  if (big) {
    uint32_t k = 0;
    while (k < kHeaderSlots && header.tableSectorSlots[k] != FreeSector) ++k;
    const auto tableEnd = static_cast<uint32_t>(allocationTable.size());
    uint32_t n = tableEnd;
    if (k == kHeaderSlots && header.extensionSectorCount > 0)
      n = std::min(header.firstExtensionSector + header.extensionSectorCount, tableEnd);
    file.InsertBlock(n + 1, sectorBuffer.data());
    RenumberAfterInsertion({n});
    if (k < kHeaderSlots) {
      header.tableSectorSlots[k] = n;
      header.tableSectorCount = k + 1;
    } else if (header.extensionSectorCount > 0) {
      ++header.extensionSectorCount;
    } else {
      header.firstExtensionSector = n;
      header.extensionSectorCount = 1;
    }
    allocationTable.insert(allocationTable.begin() + n, TableSector);
    allocationTable.insert(allocationTable.end(), kEntriesPerTableSector - 1, FreeSector);
    return;
  }
  if (header.smallTableSectorCount > 0) {
    // The new small-table sector joins the run, which may lie inside the file:
    // its allocation entry is inserted, so the table needs a free entry to
    // give up at its end.
    if (TrailingFree(allocationTable) == 0) GrowTable(true);
    const auto tableEnd = static_cast<uint32_t>(allocationTable.size());
    const uint32_t n = std::min(header.firstSmallTableSector + header.smallTableSectorCount, tableEnd);
    sectorBuffer.assign(header.sectorSize, 0xFF);
    file.InsertBlock(n + 1, sectorBuffer.data());
    RenumberAfterInsertion({n});
    allocationTable.insert(allocationTable.begin() + n, EndOfChain);
    allocationTable.pop_back();
  } else {
    const uint32_t n = AllocateSector(true);
    sectorBuffer.assign(header.sectorSize, 0xFF);
    file.InsertBlock(n + 1, sectorBuffer.data());
    RenumberAfterInsertion({n});
    header.firstSmallTableSector = n;
  }
  ++header.smallTableSectorCount;
  smallAllocationTable.insert(smallAllocationTable.end(), kEntriesPerTableSector, FreeSector);
}

void CompoundDocument::AdjustLiveSectors(const std::vector<uint32_t>& sorted, bool inserted, bool big) {
  for (const LiveSectorRef& live : m_liveSectors) {
    if (live.big != big || !IsSectorNumber(*live.value)) continue;
    if (inserted)
      *live.value += UpTo(sorted, *live.value);
    else
      *live.value -= Below(sorted, *live.value);
  }
}

void CompoundDocument::RenumberAfterRemoval(const std::vector<uint32_t>& removedIn) {
  std::vector<uint32_t> removed = removedIn;
  std::sort(removed.begin(), removed.end());
  removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
  auto lower = [&](uint32_t& v) {
    if (IsSectorNumber(v)) v -= Below(removed, v);
  };
  for (uint32_t s = 0; s < kHeaderSlots && header.tableSectorSlots[s] != FreeSector; ++s)
    lower(header.tableSectorSlots[s]);
  if (header.extensionSectorCount > 0) lower(header.firstExtensionSector);
  if (header.smallTableSectorCount > 0) lower(header.firstSmallTableSector);
  // Chains step over the removed sectors.
  for (uint32_t& e : allocationTable) {
    for (size_t guard = 0;
         guard <= removed.size() && e < allocationTable.size() && std::binary_search(removed.begin(), removed.end(), e);
         ++guard)
      e = allocationTable[e];
  }
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
    if (*it >= allocationTable.size()) continue;
    allocationTable.erase(allocationTable.begin() + *it);
    allocationTable.push_back(FreeSector);
  }
  for (uint32_t& e : allocationTable) lower(e);
  lower(header.firstDirectorySector);
  for (size_t i = 0; i < entries.size(); ++i)
    if (i == 0 || entries[i]->size >= kSmallStreamLimit) lower(entries[i]->startSector);
  AdjustLiveSectors(removed, false, true);
}

void CompoundDocument::RenumberAfterInsertion(const std::vector<uint32_t>& insertedIn) {
  std::vector<uint32_t> inserted = insertedIn;
  std::sort(inserted.begin(), inserted.end());
  auto raise = [&](uint32_t& v) {
    if (IsSectorNumber(v)) v += UpTo(inserted, v);
  };
  for (uint32_t s = 0; s < kHeaderSlots && header.tableSectorSlots[s] != FreeSector; ++s)
    raise(header.tableSectorSlots[s]);
  if (header.extensionSectorCount > 0) raise(header.firstExtensionSector);
  if (header.smallTableSectorCount > 0) raise(header.firstSmallTableSector);
  for (uint32_t& e : allocationTable) raise(e);
  raise(header.firstDirectorySector);
  for (size_t i = 0; i < entries.size(); ++i)
    if (i == 0 || entries[i]->size >= kSmallStreamLimit) raise(entries[i]->startSector);
  AdjustLiveSectors(inserted, true, true);
}

void CompoundDocument::RemoveSectors(std::vector<uint32_t> sectors, bool big) {
  std::vector<uint32_t>& table = big ? allocationTable : smallAllocationTable;
  std::sort(sectors.begin(), sectors.end());
  sectors.erase(std::unique(sectors.begin(), sectors.end()), sectors.end());
  sectors.erase(std::remove_if(sectors.begin(), sectors.end(), [&](uint32_t s) { return s >= table.size(); }),
                sectors.end());
  if (sectors.empty()) return;
  std::vector<uint32_t> released;
  if (big) {
    RenumberAfterRemoval(sectors);
    std::vector<uint32_t> blocks;
    for (uint32_t s : sectors)
      if (s + 1 < file.blockCount) blocks.push_back(s + 1);
    file.DeleteBlocks(blocks);
    while (TrailingFree(allocationTable) >= kEntriesPerTableSector &&
           header.tableSectorCount + header.extensionSectorCount > 1) {
      allocationTable.resize(allocationTable.size() - kEntriesPerTableSector);
      if (header.extensionSectorCount > 0) {
        --header.extensionSectorCount;
        released.push_back(header.firstExtensionSector + header.extensionSectorCount);
        if (header.extensionSectorCount == 0) header.firstExtensionSector = EndOfChain;
      } else {
        const uint32_t last = header.tableSectorCount - 1;
        released.push_back(header.tableSectorSlots[last]);
        header.tableSectorSlots[last] = FreeSector;
        header.tableSectorCount = last;
      }
    }
  } else {
    std::vector<uint8_t> container;
    if (!ReadContainer(container)) return;
    DirectoryEntry& rootEntry = *entries[0];
    std::vector<uint8_t> copy;
    copy.reserve(container.size());
    for (uint64_t k = 0; (k + 1) * kSmallSector <= container.size(); ++k)
      if (!std::binary_search(sectors.begin(), sectors.end(), static_cast<uint32_t>(k)))
        copy.insert(copy.end(), container.begin() + k * kSmallSector, container.begin() + (k + 1) * kSmallSector);
    rootEntry.startSector = WriteChain(copy.data(), static_cast<uint32_t>(copy.size()), rootEntry.startSector, true);
    rootEntry.size = static_cast<uint32_t>(copy.size());
    for (uint32_t& e : table) {
      for (size_t guard = 0;
           guard <= sectors.size() && e < table.size() && std::binary_search(sectors.begin(), sectors.end(), e);
           ++guard)
        e = table[e];
    }
    for (auto it = sectors.rbegin(); it != sectors.rend(); ++it) {
      table.erase(table.begin() + *it);
      table.push_back(FreeSector);
    }
    for (uint32_t& e : table)
      if (IsSectorNumber(e)) e -= Below(sectors, e);
    // The other small streams above the removed sectors move down with them.
    for (size_t i = 1; i < entries.size(); ++i)
      if (entries[i]->size < kSmallStreamLimit && IsSectorNumber(entries[i]->startSector))
        entries[i]->startSector -= Below(sectors, entries[i]->startSector);
    AdjustLiveSectors(sectors, false, false);
    while (TrailingFree(table) >= kEntriesPerTableSector && header.smallTableSectorCount > 0) {
      table.resize(table.size() - kEntriesPerTableSector);
      --header.smallTableSectorCount;
      released.push_back(header.firstSmallTableSector + header.smallTableSectorCount);
      if (header.smallTableSectorCount == 0) header.firstSmallTableSector = EndOfChain;
    }
  }
  if (!released.empty()) RemoveSectors(released, true);
}

uint32_t CompoundDocument::WriteChain(const uint8_t* data, uint32_t size, uint32_t start, bool big) {
  if (size == 0 && start == EndOfChain) return EndOfChain;
  LiveSector liveStart(*this, &start, big);
  const uint64_t unit = big ? header.sectorSize : kSmallSector;
  std::vector<uint32_t>& table = big ? allocationTable : smallAllocationTable;

  if (!big) {
    if (entries.empty()) return EndOfChain;
    DirectoryEntry& rootEntry = *entries[0];
    if (size > 0 && rootEntry.startSector == EndOfChain) {
      const uint32_t t = AllocateSector(true);
      sectorBuffer.assign(header.sectorSize, 0);
      file.InsertBlock(t + 1, sectorBuffer.data());
      RenumberAfterInsertion({t});
      rootEntry.startSector = t;
      rootEntry.size = header.sectorSize;
    }
  }

  std::vector<uint32_t> chain;
  // A broken chain from a file is left where it is rather than followed.
  if (!GetChain(start, chain, big)) start = EndOfChain;
  const uint64_t needed = (uint64_t{size} + unit - 1) / unit;
  const uint64_t whole = size / unit;
  const uint64_t rest = size % unit;
  if (chain.size() > needed) {
    if (needed > 0)
      table[chain[needed - 1]] = EndOfChain;
    else
      start = EndOfChain;
    RemoveSectors(std::vector<uint32_t>(chain.begin() + needed, chain.end()), big);
    GetChain(start, chain, big);
  }

  uint32_t last = chain.empty() ? EndOfChain : chain.back();
  LiveSector liveLast(*this, &last, big);
  auto link = [&](uint32_t n) {
    if (start == EndOfChain)
      start = n;
    else if (last < table.size())
      table[last] = n;
    last = n;
  };

  if (big) {
    const uint32_t ss = header.sectorSize;
    size_t i = 0;
    for (; i < chain.size() && i < whole; ++i) file.WriteBlock(chain[i] + 1, data + i * ss);
    uint32_t restSector = i < chain.size() ? chain[i] : EndOfChain;
    LiveSector liveRest(*this, &restSector, true);
    for (; i < whole; ++i) {
      const uint32_t n = AllocateSector(true);
      link(n);
      file.WriteBlock(n + 1, data + i * ss);
    }
    if (rest > 0) {
      if (restSector == EndOfChain) {
        restSector = AllocateSector(true);
        link(restSector);
      }
      sectorBuffer.assign(ss, 0);
      std::memcpy(sectorBuffer.data(), data + whole * ss, rest);
      file.WriteBlock(restSector + 1, sectorBuffer.data());
    }
    return start;
  }

  DirectoryEntry& rootEntry = *entries[0];
  std::vector<uint8_t> container;
  ReadContainer(container);
  if (chain.size() < needed) {
    for (uint64_t j = chain.size(); j < needed; ++j) link(AllocateSector(false));
    // The container holds every small sector in use, and nothing more.
    const auto used = std::find(table.begin(), table.end(), FreeSector) - table.begin();
    container.resize(static_cast<size_t>(used) * kSmallSector, 0);
  }
  GetChain(start, chain, false);
  // The chain is as long as the data needs; the bound keeps the copy inside
  // the data whatever the chain says.
  for (size_t j = 0; j < chain.size() && j < needed; ++j) {
    const uint64_t at = uint64_t{chain[j]} * kSmallSector;
    const uint64_t from = j * kSmallSector;
    const uint64_t length = std::min<uint64_t>(kSmallSector, size - from);
    if (at + kSmallSector > container.size()) container.resize(at + kSmallSector, 0);
    std::memcpy(container.data() + at, data + from, length);
  }
  rootEntry.size = static_cast<uint32_t>(container.size());
  rootEntry.startSector =
      WriteChain(container.data(), static_cast<uint32_t>(container.size()), rootEntry.startSector, true);
  return start;
}

uint32_t CompoundDocument::SetTableEntry(uint32_t index, uint32_t value, bool big) {
  std::vector<uint32_t>& table = big ? allocationTable : smallAllocationTable;
  if (index < table.size()) table[index] = value;
  return index;
}

uint64_t CompoundDocument::ChainBytes(uint32_t start, bool big) {
  std::vector<uint32_t> chain;
  GetChain(start, chain, big);
  return chain.size() * uint64_t{big ? header.sectorSize : kSmallSector};
}
