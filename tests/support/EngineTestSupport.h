/*
 * Records the order in which the engine calls its hooks. Recorders can share one Journal, each
 * adding its tag and the hook's name as a line, so a test can compare the whole sequence across
 * several components.
 */
#pragma once
// A component that writes each hook it receives into a shared journal.
#include "engine/core/Engine.h"

#include <string>
#include <vector>

namespace enginetest {

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
};

class Recorder : public engine::Component {
public:
    // The journal is kept by pointer and must outlive the component, whose destroy hook still
    // writes to it.
    Recorder(Journal& j, std::string name) : journal(&j), tag(std::move(name)) {}
    ENGINE_CLONEABLE(Recorder)

    Journal* journal;
    std::string tag;
    int updates = 0;

protected:
    void OnCreate() override { journal->Add(tag + ".create"); }
    void OnEnable() override { journal->Add(tag + ".enable"); }
    void Start() override { journal->Add(tag + ".start"); }
    void Update() override {
        // Only the first update is written, so the journal's length does not depend on the frame
        // count; updates counts them all.
        if (updates++ == 0) journal->Add(tag + ".update");
    }
    void OnDisable() override { journal->Add(tag + ".disable"); }
    void OnDestroy() override { journal->Add(tag + ".destroy"); }
    void OnApplicationPause(bool p) override { journal->Add(tag + (p ? ".pause" : ".resume")); }
    void OnApplicationQuit() override { journal->Add(tag + ".quit"); }
};

inline constexpr float kFrame = 1.0f / 60.0f;

} // namespace enginetest
