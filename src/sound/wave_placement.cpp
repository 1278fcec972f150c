#include "sound/wave_placement.h"

#include <algorithm>
#include <cmath>

namespace {

int ClampVolume(double volume) {
  if (!std::isfinite(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0, 127.0)));
}

}  // namespace

WavePlacement PlaceWave(const WaveRequest& request, int volumeSetting, bool positional, float listenerAngle) {
  WavePlacement out;
  const double x = request.x;
  const double y = request.y;
  const double z = request.z;
  const double length = std::sqrt(x * x + y * y + z * z);
  if (!std::isfinite(length) || !std::isfinite(request.volumeFactor)) return out;
  if (length >= request.maxDistance) return out;

  const double setting = std::clamp(volumeSetting, 0, 127);
  double volume = setting;
  if (!positional) {
    // Beyond the full-volume distance the sound falls off with 1/length; the
    // length is above a positive minimum there, so it is never zero.
    if (request.minDistance > 0 && length > request.minDistance)
      volume = setting * request.minDistance / length;
    else if (request.minDistance <= 0 && length > 0)
      volume = 0;
  } else {
    out.positioned = true;
    double angle = 0;
    if (x != 0 || z != 0) angle = std::atan2(x, z) * 180.0 / M_PI;
    if (std::isfinite(listenerAngle)) angle -= listenerAngle;
    angle = std::fmod(angle, 360.0);
    if (angle < 0) angle += 360.0;
    out.angle = static_cast<int>(std::lround(angle)) % 360;
    const double near = std::max(request.minDistance, 0);
    const double span = request.maxDistance - near;
    if (length > near) out.distance = span > 0 ? static_cast<int>(std::lround(255.0 * (length - near) / span)) : 255;
    out.distance = std::clamp(out.distance, 0, 255);
  }
  out.volume = ClampVolume(volume * request.volumeFactor);
  out.audible = true;
  return out;
}
