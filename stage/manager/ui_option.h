// The in-stage option display: the three items the player took into the play (miss defence, luck
// rise, SSS reward), shown as numbers from the cheer table; the miss-defence label follows each charge
// spent during the play.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class GameObject;
}

namespace stage {

class UIOption final : public engine::Component {
public:
    // Labels (objects with a Label); a missing one is skipped.
    engine::GameObject* Option01 = nullptr;  // miss defence
    engine::GameObject* Option02 = nullptr;  // luck rise
    engine::GameObject* Option03 = nullptr;  // SSS reward

    void Start() override;
    void OnDestroy() override;

    // The three labels from the play settings and the cheer table.
    void Refresh();
    // A miss-defence charge was spent; `left` charges remain.
    void OnUpdateMissDefence(int left);

    // "###,##0": thousands grouped with commas.
    static std::string FormatCount(int64_t value);

    static void DescribeFields(engine::FieldList<UIOption>& f) {
        f.Add("Option01", &UIOption::Option01);
        f.Add("Option02", &UIOption::Option02);
        f.Add("Option03", &UIOption::Option03);
        f.Method("Refresh", &UIOption::Refresh);
    }

private:
    static void SetText(engine::GameObject* o, const std::string& text);
    bool registered_ = false;
};

}  // namespace stage
