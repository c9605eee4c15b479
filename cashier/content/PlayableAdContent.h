#pragma once
// What the single-file playable ad does around the game, read from the
// resource "Content/PlayableAd": the game's name on its end card, the store
// page that the card's button opens, and when the card comes: after a number
// of levels won or of seconds played, whichever is first (0 turns one off).
// The full build plays on without an end.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace scenes {

struct PlayableAdContent {
    std::string title;
    std::string storeUrl; // https, a host, no spaces or control characters
    int endAfterLevels = 2;
    float endAfterSeconds = 0;

    static constexpr const char* kResource = "Content/PlayableAd";
    static constexpr int kMaxLevels = 1000;
    static constexpr float kMaxSeconds = 3600;
    static constexpr size_t kMaxStoreUrlLength = 2048;

    // Throws engine::ContentError naming the file and the field at fault.
    static PlayableAdContent Load();
    static PlayableAdContent FromJson(const nlohmann::json& j);
    // The same checks for values from elsewhere (the page's address): throws
    // std::runtime_error naming `field`.
    void Check(const std::string& field) const;
};

} // namespace scenes
