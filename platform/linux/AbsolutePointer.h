#pragma once
// Pointers that report absolute positions (virtual machines' tablets, VNC,
// touch screens, programs that place the pointer): in SDL's relative mode
// their moves reach no one, or arrive as steps as long as the position.

// Puts the pointer's event filter in place, once SDL's video runs and
// before any event matters: putting it in place drops the queued events.
void installPointerFilter();
// While on, an absolute pointer's moves are queued as relative motion, the
// difference between its successive positions; steps of a mouse stay SDL's.
void followAbsolutePointers(bool on);
