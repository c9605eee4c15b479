#pragma once
// How a record class describes itself to the encoder and the binder: its
// class name and one table of fields (name and member pointer) in the order
// the file carries them. Nothing else is written per class.
//
//   struct Vector3DataType {
//       float X = 0, Y = 0, Z = 0;
//       static constexpr std::string_view ClassName = "Vector3DataType";
//       static constexpr auto Fields() {
//           return std::tuple{nrbf::Field("X", &Vector3DataType::X), ...};
//       }
//   };
#include <concepts>
#include <string_view>
#include <tuple>

namespace engine::nrbf {

template <class C, class T> struct FieldDef {
    using Owner = C;
    using Type = T;
    std::string_view name;
    T C::*member;
};

template <class C, class T> constexpr FieldDef<C, T> Field(std::string_view name, T C::*member) {
    return {name, member};
}

template <class R>
concept Record = requires {
    { R::ClassName } -> std::convertible_to<std::string_view>;
    std::tuple_size<decltype(R::Fields())>::value;
};

// Constructor tag for records whose ordinary constructor builds sub-objects
// that the binder would throw away at once.
struct EmptyTag {};
inline constexpr EmptyTag Empty{};

// One address per type, to tell record types apart without RTTI.
template <class T> struct TypeTag { static constexpr char id = 0; };

} // namespace engine::nrbf
