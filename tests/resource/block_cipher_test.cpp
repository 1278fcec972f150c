#include "resource/block_cipher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < text.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  return out;
}

std::string ToHex(const uint8_t* data, size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    out += digits[data[i] >> 4];
    out += digits[data[i] & 15];
  }
  return out;
}

std::string ThrownText(auto&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

struct KnownAnswer {
  const char* key;
  const char* plain;
  const char* cipher;
};

// FIPS 197 appendix C, and the Rijndael example values for the wider blocks
// (key and plain text are prefixes of the same two byte runs).
const KnownAnswer kKnownAnswers[] = {
    {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
     "8ea2b7ca516745bfeafc49904b496089"},
    {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32"},
};

TEST(BlockCipher, MatchesKnownAnswers) {
  for (const KnownAnswer& k : kKnownAnswers) {
    const std::vector<uint8_t> key = Hex(k.key), plain = Hex(k.plain);
    CAES aes;
    aes.MakeKey(key.data(), nullptr, static_cast<int>(key.size()), static_cast<int>(plain.size()));
    std::vector<uint8_t> out(plain.size()), back(plain.size());
    aes.EncryptBlock(plain.data(), out.data());
    EXPECT_EQ(ToHex(out.data(), out.size()), k.cipher) << k.key;
    aes.DecryptBlock(out.data(), back.data());
    EXPECT_EQ(back, plain);
  }
}

TEST(BlockCipher, MatchesRijndaelValuesForEveryBlockAndKeySize) {
  const std::vector<uint8_t> key = Hex("2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe");
  const std::vector<uint8_t> plain = Hex("3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8");
  struct Case {
    int keyLength, blockSize;
    const char* cipher;
  };
  const Case cases[] = {
      {16, 24, "b24d275489e82bb8f7375e0d5fcdb1f481757c538b65148a"},
      {24, 24, "725ae43b5f3161de806a7c93e0bca93c967ec1ae1b71e1cf"},
      {32, 24, "0ebacf199e3315c2e34b24fcc7c46ef4388aa475d66c194c"},
      {16, 32, "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
      {24, 32, "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"},
      {32, 32, "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
      {24, 16, "f9fb29aefc384a250340d833b87ebc00"},
      {32, 16, "1a6e6c2c662e7da6501ffb62bc9e93f3"},
  };
  for (const Case& c : cases) {
    CAES aes;
    aes.MakeKey(key.data(), nullptr, c.keyLength, c.blockSize);
    EXPECT_EQ(aes.GetRounds(), 6 + std::max(c.keyLength, c.blockSize) / 4);
    uint8_t out[32], back[32];
    aes.EncryptBlock(plain.data(), out);
    EXPECT_EQ(ToHex(out, static_cast<size_t>(c.blockSize)), c.cipher) << c.keyLength << "/" << c.blockSize;
    aes.DecryptBlock(out, back);
    EXPECT_EQ(ToHex(back, static_cast<size_t>(c.blockSize)), ToHex(plain.data(), static_cast<size_t>(c.blockSize)));
  }
}

TEST(BlockCipher, ChainingModesCarryTheChainAcrossCalls) {
  const std::vector<uint8_t> key = Hex("000102030405060708090a0b0c0d0e0f1011121314151617");
  const std::vector<uint8_t> iv = Hex("a7d2046e9b13f5c8e6042b9d71af3c50a7d2046e9b13f5c8");
  std::vector<uint8_t> plain(72);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 7 + 1);
  for (int mode : {CAES::CBC, CAES::CFB}) {
    CAES whole, split, reader;
    whole.MakeKey(key.data(), iv.data(), 24, 24);
    split.MakeKey(key.data(), iv.data(), 24, 24);
    reader.MakeKey(key.data(), iv.data(), 24, 24);
    std::vector<uint8_t> a(72), b(72), back(72);
    whole.Encrypt(plain.data(), a.data(), 72, mode);
    split.Encrypt(plain.data(), b.data(), 24, mode);
    split.Encrypt(plain.data() + 24, b.data() + 24, 48, mode);
    EXPECT_EQ(a, b) << mode;
    // Decrypt in place, in two steps.
    back = a;
    reader.Decrypt(back.data(), back.data(), 48, mode);
    reader.Decrypt(back.data() + 48, back.data() + 48, 24, mode);
    EXPECT_EQ(back, plain) << mode;
    // The first block of CBC is encrypt(iv xor plain).
    if (mode == CAES::CBC) {
      CAES ecb;
      ecb.MakeKey(key.data(), nullptr, 24, 24);
      uint8_t first[24], expected[24];
      for (int i = 0; i < 24; ++i) first[i] = plain[static_cast<size_t>(i)] ^ iv[static_cast<size_t>(i)];
      ecb.EncryptBlock(first, expected);
      EXPECT_EQ(0, std::memcmp(expected, a.data(), 24));
    }
  }
  // An unknown mode is electronic codebook: equal blocks give equal output.
  CAES ecb;
  ecb.MakeKey(key.data(), iv.data(), 24, 24);
  std::vector<uint8_t> same(48, 0x42), out(48);
  ecb.Encrypt(same.data(), out.data(), 48, 7);
  EXPECT_EQ(0, std::memcmp(out.data(), out.data() + 24, 24));
}

TEST(BlockCipher, FixedKeyWrappersRoundTripAndUseTheKeyRun) {
  for (int length : {16, 24, 32}) {
    std::vector<uint8_t> plain(static_cast<size_t>(length)), sealed(plain.size()), back(plain.size());
    for (int i = 0; i < length; ++i) plain[static_cast<size_t>(i)] = static_cast<uint8_t>(0xA0 + i);
    AESEncryptFixedKey(plain.data(), sealed.data(), length);
    EXPECT_NE(sealed, plain);
    AESDecryptFixedKey(sealed.data(), back.data(), length);
    EXPECT_EQ(back, plain) << length;
  }
  // With 24 bytes the key is the key constant and the first 8 bytes of the chain constant.
  const std::vector<uint8_t> key = Hex("5c19e7a2b04d38f6917a2e5bc0d4f813a7d2046e9b13f5c8");
  std::vector<uint8_t> plain(24, 0x11), expected(24), got(24);
  CAES aes;
  aes.MakeKey(key.data(), nullptr, 24, 24);
  aes.EncryptBlock(plain.data(), expected.data());
  AESEncryptFixedKey(plain.data(), got.data(), 24);
  EXPECT_EQ(got, expected);
  CAES stored(24, 24);
  stored.EncryptBlock(plain.data(), got.data());
  EXPECT_EQ(got, expected);
}

TEST(BlockCipher, ReportsErrorsWithTheirTexts) {
  const uint8_t key[32] = {};
  uint8_t buffer[64] = {};
  CAES aes;
  EXPECT_EQ(ThrownText([&] { aes.EncryptBlock(buffer, buffer); }), "Object not Initialized");
  EXPECT_EQ(ThrownText([&] { aes.Decrypt(buffer, buffer, 16, 0); }), "Object not Initialized");
  EXPECT_EQ(ThrownText([&] { aes.MakeKey(nullptr, nullptr, 16, 16); }), "Empty key");
  EXPECT_EQ(ThrownText([&] { aes.MakeKey(key, nullptr, 20, 16); }), "Incorrect key length");
  EXPECT_EQ(ThrownText([&] { aes.MakeKey(key, nullptr, 16, 8); }), "Incorrect block length");
  aes.MakeKey(key, nullptr, 16, 16);
  EXPECT_EQ(ThrownText([&] { aes.Encrypt(buffer, buffer, 0, 0); }), "Data not multiple of Block Size");
  EXPECT_EQ(ThrownText([&] { aes.Decrypt(buffer, buffer, 24, 1); }), "Data not multiple of Block Size");
  EXPECT_EQ(ThrownText([&] { AESEncryptFixedKey(buffer, buffer, 20); }), "Incorrect key length");
}

}  // namespace
