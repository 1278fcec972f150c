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

std::optional<InkMatch> FindText(const ScreenShot& shot, const TextInk& text, const std::function<bool(Rgb)>& isInk,
                                 double minShare, int x0, int y0, int x1, int y1) {
  if (text.pixels.empty()) return std::nullopt;
  const int w = shot.Width(), h = shot.Height();
  std::vector<uint8_t> ink(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ink[static_cast<size_t>(y) * w + x] = isInk(shot.At(x, y)) ? 1 : 0;
  // The cell's pixels two or more clear of every covered one.
  std::vector<uint8_t> near(static_cast<size_t>(text.width) * text.height);
  for (const auto& [px, py] : text.pixels)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = px + dx, ny = py + dy;
        if (nx >= 0 && ny >= 0 && nx < text.width && ny < text.height)
          near[static_cast<size_t>(ny) * text.width + nx] = 1;
      }
  std::vector<std::pair<int, int>> clear;
  for (int y = 0; y < text.height; ++y)
    for (int x = 0; x < text.width; ++x)
      if (!near[static_cast<size_t>(y) * text.width + x]) clear.emplace_back(x, y);
  const int count = static_cast<int>(text.pixels.size());
  const int allowedMisses = count - static_cast<int>(minShare * count + 0.999);
  std::optional<InkMatch> best;
  for (int y = std::max(y0, 0); y < std::min(y1, h - text.height + 1); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, w - text.width + 1); ++x) {
      const uint8_t* at = ink.data() + static_cast<size_t>(y) * w + x;
      int misses = 0;
      for (const auto& [px, py] : text.pixels) {
        if (!at[static_cast<size_t>(py) * w + px] && ++misses > allowedMisses) break;
      }
      if (misses > allowedMisses) continue;
      int dark = 0;
      for (const auto& [px, py] : clear) dark += at[static_cast<size_t>(py) * w + px];
      if (dark * 4 > static_cast<int>(clear.size())) continue;
      const double share = static_cast<double>(count - misses) / count;
      if (!best || share > best->share) best = InkMatch{x, y, share};
    }
  }
  return best;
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
