#pragma once
// CHPak: one open resource archive. Opened once at start-up; afterwards its
// table is read-only, FindEntry may be called from any thread without a lock,
// and ReadEntry serialises on the archive's own lock (the source's view or
// buffer and the decode buffer are shared by every read of the archive).
// Lock order: the resource manager's lock may be held while an archive's lock
// is taken, never the other way round.

#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "resource/hpak_name_key.h"

class CMemFile;

struct HPakEntry {
  uint32_t storedSize = 0;  // bytes in the archive (whole blocks when enciphered)
  uint32_t packedSize = 0;  // compressed bytes inside the stored bytes
  uint32_t realSize = 0;    // bytes after decoding and decompression
  uint32_t offset = 0;      // from the end of the header
  uint8_t flags = 0;        // hpak::kFlag*
  CHPakNameKey key;
};

class CHPak {
 public:
  CHPak();
  virtual ~CHPak();
  CHPak(const CHPak&) = delete;
  CHPak& operator=(const CHPak&) = delete;

  // Reads the header and the table through source (not owned; it must outlive
  // the archive). On failure the archive is left empty, with no source.
  // Entries whose stored bytes or sizes cannot be right (past the end of the
  // file, packed larger than stored, a plain entry larger than its bytes, a
  // name of more than 251 characters) are left out of the table.
  bool Open(CMemFile* source);
  bool FindEntry(const CHPakNameKey& key, HPakEntry* out) const;
  // Writes exactly entry.realSize bytes to out. False, with out's contents
  // unspecified, when the entry cannot be read or does not decode to its
  // recorded size.
  bool ReadEntry(const HPakEntry& entry, uint8_t* out);

  uint32_t GetVersion() const { return m_version; }
  // Entries in key order.
  uint32_t GetEntryCount() const { return static_cast<uint32_t>(m_slots.size()); }
  bool GetEntry(uint32_t index, HPakEntry* out) const;

 private:
  // One entry as kept in memory: the table of a large archive holds a
  // hundred thousand of them, so the name lives in a shared pool instead of
  // a 252-byte key field.
  struct Slot {
    uint32_t hash;
    uint32_t nameOffset;  // into m_names, lowered and zero-terminated
    uint32_t storedSize;
    uint32_t packedSize;
    uint32_t realSize;
    uint32_t offset;
    uint8_t flags;
  };

  bool ReadNewTable();
  bool ReadOldTable();
  bool AcceptEntry(const HPakEntry& entry) const;
  // Keeps a parsed record unless its name or values cannot be right.
  void AddEntry(std::string_view name, const HPakEntry& fields);
  void FinishTable();
  void CopyOut(const Slot& slot, HPakEntry* out) const;
  void Reset();

  uint32_t m_version = 0;
  uint32_t m_entryCount = 0;  // as the header states it
  uint32_t m_tablePos = 0;
  uint32_t m_tableSize = 0;
  std::vector<Slot> m_slots;  // sorted by key after Open
  std::vector<char> m_names;
  std::vector<uint8_t> m_decodeBuffer;
  CMemFile* m_source = nullptr;
  std::recursive_mutex m_lock;
};
