#pragma once
// The game manager's IsNewer and IsLockAD flags. The data manager decides both (at start-up, when a
// new record is created, when the data becomes ready) and the game manager reads them; keeping them
// here lets the data side set them without depending on the game manager.
//
// IsNewer: no save file and no key-value copy of the save existed at start-up, or a fresh record was
// created since. It decides how often money changes trigger a save and whether the offline check runs.
// IsLockAD: the speed-up buttons are open to the player.
//
// Main thread only.

class GameFlags {
public:
    static bool IsNewer() { return sIsNewer; }
    static void SetNewer(bool newer) { sIsNewer = newer; }
    static bool IsLockAD() { return sIsLockAD; }
    static void SetLockAD(bool locked) { sIsLockAD = locked; }

private:
    static inline bool sIsNewer = false;
    static inline bool sIsLockAD = false;
};
