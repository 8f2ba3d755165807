#pragma once
#include <string>

#include "game/obj.h"

namespace game {

// The title's items ignore touches and the back key until two frames after they appear,
// so a tap that ended the last screen cannot also press a button here.
class TitleItem : public Obj {
  public:
    void created() override;
    void timerFired(int n) override;
    void vars(engine::VarSink& s) const override { report(s, "ativo", ativo); }

  protected:
    double ativo = 0;
};

// The two-line caption: the captured count and the record, figures padded with spaces.
std::string titleCaption(double totalghosts, double btmin, double btsec, double btmil);

struct logo : TitleItem {
    static constexpr std::string_view kName = "logo";
    void created() override;
    void draw() override;
    void keyPressed(engine::Key k) override;
};

struct btplay : TitleItem {
    static constexpr std::string_view kName = "btplay";
    void touchPressedOn() override;
};

struct btsound : TitleItem {
    static constexpr std::string_view kName = "btsound";
    void touchPressedOn() override;
    void draw() override;
};

struct btvibra : TitleItem {
    static constexpr std::string_view kName = "btvibra";
    void touchPressedOn() override;
    void draw() override;
};

struct btreset : TitleItem {
    static constexpr std::string_view kName = "btreset";
    void touchPressedOn() override;
};

}  // namespace game
