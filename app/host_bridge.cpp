/*
 * Routes host calls through one replaceable function; while none is installed, callHostStatic
 * returns false instead of calling an empty std::function, which would throw.
 */
#include "app/host_bridge.h"

namespace {
HostStaticCaller& caller() {
    static HostStaticCaller c;
    return c;
}
}  // namespace

void setHostStaticCaller(HostStaticCaller c) { caller() = std::move(c); }

bool callHostStatic(const std::string& method) { return caller() ? caller()(method) : false; }

std::string& hostActivityClass() {
    static std::string path = "org/cakeparade/game/GameActivity";
    return path;
}
