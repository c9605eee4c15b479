#include "cashier/ui/MenuHeader.h"

#include "cashier/economy/Label.h"
#include "engine/core/Object.h"
#include "template/levels/LevelManager.h"

void MenuHeader::LateUpdate() {
    LevelManager* levels = LevelManager::Instance.Get();
    if (!levels) return;
    const int number = levels->_levelNumber;
    const std::string text = "LEVEL " + std::to_string(number);
    if (Label::Get(levelText) != text) Label::Set(levelText, text);
    // Past the first level the player has bought something: they know the way.
    if (engine::Object* p = prompt.Get()) p->SetActive(number <= 1);
}
