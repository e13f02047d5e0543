/*
 * Passes ad requests to the host by method name; the flag changes even if callHostStatic returns
 * false, because the result is dropped here.
 */
#include "app/admob_helper.h"

#include "app/host_bridge.h"

bool AdmobHelper::isAdShowing = false;

void AdmobHelper::showAd() {
    callHostStatic("showAd");
    isAdShowing = true;
}

void AdmobHelper::hideAd() {
    callHostStatic("hideAd");
    isAdShowing = false;
}

void AdmobHelper::getPermissions() {
    callHostStatic("getPermissions");
    isAdShowing = true;
}

void AdmobHelper::displayInterstitial() { callHostStatic("displayInterstitial"); }

void AdmobHelper::showSplashView() { callHostStatic("showSplashView"); }
