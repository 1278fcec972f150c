#include "support/screen_shots.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"

namespace testsupport {

std::optional<ScreenShot> ScreenShot::Load(const std::string& path) {
  const std::string file = ReadHostFile(path);
  const std::vector<uint8_t> bytes(file.begin(), file.end());
  plat::JpegPicture picture;
  if (bytes.empty() || !plat::DecodeJpeg(bytes, picture, 1u << 24)) return std::nullopt;
  return ScreenShot(std::move(picture));
}

Rgb ScreenShot::At(int x, int y) const {
  const size_t at = (static_cast<size_t>(y) * m_picture.width + x) * 3;
  return Rgb{m_picture.bgr[at + 2], m_picture.bgr[at + 1], m_picture.bgr[at]};
}

ScreenShot::Found ScreenShot::Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
  Found found;
  double sumX = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, Height()); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, Width()); ++x) {
      if (!test(At(x, y))) continue;
      ++found.count;
      sumX += x;
    }
  }
  if (found.count > 0) found.meanX = sumX / found.count;
  return found;
}

std::vector<std::string> ListScreenShots(const std::string& programFolder) {
  namespace fs = std::filesystem;
  std::vector<std::string> shots;
  const fs::path folder = fs::path(programFolder) / "ScreenShot";
  std::error_code error;
  if (!fs::is_directory(folder, error)) return shots;
  for (const auto& entry : fs::directory_iterator(folder, error)) shots.push_back(entry.path().string());
  std::sort(shots.begin(), shots.end());
  return shots;
}

std::function<bool(Rgb)> NearColour(uint32_t rgb, int tolerance) {
  const Rgb want{static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                 static_cast<int>(rgb & 0xFF)};
  return [want, tolerance](Rgb p) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance;
  };
}

}  // namespace testsupport
