#pragma once
#include <SDL.h>

#include <optional>
#include <vector>

namespace desktop {

// Turned pictures for SDL's software renderer. As two triangles, a turned picture costs SDL a
// picture of the whole box for each triangle, filled pixel by pixel with two divisions each,
// then blended: the blaster alone took a millisecond a frame. Here the picture is sampled once
// into a picture of its box (the nearest texel, as SDL's triangles take it), tint and opacity
// multiplied in, and then copied with one blend.
class TurnedPictures {
  public:
    explicit TurnedPictures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TurnedPictures();
    TurnedPictures(const TurnedPictures&) = delete;
    TurnedPictures& operator=(const TurnedPictures&) = delete;

    // A frame starts: its pictures may take the boxes again.
    void beginFrame() { used_ = 0; }

    struct Turned {
        SDL_Texture* texture;
        SDL_Rect from, to;  // the part of the texture to copy, and where, in output pixels
    };
    // The part `from` of `page` (a streaming texture, so readable) laid on the parallelogram
    // whose corners p0, p1 and p3 take from's top left, top right and bottom left corners, in
    // colour c (tint and opacity), within clip. Nothing when the picture is off the clip or
    // cannot be made, and it is then to be drawn some other way.
    std::optional<Turned> make(SDL_Texture* page, const SDL_Rect& from, SDL_FPoint p0,
                               SDL_FPoint p1, SDL_FPoint p3, SDL_Color c, const SDL_Rect& clip);

    // The same picture sampled straight onto the software renderer's window `screen` (as
    // screenToBlendOnto gives it) and blended there, with no picture of its own between: the
    // pixels the copy of make()'s picture gives, at any size. False, having drawn nothing,
    // where it cannot be (it is then to be drawn some other way).
    bool drawOnto(SDL_Surface* screen, SDL_Texture* page, const SDL_Rect& from, SDL_FPoint p0,
                  SDL_FPoint p1, SDL_FPoint p3, SDL_Color c, const SDL_Rect& clip);

  private:
    struct Box {
        SDL_Texture* texture;
        int w, h;
    };
    SDL_Renderer* renderer_;
    std::vector<Box> boxes_;  // kept from frame to frame: a frame's n-th picture takes the n-th
    std::size_t used_ = 0;
    std::vector<Uint32> row_;  // drawOnto's row
};

}  // namespace desktop
