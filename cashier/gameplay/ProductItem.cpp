/*
 * Writes a product's price tag and passes its moves on to the model, doing nothing when the model
 * is gone.
 */
#include "cashier/gameplay/ProductItem.h"

#include "cashier/economy/ConvertText.h"
#include "cashier/economy/Label.h"
#include "cashier/gameplay/EndProdcut.h"

void ProductItem::OnEnable() {
    std::string text = "$"; // appended: GCC 12 misreads "literal" + string
    text += ::ConvertText(static_cast<float>(price));
    Label::Set(priceText, std::move(text));
}

void ProductItem::MakeProductTarget() {
    if (auto* e = endProduct.Get()) e->MoveToUI();
}

void ProductItem::GiveProduct() {
    if (auto* e = endProduct.Get()) e->MoveToTable();
}

std::string ProductItem::ConvertText(float val) {
    // The leading :: picks the free function; without it this member would call itself without
    // end.
    return ::ConvertText(val);
}
