#pragma once
// The kinds of item the player can own. Items of each kind are identified by their table id.
namespace rr {

enum class E_InventoryType {
    Role = 0,   // characters
    Scene = 1,  // courts
    Ball = 2,   // balls
};

}  // namespace rr
