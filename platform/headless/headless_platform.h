#pragma once
// The platform of a run without window, sound device or clock: every device answer is a setting of
// the play script, and everything the game does to the outside is recorded.
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/platform.h"

namespace engine {

class HeadlessAudio : public AudioOut {
public:
    struct Player {
        bool playing = false;
        float volume = 1;
        int oneShots = 0;
    };
    void playOnce(Handle player, const ClipId& clip, float volume) override;
    void startMusic(Handle player, const ClipId& clip, bool loop, float volume) override;
    void stopMusic(Handle player) override;
    void setMusicVolume(Handle player, float volume) override;
    bool musicPlaying(Handle player) override;

private:
    std::map<std::uint32_t, Player> players_;
};

class HeadlessPlatform : public Platform {
public:
    struct Recorded {
        double time;
        std::string text;
    };

    bool networkReachable() override { return network; }
    std::string systemLanguage() override { return language; }
    std::string deviceModel() override { return model; }
    bool isAndroid() override { return android; }
    void setFullScreen(bool on) override { fullScreenOn = on; }
    bool fullScreen() override { return fullScreenOn; }
    void openUrl(const std::string& address) override;
    void quitApp() override;
    void logError(const std::string& line) override;
    AudioOut& audio() override { return audio_; }
    AdService* ads() override { return adService; }
    void report(const GameEvent& event) override;
    bool sceneArrived(const std::string& scene) override { return !scenesOnTheirWay.contains(scene); }

    // The game's clock, for the trace.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    void setTrace(bool on) { trace_ = on; }

    bool network = true;
    std::string language = "en";
    std::string model = "Desktop";
    bool android = false;
    bool fullScreenOn = false;
    bool quit = false;
    bool inBackground = false;
    AdService* adService = nullptr;
    std::set<std::string> scenesOnTheirWay;  // scenes whose files have not arrived yet

    std::vector<int> sounds;          // sound effects since the last `expect sounds`
    std::vector<std::string> urls;    // since the last `expect url`
    std::vector<std::string> logs;    // since the last `expect log`
    std::vector<std::string> allLogs; // the whole run, for the end of a failing script

    void trace(const std::string& what);

private:
    HeadlessAudio audio_;
    std::function<double()> clock_;
    bool trace_ = false;
};

}  // namespace engine
