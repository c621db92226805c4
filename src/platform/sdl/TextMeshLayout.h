#pragma once
// How a 3D text lies in the world: the texture of its lines, its width and height in world units (one
// line is characterSize high, shrunk to maxWidth) and its number of lines. No texture for an empty
// text or when no font opened.
struct TextTexture;

struct TextMeshLayout {
    const TextTexture* texture = nullptr;
    float width = 0, height = 0;
    int lines = 0;
};
