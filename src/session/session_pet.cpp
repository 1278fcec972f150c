// The own pet's fullness and intimacy in bands and words, the table that
// picks the pet's emotion for a situation, and the number codes by which a
// pet's emotion or talk line travels through the actor messages and packets.

#include <cstring>

#include "session/session_companions.h"
#include "session/session_groups.h"
#include "session/session_status.h"

namespace {

// Five bands over 0..100; anything outside counts as the lowest.
int Band(uint32_t value) {
  if (value > 100) return 0;
  if (value >= 91) return 4;
  if (value >= 76) return 3;
  if (value >= 26) return 2;
  if (value >= 11) return 1;
  return 0;
}

void CopyWord(char* out, const char* word) {
  if (out) std::memcpy(out, word, std::strlen(word) + 1);
}

// Emotions by fullness band, intimacy band and situation; -1 for none.
// Column 6 of intimacy band 0 is never set and stays 0.
constexpr int8_t kPetTalkTable[5][5][7] = {
    {{32, 32, 29, 29, 6, 23, 0},
     {32, 32, 29, 29, 6, 6, 4},
     {20, 32, -1, 32, 4, 20, 9},
     {33, -1, -1, 9, 20, 9, 5},
     {18, -1, -1, 20, 33, 2, 5}},
    {{20, 32, 29, 29, 32, 32, 0},
     {20, 32, -1, 32, 29, 32, 32},
     {33, -1, -1, 9, 20, 9, 5},
     {18, -1, -1, 20, 33, 2, 5},
     {15, -1, -1, 19, 3, 2, 21}},
    {{32, 32, -1, 32, 29, 4, 0},
     {20, -1, -1, 9, 9, 9, 20},
     {33, -1, -1, 20, 33, 2, 5},
     {18, -1, -1, 19, 18, 2, 21},
     {15, 21, -1, 23, 14, 33, 21}},
    {{32, -1, -1, 9, 9, 9, 0},
     {32, -1, -1, 20, 20, 20, 9},
     {20, -1, -1, 19, 21, 2, 5},
     {33, 21, 19, 23, 3, 33, 21},
     {18, 21, 26, 28, 30, 22, 18}},
    {{23, -1, -1, 20, 20, 20, 0},
     {32, -1, -1, 19, 20, 0, 0},
     {32, 21, 19, 23, 18, 33, 21},
     {20, 21, 26, 28, 3, 18, 18},
     {20, 21, 26, 28, 30, 18, 30}},
};

}  // namespace

int CSessionCompanions::GetPetFullnessBand(uint32_t value) { return Band(value); }

int CSessionCompanions::GetPetIntimacyBand(int value) {
  const int tenth = value / 10;
  return tenth < 0 ? 0 : Band(static_cast<uint32_t>(tenth));
}

void CSessionCompanions::GetPetHungerName(int fullness, char* out) {
  static constexpr const char* kWords[5] = {
      "\xB9\xE8\xB0\xED\xC7\xC4",                      // 배고픔
      "\xC3\xE2\xC3\xE2\xC7\xD4",                      // 출출함
      "\xBA\xB8\xC5\xEB",                              // 보통
      "\xB9\xE8\xBA\xCE\xB8\xA7",                      // 배부름
      "\xBE\xC6\xC1\xD6\x20\xB9\xE8\xBA\xCE\xB8\xA7",  // 아주 배부름
  };
  if (fullness < 0 || fullness > 100) {
    CopyWord(out, "\xB8\xF4\xB6\xF3\xBF\xE4\x2E");  // 몰라요.
    return;
  }
  CopyWord(out, kWords[Band(static_cast<uint32_t>(fullness))]);
}

void CSessionCompanions::GetPetIntimacyName(int intimacy, char* out) {
  const char* word = nullptr;
  if (intimacy < 0 || intimacy > 1000) {
    word = "\xC0\xFA\xB4\xC2\x20\xB8\xF0\xB8\xA8\xB4\xCF\xB4\xD9\xBE\xC6\xBE\xC6\xBE\xC6\x2E";  // 저는 모릅니다아아아.
  } else if (intimacy <= 100) {
    word = "\xBC\xAD\xB8\xD4\xBC\xAD\xB8\xD4\xC7\xD4";  // 서먹서먹함
  } else if (intimacy <= 250) {
    word = "\xBE\xEE\xBB\xF6\xC7\xD4";  // 어색함
  } else if (intimacy <= 750) {
    word = "\xBA\xB8\xC5\xEB";  // 보통
  } else if (intimacy <= 900) {
    word = "\xC4\xA3\xC7\xD4";  // 친함
  } else {
    word = "\xC0\xFD\xC4\xA3\xC7\xD4";  // 절친함
  }
  CopyWord(out, word);
}

int CSessionCompanions::GetPetTalkEntry(int fullnessBand, int intimacyBand, int situation) const {
  if (fullnessBand < 0 || fullnessBand > 4 || intimacyBand < 0 || intimacyBand > 4 || situation < 0 || situation > 6) {
    return -1;
  }
  const int cell = m_petTalkTable[fullnessBand][intimacyBand][situation];
  return cell == -1 ? -1 : cell * 10 + 2;
}

int CSessionCompanions::GetPetTalkRecord(int a, int b, int c) {
  return 1000 * a + 100 * b + 10 * c + SameSession<CSessionStatus>(*this).GetSex();
}

void CSessionCompanions::ResetPetTalkTable() {
  for (int f = 0; f < 5; ++f) {
    for (int i = 0; i < 5; ++i) {
      for (int s = 0; s < 7; ++s) m_petTalkTable[f][i][s] = kPetTalkTable[f][i][s];
    }
  }
}
