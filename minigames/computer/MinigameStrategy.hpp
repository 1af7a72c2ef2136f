#pragma once
// How a computer plays one minigame: it looks at what the game shows, as a person sees it (the
// pictures on the cards, the characters in the holes, the balls that went in), decides, and asks for
// taps on the game's own pieces. ComputerPlayer calls look() every frame while the game is played
// and makes the taps, each after its delay, through the same input path as a person's finger.
#include "minigames/computer/ComputerMind.hpp"

#include <memory>
#include <vector>

namespace engine {
class Node;
} // namespace engine

class MinigameScene;

// A tap the strategy wants: on a node, this many seconds from now.
struct PlannedTap {
    engine::Node* target;
    float delay;
};

class MinigameStrategy {
public:
    virtual ~MinigameStrategy() = default;
    // One look at the running game. busy is true while taps asked for earlier have not all been
    // made; most games wait for them, Holes keeps watching the other holes.
    virtual void look(ComputerMind& mind, bool busy, std::vector<PlannedTap>& taps) = 0;

    // The strategy for a minigame scene (by its index), or nullptr for an index without one.
    static std::unique_ptr<MinigameStrategy> forGame(MinigameScene* game);
};
