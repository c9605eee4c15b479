/*
 * Counts tick requests in one number shared by all callers.
 */
#include "game/gameplay/SoftHaptic.h"

namespace {
int played = 0;
}

void SoftHaptic::Play() {
    ++played;
}

int SoftHaptic::Played() {
    return played;
}

void SoftHaptic::ResetCount() {
    played = 0;
}
