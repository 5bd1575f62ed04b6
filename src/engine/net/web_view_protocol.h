#pragma once

#include <string_view>

/// How the game and the web view's process talk: in lines of text, each a word and its arguments, over a
/// socket that the process finds as descriptor 3. It ends when the socket is closed.
namespace vex::webViewProtocol {

inline constexpr int descriptor = 3;

// From the game.
inline constexpr std::string_view place = "place";  ///< left, top, width and height in pixels, and the zoom
inline constexpr std::string_view open = "open";  ///< the first address; in argv, others could read its token
inline constexpr std::string_view allow = "allow";  ///< answers the oldest question
inline constexpr std::string_view show = "show";
inline constexpr std::string_view hide = "hide";

// From the view.
inline constexpr std::string_view ask = "ask";  ///< an address that it wants to load

}  // namespace vex::webViewProtocol
