#include "resource/hpak.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "hpak_fixture.h"
#include "platform/byte_writer.h"
#include "platform/compression.h"
#include "resource/hpak_cipher.h"
#include "resource/hpak_format.h"
#include "resource/hpak_name_key.h"
#include "tools/data_writer.h"
#include "tools/hpak_writer.h"

using resourcetest::Bytes;
using resourcetest::GetU32;
using resourcetest::PatchU32;
using resourcetest::VectorSource;

namespace {

std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = static_cast<uint8_t>(rng());
  return v;
}

std::vector<uint8_t> TextBytes(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>("the quick brown fox "[i % 20]);
  return v;
}

// An archive and its source kept together.
struct OpenArchive {
  std::unique_ptr<VectorSource> source;
  CHPak pak;
  bool ok = false;
  explicit OpenArchive(std::vector<uint8_t> bytes) : source(std::make_unique<VectorSource>(std::move(bytes))) {
    ok = pak.Open(source.get());
  }
  // The entry's bytes, read into a buffer of exactly its size; nullopt when
  // it is missing or refused.
  std::optional<std::vector<uint8_t>> Read(const std::string& name) {
    HPakEntry entry;
    if (!pak.FindEntry(CHPakNameKey(name), &entry)) return std::nullopt;
    auto buffer = std::make_unique<uint8_t[]>(entry.realSize + 1);
    if (!pak.ReadEntry(entry, buffer.get())) return std::nullopt;
    return std::vector<uint8_t>(buffer.get(), buffer.get() + entry.realSize);
  }
};

const uint32_t kVersions[] = {0x0200, 0x02AB, 0x0100, 0x0101, 0x0103};

}  // namespace

TEST(HPakNameKey, LowersAsciiLettersOnlyAndHashesSignedBytes) {
  EXPECT_EQ(CHPakNameKey("").hash, 5381u);
  EXPECT_EQ(CHPakNameKey("DATA\\Sprite\\A.SPR"), CHPakNameKey("data\\sprite\\a.spr"));
  EXPECT_STREQ(CHPakNameKey("DATA\\Sprite\\A.SPR").name, "data\\sprite\\a.spr");
  EXPECT_EQ(CHPakNameKey("a").hash, 5381u * 33 + 'a');
  EXPECT_EQ(CHPakNameKey("\xFF").hash, 5381u * 33 - 1);  // 0xFF counts as -1
  // Bytes of 0x80 and above match only themselves.
  EXPECT_FALSE(CHPakNameKey("\xC0") == CHPakNameKey("\xE0"));
  EXPECT_EQ(CHPakNameKey(std::string("ab\0cd", 5)), CHPakNameKey("AB"));
  // Too long for a key: it matches no stored name, also not its own first 251 characters.
  std::string longName(300, 'x');
  EXPECT_FALSE(CHPakNameKey(longName) == CHPakNameKey(longName.substr(0, 251)));
}

TEST(HPakNameKey, OrdersByHashThenByUnsignedBytes) {
  CHPakNameKey a, b;
  a.hash = 1;
  b.hash = 2;
  std::strcpy(a.name, "z");
  std::strcpy(b.name, "a");
  EXPECT_TRUE(a < b);
  b.hash = 1;
  EXPECT_TRUE(b < a);
  std::strcpy(a.name, "\x80");
  EXPECT_TRUE(b < a);  // 0x80 sorts after ASCII
}

TEST(HPak, EveryLayoutAndEntryKindRoundTrips) {
  const std::vector<std::vector<uint8_t>> contents = {
      {}, Bytes("x"), Bytes("seven.."), Bytes("eight..."), RandomBytes(100, 5), TextBytes(5000), RandomBytes(4099, 6)};
  for (uint32_t version : kVersions) {
    for (uint8_t flags : {0, 1, 2, 3, 4, 5, 6, 7}) {
      tools::HPakWriter writer(version);
      for (size_t i = 0; i < contents.size(); ++i)
        writer.Add("data\\kind" + std::to_string(i) + ".bin", contents[i], flags);
      writer.Add("data\\map\\a.gat", TextBytes(700), flags);
      OpenArchive archive(writer.Build());
      ASSERT_TRUE(archive.ok) << version << " " << int(flags);
      EXPECT_EQ(archive.pak.GetEntryCount(), contents.size() + 1);
      for (size_t i = 0; i < contents.size(); ++i) {
        auto read = archive.Read("DATA\\Kind" + std::to_string(i) + ".BIN");
        ASSERT_TRUE(read) << version << " " << int(flags) << " " << i;
        EXPECT_EQ(*read, contents[i]) << version << " " << int(flags) << " " << i;
      }
      EXPECT_EQ(archive.Read("data\\map\\a.gat"), TextBytes(700));
      EXPECT_FALSE(archive.Read("data\\missing.bin"));
    }
  }
}

