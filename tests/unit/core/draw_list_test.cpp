// The hit test and the draw list skip whole subtrees: they must find exactly what a plain look at
// every object finds, also after the objects moved, resized, were switched off or removed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/builtin.h"
#include "platform/core/draw_list.h"
#include "platform/core/registry.h"
#include "tests/support/test_game.h"

using testing_support::TestGame;

namespace {

void registerTypes(engine::Registry& r) { engine::registerBuiltinTypes(r); }

// A clipping window over a panel of views 2500 apart, each with a button and a nested picture that
// reaches outside its view, and a button laid over the window.
std::string panelScene() {
    std::string views;
    for (int n = 0; n < 6; ++n) {
        std::string id = std::to_string(n);
        views += std::string(n ? ", " : "") + R"({"name": "View)" + id + R"(", "pos": [)" + std::to_string(2500 * n) +
                 R"(, 0], "size": [1000, 1000], "components": [{"type": "Picture", "picture": "v"}], "children": [
          {"name": "Button)" + id + R"(", "pos": [200, 200], "size": [200, 200], "components": [{"type": "Button"}]},
          {"name": "Holder)" + id + R"(", "pos": [0, -300], "size": [10, 10], "children": [
            {"name": "Far)" + id + R"(", "pos": [-600, 0], "size": [300, 300], "components": [{"type": "Picture", "picture": "f"}]}]}]})";
    }
    return R"({"objects": [
      {"name": "Window", "pos": [0, 100], "size": [1080, 1160], "clip": true, "children": [
        {"name": "Panel", "pos": [0, 0], "size": [1080, 1160], "children": [)" + views + R"(]}]},
      {"name": "Over", "pos": [400, 600], "size": [200, 200], "components": [{"type": "Button"}]}
    ]})";
}

bool takesTaps(const engine::SceneObject& o) {
    for (auto& c : o.components()) {
        if (auto* p = dynamic_cast<const engine::Picture*>(c.get()); p && p->takesTaps() && p->drawn()) return true;
        if (dynamic_cast<const engine::Button*>(c.get())) return true;
    }
    return false;
}

// Every object in hierarchy order; the last one under the point inside all its clips wins.
std::string plainHit(engine::World& w, engine::Vec2 p) {
    std::string top = "none";
    w.forEachObject([&](engine::SceneObject& o) {
        if (!o.activeInHierarchy() || o.removing() || !takesTaps(o)) return;
        engine::Rect clip = engine::kCanvasRect;
        for (const engine::SceneObject* a = o.parent(); a; a = a->parent())
            if (a->clipsChildren()) clip = clip.intersect(a->canvasRect());
        if (clip.contains(p) && o.canvasRect().contains(p)) top = o.name();
    });
    return top;
}

std::string foundHit(engine::World& w, engine::Vec2 p) {
    engine::SceneObject* o = engine::hitTest(w, p);
    return o ? o->name() : "none";
}

std::vector<std::string> drawn(engine::World& w) {
    engine::DrawList list;
    engine::buildDrawList(w, list);
    std::vector<std::string> names;
    for (auto& item : list.items) names.push_back(item.object->name());
    return names;
}

class Pruning : public ::testing::Test {
protected:
    TestGame g{{{"main", panelScene()}}, "main", {}, registerTypes};
    void SetUp() override {
        g.start();
        g.frame();
    }
    // Compares the hit test with the plain look on a grid over the whole canvas.
    void expectSameHits(const std::string& when) {
        for (float x = -540; x <= 540; x += 45)
            for (float y = -960; y <= 960; y += 60)
                ASSERT_EQ(foundHit(g.world(), {x, y}), plainHit(g.world(), {x, y})) << when << " at " << x << ", " << y;
    }
};

TEST_F(Pruning, TheHitTestFindsWhatEveryObjectWouldSay) {
    expectSameHits("at first");
    EXPECT_EQ(foundHit(g.world(), {200, 300}), "Button0");
    EXPECT_EQ(foundHit(g.world(), {400, 600}), "Over") << "the later root lies on top";

    engine::SceneObject& panel = g.object("Panel");
    panel.setLocalX(-2500 * 3);
    expectSameHits("after the panel moved to view 3");
    EXPECT_EQ(foundHit(g.world(), {200, 300}), "Button3");

    g.world().slideTo(panel, -2500 * 2 + 700, 1);
    g.frame(30);
    expectSameHits("half way through a slide");

    g.object("Far2").setLocalPosition({-1000, 0, 0});
    g.object("Button2").setSize({600, 600});
    g.frame(30);
    expectSameHits("after a child moved out and a button grew");

    g.object("Holder2").setActive(false);
    expectSameHits("with a part switched off");
    g.world().destroy(g.object("View2"));
    g.frame();
    expectSameHits("after a view was removed");
}

TEST_F(Pruning, TheDrawListKeepsOnlyWhatShowsInsideItsClips) {
    EXPECT_EQ(drawn(g.world()), (std::vector<std::string>{"View0", "Far0"}));
    g.object("Panel").setLocalX(-11300);
    EXPECT_EQ(drawn(g.world()), (std::vector<std::string>{"Far5"})) << "View5 lies beside the window, its Far5 in it";
    g.object("Far5").setLocalPosition({600, 0, 0});
    EXPECT_EQ(drawn(g.world()), (std::vector<std::string>{}));
}

}  // namespace
