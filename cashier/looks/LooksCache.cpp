/*
 * Keeps one shared copy of each look under a string key, built on first request and handed out
 * again afterwards. MakeLooks fills the store ahead of use by calling the builders and ignoring
 * what they return; ForgetLooks empties it.
 */
#include "cashier/looks/LooksCache.h"

#include "cashier/content/GameplayContent.h"
#include "cashier/looks/CashierFigure.h"
#include "cashier/looks/HandModels.h"
#include "cashier/looks/HintLooks.h"
#include "cashier/looks/MoneyLooks.h"
#include "cashier/looks/ProductModels.h"
#include "cashier/looks/ShopSets.h"

#include <map>
#include <mutex>

namespace scenes {

namespace {

struct Store {
    std::recursive_mutex guard; // a look may be made of other looks
    // The type is erased here and the header's template casts back unchecked, so a key must always
    // be asked for with the same type.
    std::map<std::string, std::shared_ptr<const void>> looks;
};

Store& Looks() {
    static Store store;
    return store;
}

} // namespace

namespace detail {

std::shared_ptr<const void> CachedLook(const std::string& key,
                                       const std::function<std::shared_ptr<const void>()>& make) {
    Store& s = Looks();
    // Held while make runs, so a second thread wanting the same key waits for the finished look
    // instead of building it twice.
    std::lock_guard lock(s.guard);
    if (auto it = s.looks.find(key); it != s.looks.end()) return it->second;
    auto made = make();
    // Reached only if make returns: after an exception nothing is stored and the next request
    // tries again.
    s.looks.emplace(key, made);
    return made;
}

} // namespace detail

void MakeLooks(const GameplayContent& content) {
    for (const auto& level : content.levelProducts)
        for (const ProductContent& p : level)
            if (!p.model.recipe.empty()) ProductModel(p.model.recipe, p.model.Params(), p.color);
    for (const EnvironmentContent& look : content.environments) {
        MakeShopSet(look);
        MakeCashierFigure(OutfitFor(look));
    }
    // CoinMesh clamps its kind to -1..2, so these four calls cover every coin key.
    for (int kind = -1; kind < 3; ++kind)
        CoinMesh(kind);
    NoteMesh();
    for (float v : content.moneyValues)
        NoteFaceImage(v);
    for (int pose = 0; pose < HandPoses; ++pose) {
        for (int kind = 0; kind < 4; ++kind)
            PayingHandMesh(kind, HandPose(pose));
        NoteFanMesh(HandPose(pose));
    }
    PayingSleeveMesh();
    SoftShadowMesh();
    SoftShadowImage();
    HintGloveMesh();
    HintRingMesh();
}

void ForgetLooks() {
    Store& s = Looks();
    std::lock_guard lock(s.guard);
    // Drops only the store's references; looks still held elsewhere live on.
    s.looks.clear();
}

} // namespace scenes
