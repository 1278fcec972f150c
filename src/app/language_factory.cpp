#include "app/language_factory.h"

#include "app/globals.h"

namespace {

LanguageFactory g_languageFactory;

}  // namespace

void SetLanguageFactory(const LanguageFactory& factory) { g_languageFactory = factory; }

const LanguageFactory& GetLanguageFactory() { return g_languageFactory; }

std::string LocalizePath(std::string_view path) {
  if (g_currentLanguage && g_languageFactory.getLocalizedPath) {
    return g_languageFactory.getLocalizedPath(g_currentLanguage, path);
  }
  return std::string(path);
}
