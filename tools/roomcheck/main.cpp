// The room checker: explores every state a player can reach from a new game or from a continue of a
// saved one, and fails with the shortest tap path on a soft-lock, a dead-end view, a false page, a
// dead control, an ending that cannot be reached, a tap that shows nothing for it, or a lock shown
// shut once it is open. With --layout it checks the phone layout instead.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/roomcheck/explore.h"
#include "tools/roomcheck/layout.h"

namespace {

// These are the exit codes that usage() spells out for callers, so the numbers and that text must
// change together.
constexpr int kPass = 0, kFail = 1, kBadInput = 2, kCut = 3;

void usage() {
    std::cerr << "usage: roomcheck [--tables FILE] [--bound STATES] [--layout] SCENE.json\n"
                 "  --tables FILE    the game's tables (written at build time) or a test room's own\n"
                 "  --bound STATES   stop after this many states (default 30000000)\n"
                 "  --layout         check the phone layout instead of exploring\n"
                 "exit: 0 all holds, 1 faults found, 2 bad input, 3 the bound cut the search\n";
}

// Steps are numbered from 1, one to a line. An empty path prints nothing, which is why the fault
// report below writes its own line for that case.
void printPath(const std::vector<std::string>& path) {
    int i = 1;
    for (const std::string& step : path) std::cout << "    " << i++ << ". " << step << '\n';
}

// The exit code comes from the fault list and the cut flag alone. An ending printed as not reached
// changes it only if explore() also lists a fault for it.
int runExplore(const roomcheck::RoomModel& model, const roomcheck::ExploreOptions& options) {
    roomcheck::ExploreResult r = roomcheck::explore(model, options);
    // Formatting into a buffer gives two decimals here without changing the number format of
    // std::cout for later output.
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", r.seconds);
    std::cout << "explored " << r.states << " states (" << r.transitions << " transitions) in " << seconds << " s\n";
    if (r.cut)
        std::cout << "THE BOUND CUT THE SEARCH at " << options.stateBound
                  << " states: the faults below are real, but a soft-lock, an unreachable ending or a dead control"
                     " beyond the bound goes unseen\n";
    for (const std::string& note : model.notes) std::cout << "note: " << note << '\n';
    for (const roomcheck::EndingPath& e : r.endings) {
        if (!e.reached) {
            std::cout << "ending " << e.op << ": not reached\n";
            continue;
        }
        std::cout << "ending " << e.op << ": shortest path " << e.taps << " taps\n";
        printPath(e.path);
    }
    for (const roomcheck::Fault& f : r.faults) {
        std::cout << "FAULT " << f.kind << ": " << f.message << '\n';
        for (const std::string& line : f.details) std::cout << "  " << line << '\n';
        // For these two kinds an empty path still means something: the starting state itself is
        // the faulty one. For other kinds an empty path means there is none to show, so the
        // heading is left out.
        if (!f.path.empty() || f.kind == "soft-lock" || f.kind == "dead-end view") {
            std::cout << "  path of " << f.taps << " taps from a new game:\n";
            if (f.path.empty()) std::cout << "    (the new game itself)\n";
            printPath(f.path);
        }
    }
    // Faults are tested before the cut because a fault found in a partial search is still real;
    // kCut is returned only when nothing was found.
    if (!r.faults.empty()) {
        std::cout << "verdict: " << r.faults.size() << " faults\n";
        return kFail;
    }
    if (r.cut) {
        std::cout << "verdict: no fault among the states seen, but the search was cut\n";
        return kCut;
    }
    std::cout << "verdict: all holds\n";
    return kPass;
}

int runLayout(const roomcheck::RoomModel& model) {
    roomcheck::LayoutReport r = roomcheck::checkLayout(model);
    std::cout << "layout: " << r.controls << " controls, " << r.labels << " labels";
    // Labels whose contrast could not be measured are only counted here; the verdict and the exit
    // code depend on the findings alone.
    if (r.contrastUnknown) std::cout << " (" << r.contrastUnknown << " labels over drawn art: contrast not measured)";
    std::cout << '\n';
    for (const roomcheck::LayoutFinding& f : r.findings)
        std::cout << "LAYOUT " << f.rule << ": " << f.where << ": " << f.message << '\n';
    std::cout << "verdict: " << (r.findings.empty() ? "layout holds" : std::to_string(r.findings.size()) + " layout faults")
              << '\n';
    return r.findings.empty() ? kPass : kFail;
}

}  // namespace

int main(int argc, char** argv) {
    std::string tables = ROOMCHECK_DEFAULT_TABLES, scene;
    roomcheck::ExploreOptions options;
    bool layout = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that needs a value but stands last fails the i + 1 test and, as it starts with
        // a dash, ends in the usage branch. A second scene name ends there too.
        if (a == "--tables" && i + 1 < argc) {
            tables = argv[++i];
        } else if (a == "--bound" && i + 1 < argc) {
            char* end = nullptr;
            options.stateBound = std::strtoull(argv[++i], &end, 10);
            // strtoull leaves end at the first character it did not read, so "12x" is refused by
            // *end, while an empty value gives 0 and is refused by the zero test.
            if (!end || *end || options.stateBound == 0) {
                usage();
                return kBadInput;
            }
        } else if (a == "--layout") {
            layout = true;
        } else if (!a.empty() && a[0] != '-' && scene.empty()) {
            scene = a;
        } else {
            usage();
            return kBadInput;
        }
    }
    if (scene.empty()) {
        usage();
        return kBadInput;
    }
    try {
        // Reading, building and the checks all run inside this try, so a std::exception from any
        // of them ends as one line on stderr and kBadInput.
        roomcheck::RoomModel model = roomcheck::buildModel(roomcheck::readTables(tables), roomcheck::readSceneFiles(scene));
        std::cout << "roomcheck: " << scene << ": " << model.controls.size() << " room controls, " << model.clues.size()
                  << " clues, " << model.flagOfBit.size() << " flags\n";
        return layout ? runLayout(model) : runExplore(model, options);
    } catch (const std::exception& e) {
        std::cerr << "roomcheck: " << e.what() << '\n';
        return kBadInput;
    }
}
