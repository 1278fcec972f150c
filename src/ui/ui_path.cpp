#include "ui/ui_path.h"

#include "app/globals.h"
#include "ui/language.h"

namespace {
UISkinResolver g_skinResolver = nullptr;  // set once at start-up
}  // namespace

void SetUISkinResolver(UISkinResolver resolver) { g_skinResolver = resolver; }

std::string ResolveUiPath(std::string_view path) {
  if (g_skinResolver) {
    std::string skinned = g_skinResolver(path);
    if (!skinned.empty()) return skinned;
  }
  if (g_currentLanguage) return g_currentLanguage->GetLocalizedPath(path);
  return std::string(path);
}
