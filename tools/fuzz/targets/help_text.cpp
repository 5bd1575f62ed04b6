// The input is a help text of a translation, which is laid out and drawn as on its card.

#include "core/ui/help_text.h"

#include "fuzz/desk.h"
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vex;
    auto& [backend, game] = fuzz::Desk::shared();

    // A key that the string table lacks stands for itself.
    Group& card = createHelpText(game, game.engine.stage, fuzz::asText(data, size));
    card.position = contentCenter;
    card.scale = {helpTextScale, helpTextScale};
    if (!card.children().empty()) backend.snapshot(game.engine);
    game.engine.clearStage();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t capacity,
                                               unsigned seed) {
    return vex::fuzz::mutateXml(data, size, capacity, seed);
}
