#pragma once
// The looks made in code (models, sets, faces) are made once per process and
// kept here by name, so that scene loads reuse them. MakeLooks makes every
// look the shipped content needs, as the first scene load does; ForgetLooks
// lets a benchmark make them again from nothing.
#include <functional>
#include <memory>
#include <string>

namespace scenes {

struct GameplayContent;

namespace detail {
std::shared_ptr<const void> CachedLook(const std::string& key,
                                       const std::function<std::shared_ptr<const void>()>& make);
}

template <class T, class Make>
std::shared_ptr<const T> CachedLook(const std::string& key, Make&& make) {
    return std::static_pointer_cast<const T>(
        detail::CachedLook(key, [&]() -> std::shared_ptr<const void> { return make(); }));
}

void MakeLooks(const GameplayContent& content);
void ForgetLooks();

} // namespace scenes
