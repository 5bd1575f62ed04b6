#pragma once

#include <memory>

#include "engine/net/web_popup.h"
#include "services/banrota/config.h"

namespace vex {

/// A network's answer: a page, or else an image with a link.
struct AdResponse {
    bool available = false;
    std::optional<std::string> htmlContent;
    std::string imageUrl;
    std::string adUrl;
};

/// The banner rotation's link to one ad network.
class BannerPlugin : public Lifetime {
public:
    virtual void init(const NetworkParams& networkParams) = 0;

    /// The answer comes later, never within the call, through `Banrota::adResponse`.
    virtual void requestAd() = 0;

    /// Takes the place of the default listener on this network's pages, unless it is empty.
    virtual UrlListener customWebPopupListener() { return {}; }
};

/// By the names that the configuration knows them by.
using BannerPlugins = std::map<std::string, std::unique_ptr<BannerPlugin>>;

}  // namespace vex
