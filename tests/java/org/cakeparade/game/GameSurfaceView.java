package org.cakeparade.game;

/** A stand-in for the host's GL surface view, which forwards the back key as well. */
public class GameSurfaceView {
    public native void EXITWINDOW();
}
