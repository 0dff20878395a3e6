// SingleInstance<T>: the one live T that the rest of the program reaches by T::Ins(). A class derives
// from SingleInstance<Self>; a component sets itself in Awake and clears itself in OnDestroy, a plain
// object in its constructor and destructor, and a root or a test that owns one uses Scope.
//
//   class SoundMgr final : public engine::Component, public engine::SingleInstance<SoundMgr> { ... };
//   void SoundMgr::Awake() { SetIns(this); }
//   void SoundMgr::OnDestroy() { ClearIns(this); }
//   if (auto* sound = SoundMgr::Ins()) sound->StopBGMSound();
//
// Ins() is null when none lives. ClearIns only clears its own registration, so a second instance that
// was replaced, or one that never became the instance, cannot unset the live one. An instance that dies
// without clearing itself is cleared as its SingleInstance part goes, so Ins() never hands out a dead
// object (only the owner's own destructor body and members still see it). Main thread only.
#pragma once

namespace engine {

template <class T>
class SingleInstance {
public:
    static T* Ins() noexcept { return ins_; }
    static void SetIns(T* instance) noexcept {
        ins_ = instance;
        part_ = instance;
    }
    static void ClearIns(T* instance) noexcept {
        if (ins_ == instance) SetIns(nullptr);
    }

    // Makes `instance` the live one for the scope and puts back the one before when it ends (if
    // `instance` is still the live one then). Scopes nest like blocks: the one before must outlive it.
    class Scope {
    public:
        explicit Scope(T* instance) noexcept : instance_(instance), previous_(ins_) { SetIns(instance); }
        ~Scope() {
            if (ins_ == instance_) SetIns(previous_);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        T* instance_;
        T* previous_;
    };

protected:
    SingleInstance() = default;
    SingleInstance(const SingleInstance&) = default;
    SingleInstance& operator=(const SingleInstance&) = default;
    ~SingleInstance() {
        if (part_ == this) {
            ins_ = nullptr;
            part_ = nullptr;
        }
    }

private:
    static inline T* ins_ = nullptr;
    // The live one's SingleInstance part, found while it is whole, so its destructor can tell itself.
    static inline const SingleInstance* part_ = nullptr;
};

}  // namespace engine
