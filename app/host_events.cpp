/*
 * Hands the host's two notices on to the classes that act on them.
 */
#include "app/host_events.h"

#include "app/google_ad_screen_size.h"
#include "app/key_board_layer.h"

void onHostBackKey() { KeyBoardLayer::onPhoneKey(); }

void onHostCompressionNotice() { GoogleADScreenSize::getInstance()->onCompressionNotice(); }
