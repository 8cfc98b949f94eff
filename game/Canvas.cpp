#include "game/Canvas.h"

#include <algorithm>
#include <cstring>

namespace orvix::refgame {

namespace {

struct Letter {
  char ch;
  const char* rows[7];
};

const Letter kLetters[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {':', {".....", "..#..", ".....", ".....", ".....", "..#..", "....."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'*', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
};

const Letter* LetterOf(char ch) {
  if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  for (const Letter& l : kLetters)
    if (l.ch == ch) return &l;
  return nullptr;
}

}  // namespace

Colour Mix(Colour a, Colour b, int w) {
  w = std::clamp(w, 0, 255);
  auto ch = [w](int x, int y) { return (x * (255 - w) + y * w + 127) / 255; };
  return MakeColour(ch(RedOf(a), RedOf(b)), ch(GreenOf(a), GreenOf(b)), ch(BlueOf(a), BlueOf(b)));
}

void Canvas::Put(int x, int y, Colour c) {
  x += origin_.x;
  y += origin_.y;
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  std::uint8_t* p = image_.Row(static_cast<std::uint32_t>(y)) + 3 * x;
  p[0] = static_cast<std::uint8_t>(BlueOf(c));
  p[1] = static_cast<std::uint8_t>(GreenOf(c));
  p[2] = static_cast<std::uint8_t>(RedOf(c));
}

Colour Canvas::Get(int x, int y) const {
  x += origin_.x;
  y += origin_.y;
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  const std::uint8_t* p = image_.Row(static_cast<std::uint32_t>(y)) + 3 * x;
  return MakeColour(p[2], p[1], p[0]);
}

void Canvas::Fill(const PixelArea& r, Colour c) {
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) Put(x, y, c);
}

void Canvas::Frame(const PixelArea& r, Colour c) {
  Fill({r.left, r.top, r.right, r.top}, c);
  Fill({r.left, r.bottom, r.right, r.bottom}, c);
  Fill({r.left, r.top, r.left, r.bottom}, c);
  Fill({r.right, r.top, r.right, r.bottom}, c);
}

void Canvas::VerticalGradient(const PixelArea& r, Colour top, Colour bottom) {
  const int h = std::max(1, r.bottom - r.top);
  for (int y = r.top; y <= r.bottom; ++y) Fill({r.left, y, r.right, y}, Mix(top, bottom, (y - r.top) * 255 / h));
}

void Canvas::RoundedFill(const PixelArea& r, int radius, Colour c) {
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) {
      const int dx = x < r.left + radius ? r.left + radius - x : (x > r.right - radius ? x - (r.right - radius) : 0);
      const int dy = y < r.top + radius ? r.top + radius - y : (y > r.bottom - radius ? y - (r.bottom - radius) : 0);
      if (dx * dx + dy * dy <= radius * radius) Put(x, y, c);
    }
  }
}

void Canvas::Disc(int cx, int cy, int radius, Colour c) {
  for (int y = -radius; y <= radius; ++y)
    for (int x = -radius; x <= radius; ++x)
      if (x * x + y * y <= radius * radius + radius / 2) Put(cx + x, cy + y, c);
}

void Canvas::Blend(int x, int y, Colour c, int alpha) { Put(x, y, Mix(Get(x, y), c, alpha)); }

void Canvas::Shade(const PixelArea& r, int alpha) {
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) Blend(x, y, 0, alpha);
}

int Canvas::Text(int x, int y, const std::string& text, Colour c, int scale) {
  int pen = x;
  for (char ch : text) {
    if (const Letter* l = LetterOf(ch)) {
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (l->rows[row][col] == '#') Fill({pen + col * scale, y + row * scale, pen + col * scale + scale - 1, y + row * scale + scale - 1}, c);
    }
    pen += 6 * scale;
  }
  return pen - x - scale;
}

int Canvas::TextWidth(const std::string& text, int scale) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

}  // namespace orvix::refgame
