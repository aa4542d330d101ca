/*
 * Makes pictures follow the flags by reading them again on each update. Inventory icons are
 * switched both on and off, while page and room pictures are only hidden here, as the rule tables
 * in the header direct. The methods that handle a single icon or rule are also registered as
 * operations, so they can run by name outside the update.
 */
#include "inventory/visibility.h"

#include "platform/core/registry.h"
#include "platform/core/platform.h"
#include "platform/core/scene_object.h"
#include "state/flag_manager.h"

namespace game {
namespace {

void hide(const engine::ObjRef& o) {
    if (o) o->setActive(false);
}

// Only the room pictures some rule hides are needed.
constexpr bool someRuleHides(int kesi) {
    // The filler 0 in a rule matches nothing, since bind asks only for 1 to 10.
    for (const RoomPictureRule& r : kRoomPictureRules)
        for (int n : r.kesi)
            if (n == kesi) return true;
    return false;
}

}  // namespace

void IconShowDel::update() {
    for (int n = 1; n <= 10; ++n) showIcon(n);
    // Set after the whole pass, so that icons first shown by it are not reported as arrivals.
    settled_ = true;
}

void IconShowDel::showIcon(int item) {
    bool shown = flagSet(flags::hasItem(item)) && !flagSet(flags::usedUp(item));
    const engine::ObjRef& icon = Item[static_cast<std::size_t>(item - 1)];
    if (!icon) return;
    // An icon that appears in play (not as the scene comes up) is an item just come into the hands.
    if (shown && !icon->activeSelf() && settled_) world().platform().itemArrived(*icon);
    // Has to follow the arrival check, which reads the icon's previous state.
    icon->setActive(shown);
}

void ItemIcon::update() {
    for (std::size_t i = 0; i < kPagePictureRules.size(); ++i) apply(i);
}

void ItemIcon::apply(std::size_t rule) {
    const PagePictureRule& r = kPagePictureRules[rule];
    // kNever is -1 and not a flag, so it is ruled out before flagSet is called.
    if (r.hiddenOnce != kNever && flagSet(r.hiddenOnce)) hide(Icon[rule]);
}

void ImageDel::update() {
    for (std::size_t i = 0; i < kRoomPictureRules.size(); ++i) apply(i);
}

void ImageDel::apply(std::size_t rule) {
    const RoomPictureRule& r = kRoomPictureRules[rule];
    if (!flagSet(r.flag)) return;
    // Del3Kol, with {3, 4}, hides Kesi[2] and Kesi[3]; the 0 in {1, 0} is skipped, as it would
    // index before the array.
    for (int n : r.kesi)
        if (n != 0) hide(Kesi[static_cast<std::size_t>(n - 1)]);
}

void IconShowDel::bind(engine::TypeBuilder<IconShowDel>& t) {
    for (int n = 1; n <= 10; ++n)
        t.fieldAt("Item" + std::to_string(n), [n](IconShowDel& c) -> engine::ObjRef& { return c.Item[n - 1]; })
            .required();
    for (int n = 1; n <= 10; ++n)
        t.opFn("Icon" + std::to_string(n) + "SD", [n](IconShowDel& c) { c.showIcon(n); }, false);
}

void ItemIcon::bind(engine::TypeBuilder<ItemIcon>& t) {
    for (std::size_t i = 0; i < kPagePictureRules.size(); ++i) {
        t.fieldAt(std::string(kPagePictureRules[i].field), [i](ItemIcon& c) -> engine::ObjRef& { return c.Icon[i]; });
        if (kPagePictureRules[i].hiddenOnce != kNever) t.required();
    }
    for (std::size_t i = 0; i < kPagePictureRules.size(); ++i)
        t.opFn(std::string(kPagePictureRules[i].op), [i](ItemIcon& c) { c.apply(i); });
}

void ImageDel::bind(engine::TypeBuilder<ImageDel>& t) {
    for (int n = 1; n <= 10; ++n) {
        t.fieldAt("Kesi" + std::to_string(n), [n](ImageDel& c) -> engine::ObjRef& { return c.Kesi[n - 1]; });
        // The present rules name each number from 1 to 10, so all ten fields come out required.
        if (someRuleHides(n)) t.required();
    }
    for (std::size_t i = 0; i < kRoomPictureRules.size(); ++i)
        t.opFn(std::string(kRoomPictureRules[i].op), [i](ImageDel& c) { c.apply(i); });
}

}  // namespace game
