#pragma once
#include "game/obj.h"

namespace game {

// A tip banner that stays fully visible while its opacity is above 1, then fades away by
// itself: an opacity of 5 lasts 50 drawn frames (41 opaque, then 9 fading).
class FadingBanner : public Obj {
  public:
    void created() override;
    void draw() override;
    void vars(engine::VarSink& s) const override { report(s, "meualpha", meualpha); }

    double meualpha = 0;

  protected:
    virtual double startAlpha() const { return 5; }
    // The fading tips of the search and the cool-down also refresh the advertising banner.
    virtual bool refreshesAdBanner() const { return true; }
};

struct ban_ftg : FadingBanner {
    static constexpr std::string_view kName = "ban_ftg";
};

struct ban_tap : FadingBanner {
    static constexpr std::string_view kName = "ban_tap";
    void touchPressed() override { destroy(); }
};

struct ban_ttg : FadingBanner {
    static constexpr std::string_view kName = "ban_ttg";

  protected:
    double startAlpha() const override { return 7; }
};

// The blaster-phase and trap-phase tips fade like their counterparts, so no tip covers a
// whole phase; they leave the advertising banner alone.
struct ban_fwg : FadingBanner {
    static constexpr std::string_view kName = "ban_fwg";

  protected:
    bool refreshesAdBanner() const override { return false; }
};

struct ban_cap : FadingBanner {
    static constexpr std::string_view kName = "ban_cap";

  protected:
    bool refreshesAdBanner() const override { return false; }
};

}  // namespace game
