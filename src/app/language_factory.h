#pragma once
// The language objects (CLanguage and its regional kinds) belong to the UI
// framework, which sits above the application core. The configuration picks
// which kind the service uses; the UI fills this factory once at start-up so
// the objects can be made here without an upward include. Every entry may be
// null: no language object is made then, and paths are used as given.

#include <string>
#include <string_view>

class CLanguage;

enum class LanguageKind { Default, TC, TH, ARB };  // CLanguage, CLanguageTC, CLanguageTH, CLanguageARB

struct LanguageFactory {
  CLanguage* (*create)(LanguageKind kind) = nullptr;
  void (*destroy)(CLanguage* language) = nullptr;
  // The localised form of a data path for this language object.
  std::string (*getLocalizedPath)(CLanguage* language, std::string_view path) = nullptr;
};

void SetLanguageFactory(const LanguageFactory& factory);
const LanguageFactory& GetLanguageFactory();

// path through the current language object, or unchanged without one.
std::string LocalizePath(std::string_view path);
