/*
 * Paints a draw list in list order, later items over earlier ones. Items arrive with y pointing
 * up, and each drawing step subtracts from the target height to get SDL's downward y. Shapes and
 * images become two triangles each, while text goes through a cache of rendered textures, which in
 * turn draws on a cache of opened font sizes. Both caches live as long as the renderer object and
 * must be released before the SDL renderer and SDL_ttf shut down.
 */
#include "platform/desktop/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace Engine {

namespace {

SDL_Color ToSdl(Color c) {
  // Clamped first, because a value outside 0 to 1 would not fit in a Uint8. Rounding takes 0.5 to
  // 128.
  auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// t is not clamped: a value above 1 lands beyond b.
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

// The quad of an image filled to `amount` (corners lower-left, upper-left, upper-right, lower-right).
void FillPart(const DrawItem& item, Vector2 (&q)[4]) {
  for (int i = 0; i < 4; ++i) q[i] = item.screenQuad[i];
  if (item.imageType != ImageType::Filled) return;
  const Vector2(&s)[4] = item.screenQuad;
  const float f = item.fillAmount;
  // Origin 0 keeps the left edge and moves the right corners; any other origin keeps the right
  // edge. For a quad 200 wide filled to 0.25, the part spans 0 to 50 or 150 to 200. Moving along
  // the quad's own edges keeps this right for rotated quads.
  if (item.fillMethod == FillMethod::Horizontal) {
    if (item.fillOrigin == 0) {
      q[2] = Lerp(s[1], s[2], f);
      q[3] = Lerp(s[0], s[3], f);
    } else {
      q[0] = Lerp(s[3], s[0], f);
      q[1] = Lerp(s[2], s[1], f);
    }
  } else if (item.fillOrigin == 0) {
    q[1] = Lerp(s[0], s[1], f);
    q[2] = Lerp(s[3], s[2], f);
  } else {
    q[0] = Lerp(s[1], s[0], f);
    q[3] = Lerp(s[2], s[3], f);
  }
}

}  // namespace

Color SpriteKeyColor(std::string_view key) {
  std::uint32_t h = 2166136261u;
  // An FNV-1a hash, relying on unsigned wraparound. It has no per-run seed, so colours also stay
  // the same from one run to the next.
  for (const unsigned char c : key) h = (h ^ c) * 16777619u;
  // A light, saturated colour: each channel between 0.35 and 0.95.
  auto channel = [&h](int shift) { return 0.35f + 0.6f * static_cast<float>((h >> shift) & 0xFF) / 255.0f; };
  return {channel(0), channel(8), channel(16), 1.0f};
}

std::string SpriteShortName(std::string_view key) {
  const std::size_t cut = key.find_last_of("/._");
  // A key with no separator, or with one as its last character, comes back whole, so the result is
  // empty only for an empty key.
  return std::string(cut == std::string_view::npos || cut + 1 == key.size() ? key : key.substr(cut + 1));
}

std::string PlainText(std::string_view richText) {
  std::string out;
  std::size_t i = 0;
  while (i < richText.size()) {
    const std::size_t open = richText.find('<', i);
    const std::size_t close = open == std::string::npos ? std::string::npos : richText.find('>', open);
    // Covers both "no more tags" and a '<' that is never closed; in either case the rest is copied
    // as it stands, so "a < b" survives.
    if (close == std::string::npos) {
      out.append(richText, i, std::string::npos);
      break;
    }
    out.append(richText, i, open - i);
    const std::string tag(richText.substr(open + 1, close - open - 1));
    constexpr std::string_view kSprite = "sprite name=";
    // Both quoted and bare names work: Buy <sprite name="UI/T_Coin"> becomes Buy [Coin]. Other
    // tags add nothing to the output.
    if (tag.rfind(kSprite, 0) == 0) {
      std::string name = tag.substr(kSprite.size());
      name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
      out += "[" + SpriteShortName(name) + "]";
    }
    i = close + 1;
  }
  return out;
}

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
  // Opening one size now makes a bad font file fail at construction instead of at the first label.
  TTF_Font* font = Font(20);
  // 厨: the game's texts are Chinese.
  if (TTF_GlyphIsProvided32(font, 0x53A8) == 0) {
    throw std::runtime_error("the font " + fontFile_ +
                             " has no Chinese glyphs: install fonts-wqy-microhei or name a font with --font FILE");
  }
}

DrawListRenderer::~DrawListRenderer() {
  for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.first);
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* DrawListRenderer::Font(int pixels) {
  // Clamped before the lookup, so all sizes under 4 share one entry. Opened sizes are kept until
  // destruction.
  pixels = std::clamp(pixels, 4, 400);
  if (auto it = fonts_.find(pixels); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixels);
  if (font == nullptr) {
    throw std::runtime_error("cannot open the font " + fontFile_ + " (" + TTF_GetError() +
                             "): install fonts-wqy-microhei or name a font with --font FILE");
  }
  fonts_.emplace(pixels, font);
  return font;
}

