/*
 * Shows a number by setting a sprite name for each decimal place. The sprites are collected once,
 * in Awake or at the first SetNumber if that comes earlier, and SetNumber then works from the
 * highest place down to the units.
 */
#include "stage/display/image_number_script.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/text/text_format.h"

namespace stage {

void ImageNumberScript::Awake() { CollectDigits(); }

void ImageNumberScript::CollectDigits() {
    if (!mNumbers.empty()) return;
    if (!numberPaths_.empty()) {
        for (const auto& path : numberPaths_) {
            engine::GameObject* digit = gameObject().Find(path);
            auto* sprite = digit ? digit->GetComponent<engine::SpriteRenderer>() : nullptr;
            if (!sprite) engine::LogWarning("ImageNumberScript on '" + gameObject().name() + "': no digit sprite '" + path + "'");
            // Nulls are kept so that index k still stands for 10 to the power k; SetNumber skips
            // them.
            mNumbers.push_back(sprite);
        }
        return;
    }
    // After the tenth pass place reaches 10,000,000,000, which is too large for a 32-bit int.
    long long place = 1;
    for (int i = 0; i < kMaxDigits; ++i, place *= 10) {
        engine::GameObject* digit = gameObject().Find("number" + std::to_string(place));
        if (!digit) break;
        mNumbers.push_back(digit->GetComponent<engine::SpriteRenderer>());
    }
}

std::string ImageNumberScript::SpriteName(int value) const { return engine::FormatText(mNumberStringFormat, value); }

void ImageNumberScript::SetNumber(int number) {
    if (mNumberStringFormat.empty()) return;
    CollectDigits();
    // The highest position takes the whole quotient, so a number longer than the display shows its
    // leading digits together on the highest sprite.
    long long n = number;
    // With three sprites, 1234 gives 12, 3 and 4 from the highest down, and 7 gives 0, 0 and 7.
    for (int k = static_cast<int>(mNumbers.size()) - 1; k >= 0; --k) {
        long long power = 1;
        for (int i = 0; i < k; ++i) power *= 10;
        const long long d = n / power;
        if (engine::SpriteRenderer* sprite = mNumbers[static_cast<size_t>(k)])
            sprite->set_sprite(SpriteName(static_cast<int>(d)));
        n %= power;
    }
}

}  // namespace stage