TEST(HPak, CodePageBytesMatchOnlyThemselves) {
  tools::HPakWriter writer;
  writer.Add("data\\\xC7\xD1\xB1\xDB.txt", "korean");
  writer.Add("data\\\xC0.txt", "c0");
  OpenArchive archive(writer.Build());
  ASSERT_TRUE(archive.ok);
  EXPECT_EQ(archive.Read("DATA\\\xC7\xD1\xB1\xDB.TXT"), Bytes("korean"));
  EXPECT_EQ(archive.Read("data\\\xC0.txt"), Bytes("c0"));
  EXPECT_FALSE(archive.Read("data\\\xE0.txt"));
}

TEST(HPak, VersionSelectsLayout) {
  struct Case {
    uint32_t version;
    bool withRecords;
    bool opens;
  } cases[] = {
      {0x0300, true, false}, {0x0300, false, false}, {0x0000, false, false},
      {0x0104, true, false}, {0x0104, false, true},  {0x02FF, true, true},
  };
  for (const Case& c : cases) {
    uint32_t buildVersion = (c.version & 0xFF00) == 0x0200 ? c.version : 0x0103;
    tools::HPakWriter writer(buildVersion);
    if (c.withRecords) writer.Add("data\\a.txt", "abc");
    auto bytes = writer.Build();
    PatchU32(bytes, hpak::kVersionPos, c.version);
    OpenArchive archive(bytes);
    EXPECT_EQ(archive.ok, c.opens) << std::hex << c.version;
    EXPECT_EQ(archive.pak.GetEntryCount(), c.opens && c.withRecords ? 1u : 0u);
  }
}

TEST(HPak, FirstLayoutAddsCipherFlagByExtension) {
  tools::HPakWriter writer(0x0101);
  writer.Add("data\\MAP.GAT", "g", hpak::kFlagCompressed);
  writer.Add("data\\a.Act", "a");
  writer.Add("data\\a.gnd", "n");
  writer.Add("data\\b.str", "s");
  writer.Add("data\\c.spr", "p", hpak::kFlagCompressed);
  writer.Add("data\\nodot", "d");
  writer.Add("data\\x.gat\\y", "f");
  OpenArchive archive(writer.Build());
  ASSERT_TRUE(archive.ok);
  struct Case {
    const char* name;
    uint8_t flags;
  } cases[] = {
      {"data\\map.gat", 5}, {"data\\a.act", 4}, {"data\\a.gnd", 4},    {"data\\b.str", 4},
      {"data\\c.spr", 3},   {"data\\nodot", 2}, {"data\\x.gat\\y", 2},
  };
  for (const Case& c : cases) {
    HPakEntry entry;
    ASSERT_TRUE(archive.pak.FindEntry(CHPakNameKey(c.name), &entry)) << c.name;
    EXPECT_EQ(entry.flags, c.flags) << c.name;
    EXPECT_TRUE(archive.Read(c.name)) << c.name;
  }
}

// Mixed-mode entries are decoded with the digit count of their packed size.
TEST(HPak, DigitCountComesFromPackedSize) {
  const auto plain = RandomBytes(8 * 400, 9);  // 3200 bytes: written with 4 digits
  auto storedBytes = plain;
  tools::HPakWriter::EncodeMixed(storedBytes, 4);
  for (auto [packed, digits] : {std::pair{999u, 3}, std::pair{1000u, 4}, std::pair{0u, 1}, std::pair{3200u, 4}}) {
    tools::HPakWriter writer;
    writer.Add("data\\e.bin", plain, hpak::kFlagMixedCipher).recordPacked = packed;
    OpenArchive archive(writer.Build());
    ASSERT_TRUE(archive.ok);
    std::vector<uint8_t> expected(storedBytes.size());
    uint32_t length = 0;
    HPakCipher::DecodeMixed(storedBytes.data(), static_cast<uint32_t>(storedBytes.size()), expected.data(), &length,
                            digits);
    EXPECT_EQ(archive.Read("data\\e.bin"), expected) << packed;
  }
}

