#pragma once
// What both explosion events tell about the firework that burst.

struct FireworkExplodeInfo {
    bool isPlayerShoot = false;  // fired by the player's own launcher
};
