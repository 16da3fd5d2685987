/*
 * Registers the three goods entry screens under their form names, then, for each kind, a document
 * lookup dialog under the screen name its lookup definition carries (Frm_seeksale, Frm_seeksurin,
 * Frm_seeksurout).
 */
#include "goods/goodsscreens.h"

#include "goods/goodslookups.h"
#include "goods/salescreen.h"
#include "goods/souvenirscreen.h"
#include "kit/screenregistry.h"

using namespace Qt::StringLiterals;

namespace mer::goods {

void registerGoodsScreens() {
    auto& registry = kit::ScreenRegistry::instance();
    registry.add({
        {u"Frm_sale"_s, kit::screenOf<SaleScreen>()},
        {u"Frm_surin"_s, kit::screenOf<SouvenirScreen>(DocumentKind::Receipt)},
        {u"Frm_surout"_s, kit::screenOf<SouvenirScreen>(DocumentKind::Issue)},
    });
    for (DocumentKind kind : {DocumentKind::Sale, DocumentKind::Receipt, DocumentKind::Issue}) {
        const kit::LookupDef def = documentLookupDef(kind);
        // The definition is captured by value, so each factory keeps its own copy after the loop
        // ends.
        registry.add(def.screen, [def](kit::ScreenHost& h) { return new kit::LookupDialog(h, def); });
    }
}

} // namespace mer::goods
