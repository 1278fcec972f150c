#pragma once
// The UI's language objects for the configuration's factory. Kept in a file
// of its own: the UI and the application core each declare the language kinds.
#include <string>
#include <string_view>

class CLanguage;

// kind: 0 default, 1 TC, 2 TH, 3 ARB (the order both declarations share).
CLanguage* MakeLanguageObject(int kind);
void DeleteLanguageObject(CLanguage* language);
std::string LocalizedPathOf(CLanguage* language, std::string_view path);
