/*
 * Checks the engine's URL and form helpers, OAuth signatures, HTTP client and web popup. The first
 * tests compare plain functions with fixed strings. The HTTP tests run the real client against a
 * server on this machine: a request is sent for an owner, the backend works and steps, and the
 * reply comes through a callback. The popup tests navigate the backend's web view by hand and then
 * step or run the engine before they look at the result.
 */
#include <openssl/x509.h>

#include "engine/net/oauth.h"
#include "engine_fixture.h"
#include "support/loopback_server.h"

namespace vex {
namespace {

using testing::ElementsAre;

TEST(Urls, FieldsSurviveEncodingAndMalformedOnesDoNoHarm) {
    const Fields fields{{"a b", "1+1=2&ü"}, {"empty", ""}};
    EXPECT_EQ(encodeFields(fields), "a%20b=1%2B1%3D2%26%C3%BC&empty=");
    EXPECT_EQ(decodeFields(encodeFields(fields)), fields);
    // Empty parts between separators are dropped and only the first equals sign splits, so a=b=%41
    // yields the value b=%41, still encoded. A name alone gets an empty value.
    EXPECT_EQ(splitFields("&a=b=%41&c&"), (Fields{{"a", "b=%41"}, {"c", ""}}));
    // A plus becomes a space and %41 becomes A, but a percent sign without two hex digits after it
    // stays as it is. The %-1 is there because a number parser that takes signs would accept it.
    EXPECT_EQ(formDecode("%zz+%-1%41%4"), "%zz %-1A%4");
}

TEST(Urls, OnlyTheSameSchemeHostPortAndPathAreTheSamePage) {
    const std::string page = "https://game.example/back";
    // Scheme and host ignore case, 443 is the default port of https, and query and fragment do not
    // count.
    EXPECT_TRUE(isSamePage("HTTPS://Game.example:443/back?a=1#b", page));
    // A prefix test would accept /back/door, and a substring test the page that sits inside a
    // query. In the address with an at sign, the host is what follows the sign.
    for (const char* other :
         {"http://game.example/back", "https://game.example:444/back", "https://game.example/back/door",
          "https://game.example.evil.example/back", "https://game.example@evil.example/back",
          "https://evil.example/?https://game.example/back", "game.example/back", ""}) {
        EXPECT_FALSE(isSamePage(other, page)) << other;
    }
}

TEST(OAuth, SignsTheExamplesOfRfc5849) {
    // The fields are not in sorted order here (the nonce comes after the token), so the signature
    // has to sort them itself.
    const auto protocol = [](const char* key, const char* token, const char* time, const char* nonce) {
        return Fields{{"oauth_consumer_key", key},
                      {"oauth_token", token},
                      {"oauth_signature_method", "HMAC-SHA1"},
                      {"oauth_timestamp", time},
                      {"oauth_nonce", nonce}};
    };
    EXPECT_EQ(oauth::signature(
                  "GET", *Url::parse("http://photos.example.net/photos?file=vacation.jpg&size=original"),
                  protocol("dpf43f3p2l4k3l03", "nnpp935s01sl7vtp", "137131202", "chapoH"), "kd94hf93k423kf44",
                  "pfkkdhi9sl3r4s00"),
              "MdpQcU8iPSUjWoN/UDMsK2sui9I=");

    // Section 3.4.1, with the signature of its erratum.
    Fields withForm = protocol("9djdj82h48djs9d2", "kkg2d1bg8f75shh5", "137131201", "7d8f3e4a");
    // The name a3 now comes from the query and from the form, so repeated names must be kept and
    // ordered by value. In the query, b5 decodes to =%3D; decoding it twice would give == and
    // another signature.
    withForm.insert(withForm.end(), {{"c2", ""}, {"a3", "2 q"}});
    EXPECT_EQ(
        oauth::signature("POST", *Url::parse("http://example.com/request?b5=%3D%253D&a3=a&c%40=&a2=r%20b"),
                         withForm, "j49sk3j29djd", "dh893hdasih9"),
        "r6/TJjbCOr97/+UU0NsvSne7s5g=");
}

class RealHttp : public EngineTest {
protected:
    RealHttp() : EngineTest({.realNetwork = true}) {}

    // Alternates transfer work and engine steps until the callback has filled the reply. The
    // callback must not run inside send, and it must run some time, because the loop has no limit
    // of its own.
    HttpResponse fetch(const HttpRequest& request) {
        std::optional<HttpResponse> reply;
        engine.http.send(owner, request, [&](const HttpResponse& response) { reply = response; });
        EXPECT_FALSE(reply);
        while (!reply) {
            backend.http().work(10ms);
            backend.step(engine);
        }
        return *reply;
    }

