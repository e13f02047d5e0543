package org.cakeparade.game;

/** A stand-in for the host activity: its natives are bound by the library, its ad methods count calls. */
public class GameActivity {
    public static native void EXITWINDOW();
    public static native void ADCompressionScreen(String reason);

    public static int showAdCalls, hideAdCalls, permissionCalls, interstitialCalls, splashCalls;

    public static void showAd() { showAdCalls++; }
    public static void hideAd() { hideAdCalls++; }
    public static void getPermissions() { permissionCalls++; }
    public static void displayInterstitial() { interstitialCalls++; }
    public static void showSplashView() { splashCalls++; }
}
