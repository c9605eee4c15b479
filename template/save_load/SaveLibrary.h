#pragma once
// The library name carried in every save file. A standard writer puts the
// full name of the code library that declares the record classes there; the
// interop peers in tests/interop build their record classes into a library
// of exactly this name (their build reads it from this line).
#include <string_view>

inline constexpr std::string_view kSaveLibraryName =
    "QuorlanSave, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
