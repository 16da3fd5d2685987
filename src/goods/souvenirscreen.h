#pragma once
// Frm_surin and Frm_surout: souvenirs received into stock and issued out of
// it, one screen for both. An issue also names its issue type and the tour
// it went with, with the tour's travellers.

#include "goods/goodsdocumentscreen.h"

namespace mer::goods {

class SouvenirScreen final : public GoodsDocumentScreen {
    Q_OBJECT
public:
    // `kind`: DocumentKind::Receipt or DocumentKind::Issue.
    SouvenirScreen(kit::ScreenHost& host, DocumentKind kind);

    // Leaving the tour code: the tour's name and travellers, or all three emptied.
    void pickTour();

private:
    QLineEdit* m_tourcode = nullptr;
};

} // namespace mer::goods
