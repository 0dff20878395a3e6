// A number drawn with one sprite per decimal digit, by renaming the digit sprites (units first); the
// sprite names come from a format with "{0}" for the digit.
#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace stage {

class ImageNumberScript : public engine::Component {
public:
    static constexpr int kMaxDigits = 10;

    std::string mNumberStringFormat = "ingame_combo_number_{0}";
    // The digit sprites, units at index 0. Unset, they are the children "number1", "number10", … .
    std::vector<engine::SpriteRenderer*> mNumbers;

    void Awake() override;
    void SetNumber(int number);
    // The format with `value` in place of "{0}".
    std::string SpriteName(int value) const;

    template <class T>
    static void DescribeFields(engine::FieldList<T>& f) {
        f.Add("mNumberStringFormat", &ImageNumberScript::mNumberStringFormat);
        f.Add("mNumbers", &ImageNumberScript::numberPaths_);
    }

protected:
    void CollectDigits();

private:
    // Paths of the digit objects below this one, units first (a template's way to set mNumbers).
    std::vector<std::string> numberPaths_;
};

}  // namespace stage
