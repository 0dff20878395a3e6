// Switches the platform's text entry (and its IME) on while a text field has focus.
#pragma once

namespace engine {

class TextInputControl {
public:
    virtual ~TextInputControl() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool active() const = 0;
};

class NullTextInputControl final : public TextInputControl {
public:
    void Start() override { active_ = true; }
    void Stop() override { active_ = false; }
    bool active() const override { return active_; }

private:
    bool active_ = false;
};

class SdlTextInputControl final : public TextInputControl {
public:
    void Start() override;
    void Stop() override;
    bool active() const override;
};

}  // namespace engine
