#pragma once
// The controllers of the small scenes around the room: the splash, the title and the two endings.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

// The program's first scene: reads the consent record, then after 2 s goes on to the consent scene
// or, once a country has been confirmed, to the title.
class splashMove : public engine::Component {
public:
    static void bind(engine::TypeBuilder<splashMove>& t);
    void start() override;
    void Go1();
};

class MovesTitle : public engine::Component {
public:
    static void bind(engine::TypeBuilder<MovesTitle>& t);
    void start() override;
    void update() override;
    // The network check only mirrors the platform's answer.
    double secondsUntilWork() const override { return engine::kNoDueWork; }
    void NewScene();
    void StartScene();
    void LoadScene();
    void PrivacyPolicyPUSH();

    engine::ObjRef NetworkWindow;
    engine::ObjRef NowLoding1;

private:
    void Load();
};

class MoveEnd : public engine::Component {
public:
    static void bind(engine::TypeBuilder<MoveEnd>& t);
    void start() override;
    void OnFollow();
    void OnReview();
    void AppGame();
    void OnTitle();

    engine::ObjRef Cover1;
};

// Starts the sound player on its own object when an ending scene starts.
class EndSystem : public engine::Component {
public:
    void start() override;
    engine::SoundPlayer* musicPlayer() override;
};

}  // namespace game
