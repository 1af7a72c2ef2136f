#pragma once
// The calm-motion option. The game stays the same; what only moves for show moves less: the board's
// camera cuts instead of panning far, screens slide in faster, nothing blinks or pulses, the menu's clouds
// hold still and the podium's fireworks are gentle. The choice lives in the settings store.
namespace Motion {

// True when the player chose calm motion.
bool isCalm();
// Stores the choice (flushed) and applies it to the engine.
void setCalm(bool on);
// Applies the stored choice to the engine (at start-up): the scene slides take a third of their
// time and the focus ring holds still.
void apply();

} // namespace Motion
