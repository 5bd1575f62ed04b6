#pragma once

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace vex {

/// Owns an object of a C library and gives it back through `release`.
template <class T, auto release>
struct Releaser {
    void operator()(T* object) const { release(object); }
};
template <class T, auto release>
using Owned = std::unique_ptr<T, Releaser<T, release>>;

using SurfacePtr = Owned<SDL_Surface, SDL_FreeSurface>;
using TexturePtr = Owned<SDL_Texture, SDL_DestroyTexture>;
using RendererPtr = Owned<SDL_Renderer, SDL_DestroyRenderer>;
using WindowPtr = Owned<SDL_Window, SDL_DestroyWindow>;

/// Throws "cannot <action>" with SDL's reason.
[[noreturn]] inline void failTo(const std::string& action) {
    throw std::runtime_error("cannot " + action + ": " + SDL_GetError());
}

/// Transparent black, with pixels of the form 0xAARRGGBB.
inline SurfacePtr makeSurface(int width, int height) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) failTo("make a picture");
    return surface;
}

inline Uint32* pixelRow(const SDL_Surface& surface, int y) {
    return static_cast<Uint32*>(surface.pixels) + y * (surface.pitch / 4);
}

}  // namespace vex
