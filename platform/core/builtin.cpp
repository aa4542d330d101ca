/*
 * Changes the state of the built-in components and marks the world changed when it does. The
 * setters for pictures, labels and sliders compare first, so assigning an equal value marks
 * nothing. Player input on a slider or drop-down updates the value before it calls the bound
 * operation, which can then read the new state. Sound players keep their settings and a started
 * flag, and leave the playing itself to the platform's audio under their own handle.
 */
#include "platform/core/builtin.h"

#include "platform/core/platform.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace engine {

void Picture::setPicture(PictureId p) {
    if (picture_ == p) return;
    picture_ = std::move(p);
    world().markChanged();
}

void Picture::setDrawn(bool drawn) {
    if (drawn_ == drawn) return;
    drawn_ = drawn;
    world().markChanged();
}

void Picture::setTint(Color tint) {
    if (tint_ == tint) return;
    tint_ = tint;
    world().markChanged();
}

void Label::setText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    world().markChanged();
}

void Label::setFontSize(int size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    world().markChanged();
}

void Label::setColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    world().markChanged();
}

Align Label::align() const {
    if (align_ == "left") return Align::Left;
    if (align_ == "right") return Align::Right;
    // Any other text, a misspelt one included, centres the label.
    return Align::Center;
}

void Slider::setValue(float v) {
    // Clamping comes before the comparison: with a range of 0 to 1 and a value of 1, asking for
    // 1.4 changes nothing. std::clamp needs min to be no greater than max.
    v = std::clamp(v, min, max);
    if (value_ == v) return;
    value_ = v;
    world().markChanged();
}

void Slider::drag(float v) {
    setValue(v);
    // Sends the clamped value, even when the drag left it unchanged.
    onChange.invoke(value_);
}

void Dropdown::clearOptions() {
    options_.clear();
    // The caption keeps its old text until options are added.
    value_ = 0;
    world().markChanged();
}

void Dropdown::addOptions(std::vector<Option> options) {
    for (auto& o : options) options_.push_back(std::move(o));
    showCaption();
}

void Dropdown::choose(int index) {
    if (index < 0 || index >= static_cast<int>(options_.size())) return;
    value_ = index;
    showCaption();
    // Picking the current option again still gets here and calls everyone.
    for (auto& listener : listeners_) listener(index);
    onChange.invoke(index);
}

void Dropdown::start() { showCaption(); }

void Dropdown::showCaption() {
    world().markChanged();
    // With no options, 0 < 0 fails and the caption stays as it is.
    if (caption && value_ < static_cast<int>(options_.size())) caption->setText(options_[value_].text);
}

SoundPlayer::~SoundPlayer() {
    // A scene's music stops with its scene.
    if (started_ && World::hasCurrent()) world().platform().audio().stopMusic(handle());
}

void SoundPlayer::playClipOnce(const ClipId& clip) { world().platform().audio().playOnce(handle(), clip, volume_); }

void SoundPlayer::startPlayer() {
    started_ = true;
    world().platform().audio().startMusic(handle(), clip_, loop_, volume_);
}

void SoundPlayer::stopPlayer() {
    started_ = false;
    world().platform().audio().stopMusic(handle());
}

void SoundPlayer::setPlayerVolume(float v) {
    // The clamped volume is kept, so it also applies to later clips and starts.
    volume_ = std::clamp(v, 0.0f, 1.0f);
    world().platform().audio().setMusicVolume(handle(), volume_);
}

bool SoundPlayer::playing() { return started_ && world().platform().audio().musicPlaying(handle()); }

void registerBuiltinTypes(Registry& registry) {
    TypeBuilder<Picture>(registry, "Picture")
        .field("picture", &Picture::picture_)
        .field("drawn", &Picture::drawn_)
        .field("tint", &Picture::tint_)
        .field("taps", &Picture::taps_);
    TypeBuilder<Label>(registry, "Label")
        .field("text", &Label::text_)
        .field("fontSize", &Label::fontSize_)
        .field("color", &Label::color_)
        .field("align", &Label::align_);
    TypeBuilder<Button>(registry, "Button").field("onTap", &Button::onTap);
    TypeBuilder<Slider>(registry, "Slider")
        .field("value", &Slider::value_)
        .field("min", &Slider::min)
        .field("max", &Slider::max)
        .field("onChange", &Slider::onChange);
    // Options have no bound field; they come from code through addOptions().
    TypeBuilder<Dropdown>(registry, "Dropdown").field("caption", &Dropdown::caption).field("onChange", &Dropdown::onChange);
    TypeBuilder<SoundPlayer>(registry, "SoundPlayer")
        .field("clip", &SoundPlayer::clip_)
        .field("loop", &SoundPlayer::loop_)
        .field("volume", &SoundPlayer::volume_);
}

}  // namespace engine
