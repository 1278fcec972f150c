#pragma once
// Guild emblems (".ebm"): one zlib stream holding a 24 x 24 BMP. Anything
// that does not decode to exactly that is shown as a blank (white) emblem, and
// a missing emblem shows no message: emblems arrive from other players.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "resource/bitmap_res.h"
#include "resource/res.h"

class CEmblemRes : public CRes {
 public:
  // Largest emblem file and largest decompressed picture.
  static constexpr size_t kMaxEmblemSize = 8192;

  CEmblemRes();
  ~CEmblemRes() override;

  std::unique_ptr<CRes> Clone() const override;
  // Fails only when the file is missing.
  bool Load(const std::string& fullName) override;
  void Reset() override;
  void ReportMissingFile(const std::string& name) override;

  // The compressed file's bytes; always succeeds (blank on bad data).
  bool LoadFromMemory(std::span<const uint8_t> bytes);

  CBitmapRes m_bitmap;

 private:
  void MakeBlank();
};
