#pragma once
// A headless world that draws into an offscreen 540 x 960 frame, readable pixel by pixel.

#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "tests/support/HeadlessFixture.h"

namespace testing_support {

class OffscreenFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        auto backend = engine::SdlBackend::CreateOffscreen(540, 960);
        offscreen = backend.get();
        engine::RenderSystem::Get().SetBackend(std::move(backend));
    }
    engine::SdlBackend* offscreen = nullptr;
};

}  // namespace testing_support
