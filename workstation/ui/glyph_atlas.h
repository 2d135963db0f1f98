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

// Ink of colour over a pixel, covering it by coverage (0 to 255), as the
// raster engine blends text: each channel weighted and rounded as it does.
inline uint32_t BlendInk(uint32_t pixel, uint32_t colour, uint32_t coverage) {
    auto byteMul = [](uint32_t x, uint32_t a) {
        uint32_t t = (x & 0xff00ff) * a;
        t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
        x = ((x >> 8) & 0xff00ff) * a;
        x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
        return x | t;
    };
    return byteMul(colour, coverage) + byteMul(pixel, 255 - coverage);
}

class GlyphAtlas {
  public:
    // geometry gives the margin, the rows' height and the cells' advance in
    // the screen's pixels, ratio of them to each of the pane's; ascent is
    // the baseline's distance from a row's top in the pane's.
    GlyphAtlas(const QFont& font, const PaneGeometry& geometry, qreal ascent, qreal ratio = 1);

    // What each coverage of text over background gives, as the font engine
    // blends it, which need not be the straight blend: worked out once for
    // each colour pair from characters the engine draws in them.
    const std::array<uint32_t, 256>& OverBackground(uint32_t text, uint32_t background);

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

    QImage Draw(const QString& text, int fraction, QRgb ink = 0xffffffff,
                QRgb paper = 0xff000000) const;

    QFont font_;
    PaneGeometry geometry_;
    qreal ascent_;
    qreal ratio_;
    int width_;
    int height_;
    std::vector<Drawing> drawings_;
    std::vector<Column> columns_;
    struct Blends {
        uint32_t text = 0;
        uint32_t background = 0;
        std::array<uint32_t, 256> over{};
    };
    std::vector<Blends> blends_;
    // A drawing's ink moved by a column's shift: three for each drawing.
    std::vector<std::array<std::vector<Ink>, 256>> shifted_;
};

}  // namespace racelens::workstation
