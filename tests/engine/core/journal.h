#pragma once
// Test helpers: a journal of lifecycle calls and a component that writes every step into it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace enginetest {

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    // Returns what was written since the last call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Records "<label>.<Step>" for every lifecycle step; hooks let a test act from inside a step.
class Recorder : public engine::Component {
public:
    static constexpr bool kCopyable = true;

    Recorder(Journal& journal, std::string label) : mJournal(&journal), mLabel(std::move(label)) {}

    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
    const std::string& label() const { return mLabel; }
    void SetLabel(std::string label) { mLabel = std::move(label); }

protected:
    void Awake() override { Step("Awake", onAwake); }
    void OnEnable() override { Step("OnEnable", onEnable); }
    void Start() override { Step("Start", onStart); }
    void Update() override { Step("Update", onUpdate); }
    void LateUpdate() override { Step("LateUpdate", onLateUpdate); }
    void OnDisable() override { Step("OnDisable", onDisable); }
    void OnDestroy() override { Step("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override { mJournal->Add(mLabel + (paused ? ".Pause" : ".Resume")); }
    void OnTransformParentChanged() override { mJournal->Add(mLabel + ".ParentChanged"); }
    void OnTransformChildrenChanged() override { mJournal->Add(mLabel + ".ChildrenChanged"); }

private:
    void Step(const char* name, const std::function<void(Recorder&)>& hook) {
        mJournal->Add(mLabel + "." + name);
        if (hook) {
            // A copy, because the hook may destroy this component.
            auto call = hook;
            call(*this);
        }
    }

    Journal* mJournal;
    std::string mLabel;
};

}  // namespace enginetest