SDL_Texture* DrawListRenderer::Text(const std::string& text, int pixels, SDL_Color color, int wrapWidth, int& w, int& h) {
  std::string key = text;
  // The zero byte keeps the text apart from the numbers; without it, a text ending in digits could
  // run into the pixel size. Size, wrap width and colour are all baked into the texture, so each
  // is part of the key.
  key += '\0';
  key += std::to_string(pixels) + ' ' + std::to_string(wrapWidth) + ' ' + std::to_string(color.r) + ' ' +
         std::to_string(color.g) + ' ' + std::to_string(color.b) + ' ' + std::to_string(color.a);
  if (auto it = texts_.find(key); it != texts_.end()) {
    w = it->second.second.first;
    h = it->second.second.second;
    return it->second.first;
  }
  // A full cache is emptied at once, which bounds texture memory when texts keep changing. A
  // returned texture is therefore good only until the next Text call; DrawText copies it straight
  // away.
  if (texts_.size() >= 512) {
    for (auto& [k, entry] : texts_) SDL_DestroyTexture(entry.first);
    texts_.clear();
  }
  // The wrap width is at least 1 because SDL_ttf takes 0 as no wrapping by width.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(Font(pixels), text.c_str(), color, static_cast<Uint32>(std::max(wrapWidth, 1)));
  // Failures are not cached, so the same text is tried again at its next drawing.
  if (surface == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  w = surface->w;
  h = surface->h;
  SDL_FreeSurface(surface);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  texts_.emplace(std::move(key), std::make_pair(texture, std::make_pair(w, h)));
  return texture;
}

void DrawListRenderer::FillQuad(const Vector2 (&quad)[4], SDL_Color color, int height) const {
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{quad[i].x, static_cast<float>(height) - quad[i].y}, color, {0.0f, 0.0f}};
  // Two triangles sharing the diagonal from corner 0 to corner 2, which relies on the corners
  // going round the quad in order.
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
}

void DrawListRenderer::DrawText(const std::string& text, int pixels, SDL_Color color, const Vector2 (&quad)[4],
                                TextAlignment alignment, int height) {
  if (text.empty() || pixels < 1) return;
  // Text is placed in the quad's upright bounding box, so it stays level even when the quad is
  // rotated.
  float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
  for (const Vector2& p : quad) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  int w = 0, h = 0;
  SDL_Texture* texture = Text(text, pixels, color, static_cast<int>(std::lround(x1 - x0)), w, h);
  if (texture == nullptr) return;
  // Depends on the enumerators running row by row, three to a row: value 4 gives column 1 and row
  // 1, the middle.
  const int column = static_cast<int>(alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
  // In a box from x 100 to 300, a texture 80 wide starts at 100, 160 or 220.
  const float left = column == 0 ? x0 : column == 1 ? (x0 + x1 - static_cast<float>(w)) * 0.5f : x1 - static_cast<float>(w);
  // The text's top edge, still with y up. For a box from y 200 to 240 and a texture 20 high it is
  // 240, 230 or 220; on a 960 high target the middle one starts at row 730.
  const float topUp = row == 0 ? y1 : row == 1 ? (y0 + y1 + static_cast<float>(h)) * 0.5f : y0 + static_cast<float>(h);
  const SDL_Rect dst{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(static_cast<float>(height) - topUp)), w, h};
  SDL_RenderCopy(renderer_, texture, nullptr, &dst);
}

void DrawListRenderer::Draw(const std::vector<DrawItem>& items, int height) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 236, 228, 214, 255);
  SDL_RenderClear(renderer_);
  for (const DrawItem& item : items) {
    if (item.clipped) {
      // SDL wants the top-left corner, hence YMax: a clip from y 100 to 300 on a 960 high target
      // starts at row 660.
      const SDL_Rect clip{static_cast<int>(std::floor(item.clipRect.x)),
                          static_cast<int>(std::floor(static_cast<float>(height) - item.clipRect.YMax())),
                          static_cast<int>(std::ceil(item.clipRect.width)), static_cast<int>(std::ceil(item.clipRect.height))};
      SDL_RenderSetClipRect(renderer_, &clip);
    } else {
      // The clip persists in the renderer, so the previous item's must be lifted.
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    switch (item.kind) {
      case DrawKind::Shape:
        FillQuad(item.screenQuad, ToSdl(item.color), height);
        break;
      case DrawKind::Image: {
        Color c = item.color;
        if (!item.spriteKey.empty()) {
          const Color k = SpriteKeyColor(item.spriteKey);
          // The item's tint still shows through the key's colour, and its alpha is kept, so fades
          // work.
          c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a};
        }
        Vector2 part[4];
        FillPart(item, part);
        FillQuad(part, ToSdl(c), height);
        // The length of the left edge, which holds for rotated quads too. The name is centred on
        // the whole quad, not the filled part, so it stays put as the fill changes.
        const float tall = Magnitude(item.screenQuad[1] - item.screenQuad[0]);
        if (!item.spriteKey.empty() && tall >= 14.0f) {
          // A quad 14 pixels tall gets size 5; from 45 pixels up the size stays at 18.
          const int pixels = static_cast<int>(std::min(tall * 0.4f, 18.0f));
          DrawText(SpriteShortName(item.spriteKey), pixels, SDL_Color{60, 50, 40, ToSdl(c).a}, item.screenQuad,
                   TextAlignment::MiddleCenter, height);
        }
        break;
      }
      case DrawKind::Label:
        // pixelScale turns the font size into screen pixels: 24 at a scale of 1.5 is drawn at 36.
        // DrawText skips results below 1.
        DrawText(PlainText(item.text), static_cast<int>(std::lround(item.fontSize * item.pixelScale)), ToSdl(item.color),
                 item.screenQuad, item.alignment, height);
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace Engine
