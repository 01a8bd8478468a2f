#pragma once

namespace KelvoGames::Pooling {

// Names of the pools the framework's samples use.
struct Pools {
    static constexpr const char* ExamplePoolName = "TestPool";
};

}  // namespace KelvoGames::Pooling
