#include "ui/language_variants.h"

bool CLanguageTH::IsCombiningMark(unsigned char b) {
  return b == 0xD1 || (b >= 0xD4 && b <= 0xDA) || (b >= 0xE7 && b <= 0xEE);
}

const char* CLanguageTH::NextChar(const char* pos, size_t bytesLeft) const {
  if (!pos || bytesLeft == 0) return pos;
  size_t step = 1;
  while (step < bytesLeft && IsCombiningMark(static_cast<unsigned char>(pos[step]))) ++step;
  return pos + step;
}

size_t CLanguageTH::PrevCharPos(std::string_view text, size_t pos) const {
  if (pos > text.size()) pos = text.size();
  if (pos == 0) return 0;
  --pos;
  while (pos > 0 && IsCombiningMark(static_cast<unsigned char>(text[pos]))) --pos;
  return pos;
}

std::unique_ptr<CLanguage> CreateLanguageObject(LanguageKind kind) {
  switch (kind) {
    case LanguageKind::TC:
      return std::make_unique<CLanguageTC>();
    case LanguageKind::TH:
      return std::make_unique<CLanguageTH>();
    case LanguageKind::ARB:
      return std::make_unique<CLanguageARB>();
    case LanguageKind::Default:
      break;
  }
  return std::make_unique<CLanguage>();
}
