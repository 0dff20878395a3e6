// The base arrow rows of the stage (one, or two for a double chart), built once the chart is loaded
// from the row template `gobBase`, and linked to the pads so that each pad lights its base arrow.
// It lives on the object "_BaseArrowMgr" and registers both steps with the stage manager.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "engine/scene/game_object.h"
#include "stage/note_field.h"

namespace stage {

class NewKVBaseScript;
class NewKeyArrow;
class NewExplosion;
class StageLinks;

class NewKVBaseArrowMgr : public engine::Component, public BaseArrows {
public:
    engine::GameObject* gobBase = nullptr;
    std::vector<NewKVBaseScript*> mBaseArrowObjs;

    ~NewKVBaseArrowMgr() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Builds the rows (replacing any built before) under this object at the base arrows' places.
    void CreateObjsFunc();
    // Makes each row's pressed images the pads' callbacks.
    void LinkEvenDelegate();
    const std::vector<NewKVBaseScript*>& BaseArrowObj() const { return mBaseArrowObjs; }
    std::vector<std::vector<std::function<void()>>> ExplosionTriggers() const override;

    static void DescribeFields(engine::FieldList<NewKVBaseArrowMgr>& f) {
        f.Add("gobBase", &NewKVBaseArrowMgr::gobBase);
        f.Method("CreateObjsFunc", &NewKVBaseArrowMgr::CreateObjsFunc);
        f.Method("LinkEvenDelegate", &NewKVBaseArrowMgr::LinkEvenDelegate);
    }

private:
    // What the callbacks handed out reach: emptied when the rows go, so a late call does nothing.
    struct Rows {
        std::vector<std::array<NewKeyArrow*, 5>> keys;
        std::vector<std::array<NewExplosion*, 5>> explosions;
    };
    void DestroyRows();
    void Release();

    std::shared_ptr<Rows> rows_ = std::make_shared<Rows>();
    StageLinks* links_ = nullptr;
    int createId_ = -1;
    int linkId_ = -1;
};

}  // namespace stage
