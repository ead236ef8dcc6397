/*
 * Waits out Delay in a coroutine begun by Start(), then asks SdkFacade for the banner.
 */
#include "game/SDKIntegration/BannerInit.h"

#include "game/SDKIntegration/SdkFacade.h"

namespace game {

void BannerInit::Start() {
    StartCoroutine(CorShow());
}

engine::Routine BannerInit::CorShow() {
    co_await engine::WaitForSeconds(Delay);
    SdkFacade::ShowBanner();
}

}  // namespace game
