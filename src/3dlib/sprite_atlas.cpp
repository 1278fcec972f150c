#include "3dlib/sprite_atlas.h"

#include <algorithm>

#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "app/globals.h"
#include "platform/clock.h"
#include "resource/spr_res.h"

namespace {
constexpr int kPageSize = 256;
}

struct CSpriteAtlas::Page {
  CTexture* texture = nullptr;
  int width = 0, height = 0;
  int columns = 0, rows = 0;
  int cellWidth = 0, cellHeight = 0;
  std::vector<Cell> cells;
  uint32_t lastUse = 0;
};

CSpriteAtlas::CSpriteAtlas(int stock) {
  for (int i = 0; i < stock; ++i) {
    auto texture = std::make_unique<CTexture>(kPageSize, kPageSize, 0);
    texture->Lock();
    m_freeTextures.push_back(texture.release());
  }
}

CSpriteAtlas::~CSpriteAtlas() {
  FreeAll();
  for (CTexture* t : m_freeTextures) {
    t->Unlock();
    delete t;
  }
}

size_t CSpriteAtlas::PageCount() const {
  size_t n = 0;
  for (const auto& bucket : m_buckets) n += bucket.size();
  return n;
}

CTexture* CSpriteAtlas::Hit(Page& page, Cell& cell, float uv[4]) {
  const uint32_t now = plat::GetTickMs();
  cell.lastUse = now;
  cell.used = true;
  page.lastUse = now;
  uv[0] = cell.u0, uv[1] = cell.v0, uv[2] = cell.u1, uv[3] = cell.v1;
  return page.texture;
}

CTexture* CSpriteAtlas::Find(const SprImg* image, const uint32_t* palette, float uv[4]) {
  auto it = m_index.find(Key{image, palette});
  if (it == m_index.end()) return nullptr;
  return Hit(*it->second.page, it->second.page->cells[it->second.cell], uv);
}

CSpriteAtlas::CellInfo CSpriteAtlas::Locate(const SprImg* image, const uint32_t* palette) const {
  CellInfo info;
  auto it = m_index.find(Key{image, palette});
  if (it == m_index.end()) return info;
  const Page& page = *it->second.page;
  const int bucket = BucketOf(image->width, image->height);
  int index = 0;
  for (const auto& p : m_buckets[bucket]) {
    if (p.get() == &page) break;
    ++index;
  }
  const Cell& cell = page.cells[it->second.cell];
  info = {index, cell.x, cell.y, page.width, page.height, page.cellWidth, page.cellHeight, page.columns, page.rows};
  return info;
}

