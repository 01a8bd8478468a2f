/*
 * Raises the bounce flag on a hit; another hit restarts the timer that lowers it.
 */
#include "game/fighters/Trampoline.h"

void Trampoline::SetEnable(bool enable) {
    _enable = enable;
}

void Trampoline::Hited() {
    SetEnable(true);
    engine::Ref<Trampoline> self(this);
    _reset.Kill();
    _reset = engine::Tween::DelayedCall(kBounceSeconds, [self] {
                 if (self) self->SetEnable(false);
             }).SetTarget(this);
}
