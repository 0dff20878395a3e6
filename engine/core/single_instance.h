// SingleInstance<T>: the one live T that the rest of the program reaches by T::Ins(). A class derives
// from SingleInstance<Self>; a component sets itself in Awake and clears itself in OnDestroy, a plain
// object in its constructor and destructor, and a root or a test that owns one uses Scope.
//
//   class SoundMgr final : public engine::Component, public engine::SingleInstance<SoundMgr> { ... };
//   void SoundMgr::Awake() { SetIns(this); }
//   void SoundMgr::OnDestroy() { ClearIns(this); }
//   if (auto* sound = SoundMgr::Ins()) sound->StopBGMSound();
//
// Ins() is null when none lives, never a stale pointer, as long as every owner clears itself before it
// dies. ClearIns only clears its own registration, so a second instance that was replaced, or one that
// never became the instance, cannot unset the live one. Main thread only.
#pragma once

namespace engine {

template <class T>
class SingleInstance {
public:
    static T* Ins() noexcept { return ins_; }
    static void SetIns(T* instance) noexcept { ins_ = instance; }
    static void ClearIns(T* instance) noexcept {
        if (ins_ == instance) ins_ = nullptr;
    }

    // Makes `instance` the live one for the scope and puts back the one before when it ends (if
    // `instance` is still the live one then).
    class Scope {
    public:
        explicit Scope(T* instance) noexcept : instance_(instance), previous_(ins_) { ins_ = instance; }
        ~Scope() {
            if (ins_ == instance_) ins_ = previous_;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        T* instance_;
        T* previous_;
    };

protected:
    SingleInstance() = default;
    ~SingleInstance() = default;

private:
    static inline T* ins_ = nullptr;
};

}  // namespace engine
