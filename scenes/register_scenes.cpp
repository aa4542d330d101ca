#include "platform/core/registry.h"
#include "scenes/scene_controllers.h"

namespace game {

void registerSceneTypes(engine::Registry& r) {
    using engine::TypeBuilder;
    TypeBuilder<splashMove>(r, "splashMove").op("Go1", &splashMove::Go1);
    TypeBuilder<MovesTitle>(r, "MovesTitle")
        .field("NetworkWindow", &MovesTitle::NetworkWindow)
        .field("NowLoding1", &MovesTitle::NowLoding1)
        .op("NewScene", &MovesTitle::NewScene)
        .op("StartScene", &MovesTitle::StartScene)
        .op("LoadScene", &MovesTitle::LoadScene)
        .op("PrivacyPolicyPUSH", &MovesTitle::PrivacyPolicyPUSH);
    TypeBuilder<MoveEnd>(r, "MoveEnd")
        .field("Cover1", &MoveEnd::Cover1)
        .op("OnFollow", &MoveEnd::OnFollow)
        .op("OnReview", &MoveEnd::OnReview)
        .op("AppGame", &MoveEnd::AppGame)
        .op("OnTitle", &MoveEnd::OnTitle);
    TypeBuilder<EndSystem>(r, "EndSystem");
}

}  // namespace game
