#pragma once
// Where the game's thread spent one turn of the window, part by part, in its own CPU time: what the
// window's benchmark prints beside the costliest turns of a walk. A part may hold others (the
// drawing holds the uploads it had to finish there). Nothing is timed unless costs are asked for.
#include <array>
#include <cstddef>

namespace engine {

struct TurnCosts {
    enum class Part {
        Events,       // the window's events into the frame's input
        Frame,        // the game's frame
        Media,        // the scene media's share of the turn, all of it
        Rank,         // ranking the scene's work (within Media)
        NextScreens,  // the game saying what a tap would show (within Rank)
        Ahead,        // decoded pictures made into textures ahead of need (within Media or the wait)
        TextAhead,    // labels one tap away laid out ahead (within Media or the wait)
        Draw,         // the painter's drawing of the frame, every drawing of the turn
        DrawUpload,   // textures the drawing itself had to make or finish (within Draw)
        DrawDecode,   // pictures the drawing had to decode itself (within Draw)
        DrawText,     // labels the drawing had to lay out (within Draw)
        BlendStart,   // the frame before a change drawn again into the blend texture (holds a Draw)
        Present,      // the renderer's present
        Wait,         // a turn that waited for input: what it did besides waiting
        Count
    };
    static constexpr std::size_t kParts = static_cast<std::size_t>(Part::Count);
    std::array<double, kParts> ms{};

    double& operator[](Part p) { return ms[static_cast<std::size_t>(p)]; }
    double operator[](Part p) const { return ms[static_cast<std::size_t>(p)]; }
    void clear() { ms.fill(0); }
    static const char* name(Part p);
};

// The calling thread's CPU time so far, in milliseconds.
double threadCpuMs();

// Adds the CPU time from its making to its end to one part; does nothing without costs.
class PartTimer {
public:
    PartTimer(TurnCosts* costs, TurnCosts::Part part) : costs_(costs), part_(part), start_(costs ? threadCpuMs() : 0) {}
    ~PartTimer() {
        if (costs_) (*costs_)[part_] += threadCpuMs() - start_;
    }
    PartTimer(const PartTimer&) = delete;
    PartTimer& operator=(const PartTimer&) = delete;

private:
    TurnCosts* costs_;
    TurnCosts::Part part_;
    double start_;
};

}  // namespace engine
