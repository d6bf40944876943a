/*
 * Draws into a glyph cell by stamping rectangles. Strokes and arcs sample points along their path
 * and stamp a brush at each one through block, which sets single pixels; since set ignores
 * positions outside the cell, shapes are clipped at its edges. Drawing and pasting only add ink,
 * while mirroring and flipping return new glyphs.
 */
#include "glyph.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fontgen {

void Glyph::block(int x, int y, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) set(x + i, y + j);
}

void Glyph::stroke(double x0, double y0, double x1, double y1, int bw, int bh) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  // Four or more samples per pixel of length leave no gaps. The added 1 keeps steps above zero for
  // a stroke of no length, which would otherwise divide 0 by 0 below.
  const int steps = static_cast<int>(std::ceil(length * 4)) + 1;
  for (int s = 0; s <= steps; ++s) {
    const double t = static_cast<double>(s) / steps;
    block(static_cast<int>(std::lround(x0 + (x1 - x0) * t)), static_cast<int>(std::lround(y0 + (y1 - y0) * t)),
          bw, bh);
  }
}

void Glyph::arc(double cx, double cy, double rx, double ry, double a0, double a1, int bw, int bh) {
  const int steps = static_cast<int>(std::ceil((rx + ry) * 4)) + 8;
  for (int s = 0; s <= steps; ++s) {
    const double a = (a0 + (a1 - a0) * s / steps) * std::numbers::pi / 180.0;
    // The sine is subtracted because rows count downwards: from 180 to 90 degrees the path runs
    // from (cx - rx, cy) up to (cx, cy - ry).
    block(static_cast<int>(std::lround(cx + rx * std::cos(a))), static_cast<int>(std::lround(cy - ry * std::sin(a))),
          bw, bh);
  }
}

void Glyph::paste(const Glyph& g, int x, int y) {
  for (int j = 0; j < g.height; ++j)
    for (int i = 0; i < g.width; ++i)
      if (g.at(i, j)) set(x + i, y + j);
}

Glyph Glyph::mirrored() const {
  Glyph m(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (at(x, y)) m.set(width - 1 - x, y);
  return m;
}

Glyph Glyph::flipped() const {
  Glyph m(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (at(x, y)) m.set(x, height - 1 - y);
  return m;
}

bool Glyph::ink_box(int& left, int& top, int& right, int& bottom) const {
  // The starting bounds are inverted, so the first set pixel replaces all four. Without ink, right
  // stays -1 and the result is false. Bounds include the last inked column and row.
  left = width;
  top = height;
  right = -1;
  bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (at(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return right >= 0;
}

namespace {

struct TinyPattern {
  char c;
  const char* rows[5];
};

constexpr TinyPattern kTinyFigures[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
    {'d', {"..#", "..#", "###", "#.#", "###"}}, {'x', {"...", "...", "#.#", ".#.", "#.#"}},
};

}  // namespace

// A character missing from the table gives a blank 3 x 5 glyph, not an error.
Glyph tiny_figure(char c) {
  Glyph g(3, 5);
  for (const TinyPattern& p : kTinyFigures)
    if (p.c == c)
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
          if (p.rows[y][x] == '#') g.set(x, y);
  return g;
}

}  // namespace fontgen
