#pragma once
// Whether a decoded record is whole: a standard writer may write any
// sub-record as null, and code that reads the record expects every one.
#include "engine/serialization/Record.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace engine::nrbf {

template <class T> struct IsRecordPointer : std::false_type {};
template <Record R> struct IsRecordPointer<std::shared_ptr<R>> : std::true_type {};

// The path of the first sub-record that is null ("GameData.Settings"), at any
// depth; none when the record is whole.
template <Record R>
std::optional<std::string> FirstNullMember(const R& record, const std::string& path) {
    std::optional<std::string> found;
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    using Type = typename std::decay_t<decltype(f)>::Type;
                    if constexpr (IsRecordPointer<Type>::value) {
                        if (found) return;
                        const auto& member = record.*(f.member);
                        const std::string at = path + "." + std::string(f.name);
                        found = member ? FirstNullMember(*member, at) : std::optional{at};
                    }
                }(),
                ...);
        },
        R::Fields());
    return found;
}

} // namespace engine::nrbf
