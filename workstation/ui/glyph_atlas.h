// The text pane's characters drawn once for a font, so that a row is painted
// by laying each character's ink over the row instead of laying out text.
// A font engine that places glyphs at fractions of a pixel draws a character
// a little differently at each; the atlas holds one drawing for each way the
// engine tells apart, found by drawing a test character at every fraction
// the pane's columns fall on. Laid over the background in a row's order,
// character after character and row after row, the ink gives the pixels a
// text layout of the rows would, ink that reaches into a neighbour's cell
// included.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QFont>
#include <QImage>

#include "core/pane_scroll.h"

namespace racelens::workstation {

// One pixel of a character's ink, from its cell's top-left corner.
struct Ink {
    int16_t dx = 0;
    int16_t dy = 0;
    uint8_t coverage = 0;  // 1 to 255
};

class GlyphAtlas {
  public:
    // geometry gives the margin, the rows' height and the cells' advance in
    // the screen's pixels, ratio of them to each of the pane's; ascent is
    // the baseline's distance from a row's top in the pane's.
    GlyphAtlas(const QFont& font, const PaneGeometry& geometry, qreal ascent, qreal ratio = 1);

    // The ink of byte's character in column's cell; drawn on first use.
    const std::vector<Ink>& InkOf(uint8_t byte, size_t column);

    // How far past its cell a character's ink may reach, in pixels.
    static constexpr int kPad = 4;

  private:

    struct Drawing {
        int fraction = 0;  // 64ths of a pixel past the cell's left pixel
        std::array<bool, 256> drawn{};
        std::array<std::vector<Ink>, 256> ink;
    };
    struct Column {
        int drawing = 0;
        int shift = 0;  // pixels the engine moves the character by
    };

    QImage Draw(char32_t character, int fraction) const;

    QFont font_;
    PaneGeometry geometry_;
    qreal ascent_;
    qreal ratio_;
    int width_;
    int height_;
    std::vector<Drawing> drawings_;
    std::vector<Column> columns_;
    // A drawing's ink moved by a column's shift: three for each drawing.
    std::vector<std::array<std::vector<Ink>, 256>> shifted_;
};

}  // namespace racelens::workstation
