/*
 * Reads the playable ad's title, store address and end point, and refuses values the ad could not
 * work with. FromJson applies the numeric ranges while reading and then runs Check on the finished
 * object. Check depends only on the object's own values, so it can also be run on one filled in
 * another way, with the caller's field name leading the message.
 */
#include "cashier/content/PlayableAdContent.h"

#include "engine/platform/ContentReading.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace scenes {

namespace {

// A plain https address with a host: the store opens from an ad, where a
// plain http page or any other scheme (javascript:, data:) has no place.
bool IsStoreAddress(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() > PlayableAdContent::kMaxStoreUrlLength || !url.starts_with(scheme) ||
        url.size() == scheme.size() ||
        std::string_view("/?#").find(url[scheme.size()]) != std::string_view::npos)
        return false;
    // Refuses spaces, control characters and DEL. Taking each byte as unsigned keeps bytes from
    // 0x80 up, as in UTF-8 text, from turning negative and counting as control characters.
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

} // namespace

PlayableAdContent PlayableAdContent::FromJson(const nlohmann::json& j) {
    const std::string where = kResource;
    PlayableAdContent c;
    c.title = engine::content::Read<std::string>(j, "Title", where);
    c.storeUrl = engine::content::Read<std::string>(j, "StoreUrl", where);
    c.endAfterLevels = engine::content::ReadInRange<int>(j, "EndAfterLevels", where, 0, kMaxLevels);
    c.endAfterSeconds =
        engine::content::ReadInRange<float>(j, "EndAfterSeconds", where, 0, kMaxSeconds);
    c.Check(where);
    return c;
}

void PlayableAdContent::Check(const std::string& field) const {
    if (title.empty()) throw std::runtime_error(field + ": the title is empty");
    if (!IsStoreAddress(storeUrl))
        throw std::runtime_error(field + ": the store URL " + engine::content::Shown(storeUrl) +
                                 " is no https address of at most " +
                                 std::to_string(kMaxStoreUrlLength) + " characters");
    // The negated comparison also refuses a NaN. Zero passes here because one of the two limits
    // may be unused: 3 levels with 0 seconds is accepted.
    if (endAfterLevels < 0 || endAfterLevels > kMaxLevels || !(endAfterSeconds >= 0) ||
        endAfterSeconds > kMaxSeconds)
        throw std::runtime_error(field + ": the end point is out of range");
    // An ad that never ends never shows its store button.
    if (endAfterLevels == 0 && endAfterSeconds == 0)
        throw std::runtime_error(field + ": no end point (levels and seconds are both 0)");
}

PlayableAdContent PlayableAdContent::Load() {
    return engine::content::ParseRecord(kResource,
                                        [](const nlohmann::json& j) { return FromJson(j); });
}

} // namespace scenes
