#include "game/flow/banners.h"

#include "engine/approx.h"

namespace game {

void FadingBanner::created() {
    meualpha = startAlpha();
    if (refreshesAdBanner()) g().bannerRefresh();
}

void FadingBanner::draw() {
    g().draw().sprite(sprite, 0, x, y, 1, 1, 0, engine::kWhite, meualpha);
    if (engine::approxGt(meualpha, 0)) meualpha -= 0.1;
    if (engine::approxLe(meualpha, 0)) destroy();
}

}  // namespace game