TEST(HPak, PlainEntryYieldsItsStoredBytes) {
  tools::HPakWriter writer;
  writer.Add("data\\p.bin", "stored as is");
  auto bytes = writer.Build();
  OpenArchive archive(bytes);
  HPakEntry entry;
  ASSERT_TRUE(archive.pak.FindEntry(CHPakNameKey("data\\p.bin"), &entry));
  EXPECT_EQ(entry.flags, 0);
  EXPECT_EQ(std::string(bytes.begin() + 46 + entry.offset, bytes.begin() + 46 + entry.offset + entry.realSize),
            "stored as is");
  EXPECT_EQ(archive.Read("data\\p.bin"), Bytes("stored as is"));
}

TEST(HPak, DuplicateNamesAndManyEntriesAreFound) {
  tools::HPakWriter writer;
  for (int i = 0; i < 3000; ++i) writer.Add("data\\f" + std::to_string(i), std::to_string(i * 7));
  OpenArchive archive(writer.Build());
  ASSERT_TRUE(archive.ok);
  ASSERT_EQ(archive.pak.GetEntryCount(), 3000u);
  HPakEntry previous, entry;
  ASSERT_TRUE(archive.pak.GetEntry(0, &previous));
  for (uint32_t i = 1; i < 3000; ++i, previous = entry) {
    ASSERT_TRUE(archive.pak.GetEntry(i, &entry));
    EXPECT_TRUE(previous.key < entry.key);
  }
  EXPECT_FALSE(archive.pak.GetEntry(3000, &entry));
  for (int i = 0; i < 3000; ++i) EXPECT_EQ(archive.Read("DATA\\F" + std::to_string(i)), Bytes(std::to_string(i * 7)));
}

// Records whose values cannot be right are left out; the rest of the archive
// stays usable.
TEST(HPak, RefusesEntriesThatCannotBeRight) {
  struct Case {
    const char* what;
    std::optional<uint32_t> packed, stored, real, offset;
    uint8_t flags;
  } cases[] = {
      {"offset past the end", {}, {}, {}, 0x7FFFFFF0u, 0},     {"offset wraps", {}, {}, {}, 0xFFFFFFF0u, 0},
      {"stored past the end", {}, 0xFFFFFFF0u, {}, {}, 0},     {"plain real above stored", {}, {}, 0x100u, {}, 0},
      {"enciphered real above stored", {}, {}, 0x100u, {}, 2}, {"compressed real absurd", {}, {}, 0xFFFFFFFFu, {}, 1},
  };
  for (uint32_t version : {0x0200u, 0x0103u}) {
    for (const Case& c : cases) {
      tools::HPakWriter writer(version);
      writer.Add("data\\good.txt", "good");
      auto& bad = writer.Add("data\\bad.txt", TextBytes(64), c.flags);
      bad.recordPacked = c.packed;
      bad.recordStored = c.stored;
      bad.recordReal = c.real;
      bad.recordOffset = c.offset;
      writer.Add("data\\after.txt", "after");
      OpenArchive archive(writer.Build());
      ASSERT_TRUE(archive.ok) << c.what;
      EXPECT_FALSE(archive.pak.FindEntry(CHPakNameKey("data\\bad.txt"), nullptr)) << c.what;
      EXPECT_EQ(archive.Read("data\\good.txt"), Bytes("good")) << c.what;
      EXPECT_EQ(archive.Read("data\\after.txt"), Bytes("after")) << c.what;
    }
  }
}

// A file kept as it is is its first real-size stored bytes, whatever its
// packed size says; a plain zlib stream must still lie within the stored
// bytes.
TEST(HPak, PackedSizeOfAPlainFileIsNotRead) {
  const std::vector<uint8_t> text = TextBytes(64);
  for (uint32_t packed : {0u, 10u, 63u, 65u, 0x10000u, 0xFFFFFFFFu}) {
    tools::HPakWriter writer(0x0200);
    writer.Add("data\\plain.txt", text).recordPacked = packed;
    writer.Add("data\\z.txt", TextBytes(5000), hpak::kFlagCompressed).recordPacked = 0x10000u;
    OpenArchive archive(writer.Build());
    ASSERT_TRUE(archive.ok);
    EXPECT_EQ(archive.Read("data\\plain.txt"), text) << packed;
    EXPECT_FALSE(archive.pak.FindEntry(CHPakNameKey("data\\z.txt"), nullptr)) << packed;
  }
}

