#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/Log.h"

// A fresh engine with a headless backend for every test.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { Engine::Reset(); }
    ~EngineTest() override { Engine::Reset(); }

    Engine::HeadlessBackend backend;
    ScopedLogCapture log;
    // Life-cycle calls noted by Recorder components (outlives every object of the test).
    std::vector<std::string> calls;
};

// Records its life-cycle calls as "name.Call" into a shared list.
class Recorder : public Engine::Component {
public:
    explicit Recorder(std::vector<std::string>* calls = nullptr, std::string name = "")
        : calls(calls), name(std::move(name)) {}

    std::vector<std::string>* calls;
    std::string name;

protected:
    void Note(const char* what) {
        if (calls != nullptr) {
            calls->push_back(name + "." + what);
        }
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};
