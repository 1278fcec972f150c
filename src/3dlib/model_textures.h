#pragma once
// Textures of model nodes: taken from the texture manager by name and locked
// for as long as the node lives, then unlocked and handed back.

#include <vector>

class CTexture;

// The shared texture of that path, locked; the manager's fallback texture for
// a null name; null when no texture manager exists (tests of loading alone).
CTexture* AcquireModelTexture(const char* name);
// Unlocks and releases every texture, then empties the vector.
void ReleaseModelTextures(std::vector<CTexture*>& textures);
// The texture a face draws with: textures[index mod count], or the fallback
// texture when the node has none (never a modulo by 0).
CTexture* FaceTexture(const std::vector<CTexture*>& textures, int index);
