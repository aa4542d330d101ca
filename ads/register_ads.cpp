#include "ads/admob.h"
#include "ads/consent.h"
#include "platform/core/registry.h"

namespace game {

void registerAdsTypes(engine::Registry& r) {
    using engine::TypeBuilder;
    TypeBuilder<Example>(r, "Example")
        .field("Flag", &Example::Flag)
        .field("CountryName", &Example::CountryName)
        .field("CountryList", &Example::CountryList)
        .op("OnCountriesListChange", &Example::OnCountriesListChange);
    TypeBuilder<gdprSystem>(r, "gdprSystem")
        .field("KUNI", &gdprSystem::KUNI)
        .field("TANK", &gdprSystem::TANK)
        .field("APPEND", &gdprSystem::APPEND)
        .field("GDAD", &gdprSystem::GDAD)
        .op("Selectbutton", &gdprSystem::Selectbutton)
        .op("YesButton", &gdprSystem::YesButton)
        .op("NoButton", &gdprSystem::NoButton)
        .op("AppYes", &gdprSystem::AppYes)
        .op("AppNo", &gdprSystem::AppNo)
        .op("PrivacyPolicyPUSH", &gdprSystem::PrivacyPolicyPUSH)
        .op("Save", &gdprSystem::Save);

    TypeBuilder<AdmobHeader>(r, "AdmobHeader")
        .field("Android_Banner", &AdmobHeader::Android_Banner)
        .field("ios_Banner", &AdmobHeader::ios_Banner)
        .op("RequestBanner1", &AdmobHeader::RequestBanner1)
        .op("GdRequestBanner1", &AdmobHeader::GdRequestBanner1)
        .op("HeaderShow", &AdmobHeader::HeaderShow)
        .op("HeaderHide", &AdmobHeader::HeaderHide)
        .op("HeaderDestroy", &AdmobHeader::HeaderDestroy);
    TypeBuilder<AdmobFooter>(r, "AdmobFooter")
        .field("Android_Banner", &AdmobFooter::Android_Banner)
        .field("ios_Banner", &AdmobFooter::ios_Banner)
        .op("RequestBanner2", &AdmobFooter::RequestBanner2)
        .op("GdRequestBanner2", &AdmobFooter::GdRequestBanner2)
        .op("FooterShow", &AdmobFooter::FooterShow)
        .op("FooterHide", &AdmobFooter::FooterHide)
        .op("FooterDestroy", &AdmobFooter::FooterDestroy);
    TypeBuilder<AdmobOP>(r, "AdmobOP")
        .field("nowload", &AdmobOP::nowload)
        .op("RequestInterstitial", &AdmobOP::RequestInterstitial)
        .op("GdRequestInterstitial", &AdmobOP::GdRequestInterstitial)
        .privateOp("admobads", &AdmobOP::admobads);
    TypeBuilder<AdmobBG>(r, "AdmobBG")
        .field("Load1", &AdmobBG::Load1)
        .op("RequestInterstitial2", &AdmobBG::RequestInterstitial2)
        .op("GdRequestInterstitial2", &AdmobBG::GdRequestInterstitial2)
        .privateOp("insute", &AdmobBG::insute);
    TypeBuilder<AdMovie>(r, "AdMovie").op("MoviePlay", &AdMovie::MoviePlay);
}

}  // namespace game
