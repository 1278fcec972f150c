#include "resource/block_cipher.h"

#include <array>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace {

// GF(2^8) with the Rijndael polynomial x^8 + x^4 + x^3 + x + 1.
constexpr uint8_t XTime(uint8_t a) { return static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0)); }

constexpr uint8_t Mul(uint8_t a, uint8_t b) {
  uint8_t r = 0;
  while (b) {
    if (b & 1) r ^= a;
    a = XTime(a);
    b >>= 1;
  }
  return r;
}

struct Tables {
  std::array<uint8_t, 256> sbox{};
  std::array<uint8_t, 256> inverse{};
  std::array<uint8_t, 32> rcon{};
};

// The tables are derived from their definition (multiplicative inverse, then
// the affine map) rather than typed in, so a typo cannot hide in 512 bytes.
// Inverses come from powers of the generator 3 (a search over every product
// would exceed the compilers' constant-evaluation step limits).
constexpr Tables MakeTables() {
  Tables t;
  std::array<uint8_t, 255> power{};  // 3^i
  std::array<int, 256> log{};        // i for 3^i
  uint8_t p = 1;
  for (int i = 0; i < 255; ++i) {
    power[static_cast<size_t>(i)] = p;
    log[p] = i;
    p = static_cast<uint8_t>(p ^ XTime(p));
  }
  for (int x = 0; x < 256; ++x) {
    const uint8_t inv = x == 0 ? 0 : power[static_cast<size_t>((255 - log[static_cast<size_t>(x)]) % 255)];
    uint8_t s = inv;
    for (int i = 1; i <= 4; ++i) s ^= static_cast<uint8_t>((inv << i) | (inv >> (8 - i)));
    s ^= 0x63;
    t.sbox[x] = s;
    t.inverse[s] = static_cast<uint8_t>(x);
  }
  uint8_t r = 1;
  for (int i = 1; i < 32; ++i) {
    t.rcon[i] = r;
    r = XTime(r);
  }
  return t;
}

constexpr Tables kTables = MakeTables();

// Row shifts by block width in columns (4, 6 or 8).
int RowShift(int columns, int row) {
  static constexpr int kShift8[4] = {0, 1, 3, 4};
  return columns == 8 ? kShift8[row] : row;
}

uint32_t SubWord(uint32_t w) {
  return static_cast<uint32_t>(kTables.sbox[w >> 24]) << 24 |
         static_cast<uint32_t>(kTables.sbox[(w >> 16) & 0xFF]) << 16 |
         static_cast<uint32_t>(kTables.sbox[(w >> 8) & 0xFF]) << 8 | kTables.sbox[w & 0xFF];
}

// The state is column-major as in the block: byte i is row i % 4, column i / 4.
void AddRoundKey(uint8_t* state, const uint32_t* keys, int columns) {
  for (int c = 0; c < columns; ++c) {
    state[4 * c] ^= static_cast<uint8_t>(keys[c] >> 24);
    state[4 * c + 1] ^= static_cast<uint8_t>(keys[c] >> 16);
    state[4 * c + 2] ^= static_cast<uint8_t>(keys[c] >> 8);
    state[4 * c + 3] ^= static_cast<uint8_t>(keys[c]);
  }
}

void SubBytes(uint8_t* state, int size, const std::array<uint8_t, 256>& box) {
  for (int i = 0; i < size; ++i) state[i] = box[state[i]];
}

void ShiftRows(uint8_t* state, int columns, bool inverse) {
  uint8_t copy[32];
  std::memcpy(copy, state, static_cast<size_t>(4 * columns));
  for (int r = 1; r < 4; ++r) {
    const int shift = RowShift(columns, r);
    for (int c = 0; c < columns; ++c) {
      const int from = inverse ? (c - shift + columns) % columns : (c + shift) % columns;
      state[4 * c + r] = copy[4 * from + r];
    }
  }
}

void MixColumns(uint8_t* state, int columns, bool inverse) {
  const uint8_t m0 = inverse ? 0x0E : 2, m1 = inverse ? 0x0B : 3, m2 = inverse ? 0x0D : 1, m3 = inverse ? 0x09 : 1;
  for (int c = 0; c < columns; ++c) {
    uint8_t* col = state + 4 * c;
    const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
    col[0] = Mul(a0, m0) ^ Mul(a1, m1) ^ Mul(a2, m2) ^ Mul(a3, m3);
    col[1] = Mul(a0, m3) ^ Mul(a1, m0) ^ Mul(a2, m1) ^ Mul(a3, m2);
    col[2] = Mul(a0, m2) ^ Mul(a1, m3) ^ Mul(a2, m0) ^ Mul(a3, m1);
    col[3] = Mul(a0, m1) ^ Mul(a1, m2) ^ Mul(a2, m3) ^ Mul(a3, m0);
  }
}

