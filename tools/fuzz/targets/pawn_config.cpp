// The input is the configuration of the bugs, with which every bug then meets every power-up.

#include "fuzz/fuzz.h"
#include "fuzz/playground.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static vex::fuzz::Playground playground;
    playground.playWithConfig("config/pawns-config-iphone.xml", vex::fuzz::asText(data, size));
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t capacity,
                                               unsigned seed) {
    return vex::fuzz::mutateXml(data, size, capacity, seed);
}
