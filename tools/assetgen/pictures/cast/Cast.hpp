#pragma once
// The looks of the 32 characters a player can pick, of the three computer players (141..143) and of
// the minigames' own figures.
#include "tools/assetgen/pictures/cast/Look.hpp"
#include "tools/assetgen/pictures/cast/Pose.hpp"

namespace assetgen::cast {

// The look of character id (101..132, or a computer's 141..143); other ids give character 101.
const Look& castLook(int id);

// The backdrop colour of a character's portrait disc.
Rgb castBackdrop(int id);

// The character's everyday face: the standing pose with its own expression (portraits, tokens).
RigPose castFace(int id);

// The minigames' own figures.
const Look& glimmerjetLook(int which); // 0..2, the three jet-pack heroines
const Look& villainLook();             // In & Out's mischievous trickster
const Look& mungoLook();               // Where Is: the small monkey-like stowaway
const Look& tibbsLook();               // Where Is: the cat-like stowaway
const Look& policeLook();              // Where Is: the friendly officer
const Look& pimboLook();               // Disappearing: the round bouncy creature

} // namespace assetgen::cast
