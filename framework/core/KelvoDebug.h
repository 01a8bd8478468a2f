#pragma once
// KelvoDebug: debug-only logging calls in front of the Logger.
//
// The calls do their work only in builds that define the symbol KelvoDebug (the CMake option
// RD_KELVO_DEBUG, or -DKelvoDebug=KelvoDebug for one target). Elsewhere their bodies are empty
// inline functions, so a call compiles to nothing; note that, unlike a removed call, its arguments
// are still evaluated. The symbol shares its name with this class, so it must be defined as
// itself: a macro that expands to its own name is left alone by the preprocessor, and the class
// keeps its name.
//
// The component does nothing at creation and draws nothing; it carries the channel
// configuration a debug scene is authored with, and wakes before components of default order.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "framework/core/LogChannelsConfiguration.h"
#include "framework/core/Logger.h"

#if defined(KelvoDebug) && (KelvoDebug + 0) != 0
#error "define KelvoDebug as itself (-DKelvoDebug=KelvoDebug): it is also the name of the KelvoDebug class"
#endif

namespace KelvoGames {

class KelvoDebug : public engine::Behaviour {
    ENGINE_COMPONENT(KelvoDebug)

    static constexpr const char* Conditional = "KelvoDebug";
#ifdef KelvoDebug
    static constexpr bool kEnabled = true;
#else
    static constexpr bool kEnabled = false;
#endif

    int ExecutionOrder() const override {
        return -1000;
    }

    // Platform information line with the object as context.
    static void Log([[maybe_unused]] std::string_view message,
                    [[maybe_unused]] const engine::Object* sceneObject = nullptr) {
#ifdef KelvoDebug
        engine::Log::Info(message, sceneObject);
#endif
    }
    static void Log([[maybe_unused]] Channel channel, [[maybe_unused]] std::string_view message,
                    [[maybe_unused]] const engine::Object* sceneObject = nullptr) {
#ifdef KelvoDebug
        Logger::Log(channel, message, sceneObject);
#endif
    }
    static void Log([[maybe_unused]] Channel channel, [[maybe_unused]] Priority priority,
                    [[maybe_unused]] std::string_view message,
                    [[maybe_unused]] const engine::Object* sceneObject = nullptr) {
#ifdef KelvoDebug
        Logger::Log(channel, priority, message, sceneObject);
#endif
    }
    // "<prefix> <message>\n<postfix>" as a platform information line.
    static void Log([[maybe_unused]] std::string_view prefix, [[maybe_unused]] std::string_view postfix,
                    [[maybe_unused]] std::string_view message,
                    [[maybe_unused]] const engine::Object* sceneObject = nullptr) {
#ifdef KelvoDebug
        std::string text;
        text.append(prefix).append(" ").append(message).append("\n").append(postfix);
        engine::Log::Info(text, sceneObject);
#endif
    }

    // Kept so that studio code written against the full set compiles; they do nothing in any
    // build (coloured console lines and editor selection do not exist at run time).
    static void Log(std::string_view /*prefix*/, std::string_view /*postfix*/, Channel /*channel*/,
                    std::string_view /*message*/, const engine::Object* /*sceneObject*/) {}
    static void Log(std::string_view /*message*/, engine::Color /*color*/,
                    const engine::Object* /*sceneObject*/) {}
    static void LogIfSelected(std::string_view /*message*/, const engine::Object* /*sceneObject*/) {}
    static void LogIfSelected(std::string_view /*message*/, engine::Color /*color*/,
                              const engine::Object* /*sceneObject*/) {}

    std::shared_ptr<LogChannelsConfiguration> _logChannelsConfiguration;
};

}  // namespace KelvoGames
