#include "webview/page.h"

namespace vex {
namespace {

// A local page is shown under this address, which has no more access to the disk than a web site.
constexpr std::string_view localPageAddress = "vexbane-page://local/";

bool hasScheme(const std::string& url, const char* scheme) {
    return g_strcmp0(g_uri_peek_scheme(url.c_str()), scheme) == 0;
}

/// A load that gave way to another one, or that was refused, is no failure of the page.
bool isInterruption(const GError* error) {
    return g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
           error->domain == WEBKIT_POLICY_ERROR || error->domain == WEBKIT_PLUGIN_ERROR;
}

/// The browser engine aborts if it is told to use its sandbox where the system forbids one, as containers do.
bool canSandbox() {
    g_autofree char* output = nullptr;
    g_autofree char* complaint = nullptr;
    int status = 0;
    return g_spawn_command_line_sync("bwrap --unshare-all --ro-bind / / --proc /proc --dev /dev true",
                                     &output, &complaint, &status, nullptr) &&
           status == 0;
}

WebKitWebView* makeView() {
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    webkit_web_context_set_sandbox_enabled(context, canSandbox());
    g_signal_connect(
        context, "download-started",
        G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* file) { webkit_download_cancel(file); }), nullptr);
    auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    const GdkRGBA transparent{};
    webkit_web_view_set_background_color(view, &transparent);
    return view;
}

}  // namespace

Page::Page(Events pageEvents) : events(std::move(pageEvents)), view(makeView()) {
    on("decide-policy",
       [](WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
          Page* page) -> gboolean { return page->decide(decision, type); });
    on("load-changed", [](WebKitWebView*, WebKitLoadEvent event, Page* page) {
        if (event == WEBKIT_LOAD_COMMITTED) page->events.hasContent();
    });
    on("load-failed", [](WebKitWebView*, WebKitLoadEvent, char*, GError* error, Page* page) -> gboolean {
        if (!isInterruption(error)) page->events.failed();
        return true;
    });
    on("web-process-terminated",
       [](WebKitWebView*, WebKitWebProcessTerminationReason, Page* page) { page->events.failed(); });
    on("run-file-chooser", [](WebKitWebView*, WebKitFileChooserRequest* request, Page*) -> gboolean {
        webkit_file_chooser_request_cancel(request);
        return true;
    });
    const auto refuse = []() -> gboolean { return true; };
    for (const char* signal : {"context-menu", "enter-fullscreen", "print"}) on(signal, refuse);
}

void Page::open(const std::string& url) {
    if (!hasScheme(url, "file")) return webkit_web_view_load_uri(view, url.c_str());

    g_autofree char* path = g_filename_from_uri(url.c_str(), nullptr, nullptr);
    g_autofree char* html = nullptr;
    if (!path || !g_file_get_contents(path, &html, nullptr, nullptr)) return events.failed();
    localFile = url;
    webkit_web_view_load_html(view, html, localPageAddress.data());
}

void Page::allowOldest() {
    if (waiting.empty()) return;
    webkit_policy_decision_use(waiting.front());
    g_object_unref(waiting.front());
    waiting.pop_front();
}

bool Page::decide(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return false;

    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    std::string url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (hasScheme(url, "file")) {
        webkit_policy_decision_ignore(decision);
    } else if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        // There are no other windows: the address comes round again as one for this view. A script would
        // not: it would run in the main page, whichever frame it came from.
        webkit_policy_decision_ignore(decision);
        if (!hasScheme(url, "javascript")) webkit_web_view_load_uri(view, url.c_str());
    } else {
        if (!localFile.empty() && url.starts_with(localPageAddress)) {
            url.replace(0, localPageAddress.size(), localFile);
        }
        waiting.push_back(g_object_ref(decision));
        events.wantsToLoad(url);
    }
    return true;
}

}  // namespace vex
