#pragma once
// The sprite atlas: palette sprite frames drawn with a palette get a cell in a
// shared 16-bit texture page. Pages are grouped in 25 buckets by the frame's
// width and height classes (32, 64, 128, 256, larger), so every page holds
// cells of one size. A (frame, palette) pair is found in constant time through
// a hash index; a cell unused for a quarter of the unload delay may be taken
// by another pair, and a page unused for the whole delay is purged. Pages of
// 256 x 256 come from a stock of pre-made, locked textures. Times are compared
// wrap-safely. Main thread only.

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

class CTexture;
struct SprImg;

class CSpriteAtlas {
 public:
  // Makes `stock` pre-made 256 x 256 page textures.
  explicit CSpriteAtlas(int stock = 50);
  ~CSpriteAtlas();
  CSpriteAtlas(const CSpriteAtlas&) = delete;
  CSpriteAtlas& operator=(const CSpriteAtlas&) = delete;

  // The page holding the pair with the cell's (u0, v0, u1, v1) in uv, and
  // both stamped with now; null when the pair has no cell.
  CTexture* Find(const SprImg* image, const uint32_t* palette, float uv[4]);
  // Claims a cell for the pair, writes the frame into it and returns its
  // page; null only for a frame without pixels.
  CTexture* Get(const SprImg* image, const uint32_t* palette, float uv[4]);
  // Frees the pages unused for the unload delay.
  void Purge();
  // Frees every page.
  void FreeAll();

  static int SizeClass(int d) { return d <= 32 ? 0 : d <= 64 ? 1 : d <= 128 ? 2 : d <= 256 ? 3 : 4; }
  static int BucketOf(int width, int height) { return SizeClass(width) * 5 + SizeClass(height); }

  // Read access for tests and benchmarks.
  size_t FreeTextureCount() const { return m_freeTextures.size(); }
  size_t PageCount(int bucket) const { return m_buckets[bucket].size(); }
  size_t PageCount() const;
  struct CellInfo {
    int page = -1;  // index in the bucket
    int x = 0, y = 0;
    int pageWidth = 0, pageHeight = 0, cellWidth = 0, cellHeight = 0, columns = 0, rows = 0;
  };
  // Where the pair sits; page -1 when it has no cell.
  CellInfo Locate(const SprImg* image, const uint32_t* palette) const;

 private:
  struct Page;
  struct Cell {
    const SprImg* image = nullptr;
    const uint32_t* palette = nullptr;
    bool used = false;
    uint32_t lastUse = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int x = 0, y = 0;
  };
  struct Key {
    const SprImg* image;
    const uint32_t* palette;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.image) * 31 + std::hash<const void*>()(k.palette);
    }
  };
  struct Slot {
    Page* page;
    size_t cell;
  };

  void ReleasePage(Page& page);
  CTexture* Hit(Page& page, Cell& cell, float uv[4]);

  std::list<std::unique_ptr<Page>> m_buckets[25];
  std::unordered_map<Key, Slot, KeyHash> m_index;
  std::vector<CTexture*> m_freeTextures;  // pre-made, locked; used as a stack
};
