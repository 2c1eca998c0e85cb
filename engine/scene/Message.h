#pragma once
// A named-method call delivered to components: host callbacks ("Platform" object) and
// animation events use it.
#include <string>

namespace rr {

struct MessageArg {
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
};

}  // namespace rr
