#include "cashier/content/PlayableAdContent.h"

#include "engine/platform/ContentReading.h"

#include <stdexcept>

namespace scenes {

namespace {

bool IsWebAddress(const std::string& url) {
    for (const char* scheme : {"https://", "http://"})
        if (url.rfind(scheme, 0) == 0 && url.size() > std::string(scheme).size()) return true;
    return false;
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
    if (!IsWebAddress(storeUrl))
        throw std::runtime_error(field + ": the store URL " + engine::content::Shown(storeUrl) +
                                 " is no http or https address");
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
