#pragma once
#include "game/obj.h"

namespace game {

// The results screen after the trap has closed.
struct resultadosfinais : Obj {
    static constexpr std::string_view kName = "resultadosfinais";
};
struct totalghosts : Obj {
    static constexpr std::string_view kName = "totalghosts";
};
struct youtimer : Obj {
    static constexpr std::string_view kName = "youtimer";
};
struct pressanykey : Obj {
    static constexpr std::string_view kName = "pressanykey";
};

}  // namespace game
