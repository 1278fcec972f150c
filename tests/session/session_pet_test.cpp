#include <gtest/gtest.h>

#include <memory>

#include "session/session.h"

namespace {

TEST(SessionPet, BandsAndWords) {
  const std::pair<int, int> fullness[] = {{10, 0}, {11, 1}, {25, 1}, {26, 2}, {90, 3}, {100, 4}, {101, 0}, {-1, 0}};
  for (const auto& [value, band] : fullness) {
    EXPECT_EQ(CSession::GetPetFullnessBand(static_cast<uint32_t>(value)), band) << value;
  }
  const std::pair<int, int> intimacy[] = {{909, 3}, {910, 4}, {1009, 4}, {1010, 0}, {259, 1}, {260, 2}, {-50, 0}};
  for (const auto& [value, band] : intimacy) EXPECT_EQ(CSession::GetPetIntimacyBand(value), band) << value;

  char word[CSession::kPetWordSize];
  CSession::GetPetHungerName(-1, word);
  EXPECT_STREQ(word, "\xB8\xF4\xB6\xF3\xBF\xE4\x2E");
  CSession::GetPetHungerName(95, word);
  EXPECT_STREQ(word, "\xBE\xC6\xC1\xD6\x20\xB9\xE8\xBA\xCE\xB8\xA7");
  CSession::GetPetIntimacyName(1001, word);
  EXPECT_STREQ(word, "\xC0\xFA\xB4\xC2\x20\xB8\xF0\xB8\xA8\xB4\xCF\xB4\xD9\xBE\xC6\xBE\xC6\xBE\xC6\x2E");
  CSession::GetPetIntimacyName(100, word);
  EXPECT_STREQ(word, "\xBC\xAD\xB8\xD4\xBC\xAD\xB8\xD4\xC7\xD4");
  CSession::GetPetIntimacyName(751, word);
  EXPECT_STREQ(word, "\xC4\xA3\xC7\xD4");
}

TEST(SessionPet, TalkTableAndCodes) {
  auto session = std::make_unique<CSession>();
  session->ResetPetTalkTable();
  EXPECT_EQ(session->GetPetTalkEntry(0, 0, 6), 2);
  EXPECT_EQ(session->GetPetTalkEntry(0, 2, 2), -1);
  EXPECT_EQ(session->GetPetTalkEntry(3, 4, 5), 222);
  EXPECT_EQ(session->GetPetTalkEntry(4, 4, 6), 302);
  EXPECT_EQ(session->GetPetTalkEntry(5, 0, 0), -1);
  session->m_sex = 0;
  session->m_sex2 = 1;
  EXPECT_EQ(session->GetPetTalkRecord(0, 5, 3), 531);
  EXPECT_EQ(session->m_sex, 1);
  EXPECT_EQ(session->GetPetTalkRecord(1002, 0, 4), 1002041);
}

}  // namespace
