// Test fixture of the fixed asset register: the nominal fixture's company with the
// asset tables, a depreciation expense and an accumulated depreciation account, an
// asset account, a department and two asset types, the asset counter at 1 and a user
// with every right. Every test ends with the ledger check. AssetTest opens it in a
// session (windows); AssetBookTest reaches it through a book and no session.
#pragma once

#include <map>
#include <string>

#include "assets/nl_assets.h"
#include "assets/windows/asset_windows.h"
#include "support/nominal_fixture.h"

namespace acc::assets::testing {

using nominal::testing::d;
using frame::testing::change_company;

template <class Base>
class AssetTestOf : public Base {
protected:
    using Base::add_account;
    using Base::change;
    using Base::create;
    using Base::ctx;
    using Base::ds;
    using Base::environment;
    using Base::set_slot;

    void SetUp() override {
        Base::SetUp();
        for (const char* t : {"nl_ar", "ac_im", "ac_lf", "sl_ac", "pl_ac", "sl_th", "pl_th"}) create(t);
        ds->open("nl_ar");
        set_slot(frame::counter::nl_asset, 1);
        change([](frame::CompanyContext& c) {
            c.user_profile = std::string(100, '0');
            c.app_nl = "Nominal Ledger";
        });
        expense = add_account("8001", "Depreciation plant", nominal::expense);
        accumulated = add_account("0021", "Plant depreciation", nominal::asset);
        plant = add_account("0020", "Plant and machinery", nominal::asset);
        db::Cursor& cd = ds->get("ac_cd");
        cd.append({{"cd_type", Value("D")}, {"cd_code", Value("ADMIN")}, {"cd_desc", Value("Administration")}});
        add_type("PLANT", "Plant & Machinery", 1, "25");
        add_type("LIFE", "Five year kit", 3, "5");
    }
    void add_type(const std::string& code, const std::string& name, int method, const char* rate) {
        ds->get("ac_cd").append({{"cd_type", Value("A")}, {"cd_code", Value(code)}, {"cd_desc", Value(name)},
                                 {"cd_ncode1", Value(plant)}, {"cd_ncode2", Value(expense)},
                                 {"cd_ncode3", Value(accumulated)}, {"cd_rate", Value(Decimal::parse(rate))},
                                 {"cd_value", Value(Decimal(method))}});
    }
    // A new asset through the record operation; nl_ar is left on it.
    std::string add_asset(AssetValues v) {
        if (v.desc.empty()) v.desc = "Lathe";
        if (v.atype.empty()) v.atype = "PLANT";
        if (v.ncode2.empty()) v.ncode2 = expense;
        if (v.ncode3.empty()) v.ncode3 = accumulated;
        return asset_create(ctx(), v);
    }
    // The asset record of a code, positioned in the fixture's session.
    db::Cursor& asset(const std::string& code) {
        db::Cursor& ar = ds->get("nl_ar");
        ar.set_order(2);
        EXPECT_TRUE(ar.seek_exact(text::pad_left(text::trim(code), 8))) << code;
        ar.refresh();
        return ar;
    }
    frame::Result<Decimal> charge(const std::string& code, Date end) {
        asset(code);
        return nl_depreciation_journal(ctx(), end);
    }
    // The live "ASR" legs of an asset: date, account, debit, credit, group.
    struct Leg {
        Date date;
        std::string ncode, post;
        Decimal debit, credit;
    };
    std::vector<Leg> legs(const std::string& code) {
        std::vector<Leg> v;
        db::DataSession s(environment());
        db::Cursor& th = s.open("nl_th");
        th.set_order(3);
        th.scan(std::string("ASR") + text::pad_left(text::trim(code), 8), [&](db::Cursor& r) {
            if (text::trim(r.text("th_dlwho")).empty())
                v.push_back({r.date("th_tdate"), r.text("th_ncode"), r.text("th_post"), r.number("th_debit"),
                             r.number("th_credit")});
            return true;
        });
        return v;
    }
    std::string expense, accumulated, plant;
};

using AssetTest = AssetTestOf<nominal::testing::NominalTest>;
using AssetBookTest = AssetTestOf<nominal::testing::NominalBookTest>;

}  // namespace acc::assets::testing