CTexture* CSpriteAtlas::Get(const SprImg* image, const uint32_t* palette, float uv[4]) {
  if (!image || image->width == 0 || image->height == 0) return nullptr;
  const int w = image->width, h = image->height;
  const int bucket = BucketOf(w, h);
  const int cellW = 32 << SizeClass(w), cellH = 32 << SizeClass(h);
  const int pageW = w > kPageSize ? kPageSize * (w / kPageSize + 1) : kPageSize;
  const int pageH = h > kPageSize ? kPageSize * (h / kPageSize + 1) : kPageSize;
  const uint32_t limit = plat::GetTickMs() - (kUnloadDelayMs >> 2);
  for (;;) {
    for (auto& pagePtr : m_buckets[bucket]) {
      Page& page = *pagePtr;
      // Only pages made for this page size: the coordinates below divide by it.
      if (page.width != pageW || page.height != pageH) continue;
      for (size_t i = 0; i < page.cells.size(); ++i) {
        Cell& cell = page.cells[i];
        if (cell.used && !plat::TimeAfter(limit, cell.lastUse)) continue;
        // The cell changes owner: its old pair no longer finds it.
        if (cell.image) {
          auto old = m_index.find(Key{cell.image, cell.palette});
          if (old != m_index.end() && old->second.page == &page && old->second.cell == i) m_index.erase(old);
        }
        cell.image = image;
        cell.palette = palette;
        // An image larger than its cell is cut at the cell.
        const int usedW = std::min(w, cellW), usedH = std::min(h, cellH);
        cell.u1 = static_cast<float>(cell.x + usedW) / static_cast<float>(page.width);
        cell.v1 = static_cast<float>(cell.y + usedH) / static_cast<float>(page.height);
        if (g_serviceType == 10) {
          if (w > 64) cell.u1 -= 0.005f;
          if (h > 64) cell.v1 -= 0.005f;
        }
        if (page.texture)
          page.texture->UploadSprite(cell.x, cell.y, page.cellWidth, page.cellHeight, image->width, image->height,
                                     image->data.data(), image->data.size(), palette);
        m_index[Key{image, palette}] = Slot{&page, i};
        return Hit(page, cell, uv);
      }
    }
    // No free cell: open a page at the end of the bucket.
    auto page = std::make_unique<Page>();
    if (w > kPageSize || h > kPageSize) {
      page->texture = new CTexture(static_cast<uint32_t>(pageW), static_cast<uint32_t>(pageH), 0);
    } else if (!m_freeTextures.empty()) {
      page->texture = m_freeTextures.back();
      m_freeTextures.pop_back();
    } else {
      page->texture = new CTexture(kPageSize, kPageSize, 0);
    }
    if (page->texture && !page->texture->HasSurface() && page->texture->m_lockCnt == 0) {
      delete page->texture;
      page->texture = nullptr;  // cells are still handed out; drawing is untextured
    }
    if (page->texture) page->texture->ClearSurface(nullptr, 0);
    page->width = pageW;
    page->height = pageH;
    page->cellWidth = cellW;
    page->cellHeight = cellH;
    page->columns = std::max(1, pageW / cellW);
    page->rows = std::max(1, pageH / cellH);
    page->cells.resize(static_cast<size_t>(page->columns) * page->rows);
    for (int r = 0; r < page->rows; ++r)
      for (int c = 0; c < page->columns; ++c) {
        Cell& cell = page->cells[static_cast<size_t>(r) * page->columns + c];
        cell.x = c * cellW;
        cell.y = r * cellH;
        cell.u0 = static_cast<float>(cell.x) / static_cast<float>(pageW);
        cell.v0 = static_cast<float>(cell.y) / static_cast<float>(pageH);
      }
    page->lastUse = plat::GetTickMs();
    m_buckets[bucket].push_back(std::move(page));
  }
}

void CSpriteAtlas::ReleasePage(Page& page) {
  for (size_t i = 0; i < page.cells.size(); ++i) {
    const Cell& cell = page.cells[i];
    if (!cell.image) continue;
    auto it = m_index.find(Key{cell.image, cell.palette});
    if (it != m_index.end() && it->second.page == &page && it->second.cell == i) m_index.erase(it);
  }
  if (!page.texture) return;
  if (page.texture->m_lockCnt > 0)
    m_freeTextures.push_back(page.texture);
  else
    delete page.texture;
  page.texture = nullptr;
}

void CSpriteAtlas::Purge() {
  const uint32_t limit = plat::GetTickMs() - kUnloadDelayMs;
  for (auto& bucket : m_buckets) {
    for (auto it = bucket.begin(); it != bucket.end();) {
      if (!plat::TimeAfter(limit, (*it)->lastUse)) {
        ++it;
        continue;
      }
      ReleasePage(**it);
      it = bucket.erase(it);
    }
  }
}

void CSpriteAtlas::FreeAll() {
  for (auto& bucket : m_buckets) {
    for (auto& page : bucket) ReleasePage(*page);
    bucket.clear();
  }
}

// --- the renderer's atlas operations -----------------------------------------------

#include "3dlib/renderer.h"

CTexture* CRenderer::FindSpriteTexture(const SprImg* image, const uint32_t* palette, float uv[4]) {
  return m_spriteAtlas ? m_spriteAtlas->Find(image, palette, uv) : nullptr;
}

CTexture* CRenderer::GetSpriteTexture(const SprImg* image, const uint32_t* palette, float uv[4]) {
  return m_spriteAtlas ? m_spriteAtlas->Get(image, palette, uv) : nullptr;
}

void CRenderer::PurgeSpriteTextures() {
  if (m_spriteAtlas) m_spriteAtlas->Purge();
}

void CRenderer::FreeSpriteTextures() {
  if (m_spriteAtlas) m_spriteAtlas->FreeAll();
}
