#pragma once
// The money-count ladder of the speed upgrade: entry k of `noOfMoney` is the
// number of pieces per burst while touching at ladder index k (top index 19).
// Its position is kept in the preference store under "noOfMoney".
#include "engine/core/Component.h"

#include <vector>

class UpgradeItem;

class UpgradeManager : public engine::Component {
public:
    static engine::Handle<UpgradeManager> instance;
    static constexpr int TopIndex = 19;

    std::vector<int> noOfMoney;
    int index = 0;
    engine::Handle<UpgradeItem> upgradeItem;

    void InitIndex();
    void OnIndexChange();
    // The first time ever that bank notes are reached the ladder restarts from
    // its bottom; "isAlreadyChanged" remembers that it did.
    void ResetOnCurrencyChangeOnce();
    void Reset();
    int GetVal() const { return At(index); }
    int GetNextVal() const { return At(index + 1); }
    // Both read the stored ladder index, not the field.
    bool IsMaxReached() const;
    bool IsNextMax() const;

protected:
    void OnCreate() override { instance = this; }

private:
    int At(int k) const;
    void Apply(int k) const;
    static void StoreIndex(int k);

    mutable bool reportedMissingCount = false;
};
