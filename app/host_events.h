#pragma once
// What the host (the Java activity, the desktop window, the runner) tells the game.

/// The device back key: opens or closes the exit window.
void onHostBackKey();
/// The host asks for the game area to be compressed for an ad banner.
void onHostCompressionNotice();