TEST(HPak, RefusesEntryThatInflatesToAnotherSize) {
  for (uint32_t version : {0x0200u, 0x0101u}) {
    for (int delta : {-1, 1, -5000}) {
      tools::HPakWriter writer(version);
      writer.Add("data\\z.txt", TextBytes(5000), hpak::kFlagCompressed).recordReal = 5000 + delta;
      OpenArchive archive(writer.Build());
      ASSERT_TRUE(archive.ok);
      EXPECT_TRUE(archive.pak.FindEntry(CHPakNameKey("data\\z.txt"), nullptr));
      EXPECT_FALSE(archive.Read("data\\z.txt")) << delta;
    }
  }
}

TEST(HPak, ReadEntryChecksEntriesFromTheCaller) {
  tools::HPakWriter writer;
  writer.Add("data\\a.txt", "abc");
  OpenArchive archive(writer.Build());
  HPakEntry entry;
  ASSERT_TRUE(archive.pak.FindEntry(CHPakNameKey("data\\a.txt"), &entry));
  uint8_t out[16];
  HPakEntry past = entry;
  past.offset = 0xFFFFFFF0u;
  EXPECT_FALSE(archive.pak.ReadEntry(past, out));
  HPakEntry enciphered = entry;
  enciphered.flags = hpak::kFlagMixedCipher;
  enciphered.storedSize = enciphered.packedSize = enciphered.realSize = 16;  // larger than the decode buffer
  enciphered.offset = 0;
  EXPECT_FALSE(archive.pak.ReadEntry(enciphered, out));
  EXPECT_FALSE(archive.pak.ReadEntry(entry, nullptr));
  CHPak closed;
  EXPECT_FALSE(closed.ReadEntry(entry, out));
  EXPECT_FALSE(closed.Open(nullptr));
}

TEST(HPak, RefusesHeadersAndTablesThatDoNotFit) {
  for (uint32_t version : {0x0200u, 0x0100u, 0x0102u}) {
    tools::HPakWriter writer(version);
    writer.Add("data\\a.txt", "abc");
    writer.Add("data\\b.txt", "defg");
    const auto good = writer.Build();
    const uint32_t tablePos = GetU32(good, hpak::kTableOffsetPos) + 46;
    auto patched = [&](size_t at, uint32_t v) {
      auto bytes = good;
      PatchU32(bytes, at, v);
      return bytes;
    };
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
        {"wrong magic", patched(0, 0x7473614E)},
        {"4 billion entries", patched(hpak::kStoredCountPos, GetU32(good, hpak::kCountSeedPos) + hpak::kCountBias - 1)},
        {"count one too many", patched(hpak::kStoredCountPos, GetU32(good, hpak::kStoredCountPos) + 1)},
        {"table past the end", patched(hpak::kTableOffsetPos, static_cast<uint32_t>(good.size()))},
        {"table offset wraps", patched(hpak::kTableOffsetPos, 0xFFFFFFF0u)},
    };
    if ((version & 0xFF00) == 0x0200) {
      cases.push_back({"packed table past the end", patched(tablePos, 0xFFFFFF00u)});
      cases.push_back({"unpacked size absurd", patched(tablePos + 4, 0xFFFFFFFFu)});
      cases.push_back({"unpacked size too small", patched(tablePos + 4, 20)});
    } else {
      cases.push_back({"name field past the end", patched(tablePos, 0x7FFFFFFFu)});
    }
    for (const auto& [what, bytes] : cases) {
      OpenArchive archive(bytes);
      EXPECT_FALSE(archive.ok) << what << " " << version;
      EXPECT_EQ(archive.pak.GetEntryCount(), 0u) << what;
      EXPECT_FALSE(archive.Read("data\\a.txt")) << what;
    }
    // Every truncation either fails to open or reads safely.
    for (size_t length = 0; length < good.size(); ++length) {
      OpenArchive archive(std::vector<uint8_t>(good.begin(), good.begin() + length));
      if (length < 46) {
        EXPECT_FALSE(archive.ok);
      }
      archive.Read("data\\a.txt");
      archive.Read("data\\b.txt");
    }
  }
}

