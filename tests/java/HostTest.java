import org.cakeparade.game.GameActivity;
import org.cakeparade.game.GameSurfaceView;
import org.cakeparade.test.Probe;

/** Loads the game library as the host would and checks every native call and ad method. */
public class HostTest {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures++;
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        Probe.launch(args[1], args[2]);
        Probe.frames(2);

        GameActivity.EXITWINDOW();
        Probe.frames(1);
        check(Probe.runningSceneHasChild("KeepOut"), "back key on the activity opens the exit window");
        new GameSurfaceView().EXITWINDOW();
        Probe.frames(1);
        check(!Probe.runningSceneHasChild("KeepOut"), "back key on the surface view closes it");

        Thread other = new Thread(GameActivity::EXITWINDOW);
        other.start();
        other.join();
        check(!Probe.runningSceneHasChild("KeepOut"), "a back key from another thread waits for the engine's frame");
        Probe.frames(1);
        check(Probe.runningSceneHasChild("KeepOut"), "and then opens the window on the engine's thread");

        check(Probe.isFullSize(), "full size before any compression notice");
        GameActivity.ADCompressionScreen("banner");
        GameActivity.ADCompressionScreen("banner");
        Probe.frames(1);
        check(!Probe.isFullSize(), "the compression notice compresses");

        Probe.callAd("showAd");
        check(GameActivity.showAdCalls == 1 && Probe.isAdShowing(), "showAd reaches the host");
        Probe.callAd("getPermissions");
        Probe.callAd("hideAd");
        check(GameActivity.permissionCalls == 1 && GameActivity.hideAdCalls == 1 && !Probe.isAdShowing(),
              "hideAd after getPermissions leaves no banner showing");
        Probe.callAd("displayInterstitial");
        Probe.callAd("showSplashView");
        check(GameActivity.interstitialCalls == 1 && GameActivity.splashCalls == 1,
              "interstitial and splash view reach the host");

        System.exit(failures == 0 ? 0 : 1);
    }
}
