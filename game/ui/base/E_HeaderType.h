/*
 * Numbers the headers menus can name; Max only bounds loops.
 */
#pragma once

namespace rr {

enum class E_HeaderType : int { None = 0, ShopHeader = 1, Max = 2 };

}  // namespace rr