// Tables written by hand: a name without its terminator, and one too long.
TEST(HPak, SecondLayoutNamesMustEndInsideTheTable) {
  auto build = [](const std::vector<uint8_t>& records, uint32_t count) {
    plat::ByteWriter out;
    out.Bytes(hpak::kMagic, 16);
    out.Bytes(std::vector<uint8_t>(14).data(), 14);
    out.U32(0);
    out.U32(0);
    out.U32(count + hpak::kCountBias);
    out.U32(0x0200);
    std::vector<uint8_t> packed;
    plat::Compress(records, packed);
    out.U32(static_cast<uint32_t>(packed.size()));
    out.U32(static_cast<uint32_t>(records.size()));
    out.Bytes(packed.data(), packed.size());
    return out.Data();
  };
  auto record = [](const std::string& name, bool terminate) {
    plat::ByteWriter r;
    r.Text(name);
    if (terminate) r.U8(0);
    for (int i = 0; i < 17; ++i) r.U8(0);
    return r.Data();
  };
  std::vector<uint8_t> unterminated(40, 'n');
  OpenArchive a(build(unterminated, 1));
  EXPECT_FALSE(a.ok);
  // The terminator is there, but the fixed fields are cut short.
  auto shortRecord = record("data\\a", true);
  shortRecord.pop_back();
  OpenArchive b(build(shortRecord, 1));
  EXPECT_FALSE(b.ok);
  // A name of 252 characters fits no key: that entry alone is left out.
  auto records = record(std::string(252, 'q'), true);
  auto fine = record("data\\empty", true);
  records.insert(records.end(), fine.begin(), fine.end());
  OpenArchive c(build(records, 2));
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(c.pak.GetEntryCount(), 1u);
  EXPECT_EQ(c.Read("data\\empty"), std::vector<uint8_t>());
}

TEST(HPak, FirstLayoutNamesMustEndInsideTheirField) {
  for (uint32_t version : {0x0100u, 0x0101u}) {
    tools::HPakWriter writer(version);
    writer.Add("data\\a.txt", "abc");
    auto bytes = writer.Build();
    const uint32_t tablePos = GetU32(bytes, hpak::kTableOffsetPos) + 46;
    const uint32_t fieldLength = GetU32(bytes, tablePos);
    // Swapped 0x00 stays 0x00: make every name byte non-zero after decoding.
    if (version == 0x0100) {
      for (uint32_t k = 0; k < fieldLength; ++k) bytes[tablePos + 4 + k] = 0x11;
    } else {
      std::vector<uint8_t> name(fieldLength - 6, 'n');
      tools::HPakWriter::EncodeMixed(name, 1);
      for (uint32_t k = 0; k < name.size(); ++k)
        bytes[tablePos + 6 + k] = static_cast<uint8_t>((name[k] >> 4) | (name[k] << 4));
    }
    OpenArchive archive(bytes);
    EXPECT_FALSE(archive.ok) << version;
    // A field too short for the enciphered layout.
    if (version == 0x0101) {
      PatchU32(bytes, tablePos, 5);
      OpenArchive shortField(bytes);
      EXPECT_FALSE(shortField.ok);
    }
  }
}

// Random damage to valid archives must never read out of bounds (the source
// hands out exact-size copies, so AddressSanitizer sees any overread).
TEST(HPak, SurvivesRandomDamage) {
  std::mt19937 rng(1234);
  for (uint32_t version : kVersions) {
    tools::HPakWriter writer(version);
    writer.Add("data\\a.txt", TextBytes(300), 1);
    writer.Add("data\\b.spr", RandomBytes(200, 1), 2);
    writer.Add("data\\c.gat", RandomBytes(170, 2), 4);
    writer.Add("data\\d.bin", RandomBytes(50, 3), 0);
    writer.Add("data\\e.bin", TextBytes(900), 3);
    const auto good = writer.Build();
    for (int round = 0; round < 150; ++round) {
      auto bytes = good;
      int flips = 1 + static_cast<int>(rng() % 4);
      for (int f = 0; f < flips; ++f) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
      OpenArchive archive(bytes);
      for (uint32_t i = 0; i < archive.pak.GetEntryCount(); ++i) {
        HPakEntry entry;
        archive.pak.GetEntry(i, &entry);
        auto buffer = std::make_unique<uint8_t[]>(entry.realSize + 1);
        archive.pak.ReadEntry(entry, buffer.get());
      }
    }
  }
}
