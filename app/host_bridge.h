#pragma once
// The calls from the game into the host activity's static "()V" methods.

#include <functional>
#include <string>

/// Calls a static method of the host activity class by name; false if the host has no such
/// method (or no host is attached). The JNI bridge installs the real caller; tests install
/// their own.
using HostStaticCaller = std::function<bool(const std::string& method)>;

void setHostStaticCaller(HostStaticCaller caller);
bool callHostStatic(const std::string& method);

/// The Java class path of the host activity, whose static methods are called.
std::string& hostActivityClass();
