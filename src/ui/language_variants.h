#pragma once
// The language objects of the services whose text input differs from the
// default: Chinese (TC), Thai (TH) and Arabic (ARB).

#include "ui/language.h"

class CLanguageTC : public CLanguage {};

// Thai: the vowel and tone marks written above or below a consonant are
// separate bytes in code page 874 but one character for the caret, deletion
// and cuts, so they are stepped over together with their base.
class CLanguageTH : public CLanguage {
 public:
  const char* NextChar(const char* pos, size_t bytesLeft) const override;
  size_t PrevCharPos(std::string_view text, size_t pos) const override;
  static bool IsCombiningMark(unsigned char b);
};

class CLanguageARB : public CLanguage {};