    LoopbackServer server;
};

TEST_F(RealHttp, PostsFormsFollowsRedirectsAndReportsStatuses) {
    server.on("/form", LoopbackServer::reply("no", 403));
    // A 403 is still a reply, with its status and body handed on, and not an error of the
    // transfer.
    const HttpResponse refusal =
        fetch({.url = server.url("/form"), .form = Fields{{"a", "b c"}}, .headers = {{"X-A", "1"}}});
    EXPECT_EQ(refusal.status, 403);
    EXPECT_EQ(refusal.body, "no");
    EXPECT_EQ(server.requests("/form").at(0).get_param_value("a"), "b c");
    EXPECT_EQ(server.requests("/form").at(0).get_header_value("X-A"), "1");

    server.on("/old", LoopbackServer::redirect("/new"));
    server.on("/new", LoopbackServer::reply("here"));
    EXPECT_EQ(fetch({server.url("/old")}).body, "here");
    // A form, even an empty one, keeps the redirect from being followed, so the 302 itself comes
    // back.
    EXPECT_EQ(fetch({.url = server.url("/old"), .form = Fields{}}).status, 302);
}

TEST_F(RealHttp, GivesUpOnWhatIsEndlessSilentOrNotTheWeb) {
    server.on("/endless", LoopbackServer::endlessBody());
    server.on("/silent", server.silence());
    server.on("/loop", LoopbackServer::redirect("/loop"));
    server.on("/local", LoopbackServer::redirect("file:///etc/passwd"));
    // No request here sets a time limit, so the client's own bounds have to end them. Checking
    // only the first address would miss the redirect to a file.
    for (const std::string& url : {server.url("/endless"), server.url("/loop"), server.url("/local"),
                                   std::string("file:///etc/passwd"), std::string()}) {
        EXPECT_TRUE(fetch({url}).isError()) << url;
    }
    // Silence offers nothing to count or refuse, so the 50 ms have to end it, with a callback as
    // well as in a blocking wait.
    EXPECT_TRUE(fetch({.url = server.url("/silent"), .timeLimit = 50ms}).isError());
    EXPECT_TRUE(engine.http.sendAndWait({.url = server.url("/silent"), .timeLimit = 50ms}).isError());
}

TEST_F(RealHttp, AWaitKeepsItsOwnLimitBehindOtherRequestsToTheSameHost) {
    server.on("/silent", server.silence());
    // Eight unanswered requests go first, so a client that queues by host could hold the ninth
    // back; its 50 ms must run out all the same. The callbacks of the eight fail the test if they
    // run, during the wait or in the step after it.
    for (int i = 0; i < 8; ++i) {
        engine.http.send(owner, {server.url("/silent")}, [](const HttpResponse&) { ADD_FAILURE(); });
    }
    EXPECT_TRUE(engine.http.sendAndWait({.url = server.url("/silent"), .timeLimit = 50ms}).isError());
    backend.step(engine);
}

TEST_F(RealHttp, ARequestEndsWithItsOwner) {
    server.on("/silent", server.silence());
    Lifetime screen;
    for (const char* path : {"/silent", "/missing"}) {
        engine.http.send(screen, {server.url(path)}, [](const HttpResponse&) { FAIL(); });
    }
    // Gives the answer to /missing time to come in, though the callback may not run during the
    // wait. Expiring the owner before the next step must then drop that answer and abandon the
    // silent transfer too, or the client would not be idle.
    engine.http.sendAndWait({server.url("/other")});
    screen.expire();
    backend.step(engine);
    EXPECT_TRUE(engine.http.isIdle());
}

TEST_F(RealHttp, RefusesACertificateThatNobodyVouchesFor) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    // The name belongs to the certificate and is not freed here. Setting it as the issuer copies
    // it and makes the certificate its own issuer.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    // Offsets are in seconds from now: an hour back to an hour ahead, so the dates cannot be the
    // reason for the refusal.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // The signature covers the fields as they stand, so it comes after all of them are set.
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    LoopbackServer secure(std::make_unique<httplib::SSLServer>(certificate.get(), key.get()));

    EXPECT_TRUE(fetch({"https://127.0.0.1:" + std::to_string(secure.port)}).isError());

    // A client that skips the check does get an answer, which shows that the error above is not
    // just a server that fails to respond.
    httplib::SSLClient careless("127.0.0.1", secure.port);
    careless.enable_server_certificate_verification(false);
    EXPECT_TRUE(careless.Get("/"));
}

using WebPopups = EngineTest;

TEST_F(WebPopups, LoadWhatTheListenerAllowsAndCloseOnTheRest) {
    int taps = 0;
    // Adds one when a touch is over, so a whole tap counts once.
    engine.touches.listen(owner, [&](const TouchEvent& touch) { return taps += touch.isOver(); });
    engine.webPopup.show(owner, {.area = contentArea,
                                 .url = "my ad.html",
                                 .baseDirectory = "/pages",
                                 .listener = [](const std::string& url) { return url != "stop:"; }});
    backend.webView->navigate("https://a.example/");
    backend.run(engine, 100ms);
    EXPECT_THAT(backend.webView->loaded, ElementsAre("file:///pages/my%20ad.html", "https://a.example/"));
    backend.tap(engine, contentCenter);
    // The popup covers the whole content area, so the tap does not get through to the listener.
    EXPECT_EQ(taps, 0);

    // An alert hides the open popup, and answering the alert brings it back.
    engine.alerts.show("Title", "Text", {"Ok"});
    backend.run(engine, 500ms);
    EXPECT_FALSE(backend.webView->isVisible);
    backend.tap(engine, engine.alerts.buttonPosition(0));
    backend.run(engine, 500ms);
    EXPECT_TRUE(backend.webView->isVisible);

    backend.webView->navigate("stop:");
    backend.step(engine);
    EXPECT_FALSE(backend.webView);
    backend.tap(engine, contentCenter);
    EXPECT_EQ(taps, 1);
}

TEST_F(WebPopups, BelongToTheirOwnerAndMayBeReplacedFromTheirListener) {
    Lifetime second;
    // The listener opens another popup while its own is being decided on. The false it returns
    // concerns the first popup and must not close the second, nor may the later close for the
    // first owner.
    engine.webPopup.show(owner, {.url = "first:", .listener = [&](const std::string&) {
                                     engine.webPopup.show(second, {.url = "second:"});
                                     return false;
                                 }});
    backend.run(engine, 100ms);
    engine.webPopup.close(owner);
    ASSERT_TRUE(backend.webView);
    EXPECT_THAT(backend.webView->loaded, ElementsAre("second:"));
    second.expire();
    backend.step(engine);
    EXPECT_FALSE(engine.webPopup.isOpen());
}

}  // namespace
}  // namespace vex
