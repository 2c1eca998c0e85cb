#pragma once
// What makes an item of the shop the player's: the first number of the item's unlockType cell
// (the second is the count the condition needs). The numbers are written in the tables: never
// reorder or renumber them.
namespace rr {

enum class E_UnlockType {
    None = 0,   // no condition
    Steal = 1,  // the saved Steal count reaches the number
    Bump = 2,   // the saved Bump count reaches the number
    Score = 3,  // the saved Score count reaches the number
    Win = 4,    // the saved Win count reaches the number
    Exp = 5,    // the saved Exp reaches the number
    Rank = 6,   // the player's world rank is at or better than the number (a smaller rank is better)
    Money = 7,  // bought in the shop for the number, in money (UnlockManager::Buy)
};

}  // namespace rr
