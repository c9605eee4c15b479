#pragma once
// Which counter set a level is played in.
#include <cstdint>

enum class EnvirnomentType : int32_t { Env1 = 0, Env2 = 1, Env3 = 2 };
