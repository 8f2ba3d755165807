#pragma once
#include "game/obj.h"

// A kind that is registered by name but has no behaviour of its own yet.
#define GH_STUB_KIND(kind)                                    \
    struct kind : ::game::Obj {                               \
        static constexpr std::string_view kName = #kind;      \
    }
