#include "ui/language_glue.h"

#include "ui/language.h"

CLanguage* MakeLanguageObject(int kind) { return CreateLanguageObject(static_cast<LanguageKind>(kind)).release(); }

void DeleteLanguageObject(CLanguage* language) { delete language; }

std::string LocalizedPathOf(CLanguage* language, std::string_view path) { return language->GetLocalizedPath(path); }
