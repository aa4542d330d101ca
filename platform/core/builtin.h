/*
 * Holds the state that drawing, hit testing and sound work from. The public fields with trailing
 * underscores are there for registerBuiltinTypes() to bind by name; running code should use the
 * setters, because a direct write does not mark the world changed. Player input comes in through
 * press(), drag() and choose(), which invoke the bindings, while Slider::setValue() changes the
 * value without doing so.
 */
#pragma once
// The built-in components every scene uses: pictures, labels, buttons, sliders, drop-downs and
// sound players.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/geometry.h"
#include "platform/core/registry.h"

namespace engine {

class Picture : public Component {
public:
    void setPicture(PictureId p);
    const PictureId& picture() const { return picture_; }
    bool drawn() const { return drawn_; }
    void setDrawn(bool drawn);
    Color tint() const { return tint_; }
    void setTint(Color tint);
    // Not enough for a tap by itself: the hit test also wants the picture drawn.
    bool takesTaps() const { return taps_; }

    PictureId picture_;
    bool drawn_ = true;
    Color tint_{};
    bool taps_ = true;
};

enum class Align { Left, Center, Right };

class Label : public Component {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    Color color() const { return color_; }
    void setColor(Color color);
    Align align() const;

    std::string text_;
    int fontSize_ = 40;
    Color color_{0, 0, 0, 1};
    std::string align_ = "center";
};

class Button : public Component {
public:
    void press() const { onTap.invoke(); }
    Binding onTap;
};

class Slider : public Component {
public:
    float value() const { return value_; }
    void setValue(float v);  // from code: no binding is called
    // The player drags it: the value changes and the bound operation is called.
    void drag(float v);

    // Held to `min` and `max` by setValue() only; a bound value is taken as it stands.
    float value_ = 1;
    float min = 0;
    float max = 1;
    Binding onChange;
};

class Dropdown : public Component {
public:
    struct Option {
        std::string text;
        PictureId picture;
    };
    const std::vector<Option>& options() const { return options_; }
    void clearOptions();
    void addOptions(std::vector<Option> options);
    int value() const { return value_; }
    // The player picks an option: the caption shows its text, listeners and binding are called.
    void choose(int index);
    // Listeners cannot be removed and outlast clearOptions(), so whatever they capture must live
    // as long as the drop-down.
    void onValueChanged(std::function<void(int)> listener) { listeners_.push_back(std::move(listener)); }
    void start() override;

    Ref<Label> caption;
    Binding onChange;

private:
    void showCaption();
    std::vector<Option> options_;
    // Index into `options_`; also 0 while the list is empty.
    int value_ = 0;
    std::vector<std::function<void(int)>> listeners_;
};

class SoundPlayer : public Component {
public:
    ~SoundPlayer() override;
    void playClipOnce(const ClipId& clip);
    void startPlayer();
    void stopPlayer();
    float playerVolume() const { return volume_; }
    void setPlayerVolume(float v);
    bool playing();

    ClipId clip_;
    bool loop_ = true;
    float volume_ = 1;

private:
    // Records that playing was asked for, not that music sounds: playing() asks the platform as
    // well.
    bool started_ = false;
};

class Registry;
void registerBuiltinTypes(Registry& registry);

}  // namespace engine
