/*
 * Passes a line to the engine log only while the current LevelManager is set to DEVELOPMENT.
 */
#include "template/levels/LogManager.h"

#include "engine/core/Log.h"
#include "template/levels/LevelManager.h"

engine::Handle<LogManager> LogManager::Instance;

void LogManager::DebugLog(std::string_view text) {
    if (LevelManager::Instance->BuildType == LevelManager::BuildTypes::DEVELOPMENT)
        engine::Log::Info(text);
}
