#pragma once
// Frm_sale: other goods sold to a customer, with the goods lines, a discount,
// the tax treatment, the sales person and the commission code; the cost and
// profit are kept out of sight.

#include "goods/goodsdocumentscreen.h"

namespace mer::goods {

class SaleScreen final : public GoodsDocumentScreen {
    Q_OBJECT
public:
    explicit SaleScreen(kit::ScreenHost& host);

protected:
    void clearExtra() override;
};

} // namespace mer::goods
