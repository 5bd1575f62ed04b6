/*
 * Stores a resting height for each row and moves the icon there, at once or by a tween. Adding on
 * top and removing go through shift, while adding at the bottom moves no other row.
 */
#include "level/hud/icon_list.h"

namespace vex {

void IconList::addOnTop(DisplayObject& item, bool animated, std::optional<Vec2> place) {
    const Vec2 size = item.boundsInParent().size();
    for (Row& row : rows) shift(row, size.y + gap, animated);
    insert(item, 0);
    item.position = place.value_or(size / 2);
    rows.insert(rows.begin(), {item, size, item.position.y});
}

void IconList::addOnBottom(DisplayObject& item, std::optional<Vec2> place) {
    const Vec2 size = item.boundsInParent().size();
    Vec2 next = size / 2;
    if (!rows.empty()) next = {rows.back().size.x / 2, rows.back().restY + rows.back().size.y + gap};
    insert(item);
    item.position = place.value_or(next);
    rows.push_back({item, size, item.position.y});
}

void IconList::removeItem(DisplayObject& item, bool animated) {
    const auto found = std::ranges::find_if(rows, [&item](const Row& row) { return row.item == &item; });
    if (found == rows.end()) return;
    // The copy outlives the erase; its restY and size tell which rows lay lower and how far they
    // move up.
    const Row removed = *found;
    rows.erase(found);
    item.removeSelf();
    for (Row& row : rows) {
        if (row.restY > removed.restY) shift(row, -(removed.size.y + gap), animated);
    }
}

void IconList::shift(Row& row, float distance, bool animated) {
    row.restY += distance;
    // A slide still under way would pull towards the old height. The new one aims at the summed
    // restY, so two shifts of 45 end 90 lower.
    row.slide.cancel();
    if (!row.item) return;
    if (animated) {
        row.slide = row.item->tweenTo({.time = 500ms, .easing = ease::inOutQuad, .y = row.restY});
    } else {
        row.item->position.y = row.restY;
    }
}

}  // namespace vex
