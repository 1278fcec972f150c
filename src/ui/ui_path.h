#pragma once
// Where an interface bitmap is read from: the current skin's copy, the
// language folder's copy, or the path as given.

#include <string>
#include <string_view>

// The skin's copy of an interface bitmap path, or empty for none (the skin
// manager installs it at start-up; unset: no skins).
using UISkinResolver = std::string (*)(std::string_view path);
void SetUISkinResolver(UISkinResolver resolver);

// The path to use for an interface bitmap: the current skin's copy when the
// skin resolver gives one, else the language folder's copy when it exists,
// else the path unchanged.
std::string ResolveUiPath(std::string_view path);
