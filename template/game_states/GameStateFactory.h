#pragma once
// Hands out a fresh state object for a requested game state. State classes
// register themselves (see GameStateRegistration), so there is no hand-kept list.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Quorlan::GameStatesFactory {

class GameState;

class GameStateFactory {
public:
    enum class GameStates : std::uint8_t {
        MAIN_MENU = 0,
        PLAYING = 1,
        PAUSE = 2,
        SETTINGS = 3,
        LEVEL_COMPLETE = 4,
        LEVEL_FAIL = 5,
        FINAL_MOMENTUM = 6,
    };

    using Creator = std::function<std::unique_ptr<GameState>()>;

    GameStateFactory() = delete;

    // A new state object for `state`, or none when no class claims that state.
    static std::unique_ptr<GameState> GetGameState(GameStates state);
    static bool IsInitialized() { return Dictionary().has_value(); }

    // Called by the registration of each concrete state class.
    static void RegisterClass(Creator creator);
    // Fills `dictionary` from `classes`; a second class for one state is refused
    // with an error that ends the registration at that class.
    static void BuildDictionary(const std::vector<Creator>& classes,
                                std::map<GameStates, Creator>& dictionary);

private:
    static void InitializeFactory();
    static std::optional<std::map<GameStates, Creator>>& Dictionary();
    static std::vector<Creator>& Classes();
};

using GameStates = GameStateFactory::GameStates;

// The enumerator's name, e.g. "MAIN_MENU".
std::string_view ToString(GameStates state);

// Put one in each concrete state's source file: registers the class at start-up.
template <class T> struct GameStateRegistration {
    GameStateRegistration() {
        GameStateFactory::RegisterClass([] { return std::make_unique<T>(); });
    }
};

} // namespace Quorlan::GameStatesFactory
