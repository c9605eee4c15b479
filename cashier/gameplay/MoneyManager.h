#pragma once
// The account of one purchase: the price, the money paid so far, the label
// "$paid/$price" and the fill bar; and the money-value ladder, which fixes
// both the value of a piece and the kind of piece dropped.
#include "cashier/gameplay/MoneyType.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <vector>

class MoneyManager : public engine::Component {
public:
    static engine::Handle<MoneyManager> instance;

    engine::Handle<engine::Object> priceDescription;
    engine::Handle<engine::Text> cashSpentInfo;
    engine::Handle<engine::Image> fillBar; // a filled image; fractions above 1 show full

    std::vector<float> moneyVal;

    void InitMoneyIndex(int index);
    void SetMoneyIndex(int index);
    void Init(int price);
    void OnMoneyDrop();
    float GetCurrentMoneyVal() const { return GetMoneyVal(moneyValIndex); }
    float GetMoneyVal(int index) const;
    MoneyType GetCurrencyType() const;
    static float Remap(float value, float from1, float to1, float from2, float to2);
    void OnWin();
    void OnFail();

    float MoneySpent() const { return moneySpent; }
    float TargetMoney() const { return targetMoney; }
    bool IsComplete() const { return isComplete; }
    // Pieces that have counted toward the price (for tools and reports).
    int PiecesCounted() const { return piecesCounted; }
    int MoneyValIndex() const { return moneyValIndex; }
    // paid / price as last written to the bar (not clamped).
    float FillFraction() const { return fillFraction; }

protected:
    void OnCreate() override { instance = this; }
    void OnEnable() override;

private:
    void WriteProgress();

    float moneySpent = 0;
    float targetMoney = 0;
    bool isComplete = false;
    int moneyValIndex = 0;
    float fillFraction = 0;
    mutable bool reportedMissingValue = false;
    int piecesCounted = 0;
};
