#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// The first scene's asset check: pings the asset server and, in a development configuration (`testData`),
// synchronises the data files with it before the login scene; otherwise it goes straight on to the login
// scene on the next frame.
class TestDown : public engine::Component
{
public:
    static constexpr const char* kLoginScene = "LoginScene";

    TestDown();
    ~TestDown() override;
    TestDown(const TestDown&) = delete;
    TestDown& operator=(const TestDown&) = delete;

    static void Reflect(engine::TypeBuilder<TestDown>& builder);

protected:
    void Start() override;
};

} // namespace game
