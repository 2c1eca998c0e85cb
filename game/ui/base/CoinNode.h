#pragma once

namespace rr {

// One count-up of the money label: from coinBase by coinDelta.
struct CoinNode {
    int coinBase = 0;
    int coinDelta = 0;
};

}  // namespace rr
