#pragma once
// Rijndael with independent block and key sizes of 16, 24 or 32 bytes, in the
// electronic-codebook, cipher-block-chaining and cipher-feedback modes. With
// 16-byte blocks it is AES. The login request encrypts one field with it.
//
// Errors are thrown as std::runtime_error with the texts the callers expect
// ("Empty key", "Incorrect key length", ...). One object belongs to one thread.

#include <cstddef>
#include <cstdint>

class CAES {
 public:
  enum Mode { ECB = 0, CBC = 1, CFB = 2 };

  CAES() = default;
  // Makes the key from the stored key material (see AESEncryptFixedKey).
  CAES(int keyLength, int blockSize);
  virtual ~CAES();

  // Expands key (keyLength bytes) and takes blockSize bytes of chain as the
  // initial chaining block. Throws on a null key or a bad length.
  void MakeKey(const uint8_t* key, const uint8_t* chain, int keyLength, int blockSize);
  // One block of block-size bytes.
  void EncryptBlock(const uint8_t* in, uint8_t* out);
  void DecryptBlock(const uint8_t* in, uint8_t* out);
  // count must be a non-zero multiple of the block size. Any mode other than
  // CBC and CFB means ECB. The chaining modes continue from the previous call.
  void Encrypt(const uint8_t* in, uint8_t* out, size_t count, int mode = ECB);
  void Decrypt(const uint8_t* in, uint8_t* out, size_t count, int mode = ECB);

  int GetRounds() const { return m_rounds; }

 private:
  static constexpr int kMaxRounds = 14;
  static constexpr int kMaxWords = 8;  // 32-byte blocks are 8 columns

  void CheckReady() const;
  void Xor(uint8_t* buffer, const uint8_t* other) const;

  bool m_initialised = false;
  uint32_t m_encKeys[kMaxRounds + 1][kMaxWords] = {};
  uint32_t m_decKeys[kMaxRounds + 1][kMaxWords] = {};
  int m_keyLength = 0;
  int m_blockSize = 0;
  int m_rounds = 0;
  uint8_t m_initialChain[32] = {};
  uint8_t m_chain[32] = {};
};

// Encrypt or decrypt one block of length bytes (16, 24 or 32) with the key
// material stored in the program, in electronic-codebook mode. A bad length
// throws as CAES::MakeKey does.
void AESEncryptFixedKey(const uint8_t* in, uint8_t* out, int length);
void AESDecryptFixedKey(const uint8_t* in, uint8_t* out, int length);

// Replaces the 32 bytes of key material the wrappers and CAES(keyLength,
// blockSize) use (the key constant, then the chain constant). A setting for
// the login layer; the default is the material the servers expect.
void SetFixedKeyMaterial(const uint8_t (&material)[32]);
