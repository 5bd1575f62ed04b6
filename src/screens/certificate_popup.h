#pragma once

#include "core/ui/popup.h"
#include "core/ui/screen_params.h"

namespace vex {

/// Congratulates a player who has passed every level, and shows the code that the web site's claim page
/// takes.
class CertificatePopup : public Popup {
public:
    CertificatePopup(Game& game, const CertificateParams& params);

private:
    void addWording();
    void addCode(const std::string& code);
};

}  // namespace vex
