package org.cakeparade.test;

/** Test-only natives that drive the engine and look at it from the host's side. */
public class Probe {
    public static native void launch(String resFolder, String writableFolder);
    public static native void frames(int count);
    public static native boolean runningSceneHasChild(String name);
    public static native boolean isFullSize();
    public static native void callAd(String operation);
    public static native boolean isAdShowing();
}
