#pragma once

#include <gtk/gtk.h>

namespace vex {

/// The borderless window that holds the page. It is a child of the game's window, so it moves, is covered
/// and is minimised with that. Child windows cannot be seen through, so what shows behind a transparent page
/// is a still of the game, taken as the page appears.
class Overlay {
public:
    /// With a `gameWindow` of 0 it is an ordinary window of its own.
    Overlay(unsigned long gameWindow, GtkWidget* content);
    Overlay(const Overlay&) = delete;

    /// In pixels of the game's window.
    void place(const GdkRectangle& area);
    void setVisible(bool isVisible);

private:
    void takeKeyboard();
    void draw(cairo_t* canvas) const;

    GtkWidget* window;
    GdkWindow* game = nullptr;
    GdkRectangle bounds{};
    GdkPixbuf* backdrop = nullptr;
};

}  // namespace vex
