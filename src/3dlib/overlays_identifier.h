#pragma once
// CReassemblySerialOutput: a fixed 39-character identifier rendered once as
// white text with a dark two-pixel border into a 310 x 15 canvas, drawn
// wherever it is asked to. Main thread only.

#include <memory>

class CDCBitmap;

class CReassemblySerialOutput {
 public:
  static constexpr const char* kIdentifier = "M4KQ7PL-ZT9HW2N-FD6CXJ3-RV8GE5Y-NB2SU4K";
  static constexpr int kWidth = 310;
  static constexpr int kHeight = 15;

  // True when the picture was rendered; false (and no instance) otherwise,
  // or when an instance exists already.
  static bool CreateInstance();
  static void DestroyInstance();
  static CReassemblySerialOutput* GetInstance();
  // Puts the picture on the screen at (x, y); nothing without an instance.
  static void Draw(int x, int y);

  virtual ~CReassemblySerialOutput();
  bool IsReady() const { return m_bReady; }
  const CDCBitmap* GetPicture() const { return m_picture.get(); }

 private:
  CReassemblySerialOutput();

  bool m_bReady = false;
  std::unique_ptr<CDCBitmap> m_picture;
};
