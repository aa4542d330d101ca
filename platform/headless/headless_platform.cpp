/*
 * Records what a run without devices does. Audio calls only change a small state per player slot,
 * while opened addresses, errors, sound effects and the wish to quit go into lists and a flag that
 * can be examined later. Each of those outward actions also passes through trace, which prints it
 * with the game's time when tracing is on.
 */
#include "platform/headless/headless_platform.h"

#include <cmath>
#include <iostream>

namespace engine {
namespace {

// "2.017", "2.5", "4": seconds with at most three decimals.
std::string formatTime(double t) {
    char buf[32];
    // With three fixed decimals there is a point to stop at, so stripping zeros cannot eat into
    // whole seconds: 10 becomes "10.000", then "10.", then "10".
    std::snprintf(buf, sizeof buf, "%.3f", t);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

void HeadlessAudio::playOnce(Handle player, const ClipId&, float) { ++players_[player.slot].oneShots; }

void HeadlessAudio::startMusic(Handle player, const ClipId&, bool, float volume) {
    Player& p = players_[player.slot];
    p.playing = true;
    p.volume = volume;
}

void HeadlessAudio::stopMusic(Handle player) { players_[player.slot].playing = false; }

void HeadlessAudio::setMusicVolume(Handle player, float volume) { players_[player.slot].volume = volume; }

// Clip lengths are not known without a sound device: a started player plays until it is stopped.
bool HeadlessAudio::musicPlaying(Handle player) {
    // Looks the slot up with find, because indexing would add a player for a slot that was never
    // used.
    auto it = players_.find(player.slot);
    return it != players_.end() && it->second.playing;
}

void HeadlessPlatform::trace(const std::string& what) {
    if (trace_) std::cout << "t=" << formatTime(clock_ ? clock_() : 0) << " " << what << "\n";
}

void HeadlessPlatform::openUrl(const std::string& address) {
    urls.push_back(address);
    trace("url " + address);
}

void HeadlessPlatform::quitApp() {
    quit = true;
    trace("quit");
}

void HeadlessPlatform::logError(const std::string& line) {
    logs.push_back(line);
    allLogs.push_back(line);
    trace("log " + line);
}

void HeadlessPlatform::report(const GameEvent& event) {
    switch (event.kind) {
    case GameEvent::Kind::SoundEffect:
        sounds.push_back(event.number);
        trace("se " + std::to_string(event.number));
        break;
    case GameEvent::Kind::Scene:
        trace("scene " + event.text);
        break;
    }
}

}  // namespace engine