// The key material the wrappers use: the 16-byte key constant directly
// followed by the 16-byte chain constant. It is a setting (SetFixedKeyMaterial)
// so a deployment can change it without a new build; this is the default.
struct FixedKey {
  std::mutex lock;
  std::array<uint8_t, 32> bytes = {0x5c, 0x19, 0xe7, 0xa2, 0xb0, 0x4d, 0x38, 0xf6, 0x91, 0x7a, 0x2e,
                                   0x5b, 0xc0, 0xd4, 0xf8, 0x13, 0xa7, 0xd2, 0x04, 0x6e, 0x9b, 0x13,
                                   0xf5, 0xc8, 0xe6, 0x04, 0x2b, 0x9d, 0x71, 0xaf, 0x3c, 0x50};
};

FixedKey& StoredKey() {
  static FixedKey key;
  return key;
}

// The material followed by 32 zero bytes: with a 24- or 32-byte block the
// chain taken at offset 16 reaches past the 32 bytes of material, and must
// read zeros there rather than whatever lies next in memory.
std::array<uint8_t, 64> CopyStoredKey() {
  FixedKey& key = StoredKey();
  std::lock_guard guard(key.lock);
  std::array<uint8_t, 64> padded{};
  std::memcpy(padded.data(), key.bytes.data(), key.bytes.size());
  return padded;
}

}  // namespace

void SetFixedKeyMaterial(const uint8_t (&material)[32]) {
  FixedKey& key = StoredKey();
  std::lock_guard guard(key.lock);
  std::memcpy(key.bytes.data(), material, 32);
}

CAES::CAES(int keyLength, int blockSize) {
  const std::array<uint8_t, 64> material = CopyStoredKey();
  MakeKey(material.data(), material.data() + 16, keyLength, blockSize);
}

CAES::~CAES() = default;

void CAES::MakeKey(const uint8_t* key, const uint8_t* chain, int keyLength, int blockSize) {
  if (!key) throw std::runtime_error("Empty key");
  if (keyLength != 16 && keyLength != 24 && keyLength != 32) throw std::runtime_error("Incorrect key length");
  if (blockSize != 16 && blockSize != 24 && blockSize != 32) throw std::runtime_error("Incorrect block length");
  m_initialised = false;
  m_keyLength = keyLength;
  m_blockSize = blockSize;
  std::memset(m_initialChain, 0, sizeof m_initialChain);
  if (chain) std::memcpy(m_initialChain, chain, static_cast<size_t>(blockSize));
  std::memcpy(m_chain, m_initialChain, sizeof m_chain);

  const int keyWords = keyLength / 4;
  const int columns = blockSize / 4;
  m_rounds = 6 + (keyWords > columns ? keyWords : columns);

  // Standard expansion into (rounds + 1) x columns words.
  const int total = columns * (m_rounds + 1);
  uint32_t words[(kMaxRounds + 1) * kMaxWords];
  for (int i = 0; i < keyWords; ++i) {
    words[i] = static_cast<uint32_t>(key[4 * i]) << 24 | static_cast<uint32_t>(key[4 * i + 1]) << 16 |
               static_cast<uint32_t>(key[4 * i + 2]) << 8 | key[4 * i + 3];
  }
  for (int i = keyWords; i < total; ++i) {
    uint32_t temp = words[i - 1];
    if (i % keyWords == 0) {
      temp = SubWord((temp << 8) | (temp >> 24)) ^ (static_cast<uint32_t>(kTables.rcon[i / keyWords]) << 24);
    } else if (keyWords > 6 && i % keyWords == 4) {
      temp = SubWord(temp);
    }
    words[i] = words[i - keyWords] ^ temp;
  }
  for (int r = 0; r <= m_rounds; ++r) {
    for (int c = 0; c < columns; ++c) m_encKeys[r][c] = words[r * columns + c];
  }
  // Decryption walks the same keys from the last round back.
  for (int r = 0; r <= m_rounds; ++r) {
    for (int c = 0; c < columns; ++c) m_decKeys[r][c] = m_encKeys[m_rounds - r][c];
  }
  m_initialised = true;
}

void CAES::CheckReady() const {
  if (!m_initialised) throw std::runtime_error("Object not Initialized");
}

