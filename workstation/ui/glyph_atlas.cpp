#include "ui/glyph_atlas.h"

#include <QPainter>

#include "core/pane_lines.h"
#include "core/pane_text.h"

namespace racelens::workstation {

namespace {

// Whether b is a drawn like a, moved right by shift pixels.
bool SameMoved(const QImage& a, const QImage& b, int shift) {
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const uint32_t*>(b.constScanLine(y));
        for (int x = 1; x + 1 < a.width(); ++x)
            if (rb[x] != ra[x - shift]) return false;
    }
    return true;
}

}  // namespace

GlyphAtlas::GlyphAtlas(const QFont& font, const PaneGeometry& geometry, qreal ascent,
                       qreal ratio)
    : font_(font),
      geometry_(geometry),
      ascent_(ascent),
      ratio_(ratio),
      width_(static_cast<int>(geometry.advance / 64) + 2 * kPad + 1),
      height_(geometry.rowHeight + 2 * kPad) {
    // A cell past the pane's 80 columns too: the view may be wider.
    const size_t columns = PaneLines::kColumns + 1;
    std::vector<QImage> probes;
    for (size_t c = 0; c < columns; ++c) {
        const int64_t left =
            int64_t{geometry.margin} * 64 + static_cast<int64_t>(c) * geometry.advance;
        const int fraction = static_cast<int>(left % 64);
        const QImage probe = Draw(U'M', fraction);
        Column column{static_cast<int>(drawings_.size()), 0};
        bool found = false;
        for (size_t d = 0; d < drawings_.size() && !found; ++d) {
            for (int shift : {0, 1, -1}) {
                if (SameMoved(probes[d], probe, shift)) {
                    column = {static_cast<int>(d), shift};
                    found = true;
                    break;
                }
            }
        }
        if (!found) {
            Drawing drawing;
            drawing.fraction = fraction;
            drawings_.push_back(std::move(drawing));
            probes.push_back(probe);
        }
        columns_.push_back(column);
    }
}

QImage GlyphAtlas::Draw(char32_t character, int fraction) const {
    // White on black: each pixel's value is how much of it the ink covers.
    QImage image(width_, height_, QImage::Format_RGB32);
    image.fill(Qt::black);
    // Drawn in the screen's pixels: the painter scales the pane's.
    image.setDevicePixelRatio(ratio_);
    {
        QPainter painter(&image);
        painter.setFont(font_);
        painter.setPen(Qt::white);
        painter.drawText(QPointF((kPad + fraction / 64.0) / ratio_, kPad / ratio_ + ascent_),
                         QString::fromUcs4(&character, 1));
    }
    image.setDevicePixelRatio(1);
    return image;
}

const std::vector<Ink>& GlyphAtlas::InkOf(uint8_t byte, size_t column) {
    const Column& place = columns_[std::min(column, columns_.size() - 1)];
    Drawing& drawing = drawings_[static_cast<size_t>(place.drawing)];
    if (!drawing.drawn[byte]) {
        drawing.drawn[byte] = true;
        const char32_t c = PaneCharacter(byte);
        if (c != U' ') {
            const QImage image = Draw(c, drawing.fraction);
            for (int y = 0; y < height_; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
                for (int x = 0; x < width_; ++x)
                    if (qRed(row[x]) != 0)
                        drawing.ink[byte].push_back({static_cast<int16_t>(x - kPad),
                                                     static_cast<int16_t>(y - kPad),
                                                     static_cast<uint8_t>(qRed(row[x]))});
            }
        }
    }
    if (place.shift == 0) return drawing.ink[byte];
    // The engine put the character shift pixels right of where it was drawn.
    const size_t slot = static_cast<size_t>(place.drawing) * 3 + static_cast<size_t>(place.shift + 1);
    if (shifted_.size() <= slot) shifted_.resize(slot + 1);
    std::vector<Ink>& moved = shifted_[slot][byte];
    if (moved.size() != drawing.ink[byte].size()) {
        moved = drawing.ink[byte];
        for (Ink& ink : moved)
            ink.dx = static_cast<int16_t>(ink.dx + place.shift);
    }
    return moved;
}

}  // namespace racelens::workstation
