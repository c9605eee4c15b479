/*
 * Adds points to the save record's balance and keeps its label in step. While canGivePoint is set,
 * Update gathers frame time and hands out pointsAddition once waitTime is exceeded; gifts and
 * deductions likewise write the balance and then redraw it. With no save record the balance reads
 * as 0 and writes are dropped.
 */
#include "cashier/economy/PointsManager.h"

#include "cashier/economy/ConvertText.h"
#include "cashier/economy/Label.h"
#include "engine/core/Time.h"
#include "template/save_load/GlobalVariables.h"

engine::Handle<PointsManager> PointsManager::instance;

float PointsManager::currentPoints() const {
    return GlobalVariables::GameData ? GlobalVariables::GameData->points : 0.0f;
}

void PointsManager::setCurrentPoints(float value) {
    if (GlobalVariables::GameData) GlobalVariables::GameData->points = value;
}

void PointsManager::Init() {
    timer = 0;
    ShowBalance();
}

void PointsManager::SetPointAddition(int index, int maxIndex) {
    pointsAddition = static_cast<float>(index + 1);
    // maxIndex must not be 0, as it divides. With maxIndex 10, index 5 gives 6 points a tick and a
    // wait of 0.5 * -0.25 + 0.5 = 0.375 s.
    waitTime = (static_cast<float>(index) / static_cast<float>(maxIndex)) * -0.25f + 0.5f;
}

void PointsManager::Update() {
    if (!canGivePoint) return;
    timer += engine::Time::DeltaTime();
    // Strictly greater, and the surplus is dropped: at most one tick a frame.
    if (timer > waitTime) {
        timer = 0;
        AddPoint();
    }
}

void PointsManager::AddPoint() {
    GivePoints(pointsAddition);
}

void PointsManager::GivePoints(float val) {
    setCurrentPoints(currentPoints() + val);
    ShowBalance();
}

void PointsManager::DeductPoints(float amount) {
    // Overspending ends at 0, not in debt: 5 less 8 leaves 0.
    float left = currentPoints() - amount;
    setCurrentPoints(left < 0 ? 0 : left);
    ShowBalance();
}

float PointsManager::Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

std::string PointsManager::ConvertText(float val) {
    return ::ConvertText(val);
}

void PointsManager::ShowBalance() {
    Label::Set(pointsText, ::ConvertText(currentPoints()));
}
