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
    // One coverage for the three colours of a pixel: ink drawn for a
    // screen's red, green and blue stripes would need three.
    font_.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoSubpixelAntialias));
    // A cell past the pane's 80 columns too: the view may be wider.
    const size_t columns = PaneLines::kColumns + 1;
    std::vector<QImage> probes;
    for (size_t c = 0; c < columns; ++c) {
        const int64_t left =
            int64_t{geometry.margin} * 64 + static_cast<int64_t>(c) * geometry.advance;
        const int fraction = static_cast<int>(left % 64);
        const QImage probe = Draw(QStringLiteral("M"), fraction);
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

QImage GlyphAtlas::Draw(const QString& text, int fraction, QRgb ink, QRgb paper) const {
    // White on black: each pixel's value is how much of it the ink covers.
    QImage image(width_ * static_cast<int>(text.size()), height_, QImage::Format_RGB32);
    image.fill(paper);
    // Drawn in the screen's pixels: the painter scales the pane's.
    image.setDevicePixelRatio(ratio_);
    {
        QPainter painter(&image);
        painter.setFont(font_);
        painter.setPen(QColor::fromRgb(ink));
        painter.drawText(QPointF((kPad + fraction / 64.0) / ratio_, kPad / ratio_ + ascent_), text);
    }
    image.setDevicePixelRatio(1);
    return image;
}

const std::array<uint32_t, 256>& GlyphAtlas::OverBackground(uint32_t text, uint32_t background) {
    for (const Blends& b : blends_)
        if (b.text == text && b.background == background) return b.over;
    Blends& b = blends_.emplace_back();
    b.text = text;
    b.background = background;
    std::array<bool, 256> seen{};
    // Characters of many edges and slopes, a space apart so that no two
    // inks meet, drawn white on black for their coverage and in the colours
    // for what the engine makes of it.
    const QString sample = QString::fromUtf16(u"M @ W # % & a g s x 0 \u2554 \u2550 \u2502 \u253C \u2302");
    for (const Drawing& drawing : drawings_) {
        const QImage coverage = Draw(sample, drawing.fraction);
        const QImage coloured = Draw(sample, drawing.fraction, text, background);
        for (int y = 0; y < coverage.height(); ++y) {
            const auto* a = reinterpret_cast<const uint32_t*>(coverage.constScanLine(y));
            const auto* c = reinterpret_cast<const uint32_t*>(coloured.constScanLine(y));
            for (int x = 0; x < coverage.width(); ++x) {
                const int level = qRed(a[x]);
                if (!seen[static_cast<size_t>(level)]) {
                    seen[static_cast<size_t>(level)] = true;
                    b.over[static_cast<size_t>(level)] = c[x] | 0xff000000;
                }
            }
        }
    }
    for (uint32_t level = 0; level < 256; ++level)
        if (!seen[level]) b.over[level] = BlendInk(background, text, level);
    return b.over;
}

const std::vector<Ink>& GlyphAtlas::InkOf(uint8_t byte, size_t column) {
    const Column& place = columns_[std::min(column, columns_.size() - 1)];
    Drawing& drawing = drawings_[static_cast<size_t>(place.drawing)];
    if (!drawing.drawn[byte]) {
        drawing.drawn[byte] = true;
        const char32_t c = PaneCharacter(byte);
        if (c != U' ') {
            const QImage image = Draw(QString::fromUcs4(&c, 1), drawing.fraction);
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
