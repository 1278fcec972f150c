#pragma once
// CEmbedFont: loads the service's embedded fonts (".eot" files under
// "System\Font") so that the text engine finds each face under its file name.
// Unwrapping an embedded-font file and registering its face is the platform's
// work; it is reached through the EOT loader set at start-up. Main thread.

#include <string>
#include <vector>

// Unwraps one embedded-font file image and registers its face under
// familyName; the result is the loader's own status (0 = failure).
class UIEotLoader {
 public:
  virtual ~UIEotLoader() = default;
  virtual int LoadEot(const std::vector<char>& image, const std::string& familyName, const std::string& root) = 0;
};

// The nine fonts of service type 0, in load order; font kinds 20 to 28 use
// these names as faces.
inline constexpr const char* kEmbedFontFiles[9] = {"RixSquirrel_10.eot", "RixLoveangel_10.eot", "RixNHCgogo_10.eot",
                                                   "RixDiary_10.eot",    "RixMiniHeart_10.eot", "RixFreshman_10.eot",
                                                   "RixKid_10.eot",      "RixMagic_10.eot",     "RixJJangu_10.eot"};
inline constexpr int kFirstEmbedFontKind = 20;
// The face name of font kinds 20 to 28; empty for any other kind.
std::string GetEmbedFontFaceName(int fontKind);

class CEmbedFont {
 public:
  // Creates the loader with the EOT loader to use (not owned; null leaves it
  // without one, and every load then answers 0). Refuses a second instance.
  static bool CreateInstance(UIEotLoader* loader);
  static void DestroyInstance();
  static CEmbedFont* GetInstance();

  // The embedding root text (cut to 255 bytes); nothing without an instance.
  static void SetRoot(const std::string& root);
  // Loads current folder + "\System\Font\" + name. A missing file shows
  // "%s 파일 없음!" with the path through the error box and asks the program to
  // end (g_quitFlag); the result is then 0, as it is without a loader.
  static int LoadFont(const std::string& fileName);
  // Service type 0 only: the nine fonts in order; false when one is missing.
  static bool LoadServiceFonts();

 private:
  explicit CEmbedFont(UIEotLoader* loader) : m_loader(loader) {}

  UIEotLoader* m_loader;
  std::string m_root;
};
