#pragma once

#include <webkit2/webkit2.h>

#include <deque>
#include <functional>
#include <string>

namespace vex {

/// A web page that keeps nothing on disk, cannot reach local files and asks before it goes anywhere.
class Page {
public:
    struct Events {
        std::function<void(const std::string& url)> wantsToLoad;  ///< it then waits for `allowOldest`
        std::function<void()> hasContent;
        std::function<void()> failed;
    };

    explicit Page(Events events);
    Page(const Page&) = delete;

    GtkWidget* widget() const { return GTK_WIDGET(view); }

    /// The only way to a "file:" address. Such a page is shown without the rights of a local file.
    void open(const std::string& url);
    void allowOldest();
    void setZoom(double zoom) { webkit_web_view_set_zoom_level(view, zoom); }

private:
    template <class Handler>
    void on(const char* signal, Handler handler) {
        g_signal_connect(view, signal, G_CALLBACK(+handler), this);
    }

    bool decide(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);

    Events events;
    WebKitWebView* view;
    std::string localFile;  // the address that the game knows the local page by
    std::deque<WebKitPolicyDecision*> waiting;
};

}  // namespace vex
