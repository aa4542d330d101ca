/*
 * Shows one caption line, prompted by taps that changed nothing and by flags that flipped.
 * beforeTap picks a row and records flags and panel positions; afterTap compares them with what
 * the tap left and shows the row only if nothing differs. update compares the flags with those of
 * the frame before, then moves the hiding, the fade and the shake along from their start times.
 */
#include "room/captions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/builtin.h"
#include "platform/core/platform.h"
#include "platform/core/scene_object.h"

namespace game {

void Captions::bind(engine::TypeBuilder<Captions>& t) {
    t.field("line", &Captions::line).required();
    t.field("PanelRooms", &Captions::PanelRooms).required();
    t.field("PanelItems", &Captions::PanelItems).required();
    t.field("taps", &Captions::taps);
    t.field("events", &Captions::events);
    t.field("seconds", &Captions::seconds);
}

Captions::Flags Captions::currentFlags() {
    Flags f{};
    if (auto* manager = FlagManager::Instance()) f = manager->flags;
    return f;
}

// A missing panel reads 0 before and after a tap, so it never counts as moved.
float Captions::panelX(const engine::ObjRef& panel) const { return panel ? panel->localPosition().x : 0; }

void Captions::start() {
    // Flags already set when the scene starts are taken as seen, so they raise no caption.
    seen_ = currentFlags();
    if (line) {
        // Kept before any fade, because fadeTo overwrites the colours on the objects.
        if (auto* label = line->get<engine::Label>()) labelColour_ = label->color();
        if (auto* back = line->get<engine::Picture>()) backColour_ = back->tint();
        line->setActive(false);
    }
    world().watchTaps(*this, *this);
}

void Captions::beforeTap(const engine::SceneObject& control) {
    pending_.reset();
    for (std::size_t i = 0; i < taps.size(); ++i) {
        // The first row that holds wins. It is chosen before the tap acts, since the tap may
        // change the flags its condition reads.
        if (taps[i].control.get() != &control || !taps[i].when.holds()) continue;
        pending_ = i;
        break;
    }
    beforeTap_ = currentFlags();
    roomsBefore_ = panelX(PanelRooms);
    itemsBefore_ = panelX(PanelItems);
}

void Captions::afterTap(const engine::SceneObject&) {
    bool moved = panelX(PanelRooms) != roomsBefore_ || panelX(PanelItems) != itemsBefore_;
    // A line about the view left behind would read as if it spoke of the new one.
    if (moved && showing() && shownInFrame_ != world().frameCount()) hide();
    if (!pending_) return;
    std::size_t row = *pending_;
    pending_.reset();
    // A tap that did something answers for itself.
    if (moved || currentFlags() != beforeTap_) return;
    show(taps[row].text);
    startShake(taps[row].shake);
}

void Captions::hide() {
    hideAt_ = fadeStart_ = -1;
    if (line) line->setActive(false);
}

void Captions::show(const LocalText& text) {
    if (!line) return;
    const std::string& line_text = text.in(world().platform().systemLanguage());
    // Two texts "A" and "B" in one frame read "A B". showing() is asked too, so that a line
    // already hidden in this frame is not continued.
    if (showing() && shownInFrame_ == world().frameCount())
        shown_ += " " + line_text;
    else
        shown_ = line_text;
    shownInFrame_ = world().frameCount();
    if (auto* label = line->get<engine::Label>()) label->setText(shown_);
    line->setActive(true);
    hideAt_ = world().timeSinceStart() + seconds;
    fadeStart_ = world().timeSinceStart();
    // Sets the faint starting opacity at once, so the line does not flash at full strength first.
    fadeTo(0);
}

void Captions::update() {
    Flags now = currentFlags();
    for (const FlagCaptionRow& e : events) {
        auto i = static_cast<std::size_t>(e.flag);
        // Fires on the flip only, not while the flag stays. seen_ is renewed after the loop, so
        // several rows about one flag all see the change.
        if (seen_[i] != now[i] && now[i] == e.becomes) show(e.text);
    }
    seen_ = now;
    // Hiding comes before stepFade because it also ends the fade.
    if (showing() && world().timeSinceStart() >= hideAt_) hide();
    stepFade();
    stepShake();
}

double Captions::secondsUntilWork() const {
    if (!shaken_.empty() || fadeStart_ >= 0) return 0;
    if (showing()) return std::max(0.0, hideAt_ - world().timeSinceStart());
    return engine::kNoDueWork;
}

// Scales the stored colours, not the current ones, so steps do not multiply up. Fraction 0 gives
// opacity 0.15, 0.5 gives 0.575 and 1 gives the full colour. Callers make sure `line` is there.
void Captions::fadeTo(float fraction) {
    float opacity = kFadeFrom + (1 - kFadeFrom) * std::clamp(fraction, 0.0f, 1.0f);
    auto faded = [opacity](engine::Color c) { return engine::Color{c.r, c.g, c.b, c.a * opacity}; };
    if (auto* label = line->get<engine::Label>()) label->setColor(faded(labelColour_));
    if (auto* back = line->get<engine::Picture>()) back->setTint(faded(backColour_));
}

void Captions::stepFade() {
    if (fadeStart_ < 0 || !line) return;
    auto fraction = static_cast<float>((world().timeSinceStart() - fadeStart_) / kFadeSeconds);
    fadeTo(fraction);
    if (fraction >= 1) fadeStart_ = -1;
}

void Captions::startShake(const std::vector<engine::ObjRef>& objects) {
    if (objects.empty()) return;
    // A shake that is still running ends where it started before the next one begins.
    for (Shaken& s : shaken_)
        if (s.object) {
            auto p = s.object->localPosition();
            s.object->setLocalPosition({s.restX, p.y, p.z});
        }
    shaken_.clear();
    // The rest position is read after the reset above; taken in mid-swing, it would leave the
    // object displaced for good.
    for (const engine::ObjRef& o : objects)
        if (o) shaken_.push_back({o, o->localPosition().x});
    shakeStart_ = world().timeSinceStart();
}

void Captions::stepShake() {
    if (shaken_.empty()) return;
    auto elapsed = static_cast<float>(world().timeSinceStart() - shakeStart_);
    bool done = elapsed >= kShakeSeconds;
    // Three swings that die away, then exactly back at rest.
    float phase = elapsed / kShakeSeconds;
    // 6 pi over the whole phase makes three full sine waves. At 0.1 s the phase is 0.25, the sine
    // -1 and the offset 16 * 0.75 * -1 = -12.
    float offset = done ? 0 : kShakeUnits * (1 - phase) * std::sin(phase * 6 * std::numbers::pi_v<float>);
    for (Shaken& s : shaken_)
        if (s.object) {
            // y and z are read anew, so movement on those axes survives the shake; x is
            // overwritten.
            auto p = s.object->localPosition();
            s.object->setLocalPosition({s.restX + offset, p.y, p.z});
        }
    // Cleared only after the last step has put the objects back at offset 0.
    if (done) shaken_.clear();
}

}  // namespace game
