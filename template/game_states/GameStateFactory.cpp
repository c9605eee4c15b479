/*
 * Maps each game state to a function that creates its state object. Registrations fill the list in
 * Classes, and the first GetGameState builds the map in Dictionary from it. Later requests reuse
 * that map, so a class registered after the first request is not found.
 */
#include "template/game_states/GameStateFactory.h"

#include "engine/core/Log.h"
#include "template/game_states/GameState.h"

#include <stdexcept>
#include <string>

namespace Quorlan::GameStatesFactory {

// The optional tells a map not yet built from one that was built and is empty.
std::optional<std::map<GameStates, GameStateFactory::Creator>>& GameStateFactory::Dictionary() {
    static std::optional<std::map<GameStates, Creator>> dictionary;
    return dictionary;
}

// A static inside the function is constructed on first use. Registrations run during static
// initialisation, whose order across source files is not fixed, so a plain static member might not
// exist yet.
std::vector<GameStateFactory::Creator>& GameStateFactory::Classes() {
    static std::vector<Creator> classes;
    return classes;
}

void GameStateFactory::RegisterClass(Creator creator) {
    Classes().push_back(std::move(creator));
}

void GameStateFactory::BuildDictionary(const std::vector<Creator>& classes,
                                       std::map<GameStates, Creator>& dictionary) {
    for (const Creator& create : classes) {
        GameStates state = create()->MyState(); // a throw-away instance reports its state
        // emplace keeps the entry already present, so the first class to claim a state wins. With
        // claims MAIN_MENU, PLAYING, PLAYING, PAUSE, the third throws: the map keeps the first two
        // and PAUSE is not reached.
        if (!dictionary.emplace(state, create).second)
            throw std::logic_error("duplicate key: two state classes claim " +
                                   std::string(ToString(state)));
    }
}

void GameStateFactory::InitializeFactory() {
    if (Dictionary()) return;
    Dictionary().emplace(); // initialised from here on, even if a duplicate stops the build
    try {
        BuildDictionary(Classes(), *Dictionary());
    } catch (const std::logic_error& duplicate) {
        // The states claimed so far stay usable; the map is never built again.
        engine::Log::Error(duplicate.what());
    }
}

std::unique_ptr<GameState> GameStateFactory::GetGameState(GameStates state) {
    InitializeFactory();
    auto it = Dictionary()->find(state);
    // Callers must test for this null result, as the facade does before it uses the object.
    if (it == Dictionary()->end()) return nullptr;
    return it->second();
}

std::string_view ToString(GameStates state) {
    switch (state) {
    case GameStates::MAIN_MENU:
        return "MAIN_MENU";
    case GameStates::PLAYING:
        return "PLAYING";
    case GameStates::PAUSE:
        return "PAUSE";
    case GameStates::SETTINGS:
        return "SETTINGS";
    case GameStates::LEVEL_COMPLETE:
        return "LEVEL_COMPLETE";
    case GameStates::LEVEL_FAIL:
        return "LEVEL_FAIL";
    case GameStates::FINAL_MOMENTUM:
        return "FINAL_MOMENTUM";
    }
    // Reached by a value outside the enumerators, for instance one cast from a number such as 9.
    return "UNKNOWN";
}

} // namespace Quorlan::GameStatesFactory
