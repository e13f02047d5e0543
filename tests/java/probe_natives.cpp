// Test-only natives of org.cakeparade.test.Probe: they launch the game headless and look at it.

#include <jni.h>

#include <string>

#include "app/admob_helper.h"
#include "app/game_app.h"
#include "app/google_ad_screen_size.h"
#include "engine/director/director.h"
#include "engine/node/scene.h"
#include "engine/storage/files.h"

namespace {
// Copies the string, so that the characters can be given back to the VM before returning.
// GetStringUTFChars() returns null when it fails; the result is then an empty string and there is
// nothing to release. The argument itself must not be null.
std::string toString(JNIEnv* env, jstring s) {
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    return out;
}
}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_cakeparade_test_Probe_launch(JNIEnv* env, jclass, jstring res,
                                                             jstring writable) {
    // The folders are set before the app starts, so that they are in place during the launch.
    // Without a current app the call ends after setting them.
    engine::Files::instance().setResourceFolder(toString(env, res));
    engine::Files::instance().setWritablePath(toString(env, writable));
    if (GameApp* app = currentGameApp()) {
        app->onConfigureContext();
        app->onLaunchFinished();
    }
}

JNIEXPORT void JNICALL Java_org_cakeparade_test_Probe_frames(JNIEnv*, jclass, jint count) {
    // Runs the frames on the calling thread and returns when they are done. A count of 0 or less
    // runs none.
    for (jint i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop();
}

JNIEXPORT jboolean JNICALL Java_org_cakeparade_test_Probe_runningSceneHasChild(JNIEnv* env, jclass,
                                                                               jstring name) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // No running scene gives false, the same as a scene without that child.
    return scene && scene->getChildByName(toString(env, name)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_cakeparade_test_Probe_isFullSize(JNIEnv*, jclass) {
    return GoogleADScreenSize::getInstance()->isFullSize() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_cakeparade_test_Probe_callAd(JNIEnv* env, jclass, jstring op) {
    const std::string name = toString(env, op);
    // The names must match exactly, including case; another name calls nothing.
    if (name == "showAd") AdmobHelper::showAd();
    if (name == "hideAd") AdmobHelper::hideAd();
    if (name == "getPermissions") AdmobHelper::getPermissions();
    if (name == "displayInterstitial") AdmobHelper::displayInterstitial();
    if (name == "showSplashView") AdmobHelper::showSplashView();
}

JNIEXPORT jboolean JNICALL Java_org_cakeparade_test_Probe_isAdShowing(JNIEnv*, jclass) {
    return AdmobHelper::isAdShowing ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
