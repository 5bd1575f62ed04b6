/*
 * Lays labelled pictures out in rows, from left to right, and starts a new page when the next row
 * would not fit. One iterator runs through all the pages, so a picture that ends a page is the
 * first of the next. Without pictures no file is written.
 */
#include "contact_sheet.h"

#include "encode.h"

namespace bake {
namespace {

constexpr int kPageWidth = 1940;
constexpr int kPageHeight = 1400;
constexpr int kGap = 4;
constexpr int kLabelHeight = 13;
constexpr int kLabelLetterWidth = 5;
constexpr uint32_t kGround = 0xffc9a06c;

void drawLabel(Image& page, const std::string& label, int x, int y) {
    const Canvas canvas = page.canvas();
    cairo_select_font_face(canvas.get(), "PT Sans Narrow", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(canvas.get(), 12);
    cairo_move_to(canvas.get(), x, y + kLabelHeight - 3);
    cairo_show_text(canvas.get(), label.c_str());
}

}  // namespace

void ContactSheet::write(const fs::path& stem, bool grey) const {
    auto item = items.begin();
    for (int number = 1; item != items.end(); ++number) {
        Image page(kPageWidth, kPageHeight);
        std::ranges::fill(page.pixels, kGround);
        int x = kGap, y = 0, right = 0, bottom = 0;
        for (; item != items.end(); ++item) {
            const int width = std::max(item->image->width, int(item->label.size()) * kLabelLetterWidth);
            const int height = item->image->height + kLabelHeight + kGap;
            // A picture wider than the page still gets a row of its own, as the first place in a
            // row is never refused.
            if (x > kGap && x + width > kPageWidth) {
                x = kGap;
                y = bottom;
            }
            // The first row takes a picture of any height. Were one refused there, the iterator
            // would not move and pages would be made without end.
            if (y > 0 && y + height > kPageHeight) break;
            drawLabel(page, item->label, x, y);
            page.draw(*item->image, x, y + kLabelHeight);
            x += width + kGap;
            right = std::max(right, x);
            bottom = std::max(bottom, y + height);
        }
        if (grey) page.makeGrey();
        const std::string suffix = number == 1 ? "" : fmt::format("-{}", number);
        writePng(stem.string() + suffix + ".png", page.cropped({0, 0, right, bottom}));
    }
}

}  // namespace bake