void CAES::EncryptBlock(const uint8_t* in, uint8_t* out) {
  CheckReady();
  const int columns = m_blockSize / 4;
  uint8_t state[32];
  std::memcpy(state, in, static_cast<size_t>(m_blockSize));
  AddRoundKey(state, m_encKeys[0], columns);
  for (int r = 1; r < m_rounds; ++r) {
    SubBytes(state, m_blockSize, kTables.sbox);
    ShiftRows(state, columns, false);
    MixColumns(state, columns, false);
    AddRoundKey(state, m_encKeys[r], columns);
  }
  SubBytes(state, m_blockSize, kTables.sbox);
  ShiftRows(state, columns, false);
  AddRoundKey(state, m_encKeys[m_rounds], columns);
  std::memcpy(out, state, static_cast<size_t>(m_blockSize));
}

void CAES::DecryptBlock(const uint8_t* in, uint8_t* out) {
  CheckReady();
  const int columns = m_blockSize / 4;
  uint8_t state[32];
  std::memcpy(state, in, static_cast<size_t>(m_blockSize));
  AddRoundKey(state, m_decKeys[0], columns);
  for (int r = 1; r < m_rounds; ++r) {
    ShiftRows(state, columns, true);
    SubBytes(state, m_blockSize, kTables.inverse);
    AddRoundKey(state, m_decKeys[r], columns);
    MixColumns(state, columns, true);
  }
  ShiftRows(state, columns, true);
  SubBytes(state, m_blockSize, kTables.inverse);
  AddRoundKey(state, m_decKeys[m_rounds], columns);
  std::memcpy(out, state, static_cast<size_t>(m_blockSize));
}

void CAES::Xor(uint8_t* buffer, const uint8_t* other) const {
  for (int i = 0; i < m_blockSize; ++i) buffer[i] ^= other[i];
}

void CAES::Encrypt(const uint8_t* in, uint8_t* out, size_t count, int mode) {
  CheckReady();
  const size_t block = static_cast<size_t>(m_blockSize);
  if (count == 0 || count % block != 0) throw std::runtime_error("Data not multiple of Block Size");
  uint8_t work[32];
  for (size_t at = 0; at < count; at += block) {
    if (mode == CBC) {
      Xor(m_chain, in + at);
      EncryptBlock(m_chain, out + at);
      std::memcpy(m_chain, out + at, block);
    } else if (mode == CFB) {
      EncryptBlock(m_chain, work);
      Xor(work, in + at);
      std::memcpy(out + at, work, block);
      std::memcpy(m_chain, work, block);
    } else {
      EncryptBlock(in + at, out + at);
    }
  }
}

void CAES::Decrypt(const uint8_t* in, uint8_t* out, size_t count, int mode) {
  CheckReady();
  const size_t block = static_cast<size_t>(m_blockSize);
  if (count == 0 || count % block != 0) throw std::runtime_error("Data not multiple of Block Size");
  uint8_t work[32];
  uint8_t cipher[32];
  for (size_t at = 0; at < count; at += block) {
    // Copy the cipher text first: in and out may be the same buffer.
    std::memcpy(cipher, in + at, block);
    if (mode == CBC) {
      DecryptBlock(cipher, work);
      Xor(work, m_chain);
      std::memcpy(out + at, work, block);
      std::memcpy(m_chain, cipher, block);
    } else if (mode == CFB) {
      EncryptBlock(m_chain, work);
      Xor(work, cipher);
      std::memcpy(out + at, work, block);
      std::memcpy(m_chain, cipher, block);
    } else {
      DecryptBlock(cipher, out + at);
    }
  }
}

namespace {

void FixedKeyBlock(const uint8_t* in, uint8_t* out, int length, bool encrypt) {
  const std::array<uint8_t, 64> material = CopyStoredKey();
  CAES aes;
  aes.MakeKey(material.data(), material.data() + 16, length, length);
  uint8_t result[128] = {};
  if (encrypt) {
    aes.Encrypt(in, result, static_cast<size_t>(length), CAES::ECB);
  } else {
    aes.Decrypt(in, result, static_cast<size_t>(length), CAES::ECB);
  }
  std::memcpy(out, result, static_cast<size_t>(length));
}

}  // namespace

void AESEncryptFixedKey(const uint8_t* in, uint8_t* out, int length) { FixedKeyBlock(in, out, length, true); }
void AESDecryptFixedKey(const uint8_t* in, uint8_t* out, int length) { FixedKeyBlock(in, out, length, false); }
