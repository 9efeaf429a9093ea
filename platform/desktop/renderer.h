#pragma once
// Draws a draw list (platform/draw_list.h) with an SDL renderer: shapes and images as flat
// coloured quads (a sprite key as a colour of its own with the key's short name, the fill amount
// as a partial rectangle), labels through a TrueType font (rich-text tags dropped, inline sprites
// as small bracketed tokens).
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/draw_list.h"

namespace Engine {

class DrawListRenderer {
 public:
  // Throws std::runtime_error when the font cannot be opened or lacks Chinese glyphs.
  DrawListRenderer(SDL_Renderer* renderer, std::string fontFile);
  ~DrawListRenderer();
  DrawListRenderer(const DrawListRenderer&) = delete;
  DrawListRenderer& operator=(const DrawListRenderer&) = delete;

  // Clears the target and draws `items` in order on a target `height` pixels high.
  void Draw(const std::vector<DrawItem>& items, int height);

 private:
  TTF_Font* Font(int pixels);
  SDL_Texture* Text(const std::string& text, int pixels, SDL_Color color, int wrapWidth, int& w, int& h);
  void FillQuad(const Vector2 (&quad)[4], SDL_Color color, int height) const;
  void DrawText(const std::string& text, int pixels, SDL_Color color, const Vector2 (&quad)[4], TextAlignment alignment,
                int height);

  SDL_Renderer* renderer_;
  std::string fontFile_;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::string, std::pair<SDL_Texture*, std::pair<int, int>>> texts_;
};

// Sprite keys drawn as colour: the same key always gets the same colour.
Color SpriteKeyColor(std::string_view key);
// The part of a key after its last '/', '.' or '_' ("UI/T_Coin" gives "Coin").
std::string SpriteShortName(std::string_view key);
// Rich text as drawn: tags dropped, "<sprite name=K>" as "[short name]".
std::string PlainText(std::string_view richText);

}  // namespace Engine
