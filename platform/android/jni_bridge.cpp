// The Java host's way into the library: the start-up hook, the back key, the compression
// notice, and the calls of the host's static ad methods.

#include <jni.h>

#include <string>

#include "app/game_app.h"
#include "app/host_bridge.h"
#include "app/host_events.h"
#include "engine/base/log.h"
#include "engine/scheduler/scheduler.h"

namespace {

JavaVM* javaVm = nullptr;

/// The host's GL surface view, which forwards the back key too.
std::string& hostSurfaceViewClass() {
    static std::string path = "org/cakeparade/game/GameSurfaceView";
    return path;
}

JNIEnv* currentEnv() {
    JNIEnv* env = nullptr;
    if (!javaVm || javaVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        return nullptr;
    return env;
}

void clearPendingException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

/// Host calls may come from the UI thread; the scene graph is touched only on the engine's.
void onEngineThread(void (*event)()) { engine::Scheduler::instance().post(event); }

void JNICALL nativeExitWindow(JNIEnv*, jobject) { onEngineThread(&onHostBackKey); }
void JNICALL nativeExitWindowStatic(JNIEnv*, jclass) { onEngineThread(&onHostBackKey); }
void JNICALL nativeCompression(JNIEnv*, jclass, jstring) {
    onEngineThread(&onHostCompressionNotice);
}

bool registerOn(JNIEnv* env, const std::string& classPath, const JNINativeMethod* methods,
                jint count) {
    jclass cls = env->FindClass(classPath.c_str());
    if (!cls) {
        clearPendingException(env);
        engine::log(engine::LogPriority::Warn, "host", "no host class " + classPath);
        return false;
    }
    const bool ok = env->RegisterNatives(cls, methods, count) == JNI_OK;
    clearPendingException(env);
    env->DeleteLocalRef(cls);
    if (!ok) engine::log(engine::LogPriority::Warn, "host", "natives not bound on " + classPath);
    return ok;
}

/// Calls the host activity's static "()V" method `name`; false if it cannot be found.
bool callStaticVoid(const std::string& name) {
    JNIEnv* env = currentEnv();
    if (!env) return false;
    jclass cls = env->FindClass(hostActivityClass().c_str());
    if (!cls) {
        clearPendingException(env);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, name.c_str(), "()V");
    if (!method) {
        clearPendingException(env);
        env->DeleteLocalRef(cls);
        return false;
    }
    env->CallStaticVoidMethod(cls, method);
    clearPendingException(env);
    env->DeleteLocalRef(cls);
    return true;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    javaVm = vm;
    JNIEnv* env = currentEnv();
    if (!env) return JNI_ERR;

    // EXITWINDOW is an instance method on the surface view and a static one on the activity.
    const JNINativeMethod activity[] = {
        {const_cast<char*>("EXITWINDOW"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&nativeExitWindowStatic)},
        {const_cast<char*>("ADCompressionScreen"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&nativeCompression)},
    };
    const JNINativeMethod surfaceView[] = {
        {const_cast<char*>("EXITWINDOW"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&nativeExitWindow)},
    };
    registerOn(env, hostActivityClass(), activity, 2);
    registerOn(env, hostSurfaceViewClass(), surfaceView, 1);
    setHostStaticCaller(&callStaticVoid);
    startGameApp();
    return JNI_VERSION_1_6;
}
