#pragma once
// What a yes/no prompt asks, and so what its yes does beyond the caller's own action.
namespace rr {

enum class E_QuertyType : int { Rate = 0, Exit = 1, QuitGame = 2 };

}  // namespace rr
