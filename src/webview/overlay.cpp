/*
 * Puts the page's widget in a GTK window and, given a game window, makes that window its X11
 * child. `place` keeps the area in `bounds`, which `setVisible` reads to take the still and `draw`
 * reads to stretch it, so an area has to be placed before the first showing for the still to match
 * it. Without a game window the setup ends early, and GTK draws and moves the window as usual.
 */
#include "webview/overlay.h"

#include <gdk/gdkx.h>

#include <initializer_list>

namespace vex {

Overlay::Overlay(unsigned long gameWindow, GtkWidget* content) : window(gtk_window_new(GTK_WINDOW_TOPLEVEL)) {
    gtk_window_set_title(GTK_WINDOW(window), "Vexbane");
    gtk_container_add(GTK_CONTAINER(window), content);
    gtk_widget_show(content);
    gtk_widget_grab_focus(content);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    if (gameWindow == 0) return;

    game = gdk_x11_window_foreign_new_for_display(gdk_display_get_default(), gameWindow);
    if (!game) return;
    gtk_window_set_decorated(GTK_WINDOW(window), false);
    gtk_widget_set_app_paintable(window, true);
    // Realizing creates the GdkWindow; before that `gtk_widget_get_window` gives null and there is
    // no X11 id to reparent.
    gtk_widget_realize(window);

    // No window manager sees this window, so none will report its frames as drawn or give it the keyboard.
    GdkWindow* own = gtk_widget_get_window(window);
    gdk_x11_window_set_frame_sync_enabled(own, false);
    XReparentWindow(GDK_WINDOW_XDISPLAY(own), GDK_WINDOW_XID(own), gameWindow, 0, 0);
    // Returning false lets the press travel on to the page after the keyboard focus is taken.
    const auto onPress = [](Overlay* self) -> gboolean {
        self->takeKeyboard();
        return false;
    };
    for (const char* signal : {"button-press-event", "touch-event"}) {
        g_signal_connect_swapped(content, signal, G_CALLBACK(+onPress), this);
    }
    // Returning true stops GTK's own handler, which would draw the page a second time.
    g_signal_connect_swapped(window, "draw", G_CALLBACK(+[](Overlay* self, cairo_t* canvas) -> gboolean {
                                 self->draw(canvas);
                                 return true;
                             }),
                             this);
}

void Overlay::place(const GdkRectangle& area) {
    bounds = area;
    gtk_window_resize(GTK_WINDOW(window), area.width, area.height);
    if (game) gtk_window_move(GTK_WINDOW(window), area.x, area.y);
}

void Overlay::setVisible(bool isVisible) {
    // The still is taken before the window is shown, or the window itself would be in it. It is
    // taken once: later showings reuse it, and only a capture that gave null is tried again.
    if (isVisible && game && !backdrop) {
        // An untrapped X error ends the process by default, and the game's window can vanish at
        // any moment.
        gdk_x11_display_error_trap_push(gdk_display_get_default());
        backdrop = gdk_pixbuf_get_from_window(game, bounds.x, bounds.y, bounds.width, bounds.height);
        gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
    }
    gtk_widget_set_visible(window, isVisible);
    if (isVisible) place(bounds);
}

void Overlay::takeKeyboard() {
    GdkWindow* own = gtk_widget_get_window(window);
    gdk_x11_display_error_trap_push(gdk_display_get_default());
    XSetInputFocus(GDK_WINDOW_XDISPLAY(own), GDK_WINDOW_XID(own), RevertToParent, CurrentTime);
    gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
}

void Overlay::draw(cairo_t* canvas) const {
    cairo_save(canvas);
    if (backdrop) {
        // The area may have changed since the capture: a still 400 wide in an area of 800 is
        // scaled by 2.
        cairo_scale(canvas, 1.0 * bounds.width / gdk_pixbuf_get_width(backdrop),
                    1.0 * bounds.height / gdk_pixbuf_get_height(backdrop));
        gdk_cairo_set_source_pixbuf(canvas, backdrop, 0, 0);
    } else {
        cairo_set_source_rgb(canvas, 1, 1, 1);
    }
    cairo_paint(canvas);
    cairo_restore(canvas);

    // The page replaces what lies under it instead of blending, so it gets a layer of its own.
    cairo_push_group(canvas);
    gtk_container_propagate_draw(GTK_CONTAINER(window), gtk_bin_get_child(GTK_BIN(window)), canvas);
    cairo_pop_group_to_source(canvas);
    cairo_paint(canvas);
}

}  // namespace vex
