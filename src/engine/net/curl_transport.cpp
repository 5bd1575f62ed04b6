/*
 * Carries HTTP requests over libcurl; transfers advance only while `work` runs. The first `start`
 * creates the session, whose multi handle all transfers share. Each transfer registers its own
 * address with its easy handle, and `work` follows that back to hand over the result. Transfers
 * must be destroyed before the transport, since they take themselves off the multi handle.
 */
#include "engine/net/curl_transport.h"

#include <curl/curl.h>

namespace vex {
namespace {

constexpr long mostRedirects = 5;
constexpr long connectionsPerHost = 4;
constexpr const char* webProtocols = "http,https";

// The parser has lower-cased the host and keeps the brackets of an IPv6 address, hence the form of
// the last one.
bool isLoopback(const std::string& address) {
    const std::optional<Url> url = Url::parse(address);
    return url && (url->host == "localhost" || url->host == "127.0.0.1" || url->host == "[::1]");
}

}  // namespace

struct CurlTransport::Session {
    Session() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, connectionsPerHost);
    }
    Session(const Session&) = delete;
    ~Session() {
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    CURLM* multi = nullptr;
};

class CurlTransport::CurlTransfer : public Transfer {
public:
    CurlTransfer(CURLM* multi, const HttpRequest& request) : multi(multi), sizeLimit(request.sizeLimit) {
        set(CURLOPT_PRIVATE, this);
        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, webProtocols);
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeLimit.count()));
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_QUICK_EXIT, 1L);  // or giving up would wait for a name server that does not answer
        set(CURLOPT_USERAGENT, "Vexbane");
        set(CURLOPT_WRITEFUNCTION, &receive);
        set(CURLOPT_WRITEDATA, this);
        // An empty string turns off even a proxy named in the environment, through which loopback
        // would mean the proxy's own machine.
        if (isLoopback(request.url)) set(CURLOPT_PROXY, "");

        // The bundle of authorities would be parsed anew for each connection, which takes longer than a
        // frame. Their folder holds the same ones, and only those that are needed are read from it.
        if (curl_version_info(CURLVERSION_NOW)->capath)
            set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));

        // The form's text is a temporary, so the library must copy it. As for redirects, one may
        // lead from http to https but not back.
        if (request.form) {
            set(CURLOPT_COPYPOSTFIELDS, encodeFields(*request.form).c_str());
        } else {
            set(CURLOPT_FOLLOWLOCATION, 1L);
            set(CURLOPT_MAXREDIRS, mostRedirects);
            set(CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https:") ? "https" : webProtocols);
        }
        for (const auto& [name, value] : request.headers) {
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        }
        set(CURLOPT_HTTPHEADER, headers);

        // An empty response counts as a finished failure, so nobody waits for a transfer that
        // never began.
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) response.emplace();
    }
    CurlTransfer(const CurlTransfer&) = delete;

    ~CurlTransfer() override {
        // The easy handle must leave the multi handle before it is freed, and the headers must
        // outlast it.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // A 404 is still a whole reply and keeps its status and body; a timeout, a broken connection
    // or an oversized body gives status 0.
    void finish(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response =
            result == CURLE_OK ? HttpResponse{static_cast<int>(status), std::move(body)} : HttpResponse{};
    }

private:
    template <class Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(easy, option, value);
    }

    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* self) {
        auto& transfer = *static_cast<CurlTransfer*>(self);
        // With a limit of 10 bytes and 8 received, 2 more fit, but 3 end the transfer as an error.
        if (transfer.body.size() + count > transfer.sizeLimit) return CURL_WRITEFUNC_ERROR;
        transfer.body.append(bytes, count);
        return count;
    }

    CURLM* multi;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    std::size_t sizeLimit;
    std::string body;
};

CurlTransport::CurlTransport() = default;
CurlTransport::~CurlTransport() = default;

std::unique_ptr<Transfer> CurlTransport::start(const HttpRequest& request) {
    if (!session) session = std::make_unique<Session>();
    return std::make_unique<CurlTransfer>(session->multi, request);
}

void CurlTransport::work(Millis patience) {
    if (!session) return;
    if (patience > 0ms)
        curl_multi_poll(session->multi, nullptr, 0, static_cast<int>(patience.count()), nullptr);
    int count = 0;
    curl_multi_perform(session->multi, &count);
    while (const CURLMsg* message = curl_multi_info_read(session->multi, &count)) {
        void* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        static_cast<CurlTransfer*>(transfer)->finish(message->data.result);
    }
}

}  // namespace vex
