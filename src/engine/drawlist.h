#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Colours are 24-bit values read as blue, green, red from the top byte.
using Colour = std::uint32_t;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kBlue = 0xFF0000;

// A text entry's characters: a view into the draw list's store for the frame, valid until the
// next frame begins (a reader that keeps an entry longer keeps its own copy of the text). It
// reads as a string_view, and turns into a std::string where a reader wants one.
class DrawText : public std::string_view {
  public:
    using std::string_view::basic_string_view;
    constexpr DrawText() = default;
    constexpr DrawText(std::string_view s) : std::string_view(s) {}
    operator std::string() const { return std::string(data(), size()); }
    friend std::string operator+(std::string lhs, DrawText rhs) { return lhs.append(rhs); }
};

// A sprite's or a font's name in an entry: a view of static storage (the manifest's names,
// the kinds' names) that reads as a string_view. Unlike a string_view it needs no work to be
// made, so two names can share one place in an entry.
class DrawName {
  public:
    DrawName() = default;
    constexpr DrawName(std::string_view s) : data_(s.data()), size_(s.size()) {}
    constexpr DrawName(const char* s) : DrawName(std::string_view(s)) {}
    constexpr operator std::string_view() const { return {data_, size_}; }
    constexpr std::string_view view() const { return {data_, size_}; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr std::size_t size() const { return size_; }
    friend constexpr bool operator==(DrawName a, std::string_view b) { return a.view() == b; }
    friend constexpr bool operator==(DrawName a, DrawName b) { return a.view() == b.view(); }
    friend constexpr bool operator==(DrawName a, const char* b) { return a.view() == b; }

  private:
    const char* data_;
    std::size_t size_;
};
static_assert(std::is_trivially_default_constructible_v<DrawName>);

// A point of a line strip.
struct DrawPoint {
    double x, y;
};

// A line strip's points: a view into the draw list's store for the frame, valid as long as a
// text entry's characters are.
struct DrawPoints {
    const DrawPoint* data;
    std::size_t count;
};
static_assert(std::is_trivially_default_constructible_v<DrawPoints>);

// One drawing, as plain data that copies as bytes: no entry owns memory, so a frame's hundreds
// of entries cost their writes alone. Each kind reads the fields its comment names; fields
// that no kind reads together share their place (a frame writes hundreds of entries, so the
// entry's size is most of what drawing costs the core). The fields sharing a place have the
// same default, so a default entry reads the same through either name.
struct DrawOp {
    // A line strip is the lines from each of its points to the next (count - 1 of them), in
    // one entry: what paints the list sees those lines (forEachAsLines), never the strip.
    enum class Kind : std::uint8_t { Sprite, Rect, Circle, Line, Text, LineStrip };
    Kind kind = Kind::Sprite;
    bool filled = false;  // rect
    int frame = 0;        // sprite
    Colour colour = kWhite;
    union {
        DrawName sprite{};  // sprite
        DrawName font;      // text
    };
    union {
        DrawText text{};    // text
        DrawPoints points;  // line strip
    };
    union {
        double x = 0;  // sprite, circle, text position
        double x1;     // rect corners, line ends
    };
    union {
        double y = 0;
        double y1;
    };
    union {
        double xscale = 1;  // sprite
        double width;       // line, line strip
    };
    double yscale = 1;
    union {
        double angle = 0;  // sprite
        double x2;         // rect, line
        double radius;     // circle
    };
    double y2 = 0;
    double alpha = 1;  // every kind, as colour
};
static_assert(std::is_trivially_copyable_v<DrawOp> && std::is_trivially_destructible_v<DrawOp>);
static_assert(sizeof(DrawOp) <= 104, "a drawing entry grew: every frame writes hundreds of them");

// Piece i (from 0) of a line strip: the very entry line() draws from point i to point i + 1.
DrawOp stripLine(const DrawOp& strip, std::size_t i);
// f(entry) for each entry in order, a line strip as each of its lines in turn.
template <class F>
void forEachAsLines(const std::vector<DrawOp>& ops, F&& f) {
    for (const DrawOp& op : ops) {
        if (op.kind != DrawOp::Kind::LineStrip) {
            f(op);
            continue;
        }
        for (std::size_t i = 0; i + 1 < op.points.count; ++i) f(stripLine(op, i));
    }
}
// The entries with every line strip as its lines, in order; the rest as they are.
std::vector<DrawOp> asLines(const std::vector<DrawOp>& ops);

// What a frame's entries point to (their texts, their strips' points), in blocks that never
// move while the frame is built, so the entries' views stay valid; the blocks are kept for
// the next frame, so a steady game allocates none.
template <class T>
class FrameStore {
  public:
    FrameStore() = default;
    FrameStore(const FrameStore&) = delete;
    FrameStore& operator=(const FrameStore&) = delete;
    // A copy of count items (none for none: null).
    const T* keep(const T* items, std::size_t count);
    // Room for count items, for the caller to fill (none for none: null).
    T* take(std::size_t count);
    void clear() { block_ = used_ = 0; }

