#pragma once
// AdmobHelper: the game's calls into the host's ad methods.

/// Static calls into the host activity class; each calls the static "()V" method of its name
/// and does nothing if the host has no such method.
class AdmobHelper {
public:
    static void showAd();               // "showAd"; isAdShowing := true
    static void hideAd();               // "hideAd"; isAdShowing := false
    static void getPermissions();       // "getPermissions"; isAdShowing := true
    static void displayInterstitial();  // "displayInterstitial"
    static void showSplashView();       // "showSplashView"

    /// Whether a banner was last asked to show.
    static bool isAdShowing;
};
