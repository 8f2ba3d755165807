#pragma once
#include "game/obj.h"

namespace game {

// A ghost hidden in the search field. It wanders unseen; while the cursor covers it in its
// own meter mode it shows with its shadow, and when the cursor leaves it fades away again.
// `ghost` and `ghost2` differ only in the mode that senses them.
class HiddenGhost : public Obj {
  public:
    void created() override;
    void step() override;
    void draw() override;
    void vars(engine::VarSink& s) const override;

    double escondeghost = 0;
    double meualpha = 0;

  protected:
    virtual double mode() const = 0;

  private:
    bool modeIsCurrent() const { return v().pkemodo == mode(); }
    void launch(int dirFrom, int dirSpan, int speedFrom, int speedSpan);
    void drawBody(double opacity);
};

struct ghost : HiddenGhost {
    static constexpr std::string_view kName = "ghost";

  protected:
    double mode() const override { return 1; }
};

struct ghost2 : HiddenGhost {
    static constexpr std::string_view kName = "ghost2";

  protected:
    double mode() const override { return 2; }
};

}  // namespace game