  private:
    struct Block {
        std::unique_ptr<T[]> items;
        std::size_t size;
    };
    static constexpr std::size_t kBlockBytes = 4096;
    std::vector<Block> blocks_;
    std::size_t block_ = 0, used_ = 0;
};

// A frame's drawing kept past its frame (a benchmark drawing a busy frame again, say): the
// entries with their own copy of their texts, which in the draw list last only until the next
// frame begins. It stands in for the entries' vector both ways; copies share the texts.
class KeptDrawing {
  public:
    KeptDrawing() = default;
    KeptDrawing(const std::vector<DrawOp>& ops);  // NOLINT(google-explicit-constructor)
    const std::vector<DrawOp>& ops() const { return ops_; }
    operator const std::vector<DrawOp>&() const { return ops_; }  // NOLINT(google-explicit-*)

  private:
    struct Kept {
        std::string texts;
        std::vector<DrawPoint> points;
    };
    std::vector<DrawOp> ops_;
    std::shared_ptr<const Kept> kept_;
};

// One frame's drawing as plain data, plus the global drawing state (colour, alpha, font)
// that stays as the last drawing left it, from frame to frame.
class DrawList {
  public:
    // Room for the busiest frame (the stream at full length: some 350 entries) from the start,
    // so the first firing frame does not stop to grow the list three times over.
    DrawList() { ops_.reserve(kReserved); }
    void beginFrame() {
        ops_.clear();
        texts_.clear();
        points_.clear();
    }
    const std::vector<DrawOp>& ops() const { return ops_; }

    void setColour(Colour c) { colour_ = c; }
    void setAlpha(double a) { alpha_ = a; }
    void setFont(std::string_view f) { font_ = f; }
    Colour colour() const { return colour_; }
    double alpha() const { return alpha_; }
    std::string_view font() const { return font_; }

    void sprite(std::string_view name, int frame, double x, double y, double xscale = 1,
                double yscale = 1, double angle = 0, Colour tint = kWhite, double alpha = 1);
    // Rectangles, circles and lines take the current colour and alpha.
    void rect(double x1, double y1, double x2, double y2, bool filled);
    void circle(double x, double y, double radius);
    void line(double x1, double y1, double x2, double y2, double width);
    // Lines from each point to the next, count - 1 of them, as line() would draw them one by
    // one, kept as one entry with its points beside the list (a curve drawn as straight
    // pieces would be dozens of entries a frame).
    using Point = DrawPoint;
    void lineStrip(const Point* points, std::size_t count, double width);
    // The same, the caller writing the count points into the room returned, before the frame
    // ends; none (nothing drawn) at zero opacity or for fewer than two points.
    std::span<Point> lineStrip(std::size_t count, double width);
    // Text, centred on its point, in the current font, colour and alpha; the characters are
    // copied into the frame's store.
    void text(double x, double y, std::string_view s);

  private:
    [[gnu::noinline]] void grow();
    std::string_view keepText(std::string_view s);
    template <class F>
    void append(F make);
    static constexpr std::size_t kReserved = 512;
    std::vector<DrawOp> ops_;
    FrameStore<char> texts_;
    FrameStore<DrawPoint> points_;
    Colour colour_ = kWhite;
    double alpha_ = 1;
    std::string_view font_;  // the game sets its default before it draws
};

}  // namespace engine
